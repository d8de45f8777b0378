#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The Hunspell dictionaries installed: a pair name.aff and name.dic in one of
// the folders searched ("en_US" in /usr/share/hunspell).
struct DictionaryFile {
    QString name;
    QString aff;
    QString dic;
    bool operator==(const DictionaryFile &) const = default;
};

// Every dictionary in `folders`, sorted by name; of two with one name, the
// one in the earlier folder.
QList<DictionaryFile> FindDictionaries(const QStringList &folders);

// The folders dictionaries are installed in on this system.
QStringList SystemDictionaryFolders();

// The dictionary for a page's lang value ("en-GB", "de"): the same language
// and region first, then `preferred` when of the language, then any of the
// language; empty when none is installed.
QString DictionaryForLang(QByteArrayView lang, const QStringList &names, const QString &preferred = {});

// The dictionary a page without a usable lang is checked with: `chosen` when
// installed, else the one for `localeName` ("de_DE"), else en_US, else the
// first; empty when none is installed.
QString FallbackDictionary(const QString &chosen, const QStringList &names, const QString &localeName);
