/*
 * Builds the wizard's pages and moves their contents to and from the shared NewDocumentInfo. The
 * constructors only lay out controls; initializePage fills them from the record, and validatePage,
 * run by Next, stores them there or returns false to keep the page. The first page has to come
 * first: it gives the document its path, from which later pages take the proposed title and the
 * base for relative file names. Controls carry numeric ids, by which some pages find them again.
 */
#include "ndwpages.h"
#include "cnewdocumentwizard.h"
#include "core/fontfaces.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include "framework/filedialogs.h"
#include "framework/strings.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Dialog units in pixels of `w`'s font: a quarter of the average character
// width across, an eighth of the line height down.
QSize DialogUnits(const QWidget *w, QSize units)
{
    const QFontMetrics fm = w->fontMetrics();
    return QSize(units.width() * fm.averageCharWidth() / 4, units.height() * fm.height() / 8);
}

// The wizard picture in a sunken frame of `size`.
QLabel *MakePicture(QWidget *page, QSize size)
{
    auto *label = new QLabel(page);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setFixedSize(size);
    // The frame takes its width from both sides, so the picture must be that much smaller than the
    // label.
    const QSize inner = size - QSize(2 * label->frameWidth(), 2 * label->frameWidth());
    const qreal ratio = page->devicePixelRatioF();
    QPixmap pixmap(inner * ratio);
    // The pixmap has physical pixels but is painted in logical ones: at a ratio of 2, an inner
    // size of 100 by 200 gets 200 by 400 pixels, and the picture still fills a rectangle of 100 by
    // 200.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QSvgRenderer(QStringLiteral(":/newdoc-wizard.svg")).render(&painter, QRectF(QPointF(0, 0), QSizeF(inner)));
    label->setPixmap(pixmap);
    return label;
}

QLineEdit *MakeEdit(int id, QWidget *page)
{
    auto *edit = WithId(new QLineEdit(page), id);
    // A minimum only; the layout may make the edit wider.
    edit->setMinimumWidth(DialogUnits(page, QSize(150, 0)).width());
    return edit;
}

// The colour rows: entry, checkbox, swatch, Change button.
struct ColorRow {
    // Index into the colour arrays, and the row in the page's grid as well.
    int entry;
    int boxId;
    const char *text;
    int swatchId;
    int changeId;
};
// Ids need to be unique only within a page: 1104 is a checkbox here and the creation date's edit
// on the author page. Look-ups therefore start from the page itself.
constexpr ColorRow kColorRows[] = {
    {NewDocumentInfo::Background, 1104, "Back&ground", 4011, 1108},
    {NewDocumentInfo::Text, 1105, "Te&xt", 4012, 1109},
    {NewDocumentInfo::Link, 1106, "&Links", 4013, 1110},
    {NewDocumentInfo::VisitedLink, 1107, "&Visited Links", 4014, 1111},
};

} // namespace

// ---- shared ----

CNDWPage::CNDWPage(CNewDocumentWizard *sheet, const QString &caption, QSize pictureUnits)
    : QWizardPage(sheet), sheet_(sheet), caption_(caption)
{
    // The picture stands at the left, and the column beside it, which takes all the remaining
    // width, is where the derived pages put their controls.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Without the alignment the fixed-size picture would be centred vertically on a taller page.
    row->addWidget(MakePicture(this, DialogUnits(this, pictureUnits)), 0, Qt::AlignTop);
    row->addSpacing(DialogUnits(this, QSize(10, 0)).width());
    column_ = new QVBoxLayout;
    row->addLayout(column_, 1);
}

NewDocumentInfo &CNDWPage::info() const { return sheet_->info(); }

void CNDWPage::AddText(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);   // keeps the two blanks after each full stop
    label->setWordWrap(true);
    column_->addWidget(label);
}

// ---- 1: the file name ----

CNDWFirstPage::CNDWFirstPage(CNewDocumentWizard *sheet) : CNDWPage(sheet, tr("New Document Wizard"))
{
    AddText(tr("Welcome to the New Document Wizard!  This wizard will help you create your page by walking you "
               "through the initial steps.  Once the wizard is finished, you'll have a page template ready for you "
               "to add content to."));
    AddText(tr("In order for the wizard to continue, you need to choose a filename for the new page.  Click 'Next' "
               "to save the new document."));
    type_ = WithId(new QComboBox(this), 1090);
    // The order matters: initializePage and validatePage take index 0 for HTML5 and 1 for Classic.
    type_->addItems({tr("HTML5"), tr("Classic")});
    language_ = MakeEdit(1091, this);
    auto *grid = new QGridLayout;
    auto *typeLabel = new QLabel(tr("Document &type:"), this), *languageLabel = new QLabel(tr("&Language:"), this);
    typeLabel->setBuddy(type_);
    languageLabel->setBuddy(language_);
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(type_, 0, 1);
    grid->addWidget(languageLabel, 1, 0);
    grid->addWidget(language_, 1, 1);
    column()->addLayout(grid);
    column()->addStretch();
    // A classic page has no language attribute.
    connect(type_, &QComboBox::currentIndexChanged, this, [this](int i) { language_->setEnabled(i == 0); });
}

