#pragma once
#include <QColor>
#include <QList>
#include <functional>
class QWidget;

// A request for the platform's full colour dialog.
struct ColorDialogRequest {
    QWidget *parent = nullptr;
    QColor initial;
    QList<QColor> customColors;   // the dialog's sixteen custom colours
};

// Its answer; the colours are meaningful only when `accepted`.
struct ColorDialogAnswer {
    bool accepted = false;
    QColor color;
    QList<QColor> customColors;   // as the user left them
};

// Every colour dialog goes through this seam, so tests can answer it.
using ColorDialogRunner = std::function<ColorDialogAnswer(const ColorDialogRequest &)>;
ColorDialogRunner SetColorDialogRunner(ColorDialogRunner runner);   // empty restores the real dialog
ColorDialogAnswer RunColorDialog(const ColorDialogRequest &request);
