#include "viewfeatures.h"
#include "checkpage/checkpagecommands.h"
#include "wizards/wizardcommands.h"

void RegisterViewFeatures(CHTMLView &view)
{
    RegisterWizardCommands(view);
    RegisterCheckPageCommands(view);
}
