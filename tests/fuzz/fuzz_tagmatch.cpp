#include "editor/autoindent.h"
#include "editor/tagmatch.h"
#include "editor/tagscan.h"
#include "preview/sourceelement.h"
#include <cstdlib>

// Any bytes and caret: a found pair is two whole tags inside the text, the
// caret on the first; a tag read from the caret stops at a ">" or "<" of the
// text or at its end, and the preview's walk reads the same text; indenting
// and unindenting lines gives the text back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2) return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const qsizetype caret = ((data[0] << 8) | data[1]) % (bytes.size() + 1);
    if (const std::optional<TagMatch> m = FindTagMatch(bytes, caret)) {
        for (const TagSpan &s : {m->tag, m->match})
            if (s.start < 0 || s.end > bytes.size() || s.end - s.start < 3 || bytes[s.start] != '<' || bytes[s.end - 1] != '>')
                std::abort();
        if (m->tag.start > caret || m->tag.end < caret) std::abort();
    }
    const TagScan scan = ScanTag(bytes, caret, bytes.size());
    if (scan.at < caret || scan.at > bytes.size()) std::abort();
    if (scan.stop == TagScan::Closed && bytes[scan.at - 1] != '>') std::abort();
    if (scan.stop == TagScan::LessThan && bytes[scan.at] != '<') std::abort();
    const qsizetype start = TagStartBefore(bytes, caret, 0);
    if (start >= caret || (start >= 0 && bytes[start] != '<')) std::abort();
    (void)ElementBeforeOffset(bytes, caret);
    if (UnindentLines(IndentLines(bytes), 1 + data[0] % 8) != bytes) std::abort();
    return 0;
}
