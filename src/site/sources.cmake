# The site: the folder of pages the user works on. Pure files go to mq_core,
# widget files to mq_ui.
target_sources(mq_core PRIVATE
  site/sitefolder.cpp
  site/droptext.cpp
  site/filesearch.cpp
)
target_sources(mq_ui PRIVATE
  site/filespane.cpp
  site/sitecommands.cpp
  site/fileinsert.cpp
  site/sitesearch.cpp
  site/sitereplace.cpp
  site/lastsession.cpp
  site/searchresultspane.cpp
  site/findinfilesdlg.cpp
)
