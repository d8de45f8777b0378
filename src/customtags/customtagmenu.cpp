#include "customtagmenu.h"
#include "core/commandids.h"
#include "customtags/customtaglist.h"
#include "editor/chtmlview.h"
#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>

namespace {

bool IsCustomId(const QAction *a)
{
    const int id = a->data().toInt();
    return id >= ID_CUSTOM_SEPARATOR && id <= ID_CUSTOM_LAST;
}

// Takes the separator and the tag items of an earlier fill off `w`.
void RemoveCustomItems(QWidget *w)
{
    for (QAction *a : w->actions()) {
        if (!IsCustomId(a)) continue;
        w->removeAction(a);
        if (a->isSeparator()) delete a;   // ours; the tag actions belong to the main frame
    }
}

QAction *NewSeparator(QObject *owner)
{
    auto *sep = new QAction(owner);
    sep->setSeparator(true);
    sep->setData(ID_CUSTOM_SEPARATOR);
    return sep;
}

// A tooltip is drawn as rich text when it looks like markup, and tag names often do.
QString PlainTooltip(const QString &text)
{
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

// The tag's action, showing its name: in a menu with "&" as itself, on a button
// as the tooltip.
QAction *TagAction(const CCustomTag &tag, const CustomTagActionFor &actionFor)
{
    QAction *a = actionFor(int(tag.commandId));
    if (!a) return nullptr;
    a->setText(QString(tag.name).replace('&', QLatin1String("&&")));
    a->setToolTip(PlainTooltip(CustomTagTooltip(tag.name)));
    a->setIcon(CustomTagImage());
    a->setIconVisibleInMenu(false);
    return a;
}

// The separator and the tags' actions, in list order; nothing for an empty list.
QList<QAction *> CustomItems(QObject *owner, const CCustomTagList &list, const CustomTagActionFor &actionFor)
{
    QList<QAction *> items;
    if (list.count() == 0) return items;
    items << NewSeparator(owner);
    for (const CCustomTag &tag : list)
        if (QAction *a = TagAction(tag, actionFor)) items << a;
    return items;
}

} // namespace

const QIcon &CustomTagImage()
{
    static const QIcon image(QStringLiteral(":/icons/custom-tag.svg"));
    return image;
}

bool IsCustomMenu(const QMenu *popup)
{
    return popup && !popup->actions().isEmpty() && popup->actions().first()->data().toInt() == ID_CUSTOM_EDIT_LIST;
}

void FillCustomMenu(QMenu *popup, CCustomTagList &list, const CustomTagActionFor &actionFor)
{
    if (!popup) return;
    list.SortAndNumber();
    RemoveCustomItems(popup);
    popup->addActions(CustomItems(popup, list, actionFor));
}

void RebuildCustomToolbar(QToolBar *toolbar, CCustomTagList &list, const CustomTagActionFor &actionFor)
{
    if (!toolbar) return;
    list.SortAndNumber();
    RemoveCustomItems(toolbar);
    toolbar->addActions(CustomItems(toolbar, list, actionFor));
    // A floating bar fits its buttons again where it is (adjustSize sent it to the screen's corner).
    if (toolbar->isWindow()) toolbar->resize(toolbar->sizeHint());
}

void UseCustomTagsInViews(const CCustomTagList &list)
{
    CHTMLView::SetCustomTagLookup([&list](int id) -> std::optional<CustomTagTexts> {
        const CCustomTag *tag = list.FindById(uint32_t(id));
        if (!tag) return std::nullopt;
        return CustomTagTexts{tag->startText, tag->endText};
    });
}
