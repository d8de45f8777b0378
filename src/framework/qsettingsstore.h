#pragma once
#include "core/profilestore.h"
#include <QSettings>
#include <memory>

// The real store: QSettings("Vellicor", "Marrowquill"), or an INI file of the
// caller's choosing so that tests never touch the user's settings.
class QSettingsProfileStore : public ProfileStore {
public:
    QSettingsProfileStore();                              // the user's own settings
    explicit QSettingsProfileStore(const QString &iniFile);

    int32_t GetProfileInt(const QString &section, const QString &name, int32_t def) const override;
    void WriteProfileInt(const QString &section, const QString &name, int32_t value) override;
    QString GetProfileString(const QString &section, const QString &name, const QString &def) const override;
    void WriteProfileString(const QString &section, const QString &name, const QString &value) override;
    QStringList Subkeys(const QString &section) const override;
    void DeleteSection(const QString &section) override;
    QByteArray GetProfileBinary(const QString &section, const QString &name) const override;
    void WriteProfileBinary(const QString &section, const QString &name, const QByteArray &value) override;
    QMap<QString, QVariant> Values() const override;
    void SetValue(const QString &key, const QVariant &value) override;
    void RemoveValue(const QString &key) override;
    WriteResult Sync() override;

    void Flush() { settings_->sync(); }

    // A settings file that holds something but nothing readable is copied aside
    // before it would be overwritten at exit, and the store starts empty;
    // answers the copy's path, or empty when the file is fine (or is no file,
    // as the registry) or could not be copied (the store is then left alone).
    QString SetAsideIfDamaged();
    QSettings &settings() { return *settings_; }

private:
    std::unique_ptr<QSettings> settings_;
};
