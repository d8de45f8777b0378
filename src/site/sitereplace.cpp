/*
 * Carries out a replace over the hits of an earlier search. ReplaceInFiles groups the hits by
 * path, works on an open view or else on the file on disk, and sums up the outcomes; both ways
 * answer an empty string for success and a reason otherwise. Each first compares a hash of the
 * present bytes with the one in the hits, because the hits are bare byte positions that mean
 * nothing in other text.
 */
#include "sitereplace.h"
#include "editor/chtmlview.h"
#include "editor/undogroup.h"
#include "framework/fileio.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

const QString kChanged = QStringLiteral("changed since it was searched");

CHTMLView *ViewOf(const QString &path, const QList<CHTMLView *> &open)
{
    // Both sides are made absolute, so a relative spelling still matches.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (CHTMLView *v : open)
        if (!v->host().documentPath().isEmpty() && QFileInfo(v->host().documentPath()).absoluteFilePath() == wanted)
            return v;
    return nullptr;
}

QString ReplaceInView(CHTMLView &view, QList<SiteSearchHit> hits)
{
    // Needs at least one hit with its fileHash filled in, which the search does only when
    // replacing; grouping by path never makes an empty list.
    if (HashBytes(view.Bytes()) != hits.first().fileHash) return kChanged;
    std::sort(hits.begin(), hits.end(), [](const SiteSearchHit &a, const SiteSearchHit &b) { return a.start > b.start; });
    UndoGroup group(view);
    for (const SiteSearchHit &h : hits) {   // from the end, so that the places before stay where they were
        view.SetSelection(h.start, h.start + h.length);
        view.ReplaceSelectionBytes(h.replacement);
    }
    return {};
}

QString ReplaceInFile(const QString &path, const QList<SiteSearchHit> &hits)
{
    QString error;
    QByteArray bytes;
    if (!ReadFileInChunks(path, [&bytes](QByteArrayView piece) { bytes.append(piece); }, &error)) return error;
    const QByteArray hash = hits.first().fileHash;
    if (HashBytes(bytes) != hash) return kChanged;
    // Works on the copy in memory, so a refusal here leaves the file untouched.
    if (!ApplyReplacements(bytes, hits)) return QStringLiteral("its matches overlap");
    // Checked again just before the new bytes take the old ones' place.
    if (!WriteFileAtomically(path, bytes, &error, [path, hash] { return HashFile(path) == hash; }))
        return error.isEmpty() ? kChanged : error;
    return {};
}

} // namespace

SiteReplaceReport ReplaceInFiles(const QList<SiteSearchHit> &hits, const QList<CHTMLView *> &open)
{
    QMap<QString, QList<SiteSearchHit>> byFile;
    for (const SiteSearchHit &h : hits) byFile[h.path] << h;
    SiteReplaceReport report;
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
        CHTMLView *view = ViewOf(it.key(), open);
        const QString why = view ? ReplaceInView(*view, it.value()) : ReplaceInFile(it.key(), it.value());
        if (why.isEmpty()) {
            report.changed << QDir::toNativeSeparators(it.key());
            report.replaced += int(it.value().size());
        } else {
            report.skipped << QDir::toNativeSeparators(it.key()) + QStringLiteral(": ") + why;
        }
    }
    return report;
}
