#pragma once
#include <QFont>
#include <functional>
#include <optional>
class QWidget;

// The font dialog goes through this seam so tests can answer it. The answer is
// the chosen font, or nothing when the user cancelled.
using FontChooser = std::function<std::optional<QFont>(const QFont &initial, QWidget *parent)>;
FontChooser SetFontChooser(FontChooser chooser);   // empty restores the real dialog
std::optional<QFont> ChooseFont(const QFont &initial, QWidget *parent);
