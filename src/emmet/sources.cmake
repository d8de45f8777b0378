# Abbreviations: Emmet's expander in Qt's JavaScript engine. Pure files go to
# mq_core, widget files to mq_ui. The engine is a module of its own, loaded on
# first use, so that the program starts without Qt's QML libraries.
target_sources(mq_core PRIVATE
  emmet/emmetoptions.cpp
)
target_sources(mq_ui PRIVATE
  emmet/emmetengine.cpp
  emmet/emmetcommands.cpp
  emmet/fieldtabs.cpp
  emmet/wrapabbreviationdlg.cpp
)
target_compile_definitions(mq_ui PRIVATE MQ_MODULE_DIR="${MQ_PREVIEW_MODULE_DIR}")

set_source_files_properties(${CMAKE_SOURCE_DIR}/third_party/emmet/emmet.cjs PROPERTIES QT_RESOURCE_ALIAS emmet.cjs)
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/emmet/emmetglue.js PROPERTIES QT_RESOURCE_ALIAS emmetglue.js)
set(MQ_EMMET_SCRIPTS ${CMAKE_SOURCE_DIR}/third_party/emmet/emmet.cjs ${CMAKE_CURRENT_SOURCE_DIR}/emmet/emmetglue.js)

add_library(marrowquill-emmet MODULE emmet/emmetscript.cpp)
target_include_directories(marrowquill-emmet PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(marrowquill-emmet PRIVATE Qt6::Qml)
qt_add_resources(marrowquill-emmet "emmet" PREFIX "/emmet" FILES ${MQ_EMMET_SCRIPTS})
set_target_properties(marrowquill-emmet PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS marrowquill-emmet LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/marrowquill COMPONENT program)

# The same engine linked in whole, for the tests and the benchmark.
add_library(mq_emmetscript STATIC emmet/emmetscript.cpp)
target_include_directories(mq_emmetscript PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(mq_emmetscript PUBLIC Qt6::Qml)
qt_add_resources(mq_emmetscript "emmetscript" PREFIX "/emmet" FILES ${MQ_EMMET_SCRIPTS})
