#pragma once
#include "core/pagemarkup.h"
#include <QString>
#include <array>
#include <cstdint>

// The Image wizard's record: the values of its last OK.
struct ImageTagInfo {
    // Bits of `flags`.
    enum Flag : uint32_t {
        EmitAlign = 0x01,
        EmitWidth = 0x02,
        EmitHeight = 0x04,
        KeepBorder = 0x08,   // when clear, " border=0" is written
        ServerMap = 0x10,    // ismap
        ClientMap = 0x20,    // usemap
        WidthPercent = 0x40,
        HeightPercent = 0x80,
    };

    QString fileName;
    QString alternateText;
    QString mapName;
    uint8_t alignment = 0;   // index into kImageAlignWords
    int32_t width = 1;
    int32_t height = 1;
    uint32_t flags = 0;

    bool operator==(const ImageTagInfo &) const = default;
};

// The align values, by alignment index; the dialogs list them capitalised.
inline constexpr std::array<const char *, 5> kImageAlignWords = {"bottom", "left", "middle", "right", "top"};
// The same alignments as HTML5 writes them, in a style.
inline constexpr std::array<const char *, 5> kImageAlignStyles = {
    "vertical-align: bottom", "float: left", "vertical-align: middle", "float: right", "vertical-align: top"};

// What the image tags share: the attributes from alt to height, each with its
// blank in front, and the border piece (" border=0" unless the border is kept).
// In an HTML5 page every value is quoted.
QString ImageSharedAttributes(const ImageTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);
QString ImageBorderAttribute(const ImageTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);

// The finished image tag. Attribute names and words follow `tagCase`; the
// user's texts and numbers are written as they are. In an HTML5 page alt is
// always written, a size in percent and the alignment go into a style, and
// there is no border.
QString BuildImageTag(const ImageTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);
