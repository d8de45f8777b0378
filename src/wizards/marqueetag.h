#pragma once
#include "core/colorcode.h"
#include "core/pagemarkup.h"
#include "core/wizardcontext.h"
#include <QString>
#include <array>
#include <cstdint>

// The Marquee wizard's record: the values of its last OK.
struct MarqueeTagInfo {
    // Bits of `flags`.
    enum Flag : uint32_t {
        EmitWidth = 0x01,
        EmitHeight = 0x02,
        EmitBackground = 0x04,
        EmitLoop = 0x08,
        EmitScrollAmount = 0x10,
        EmitScrollDelay = 0x20,
        WidthPercent = 0x40,
        HeightPercent = 0x80,
    };

    uint8_t alignment = 0;   // index into kMarqueeAlignWords
    uint8_t behavior = 0;    // index into kMarqueeBehaviorWords
    uint8_t direction = 0;   // 0 Left, 1 Right
    int32_t width = 1;
    int32_t height = 1;
    int32_t scrollAmount = 0;
    int32_t scrollDelay = 0;
    int32_t loopCount = 0;   // 0 scrolls for ever
    COLORREF background = 0;
    uint32_t flags = 0;

    bool operator==(const MarqueeTagInfo &) const = default;
};

// The align and behavior values by index; the dialog lists them capitalised.
inline constexpr std::array<const char *, 3> kMarqueeAlignWords = {"bottom", "middle", "top"};
inline constexpr std::array<const char *, 3> kMarqueeBehaviorWords = {"alternate", "scroll", "slide"};
inline constexpr uint8_t kMarqueeDirectionRight = 1;

// The marquee's start tag, always with its alignment and behaviour, and its end
// tag. Browsers scroll to the left unless told otherwise, so the direction is
// written only for Right. An HTML5 page has no element that scrolls alike, so
// it gets the same tag with every value quoted.
WizardText BuildMarqueeTags(const MarqueeTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);
