/*
 * Builds the text for dropped files, one tag a file, and finds the link text in it; both go
 * through LinkStart, so the range agrees with the tag built.
 */
#include "droptext.h"
#include "editor/tagrule.h"
#include <QStringList>

namespace {

QString Cased(const char *piece, int tagCase) { return ApplyTagCase(QString::fromLatin1(piece), tagCase); }

QString Number(int n, bool html5) { return html5 ? u'"' + QString::number(n) + u'"' : QString::number(n); }

QString LinkStart(const DroppedFile &f, int tagCase) { return Cased("<a href=\"", tagCase) + f.reference + "\">"; }

QString TagFor(const DroppedFile &f, int tagCase, bool html5)
{
    if (!f.image) return LinkStart(f, tagCase) + f.name + Cased("</a>", tagCase);
    QString tag = Cased("<img src=\"", tagCase) + f.reference + u'"' + Cased(" alt=\"\"", tagCase);
    // Without a valid size the tag has no width or height, where an unset QSize would give -1 for
    // each.
    if (f.size.isValid())
        tag += Cased(" width=", tagCase) + Number(f.size.width(), html5) + Cased(" height=", tagCase)
               + Number(f.size.height(), html5);
    return tag + u'>';
}

} // namespace

QString BuildDropText(const QList<DroppedFile> &files, int tagCase, bool html5)
{
    QStringList tags;
    for (const DroppedFile &f : files) tags << TagFor(f, tagCase, html5);
    return tags.join(QStringLiteral("\r\n"));
}

std::pair<int, int> DroppedLinkTextRange(const QList<DroppedFile> &files, int tagCase, bool)
{
    // The offset is the length of the opening tag: a reference and name of a.pdf give {16, 5},
    // with 9 + 5 + 2 characters before the name.
    if (files.size() != 1 || files.first().image) return {0, 0};
    return {int(LinkStart(files.first(), tagCase).size()), int(files.first().name.size())};
}
