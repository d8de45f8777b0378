#pragma once
#include <QString>
class QWidget;

enum class MessageIcon { None, Error, Warning, Question, Information };
// YesNoDefaultNo: Enter answers No, for a question whose Yes would lose something.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, OpenCancel, YesNoDefaultNo };
enum class MessageAnswer { Ok, Cancel, Yes, No, Open };

// Every message box of the program goes through this seam, so tests can answer
// them without a window.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual MessageAnswer Present(QWidget *owner, const QString &caption, const QString &text, MessageIcon icon,
                                  MessageButtons buttons) = 0;
};

// Installs `p` (nullptr restores the real message boxes); returns the previous one.
MessagePresenter *SetMessagePresenter(MessagePresenter *p);

// Beeps, then shows a modal box captioned with the application title.
MessageAnswer ShowMessage(const QString &text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok,
                          QWidget *owner = nullptr);
