#pragma once
#include <QStringList>
class ProfileStore;

// The File menu's list of the most recently opened or saved files, newest first.
class RecentFileList {
public:
    explicit RecentFileList(int size = 4) : size_(size) {}
    void Load(const ProfileStore &store);
    void Save(ProfileStore &store) const;
    void Add(const QString &path);     // moves an existing entry to the front
    void Remove(int index);
    // Adds `others` after this list's own entries, as far as there is room.
    void Append(const QStringList &others);
    const QStringList &files() const { return files_; }
    int size() const { return size_; }

private:
    int size_;
    QStringList files_;
};
