# Spelling: which words of a page are prose and Hunspell's verdict on them.
# Only this small library sees Hunspell.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET GLOBAL hunspell)
target_sources(mq_core PRIVATE
  spelling/prosescan.cpp
  spelling/dictionarylist.cpp
  spelling/personalwords.cpp
)
add_library(mq_spelling STATIC
  spelling/spelldictionary.cpp
  spelling/spelling.cpp
)
target_include_directories(mq_spelling PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(mq_spelling PUBLIC mq_core Qt6::Core PRIVATE PkgConfig::HUNSPELL)
set_target_properties(mq_spelling PROPERTIES AUTOMOC ON)
target_link_libraries(mq_ui PUBLIC mq_spelling)

target_sources(mq_ui PRIVATE
  spelling/spellmarks.cpp
  spelling/spellingcommands.cpp
  spelling/spelllanguagedlg.cpp
)
