#include "appsettings.h"
#include "core/profilestore.h"

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kFont = QStringLiteral("Display Font");

// The one-byte fields of the font description, in stored order.
struct ByteField {
    const char *name;
    uint8_t LogFont::*field;
};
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
};
const IntField kIntFields[] = {
    {"Height", &LogFont::height},
    {"Width", &LogFont::width},
    {"Escapement", &LogFont::escapement},
    {"Orientation", &LogFont::orientation},
    {"Weight", &LogFont::weight},
};

struct OptionField {
    const char *name;
    int AppSettings::*field;
};
const OptionField kOptions[] = {
    {"AutoSave", &AppSettings::autoSave},
    {"Slashes", &AppSettings::forceForwardSlashes},
    {"Relative Paths", &AppSettings::relativePaths},
    {"Word Wrap", &AppSettings::wordWrap},
    {"Tag Case", &AppSettings::tagCase},
    {"Tab Size", &AppSettings::tabSize},
    {"Syntax Highlighting", &AppSettings::syntaxHighlighting},
    {"Check on Save", &AppSettings::checkOnSave},
    {"Preview", &AppSettings::preview},
    {"Document Tabs", &AppSettings::documentTabs},
    {"Auto Indent", &AppSettings::autoIndent},
    {"Folding", &AppSettings::folding},
    {"Zoom", &AppSettings::zoom},
};

} // namespace

LogFont LoadLogFont(const ProfileStore &store)
{
    const LogFont def;
    LogFont f;
    for (const IntField &i : kIntFields) f.*i.field = store.GetProfileInt(kFont, i.name, def.*i.field);
    for (const ByteField &b : kByteFields)
        f.*b.field = static_cast<uint8_t>(store.GetProfileInt(kFont, b.name, def.*b.field) & 0xFF);
    f.faceName = store.GetProfileString(kFont, "FaceName", def.faceName).left(LogFont::kMaxFaceName);
    return f;
}

void SaveLogFont(ProfileStore &store, const LogFont &font)
{
    for (const IntField &i : kIntFields) store.WriteProfileInt(kFont, i.name, font.*i.field);
    for (const ByteField &b : kByteFields) store.WriteProfileInt(kFont, b.name, font.*b.field);
    store.WriteProfileString(kFont, "FaceName", font.faceName.left(LogFont::kMaxFaceName));
}

void AppSettings::Load(const ProfileStore &store)
{
    const AppSettings def;
    for (const OptionField &o : kOptions) this->*o.field = store.GetProfileInt(kSettings, o.name, def.*o.field);
    displayFont = LoadLogFont(store);
    useTestApplication = store.GetProfileInt(kSettings, "Use Test Application", 0);
    testApplication = store.GetProfileString(kSettings, "Test Application", QString());
    testApplicationCommandLine = store.GetProfileString(kSettings, "Test Application Command Line", QString());
}

void AppSettings::Save(ProfileStore &store, const LogFont *font) const
{
    for (const OptionField &o : kOptions) store.WriteProfileInt(kSettings, o.name, this->*o.field);
    if (font) SaveLogFont(store, *font);
    store.WriteProfileInt(kSettings, "Use Test Application", useTestApplication);
    store.WriteProfileString(kSettings, "Test Application", testApplication);
    store.WriteProfileString(kSettings, "Test Application Command Line", testApplicationCommandLine);
}
