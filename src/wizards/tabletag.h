#pragma once
#include "core/colorcode.h"
#include "core/pagemarkup.h"
#include "core/wizardcontext.h"
#include <QString>
#include <array>
#include <cstdint>

// The Table wizard's record: the values of its last OK, the four colours included.
struct TableTagInfo {
    // Bits of `flags`; 0x0200 and 0x0800 are not used.
    enum Flag : uint32_t {
        EmitWidth = 0x0001,
        EmitHeight = 0x0002,
        EmitBorder = 0x0004,
        EmitBackground = 0x0008,
        EmitAlign = 0x0010,
        EmitVAlign = 0x0020,
        EmitBgColor = 0x0040,
        EmitBorderColor = 0x0080,
        EmitRaisedColor = 0x0100,     // bordercolorlight
        EmitDepressedColor = 0x0400,  // bordercolordark
        WidthPercent = 0x1000,
        HeightPercent = 0x2000,
    };

    int32_t width = 1;
    int32_t height = 1;
    int32_t border = 0;
    QString backgroundImage;
    uint8_t alignment = 0;           // index into kTableAlignWords
    uint8_t verticalAlignment = 0;   // index into kTableVAlignWords
    COLORREF backgroundColor = MakeColorRef(191, 191, 191);
    COLORREF borderColor = MakeColorRef(191, 191, 191);
    COLORREF raisedBorderColor = MakeColorRef(255, 255, 255);
    COLORREF depressedBorderColor = MakeColorRef(127, 127, 127);
    uint32_t flags = 0;
    int32_t rows = 0;         // 0: the table element alone
    int32_t columns = 0;      // cells a row; a row has one at least
    bool headerRow = false;   // the first row's cells are header cells

    bool operator==(const TableTagInfo &) const = default;
};

// The most rows, and cells a row, the wizard writes.
inline constexpr int32_t kMaxTableCells = 100;

// The align and valign values, by index; the dialog lists them capitalised.
inline constexpr std::array<const char *, 3> kTableAlignWords = {"center", "left", "right"};
inline constexpr std::array<const char *, 2> kTableVAlignWords = {"bottom", "top"};
// The alignments as HTML5 writes them, in a style.
inline constexpr std::array<const char *, 3> kTableAlignStyles = {"margin-left: auto; margin-right: auto",
                                                                 "float: left", "float: right"};

// The table start tag with the ticked attributes and the end tag, to wrap the
// selection. Names and words follow `tagCase`; the user's texts, numbers and
// colour codes are written as they are, colour codes without quotes. In an
// HTML5 page the same choices are one style attribute. With rows, the rows and
// their cells follow the start tag, one a line ("\r\n") and indented by tabs,
// and the selection goes into the first cell; at most kMaxTableCells of each.
WizardText BuildTableTags(const TableTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);
