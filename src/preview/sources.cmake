# The preview's address rules and source positions are pure and built whether or not the preview is.
target_sources(mq_core PRIVATE
  preview/previewfiles.cpp
  preview/sourceelement.cpp
)
