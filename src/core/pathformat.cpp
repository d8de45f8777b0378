#include "pathformat.h"
#include <QStringList>

namespace {

// The two kinds of absolute path that can be related to each other.
struct PathKind {
    QChar separator;
    Qt::CaseSensitivity nameCase;
};
constexpr PathKind kDrive{u'\\', Qt::CaseInsensitive};
constexpr PathKind kPosix{u'/', Qt::CaseSensitive};

bool IsDrivePath(const QString &p)
{
    if (p.size() < 3 || p[1] != u':' || p[2] != u'\\') return false;
    const QChar letter = p[0].toUpper();
    return letter >= u'A' && letter <= u'Z';
}

bool IsPosixPath(const QString &p) { return p.startsWith(u'/'); }

// The components below the root with "." and ".." resolved by their names
// alone, as the full-path function does; ".." at the root stays there. Drive
// paths take "/" as a separator too, as that function does.
QStringList ResolvedComponents(QStringView belowRoot, const PathKind &kind)
{
    QStringList out;
    QString part;
    auto flush = [&] {
        if (part == u"..") {
            if (!out.isEmpty()) out.removeLast();
        } else if (!part.isEmpty() && part != u".") {
            out << part;
        }
        part.clear();
    };
    for (QChar c : belowRoot) {
        if (c == kind.separator || (kind.separator == u'\\' && c == u'/')) flush();
        else part += c;
    }
    flush();
    return out;
}

bool SameName(const QString &a, const QString &b, Qt::CaseSensitivity cs)
{
    return cs == Qt::CaseSensitive ? a == b : a.toUpper() == b.toUpper();
}

// "..", once for each base folder below the common part, then the target's
// folders below it, then the target's file name.
QString Relate(const QStringList &base, const QStringList &target, const PathKind &kind)
{
    const qsizetype baseFolders = qMax<qsizetype>(base.size() - 1, 0);
    const qsizetype targetFolders = qMax<qsizetype>(target.size() - 1, 0);
    qsizetype common = 0;
    while (common < baseFolders && common < targetFolders && SameName(base[common], target[common], kind.nameCase))
        ++common;
    QString out;
    for (qsizetype i = common; i < baseFolders; ++i) out += QStringLiteral("..") + kind.separator;
    for (qsizetype i = common; i < targetFolders; ++i) out += target[i] + kind.separator;
    if (!target.isEmpty()) out += target.last();
    return out;
}

} // namespace

QString MakeRelativePath(const QString &base, const QString &target)
{
    if (base.isEmpty()) return target;
    if (IsDrivePath(base) && IsDrivePath(target)) {
        if (base[0].toUpper() != target[0].toUpper()) return target;
        return Relate(ResolvedComponents(QStringView(base).mid(3), kDrive),
                      ResolvedComponents(QStringView(target).mid(3), kDrive), kDrive);
    }
    if (IsPosixPath(base) && IsPosixPath(target))
        return Relate(ResolvedComponents(QStringView(base).mid(1), kPosix),
                      ResolvedComponents(QStringView(target).mid(1), kPosix), kPosix);
    return target;
}

QString ForceForwardSlashes(const QString &path) { return QString(path).replace(u'\\', u'/'); }

QString FormatChosenPath(const QString &fullPath, const QString &documentPath, bool relativePaths,
                         bool forceForwardSlashes)
{
    QString out = fullPath;
    if (relativePaths && !documentPath.isEmpty()) out = MakeRelativePath(documentPath, out);
    if (forceForwardSlashes) out = ForceForwardSlashes(out);
    return out;
}
