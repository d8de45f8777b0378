# The preview's address rules, source positions and its renderer's process need only Qt Core and are built whether or not the preview is.
target_sources(mq_core PRIVATE
  preview/previewfiles.cpp
  preview/sourceelement.cpp
  preview/rendererprocess.cpp
)
