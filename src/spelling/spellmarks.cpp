#include "spellmarks.h"
#include "spelldictionary.h"
#include "spelling.h"
#include "core/pagecharset.h"
#include "editor/chtmlview.h"
#include "editor/shownrange.h"
#include <QCoreApplication>
#include <QHash>
#include <QThreadPool>
#include <algorithm>

using SB = QsciScintillaBase;

namespace {

// The page is scanned in pieces of this size, and a piece is read this far
// beyond its end, for a tag or word running over it.
constexpr qsizetype kPiece = 64 << 10;
constexpr qsizetype kTail = 4 << 10;
constexpr int kColour = 0xC030A0;   // 0xBBGGRR: a purple beside Check Page's red, orange and blue

} // namespace

CSpellMarks *CSpellMarks::For(CHTMLView *view)
{
    if (auto *m = view->findChild<CSpellMarks *>(QString(), Qt::FindDirectChildrenOnly)) return m;
    return new CSpellMarks(view);
}

CSpellMarks::CSpellMarks(CHTMLView *view) : QObject(view), view_(view), alive_(std::make_shared<Alive>(Alive{this}))
{
    S(SB::SCI_INDICSETSTYLE, kIndicator, SB::INDIC_SQUIGGLEPIXMAP);
    S(SB::SCI_INDICSETFORE, kIndicator, kColour);
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &CSpellMarks::MarkShown);
    retry_.setSingleShot(true);
    retry_.setInterval(5);   // a look at how far styling got, no more
    connect(&retry_, &QTimer::timeout, this, &CSpellMarks::MarkShown);
    connect(view_, &SB::SCN_MODIFIED, this, [this](int position, int type, const char *, int, int, int, int, int, int, int) {
        OnModified(position, type);
    });
    connect(view_, &SB::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & SB::SC_UPDATE_CONTENT) typing_ = true;
        else if (updated & SB::SC_UPDATE_SELECTION) typing_ = false;
        Refresh();
    });
    connect(&Spelling::Instance(), &Spelling::changed, this, [this] {
        langKnown_ = false;
        langDictionary_.reset();
        ClearAll();
        Refresh();
    });
    Refresh();
}

CSpellMarks::~CSpellMarks() = default;

qsizetype CSpellMarks::LineStart(qsizetype position) const
{
    return S(SB::SCI_POSITIONFROMLINE, S(SB::SCI_LINEFROMPOSITION, position));
}

long CSpellMarks::S(unsigned int msg, unsigned long w, long l) const { return view_->SendScintilla(msg, w, l); }

bool CSpellMarks::Enabled() const
{
    // Without the lexer there are no styles to tell the text from the markup.
    return view_->host().settings().checkSpelling != 0 && Spelling::Instance().unavailable().isEmpty()
        && view_->lexer() != nullptr;
}

ProseEncoding CSpellMarks::Encoding() const
{
    if (view_->encoding() == TextEncoding::Utf8) return ProseEncoding::Utf8;
    // Decoded as the page's charset says, as a browser reads it.
    return view_->declaredCharset().isEmpty() || SingleByteCharset(view_->declaredCharset()) != "iso-8859-15"
               ? ProseEncoding::Windows1252
               : ProseEncoding::Iso885915;
}

void CSpellMarks::OnModified(int position, int type)
{
    if (!(type & (SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE | SB::SC_MOD_INSERTTEXT | SB::SC_MOD_DELETETEXT))) return;
    // What is open at a place before the change is as it was.
    checkpoints_.erase(checkpoints_.upperBound(position), checkpoints_.end());
    Refresh();
}

void CSpellMarks::ClearAll()
{
    if (!marked_) return;
    S(SB::SCI_SETINDICATORCURRENT, kIndicator);
    S(SB::SCI_INDICATORCLEARRANGE, 0, S(SB::SCI_GETLENGTH));
    marked_ = false;
}

std::pair<qsizetype, ElementStack> CSpellMarks::ContextAt(qsizetype position)
{
    auto it = checkpoints_.upperBound(position);
    qsizetype at = 0;
    ElementStack stack;
    if (it != checkpoints_.begin()) {
        --it;
        at = it.key();
        stack = it.value();
    }
    while (at < position) {
        // Pieces end at line starts, which split no word.
        const qsizetype to = std::max(at + 1, std::min(position, LineStart(at + kPiece)));
        WordsIn(at, to, stack, &at);   // no words wanted: only what is open
        if (to == position) break;
    }
    return {at, stack};
}

