#include "core/appsettings.h"
#include "core/profilestore.h"
#include "framework/qsettingsstore.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

// A settings file of any content loads, and what loaded survives a save and
// a second load unchanged.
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
    {
        QSettingsProfileStore store(path);
        loaded.Load(store);
    }
    MemoryProfileStore copy;
    loaded.Save(copy, &loaded.displayFont);
    AppSettings again;
    again.Load(copy);
    if (!(again.displayFont == loaded.displayFont) || again.tabSize != loaded.tabSize || again.tagCase != loaded.tagCase ||
        again.testApplication != loaded.testApplication)
        std::abort();
    return 0;
}
