#pragma once

class CMainFrame;

// What the preview's browser engine needs before the application object exists:
// run as root it must be told to start without its sandbox, and the preview's
// scheme must be known. Starts nothing.
void PreparePreviewProcess();

// Adds the preview dock to `frame`: View > Preview shows and hides it, the
// choice is remembered, and it follows the active document window.
void InstallPreview(CMainFrame &frame);
