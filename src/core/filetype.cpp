/*
 * Picks a document's type from its file suffix through a small table, and turns a type into its
 * display name, where the markup matters for HTML alone.
 */
#include "filetype.h"
#include <QFileInfo>

namespace {

const struct {
    const char *suffix;
    FileType type;
} kSuffixes[] = {
    {"css", FileType::Css},   {"js", FileType::JavaScript}, {"mjs", FileType::JavaScript},
    {"json", FileType::Json}, {"xml", FileType::Xml},       {"svg", FileType::Xml},
};

} // namespace

FileType FileTypeOfPath(const QString &path)
{
    // Only the part after the last dot counts: "a.min.js" gives "js". A name without a dot gives
    // an empty suffix, which matches no row and falls through to HTML.
    const QString suffix = QFileInfo(path).suffix();
    for (const auto &s : kSuffixes)
        if (suffix.compare(QLatin1String(s.suffix), Qt::CaseInsensitive) == 0) return s.type;
    return FileType::Html;
}

QString FileTypeName(FileType type, PageMarkup markup)
{
    switch (type) {
    case FileType::Html: return markup == PageMarkup::Html5 ? QStringLiteral("HTML5") : QStringLiteral("HTML");
    case FileType::Css: return QStringLiteral("CSS");
    case FileType::JavaScript: return QStringLiteral("JavaScript");
    case FileType::Json: return QStringLiteral("JSON");
    case FileType::Xml: return QStringLiteral("XML");
    }
    return {};
}
