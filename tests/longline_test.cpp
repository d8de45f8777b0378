#include "editor/longlinenotice.h"
#include "support/apptest.h"
#include "support/waitfor.h"
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

// A line that would take seconds to lay out waits behind a notice: the window
// opens at once, and closing it cancels; the text is drawn only when asked for.
class LongLine : public AppTest {
protected:
    void SetUp() override { Start(); }
    CHTMLView *Open(const QByteArray &page) { return app->OpenDocumentFile(WriteFile("long.html", page))->firstView(); }
};

TEST_F(LongLine, ALineTooLongToLayOutQuicklyWaitsBehindANotice)
{
    const QByteArray page = "<p>" + QByteArray(LongLineNotice::kLongLineBytes, 'x') + "</p>\r\n<p>short</p>\r\n";
    CHTMLView *v = Open(page);
    auto *notice = v->findChild<LongLineNotice *>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisibleTo(v));
    EXPECT_TRUE(v->viewport()->isHidden());
    EXPECT_EQ(v->Bytes(), page);
    EXPECT_FALSE(v->IsModifiedBuffer());

    // Closing the window is the way out, and needs no layout.
    app->CloseAllDocuments();
    EXPECT_TRUE(app->documents().isEmpty());
}

TEST_F(LongLine, ShowingTheTextBehindTheNoticeDrawsAndStylesIt)
{
    const QByteArray page = "<p>" + QByteArray(LongLineNotice::kLongLineBytes, 'x') + "</p>\r\n";
    CHTMLView *v = Open(page);
    auto *notice = v->findChild<LongLineNotice *>();
    ASSERT_NE(notice, nullptr);
    notice->findChild<QPushButton *>()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(v->findChild<LongLineNotice *>(), nullptr);
    EXPECT_FALSE(v->viewport()->isHidden());
    WaitFor([&] { return v->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) >= page.size(); });
    EXPECT_EQ(v->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED), page.size());
}

// Many short lines make no notice, however large the document.
TEST_F(LongLine, ALargeDocumentOfShortLinesHasNoNotice)
{
    QByteArray page;
    while (page.size() <= LongLineNotice::kLongLineBytes) page += "<p>a line of text</p>\r\n";
    CHTMLView *v = Open(page);
    EXPECT_EQ(v->findChild<LongLineNotice *>(), nullptr);
    EXPECT_FALSE(v->viewport()->isHidden());
}
