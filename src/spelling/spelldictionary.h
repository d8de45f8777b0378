#pragma once
#include "dictionarylist.h"
#include <QHash>
#include <QMutex>
#include <QStringConverter>
#include <memory>
#include <optional>

class Hunspell;

// One Hunspell dictionary. Words go to it in the dictionary's own encoding;
// any thread may ask, one at a time (Hunspell is not safe from two threads
// at once). Answers are kept, so a word is looked up once.
class SpellDictionary {
public:
    // Nothing, with `error` saying why, when the files cannot be used.
    static std::shared_ptr<SpellDictionary> Load(const DictionaryFile &file, QString *error);
    ~SpellDictionary();

    const QString &name() const { return name_; }
    bool Check(const QString &word);
    // The answer kept for `word`, without asking Hunspell.
    std::optional<bool> Known(const QString &word) const;
    QStringList Suggest(const QString &word, int most);
    // Accepts `word` from now on.
    void Add(const QString &word);

private:
    SpellDictionary() = default;
    std::optional<std::string> Encode(const QString &word);

    QString name_;
    std::unique_ptr<Hunspell> hunspell_;
    QStringEncoder encoder_;
    QStringDecoder decoder_;
    QMutex hunspellMutex_;       // Hunspell and the converters
    mutable QMutex knownMutex_;  // the kept answers: held only to read or write one
    QHash<QString, bool> known_;
};
