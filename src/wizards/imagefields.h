#pragma once
#include "core/checkflags.h"
#include "wizards/imagetag.h"
#include "wizards/numberfield.h"

// The image flag bits and their checkboxes, in the order SetCheckFlags runs
// their handlers. The Dynamic Image wizard moves its image flags with it too.
inline constexpr CheckFlagEntry kImageFlagTable[] = {
    {1055, ImageTagInfo::EmitWidth},  {1103, ImageTagInfo::WidthPercent}, {1003, ImageTagInfo::EmitHeight},
    {1104, ImageTagInfo::HeightPercent}, {1094, ImageTagInfo::KeepBorder}, {1091, ImageTagInfo::ServerMap},
    {1092, ImageTagInfo::ClientMap},  {1060, ImageTagInfo::EmitAlign},    {kEndOfFlagTable, 0},
};

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The controls the Image and Dynamic Image dialogs share, made as children of
// the dialog in this Tab order with their click handlers: alternate text, width
// and height with their Percent boxes, alignment, border, the server-side map
// and the client-side map with its name. The dialog lays them out.
class ImageFields {
public:
    ImageFields(QWidget *dialog, int alternateTextId);

    // All of `info` but the file name; SetCheckFlags runs the click handlers.
    void Load(const ImageTagInfo &info);
    // The check on OK that a client-side map has a name: refuses and gives
    // false without one.
    bool CheckMapName() const;
    // All of the record but the file name, read back from the controls.
    void Store(ImageTagInfo &info) const;

    QLabel *alternateTextLabel;
    QLineEdit *alternateText;
    NumberRow width;
    NumberRow height;
    QCheckBox *alignBox;
    QComboBox *alignment;
    QCheckBox *border;
    QCheckBox *serverMap;
    QCheckBox *clientMap;
    QLineEdit *mapName;

private:
    QWidget *dialog_;
};
