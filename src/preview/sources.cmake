# The preview's address rules are pure and built whether or not the preview is.
target_sources(mq_core PRIVATE
  preview/previewfiles.cpp
)
