#pragma once
#include "previewpane.h"

class CMainFrame;

// What the preview's browser engine needs before the application object exists:
// its switches (PreviewEngineFlags) and, run as root, to start without its
// sandbox. Starts nothing.
void PreparePreviewProcess();

// The engine's switches: the user's own, then ours, so that ours win. No UDP
// leaves a page (WebRTC is outside the request guard), a page's script heap is
// capped, no GPU and one renderer. The user's --single-process is dropped: the
// page's renderer is never inside the program.
QByteArray PreviewEngineFlags(const QByteArray &user);

// Once the engine has read its switches: the variable as the user set it, so
// that a browser started from here (Test Page) is not held to the preview's.
void PreviewEngineStarted();

// Whether the program runs as the superuser; false where there is none.
bool RunsAsRoot();

// The preview module's file beside the program or in the program's library
// folder, or empty when the module is not installed.
QString FindPreviewModule(const QString &programDir);

// Loads the preview module and makes its pane; without the module, `error`
// names the package that brings it.
PreviewPane *LoadPreviewPane(QWidget *parent, QString *error);

// Adds the preview dock to `frame`: View > Preview shows and hides it, the
// choice is remembered, and it follows the active document window. It is
// hidden while no document is open. The pane comes from `factory` when the
// dock is first shown.
void InstallPreview(CMainFrame &frame, const PreviewPaneFactory &factory = LoadPreviewPane);
