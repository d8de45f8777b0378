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

// The HTML5 attributes a type takes; min, max and step go together.
struct Html5InputAttributes {
    bool required, placeholder, autocomplete, range, pattern, multiple;
};
// Those of the types above, by the same index.
inline constexpr std::array<Html5InputAttributes, 9> kFormInputHtml5Attributes = {{
    //  required placeholder autocomplete range pattern multiple
    {true, false, false, false, false, false},   // check box
    {false, false, true, false, false, false},   // hidden
    {false, false, false, false, false, false},  // image
    {true, true, true, false, true, false},      // password
    {true, false, false, false, false, false},   // radio
    {false, false, false, false, false, false},  // reset
    {false, false, false, false, false, false},  // submit
    {true, true, true, false, true, false},      // text
    {true, true, true, false, false, false},     // text area
}};

// The types only an HTML5 page is offered, after the ones above (type index 9
// on), with the fields they use.
struct Html5InputTypeRow {
    const char *listText;
    const char *htmlType;
    bool width, maxLength, value;
    Html5InputAttributes attributes;
};
inline constexpr std::array<Html5InputTypeRow, 13> kHtml5InputTypes = {{
    //                                        width max  value   required placeholder autocomplete range pattern multiple
    {"E-mail", "email", true, true, true, {true, true, true, false, true, true}},
    {"Web address", "url", true, true, true, {true, true, true, false, true, false}},
    {"Telephone", "tel", true, true, true, {true, true, true, false, true, false}},
    {"Search", "search", true, true, true, {true, true, true, false, true, false}},
    {"Number", "number", false, false, true, {true, true, true, true, false, false}},
    {"Range", "range", false, false, true, {false, false, true, true, false, false}},
    {"Date", "date", false, false, true, {true, false, true, true, false, false}},
    {"Time", "time", false, false, true, {true, false, true, true, false, false}},
    {"Date and time", "datetime-local", false, false, true, {true, false, true, true, false, false}},
    {"Month", "month", false, false, true, {true, false, true, true, false, false}},
    {"Week", "week", false, false, true, {true, false, true, true, false, false}},
    {"Color", "color", false, false, true, {false, false, true, false, false, false}},
    {"File", "file", false, false, false, {true, false, false, false, false, true}},
}};
inline constexpr unsigned kFirstHtml5InputType = 9;

// The HTML5 attributes of type index `type`; none for an index outside both tables.
Html5InputAttributes InputHtml5Attributes(unsigned type);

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
    // HTML5 only: written where the type takes them and not empty.
    QString id;
    QString placeholder;
    QString autocomplete;
    QString min, max, step;
    QString pattern;
    QString label;            // the label's text; the name when empty
    bool required = false;
    bool multiple = false;
    bool withLabel = false;   // a label for the field before it, tied by the id

    bool operator==(const FormInputTagInfo &) const = default;
};

// The finished field, to take the selection's place: an input tag carrying the
// attributes its type uses and the value whatever the type; a text area is a
// textarea element with the value as its content. Names and words follow
// `tagCase`; the user's texts and numbers are written as they are. In an HTML5
// page every value is quoted, an image button aligns by a style and has an alt
// text, the HTML5 types and attributes are written, and a label goes first when asked.
QString BuildFormInputTag(const FormInputTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);
