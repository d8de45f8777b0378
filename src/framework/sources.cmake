target_sources(mq_framework PRIVATE
  framework/commandrouting.cpp
  framework/commandtable.cpp
  framework/fileio.cpp
  framework/filedialogs.cpp
  framework/messages.cpp
  framework/qsettingsstore.cpp
  framework/recentfiles.cpp
  framework/strings.cpp
)
