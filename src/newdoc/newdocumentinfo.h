#pragma once
#include "core/colorcode.h"
#include "core/pagelanguage.h"
#include "core/pagemarkup.h"
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

// The New Document Wizard's record: made when a run starts, filled by the
// pages' Next steps, read by BuildPageTemplate on Finish.
struct NewDocumentInfo {
    // The four colour entries, by index.
    enum ColorEntry { Background = 0, Text = 1, Link = 2, VisitedLink = 3, ColorEntryCount = 4 };
    struct Color {
        bool enabled = false;
        COLORREF color = 0;
        bool operator==(const Color &) const = default;
    };

    // The initial values, with `today` as the creation date in its English text form.
    explicit NewDocumentInfo(const QDate &today);

    QString author;
    QString creationDate;
    QString image;        // the body's background; empty: none
    bool fixed = false;   // bgproperties=fixed, only with an image
    QString soundFile;    // empty: no bgsound tag
    bool repeat = false;  // loop=infinite, only with a sound file
    std::array<Color, ColorEntryCount> colors{};
    QString face = QStringLiteral("Times New Roman");   // empty: no basefont tag
    int32_t size = 3;                                   // basefont size, 1 to 7 from the wizard
    QString title;
    PageMarkup documentType = PageMarkup::Html5;
    QString language;   // the HTML5 page's lang, a BCP 47 tag

    bool operator==(const NewDocumentInfo &) const = default;
};
