#pragma once
#include "pageproblem.h"
#include "tidyposition.h"
#include <QByteArrayView>
#include <QSet>
#include <functional>

// The site's own links: what a page links to, what it can be linked to at,
// and which of its links lead nowhere. Pure but for asking the file system
// whether a target is there.

// One link target as written in the page, character references decoded.
struct PageLink {
    QString target;
    int line = 0, column = 0;   // of the target's first character, as Tidy counts them
    qsizetype position = 0;     // byte offset of that character
};

struct PageLinks {
    QList<PageLink> links;   // in page order
    QSet<QString> anchors;   // every id, and the name of each <a>
    QString base;            // the first <base href>; empty without one
};

// The links of `href`, `src`, `srcset` and `action` in the elements that load
// or go to another file, and of `url(...)` in style attributes and blocks.
// Comments are passed by; so are scripts but for their own src.
PageLinks ScanPageLinks(QByteArrayView bytes, const TidyCounting &counting = {});

// The codes of the link problems, apart from every code of Tidy's.
inline constexpr int kLinkTargetMissing = -101;
inline constexpr int kLinkFragmentMissing = -102;

// The anchors of the page at an absolute path; null when it cannot be read.
using AnchorsOf = std::function<const QSet<QString> *(const QString &path)>;
// What is at an absolute path; a site's check asks the file system once a name.
enum class TargetKind { Missing, File, Folder };
using KindOf = std::function<TargetKind(const QString &path)>;
TargetKind FileSystemKindOf(const QString &path);

// The problems of the links of the page at `pagePath` (absolute): a relative
// target that is not there (an error), a folder without an index page (an
// error), and a fragment that names no anchor of an HTML target (a warning).
// URLs with a scheme (http:, mailto:, data:), from a host (//) or from the
// server's root (/) are left alone; so is every link after a <base> that is one.
QList<PageProblem> CheckPageLinks(const QString &pagePath, const PageLinks &links, const AnchorsOf &anchorsOf,
                                  const KindOf &kindOf = FileSystemKindOf);

// Whether a path names an HTML page by its extension.
bool IsHtmlPagePath(const QString &path);
