/*
 * Holds all settings in one sorted map under "section/name" keys, so a section or subkey exists
 * only as a prefix of longer keys. Typed writes replace the value and append its key to the write
 * log; integer and string reads log their key before the lookup, so reads of missing values are
 * recorded too.
 */
#include "profilestore.h"
#include <QVariant>

int32_t MemoryProfileStore::GetProfileInt(const QString &section, const QString &name, int32_t def) const
{
    reads_ << key(section, name);
    auto it = values_.find(key(section, name));
    if (it == values_.end()) return def;
    // A stored text that does not read as a number gives the default, just as a missing value
    // does.
    bool ok = false;
    const int32_t v = it->toInt(&ok);
    return ok ? v : def;
}

void MemoryProfileStore::WriteProfileInt(const QString &section, const QString &name, int32_t value)
{
    values_[key(section, name)] = value;
    log_ << key(section, name);
}

QString MemoryProfileStore::GetProfileString(const QString &section, const QString &name, const QString &def) const
{
    reads_ << key(section, name);
    auto it = values_.find(key(section, name));
    return it == values_.end() ? def : it->toString();
}

void MemoryProfileStore::WriteProfileString(const QString &section, const QString &name, const QString &value)
{
    values_[key(section, name)] = value;
    log_ << key(section, name);
}

QStringList MemoryProfileStore::Subkeys(const QString &section) const
{
    QStringList out;
    // The closing slash keeps section "Tag" from also matching keys of "Tag2".
    const QString prefix = QString(section).replace('\\', '/') + '/';
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        if (!it.key().startsWith(prefix)) continue;
        const QString rest = it.key().mid(prefix.size());
        const int slash = rest.indexOf('/');
        // A rest without a slash is a value of the section itself. For section "A", the keys
        // "A/B/x" and "A/B/y" give "B" once, and "A/z" gives nothing.
        if (slash > 0 && !out.contains(rest.left(slash))) out << rest.left(slash);
    }
    return out;
}

void MemoryProfileStore::DeleteSection(const QString &section)
{
    const QString prefix = QString(section).replace('\\', '/') + '/';
    // erase() already answers the next entry, so the iterator is advanced only past keys that
    // stay.
    for (auto it = values_.begin(); it != values_.end();)
        it = it.key().startsWith(prefix) ? values_.erase(it) : std::next(it);
}

QByteArray MemoryProfileStore::GetProfileBinary(const QString &section, const QString &name) const
{
    // A missing value gives an empty array, and this read is not logged.
    return values_.value(key(section, name)).toByteArray();
}

void MemoryProfileStore::WriteProfileBinary(const QString &section, const QString &name, const QByteArray &value)
{
    values_[key(section, name)] = value;
    log_ << key(section, name);
}

bool MemoryProfileStore::contains(const QString &section, const QString &name) const
{
    return values_.contains(key(section, name));
}
