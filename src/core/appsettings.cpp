/*
 * Loads and saves the application's options and display font through a profile store, mostly
 * driven by tables that tie a stored name to a member and the range it is used within. Numbers are
 * brought into range on loading, and the text they came from is noted in `asRead`. Handing that
 * same map to the save lets a number that did not change go back as the text it was, so loading
 * and saving alone does not rewrite odd or out-of-range entries.
 */
#include "appsettings.h"
#include "core/profilestore.h"
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kFont = QStringLiteral("Display Font");

// The values a number is used within.
struct Range {
    // Both ends belong to the range.
    int32_t min, max;
};
constexpr Range kAnyInt{INT32_MIN, INT32_MAX};
constexpr Range kByte{0, 255};
constexpr Range kWeight{0, 1000};
constexpr Range kZoomSteps{kMinZoom, kMaxZoom};

// The one-byte fields of the font description, in stored order.
struct ByteField {
    const char *name;
    uint8_t LogFont::*field;
};
// LoadLogFont and SaveLogFont both run over this table, so a row added here is read and written
// without further code.
const ByteField kByteFields[] = {
    {"Italic", &LogFont::italic},
    {"Underline", &LogFont::underline},
    {"StrikeOut", &LogFont::strikeOut},
    {"CharSet", &LogFont::charSet},
    {"OutPrecision", &LogFont::outPrecision},
    {"ClipPrecision", &LogFont::clipPrecision},
    {"Quality", &LogFont::quality},
    {"PitchAndFamily", &LogFont::pitchAndFamily},
};

struct IntField {
    const char *name;
    int32_t LogFont::*field;
    Range range;
};
const IntField kIntFields[] = {
    {"Height", &LogFont::height, kAnyInt},
    {"Width", &LogFont::width, kAnyInt},
    {"Escapement", &LogFont::escapement, kAnyInt},
    {"Orientation", &LogFont::orientation, kAnyInt},
    {"Weight", &LogFont::weight, kWeight},
};

struct OptionField {
    const char *name;
    int AppSettings::*field;
    Range range;
};
// A new whole-number option needs its member and a row here. Its default is not in the table: it
// is the value the member has in a freshly made AppSettings. The names are the keys in the store,
// so renaming one loses the value saved under the old name.
const OptionField kOptions[] = {
    {"AutoSave", &AppSettings::autoSave, kAnyInt},
    {"Slashes", &AppSettings::forceForwardSlashes, kAnyInt},
    {"Relative Paths", &AppSettings::relativePaths, kAnyInt},
    {"Word Wrap", &AppSettings::wordWrap, kAnyInt},
    {"Tag Case", &AppSettings::tagCase, kAnyInt},
    {"Tab Size", &AppSettings::tabSize, kAnyInt},
    {"Syntax Highlighting", &AppSettings::syntaxHighlighting, kAnyInt},
    {"Check on Save", &AppSettings::checkOnSave, kAnyInt},
    {"Preview", &AppSettings::preview, kAnyInt},
    {"Document Tabs", &AppSettings::documentTabs, kAnyInt},
    {"Auto Indent", &AppSettings::autoIndent, kAnyInt},
    {"Folding", &AppSettings::folding, kAnyInt},
    {"Zoom", &AppSettings::zoom, kZoomSteps},
    {"Display Font Chosen", &AppSettings::displayFontChosen, kAnyInt},
    {"HTML5 Without Doctype", &AppSettings::html5WithoutDoctype, kAnyInt},
    {"Reopen Session", &AppSettings::reopenSession, kAnyInt},
    {"Check Spelling", &AppSettings::checkSpelling, kAnyInt},
    {"Close Tags", &AppSettings::closeTags, kAnyInt},
    {"End Tag After Slash", &AppSettings::finishEndTags, kAnyInt},
    {"Completion", &AppSettings::completion, kAnyInt},
    {"Expand Abbreviations with Tab", &AppSettings::expandAbbreviationsWithTab, kAnyInt},
};

// The number a stored text says, brought into the range: a number beyond
// either end, however many digits it has, counts as that end.
std::optional<int32_t> NumberIn(const QString &text, Range range)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // In the range 0 to 255, "300" becomes 255 and "-5" becomes 0.
    if (ok) return int32_t(std::clamp<qlonglong>(n, range.min, range.max));
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    // Reached by numbers too long for 64 bits, such as "99999999999999999999", where the sign
    // tells which end is meant. Text such as "12abc" or an empty one fails the pattern and gives
    // no number.
    if (digits.match(t).hasMatch()) return t.startsWith('-') ? range.min : range.max;
    return std::nullopt;
}

