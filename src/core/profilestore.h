#pragma once
#include "core/writeresult.h"
#include <QMap>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <cstdint>

// The per-user settings store, reached by section and value name. Integers keep
// 32-bit semantics: what is written reads back exactly.
class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    virtual int32_t GetProfileInt(const QString &section, const QString &name, int32_t def) const = 0;
    virtual void WriteProfileInt(const QString &section, const QString &name, int32_t value) = 0;
    virtual QString GetProfileString(const QString &section, const QString &name, const QString &def) const = 0;
    virtual void WriteProfileString(const QString &section, const QString &name, const QString &value) = 0;
    // Names of the subkeys directly below `section` (the custom tag list keeps one per tag).
    virtual QStringList Subkeys(const QString &section) const = 0;
    // Removes `section` with its values and subkeys.
    virtual void DeleteSection(const QString &section) = 0;
    // Opaque blobs such as the toolbar layout.
    virtual QByteArray GetProfileBinary(const QString &section, const QString &name) const = 0;
    virtual void WriteProfileBinary(const QString &section, const QString &name, const QByteArray &value) = 0;

    // Every stored value, keyed "section/name" with '/' between subkeys: what the
    // exit compares to keep another running copy's changes (settingsmerge.h).
    virtual QMap<QString, QVariant> Values() const = 0;
    virtual void SetValue(const QString &key, const QVariant &value) = 0;
    virtual void RemoveValue(const QString &key) = 0;
    // Writes what is pending and reads again what other programs wrote. Answers
    // Ok, or FileNotWritten with the store's file and the system's reason.
    virtual WriteResult Sync() = 0;
};

// Keeps everything in memory; for tests and for running without a settings file.
class MemoryProfileStore : public ProfileStore {
public:
    int32_t GetProfileInt(const QString &section, const QString &name, int32_t def) const override;
    void WriteProfileInt(const QString &section, const QString &name, int32_t value) override;
    QString GetProfileString(const QString &section, const QString &name, const QString &def) const override;
    void WriteProfileString(const QString &section, const QString &name, const QString &value) override;
    QStringList Subkeys(const QString &section) const override;
    void DeleteSection(const QString &section) override;
    QByteArray GetProfileBinary(const QString &section, const QString &name) const override;
    void WriteProfileBinary(const QString &section, const QString &name, const QByteArray &value) override;
    QMap<QString, QVariant> Values() const override { return values_; }
    void SetValue(const QString &key, const QVariant &value) override { values_[key] = value; }
    void RemoveValue(const QString &key) override { values_.remove(key); }
    WriteResult Sync() override { return {}; }

    // Every value written, keyed "section/name", in write order; lets tests check order.
    const QStringList &writeLog() const { return log_; }
    const QStringList &readLog() const { return reads_; }
    bool contains(const QString &section, const QString &name) const;

private:
    // Like QSettings, a backslash in a section separates subkeys.
    static QString key(const QString &section, const QString &name) { return QString(section).replace('\\', '/') + '/' + name; }
    QMap<QString, QVariant> values_;
    QStringList log_;
    mutable QStringList reads_;
};
