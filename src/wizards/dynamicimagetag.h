#pragma once
#include "wizards/imagetag.h"

// The Dynamic Image wizard's record: an image record, whose file name is the
// static image shown where no video plays, and the video clip with its options.
struct DynamicImageTagInfo {
    // Bits of `videoFlags`.
    enum VideoFlag : uint32_t {
        StartOnOpen = 0x1,    // start=fileopen
        StartOnMouse = 0x2,   // start=mouseover
        ShowControls = 0x4,
        EmitLoop = 0x8,
    };

    ImageTagInfo image;
    QString dynamicFile;
    int32_t loopCount = 0;   // 0 plays for ever
    uint32_t videoFlags = 0;

    bool operator==(const DynamicImageTagInfo &) const = default;
};

// The finished tag: the image tag with dynsrc in front, src only for a static
// image, and the video attributes before the border piece.
// In an HTML5 page the same obsolete attributes, every value quoted.
QString BuildDynamicImageTag(const DynamicImageTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);
