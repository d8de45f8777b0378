#include "fakes.h"
#include <QDialog>

ScriptedMessages::ScriptedMessages() : previous_(SetMessagePresenter(this)) {}
ScriptedMessages::~ScriptedMessages() { SetMessagePresenter(previous_); }

MessageAnswer ScriptedMessages::Present(QWidget *, const QString &caption, const QString &text, MessageIcon icon,
                                        MessageButtons shownButtons)
{
    texts << text;
    captions << caption;
    icons << icon;
    buttons << shownButtons;
    if (!answers.isEmpty()) return answers.takeFirst();
    return shownButtons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

// The runner captures this; previous_ is declared last, so both lists exist before it is
// installed.
ScriptedFileDialogs::ScriptedFileDialogs()
    : previous_(SetFileDialogRunner([this](const FileDialogRequest &r) {
          requests << r;
          return answers.isEmpty() ? QStringList() : answers.takeFirst();
      }))
{
}
ScriptedFileDialogs::~ScriptedFileDialogs() { SetFileDialogRunner(previous_); }

RecordingLauncher::RecordingLauncher() : previous_(SetLauncher(this)) {}
RecordingLauncher::~RecordingLauncher() { SetLauncher(previous_); }
bool RecordingLauncher::StartProcess(const QString &program, const QStringList &arguments, QString *error)
{
    started << Started{program, arguments};
    *error = failure;
    // An empty failure means success, and the error text is then set to empty as well.
    return failure.isEmpty();
}
bool RecordingLauncher::OpenFile(const QString &path, QString *error)
{
    opened << path;
    *error = failure;
    return failure.isEmpty();
}

ScriptedDialogs::ScriptedDialogs()
    : previous_(SetDialogRunner([this](QDialog &dlg) {
          ++runs;
          // The step leaves the list before it runs, so a dialog opened from inside a step takes
          // the one after it.
          if (steps.isEmpty()) dlg.reject();
          else steps.takeFirst()(dlg);
          return dlg.result();
      }))
{
}
ScriptedDialogs::~ScriptedDialogs() { SetDialogRunner(previous_); }

ScriptedColorDialogs::ScriptedColorDialogs()
    : previous_(SetColorDialogRunner([this](const ColorDialogRequest &r) {
          requests << r;
          return answers.isEmpty() ? ColorDialogAnswer() : answers.takeFirst();
      }))
{
}
ScriptedColorDialogs::~ScriptedColorDialogs() { SetColorDialogRunner(previous_); }
