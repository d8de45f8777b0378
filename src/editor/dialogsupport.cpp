/*
 * Supplies the parts that dialogs are put together from: numbered controls, histories, file
 * browsing, checkbox flags and colour swatches. WithId stores a control's number as its object
 * name and DialogItem finds it again, so the flag and enabling functions must run after the
 * controls exist. SetCheckFlags should come after ConnectEnabling, because the clicks it emits set
 * the dependent controls' first state. Click handlers hold references or pointers to the caller's
 * data, which must live as long as the connections.
 */
#include "dialogsupport.h"
#include "core/combohistory.h"
#include "core/pathformat.h"
#include "core/stringids.h"
#include "core/wizardcontext.h"
#include "editor/colorcodedlg.h"
#include "framework/dialogrunner.h"
#include "framework/filedialogs.h"
#include "framework/messages.h"
#include "framework/strings.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QDialogButtonBox *MakeOkCancelButtons(QDialog *dialog)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    WithId(box->button(QDialogButtonBox::Ok), 1)->setDefault(true);
    WithId(box->button(QDialogButtonBox::Cancel), 2);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

QLabel *MakeLabel(const QString &text, QWidget *buddy)
{
    // The label takes the buddy's parent, so `buddy` must not be null and should already have its
    // parent.
    auto *label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

QComboBox *MakeDropDownList(int id, std::initializer_list<const char *> items, QWidget *parent)
{
    auto *list = WithId(new QComboBox(parent), id);
    for (const char *item : items) list->addItem(QObject::tr(item));
    return list;
}

void SelectListIndex(QComboBox *list, unsigned index)
{
    // The unsigned comparison covers both ends: with three items, 2 selects the last one, while 3
    // or a converted -1 selects none.
    list->setCurrentIndex(index < unsigned(list->count()) ? int(index) : -1);
}

QPushButton *MakeButton(int id, const QString &text, QWidget *parent)
{
    auto *button = WithId(new QPushButton(text, parent), id);
    button->setAutoDefault(false);
    return button;
}

QComboBox *MakeHistoryCombo(int id, QWidget *parent)
{
    auto *combo = WithId(new QComboBox(parent), id);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);   // typed text is used as typed, never completed from the list
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(24);   // long paths must not widen the dialog
    return combo;
}

