/*
 * Describes each path as a DroppedFile, turns the list into tags with BuildDropText and puts them
 * in place of the view's selection. The checks that can refuse come before the first edit, so a
 * false return leaves the document as it was.
 */
#include "fileinsert.h"
#include "droptext.h"
#include "core/pathformat.h"
#include "core/stringids.h"
#include "editor/chtmlview.h"
#include "editor/undogroup.h"
#include "framework/messages.h"
#include "framework/strings.h"
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

DroppedFile Describe(const QString &path, const WizardContext &ctx)
{
    DroppedFile f;
    const QFileInfo info(path);
    // Native separators, so that a Windows drive path is recognised as one.
    f.reference = FormatChosenPath(QDir::toNativeSeparators(info.absoluteFilePath()),
                                   QDir::toNativeSeparators(ctx.documentPath), ctx.relativePaths,
                                   ctx.forceForwardSlashes);
    f.name = info.fileName();
    QImageReader reader(path);
    f.image = reader.canRead();
    // A readable image may still give an invalid size; its tag is then written without width and
    // height.
    if (f.image) f.size = reader.size();
    return f;
}

} // namespace

bool InsertFileTags(CHTMLView &view, const QStringList &paths, QWidget *parent)
{
    if (paths.isEmpty() || view.isReadOnly()) return false;
    const WizardContext ctx = view.wizardContext();
    if (ctx.relativePaths && ctx.documentPath.isEmpty()
        && ShowMessage(LoadString(IDS_RELATIVE_UNTITLED), MessageIcon::Question, MessageButtons::YesNo, parent)
               != MessageAnswer::Yes)
        return false;
    QList<DroppedFile> files;
    for (const QString &p : paths) files << Describe(p, ctx);
    const QString text = BuildDropText(files, ctx.tagCase, ctx.markup == PageMarkup::Html5);
    const auto [nameStart, nameLength] = DroppedLinkTextRange(files, ctx.tagCase);
    UndoGroup group(view);
    // Read before the replacement, which can move the selection; the new text begins here.
    const qsizetype at = view.SelectionStart();
    view.ReplaceSelection(text);
    if (nameLength > 0) {
        // The range counts characters but the view counts document bytes, so both parts are
        // converted: in UTF-8 é.pdf is 5 characters and 6 bytes.
        const qsizetype start = at + view.ToDocumentBytes(text.left(nameStart)).size();
        view.SetSelection(start, start + view.ToDocumentBytes(text.mid(nameStart, nameLength)).size());
    }
    return true;
}
