#pragma once
#include "editor/piecelexer.h"
#include <Qsci/qscilexerhtml.h>
#include <memory>

class QsciScintillaBase;

// The HTML lexer with the element and attribute names of current HTML known.
//
// The control styles with our copy of Scintilla's HTML lexer, the one the
// lexing threads run, not with its own: the control's copy, as Debian builds
// it, ends the program on a failed assertion for some text ("&<!", a file of
// random bytes), and the library cannot be changed. The control asks for
// styles as it does of a container lexer, and gets what its own lexer writes;
// the restyler asks for them itself (Style). Either way the lexer runs
// against the control's document and its output is written in bulk
// (WriteOutput), as the lexing threads' is.
class CHtmlLexer : public QsciLexerHTML {
    Q_OBJECT
public:
    // In XML mode (an `.xml` or `.svg` file) the same lexer knows no element
    // names and colours no CSS, as the control's XML lexer does, which is the
    // same code as its HTML one with the same faults.
    explicit CHtmlLexer(QObject *parent = nullptr, bool xml = false) : QsciLexerHTML(parent), xml_(xml) {}
    ~CHtmlLexer() override;
    bool IsXml() const { return xml_; }
    const char *language() const override;
    const char *keywords(int set) const override;
    // The CSS styles (from 128) besides the HTML ones.
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QString description(int style) const override;
    const char *lexer() const override { return nullptr; }
    int lexerId() const override;
    void setEditor(QsciScintilla *editor) override;

    // The control's lexer if it is one of these.
    static CHtmlLexer *Of(QsciScintillaBase *editor);

    // Lexes from `start`, a line start up to which the control is styled, to
    // `end`, and writes the result into the control.
    void Style(long start, long end);

    // Takes up the control's lexer properties and word lists as they are now.
    // When one has changed, everything is to be styled again, as the control
    // does for its own lexers.
    void FollowSetup();

private:
    // Styles from the line where styling ended to `position`, when the control asks.
    void StyleTo(long position);

    QMetaObject::Connection styleNeeded_;
    std::unique_ptr<PieceLexer> copy_;
    PieceLexer::Setup setup_;
    bool styling_ = false;
    bool xml_;
};
