target_sources(mq_framework PRIVATE
  framework/clock.cpp
  framework/colordialog.cpp
  framework/commandrouting.cpp
  framework/commandtable.cpp
  framework/dialogkeys.cpp
  framework/dialogrunner.cpp
  framework/fileio.cpp
  framework/placelists.cpp
  framework/fontdialog.cpp
  framework/filedialogs.cpp
  framework/launcher.cpp
  framework/lockkeys.cpp
  framework/messages.cpp
  framework/qsettingsstore.cpp
  framework/recentfiles.cpp
  framework/strings.cpp
  framework/termsignals.cpp
  framework/updowncontrol.cpp
)
# The lock-key query asks the X keyboard extension when X11 is there.
if(X11_FOUND)
  target_link_libraries(mq_framework PRIVATE X11::X11)
  target_compile_definitions(mq_framework PRIVATE MQ_HAVE_X11)
endif()
