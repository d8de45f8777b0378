/*
 * Finds, loads and keeps the program's one Emmet engine. Instance makes it on the first call, from
 * the factory if one is set and otherwise from the module file, and later calls return the same
 * object. After a failure theEngine stays null, so the next call tries again.
 */
#include "emmetengine.h"
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

CEmmetEngine *theEngine = nullptr;
CEmmetEngine::Factory &TheFactory()
{
    static CEmmetEngine::Factory factory;
    return factory;
}

// Beside the program in the build tree; in its own library folder once installed.
QString FindModule(const QString &programDir)
{
    const QDir dir(programDir);
    // The program's own folder is searched first. A relative MQ_MODULE_DIR is taken from that
    // folder, while filePath returns an absolute one unchanged.
    for (const QString &folder : {dir.path(), dir.filePath(QStringLiteral(MQ_MODULE_DIR))})
        for (const QString &name : QDir(folder).entryList({QStringLiteral("marrowquill-emmet.*")}, QDir::Files))
            if (QLibrary::isLibrary(name)) return QDir::cleanPath(QDir(folder).filePath(name));
    return QString();
}

std::unique_ptr<CEmmetEngine> LoadModule(QString *error)
{
    using Make = CEmmetEngine *(*)();
    static QLibrary module;   // loaded once, for the rest of the run
    const QString path = FindModule(QCoreApplication::applicationDirPath());
    if (path.isEmpty()) {
        *error = QStringLiteral("Emmet's expander (marrowquill-emmet) is missing from this installation.");
        return nullptr;
    }
    module.setFileName(path);
    const auto make = reinterpret_cast<Make>(module.resolve(kEmmetEngineEntry));
    if (!make) {
        *error = QStringLiteral("Emmet's expander could not be loaded: %1").arg(module.errorString());
        return nullptr;
    }
    return std::unique_ptr<CEmmetEngine>(make());
}

} // namespace

// Matters only while no engine exists, because Instance returns one already made without asking
// the factory.
void CEmmetEngine::SetFactory(Factory factory) { TheFactory() = std::move(factory); }

bool CEmmetEngine::Started() { return theEngine != nullptr; }

CEmmetEngine *CEmmetEngine::Instance(QString *error)
{
    if (theEngine) return theEngine;
    QString why;
    std::unique_ptr<CEmmetEngine> engine = TheFactory() ? TheFactory()() : LoadModule(&why);
    if (!engine) {
        if (error) *error = why;
        return nullptr;
    }
    // Ownership passes to the raw pointer here, and the post routine below is what deletes the
    // engine.
    theEngine = engine.release();
    // Gone with the application object, while the engine's Qt still runs.
    qAddPostRoutine([] {
        delete theEngine;
        theEngine = nullptr;
    });
    return theEngine;
}
