#include "benchhost.h"
#include "core/appsettings.h"
#include "core/profilestore.h"
#include "editor/chtmlview.h"
#include "editor/viewhost.h"
#include <QApplication>
#include <QKeyEvent>
#include <Qsci/qsciprinter.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

// The typing aids on a 10 MB page, styled as the editor styles it: the time
// from a key to the list shown (after "<", and after an attribute's space) and
// from a start tag's ">" to its end tag in place, at the middle and the end of
// the page. Each figure is the median of many keystrokes, printed beside its
// target; nothing here asserts a time.

namespace {

using SB = QsciScintillaBase;
using Clock = std::chrono::steady_clock;

QByteArray Page(qsizetype size)
{
    QByteArray doc = "<!DOCTYPE html>\r\n<html>\r\n<body>\r\n<table>\r\n";
    for (int i = 0; doc.size() < size; ++i)
        doc += "<tr><td class=\"c\">Row " + QByteArray::number(i) +
               "</td><td><a href=\"p.html\">x</a> &amp; <!-- n --></td></tr>\r\n";
    return doc + "</table>\r\n</body>\r\n</html>\r\n";
}

void Key(CHTMLView *v, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(v, &press);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Types `before`, then times the key `key`/`text` until `done` holds; undoes
// all of it after each round so that the page stays the same.
template <typename Done>
double TimeKey(CHTMLView *v, qsizetype at, const QString &before, int key, const QString &text, Done done)
{
    std::vector<double> times;
    for (int round = 0; round < 30; ++round) {
        v->SendScintilla(SB::SCI_GOTOPOS, static_cast<unsigned long>(at));
        for (QChar c : before) Key(v, c.unicode(), c);
        v->cancelList();
        const Clock::time_point start = Clock::now();
        Key(v, key, text);
        const double ms = Ms(Clock::now() - start);
        if (!done()) std::printf("  (round %d: the aid did not act)\n", round);
        times.push_back(ms);
        v->cancelList();
        while (v->isUndoAvailable()) v->undo();   // loading left no undo step: back to the page
    }
    return Median(times);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto owned = std::make_unique<BenchHost>();
    BenchHost *host = owned.get();
    CHTMLView view(std::move(owned));
    view.resize(1000, 700);
    view.show();
    const QByteArray page = Page(10 << 20);
    view.SetBytes(page);
    view.SendScintilla(SB::SCI_COLOURISE, 0, -1);
    const qsizetype middle = page.indexOf("<tr>", page.size() / 2);
    const qsizetype end = page.lastIndexOf("</table>");
    // Whether the end tag stands just after the caret.
    auto endTagAtCaret = [&] {
        const long caret = view.SendScintilla(SB::SCI_GETCURRENTPOS);
        return view.SendScintilla(SB::SCI_GETCHARAT, static_cast<unsigned long>(caret)) == '<' &&
               view.SendScintilla(SB::SCI_GETCHARAT, static_cast<unsigned long>(caret + 1)) == '/';
    };
    struct Row {
        const char *what;
        double ms;
        double target;
    } rows[] = {
        {"'<' to the element list, middle of 10 MB", TimeKey(&view, middle, "", '<', "<", [&] { return view.isListActive(); }), 5},
        {"'<' to the element list, end of 10 MB", TimeKey(&view, end, "", '<', "<", [&] { return view.isListActive(); }), 5},
        {"space to the attribute list, middle of 10 MB",
         TimeKey(&view, middle, "<div", ' ', " ", [&] { return view.isListActive(); }), 5},
        {"'&' to the reference list, end of 10 MB", TimeKey(&view, end, "", '&', "&", [&] { return view.isListActive(); }), 5},
        {"'>' to the end tag, middle of 10 MB",
         TimeKey(&view, middle, "<div", '>', ">", endTagAtCaret), 2},
        {"'>' to the end tag, end of 10 MB",
         TimeKey(&view, end, "<div", '>', ">", endTagAtCaret), 2},
    };
    // "</" reads back as far as it may (256 KB) for the open element.
    host->options.closeTags = 0;
    const Row slash = {"'/' after '<' to the end tag finished, end of 10 MB",
                       TimeKey(&view, end, "<em>x<", '/', "/", [&] { return view.Bytes().contains("<em>x</em></table>"); }), 2};
    std::printf("%-56s %10s %8s\n", "figure (median of 30 keys)", "measured", "target");
    for (const Row &r : rows)
        std::printf("%-56s %7.3f ms %5.1f ms %s\n", r.what, r.ms, r.target, r.ms <= r.target ? "met" : "MISSED");
    for (const Row &r : {slash})
        std::printf("%-56s %7.3f ms %5.1f ms %s\n", r.what, r.ms, r.target, r.ms <= r.target ? "met" : "MISSED");
    return 0;
}
