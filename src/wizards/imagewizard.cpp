#include "imagewizard.h"
#include "framework/dialogrunner.h"
#include "wizards/imagedlg.h"

std::optional<WizardText> RunImageWizard(QWidget *parent, const WizardContext &ctx, ImageTagInfo &record)
{
    CImageDlg dlg(parent, &record, ctx);
    if (RunModal(dlg) != QDialog::Accepted) return std::nullopt;
    return WizardText{BuildImageTag(record, ctx.tagCase), QString()};
}

ImageTagInfo &ImageWizardRecord()
{
    static ImageTagInfo record;
    return record;
}
