/*
 * Lets the user describe one form field, and shows which settings matter for the chosen type by
 * enabling their controls. The position in the type list is the type index that the record stores
 * and that selects a row in the type tables, so list order and table order must agree. The
 * constructor builds the controls, adds the HTML5 group when the page asks for it, fills the type
 * list and then loads the record. OnTypeChanged() runs once at opening and again at each change of
 * type. accept() gathers the values in a fresh record and replaces the caller's in one assignment.
 */
#include "forminputdlg.h"
#include "core/combohistory.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include "framework/updowncontrol.h"
#include "wizards/numberfield.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

CFormInputDlg::CFormInputDlg(QWidget *parent, FormInputTagInfo *record, const WizardContext &ctx)
    : QDialog(parent), record_(record), ctx_(ctx)
{
    setWindowTitle(tr("Form Input"));

    type_ = WithId(new QComboBox(this), 1039);
    name_ = WithId(new QLineEdit(this), 1070);
    // The entries stand in the order of kFormInputAlignWords, because the list index is what the
    // record keeps: 1 is Middle here and "middle" there.
    alignment_ = MakeDropDownList(1021, {"Bottom", "Middle", "Top"}, this);
    // OnTypeChanged() finds these controls by their numbers, so a number changed here must be
    // changed there too. A field and its spin control have separate numbers.
    width_ = MakeNumberEdit(1076, this);
    auto *widthSpin = WithId(new UpDownControl(width_, this), 1136);
    height_ = MakeNumberEdit(1077, this);
    auto *heightSpin = WithId(new UpDownControl(height_, this), 1138);
    maxLength_ = MakeNumberEdit(1068, this);
    auto *maxLengthSpin = WithId(new UpDownControl(maxLength_, this), 1137);
    source_ = MakeHistoryCombo(1071, this);
    auto *browse = MakeButton(1085, tr("&Browse"), this);
    value_ = WithId(new QLineEdit(this), 1067);
    checked_ = WithId(new QCheckBox(tr("&Checked"), this), 1061);

    const struct {
        const char *text;
        QWidget *field;   // the label's buddy
        QWidget *placed;  // what goes into the grid
    } rows[] = {
        {"&Type:", type_, type_},
        {"&Name:", name_, name_},
        {"&Alignment:", alignment_, alignment_},
        {"&Width (in characters):", width_, NumberFieldBox(width_, widthSpin)},
        {"&Height (in rows):", height_, NumberFieldBox(height_, heightSpin)},
        {"Maximum &length:", maxLength_, NumberFieldBox(maxLength_, maxLengthSpin)},
        {"Sou&rce:", source_, source_},
        {"Initial &value:", value_, value_},
    };
    auto *grid = new QGridLayout(this);
    int row = 0;
    for (const auto &r : rows) {
        grid->addWidget(MakeLabel(tr(r.text), r.field), row, 0);
        // The source field gives up its third column to the Browse button; the other fields span
        // both columns.
        grid->addWidget(r.placed, row, 1, 1, r.field == source_ ? 1 : 2);
        ++row;
    }
    // Row 6 is the source's place in the table above, counted from 0. Moving that entry means
    // changing this number.
    grid->addWidget(browse, 6, 2);
    grid->addWidget(checked_, row++, 1, 1, 2);
    // The checkbox took row 8, so the HTML5 fields start at row 9. They advance `row` by ten,
    // which puts the buttons in row 19; in a classic page the buttons take row 9.
    if (ctx_.markup == PageMarkup::Html5) MakeHtml5Fields(grid, row);
    grid->addWidget(MakeOkCancelButtons(this), row, 0, 1, 3);

    // Table order gives the classic types indexes 0 to 8, and the HTML5 types follow at 9 to 21.
    for (const FormInputTypeRow &t : kFormInputTypes) type_->addItem(tr(t.listText));
    if (html5_)
        for (const Html5InputTypeRow &t : kHtml5InputTypes) type_->addItem(tr(t.listText));
    // Connected after the list is filled, since the first item added to an empty combo box becomes
    // current and would already raise the signal.
    connect(type_, &QComboBox::currentIndexChanged, this, &CFormInputDlg::OnTypeChanged);
    ConnectBrowse(browse, IDS_IMAGE_FILTER, source_, ctx_);

    // The record may hold an HTML5 type from an earlier run. In a classic page the list has 9
    // entries, so a stored 12 selects nothing instead of a wrong type.
    type_->setCurrentIndex(record_->type < type_->count() ? record_->type : -1);
    // Called directly because the signal comes only with a change: a stored type of 0 is already
    // current once the list is filled.
    OnTypeChanged();
    SelectListIndex(alignment_, record_->alignment);
    for (UpDownControl *spin : {widthSpin, heightSpin, maxLengthSpin}) spin->SetRange(1, 32767);
    SetNumberField(width_, record_->width);
    SetNumberField(height_, record_->height);
    SetNumberField(maxLength_, record_->maxLength);
    name_->setText(record_->name);
    value_->setText(record_->value);
    source_->setEditText(record_->source);
    checked_->setChecked(record_->checked != 0);
    LoadComboHistory(ctx_.profile, kImageHistory, source_);
    if (html5_) {
        const Html5Fields &h = *html5_;
        const std::pair<QLineEdit *, const QString *> texts[] = {
            {h.id, &record_->id},   {h.label, &record_->label}, {h.placeholder, &record_->placeholder},
            {h.autocomplete, &record_->autocomplete}, {h.min, &record_->min}, {h.max, &record_->max},
            {h.step, &record_->step}, {h.pattern, &record_->pattern}};
        for (const auto &[edit, text] : texts) edit->setText(*text);
        h.withLabel->setChecked(record_->withLabel);
        h.required->setChecked(record_->required);
        h.multiple->setChecked(record_->multiple);
        // Setting an unchecked box to unchecked raises no toggled signal, so the label field's
        // state is set here for that case.
        h.label->setEnabled(h.withLabel->isChecked());
    }
}

