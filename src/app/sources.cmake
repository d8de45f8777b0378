target_sources(mq_core PRIVATE
  app/appsettings.cpp
)
target_sources(mq_ui PRIVATE
  app/cchildframe.cpp
  app/chtmlapp.cpp
  app/chtmldocument.cpp
  app/cmainframe.cpp
  app/displayfont.cpp
)
