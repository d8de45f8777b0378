#pragma once
#include "previewpane.h"

class CMainFrame;

// What the preview's browser engine needs before the application object exists:
// run as root it must be told to start without its sandbox. Starts nothing.
void PreparePreviewProcess();

// Loads the preview module from beside the program (or its lib folder) and
// makes its pane.
PreviewPane *LoadPreviewPane(QWidget *parent, QString *error);

// Adds the preview dock to `frame`: View > Preview shows and hides it, the
// choice is remembered, and it follows the active document window. The pane
// comes from `factory` when the dock is first shown.
void InstallPreview(CMainFrame &frame, const PreviewPaneFactory &factory = LoadPreviewPane);
