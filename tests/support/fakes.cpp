#include "fakes.h"

ScriptedMessages::ScriptedMessages() : previous_(SetMessagePresenter(this)) {}
ScriptedMessages::~ScriptedMessages() { SetMessagePresenter(previous_); }

MessageAnswer ScriptedMessages::Present(QWidget *, const QString &caption, const QString &text, MessageIcon icon,
                                        MessageButtons buttons)
{
    texts << text;
    captions << caption;
    icons << icon;
    if (!answers.isEmpty()) return answers.takeFirst();
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

ScriptedFileDialogs::ScriptedFileDialogs()
    : previous_(SetFileDialogRunner([this](const FileDialogRequest &r) {
          requests << r;
          return answers.isEmpty() ? QStringList() : answers.takeFirst();
      }))
{
}
ScriptedFileDialogs::~ScriptedFileDialogs() { SetFileDialogRunner(previous_); }
