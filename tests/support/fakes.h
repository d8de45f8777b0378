#pragma once
#include "framework/colordialog.h"
#include "framework/dialogrunner.h"
#include "framework/filedialogs.h"
#include "framework/launcher.h"
#include "framework/messages.h"
#include <QList>
#include <QStringList>
#include <functional>

// Answers message boxes from a script and records what was shown.
class ScriptedMessages : public MessagePresenter {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;
    MessageAnswer Present(QWidget *owner, const QString &caption, const QString &text, MessageIcon icon,
                          MessageButtons buttons) override;

    QList<MessageAnswer> answers;   // taken in order; when empty: Cancel for questions, Ok otherwise
    QStringList texts;
    QStringList captions;
    QList<MessageIcon> icons;
    QList<MessageButtons> buttons;

private:
    MessagePresenter *previous_;
};

// Answers file dialogs from a script and records the requests.
class ScriptedFileDialogs {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs();
    QList<QStringList> answers;   // taken in order; when empty: cancelled
    QList<FileDialogRequest> requests;

private:
    FileDialogRunner previous_;
};

// Records the processes and files that would have been started or opened; with
// `failure` set, each call fails for that reason.
class RecordingLauncher : public Launcher {
public:
    RecordingLauncher();
    ~RecordingLauncher() override;
    bool StartProcess(const QString &program, const QStringList &arguments, QString *error) override;
    bool OpenFile(const QString &path, QString *error) override;

    QString failure;

    struct Started {
        QString program;
        QStringList arguments;
    };
    QList<Started> started;
    QStringList opened;

private:
    Launcher *previous_;
};

// Runs wizard dialogs from a script instead of exec(): each step fills the
// dialog and calls its accept() or reject(); the run gives the dialog's result.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    QList<std::function<void(QDialog &)>> steps;   // taken in order; when empty: rejected
    int runs = 0;

private:
    DialogRunner previous_;
};

// Answers colour dialogs from a script and records the requests.
class ScriptedColorDialogs {
public:
    ScriptedColorDialogs();
    ~ScriptedColorDialogs();
    QList<ColorDialogAnswer> answers;   // taken in order; when empty: cancelled
    QList<ColorDialogRequest> requests;

private:
    ColorDialogRunner previous_;
};
