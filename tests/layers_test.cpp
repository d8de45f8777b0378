/*
 * Reads the sources as plain text, so an include that breaks the layering fails here even when it
 * compiles.
 */
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The application sits on top: nothing below it names one of its files.
TEST(Layers, NoFolderBelowTheApplicationIncludesItsFiles)
{
    const QString src = QDir::cleanPath(QStringLiteral(MQ_TEST_DATA_DIR "/../../src")) + "/";
    // MultilineOption lets ^ match at the start of each line and not just at the start of the
    // file.
    const QRegularExpression appInclude(QStringLiteral(R"(^\s*#\s*include\s*["<]app/)"),
                                        QRegularExpression::MultilineOption);
    int files = 0;
    for (const char *folder : {"core", "framework", "editor", "wizards", "newdoc", "customtags"}) {
        QDirIterator it(src + folder, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            ++files;
            EXPECT_FALSE(appInclude.match(QString::fromUtf8(f.readAll())).hasMatch()) << f.fileName().toStdString();
        }
    }
    // With a wrong source path the loops would find nothing and the test would pass without
    // checking anything.
    EXPECT_GT(files, 0);
}
