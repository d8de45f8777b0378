target_sources(mq_ui PRIVATE
  editor/chtmlview.cpp
)
