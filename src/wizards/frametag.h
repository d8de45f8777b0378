#pragma once
#include "core/pagemarkup.h"
#include <QString>
#include <array>
#include <cstdint>

// The Frame wizard's record: the values of its last OK.
struct FrameTagInfo {
    // Bits of `flags`.
    enum Flag : uint32_t {
        EmitWidth = 0x01,
        EmitHeight = 0x02,
        EmitAlign = 0x04,
        KeepBorder = 0x08,    // when clear, " frameborder=0" is written
        AllowResize = 0x10,   // when clear, " noresize" is written
        Scroll = 0x20,        // scrolling=yes, else scrolling=no
        WidthPercent = 0x40,
        HeightPercent = 0x80,
    };

    QString name;
    QString source;
    int32_t width = 1;
    int32_t height = 1;
    uint8_t alignment = 0;   // index into kFrameAlignWords
    uint32_t flags = 0;

    bool operator==(const FrameTagInfo &) const = default;
};

// The align values by index; the dialog lists them capitalised.
inline constexpr std::array<const char *, 2> kFrameAlignWords = {"left", "right"};

// The finished frame tag; scrolling is always written, yes or no. HTML5 has
// no frames: an HTML5 page gets an inline frame with its end tag, without the
// resize and scrolling choices, which it has no conforming form for.
QString BuildFrameTag(const FrameTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);
