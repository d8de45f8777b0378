/*
 * Holds the spelling state shared by the whole program: the dictionaries found and loaded, the
 * fallback, and the words accepted regardless. A lang value is resolved to a dictionary name and
 * the name to a dictionary loaded on first request, with both steps kept in tables. Configure must
 * run before a lookup can find anything, as installed_ starts empty.
 */
#include "spelling.h"
#include "personalwords.h"
#include "spelldictionary.h"
#include <QLocale>

Spelling &Spelling::Instance()
{
    static Spelling s;
    return s;
}

void Spelling::Configure(const QStringList &folders, const QString &personalList)
{
    configured_ = true;
    installed_ = FindDictionaries(folders);
    // Whoever still holds one of these dictionaries keeps it alive through its shared_ptr.
    loaded_.clear();
    failed_.clear();
    forLang_.clear();
    // Works from the new installed_, so the folders have to be searched first.
    fallback_ = FallbackDictionary(chosen_, installedNames(), QLocale().name());
    personalPath_ = personalList;
    const QStringList words = ReadWordList(personalList);
    personal_ = QSet<QString>(words.begin(), words.end());
    ignored_.clear();
    emit changed();
}

QStringList Spelling::installedNames() const
{
    QStringList names;
    for (const DictionaryFile &d : installed_) names << d.name;
    return names;
}

QString Spelling::unavailable() const
{
    if (installed_.isEmpty())
        return QStringLiteral("No spelling dictionary is installed (on Debian, the hunspell-en-us package installs one)");
    return {};
}

void Spelling::SetChosen(const QString &name)
{
    // An unchanged name emits nothing, so the views are not made to mark again.
    if (name == chosen_) return;
    chosen_ = name;
    fallback_ = FallbackDictionary(chosen_, installedNames(), QLocale().name());
    forLang_.clear();   // a language-only lang prefers the chosen dictionary
    emit changed();
}

std::shared_ptr<SpellDictionary> Spelling::Named(const QString &name)
{
    if (name.isEmpty() || failed_.contains(name)) return nullptr;
    if (const auto it = loaded_.constFind(name); it != loaded_.constEnd()) return *it;
    for (const DictionaryFile &f : installed_) {
        if (f.name != name) continue;
        QString error;
        std::shared_ptr<SpellDictionary> d = SpellDictionary::Load(f, &error);
        if (!d) {
            qWarning("%s", qPrintable(error));
            // The failure is remembered, so the files are tried and the warning printed once,
            // until Configure clears the set.
            failed_.insert(name);
            return nullptr;
        }
        loaded_.insert(name, d);
        return d;
    }
    return nullptr;
}

std::shared_ptr<SpellDictionary> Spelling::ForLang(QByteArrayView lang)
{
    // Asked for each word shown: the answer is kept per lang value.
    const QByteArray key = lang.toByteArray();
    if (const auto it = forLang_.constFind(key); it != forLang_.constEnd()) return *it;
    // A lang without a dictionary of its language falls back to the option's.
    const QString name = DictionaryForLang(lang, installedNames(), fallback_);
    std::shared_ptr<SpellDictionary> d = Named(name.isEmpty() ? fallback_ : name);
    // A null answer is kept too. Configure and SetChosen empty the table, since either can change
    // fallback_.
    forLang_.insert(key, d);
    return d;
}

bool Spelling::AddToPersonal(const QString &word, QString *error)
{
    // Accepted in memory first, so the mark can go whether or not the file can be written.
    personal_.insert(word);
    emit changed();
    const WriteResult r = AddToWordList(personalPath_, {word});
    // The file now holds also what another copy of the program added.
    for (const QString &w : ReadWordList(personalPath_)) personal_.insert(w);
    if (!r.ok()) *error = QStringLiteral("The word list %1 could not be written: %2").arg(r.path, r.reason);
    return r.ok();
}

void Spelling::IgnoreAll(const QString &word)
{
    ignored_.insert(word);
    emit changed();
}