int32_t ReadNumber(const ProfileStore &store, const QString &section, const QString &name, int32_t def, Range range,
                   StoredNumbers *asRead)
{
    const QString text = store.GetProfileString(section, name, QString());
    // The null default passed above tells a missing entry from one that is there but empty. A
    // missing one is not noted in `asRead`, so the save writes it as a plain number.
    if (text.isNull()) return def;   // missing
    // Text that is no number gives the default but is noted all the same, so it survives a save as
    // long as the value stays at that default.
    const int32_t value = NumberIn(text, range).value_or(def);
    // The section is part of the key, so equal names in the two sections cannot collide.
    if (asRead) asRead->insert(section + '/' + name, {text, value});
    return value;
}

void WriteNumber(ProfileStore &store, const QString &section, const QString &name, int32_t value,
                 const StoredNumbers &asRead)
{
    const auto it = asRead.find(section + '/' + name);
    // A weight stored as "5000" is used as 1000. If it is still 1000 on saving, "5000" is written
    // back; if it was changed to 700, the old text is dropped and 700 is written.
    if (it != asRead.end() && it->value == value && it->text != QString::number(value))
        store.WriteProfileString(section, name, it->text);
    else
        store.WriteProfileInt(section, name, value);
}

} // namespace

LogFont LoadLogFont(const ProfileStore &store, StoredNumbers *asRead)
{
    // Supplies the default of a field whose entry is missing or is no number.
    const LogFont def;
    LogFont f;
    for (const IntField &i : kIntFields) f.*i.field = ReadNumber(store, kFont, i.name, def.*i.field, i.range, asRead);
    // The byte range has already been applied when the value is cast, so the cast cannot cut
    // anything off.
    for (const ByteField &b : kByteFields)
        f.*b.field = static_cast<uint8_t>(ReadNumber(store, kFont, b.name, def.*b.field, kByte, asRead));
    // The face name is held to kMaxFaceName characters here and again on saving, so a longer name
    // set in between is not stored whole.
    f.faceName = store.GetProfileString(kFont, "FaceName", def.faceName).left(LogFont::kMaxFaceName);
    return f;
}

void SaveLogFont(ProfileStore &store, const LogFont &font, const StoredNumbers &asRead)
{
    for (const IntField &i : kIntFields) WriteNumber(store, kFont, i.name, font.*i.field, asRead);
    for (const ByteField &b : kByteFields) WriteNumber(store, kFont, b.name, font.*b.field, asRead);
    store.WriteProfileString(kFont, "FaceName", font.faceName.left(LogFont::kMaxFaceName));
}

void AppSettings::Load(const ProfileStore &store, StoredNumbers *asRead)
{
    // Defaults come from a fresh object, not from the current members, so loading over settings
    // already in use resets whatever the store does not have.
    const AppSettings def;
    for (const OptionField &o : kOptions)
        this->*o.field = ReadNumber(store, kSettings, o.name, def.*o.field, o.range, asRead);
    displayFont = LoadLogFont(store, asRead);
    // Stands outside the option table, so its default of 0 is given here and Save has a matching
    // line of its own.
    useTestApplication = ReadNumber(store, kSettings, "Use Test Application", 0, kAnyInt, asRead);
    testApplication = store.GetProfileString(kSettings, "Test Application", QString());
    testApplicationCommandLine = store.GetProfileString(kSettings, "Test Application Command Line", QString());
    siteFolder = store.GetProfileString(kSettings, "Site Folder", QString());
    spellingLanguage = store.GetProfileString(kSettings, "Spelling Language", QString());
}

// The font to store is the one passed in, not the `displayFont` member. With null, nothing is
// written to the font's section and what is stored there stays. `asRead` should be the map filled
// by Load; with an empty one, numbers are written in plain form.
void AppSettings::Save(ProfileStore &store, const LogFont *font, const StoredNumbers &asRead) const
{
    for (const OptionField &o : kOptions) WriteNumber(store, kSettings, o.name, this->*o.field, asRead);
    if (font) SaveLogFont(store, *font, asRead);
    WriteNumber(store, kSettings, "Use Test Application", useTestApplication, asRead);
    store.WriteProfileString(kSettings, "Test Application", testApplication);
    store.WriteProfileString(kSettings, "Test Application Command Line", testApplicationCommandLine);
    store.WriteProfileString(kSettings, "Site Folder", siteFolder);
    store.WriteProfileString(kSettings, "Spelling Language", spellingLanguage);
}
