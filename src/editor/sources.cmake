# Pure files go to mq_core, widget files to mq_ui.
target_sources(mq_core PRIVATE
  editor/tagrule.cpp
  editor/charentity.cpp
  editor/tagcommands.cpp
  editor/listconvert.cpp
  editor/striptags.cpp
  editor/slashes.cpp
  editor/textcase.cpp
  editor/lineends.cpp
  editor/datetimetext.cpp
  editor/html5names.cpp
  editor/tagmatch.cpp
  editor/tagscan.cpp
  editor/autoindent.cpp
  editor/piecelexer.cpp
)
target_sources(mq_ui PRIVATE
  editor/chtmlview.cpp
  editor/restyle.cpp
  editor/parallellex.cpp
  editor/lexeroutput.cpp
  editor/longlinenotice.cpp
  editor/charcolorcommands.cpp
  editor/insertchardlg.cpp
  editor/textcommands.cpp
  editor/encodingcommands.cpp
  editor/editorsearch.cpp
  editor/findreplacedlg.cpp
  editor/htmllexer.cpp
  editor/stylecolours.cpp
  editor/matchmarks.cpp
  editor/gotolinedlg.cpp
  editor/colorcodedlg.cpp
  editor/dialogsupport.cpp
)
