#include "formwizard.h"
#include "wizards/formdlg.h"
#include "wizards/wizardrun.h"

std::optional<WizardText> RunFormSelectWizard(QWidget *parent, const WizardContext &ctx, FormSelectTagInfo &record)
{
    record.items.clear();   // the items are not remembered from one use to the next
    return RunTagWizard<CFormSelectDlg>(parent, ctx, record, BuildFormSelectTags);
}
