#include "formtag.h"
#include "wizards/tagpieces.h"

WizardText BuildFormTags(const FormTagInfo &info, int tagCase)
{
    const TagCaser cased{tagCase};
    const QString start =
        cased("<form action=\"") + info.action + u'"' + cased(" method=") + cased(info.post ? "post" : "get") + u'>';
    return WizardText{start, cased("</form>")};
}

WizardText BuildFormSelectTags(const FormSelectTagInfo &info, int tagCase)
{
    const TagCaser cased{tagCase};
    QString start = cased("<select name=\"") + info.name + u'"' + cased(" size=") + QString::number(info.size);
    if (info.multiple) start += cased(" multiple");
    start += u'>';
    const QString end = cased("</select>");
    if (info.items.isEmpty()) return WizardText{start, end};

    start += QStringLiteral("\r\n");
    for (const QString &item : info.items)
        start += cased("<option value=\"") + item + u'"' + u'>' + item + QStringLiteral("\r\n");
    return WizardText{start + end, QString()};
}
