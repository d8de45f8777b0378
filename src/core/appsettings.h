#pragma once
#include <QMap>
#include <QString>
#include <cstdint>

class ProfileStore;

enum TagCase { Lower = 0, Upper = 1 };
enum ViewOption { DisplayFont = 0, TabStops = 1, WordWrap = 2, SyntaxHighlighting = 3, Folding = 4, Zoom = 5 };

// The stored description of the display font, field by field.
struct LogFont {
    int32_t height = -13;   // negative: character height in pixels
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 1;
    uint8_t clipPrecision = 2;
    uint8_t quality = 1;
    uint8_t pitchAndFamily = 49;   // fixed pitch, modern family
    QString faceName = "Courier";  // at most 31 characters

    static constexpr int kMaxFaceName = 31;
    bool operator==(const LogFont &) const = default;
};

// A number as the store held it: its text, and the value that text gave for use.
struct StoredNumber {
    QString text;
    int32_t value = 0;
    bool operator==(const StoredNumber &) const = default;
};
// By "section/name": what the exit writes back for a value the run left as it
// was read, so that an odd stored value (out of its range, no number at all)
// survives a run that did not touch it.
using StoredNumbers = QMap<QString, StoredNumber>;

// The persisted options: one process-wide record, filled at start-up and written
// back at exit. Flags count as on when non-zero. A stored number beyond its
// field's range is used at the nearer end, text that is no number as the default;
// the store itself is not corrected.
struct AppSettings {
    int autoSave = 0;
    int forceForwardSlashes = 0;
    int relativePaths = 0;
    int wordWrap = 0;
    int tagCase = Lower;
    int tabSize = 4;
    int syntaxHighlighting = 1;
    int checkOnSave = 0;   // check the page's HTML after each successful save
    int preview = 0;   // the preview dock is shown
    int documentTabs = 0;
    int autoIndent = 1;
    int closeTags = 1;   // typing a start tag's ">" puts its end tag after the caret
    int finishEndTags = 1;   // typing "</" finishes the end tag of the open element
    int completion = 1;   // completion lists open while typing
    int folding = 1;
    int zoom = 0;   // points added to every font of the editors
    int reopenSession = 0;   // a start without files opens the last session's documents
    int displayFontChosen = 0;   // a font was once chosen with Change Display Font
    int html5WithoutDoctype = 0;   // a page without a doctype gets HTML5 from the wizards and tag commands
    int checkSpelling = 1;   // misspelt words of the page's prose are marked (when a dictionary is installed)
    int expandAbbreviationsWithTab = 0;   // Tab expands the abbreviation before the caret
    LogFont displayFont;
    int useTestApplication = 0;
    QString testApplication;
    QString testApplicationCommandLine;
    QString siteFolder;   // chosen with Open Folder; empty: the active document's folder
    QString spellingLanguage;   // the dictionary for pages without a usable lang; empty: the system's language

    // Reads "Settings", then "Display Font", then the test application values;
    // `asRead` gets every number found in the store.
    void Load(const ProfileStore &store, StoredNumbers *asRead = nullptr);
    // Writes in the same order; the font description is written only when a font
    // object exists (`font` not null), and is the description read back from it.
    // A number still at the value its stored text gave is written back as that text.
    void Save(ProfileStore &store, const LogFont *font, const StoredNumbers &asRead = {}) const;

    bool operator==(const AppSettings &) const = default;   // every field, also those added later
};

LogFont LoadLogFont(const ProfileStore &store, StoredNumbers *asRead = nullptr);
void SaveLogFont(ProfileStore &store, const LogFont &font, const StoredNumbers &asRead = {});

// The zoom steps the editor control accepts.
inline constexpr int kMinZoom = -10;
inline constexpr int kMaxZoom = 20;

inline constexpr int32_t CW_USEDEFAULT = INT32_MIN;   // 0x80000000: let the system place the window