void CNDWFirstPage::initializePage()
{
    type_->setCurrentIndex(info().documentType == PageMarkup::Html5 ? 0 : 1);
    // Set directly as well, because the combo box signals only a change of index. It already
    // stands at 0 after its items are added, so an HTML5 record would cause no signal.
    language_->setEnabled(type_->currentIndex() == 0);
    language_->setText(info().language);
}

bool CNDWFirstPage::validatePage()
{
    // Both choices are stored before the file dialog, so they stay in the record even if the user
    // cancels it and remains on the page.
    info().documentType = type_->currentIndex() == 0 ? PageMarkup::Html5 : PageMarkup::Classic;
    // Blanks around the language are dropped; if nothing is left, PageLanguage supplies the value
    // for an empty choice.
    info().language = language_->text().trimmed().isEmpty() ? PageLanguage(QString()) : language_->text().trimmed();

    // The name is the document's at once; nothing is written before Finish.
    const QString path = RunSaveDialog(this, LoadString(IDS_HTML_FILTER), QStringLiteral("htm"));
    // No file name, no next page: the later pages need the document's path.
    if (path.isEmpty()) return false;
    sheet().document().SetPathName(path);
    return true;
}

// ---- 2: the title ----

CNDWTitlePage::CNDWTitlePage(CNewDocumentWizard *sheet) : CNDWPage(sheet, tr("New Document Wizard - Title"))
{
    AddText(tr("Every page should have a title.  A title defines, at a glance, what the page is all about.  The "
               "title appears in the window caption of most browsers."));
    AddText(tr("Enter the title for your page here."));
    title_ = MakeEdit(1010, this);
    column()->addWidget(title_);
    column()->addStretch();
}

// The document's title follows its path, so the proposal comes from the file name just chosen on
// the first page.
void CNDWTitlePage::initializePage() { title_->setText(sheet().document().Title()); }

bool CNDWTitlePage::validatePage()
{
    info().title = title_->text();
    return true;
}

// ---- 3 and 4: background image and sound ----

CNDWFilePage::CNDWFilePage(CNewDocumentWizard *sheet, const Fields &f)
    : CNDWPage(sheet, f.caption), filterId_(f.filterId), fileField_(f.file), flagField_(f.flag)
{
    // Serves both the image and the sound page. They differ in their texts, ids and filter and in
    // two member pointers, which say where in the record the file name and the tick belong.
    AddText(f.about);
    AddText(f.prompt);
    file_ = MakeEdit(f.editId, this);
    auto *browse = WithId(new QPushButton(tr("&Browse"), this), 1044);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    column()->addLayout(fileRow);
    // Made after Browse, so Tab goes edit, Browse, box unless a derived page changes it.
    box_ = WithId(new QCheckBox(f.boxText, this), f.boxId);
    column()->addWidget(box_);
    column()->addStretch();
    connect(browse, &QPushButton::clicked, this, &CNDWFilePage::OnBrowse);
}

void CNDWFilePage::initializePage()
{
    // The pointer picks the field: on the background page this reads info().image and the next
    // line info().fixed; on the sound page they are soundFile and repeat.
    file_->setText(info().*fileField_);
    box_->setChecked(info().*flagField_);
}

bool CNDWFilePage::validatePage()
{
    // The name is stored as typed; an empty one means no file and does not hold up Next.
    info().*fileField_ = file_->text();
    info().*flagField_ = box_->isChecked();
    return true;
}

void CNDWFilePage::OnBrowse()
{
    // The document's new path, so that a relative name is relative to the new page.
    QString path;
    // The edit is changed only when a file was chosen, so a cancelled dialog keeps what was typed.
    if (BrowseForFile(filterId_, &path, this, sheet().context())) file_->setText(path);
}

