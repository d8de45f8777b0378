#include "forminputtag.h"
#include "wizards/tagpieces.h"

QString BuildFormInputTag(const FormInputTagInfo &info, int tagCase)
{
    using F = FormInputTagInfo;
    const TagCaser cased{tagCase};

    // An input of type "textarea" would show as a one-line field in a browser.
    if (info.type == F::TextArea)
        return cased("<textarea name=\"") + info.name + u'"' + cased(" cols=") + TagNumber(info.width)
               + cased(" rows=") + TagNumber(info.height) + cased(" maxlength=") + TagNumber(info.maxLength) + u'>'
               + info.value + cased("</textarea>");

    QString tag = cased("<input") + cased(" name=\"") + info.name + cased("\" type=");
    if (info.type < kFormInputTypes.size()) tag += cased(kFormInputTypes[info.type].htmlType);
    if (!info.value.isEmpty()) tag += cased(" value=\"") + info.value + u'"';
    if (info.type == F::Image && !info.source.isEmpty()) tag += cased(" src=\"") + info.source + u'"';
    if ((info.type == F::CheckBox || info.type == F::Radio) && info.checked) tag += cased(" checked");
    if (info.type == F::Image) tag += cased(" align=") + TagWord(kFormInputAlignWords, info.alignment, cased);
    if (info.type == F::Password || info.type == F::Text)
        tag += cased(" size=") + TagNumber(info.width) + cased(" maxlength=") + TagNumber(info.maxLength);
    return tag + u'>';
}
