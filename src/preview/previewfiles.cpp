#include "previewfiles.h"
#include <QDir>
#include <QFileInfo>

QUrl PreviewPageUrl(int serial, const QString &docPath)
{
    QUrl url;
    url.setScheme(kPreviewScheme);
    url.setHost(QStringLiteral("d%1").arg(serial));
    const QString name = docPath.isEmpty() ? QStringLiteral("untitled.html") : QFileInfo(docPath).fileName();
    url.setPath("/" + name);
    return url;
}

namespace {

// Whether a path below the folder passes through a hidden file or folder (a
// name starting with a dot: keys, settings, version control), other than the
// one such folder that pages are meant to reach.
bool PassesHidden(const QString &below)
{
    for (const QString &name : below.split('/', Qt::SkipEmptyParts))
        if (name.startsWith('.') && name != QLatin1String("..") && name != QLatin1String(".well-known")) return true;
    return false;
}

} // namespace

QString PreviewLocalFile(const QUrl &url, const QString &folder)
{
    if (folder.isEmpty()) return {};
    QString wanted;
    if (url.scheme() == QLatin1String(kPreviewScheme))
        wanted = QDir(folder).filePath(url.path(QUrl::FullyDecoded).mid(1));
    else if (url.isLocalFile())
        wanted = url.toLocalFile();
    else
        return {};
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(wanted);
    const QString real = file.canonicalFilePath();   // empty when missing
    if (root.isEmpty() || real.isEmpty() || !file.isFile()) return {};
    const QString inside = root.endsWith('/') ? root : root + '/';
    if (!real.startsWith(inside)) return {};
    // Both the name asked for and the file it leads to.
    if (PassesHidden(QDir(folder).relativeFilePath(wanted)) || PassesHidden(real.mid(inside.size()))) return {};
    return real;
}

bool IsAllowedPreviewRequest(const QUrl &url, const QString &folder)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String(kPreviewScheme) || scheme == "data" || scheme == "blob" || scheme == "about")
        return true;
    return url.isLocalFile() && !PreviewLocalFile(url, folder).isEmpty();
}

QByteArray PreviewContentType(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? "text/html;charset=utf-8" : "text/html;charset=iso-8859-1";
}
