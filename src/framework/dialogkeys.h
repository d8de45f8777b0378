#pragma once
class QObject;
class QWidget;

// Keys in dialogs as the program's users expect them from their desktop.

// From now on, until `owner` goes, Alt with a letter or digit that no control
// of a dialog has as its mnemonic does nothing there, instead of typing the
// letter into the field that has the focus. A key whose text is not the plain
// letter (AltGr, which some layouts deliver as Alt) and Ctrl+Alt still type.
void InstallDialogKeys(QObject *owner);

// Tab enters each group of radio buttons inside `dialog` at its checked
// button, and keeps doing so when another button of the group is checked.
void TabToCheckedRadioButtons(QWidget *dialog);
