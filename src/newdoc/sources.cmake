# Pure files go to mq_core, widget files to mq_ui.
target_sources(mq_core PRIVATE
  newdoc/newdocumentinfo.cpp
  newdoc/pagetemplate.cpp
)
target_sources(mq_ui PRIVATE
  newdoc/cnewdocumentwizard.cpp
  newdoc/ndwpages.cpp
  newdoc/newdocumentrun.cpp
)