QList<ProseWord> CSpellMarks::WordsIn(qsizetype from, qsizetype to, ElementStack &stack, qsizetype *scanTo)
{
    const qsizetype length = S(SB::SCI_GETLENGTH);
    const qsizetype end = std::min(length, to + kTail);
    if (S(SB::SCI_GETENDSTYLED) < end) S(SB::SCI_COLOURISE, from, end);   // for Next Misspelling beyond what was shown
    const auto *bytes = reinterpret_cast<const char *>(S(SB::SCI_GETRANGEPOINTER, from, end - from));
    // The styles, from text and style byte pairs.
    QByteArray styled(2 * (end - from) + 2, Qt::Uninitialized);
    struct {
        long cpMin, cpMax;
        char *text;
    } range{long(from), long(end), styled.data()};
    view_->SendScintilla(SB::SCI_GETSTYLEDTEXT, 0UL, &range);
    QByteArray styles(end - from, Qt::Uninitialized);
    for (qsizetype i = 0; i < styles.size(); ++i) styles[i] = styled[2 * i + 1];

    QList<ProseWord> words;
    const QByteArrayView text(bytes, end - from);
    const qsizetype scanned = ScanProse(text, styles, from, to, encoding_, stack, scanTo ? nullptr : &words);
    if (scanTo) {
        *scanTo = scanned;
        checkpoints_.insert(scanned, stack);
    }
    // A word cut off by the end of what was read is no word.
    if (end < length)
        words.erase(std::remove_if(words.begin(), words.end(), [end](const ProseWord &w) { return w.end >= end; }), words.end());
    return words;
}

std::optional<bool> CSpellMarks::Misspelt(const QString &word, const QByteArray &lang, bool wait,
                                          std::shared_ptr<SpellDictionary> *dictionary)
{
    // Words in a row mostly share their lang: its dictionary is kept.
    if (!langKnown_ || lang != lang_) {
        lang_ = lang;
        langDictionary_ = Spelling::Instance().ForLang(lang);
        langKnown_ = true;
    }
    if (!langDictionary_) return false;
    if (dictionary) *dictionary = langDictionary_;
    std::optional<bool> good = langDictionary_->Known(word);
    if (!good && wait) good = langDictionary_->Check(word);
    if (!good) return std::nullopt;
    return !*good && !Spelling::Instance().Accepted(word);
}

QString CSpellMarks::TextOf(const ProseWord &w, const char *bytes, qsizetype from) const
{
    return DecodeWord(QByteArrayView(bytes + (w.start - from), w.end - w.start), encoding_);
}

void CSpellMarks::MarkShown()
{
    if (!Enabled()) {
        ClearAll();
        return;
    }
    // Nothing is shown behind the long-line notice, and its text waits unstyled.
    if (!view_->viewport()->isVisible()) return;
    const ShownRange shown = ShownBytes(view_);
    // The styles say what is prose: the restyler brings them, from the top down.
    if (S(SB::SCI_GETENDSTYLED) < std::min<long>(S(SB::SCI_GETLENGTH), shown.to + kTail)) {
        retry_.start();
        return;
    }
    encoding_ = Encoding();
    const auto [from, stack] = ContextAt(shown.from);
    ElementStack open = stack;
    const QList<ProseWord> words = WordsIn(from, std::max(from, qsizetype(shown.to)), open, nullptr);
    const qsizetype wordsEnd = words.isEmpty() ? from : words.last().end;
    const auto *bytes = reinterpret_cast<const char *>(S(SB::SCI_GETRANGEPOINTER, from, wordsEnd - from));
    const bool wait = S(SB::SCI_GETLENGTH) < kLargePage;
    const qsizetype caret = S(SB::SCI_GETCURRENTPOS);
    QList<std::pair<qsizetype, qsizetype>> marks;
    QList<std::pair<std::shared_ptr<SpellDictionary>, QString>> unknown;
    qsizetype to = shown.to;
    for (const ProseWord &w : words) {
        to = std::max(to, w.end);
        // The word being typed is not marked until the caret leaves it.
        if (typing_ && w.start <= caret && caret <= w.end) continue;
        std::shared_ptr<SpellDictionary> d;
        const QString text = TextOf(w, bytes, from);
        const std::optional<bool> bad = Misspelt(text, w.lang, wait, &d);
        if (!bad) {
            unknown.append({d, text});
        } else if (*bad) {
            marks.append({w.start, w.end});
        }
    }
    if (!unknown.isEmpty()) {
        LookUpElsewhere(std::move(unknown));   // the marks follow with the answers
        return;
    }
    SetMarks(from, to, marks);
}

void CSpellMarks::LookUpElsewhere(QList<std::pair<std::shared_ptr<SpellDictionary>, QString>> words)
{
    if (pending_) return;   // the answers due bring another update
    pending_ = true;
    std::weak_ptr<Alive> alive = alive_;
    QThreadPool::globalInstance()->start([words = std::move(words), alive] {
        for (const auto &[d, w] : words) d->Check(w);
        QCoreApplication *app = QCoreApplication::instance();
        if (!app) return;   // the program is ending
        QMetaObject::invokeMethod(
            app,
            [alive] {
                if (const std::shared_ptr<Alive> a = alive.lock()) {
                    a->marks->pending_ = false;
                    a->marks->MarkShown();
                }
            },
            Qt::QueuedConnection);
    });
}

