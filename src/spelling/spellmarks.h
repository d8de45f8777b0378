#pragma once
#include "spelling/prosescan.h"
#include <QMap>
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

class CHTMLView;
class SpellDictionary;

// The spelling marks of one editor view: a squiggle under each misspelt word
// of the page's prose, kept for the text shown and after each edit. Large
// pages have their new words looked up on another thread; the marks follow
// when the answers are in.
class CSpellMarks : public QObject {
    Q_OBJECT
public:
    // The view's marks, made on first use; they live and die with the view.
    static CSpellMarks *For(CHTMLView *view);
    ~CSpellMarks() override;

    static constexpr int kIndicator = 18;   // the tag marks use 16, Check Page 20-22
    // Pages this large look up new words on another thread.
    static constexpr qsizetype kLargePage = 512 << 10;

    struct Word {
        qsizetype start = 0;
        qsizetype end = 0;
        QString text;
        std::shared_ptr<SpellDictionary> dictionary;
    };
    // The marked word at `position`, if any.
    std::optional<Word> MarkedAt(qsizetype position) const;
    // Every marked range, in order.
    QList<std::pair<qsizetype, qsizetype>> Marks() const;
    // Selects the next misspelt word after the caret, round the end; false
    // when there is none.
    bool GoToNext();
    // Whether the marks are as the text shown asks: no marking waits for
    // styles or answers from another thread.
    bool settled() const { return !timer_.isActive() && !retry_.isActive() && !pending_; }

    // Marks the text shown again, soon.
    void Refresh() { timer_.start(); }
    // Marks the text shown now (each change and scroll asks for it soon on its own).
    void MarkShown();

private:
    explicit CSpellMarks(CHTMLView *view);
    bool Enabled() const;
    void ClearAll();
    ProseEncoding Encoding() const;
    // The elements open at `position`, and where scanning from them starts
    // (a tag running over `position` ends after it).
    std::pair<qsizetype, ElementStack> ContextAt(qsizetype position);
    // The words of [from, to) with the elements open at `from`; `stack` ends
    // as the elements open where the scan ended. With `scanTo` no words are
    // collected: it gets where the scan ended, kept as a checkpoint.
    QList<ProseWord> WordsIn(qsizetype from, qsizetype to, ElementStack &stack, qsizetype *scanTo);
    // Whether the word is misspelt; nothing while its answer is not in.
    std::optional<bool> Misspelt(const QString &word, const QByteArray &lang, bool wait,
                                 std::shared_ptr<SpellDictionary> *dictionary);
    // The text of `w`, from the bytes that start at document position `from`.
    QString TextOf(const ProseWord &w, const char *bytes, qsizetype from) const;
    void SetMarks(qsizetype from, qsizetype to, const QList<std::pair<qsizetype, qsizetype>> &marks);
    void LookUpElsewhere(QList<std::pair<std::shared_ptr<SpellDictionary>, QString>> words);
    void OnModified(int position, int type);
    qsizetype LineStart(qsizetype position) const;
    long S(unsigned int msg, unsigned long w = 0, long l = 0) const;

    CHTMLView *view_;
    QTimer timer_;
    QTimer retry_;   // the styles of the text shown are not in yet
    QMap<qsizetype, ElementStack> checkpoints_;   // the elements open at a position, before any edit since
    bool marked_ = false;
    ProseEncoding encoding_ = ProseEncoding::Utf8;   // of the page, as last marked
    bool langKnown_ = false;
    QByteArray lang_;   // the lang last asked for, and its dictionary
    std::shared_ptr<SpellDictionary> langDictionary_;
    bool pending_ = false;
    bool typing_ = false;   // the last change was an edit: the word at the caret waits
    struct Alive {
        CSpellMarks *marks;
    };
    std::shared_ptr<Alive> alive_;
};
