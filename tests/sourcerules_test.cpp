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

} // namespace

// The application sits on top: nothing below it names one of its files.
TEST(SourceRules, NoFolderBelowTheApplicationIncludesItsFiles)
{
    const QRegularExpression appInclude(QStringLiteral(R"(^\s*#\s*include\s*["<]app/)"),
                                        QRegularExpression::MultilineOption);
    const auto files = Sources({"src/core", "src/framework", "src/editor", "src/wizards", "src/newdoc", "src/customtags",
                               "src/checkpage"});
    EXPECT_FALSE(files.isEmpty());
    for (const auto &[name, text] : files) EXPECT_FALSE(appInclude.match(text).hasMatch()) << name.toStdString();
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
