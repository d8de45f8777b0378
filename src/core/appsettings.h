#pragma once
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

// The persisted options: one process-wide record, filled at start-up and written
// back at exit. Flags count as on when non-zero; nothing is corrected on loading.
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
    int folding = 1;
    int zoom = 0;   // points added to every font of the editors
    LogFont displayFont;
    int useTestApplication = 0;
    QString testApplication;
    QString testApplicationCommandLine;

    // Reads "Settings", then "Display Font", then the test application values.
    void Load(const ProfileStore &store);
    // Writes in the same order; the font description is written only when a font
    // object exists (`font` not null), and is the description read back from it.
    void Save(ProfileStore &store, const LogFont *font) const;

    bool operator==(const AppSettings &) const = default;   // every field, also those added later
};

LogFont LoadLogFont(const ProfileStore &store);
void SaveLogFont(ProfileStore &store, const LogFont &font);

// The zoom steps the editor control accepts.
inline constexpr int kMinZoom = -10;
inline constexpr int kMaxZoom = 20;

inline constexpr int32_t CW_USEDEFAULT = INT32_MIN;   // 0x80000000: let the system place the window