void CSpellMarks::SetMarks(qsizetype from, qsizetype to, const QList<std::pair<qsizetype, qsizetype>> &marks)
{
    // Unchanged marks are left alone: setting them again would redraw the window.
    QList<std::pair<qsizetype, qsizetype>> now;
    for (qsizetype p = from; p < to;) {
        const qsizetype start = S(SB::SCI_INDICATORVALUEAT, kIndicator, p) ? p : S(SB::SCI_INDICATOREND, kIndicator, p);
        if (start >= to || start <= p && !S(SB::SCI_INDICATORVALUEAT, kIndicator, start)) break;
        const qsizetype end = S(SB::SCI_INDICATOREND, kIndicator, start);
        if (end <= start) break;
        now.append({start, std::min(end, to)});
        p = end;
    }
    if (now == marks) return;
    S(SB::SCI_SETINDICATORCURRENT, kIndicator);
    S(SB::SCI_INDICATORCLEARRANGE, from, to - from);
    for (const auto &[s, e] : marks) S(SB::SCI_INDICATORFILLRANGE, s, e - s);
    marked_ = marked_ || !marks.isEmpty();
}

QList<std::pair<qsizetype, qsizetype>> CSpellMarks::Marks() const
{
    QList<std::pair<qsizetype, qsizetype>> out;
    const qsizetype length = S(SB::SCI_GETLENGTH);
    for (qsizetype p = 0; p < length;) {
        const qsizetype start = S(SB::SCI_INDICATORVALUEAT, kIndicator, p) ? p : S(SB::SCI_INDICATOREND, kIndicator, p);
        if (start >= length || !S(SB::SCI_INDICATORVALUEAT, kIndicator, start)) break;
        const qsizetype end = S(SB::SCI_INDICATOREND, kIndicator, start);
        if (end <= start) break;
        out.append({start, end});
        p = end;
    }
    return out;
}

std::optional<CSpellMarks::Word> CSpellMarks::MarkedAt(qsizetype position) const
{
    if (!S(SB::SCI_INDICATORVALUEAT, kIndicator, position)) return std::nullopt;
    Word w;
    w.start = S(SB::SCI_INDICATORSTART, kIndicator, position);
    w.end = S(SB::SCI_INDICATOREND, kIndicator, position);
    const auto *bytes = reinterpret_cast<const char *>(S(SB::SCI_GETRANGEPOINTER, w.start, w.end - w.start));
    auto *self = const_cast<CSpellMarks *>(this);
    self->encoding_ = Encoding();
    w.text = DecodeWord(QByteArrayView(bytes, w.end - w.start), encoding_);
    // The word's dictionary: its lang, from the elements open before it.
    auto [from, stack] = self->ContextAt(w.start);
    for (const ProseWord &p : self->WordsIn(from, w.end, stack, nullptr))
        if (p.start == w.start) w.dictionary = Spelling::Instance().ForLang(p.lang);
    if (!w.dictionary) return std::nullopt;
    return w;
}

bool CSpellMarks::GoToNext()
{
    if (!Enabled()) return false;
    encoding_ = Encoding();
    const qsizetype length = S(SB::SCI_GETLENGTH);
    const qsizetype caret = std::max<qsizetype>(S(SB::SCI_GETCURRENTPOS), S(SB::SCI_GETANCHOR));
    // From the caret to the end, then from the start to the caret.
    for (const auto &[begin, end] : {std::pair<qsizetype, qsizetype>{caret, length}, {0, caret}}) {
        for (qsizetype at = LineStart(begin); at < end;) {
            const qsizetype to = std::min(end, std::max(at + 1, LineStart(at + kPiece)));
            auto [from, stack] = ContextAt(at);
            const QList<ProseWord> words = WordsIn(from, to, stack, nullptr);
            const qsizetype wordsEnd = words.isEmpty() ? from : words.last().end;
            const auto *bytes = reinterpret_cast<const char *>(S(SB::SCI_GETRANGEPOINTER, from, wordsEnd - from));
            for (const ProseWord &w : words) {
                if (w.start < at || w.start < begin) continue;
                if (Misspelt(TextOf(w, bytes, from), w.lang, true, nullptr).value_or(false)) {
                    S(SB::SCI_SETINDICATORCURRENT, kIndicator);
                    S(SB::SCI_INDICATORFILLRANGE, w.start, w.end - w.start);
                    marked_ = true;
                    view_->SetSelection(w.start, w.end);
                    S(SB::SCI_SCROLLCARET);
                    return true;
                }
            }
            at = to;
        }
    }
    return false;
}