// Adds the HTML5 controls from grid row `row` down and leaves `row` at the next free one. Setting
// html5_ is what tells the other methods that these controls exist.
void CFormInputDlg::MakeHtml5Fields(QGridLayout *grid, int &row)
{
    // The table below holds the addresses of this struct's members, so the loop fills `h` through
    // them. It can be copied to html5_ only after the loop.
    Html5Fields h{};
    const struct {
        int id;
        const char *text;
        QLineEdit **edit;
    } edits[] = {
        {1220, "I&d:", &h.id},
        {1222, "Label te&xt:", &h.label},
        {1223, "&Placeholder:", &h.placeholder},
        {1224, "Aut&ocomplete:", &h.autocomplete},
        {1225, "Min&imum:", &h.min},
        {1226, "Maxim&um:", &h.max},
        {1227, "&Step:", &h.step},
        {1228, "Pattern (re&gular expression):", &h.pattern},
    };
    // The boxes are made before the loop because it places the label box itself, directly under
    // the id field.
    h.withLabel = WithId(new QCheckBox(tr("With lab&el"), this), 1221);
    h.required = WithId(new QCheckBox(tr("Re&quired"), this), 1229);
    h.multiple = WithId(new QCheckBox(tr("&Multiple"), this), 1230);
    for (const auto &e : edits) {
        *e.edit = WithId(new QLineEdit(this), e.id);
        grid->addWidget(MakeLabel(tr(e.text), *e.edit), row, 0);
        grid->addWidget(*e.edit, row++, 1, 1, 2);
        if (e.id == 1220) grid->addWidget(h.withLabel, row++, 1, 1, 2);
    }
    grid->addWidget(h.required, row, 1);
    grid->addWidget(h.multiple, row++, 2);
    html5_ = h;
    connect(h.withLabel, &QCheckBox::toggled, h.label, &QWidget::setEnabled);
}

