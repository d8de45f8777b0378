/*
 * Hands the view to the register functions for wizards, page checking, site, spelling and Emmet,
 * one after the other.
 */
#include "viewfeatures.h"
#include "checkpage/checkpagecommands.h"
#include "emmet/emmetcommands.h"
#include "site/sitecommands.h"
#include "spelling/spellingcommands.h"
#include "wizards/wizardcommands.h"

void RegisterViewFeatures(CHTMLView &view)
{
    RegisterWizardCommands(view);
    RegisterCheckPageCommands(view);
    RegisterSiteCommands(view);
    RegisterSpellingCommands(view);
    RegisterEmmetCommands(view);
}
