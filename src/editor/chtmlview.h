#pragma once
#include "app/appsettings.h"
#include "framework/commandrouting.h"
#include <Qsci/qsciscintilla.h>

class CHTMLDocument;

// The editor window of a document: a QScintilla control holding the document's
// exact bytes, with the selection primitives every HTML command is built on.
class CHTMLView : public QsciScintilla, public CommandTarget {
    Q_OBJECT
public:
    explicit CHTMLView(CHTMLDocument *doc, QWidget *parent = nullptr);
    ~CHTMLView() override;

    CHTMLDocument *document() const { return doc_; }
    void DetachFromDocument() { doc_ = nullptr; }

    // Whole-buffer bytes: loading sets no modified flag and leaves no undo step.
    void SetBytes(const QByteArray &bytes);
    QByteArray Bytes() const;
    bool IsModifiedBuffer() const;
    void SetSavePoint();

    bool ApplyViewOption(ViewOption kind);

signals:
    void modificationChanged(bool modified);
    void selectionStateChanged();

private:
    void ApplyFont();
    void ApplyTabStops();
    void ApplyWrap();
    void RegisterCommands();

    CHTMLDocument *doc_;
};
