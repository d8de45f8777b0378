#pragma once
#include "core/appsettings.h"
#include "core/profilestore.h"
#include "editor/chtmlview.h"
#include "editor/viewhost.h"
#include <Qsci/qsciprinter.h>
#include <QList>
#include <memory>

// Services for a view without an application or main frame: the test sets the
// options and the document's path and sees which views joined the document.
class FakeViewHost : public ViewHost {
public:
    const AppSettings &settings() const override { return options; }
    QFont displayFont() const override { return font; }
    QsciPrinter &printer() override;
    ProfileStore &profile() override { return store; }
    QString documentPath() const override { return path; }
    void AttachView(CHTMLView &view) override { views << &view; }
    void DetachView(CHTMLView &view) override { views.removeAll(&view); }

    AppSettings options;
    QFont font{QStringLiteral("Courier")};
    QString path;
    MemoryProfileStore store;
    QList<CHTMLView *> views;

private:
    std::unique_ptr<QsciPrinter> printer_;   // made only when a test prints
};

// A view holding `bytes` on a fake host of its own; the host lives as long as the view.
struct HostedView {
    explicit HostedView(const QByteArray &bytes = {});
    FakeViewHost *host;
    std::unique_ptr<CHTMLView> view;
    CHTMLView *operator->() const { return view.get(); }
    // Runs a command as the menus would reach it on the view; false: no handler.
    bool Run(int id) const { return view->commands().Execute(id); }
};
