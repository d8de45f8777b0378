# The check itself: HTML Tidy over the page's bytes, and Tidy's places mapped to
# byte offsets. Only this small library sees Tidy.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TIDY REQUIRED IMPORTED_TARGET GLOBAL tidy)
add_library(mq_checkpage STATIC
  checkpage/pageproblem.cpp
  checkpage/tidyposition.cpp
  checkpage/pagecheck.cpp
  checkpage/checkworker.cpp
  checkpage/pagecheckrun.cpp
  checkpage/problemhelp.cpp
  checkpage/sitelinks.cpp
  checkpage/sitecheck.cpp
)
target_include_directories(mq_checkpage PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(mq_checkpage PUBLIC mq_core Qt6::Core PRIVATE PkgConfig::TIDY)
target_link_libraries(mq_ui PUBLIC mq_checkpage)

target_sources(mq_ui PRIVATE
  checkpage/pagechecker.cpp
  checkpage/problemspane.cpp
  checkpage/checkpagecommands.cpp
)
