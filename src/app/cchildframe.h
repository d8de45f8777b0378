#pragma once
#include "framework/commandrouting.h"
#include <QMdiSubWindow>

class CHTMLDocument;
class CHTMLView;
class ProfileStore;

// The window around a document's view. Remembers whether document windows are
// maximized, so that the next one opens the same way.
class CChildFrame : public QMdiSubWindow, public CommandTarget {
    Q_OBJECT
public:
    CChildFrame(CHTMLDocument *doc, ProfileStore &store, QWidget *parent = nullptr);
    ~CChildFrame() override;

    CHTMLDocument *document() const { return doc_; }
    CHTMLView *view() const;
    void SetView(CHTMLView *view);
    int lastSizeState() const { return lastSizeState_; }
    void UpdateTitle();

    // Shows the window maximized when the last document window was.
    void ShowInitial();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void OnStateChanged(Qt::WindowStates now);

    CHTMLDocument *doc_;
    ProfileStore &store_;
    QMetaObject::Connection stateConnection_;   // cut before the base class emits from its destructor
    int lastSizeState_ = 0;
    bool closing_ = false;
};
