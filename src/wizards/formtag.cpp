/*
 * Builds the tags of a form and of a selection list as a start and an end text, with names in the
 * case the caller chose.
 */
#include "formtag.h"
#include "wizards/tagpieces.h"

WizardText BuildFormTags(const FormTagInfo &info, int tagCase, PageMarkup markup)
{
    const TagCaser cased{tagCase, markup};
    // HTML5 wants an action that is not empty; without one the form goes to its own page.
    const QString action =
        cased.html5() && info.action.isEmpty() ? QString() : cased(" action=\"") + info.action + u'"';
    const QString start = cased("<form") + action + cased(" method=") + cased.CasedValue(info.post ? "post" : "get") + u'>';
    return WizardText{start, cased("</form>")};
}

WizardText BuildFormSelectTags(const FormSelectTagInfo &info, int tagCase, PageMarkup markup)
{
    const TagCaser cased{tagCase, markup};
    QString start = cased("<select name=\"") + info.name + u'"' + cased(" size=") + cased.Value(QString::number(info.size));
    if (info.multiple) start += cased(" multiple");
    start += u'>';
    const QString end = cased("</select>");
    // Without items the two tags stay apart. With items the whole element goes into the first text
    // and the second is empty: items A and B give the select tag, two option lines and the end
    // tag.
    if (info.items.isEmpty()) return WizardText{start, end};

    start += QStringLiteral("\r\n");
    for (const QString &item : info.items)
        start += cased("<option value=\"") + item + u'"' + u'>' + item + QStringLiteral("\r\n");
    return WizardText{start + end, QString()};
}
