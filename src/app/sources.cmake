target_sources(mq_core PRIVATE
  app/aboutlist.cpp
  app/commandline.cpp
  app/testpage.cpp
  app/windowlayout.cpp
)
target_sources(mq_ui PRIVATE
  app/checkcommand.cpp
  app/aboutdlg.cpp
  app/statusindicators.cpp
  app/tabsizedlg.cpp
  app/toolbars.cpp
  app/cchildframe.cpp
  app/chtmlapp.cpp
  app/chtmldocument.cpp
  app/cmainframe.cpp
  app/diskwatch.cpp
  app/displayfont.cpp
  app/newdocumentcommand.cpp
  app/recovery.cpp
  app/recoverydlg.cpp
  app/runtestpage.cpp
  app/testappdlg.cpp
  app/viewfeatures.cpp
  app/windowlistdlg.cpp
)
