/*
 * Edits the face, size and colour of a font record and draws a sample that follows the controls.
 * Selecting a list entry copies it into the edit field beside it; a change to a field, a box or
 * the colour leads to UpdateSample(), which reads the controls afresh and hands the result to the
 * sample widget. accept() reads the fields and not the lists, so a typed value counts like a
 * chosen one.
 */
#include "fontdlg.h"
#include "core/fontfaces.h"
#include "editor/dialogsupport.h"
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

CFontSample::CFontSample(QWidget *parent) : QWidget(parent) {}

// `pixelSize` must be above 0, as QFont does not take other pixel sizes; the dialog's sizes start
// from step 1. update() only asks for a repaint, so several calls in a row can end in one
// painting.
void CFontSample::SetSample(const QString &face, int pixelSize, COLORREF color)
{
    font_ = QFont(face);
    font_.setPixelSize(pixelSize);
    color_ = color;
    update();
}

void CFontSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setFont(font_);
    painter.setPen(ToQColor(color_));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Sample"));
}

// The first entry that begins with `prefix`, without regard to case, becomes
// the current one; none when nothing begins with it. An empty prefix begins
// every entry, so it selects the first.
static void SelectFirstStartingWith(QListWidget *list, const QString &prefix)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(prefix, Qt::CaseInsensitive)) return list->setCurrentRow(i);
}

// A selected entry puts its text into the list's field.
static void ConnectListToField(QListWidget *list, QLineEdit *field)
{
    auto fill = [list, field] {
        // An empty list has no current item, and a current item need not be selected. In both
        // cases the field keeps its text.
        if (QListWidgetItem *item = list->currentItem(); item && item->isSelected()) field->setText(item->text());
    };
    QObject::connect(list, &QListWidget::itemSelectionChanged, field, fill);
    // A selection made before the connection sent no signal to this handler, so it is copied once
    // here.
    fill();
}

CChangeFontDlg::CChangeFontDlg(QWidget *parent, FontTagInfo *record, const WizardContext &ctx)
    : CChangeFontDlg(parent, record, ctx, QFontDatabase::families())
{
}

CChangeFontDlg::CChangeFontDlg(QWidget *parent, FontTagInfo *record, const WizardContext &ctx,
                               const QStringList &families)
    : QDialog(parent), record_(record)
{
    setWindowTitle(tr("Change Font"));

    auto *faceBox = WithId(new QCheckBox(tr("&Face:"), this), 1000);
    face_ = WithId(new QLineEdit(this), 1001);
    faces_ = WithId(new QListWidget(this), 1086);
    auto *sizeBox = WithId(new QCheckBox(tr("&Size:"), this), 1004);
    size_ = WithId(new QLineEdit(this), 1003);
    sizes_ = WithId(new QListWidget(this), 1088);
    auto *colorBox = WithId(new QCheckBox(tr("&Color:"), this), 1006);
    // The colour choice gets the address of color_ and a callback that refreshes the sample.
    // sample_ is set only on the next line, so the callback must not run during this call.
    const ColorChoice color = MakeColorChoice(this, 1008, 1024, tr("Change"), &color_, ctx.profile, [this] { UpdateSample(); });
    sample_ = WithId(new CFontSample(this), 1116);
    // The largest step is 7, so this leaves 12 pixels beyond the tallest sample's font size.
    sample_->setMinimumHeight(7 * kSamplePixelsPerStep + 12);

    auto *grid = new QGridLayout(this);
    grid->addWidget(faceBox, 0, 0, 1, 3);
    grid->addWidget(face_, 1, 0, 1, 3);
    grid->addWidget(faces_, 2, 0, 1, 3);
    grid->addWidget(sizeBox, 0, 3);
    grid->addWidget(size_, 1, 3);
    grid->addWidget(sizes_, 2, 3);
    grid->addWidget(colorBox, 3, 0);
    grid->addWidget(color.swatch, 3, 1);
    grid->addWidget(color.change, 3, 2, Qt::AlignLeft);
    grid->addWidget(sample_, 4, 0, 1, 4);
    grid->addWidget(MakeOkCancelButtons(this), 5, 0, 1, 4);
    grid->setColumnStretch(2, 1);
    // The sizes are a few characters wide; the faces take the room.
    sizes_->setMaximumWidth(sizes_->fontMetrics().horizontalAdvance(QStringLiteral("+7")) * 5);
    size_->setMaximumWidth(sizes_->maximumWidth());

    // Click handlers; SetCheckFlags below runs them once for every box.
    ConnectEnabling(this, 1000, {1001, 1086});
    ConnectEnabling(this, 1004, {1003, 1088});
    ConnectEnabling(this, 1006, {1024});
    for (QCheckBox *box : {faceBox, sizeBox, colorBox}) connect(box, &QCheckBox::clicked, this, &CChangeFontDlg::UpdateSample);
    connect(face_, &QLineEdit::textChanged, this, &CChangeFontDlg::UpdateSample);
    connect(size_, &QLineEdit::textChanged, this, &CChangeFontDlg::UpdateSample);

    faces_->addItems(UniqueFaceNames(families));
    SelectFirstStartingWith(faces_, record_->face);
    sizes_->addItems(FontSizeEntries());
    SelectFirstStartingWith(sizes_, record_->size);
    SetCheckFlags(this, record_->flags, kFontFlagTable);
    // The lists must have their entries and first selection by now, because connecting copies the
    // selected entry into the field at once.
    ConnectListToField(faces_, face_);
    ConnectListToField(sizes_, size_);
    // Brings the sample in line with the final state of boxes and fields, whichever signals ran
    // before.
    UpdateSample();
}

void CChangeFontDlg::UpdateSample()
{
    auto ticked = [this](int id) { return DialogItem<QCheckBox>(this, id)->isChecked(); };
    // A clear box gives the default: Times New Roman, step 3 or black. With the size box ticked,
    // +2 gives step 3 + 2 = 5, so the sample is 5 * kSamplePixelsPerStep pixels high.
    sample_->SetSample(SampleFace(ticked(1000), face_->text()),
                       kSamplePixelsPerStep * SampleSizeStep(ticked(1004), size_->text()),
                       ticked(1006) ? color_ : 0);
}

void CChangeFontDlg::accept()
{
    // All three values are stored even when their boxes are clear; the flags decide which of them
    // BuildFontTags() writes.
    FontTagInfo info;
    info.face = face_->text();
    info.size = size_->text();
    info.color = color_;
    ReadCheckFlags(this, &info.flags, kFontFlagTable);
    *record_ = info;
    QDialog::accept();
}
