#include "benchhost.h"
#include "core/profilestore.h"
#include "editor/chtmlview.h"
#include "editor/viewhost.h"
#include "spelling/dictionarylist.h"
#include "spelling/spelling.h"
#include "spelling/spellmarks.h"
#include <Qsci/qsciprinter.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

// What spelling costs on the GUI thread in a 1 MB page of prose: a keystroke
// with the marks kept against one without, and marking what is shown of the
// page just opened, with the installed en_US dictionary.

namespace {

// Paragraphs of the dictionary's words, one in fifty misspelt, with links and
// emphasis, in lines of ten words as pages are written, to `size` bytes.
QByteArray Page(qsizetype size, quint32 seed = 1)
{
    QFile dic("/usr/share/hunspell/en_US.dic");
    QByteArrayList words;
    if (dic.open(QIODevice::ReadOnly))
        for (const QByteArray &line : dic.readAll().split('\n'))
            if (const QByteArray w = line.split('/').first().trimmed(); w.size() > 2 && !w.contains('\'')) words << w;
    if (words.isEmpty()) words = {"the", "quick", "brown", "fox"};
    QByteArray page = "<!DOCTYPE html>\n<html lang=\"en-US\">\n<head><title>A page of words</title></head>\n<body>\n";
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    while (page.size() < size) {
        page += "<p class=\"text\">";
        for (int i = 0; i < 40; ++i) {
            QByteArray w = words[next() % words.size()];
            if (next() % 50 == 0) std::reverse(w.begin(), w.end());
            if (i % 13 == 5) page += "<a href=\"page" + QByteArray::number(i) + ".html\">" + w + "</a> ";
            else if (i % 17 == 3) page += "<em>" + w + "</em> ";
            else page += w + ' ';
            if (i % 10 == 9) page += '\n';
        }
        page += "</p>\n";
    }
    return page + "</body>\n</html>\n";
}

bool Settle(CSpellMarks *marks)
{
    QDeadlineTimer deadline(60000);
    while (!marks->settled() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return marks->settled();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds of a keystroke in the middle of the text shown, with what it
// leaves to do on the GUI thread; the typed letter is undone after each.
double Keystroke(CHTMLView &v, CSpellMarks *marks)
{
    std::vector<double> times;
    const long pos = v.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 10) + 20;
    for (int i = 0; i < 200; ++i) {
        v.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, pos);
        Settle(marks);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
        QElapsedTimer t;
        t.start();
        QCoreApplication::sendEvent(&v, &press);
        QCoreApplication::sendEvent(&v, &release);
        QCoreApplication::processEvents();
        Settle(marks);
        times.push_back(t.nsecsElapsed() / 1e6);
        v.undo();
    }
    return Median(times);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir data;
    Spelling::Instance().Configure(SystemDictionaryFolders(), data.filePath("words.txt"));
    if (!Spelling::Instance().unavailable().isEmpty()) {
        std::printf("%s\n", qPrintable(Spelling::Instance().unavailable()));
        return 1;
    }
    const QByteArray page = Page(1 << 20);
    Spelling::Instance().ForLang("en-US");   // loaded before the clock starts, as after the first page
    // A page just opened: from its bytes to the marks of what is shown. Each
    // page has other words, none of whose answers are kept yet.
    std::vector<double> open, gui, styled;
    int marked = 0;
    for (int i = 0; i < 5; ++i) {
        auto host = std::make_unique<BenchHost>();
        CHTMLView v(std::move(host));
        v.resize(1000, 800);
        v.show();
        QCoreApplication::processEvents();
        CSpellMarks *marks = CSpellMarks::For(&v);
        Settle(marks);
        QElapsedTimer t;
        t.start();
        v.SetBytes(Page(1 << 20, 100 + i));
        const double load = t.nsecsElapsed() / 1e6;
        // The first screen has misspelt words: marked once they show.
        QDeadlineTimer deadline(60000);
        double styledAt = -1;
        while ((marks->Marks().isEmpty() || !marks->settled()) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (styledAt < 0 && v.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) >= 8192) styledAt = t.nsecsElapsed() / 1e6 - load;
        }
        open.push_back(t.nsecsElapsed() / 1e6 - load);
        styled.push_back(open.back() - styledAt);
        // The GUI thread's part: the shown text marked again, every answer kept.
        marks->Refresh();
        QElapsedTimer g;
        g.start();
        marks->MarkShown();
        gui.push_back(g.nsecsElapsed() / 1e6);
        marked = int(marks->Marks().size());
    }
    std::printf("1 MB page opened: its text shown styled and marked %.2f ms after the load, %d words marked\n", Median(open),
                marked);
    std::printf("  marking what is shown once it is styled: %.2f ms median (target <= 20 ms)\n", Median(styled));
    std::printf("  marking it again with every answer kept: %.3f ms\n", Median(gui));

    auto host = std::make_unique<BenchHost>();
    BenchHost *h = host.get();
    CHTMLView v(std::move(host));
    v.resize(1000, 800);
    v.show();
    v.SetBytes(page);
    CSpellMarks *marks = CSpellMarks::For(&v);
    Settle(marks);
    h->options.checkSpelling = 0;
    Spelling::Instance().OptionsChanged();
    const double off = Keystroke(v, marks);
    h->options.checkSpelling = 1;
    Spelling::Instance().OptionsChanged();
    const double on = Keystroke(v, marks);
    std::printf("keystroke in a 1 MB page: %.3f ms with spelling, %.3f ms without: %.3f ms more (target <= 1 ms)\n", on, off,
                on - off);
    return 0;
}
