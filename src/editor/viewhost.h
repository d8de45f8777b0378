#pragma once
#include <QFont>
#include <QString>

struct AppSettings;
class CHTMLView;
class ProfileStore;
class QsciPrinter;

// What a view needs from the program around it: the options, the shared display
// font and printer, the profile store, and its document. The application hands
// one to each view when the view's window is made; the view owns it and calls
// nothing global.
class ViewHost {
public:
    virtual ~ViewHost() = default;

    virtual const AppSettings &settings() const = 0;
    virtual QFont displayFont() const = 0;
    virtual QsciPrinter &printer() = 0;
    virtual ProfileStore &profile() = 0;

    // The view's document: its full file name (empty for one never saved), and
    // the view joining it and leaving it.
    virtual QString documentPath() const = 0;
    virtual void AttachView(CHTMLView &view) = 0;
    virtual void DetachView(CHTMLView &view) = 0;
};
