target_sources(mq_core PRIVATE
  core/profilestore.cpp
  core/filefilter.cpp
)
