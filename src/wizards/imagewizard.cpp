#include "imagewizard.h"
#include "wizards/imagedlg.h"
#include "wizards/wizardrun.h"

std::optional<WizardText> RunImageWizard(QWidget *parent, const WizardContext &ctx, ImageTagInfo &record)
{
    return RunTagWizard<CImageDlg>(parent, ctx, record, BuildImageTag);
}

ImageTagInfo &ImageWizardRecord()
{
    return WizardRecord<ImageTagInfo>();
}
