#include "core/appsettings.h"
#include "core/profilestore.h"
#include "framework/qsettingsstore.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

// A settings file of any content loads, and what loaded survives a save and
// a second load unchanged; a save of what the run did not change leaves each
// stored number's text as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("fuzz.conf");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    AppSettings loaded;
    StoredNumbers asRead;
    {
        QSettingsProfileStore store(path);
        loaded.Load(store, &asRead);
    }
    MemoryProfileStore copy;
    loaded.Save(copy, &loaded.displayFont, asRead);
    for (auto it = asRead.begin(); it != asRead.end(); ++it)
        if (copy.GetProfileString(it.key().section('/', 0, 0), it.key().section('/', 1), QString()) != it->text)
            std::abort();
    AppSettings again;
    again.Load(copy);
    if (!(again == loaded)) std::abort();
    return 0;
}
