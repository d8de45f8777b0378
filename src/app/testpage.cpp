/*
 * Turns a program, a parameter string and a document path into something to start or to show.
 * SplitCommandLine walks the parameters once, collects characters in `current` and adds it to the
 * list at each blank outside quotes. BuildTestLaunch appends the document path to that list as an
 * element of its own, after the splitting, so blanks in the path do not divide it.
 * BuildTestCommandLine joins the same three parts into one text.
 */
#include "testpage.h"

QString BuildTestCommandLine(const QString &app, const QString &params, const QString &docPath)
{
    QString line = '"' + app + "\" ";
    if (!params.isEmpty()) line += params + ' ';
    line += '"' + docPath + '"';
    return line;
}

QStringList SplitCommandLine(const QString &params)
{
    QStringList args;
    QString current;
    bool inArgument = false;   // an argument has begun, even an empty quoted one
    bool inQuotes = false;
    const qsizetype n = params.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = params[i];
        if (c == '\\') {
            qsizetype slashes = 0;
            while (i < n && params[i] == '\\') {
                ++slashes;
                ++i;
            }
            inArgument = true;
            // Three backslashes before a quote give 3 / 2 = 1 backslash, and the odd one makes the
            // quote literal, so it is stepped over. Two give one backslash and leave `i` on the
            // quote for the next round of the loop.
            if (i < n && params[i] == '"') {
                current += QString(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    current += '"';
                    ++i;
                }
                // With an even count the quote is handled as a quote below.
            } else {
                current += QString(slashes, '\\');
            }
            continue;
        }
        if (c == '"') {
            // Set for the quote itself, so that a "" b gives three arguments with an empty one in
            // the middle.
            inArgument = true;
            if (inQuotes && i + 1 < n && params[i + 1] == '"') {
                current += '"';
                i += 2;
                continue;
            }
            inQuotes = !inQuotes;
            ++i;
            continue;
        }
        if ((c == ' ' || c == '\t') && !inQuotes) {
            if (inArgument) args << current;
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        current += c;
        inArgument = true;
        ++i;
    }
    // The last argument has no blank after it to add it to the list; a quoted part that was not
    // closed also ends here.
    if (inArgument) args << current;
    return args;
}

TestLaunch BuildTestLaunch(const QString &app, const QString &params, const QString &docPath)
{
    return {app, SplitCommandLine(params) << docPath};
}