// Enables the fields the selected type uses, after its row of the type table.
void CFormInputDlg::OnTypeChanged()
{
    const int type = type_->currentIndex();
    // Starts with every use false, so that with no type selected the fields in the table below are
    // disabled.
    FormInputTypeRow t{};
    if (type >= 0 && type < int(kFormInputTypes.size())) t = kFormInputTypes[type];
    else if (type >= 0 && unsigned(type) - kFirstHtml5InputType < kHtml5InputTypes.size()) {
        // Index 12 gives row 3, Search. HTML5 rows have no height, source, alignment or checked
        // column, so those uses stay false.
        const Html5InputTypeRow &h = kHtml5InputTypes[type - kFirstHtml5InputType];
        t.width = h.width;
        t.maxLength = h.maxLength;
        t.value = h.value;
    }
    // A number field is switched together with its spin control, and the source together with
    // Browse.
    const struct {
        bool on;
        std::initializer_list<int> ids;
    } fields[] = {
        {t.width, {1076, 1136}},   {t.height, {1077, 1138}}, {t.maxLength, {1068, 1137}}, {t.source, {1071, 1085}},
        {t.alignment, {1021}},     {t.checked, {1061}},      {t.value, {1067}},
    };
    for (const auto &f : fields)
        for (int id : f.ids) DialogItem(this, id)->setEnabled(f.on);
    if (!html5_) return;
    // With no selection ~0u is passed, which lies outside both tables and so yields no attributes.
    // The id and the label controls are not switched here, as they do not depend on the type.
    const Html5InputAttributes a = InputHtml5Attributes(type < 0 ? ~0u : unsigned(type));
    const Html5Fields &h = *html5_;
    const struct {
        bool on;
        std::initializer_list<QWidget *> widgets;
    } html5Fields[] = {
        {a.required, {h.required}},        {a.placeholder, {h.placeholder}}, {a.autocomplete, {h.autocomplete}},
        {a.range, {h.min, h.max, h.step}}, {a.pattern, {h.pattern}},         {a.multiple, {h.multiple}},
    };
    for (const auto &f : html5Fields)
        for (QWidget *w : f.widgets) w->setEnabled(f.on);
}

void CFormInputDlg::accept()
{
    if (name_->text().isEmpty()) return RefuseField(name_, IDS_NEED_OBJECT_NAME);
    // Disabled fields are read as well, so what was typed for one type is still there when the
    // user returns to it.
    FormInputTagInfo info;
    info.type = static_cast<uint8_t>(type_->currentIndex());
    info.alignment = static_cast<uint8_t>(alignment_->currentIndex());
    info.name = name_->text();
    info.value = value_->text();
    info.width = ReadNumberField(width_);
    info.height = ReadNumberField(height_);
    info.maxLength = ReadNumberField(maxLength_);
    info.source = source_->currentText();
    info.checked = checked_->isChecked() ? 1 : 0;
    if (html5_) {
        const Html5Fields &h = *html5_;
        info.id = h.id->text();
        info.label = h.label->text();
        info.placeholder = h.placeholder->text();
        info.autocomplete = h.autocomplete->text();
        info.min = h.min->text();
        info.max = h.max->text();
        info.step = h.step->text();
        info.pattern = h.pattern->text();
        info.withLabel = h.withLabel->isChecked();
        info.required = h.required->isChecked();
        info.multiple = h.multiple->isChecked();
    } else {
        // A classic page keeps the HTML5 fields of an earlier run for the next HTML5 one.
        FormInputTagInfo kept = *record_;
        // Both lists must name the members in the same order. Most are strings, so a swapped pair
        // would still compile and exchange two values.
        std::tie(info.id, info.label, info.placeholder, info.autocomplete, info.min, info.max, info.step, info.pattern,
                 info.withLabel, info.required, info.multiple) =
            std::tie(kept.id, kept.label, kept.placeholder, kept.autocomplete, kept.min, kept.max, kept.step,
                     kept.pattern, kept.withLabel, kept.required, kept.multiple);
    }
    *record_ = info;

    // The source is added before the save so that the stored history includes it.
    AddToComboHistory(source_, info.source);
    SaveComboHistory(ctx_.profile, kImageHistory, source_);
    QDialog::accept();
}
