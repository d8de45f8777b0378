/*
 * Runs the page check from a list of paths and reports on standard output. RunCheckCommand has
 * PagesOf expand the paths to pages, waits in a local event loop while CSiteCheck works through
 * them, then passes its results to CheckReport. That gives both the text to print and the exit
 * code to return.
 */
#include "checkcommand.h"
#include "checkpage/sitecheck.h"
#include "site/filesearch.h"
#include <QEventLoop>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace {

const char *LevelWord(ProblemLevel level)
{
    switch (level) {
    case ProblemLevel::Error: return "error";
    case ProblemLevel::Warning: return "warning";
    case ProblemLevel::Info: return "info";
    }
    return "";
}

// The pages the paths stand for, each once, in the order given; the paths
// that are not there in `missing`.
QStringList PagesOf(const QStringList &paths, QStringList *missing)
{
    QStringList pages;
    QSet<QString> seen;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // A folder stands for the .html and .htm files found in it; a file named outright is taken
        // whatever its extension.
        const QStringList found = info.isDir()    ? SiteSearchFiles(path, {QStringLiteral("*.html"), QStringLiteral("*.htm")})
                                  : info.exists() ? QStringList{path}
                                                  : QStringList();
        if (!info.exists()) *missing << path;
        for (const QString &page : found)
            if (!seen.contains(QFileInfo(page).absoluteFilePath())) {
                // Compared by absolute path, so a page given by name and again through its folder
                // is checked once, under the spelling met first. Links are not resolved: a link
                // and its target count as two pages.
                seen.insert(QFileInfo(page).absoluteFilePath());
                pages << page;
            }
    }
    return pages;
}

} // namespace

QByteArray CheckReport(const std::vector<SitePageResult> &results, int *exitCode)
{
    std::vector<const SitePageResult *> sorted;
    for (const SitePageResult &r : results) sorted.push_back(&r);
    // Sorts pointers, so the results are neither copied nor reordered for the caller. Equal paths
    // keep their order.
    std::stable_sort(sorted.begin(), sorted.end(), [](auto *a, auto *b) { return a->path < b->path; });
    // Errors outweigh incompleteness: one page with an error and another that failed give
    // kCheckErrors. With no results both stay false and the code is kCheckClean.
    bool errors = false, incomplete = false;
    QByteArray out;
    for (const SitePageResult *r : sorted) {
        incomplete |= !r->failure.isEmpty() || !r->done;
        for (const PageProblem &p : r->problems) {
            // The line that says why a page could not be checked is no error in the page.
            if (p.level == ProblemLevel::Error && !(p.line == 0 && p.text == r->failure)) errors = true;
            QString text = p.text;
            // Keeps each problem on one line of the report.
            text.replace(u'\n', u' ');
            out += QStringLiteral("%1:%2:%3: %4: %5\n")
                       .arg(r->path)
                       .arg(p.line)
                       .arg(p.line > 0 ? p.column : 0)
                       .arg(QLatin1String(LevelWord(p.level)), text)
                       .toUtf8();
        }
    }
    *exitCode = errors ? kCheckErrors : incomplete ? kCheckIncomplete : kCheckClean;
    return out;
}

int RunCheckCommand(const QStringList &paths)
{
    QStringList missing;
    const QStringList pages = PagesOf(paths, &missing);
    // A single missing path ends the command before any page is checked, even when the others
    // exist.
    if (!missing.isEmpty()) {
        for (const QString &path : missing)
            std::fprintf(stderr, "%s: no such file or folder\n", path.toLocal8Bit().constData());
        return kCheckUsage;
    }
    CSiteCheck check;
    QEventLoop loop;
    QObject::connect(&check, &CSiteCheck::finished, &loop, &QEventLoop::quit);
    check.Start(pages);
    // Blocks here until finished quits the loop; the results are read only after that.
    loop.exec();
    int code = kCheckClean;
    const QByteArray report = CheckReport(check.results(), &code);
    std::fwrite(report.constData(), 1, size_t(report.size()), stdout);
    std::fflush(stdout);
    return code;
}
