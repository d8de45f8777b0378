#pragma once
#include "framework/filedialogs.h"
#include "framework/messages.h"
#include <QList>
#include <QStringList>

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
