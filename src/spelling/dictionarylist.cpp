/*
 * Finds the installed Hunspell dictionaries and picks one for a text. FindDictionaries turns
 * folders into pairs of files; the two choosers work on bare names, FallbackDictionary trying
 * DictionaryForLang for its candidates before it settles for the first name.
 */
#include "dictionarylist.h"
#include <QDir>
#include <QFileInfo>
#include <QMap>

QList<DictionaryFile> FindDictionaries(const QStringList &folders)
{
    QMap<QString, DictionaryFile> found;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QFileInfo &dic : dir.entryInfoList({QStringLiteral("*.dic")}, QDir::Files | QDir::Readable, QDir::Name)) {
            const QString name = dic.completeBaseName();
            const QString aff = dir.filePath(name + QStringLiteral(".aff"));
            // Hyphenation patterns are .dic files too, without an .aff.
            if (found.contains(name) || !QFileInfo(aff).isReadable()) continue;
            found.insert(name, {name, aff, dic.filePath()});
        }
    }
    // QMap keeps its keys in order, which gives the sorting by name.
    return found.values();
}

QStringList SystemDictionaryFolders()
{
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/local/share/hunspell"),
            QStringLiteral("/usr/share/myspell/dicts"), QStringLiteral("/usr/share/myspell")};
}

QString DictionaryForLang(QByteArrayView lang, const QStringList &names, const QString &preferred)
{
    // "en-GB" names the dictionary "en_GB"; case does not count in either.
    const QString wanted = QString::fromLatin1(lang).trimmed().replace('-', '_');
    if (wanted.isEmpty()) return {};
    const QString language = wanted.section('_', 0, 0);
    for (const QString &n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
    const auto sameLanguage = [&language](const QString &n) { return n.section('_', 0, 0).compare(language, Qt::CaseInsensitive) == 0; };
    // With en_AU and en_GB installed, "en" finds no exact name, and a preferred en_GB wins over
    // en_AU, which comes first in the list.
    if (names.contains(preferred) && sameLanguage(preferred)) return preferred;
    for (const QString &n : names)
        if (sameLanguage(n)) return n;
    return {};
}

QString FallbackDictionary(const QString &chosen, const QStringList &names, const QString &localeName)
{
    if (names.contains(chosen)) return chosen;
    // A locale such as "C" matches no dictionary and leads on to en_US, for which another English
    // one can stand in.
    for (const QString &pick : {localeName, QStringLiteral("en_US")})
        if (const QString n = DictionaryForLang(pick.toLatin1(), names); !n.isEmpty()) return n;
    return names.isEmpty() ? QString() : names.first();
}
