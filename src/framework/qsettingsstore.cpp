#include "qsettingsstore.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// A backslash in a section separates subkeys, as in the registry.
QString group(const QString &section) { return QString(section).replace('\\', '/'); }
QString key(const QString &section, const QString &name) { return group(section) + '/' + name; }

// QSettings tells only that it could not write; the system's reason comes from
// writing the same file the same way, and throwing the attempt away.
QString WhyNotWritable(const QString &file)
{
    QFile current(file);
    const QByteArray bytes = current.open(QIODevice::ReadOnly) ? current.readAll() : QByteArray();
    QSaveFile probe(file);
    probe.setDirectWriteFallback(false);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return probe.errorString();
    const QByteArray attempt = bytes + '\n';   // at least as long as the write that failed
    for (qint64 done = 0; done < attempt.size();) {
        const qint64 n = probe.write(attempt.constData() + done, attempt.size() - done);
        if (n <= 0) return probe.errorString();
        done += n;
    }
    probe.cancelWriting();
    return QStringLiteral("the reason is not known");
}
}

QSettingsProfileStore::QSettingsProfileStore() : settings_(std::make_unique<QSettings>("Vellicor", "Marrowquill")) {}

QSettingsProfileStore::QSettingsProfileStore(const QString &iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

int32_t QSettingsProfileStore::GetProfileInt(const QString &section, const QString &name, int32_t def) const
{
    const QVariant v = settings_->value(key(section, name));
    if (!v.isValid()) return def;
    // A value that is not a 32-bit number reads as the default, like a registry
    // value of the wrong type.
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > UINT32_MAX) return def;
    return static_cast<int32_t>(static_cast<uint32_t>(n));
}

void QSettingsProfileStore::WriteProfileInt(const QString &section, const QString &name, int32_t value)
{
    settings_->setValue(key(section, name), value);
}

QString QSettingsProfileStore::GetProfileString(const QString &section, const QString &name, const QString &def) const
{
    const QVariant v = settings_->value(key(section, name));
    return v.isValid() ? v.toString() : def;
}

void QSettingsProfileStore::WriteProfileString(const QString &section, const QString &name, const QString &value)
{
    settings_->setValue(key(section, name), value);
}

QStringList QSettingsProfileStore::Subkeys(const QString &section) const
{
    settings_->beginGroup(group(section));
    const QStringList groups = settings_->childGroups();
    settings_->endGroup();
    return groups;
}

void QSettingsProfileStore::DeleteSection(const QString &section)
{
    settings_->remove(group(section));
}

QByteArray QSettingsProfileStore::GetProfileBinary(const QString &section, const QString &name) const
{
    return settings_->value(key(section, name)).toByteArray();
}

void QSettingsProfileStore::WriteProfileBinary(const QString &section, const QString &name, const QByteArray &value)
{
    settings_->setValue(key(section, name), value);
}

QMap<QString, QVariant> QSettingsProfileStore::Values() const
{
    QMap<QString, QVariant> all;
    for (const QString &k : settings_->allKeys()) all.insert(k, settings_->value(k));
    return all;
}

void QSettingsProfileStore::SetValue(const QString &key, const QVariant &value) { settings_->setValue(key, value); }

void QSettingsProfileStore::RemoveValue(const QString &key) { settings_->remove(key); }

WriteResult QSettingsProfileStore::Sync()
{
    settings_->sync();
    if (settings_->status() != QSettings::AccessError) return {};
    return {WriteResult::FileNotWritten, settings_->fileName(), WhyNotWritable(settings_->fileName())};
}

QString QSettingsProfileStore::SetAsideIfDamaged()
{
    const QFileInfo file(settings_->fileName());
    // The file is read on first use: the keys first, so that the status is the reading's.
    const bool empty = settings_->allKeys().isEmpty();
    const bool damaged = settings_->status() != QSettings::NoError || empty;
    if (!file.isFile() || file.size() == 0 || !damaged) return {};
    const QString copy = file.filePath() + ".damaged";
    QFile::remove(copy);
    if (!QFile::copy(file.filePath(), copy)) return {};
    // Whatever QSettings made of the junk would be written back at exit.
    settings_->clear();
    return copy;
}
