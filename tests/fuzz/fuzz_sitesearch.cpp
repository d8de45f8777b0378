#include "fuzzinput.h"
#include "site/filesearch.h"
#include <cstdlib>

// Looking for the needle in the bytes first must find exactly what reading
// every line through the expression finds, in any bytes and for any text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t flags = in.Byte();
    SiteSearchOptions o;
    o.matchCase = flags & 1;
    o.wholeWord = flags & 2;
    o.replacing = flags & 4;
    o.text = in.Text();
    o.replacement = QStringLiteral("r\u00e9");
    const QRegularExpression re = SiteSearchExpression(o, nullptr);
    if (!re.isValid()) return 0;
    const QByteArray bytes = in.Rest();
    const CSiteMatcher matcher(o, re);
    const QList<SiteSearchHit> fast = matcher.Search("f", bytes), plain = matcher.SearchEveryLine("f", bytes);
    if (fast.size() != plain.size()) std::abort();
    for (qsizetype i = 0; i < fast.size(); ++i) {
        const SiteSearchHit &a = fast[i], &b = plain[i];
        if (a.line != b.line || a.start != b.start || a.length != b.length || a.lineText != b.lineText ||
            a.markStart != b.markStart || a.markLength != b.markLength || a.replacement != b.replacement)
            std::abort();
    }
    return 0;
}
