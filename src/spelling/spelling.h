#pragma once
#include "dictionarylist.h"
#include <QObject>
#include <QSet>
#include <QStringList>
#include <memory>

class SpellDictionary;

// The program's spelling: the installed dictionaries, loaded on first use and
// shared by every view, the personal word list and the words ignored in this
// run. Lives on the GUI thread; the dictionaries it hands out may be used on
// any thread.
class Spelling : public QObject {
    Q_OBJECT
public:
    static Spelling &Instance();

    // Where dictionaries are looked for and where the personal list is kept.
    // The program's start gives the system's folders and its data folder; a
    // test gives its own.
    void Configure(const QStringList &folders, const QString &personalList);
    bool configured() const { return configured_; }
    // The Check Spelling option changed: every view marks again or clears.
    void OptionsChanged() { emit changed(); }
    const QList<DictionaryFile> &installed() const { return installed_; }
    QStringList installedNames() const;
    // Why nothing can be checked, for the option's menu item; empty when something can.
    QString unavailable() const;

    // The option's choice (Options > Spelling Language); may name none installed.
    void SetChosen(const QString &name);
    // The dictionary used for pages without a usable lang.
    const QString &fallback() const { return fallback_; }
    // The dictionary for text of `lang` (empty: none given); null when none
    // can be loaded.
    std::shared_ptr<SpellDictionary> ForLang(QByteArrayView lang);
    std::shared_ptr<SpellDictionary> Named(const QString &name);

    // Words accepted whatever the dictionary says: the personal list's and
    // those ignored in this run.
    bool Accepted(const QString &word) const { return personal_.contains(word) || ignored_.contains(word); }
    // Adds `word` to the personal list on disk; false with `error` when it
    // could not be written (the word is still accepted in this run).
    bool AddToPersonal(const QString &word, QString *error);
    void IgnoreAll(const QString &word);
    const QString &personalList() const { return personalPath_; }

signals:
    // What counts as misspelt changed: the marks are made again.
    void changed();

private:
    bool configured_ = false;
    QList<DictionaryFile> installed_;
    QString chosen_;
    QString personalPath_;
    QSet<QString> personal_;
    QSet<QString> ignored_;
    QHash<QString, std::shared_ptr<SpellDictionary>> loaded_;
    QSet<QString> failed_;   // dictionaries that could not be loaded
    QString fallback_;
    QHash<QByteArray, std::shared_ptr<SpellDictionary>> forLang_;   // by lang value, as found
};
