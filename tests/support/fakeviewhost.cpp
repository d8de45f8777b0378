/*
 * Builds a view that owns its fake host, keeping a plain pointer to the host for the test, and
 * makes the printer on first request.
 */
#include "fakeviewhost.h"
#include "app/viewfeatures.h"

QsciPrinter &FakeViewHost::printer()
{
    if (!printer_) printer_ = std::make_unique<QsciPrinter>();
    return *printer_;
}

HostedView::HostedView(const QByteArray &bytes)
{
    auto owned = std::make_unique<FakeViewHost>();
    host = owned.get();
    view = std::make_unique<CHTMLView>(std::move(owned));
    RegisterViewFeatures(*view);   // as the main frame does
    view->SetBytes(bytes);
}
