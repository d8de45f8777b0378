/*
 * Turns the list of open documents into a JSON object and back. Loading starts from an empty
 * session and takes over only entries it can use, so a damaged file yields fewer documents rather
 * than an error.
 */
#include "lastsession.h"
#include "framework/fileio.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

QString DefaultSessionFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("session.json");
}

bool SaveLastSession(const QString &file, const LastSession &session, QString *error)
{
    QJsonArray docs;
    for (const LastSession::Document &d : session.documents) docs.append(QJsonObject{{"path", d.path}, {"line", d.line}});
    const QJsonObject root{{"documents", docs}, {"active", session.active}};
    // writableLocation only names the folder and does not create it, so it is made here before the
    // write.
    QDir().mkpath(QFileInfo(file).absolutePath());
    return WriteFileAtomically(file, QJsonDocument(root).toJson(), error);
}

LastSession LoadLastSession(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Text that is not valid JSON gives an empty object, and the code below then finds no
    // documents and no active index.
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    LastSession s;
    for (const QJsonValue &v : root.value("documents").toArray()) {
        const QJsonObject d = v.toObject();
        const QString path = d.value("path").toString();
        // A missing line reads as 0, and a negative one is raised to 0.
        if (!path.isEmpty()) s.documents << LastSession::Document{path, std::max(0, d.value("line").toInt())};
    }
    s.active = root.value("active").toInt(-1);
    // Keeps the index usable: with two documents, a stored 2 becomes -1.
    if (s.active >= s.documents.size()) s.active = -1;
    return s;
}
