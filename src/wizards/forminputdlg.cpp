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

CFormInputDlg::CFormInputDlg(QWidget *parent, FormInputTagInfo *record, const WizardContext &ctx)
    : QDialog(parent), record_(record), ctx_(ctx)
{
    setWindowTitle(tr("Form Input"));

    type_ = WithId(new QComboBox(this), 1039);
    name_ = WithId(new QLineEdit(this), 1070);
    alignment_ = MakeDropDownList(1021, {"Bottom", "Middle", "Top"}, this);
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
        grid->addWidget(r.placed, row, 1, 1, r.field == source_ ? 1 : 2);
        ++row;
    }
    grid->addWidget(browse, 6, 2);
    grid->addWidget(checked_, row++, 1, 1, 2);
    grid->addWidget(MakeOkCancelButtons(this), row, 0, 1, 3);

    for (const FormInputTypeRow &t : kFormInputTypes) type_->addItem(tr(t.listText));
    connect(type_, &QComboBox::currentIndexChanged, this, &CFormInputDlg::OnTypeChanged);
    ConnectBrowse(browse, IDS_IMAGE_FILTER, source_, ctx_);

    type_->setCurrentIndex(record_->type < type_->count() ? record_->type : -1);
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
}

// Enables the fields the selected type uses, after its row of the type table.
void CFormInputDlg::OnTypeChanged()
{
    const int type = type_->currentIndex();
    const FormInputTypeRow none{};
    const FormInputTypeRow &t = type >= 0 && type < int(kFormInputTypes.size()) ? kFormInputTypes[type] : none;
    const struct {
        bool on;
        std::initializer_list<int> ids;
    } fields[] = {
        {t.width, {1076, 1136}},   {t.height, {1077, 1138}}, {t.maxLength, {1068, 1137}}, {t.source, {1071, 1085}},
        {t.alignment, {1021}},     {t.checked, {1061}},      {t.value, {1067}},
    };
    for (const auto &f : fields)
        for (int id : f.ids) DialogItem(this, id)->setEnabled(f.on);
}

void CFormInputDlg::accept()
{
    if (name_->text().isEmpty()) return RefuseField(name_, IDS_NEED_OBJECT_NAME);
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
    *record_ = info;

    AddToComboHistory(source_, info.source);
    SaveComboHistory(ctx_.profile, kImageHistory, source_);
    QDialog::accept();
}