// Supplies the image page's fields; the tick stands for a background that stays fixed while the
// page scrolls.
CNDWBackgroundPage::CNDWBackgroundPage(CNewDocumentWizard *sheet)
    : CNDWFilePage(sheet, {tr("New Document Wizard - Background Image"),
                           tr("A background image can add personality to your page.  Keep in mind that images take a "
                              "long time to download, so a background image will make your page slower to access.  "
                              "Also, try to keep your page from looking cluttered."),
                           tr("Enter the name of your background image here, or leave blank for none."), 1065, 1100,
                           tr("Keep this image fixed when the user scrolls"), IDS_IMAGE_FILTER,
                           &NewDocumentInfo::image, &NewDocumentInfo::fixed})
{
}

CNDWSoundPage::CNDWSoundPage(CNewDocumentWizard *sheet)
    : CNDWFilePage(sheet, {tr("New Document Wizard - Background Sound"),
                           tr("You have the option of playing a sound when your page is first opened.  If chosen "
                              "correctly, this will add variety to your pages.  If chosen poorly, this will just be "
                              "annoying."),
                           tr("Enter the name of your background sound here, or leave blank for none."), 1098, 1099,
                           tr("Play this sound repeatedly"), IDS_SOUND_FILTER, &NewDocumentInfo::soundFile,
                           &NewDocumentInfo::repeat})
{
    // Here Tab reaches the box before Browse.
    QWidget::setTabOrder(DialogItem(this, 1098), DialogItem(this, 1099));
    // Continues the chain from the call above, giving edit, box, Browse; each call sets only one
    // link.
    QWidget::setTabOrder(DialogItem(this, 1099), DialogItem(this, 1044));
}

// ---- 5: colours ----

CNDWColorPage::CNDWColorPage(CNewDocumentWizard *sheet)
    : CNDWPage(sheet, tr("New Document Wizard - Colors"), QSize(80, 141))
{
    // The page works on its own copy of the colours, and the record gets them back only on Next.
    // They are copied here rather than in initializePage because the swatches are painted at the
    // end of this constructor.
    for (const ColorRow &r : kColorRows) colors_[r.entry] = info().colors[r.entry].color;
    AddText(tr("You can select custom colors for the background of your page as well as the text and links.  Use "
               "this option to create a color scheme that makes your page easily readable."));
    AddText(tr("If you want to use the default color, leave the corresponding box unchecked."));
    auto *grid = new QGridLayout;
    const QSize swatchSize = DialogUnits(this, QSize(40, 12));
    for (const ColorRow &r : kColorRows) {
        // Made before its swatch and button, so Tab reaches the box first.
        grid->addWidget(WithId(new QCheckBox(tr(r.text), this), r.boxId), r.entry, 0);
        // The choice gets a pointer into colors_, so that array must stay in place as long as the
        // controls exist. The callback repaints all four swatches from it.
        const ColorChoice choice = MakeColorChoice(this, r.swatchId, r.changeId, tr("Change"), &colors_[r.entry],
                                                   sheet->context().profile, [this] { PaintSwatches(); });
        choice.swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        choice.swatch->setFixedSize(swatchSize);
        // A fresh checkbox is unticked, so its button starts disabled to match.
        choice.change->setEnabled(false);
        grid->addWidget(choice.swatch, r.entry, 1);
        grid->addWidget(choice.change, r.entry, 2);
        ConnectEnabling(this, r.boxId, {r.changeId});
    }
    // The empty fourth column takes the spare width and keeps the three used ones together.
    grid->setColumnStretch(3, 1);
    column()->addLayout(grid);
    column()->addStretch();
    PaintSwatches();
}

void CNDWColorPage::initializePage()
{
    for (const ColorRow &r : kColorRows) {
        // Only the ticks are loaded here; the colours were taken over by the constructor.
        DialogItem<QCheckBox>(this, r.boxId)->setChecked(info().colors[r.entry].enabled);
        // setChecked signals nothing when the state stays the same, so the button is set directly
        // too.
        DialogItem(this, r.changeId)->setEnabled(info().colors[r.entry].enabled);
    }
}

bool CNDWColorPage::validatePage()
{
    // The colour is stored even where the box is unticked; `enabled` alone tells whether it was
    // chosen.
    for (const ColorRow &r : kColorRows)
        info().colors[r.entry] = {DialogItem<QCheckBox>(this, r.boxId)->isChecked(), colors_[r.entry]};
    return true;
}

void CNDWColorPage::PaintSwatches()
{
    // Every swatch shows the page's colour, ticked or not.
    for (const ColorRow &r : kColorRows) PaintColorSwatch(DialogItem(this, r.swatchId), colors_[r.entry]);
}

