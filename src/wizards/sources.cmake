# Pure files go to mq_core, widget files to mq_ui.
target_sources(mq_core PRIVATE
  wizards/dynamicimagetag.cpp
  wizards/fonttag.cpp
  wizards/forminputtag.cpp
  wizards/formtag.cpp
  wizards/frametag.cpp
  wizards/imagetag.cpp
  wizards/linktag.cpp
  wizards/marqueetag.cpp
  wizards/tabletag.cpp
  wizards/tagpieces.cpp
)
target_sources(mq_ui PRIVATE
  wizards/dynamicimagedlg.cpp
  wizards/fontdlg.cpp
  wizards/formdlg.cpp
  wizards/forminputdlg.cpp
  wizards/formwizard.cpp
  wizards/framedlg.cpp
  wizards/imagedlg.cpp
  wizards/imagefields.cpp
  wizards/imagewizard.cpp
  wizards/linkdlg.cpp
  wizards/marqueedlg.cpp
  wizards/numberfield.cpp
  wizards/tabledlg.cpp
  wizards/wizardcommands.cpp
)
