/*
 * Indents and unindents blocks of text line by line. EachLine splits the block and copies the line
 * ends, so the callers' functions decide only what becomes of a line's content.
 */
#include "autoindent.h"
#include <functional>

namespace {

// Calls `edit` with each line of `block` without its line end and appends the
// result and the line end, so that the line ends pass through untouched.
QByteArray EachLine(QByteArrayView block, const std::function<void(QByteArrayView, QByteArray &)> &edit)
{
    QByteArray out;
    out.reserve(block.size() + block.size() / 8 + 1);
    qsizetype i = 0;
    while (i < block.size()) {
        qsizetype end = i;
        while (end < block.size() && block[end] != '\r' && block[end] != '\n') ++end;
        edit(block.sliced(i, end - i), out);
        qsizetype next = end;
        if (next < block.size() && block[next] == '\r') ++next;
        // Takes "\r\n" as one line end: in "a\r\nb" end is 1 and next becomes 3. In "\n\n" each
        // break ends its own line.
        if (next < block.size() && block[next] == '\n' && (next == end || block[next - 1] == '\r')) ++next;
        out.append(block.sliced(end, next - end));
        i = next;
    }
    return out;
}

} // namespace

QByteArrayView LeadingBlanks(QByteArrayView line)
{
    qsizetype n = 0;
    while (n < line.size() && (line[n] == ' ' || line[n] == '\t')) ++n;
    return line.first(n);
}

QByteArray IndentLines(QByteArrayView block)
{
    return EachLine(block, [](QByteArrayView line, QByteArray &out) {
        // An empty line gets no tab, so indenting leaves no trailing blanks on it.
        if (!line.isEmpty()) out.append('\t');
        out.append(line);
    });
}

QByteArray UnindentLines(QByteArrayView block, int tabWidth)
{
    return EachLine(block, [tabWidth](QByteArrayView line, QByteArray &out) {
        // Removes at most one level. With a tabWidth of 4, five spaces leave one, and two spaces
        // and a tab go together; after four spaces a tab stays.
        qsizetype cut = 0;
        while (cut < line.size() && cut < tabWidth && line[cut] == ' ') ++cut;
        if (cut < line.size() && cut < tabWidth && line[cut] == '\t') ++cut;
        out.append(line.sliced(cut));
    });
}
