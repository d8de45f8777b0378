# Pure files go to mq_core, widget files to mq_ui.
target_sources(mq_core PRIVATE
  customtags/customtaglist.cpp
)
target_sources(mq_ui PRIVATE
  customtags/customtaglistdlg.cpp
  customtags/customtagmenu.cpp
  customtags/edittagdlg.cpp
)
