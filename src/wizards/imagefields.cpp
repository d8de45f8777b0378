/*
 * Makes a group of image controls inside a host dialog and copies an ImageTagInfo into and out of
 * them. The constructor creates and connects them, Load fills them, and on OK the host calls
 * CheckMapName before Store. Checkboxes are matched to flag bits by their numbers in
 * kImageFlagTable.
 */
#include "imagefields.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// Only the alternate text's number is the host's choice. The others are fixed, so the host must
// not give them to controls of its own.
ImageFields::ImageFields(QWidget *dialog, int alternateTextId) : dialog_(dialog)
{
    alternateText = WithId(new QLineEdit(dialog), alternateTextId);
    alternateTextLabel = MakeLabel(QObject::tr("Alternate &text:"), alternateText);
    width = MakeSizeRow(dialog, QObject::tr("&Width:"), 1055, 1123, 1056, 1103);
    height = MakeSizeRow(dialog, QObject::tr("&Height:"), 1003, 1052, 1053, 1104);
    alignBox = WithId(new QCheckBox(QObject::tr("&Alignment:"), dialog), 1060);
    // The positions must match kImageAlignWords and kImageAlignStyles: Middle is index 2 in all
    // three.
    alignment = MakeDropDownList(1021, {"Bottom", "Left", "Middle", "Right", "Top"}, dialog);
    border = WithId(new QCheckBox(QObject::tr("Border image when used as a &link"), dialog), 1094);
    serverMap = WithId(new QCheckBox(QObject::tr("&Server-side image map"), dialog), 1091);
    clientMap = WithId(new QCheckBox(QObject::tr("&Client-side image map:"), dialog), 1092);
    mapName = WithId(new QLineEdit(dialog), 1093);

    ConnectEnabling(dialog, 1060, {1021});
    ConnectEnabling(dialog, 1092, {1093});
}

void ImageFields::Load(const ImageTagInfo &info)
{
    SelectListIndex(alignment, info.alignment);
    alternateText->setText(info.alternateText);
    mapName->setText(info.mapName);
    SetCheckFlags(dialog_, info.flags, kImageFlagTable);
    SetNumberField(width.edit, info.width);
    SetNumberField(height.edit, info.height);
}

bool ImageFields::CheckMapName() const
{
    // Only a ticked box with an empty name is refused. A name left behind under an unticked box
    // passes, and Store keeps it.
    if (!clientMap->isChecked() || !mapName->text().isEmpty()) return true;
    RefuseField(mapName, IDS_NEED_MAP_NAME);
    return false;
}

void ImageFields::Store(ImageTagInfo &info) const
{
    info.alternateText = alternateText->text();
    info.mapName = mapName->text();
    info.alignment = static_cast<uint8_t>(alignment->currentIndex());
    info.width = ReadNumberField(width.edit);
    info.height = ReadNumberField(height.edit);
    ReadCheckFlags(dialog_, &info.flags, kImageFlagTable);
}
