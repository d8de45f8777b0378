#pragma once
#include <QDialog>
#include <QHash>

class CCustomTagList;
class QCollator;
struct CCustomTag;
class QFont;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Custom Tag List": every tag in a row of three columns, with Add, Edit and
// Remove. Changes go straight into the list and are kept however the dialog
// closes. Each row stands for a tag of the list, not a copy of it.
class CCustomTagListDlg : public QDialog {
    Q_OBJECT
public:
    // `displayFont` goes on to the Edit Tag dialog.
    CCustomTagListDlg(QWidget *parent, CCustomTagList &list, const QFont *displayFont = nullptr);

    void OnAdd();
    void OnEdit();     // the first selected row; nothing without one
    void OnRemove();   // every selected row, after the user agrees
    // Orders the rows by that column's texts, byte by byte, always ascending.
    void SortByColumn(int column);

private:
    // Rows first appear in the order of the menu.
    void InsertRow(CCustomTag *tag, const QCollator &order);
    void ShowTag(QTreeWidgetItem *row);
    void UpdateButtons();

    CCustomTagList &list_;
    const QFont *displayFont_;
    QTreeWidget *rows_;
    QPushButton *edit_;
    QPushButton *remove_;
    QHash<const QTreeWidgetItem *, CCustomTag *> tagOf_;
};
