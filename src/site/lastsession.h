#pragma once
#include <QList>
#include <QString>

// The documents open at the last exit, kept in a file of its own beside the
// settings: their files in window order, each caret's line, the active one.
// Unsaved text is the recovery's work, not this.
struct LastSession {
    struct Document {
        QString path;
        int line = 0;   // 0-based
        bool operator==(const Document &) const = default;
    };
    QList<Document> documents;
    int active = -1;   // index into documents; -1: none
    bool operator==(const LastSession &) const = default;
};

QString DefaultSessionFile();   // "session.json" in the application's data folder

// Written whole and atomically, so that of two copies the later exit wins.
bool SaveLastSession(const QString &file, const LastSession &session, QString *error);
// A missing or unreadable file is an empty session.
LastSession LoadLastSession(const QString &file);