// ---- 6: base font ----

CNDWFontPage::CNDWFontPage(CNewDocumentWizard *sheet) : CNDWPage(sheet, tr("New Document Wizard - Base Font"))
{
    AddText(tr("You can choose a default font for your page.  This is the font that will be used for all text that "
               "has not been specially formatted."));
    AddText(tr("Select the font you wish to use for your page here.  The default has already been selected."));
    faces_ = WithId(new QListWidget(this), 1086);
    sizes_ = WithId(new QComboBox(this), 1003);
    auto *sizeLabel = MakeLabel(tr("Size:"), sizes_);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(sizes_);
    sizeRow->addStretch();
    // The list takes the spare height, so this page needs no stretch at the end.
    column()->addWidget(faces_, 1);
    column()->addLayout(sizeRow);
}

// Adds to both lists without clearing them, so it must run once only, which the wizard's
// IndependentPages option ensures. A second run would list every face and size twice.
void CNDWFontPage::initializePage()
{
    const QString face = info().face;
    // A prefix is enough, in either case: a record with "times" finds "Times New Roman". An empty
    // face matches the first entry.
    const auto beginsWithFace = [&face](const QString &f) { return f.startsWith(face, Qt::CaseInsensitive); };
    QStringList families = sheet().fontFamilies();
    // The record's face stays on offer where it is not installed, so the default
    // run never stops here without a word.
    if (std::none_of(families.cbegin(), families.cend(), beginsWithFace)) families << face;
    faces_->addItems(UniqueFaceNames(families));
    for (int i = 0; i < faces_->count(); ++i)
        if (beginsWithFace(faces_->item(i)->text())) {
            // The first match wins; validatePage needs a selected row, so this is what lets the
            // user go on without touching the list.
            faces_->setCurrentRow(i);
            faces_->scrollToItem(faces_->item(i));
            break;
        }
    for (int size = 1; size <= 7; ++size) sizes_->addItem(QString::number(size));
    // Sizes run from 1 to 7 and indexes from 0 to 6, so size 3 selects index 2. A size outside
    // that range, such as 0, selects nothing, and Next then waits for the user's choice.
    sizes_->setCurrentIndex(info().size >= 1 && info().size <= 7 ? info().size - 1 : -1);
}

bool CNDWFontPage::validatePage()
{
    const QList<QListWidgetItem *> chosen = faces_->selectedItems();
    // Keeps the page until both a face and a size are selected; the record is not touched before
    // that.
    if (chosen.isEmpty() || sizes_->currentIndex() < 0) return false;
    info().face = chosen.first()->text();
    // Turns the index back into a size: 2 gives 3.
    info().size = sizes_->currentIndex() + 1;
    return true;
}

// ---- 7: author ----

CNDWAuthorPage::CNDWAuthorPage(CNewDocumentWizard *sheet)
    : CNDWPage(sheet, tr("New Document Wizard - Author Information"), QSize(70, 125))
{
    AddText(tr("Many page designers like to leave their name at the top of the page, so that anyone looking at the "
               "code will know who to contact."));
    author_ = MakeEdit(1103, this);
    date_ = MakeEdit(1104, this);
    auto *grid = new QGridLayout;
    // Pairs each label with its edit, so one loop lays out both rows.
    const struct {
        const char *text;
        QLineEdit *edit;
    } rows[] = {{"Author:", author_}, {"Creation date:", date_}};
    // The bound must match the number of rows above.
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(MakeLabel(tr(rows[i].text), rows[i].edit), i, 0);
        grid->addWidget(rows[i].edit, i, 1);
    }
    column()->addLayout(grid);
    column()->addStretch();
}

void CNDWAuthorPage::initializePage()
{
    // Both edits start with what the record already holds, so leaving them alone keeps those
    // values.
    author_->setText(info().author);
    date_->setText(info().creationDate);
}

bool CNDWAuthorPage::validatePage()
{
    // The date is free text: written as typed, left out when empty.
    info().author = author_->text();
    info().creationDate = date_->text();
    return true;
}

// ---- 8: the end ----

CNDWLastPage::CNDWLastPage(CNewDocumentWizard *sheet)
    : CNDWPage(sheet, tr("New Document Wizard"))
{
    // Collects nothing more: to get here the user has passed each earlier page with Next, so the
    // record is already filled.
    AddText(tr("Your page template is complete.  Click 'Finish' to generate the HTML code..."));
    column()->addStretch();
}
