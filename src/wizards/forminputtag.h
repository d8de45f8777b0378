#pragma once
#include "core/pagemarkup.h"
#include <QString>
#include <array>
#include <cstdint>

// One type: its text in the dialog's list, the type it writes, and the fields
// it uses, which the dialog enables (the name is always enabled).
struct FormInputTypeRow {
    const char *listText;
    const char *htmlType;
    bool width, height, maxLength, source, alignment, checked, value;
};
inline constexpr std::array<FormInputTypeRow, 9> kFormInputTypes = {{
    //                                   width  height max    source align  checked value
    {"Check box", "checkbox", false, false, false, false, false, true, true},
    {"Hidden", "hidden", false, false, false, false, false, false, true},
    {"Image", "image", false, false, false, true, true, false, false},
    {"Password", "password", true, false, true, false, false, false, true},
    {"Radio", "radio", false, false, false, false, false, true, true},
    {"Reset button", "reset", false, false, false, false, false, false, true},
    {"Submit button", "submit", false, false, false, false, false, false, true},
    {"Text", "text", true, false, true, false, false, false, true},
    {"Text Area", "textarea", true, true, true, false, false, false, true},
}};

// The align values of an Image input, by alignment index; listed capitalised.
inline constexpr std::array<const char *, 3> kFormInputAlignWords = {"bottom", "middle", "top"};

// The Form Input wizard's record: the values of its last OK, all fields kept
// whatever the type.
struct FormInputTagInfo {
    // The input types, by the index `type` keeps.
    enum Type : uint8_t { CheckBox, Hidden, Image, Password, Radio, ResetButton, SubmitButton, Text, TextArea };

    uint8_t type = CheckBox;   // index into kFormInputTypes
    uint8_t alignment = 0;     // index into kFormInputAlignWords
    QString name;
    QString value;
    int32_t width = 50;   // characters
    int32_t height = 1;   // rows, of a text area
    int32_t maxLength = 256;
    QString source;   // image file
    uint32_t checked = 0;

    bool operator==(const FormInputTagInfo &) const = default;
};

// The finished field, to take the selection's place: an input tag carrying the
// attributes its type uses and the value whatever the type; a text area is a
// textarea element with the value as its content. Names and words follow
// `tagCase`; the user's texts and numbers are written as they are. In an HTML5
// page every value is quoted and an image button aligns by a style.
QString BuildFormInputTag(const FormInputTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);
