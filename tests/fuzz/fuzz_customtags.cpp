#include "customtags/customtaglist.h"
#include "framework/qsettingsstore.h"
#include "fuzzinput.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

// Tags of any texts, written to the settings file at exit, come back unchanged
// at the next start.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("tags.conf");
    QFile::remove(path);
    FuzzInput in(data, size);
    CCustomTagList written;
    for (uint8_t n = in.Byte() % 8; n > 0; --n) {
        CCustomTag tag;
        tag.name = in.Text();
        tag.startText = in.Text();
        tag.endText = in.Text();
        if (tag.name.isEmpty()) continue;   // the Edit Tag dialog refuses an empty name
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
    return 0;
}
