#include "viewfeatures.h"
#include "checkpage/checkpagecommands.h"
#include "emmet/emmetcommands.h"
#include "site/sitecommands.h"
#include "wizards/wizardcommands.h"

void RegisterViewFeatures(CHTMLView &view)
{
    RegisterWizardCommands(view);
    RegisterCheckPageCommands(view);
    RegisterSiteCommands(view);
    RegisterEmmetCommands(view);
}
