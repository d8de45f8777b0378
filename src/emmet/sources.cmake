# Abbreviations: Emmet's expander in Qt's JavaScript engine. Pure files go to
# mq_core, the engine and widget files to mq_ui, with the script as a resource.
target_sources(mq_core PRIVATE
  emmet/emmetoptions.cpp
)
target_sources(mq_ui PRIVATE
  emmet/emmetengine.cpp
  emmet/emmetcommands.cpp
  emmet/fieldtabs.cpp
  emmet/wrapabbreviationdlg.cpp
)
target_link_libraries(mq_ui PUBLIC Qt6::Qml)
set_source_files_properties(${CMAKE_SOURCE_DIR}/third_party/emmet/emmet.cjs PROPERTIES QT_RESOURCE_ALIAS emmet.cjs)
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/emmet/emmetglue.js PROPERTIES QT_RESOURCE_ALIAS emmetglue.js)
qt_add_resources(mq_ui "emmet"
  PREFIX "/emmet"
  FILES ${CMAKE_SOURCE_DIR}/third_party/emmet/emmet.cjs ${CMAKE_CURRENT_SOURCE_DIR}/emmet/emmetglue.js)
