#include "customtags/customtaglist.h"
#include "framework/qsettingsstore.h"
#include "fuzzinput.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

std::vector<CCustomTag> SomeTags(FuzzInput &in)
{
    std::vector<CCustomTag> tags;
    for (uint8_t n = in.Byte() % 8; n > 0; --n) {
        CCustomTag tag;
        tag.name = in.Text();
        tag.startText = in.Text();
        tag.endText = in.Text();
        if (tag.name.isEmpty()) continue;   // the Edit Tag dialog refuses an empty name
        tags.push_back(tag);
    }
    return tags;
}

bool SameTagsInAnyOrder(std::vector<CCustomTag> a, std::vector<CCustomTag> b)
{
    const auto byTexts = [](const CCustomTag &x, const CCustomTag &y) {
        return std::tie(x.name, x.startText, x.endText) < std::tie(y.name, y.startText, y.endText);
    };
    std::sort(a.begin(), a.end(), byTexts);
    std::sort(b.begin(), b.end(), byTexts);
    return a == b;
}

} // namespace

// Tags of any texts, written to the settings file at exit, come back unchanged
// at the next start. Merging another copy's list changes nothing this copy left
// alone, and with no other copy gives this copy's tags.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("tags.conf");
    QFile::remove(path);
    FuzzInput in(data, size);
    CCustomTagList written;
    for (CCustomTag tag : SomeTags(in)) {
        tag.commandId = uint32_t(10001 + written.count());
        written.Append(tag);
    }
    {
        QSettingsProfileStore store(path);
        written.SaveCustomTags(store);
    }
    QSettingsProfileStore store(path);
    CCustomTagList read;
    read.LoadCustomTags(store);
    if (!std::equal(written.begin(), written.end(), read.begin(), read.end())) std::abort();

    const std::vector<CCustomTag> before = SomeTags(in), after = SomeTags(in), stored = SomeTags(in);
    if (MergeTagChanges(before, before, stored) != stored) std::abort();
    if (!SameTagsInAnyOrder(MergeTagChanges(before, after, before), after)) std::abort();
    return 0;
}
