#include "imagewizard.h"
#include "wizards/imagedlg.h"
#include "wizards/wizardrun.h"

std::optional<WizardText> RunImageWizard(QWidget *parent, const WizardContext &ctx, ImageTagInfo &record)
{
    return RunWizardDialog<CImageDlg>(parent, ctx, record, [](const ImageTagInfo &r, const WizardContext &c) {
        return WizardText{BuildImageTag(r, c.tagCase), QString()};
    });
}

ImageTagInfo &ImageWizardRecord()
{
    return WizardRecord<ImageTagInfo>();
}
