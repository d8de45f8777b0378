#include "fakeviewhost.h"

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
    view->SetBytes(bytes);
}
