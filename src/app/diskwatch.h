#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class CHTMLApp;
class CHTMLDocument;

// Notices when another program changes, replaces or removes the file of an open
// document, and asks the user what to do; nothing is reloaded without a Yes.
// The watcher misses some changes (network folders, some editors' ways of
// saving), so every activation of the program or of a document window looks too.
class DiskWatch : public QObject {
    Q_OBJECT
public:
    explicit DiskWatch(CHTMLApp &app);

    void Check(CHTMLDocument *doc);
    void CheckAll();

private:
    void Resync();
    void OnFileChanged(const QString &path);

    CHTMLApp &app_;
    QFileSystemWatcher watcher_;
    bool asking_ = false;   // one question at a time: a question's window activates others
    QTimer retry_;          // looks again once another dialog has closed
};
