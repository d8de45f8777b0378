#pragma once
#include <QString>

struct AppSettings;

// Test Page once the document is saved: starts the configured test application
// with the document's path, or opens the file with the desktop's handler for its
// type. `docPath` is used as stored; an untitled document passes an empty one.
// A program that cannot be started is reported with a warning that names it,
// or the page, and the reason.
void RunTestPage(const AppSettings &settings, const QString &docPath);
