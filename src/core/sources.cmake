target_sources(mq_core PRIVATE
  core/profilestore.cpp
  core/filefilter.cpp
  core/utf8.cpp
  core/textencoding.cpp
  core/pagecharset.cpp
  core/appsettings.cpp
  core/settingsmerge.cpp
  core/checkflags.cpp
  core/colorcode.cpp
  core/combohistory.cpp
  core/fontfaces.cpp
  core/pathformat.cpp
  core/webdata.cpp
  core/pagemarkup.cpp
  core/pagelanguage.cpp
  core/filetype.cpp
)
