# Pure files go to mq_core, widget files to mq_ui.
