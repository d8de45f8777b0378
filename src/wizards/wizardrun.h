#pragma once
#include "core/wizardcontext.h"
#include "framework/dialogrunner.h"
#include <QDialog>
#include <optional>
#include <type_traits>

class QWidget;

// The run every tag wizard shares: its dialog moves `record` in and, on OK, out
// of its controls; `build` then makes the text that takes the selection's place.
// Cancel leaves the record as it was and gives nothing.
template <class Dlg, class Info, class Build>
std::optional<WizardText> RunWizardDialog(QWidget *parent, const WizardContext &ctx, Info &record, Build build)
{
    Dlg dlg(parent, &record, ctx);
    if (RunModal(dlg) != QDialog::Accepted) return std::nullopt;
    return build(record, ctx);
}

// The run of a wizard whose text comes from its record, the tag case and the page's markup alone;
// `build` gives the start text (a QString) or both texts (a WizardText).
template <class Dlg, class Info, class Text>
std::optional<WizardText> RunTagWizard(QWidget *parent, const WizardContext &ctx, Info &record,
                                       Text (*build)(const Info &, int tagCase, PageMarkup markup))
{
    return RunWizardDialog<Dlg>(parent, ctx, record, [build](const Info &r, const WizardContext &c) {
        if constexpr (std::is_same_v<Text, WizardText>) return build(r, c.tagCase, c.markup);
        else return WizardText{build(r, c.tagCase, c.markup), QString()};
    });
}

// A wizard's record for the program run: made on first use, holding the values of the last OK.
template <class Info> Info &WizardRecord()
{
    static Info record;
    return record;
}
