#pragma once
#include "core/colorcode.h"
#include "core/pagemarkup.h"
#include "core/wizardcontext.h"
#include <QString>
#include <QStringList>
#include <cstdint>

// The Font wizard's record: the values of its last OK. The dialog starts on
// all of them but the colour, which starts black at every opening.
struct FontTagInfo {
    // Bits of `flags`.
    enum Flag : uint32_t {
        EmitFace = 0x1,
        EmitSize = 0x2,
        EmitColor = 0x4,
    };

    QString face = QStringLiteral("Times New Roman");
    QString size = QStringLiteral("3");   // written as typed
    COLORREF color = 0;
    uint32_t flags = 0;

    bool operator==(const FontTagInfo &) const = default;
};

// The font start tag with the ticked attributes and the end tag, to wrap the
// selection. Names follow `tagCase`; the face and size are written as typed.
// An HTML5 page gets a span with the same choices as a style.
WizardText BuildFontTags(const FontTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);

// A font size of the list (1 to 7, +n and -n from 3) as the CSS keyword of
// its step, limited to 1 to 7; any other text as typed.
QString CssFontSize(const QString &size);

// The size list: the absolute sizes 1 to 7, then +1 to +7 and -1 to -7
// relative to the base size 3.
QStringList FontSizeEntries();

// The face the sample is drawn in: the face field (at most 31 characters) while
// Face is ticked and the field is not empty, otherwise "Times New Roman".
QString SampleFace(bool faceTicked, const QString &faceText);

// The sample's size step 1 to 7: 3 unless Size is ticked and its field holds
// text; then "+n" is 3 + n, "-n" is 3 - n and anything else the number its
// leading digits make (0 without digits), limited to 1 to 7.
int SampleSizeStep(bool sizeTicked, const QString &sizeText);
// The sample's height in pixels: 6 for each size step.
inline constexpr int kSamplePixelsPerStep = 6;
