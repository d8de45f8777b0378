#pragma once
#include <QString>
#include <QUrl>
#include <functional>

class CHTMLView;
class QWidget;

// What the dock asks of the preview proper. The preview lives in a module of
// its own, loaded when it is first shown, so that nothing of its browser engine
// is in the program before then.
class PreviewPane {
public:
    virtual ~PreviewPane() = default;
    virtual QWidget *widget() = 0;
    virtual void SetView(CHTMLView *view) = 0;   // nullptr: nothing is shown
    std::function<void(const QUrl &)> openLink;  // a link the user asked to open elsewhere
};

// Makes the pane inside `parent`; nullptr with `error` set when it cannot.
using PreviewPaneFactory = std::function<PreviewPane *(QWidget *parent, QString *error)>;

// The module's one entry point: PreviewPane *MqCreatePreviewPane(QWidget *parent).
inline constexpr char kPreviewPaneEntry[] = "MqCreatePreviewPane";
