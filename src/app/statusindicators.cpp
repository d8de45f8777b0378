/*
 * Creates the labels of a status bar and keeps their texts current. The caret and document panes
 * change when the owner calls a setter, while the lock panes are driven by an event filter on the
 * whole application, which also turns left clicks on three of the panes into signals. Asking the
 * platform and following key presses both end in locks_, and ShowLockState draws from it. An empty
 * text marks a pane as having no document, and a click on it then emits nothing.
 */
#include "statusindicators.h"
#include "core/pagecharset.h"
#include "core/stringids.h"
#include "framework/strings.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWindow>
#include <algorithm>

namespace {

// Measures `widestText` in the label's own font and adds 8 pixels, so callers pass the longest
// text they expect. Only the minimum is set, so a longer text can still widen the pane. The bar is
// the label's parent and deletes it.
QLabel *AddPane(QStatusBar *bar, const QString &objectName, const QString &widestText)
{
    auto *label = new QLabel(bar);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    // A fixed width, so the panes do not jump as their texts come and go.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widestText) + 8);
    bar->addPermanentWidget(label);
    return label;
}

} // namespace

StatusIndicators::StatusIndicators(QStatusBar *bar) : QObject(bar)
{
    caret_ = AddPane(bar, QStringLiteral("caretPosition"), QStringLiteral("Ln 99999, Col 9999"));
    fileType_ = AddPane(bar, QStringLiteral("fileType"), QStringLiteral("JavaScript"));
    encoding_ = AddPane(bar, QStringLiteral("encoding"), QStringLiteral("Latin-1"));
    lineEnd_ = AddPane(bar, QStringLiteral("lineEnd"), QStringLiteral("CRLF"));
    overwrite_ = AddPane(bar, QStringLiteral("overwrite"), QStringLiteral("OVR"));
    caps_ = AddPane(bar, QString::number(IDS_INDICATOR_CAPS), LoadString(IDS_INDICATOR_CAPS));
    num_ = AddPane(bar, QString::number(IDS_INDICATOR_NUM), LoadString(IDS_INDICATOR_NUM));
    // The filter sits on the application because key presses and clicks are delivered to other
    // objects than this one. It goes in after the panes are made, since eventFilter compares
    // against their pointers.
    qApp->installEventFilter(this);
    RefreshLockKeys();
    // RefreshLockKeys draws only when the platform answers; this call makes the panes match locks_
    // when it does not.
    ShowLockState();
}

// Removes the filter while the members still exist, so events sent later in the teardown do not
// reach eventFilter.
StatusIndicators::~StatusIndicators() { qApp->removeEventFilter(this); }

void StatusIndicators::SetCaretPosition(int line, int column)
{
    caret_->setText(line < 1 ? QString() : QStringLiteral("Ln %1, Col %2").arg(line).arg(column));
}

void StatusIndicators::SetDocumentState(TextEncoding encoding, const QByteArray &lineEnd, bool overwrite,
                                        const QByteArray &charset)
{
    const bool utf8 = encoding == TextEncoding::Utf8;
    encoding_->setText(utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Latin-1"));
    QString tip = utf8 ? QStringLiteral("The document's bytes are read as UTF-8.")
                       : QStringLiteral("The document's bytes are read one character per byte, drawn as Latin-1.");
    // The extra notes concern bytes that the Latin-1 drawing shows differently from the charset
    // the page names: 0x80 is the euro sign in windows-1252 but a control character in Latin-1. A
    // page read as UTF-8 gets no such note, whatever it names.
    const QByteArray named = SingleByteCharset(charset);
    if (!utf8 && named == "windows-1252")
        tip += QStringLiteral("\nThis page names windows-1252: its bytes 0x80-0x9F (such as \u20AC and curly quotes) "
                              "are drawn as boxes, and saved as they are.");
    else if (!utf8 && named == "iso-8859-15")
        tip += QStringLiteral("\nThis page names ISO-8859-15: eight of its characters (\u20AC \u0160 \u0161 \u017D "
                              "\u017E \u0152 \u0153 \u0178) are drawn as the Latin-1 ones of the same bytes, and saved as they are.");
    encoding_->setToolTip(tip + QStringLiteral("\nClick to read them again in another encoding."));
    // Whatever is not exactly one LF or one CR shows as CRLF, an empty value included.
    lineEnd_->setText(lineEnd == "\n" ? QStringLiteral("LF") : lineEnd == "\r" ? QStringLiteral("CR") : QStringLiteral("CRLF"));
    lineEnd_->setToolTip(QStringLiteral("The line end the editor writes. Click to convert the document's line ends."));
    overwrite_->setText(overwrite ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

void StatusIndicators::ClearDocumentState()
{
    // The caret pane is left out, as ClearCaretPosition empties it. Clearing the texts also
    // switches off the click signals, because eventFilter tests them.
    for (QLabel *pane : {fileType_, encoding_, lineEnd_, overwrite_}) {
        pane->clear();
        pane->setToolTip({});
    }
}

void StatusIndicators::SetFileType(const QString &name)
{
    fileType_->setText(name);
    fileType_->setToolTip(QStringLiteral("What the document is coloured as. Click to colour it as another type."));
}

QString StatusIndicators::caretText() const { return caret_->text(); }

void StatusIndicators::RefreshLockKeys()
{
    if (const std::optional<LockKeyState> now = QueryLockKeys()) {
        locks_ = *now;
        ShowLockState();
    }
}

void StatusIndicators::ShowLockState()
{
    // Like the lock lights: the text is there while the lock is on.
    caps_->setText(locks_.capsLock ? LoadString(IDS_INDICATOR_CAPS) : QString());
    num_->setText(locks_.numLock ? LoadString(IDS_INDICATOR_NUM) : QString());
}

bool StatusIndicators::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The cast relies on the type test to its left, so the order of the two conditions matters.
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Compared, not asked, as the keys below.
        if (watched == encoding_ && !encoding_->text().isEmpty()) emit encodingClicked();
        if (watched == lineEnd_ && !lineEnd_->text().isEmpty()) emit lineEndClicked();
        if (watched == fileType_ && !fileType_->text().isEmpty()) emit fileTypeClicked();
    } else if (type == QEvent::ApplicationStateChange) {
        // The locks may have changed while another program had the keyboard.
        if (static_cast<QApplicationStateChangeEvent *>(event)->applicationState() == Qt::ApplicationActive)
            RefreshLockKeys();
    } else if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool caps = key->key() == Qt::Key_CapsLock;
        const bool num = key->key() == Qt::Key_NumLock;
        // Every key event reaches its window first and then each widget that
        // passes it on; looking only at the window counts each key once. The
        // object is compared, not asked: it may be one of the preview engine's,
        // built without type information, and on its way out.
        const QWindowList windows = QGuiApplication::topLevelWindows();
        if ((caps || num) && std::find(windows.begin(), windows.end(), watched) != windows.end()) {
            if (const std::optional<LockKeyState> now = QueryLockKeys()) {
                locks_ = *now;
                ShowLockState();
            } else if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
                // Without an answer from the platform the state is flipped by hand, once for each
                // real press. Holding Caps Lock sends a press, several repeats and a release; only
                // the first counts, so a lock that was off ends up on.
                if (caps) locks_.capsLock = !locks_.capsLock;
                if (num) locks_.numLock = !locks_.numLock;
                ShowLockState();
            }
        }
    }
    // The filter only watches: returning false lets every event go on to its receiver.
    return false;
}