static QStringList Items(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

void LoadComboHistory(const ProfileStore &store, const QString &section, QComboBox *combo)
{
    const QString text = combo->currentText();   // adding items would replace what the field shows
    // Appends to what is there, so loading twice into one combo would list the history twice.
    combo->addItems(LoadHistory(store, section));
    combo->setEditText(text);
}

void AddToComboHistory(QComboBox *combo, const QString &text)
{
    QStringList items = Items(combo);
    // `items` is a copy that only serves to ask whether the text is to be added; on refusal the
    // combo stays as it was.
    if (!AddToHistory(items, text)) return;
    // Inserting into an empty combo makes the new item current and would overwrite the field, so
    // its text is put back afterwards.
    const QString shown = combo->currentText();
    combo->insertItem(0, text);
    combo->setEditText(shown);
}

void SaveComboHistory(ProfileStore &store, const QString &section, const QComboBox *combo)
{
    SaveHistory(store, section, Items(combo));
}

bool BrowseForFile(int filterId, QString *out, QWidget *parent, const WizardContext &ctx)
{
    if (!out) return false;
    // The question comes before the file dialog, and only when a relative path is wanted but there
    // is no document path to relate it to.
    if (ctx.relativePaths && ctx.documentPath.isEmpty()
        && ShowMessage(LoadString(IDS_RELATIVE_UNTITLED), MessageIcon::Question, MessageButtons::YesNo, parent)
               != MessageAnswer::Yes)
        return false;
    FileDialogRequest request;
    request.mode = FileDialogRequest::Open;
    request.parent = parent;
    request.caption = QObject::tr("Open");
    request.filter = LoadString(filterId);
    const QStringList chosen = RunFileDialog(request);
    if (chosen.isEmpty()) return false;
    // Native separators, so that a Windows drive path is recognised as one.
    const QString full = QDir::toNativeSeparators(QFileInfo(chosen.first()).absoluteFilePath());
    *out = FormatChosenPath(full, QDir::toNativeSeparators(ctx.documentPath), ctx.relativePaths,
                            ctx.forceForwardSlashes);
    return true;
}

static void ConnectBrowse(QAbstractButton *button, int filterId, const WizardContext &ctx, QWidget *field,
                          std::function<void(const QString &)> setField)
{
    // `field` is the context object, so the connection ends with it. `ctx` is captured by
    // reference and read at each click, so options changed after connecting still count. The
    // window is also looked up at the click, when the button has its final place.
    QObject::connect(button, &QAbstractButton::clicked, field, [button, filterId, &ctx, setField] {
        QString path;
        if (BrowseForFile(filterId, &path, button->window(), ctx)) setField(path);
    });
}

void ConnectBrowse(QAbstractButton *button, int filterId, QComboBox *field, const WizardContext &ctx)
{
    // setEditText changes only the field; the chosen path does not enter the history list here.
    ConnectBrowse(button, filterId, ctx, field, [field](const QString &path) { field->setEditText(path); });
}

void ConnectBrowse(QAbstractButton *button, int filterId, QLineEdit *field, const WizardContext &ctx)
{
    ConnectBrowse(button, filterId, ctx, field, [field](const QString &path) { field->setText(path); });
}

void ReadCheckFlags(const QWidget *dialog, uint32_t *flags, const CheckFlagEntry *table)
{
    if (!dialog || !flags || !table) return;
    *flags = FlagsFromChecks(table, [dialog](int32_t id) {
        const auto *box = DialogItem<QAbstractButton>(dialog, id);
        // A number in the table with no button in the dialog reads as clear.
        return box && box->isChecked();
    });
}

void SetCheckFlags(QWidget *dialog, uint32_t flags, const CheckFlagEntry *table)
{
    if (!dialog || !table) return;
    ForEachCheckFlag(table, flags, [dialog](int32_t id, bool ticked) {
        auto *box = DialogItem<QAbstractButton>(dialog, id);
        if (!box) return;
        box->setChecked(ticked);
        // setChecked() emits toggled() but not clicked(), so the signal is sent by hand, even when
        // the tick did not change.
        emit box->clicked(ticked);
    });
}

void ConnectEnabling(QWidget *dialog, int boxId, std::initializer_list<int> dependentIds)
{
    auto *box = DialogItem<QAbstractButton>(dialog, boxId);
    if (!box) return;
    // Looked up once, here: controls created later are not included, and numbers that match
    // nothing are skipped.
    QList<QWidget *> dependents;
    for (int id : dependentIds)
        if (QWidget *w = DialogItem(dialog, id)) dependents << w;
    // Connecting changes nothing yet; the dependents keep their state until the first clicked().
    QObject::connect(box, &QAbstractButton::clicked, dialog, [box, dependents] {
        for (QWidget *w : dependents) w->setEnabled(box->isChecked());
    });
}

void RefuseField(QWidget *control, int messageId)
{
    ShowMessage(LoadString(messageId), MessageIcon::Warning, MessageButtons::Ok, control ? control->window() : nullptr);
    // Set after the message has closed, so that the focus ends up in the field.
    if (control) control->setFocus();
}

QColor ToQColor(COLORREF color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

COLORREF ToColorRef(const QColor &color)
{
    // The colour may be held in another model, such as HSV. Only red, green and blue are passed
    // on; alpha is dropped.
    const QColor rgb = color.toRgb();
    return MakeColorRef(rgb.red(), rgb.green(), rgb.blue());
}

void PaintColorSwatch(QWidget *control, COLORREF color)
{
    if (!control) return;
    QPalette palette = control->palette();
    // All three groups get the colour, so the fill looks the same in a disabled control or an
    // inactive window.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, ToQColor(color));
    control->setPalette(palette);
    // Without this a plain child widget shows its parent's background instead of the palette's
    // colour.
    control->setAutoFillBackground(true);
    control->update();
}

ColorChoice MakeColorChoice(QWidget *dialog, int swatchId, int changeId, const QString &changeText, COLORREF *color,
                            ProfileStore &store, std::function<void()> changed)
{
    auto *swatch = WithId(new QFrame(dialog), swatchId);
    auto *change = MakeButton(changeId, changeText, dialog);
    // Twice as wide as the button is high: a height of 24 gives 48 by 24.
    swatch->setFixedSize(change->sizeHint().height() * 2, change->sizeHint().height());
    PaintColorSwatch(swatch, *color);
    // `color` and `store` are used at each click, so both must outlive the dialog's connection.
    QObject::connect(change, &QPushButton::clicked, dialog, [dialog, swatch, color, &store, changed] {
        CColorCodeDlg chooser(dialog, *color, store);
        if (RunModal(chooser) != QDialog::Accepted) return;
        // The chooser has already written the new colour through its reference in accept(); after
        // Cancel `*color` is unchanged and the handler has returned above.
        PaintColorSwatch(swatch, *color);
        if (changed) changed();
    });
    // Both controls are children of `dialog`, which deletes them; the caller only places them.
    return {swatch, change};
}
