/*
 * Loads a Hunspell dictionary from its .aff and .dic files and answers whether words are good,
 * converting each to the dictionary's encoding first. A lookup goes to the kept answers, then on a
 * miss to Hunspell, and the result is kept for the next call. Hunspell and the converters share
 * one mutex and the kept answers have another. Neither is taken while the other is held, so
 * reading a kept answer does not wait for a slow Hunspell call.
 */
#include "spelldictionary.h"
#include <QFile>
#include <hunspell/hunspell.hxx>

std::shared_ptr<SpellDictionary> SpellDictionary::Load(const DictionaryFile &file, QString *error)
{
    for (const QString &path : {file.aff, file.dic})
        if (!QFile::exists(path)) {
            *error = QStringLiteral("The dictionary file %1 is missing.").arg(path);
            return nullptr;
        }
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<SpellDictionary> d(new SpellDictionary);
    d->name_ = file.name;
    d->hunspell_ = std::make_unique<Hunspell>(QFile::encodeName(file.aff).constData(), QFile::encodeName(file.dic).constData());
    // The encoding the .aff file names (SET); Hunspell's default is ISO8859-1.
    QByteArray encoding = d->hunspell_->get_dict_encoding().c_str();
    // For example, microsoft-cp1251 becomes windows-1251 before the converters are made by name.
    if (encoding.startsWith("microsoft-cp")) encoding.replace("microsoft-cp", "windows-");   // Hunspell's own spelling
    d->encoder_ = QStringEncoder(encoding.constData());
    d->decoder_ = QStringDecoder(encoding.constData());
    if (!d->encoder_.isValid() || !d->decoder_.isValid()) {
        *error = QStringLiteral("The dictionary %1 is in the encoding %2, which this program cannot convert to.")
                     .arg(file.name, QString::fromLatin1(encoding));
        return nullptr;
    }
    return d;
}

SpellDictionary::~SpellDictionary() = default;

// The caller holds hunspellMutex_, since encoder_ keeps state between calls.
std::optional<std::string> SpellDictionary::Encode(const QString &word)
{
    const QByteArray bytes = encoder_.encode(word);
    // A character the dictionary's encoding lacks cannot be in any of its words.
    if (encoder_.hasError()) {
        // Without the reset the error would stick and later words would be refused too.
        encoder_.resetState();
        return std::nullopt;
    }
    return bytes.toStdString();
}

std::optional<bool> SpellDictionary::Known(const QString &word) const
{
    QMutexLocker lock(&knownMutex_);
    const auto it = known_.constFind(word);
    return it == known_.constEnd() ? std::nullopt : std::optional<bool>(*it);
}

bool SpellDictionary::Check(const QString &word)
{
    if (const std::optional<bool> k = Known(word)) return *k;
    bool good = false;
    {
        QMutexLocker lock(&hunspellMutex_);
        // A word that cannot be encoded leaves good false, and that answer is kept as well.
        if (const std::optional<std::string> w = Encode(word)) good = hunspell_->spell(*w);
    }
    QMutexLocker lock(&knownMutex_);
    known_.insert(word, good);
    return good;
}

QStringList SpellDictionary::Suggest(const QString &word, int most)
{
    QMutexLocker lock(&hunspellMutex_);
    const std::optional<std::string> w = Encode(word);
    QStringList out;
    if (!w) return out;
    for (const std::string &s : hunspell_->suggest(*w)) {
        if (out.size() >= most) break;
        out << decoder_.decode(QByteArrayView(s.data(), qsizetype(s.size())));
        decoder_.resetState();
    }
    return out;
}

void SpellDictionary::Add(const QString &word)
{
    {
        QMutexLocker lock(&hunspellMutex_);
        if (const std::optional<std::string> w = Encode(word)) hunspell_->add(*w);
    }
    QMutexLocker lock(&knownMutex_);
    // Replaces a kept false, which Check would otherwise go on returning. It also covers a word
    // that could not be encoded for Hunspell.
    known_.insert(word, true);
}
