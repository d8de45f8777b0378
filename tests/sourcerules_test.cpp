#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kRoot = QDir::cleanPath(QStringLiteral(MQ_TEST_DATA_DIR "/../..")) + "/";

// The text of every source file below the given folders of the repository.
QList<std::pair<QString, QString>> Sources(const QStringList &folders)
{
    QList<std::pair<QString, QString>> out;
    for (const QString &folder : folders) {
        QDirIterator it(kRoot + folder, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) out.emplaceBack(f.fileName(), QString::fromUtf8(f.readAll()));
        }
    }
    return out;
}

// Layers point down: what each folder of src/ may include. A feature may
// include the layers below it and itself, never another feature; what two
// features share lives in editor or core. The preview is a module on top of
// the application, and only main names it.
struct Layer {
    const char *folder;
    QStringList mayInclude;
};
const QStringList kFeatures = {"wizards", "newdoc", "customtags", "checkpage", "site", "spelling", "emmet"};
const QList<Layer> kLayers = {
    {"core", {"core"}},
    {"framework", {"core", "framework"}},
    {"editor", {"core", "framework", "editor"}},
    {"wizards", {"core", "framework", "editor", "wizards"}},
    {"newdoc", {"core", "framework", "editor", "newdoc"}},
    {"customtags", {"core", "framework", "editor", "customtags"}},
    {"checkpage", {"core", "framework", "editor", "checkpage"}},
    {"site", {"core", "framework", "editor", "site"}},
    {"spelling", {"core", "framework", "editor", "spelling"}},
    {"emmet", {"core", "framework", "editor", "emmet"}},
    {"app", QStringList{"core", "framework", "editor", "app"} + kFeatures},
    {"preview", QStringList{"core", "framework", "editor", "app", "preview"} + kFeatures},
};

} // namespace

TEST(SourceRules, EveryIncludeOfAFolderPointsDownTheLayers)
{
    const QRegularExpression folderInclude(QStringLiteral(R"(^\s*#\s*include\s*["<](\w+)/)"),
                                           QRegularExpression::MultilineOption);
    QStringList known;
    for (const Layer &l : kLayers) known << l.folder;
    for (const Layer &layer : kLayers) {
        const auto files = Sources({QStringLiteral("src/") + layer.folder});
        EXPECT_FALSE(files.isEmpty()) << layer.folder;
        for (const auto &[name, text] : files) {
            for (auto it = folderInclude.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString target = m.captured(1);
                if (!known.contains(target)) continue;   // Qsci/, a system folder
                const int line = text.left(m.capturedStart()).count(u'\n') + 1;
                EXPECT_TRUE(layer.mayInclude.contains(target))
                    << name.mid(kRoot.size()).toStdString() << ":" << line << ": " << layer.folder
                    << " may not include " << target.toStdString() << "/ (it may include "
                    << layer.mayInclude.join(", ").toStdString() << ")";
            }
        }
    }
}

// A lambda connected without a context object outlives the receiver it uses.
// QT_NO_CONTEXTLESS_CONNECT refuses such a connection from Qt 6.7 on; this
// keeps the rule on older Qt too.
TEST(SourceRules, EveryConnectionToALambdaNamesItsContextObject)
{
    const QRegularExpression contextless(QStringLiteral(R"(\bconnect\(\s*[^,;]+,\s*&[\w:]+\s*,\s*\[)"));
    const auto files = Sources({"src", "tests", "bench", "tools"});
    EXPECT_FALSE(files.isEmpty());
    for (const auto &[name, text] : files) {
        const QRegularExpressionMatch m = contextless.match(text);
        EXPECT_FALSE(m.hasMatch()) << name.toStdString() << ": " << m.captured().toStdString();
    }
}
