/*
 * Works out which folder is the site and how a page refers to a file, from the paths passed in.
 */
#include "sitefolder.h"
#include "core/pathformat.h"
#include <QDir>
#include <QFileInfo>

QString SiteFolder(const QString &chosenFolder, const QString &activeDocumentPath)
{
    if (!chosenFolder.isEmpty()) return QDir::cleanPath(chosenFolder);
    if (activeDocumentPath.isEmpty()) return {};
    return QFileInfo(activeDocumentPath).absolutePath();
}

QString SiteRelativePath(const QString &target, const QString &documentPath, const QString &siteFolder)
{
    // A name inside the site folder stands for a page there.
    const QString base = !documentPath.isEmpty()  ? documentPath
                         : !siteFolder.isEmpty() ? QDir(siteFolder).filePath(QStringLiteral("index.html"))
                                                 : QString();
    // With neither a document nor a site folder the base is empty, and MakeRelativePath alone
    // decides what comes back.
    return ForceForwardSlashes(MakeRelativePath(base, target));
}
