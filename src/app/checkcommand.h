#pragma once
#include <QByteArray>
#include <QStringList>
#include <vector>

// marrowquill --check PATH...: Check Site over the given files and the pages
// (*.html, *.htm) of the given folders, for scripts and continuous integration.
// Prints each problem as "FILE:LINE:COLUMN: error|warning|info: message" (line
// and column 0 for one about the whole file), sorted by file and place, and
// returns the exit code: 1 when there is an error, else 3 when a page could not
// be checked, else 0; 2 when a path is not there. Needs a QCoreApplication and
// nothing more: no display, no settings.
int RunCheckCommand(const QStringList &paths);

// The exit codes.
enum CheckExit { kCheckClean = 0, kCheckErrors = 1, kCheckUsage = 2, kCheckIncomplete = 3 };

// The printed lines of a finished check and its exit code, from its results.
struct SitePageResult;
QByteArray CheckReport(const std::vector<SitePageResult> &results, int *exitCode);
