#pragma once
#include "core/appsettings.h"
#include "core/profilestore.h"
#include "editor/viewhost.h"
#include <Qsci/qsciprinter.h>

// Services for a view measured without an application or main frame; the
// benchmark sets the options it measures.
class BenchHost : public ViewHost {
public:
    const AppSettings &settings() const override { return options; }
    QFont displayFont() const override { return QFont(QStringLiteral("Monospace")); }
    QsciPrinter &printer() override { return printer_; }
    ProfileStore &profile() override { return store_; }
    QString documentPath() const override { return {}; }
    void AttachView(CHTMLView &) override {}
    void DetachView(CHTMLView &) override {}
    AppSettings options;

private:
    QsciPrinter printer_;
    MemoryProfileStore store_;
};
