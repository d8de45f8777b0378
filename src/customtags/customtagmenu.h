#pragma once
#include <functional>

class CCustomTagList;
class QAction;
class QIcon;
class QMenu;
class QToolBar;

// The action that issues a custom tag's command id. The main frame makes one per
// id on first use, so command routing and update handlers reach it like any other.
using CustomTagActionFor = std::function<QAction *(int id)>;

// The one picture every custom tag button shows.
const QIcon &CustomTagImage();

// The Custom popup is the one whose first item is Edit Tag List.
bool IsCustomMenu(const QMenu *popup);

// Sorts and numbers the list, then puts its tags after the popup's own items:
// a separator and one item per tag in name order; nothing after them when the
// list is empty. Items of an earlier fill go first.
void FillCustomMenu(QMenu *popup, CCustomTagList &list, const CustomTagActionFor &actionFor);

// Sorts and numbers the list, then gives the bar, after its own buttons, a
// separator and one button per tag in name order. The bar keeps its place and
// whether it is shown.
void RebuildCustomToolbar(QToolBar *toolbar, CCustomTagList &list, const CustomTagActionFor &actionFor);

// Tells the editor views where the tags' texts are.
void UseCustomTagsInViews(const CCustomTagList &list);
