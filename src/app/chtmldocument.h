#pragma once
#include "framework/commandrouting.h"
#include "framework/fileio.h"
#include <QList>
#include <QObject>
#include <QString>
#include "framework/messages.h"
#include <future>

class CHTMLView;

// An HTML file held as the exact bytes of its view's editor.
class CHTMLDocument : public QObject, public CommandTarget {
    Q_OBJECT
public:
    explicit CHTMLDocument(QObject *parent = nullptr);

    QString title() const { return title_; }
    void SetTitle(const QString &title);
    QString pathName() const { return path_; }
    void SetPathName(const QString &path, bool addToRecent = true);   // also sets the title

    bool IsModified() const;
    void SetModifiedFlag(bool modified);
    // Marks the document modified while its text stays as it is (its file went
    // away, or it was restored from a recovery copy); a save clears it.
    void MarkModified();

    const QList<CHTMLView *> &views() const { return views_; }
    CHTMLView *firstView() const { return views_.value(0); }
    void AddView(CHTMLView *view);
    void RemoveView(CHTMLView *view);

    // Reads `path` into the first view; false with `error` set when it cannot be read.
    bool OnOpenDocument(const QString &path, QString *error);
    // Writes the first view's bytes to `path`; false with `error` set on failure,
    // or empty when the user kept a file that another program changed meanwhile.
    bool OnSaveDocument(const QString &path, QString *error);
    // The standard save: Save As for a document without a path. Reports failures.
    bool DoFileSave();
    bool DoSave(const QString &path);
    // The framework's question before a modified document closes; false: cancelled.
    bool SaveModified();
    // Saves a modified document, asking first when `prompt` is set and Autosave is
    // off; an untitled one gets the program's own Save dialog. False: stop.
    virtual bool SaveIfModified(bool prompt);

    // What the document knows of its file on disk, for noticing other programs' changes.
    struct DiskRecord {
        FileStamp read;        // what was read or written last
        FileStamp declined;    // a change the user chose not to reload
        bool toldMissing = false;
        bool recovered = false;   // the text shown came from a recovery copy
    };
    DiskRecord &disk()
    {
        TakeDigest();
        return disk_;
    }
    // Reads the file again in place of the text, as one undo step. False with
    // `error` set when it cannot be read; the text is then unchanged.
    bool ReloadFromDisk(QString *error);

signals:
    void titleChanged();
    void modifiedChanged(bool modified);
    void saved();   // the bytes are in the file
    void contentsChanged();   // sent as a change begins, whatever made it

private:
    MessageAnswer AskToSave() const;   // "Save changes to %s?"
    bool ConfirmOverwriteIfChanged(const QString &target);
    bool AskToOverwriteChanged(const QString &path) const;
    QString ChooseSavePath(const QString &filter, const QString &suffix, const QString &initial) const;
    // The digest of the bytes read, once the thread computing it is done.
    void TakeDigest();

    QString title_;
    QString path_;
    QList<CHTMLView *> views_;
    DiskRecord disk_;
    std::future<QByteArray> digest_;   // of a small file just read, computed apart
    bool markedModified_ = false;
};
