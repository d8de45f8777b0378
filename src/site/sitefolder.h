#pragma once
#include <QString>

// The site is the folder chosen with Open Folder, or, until one is chosen, the
// folder of the active document; empty when there is neither.
QString SiteFolder(const QString &chosenFolder, const QString &activeDocumentPath);

// `target` as a page at `documentPath` refers to it: relative to the page's
// folder, or, for a page never saved, to the site folder; with forward slashes.
QString SiteRelativePath(const QString &target, const QString &documentPath, const QString &siteFolder);
