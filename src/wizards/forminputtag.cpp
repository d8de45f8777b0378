#include "forminputtag.h"
#include "wizards/tagpieces.h"

QString BuildFormInputTag(const FormInputTagInfo &info, int tagCase, PageMarkup markup)
{
    using F = FormInputTagInfo;
    const TagCaser cased{tagCase, markup};
    auto number = [&cased](int32_t n) { return cased.Value(TagNumber(n)); };

    // An input of type "textarea" would show as a one-line field in a browser.
    if (info.type == F::TextArea)
        return cased("<textarea name=\"") + info.name + u'"' + cased(" cols=") + number(info.width)
               + cased(" rows=") + number(info.height) + cased(" maxlength=") + number(info.maxLength) + u'>'
               + info.value + cased("</textarea>");

    QString tag = cased("<input") + cased(" name=\"") + info.name + cased("\" type=");
    if (info.type < kFormInputTypes.size()) tag += cased.CasedValue(kFormInputTypes[info.type].htmlType);
    if (!info.value.isEmpty()) tag += cased(" value=\"") + info.value + u'"';
    if (info.type == F::Image && !info.source.isEmpty()) tag += cased(" src=\"") + info.source + u'"';
    // HTML5 wants a text for an image button; its name is the one the wizard has.
    if (info.type == F::Image && cased.html5()) tag += cased(" alt=\"") + info.name + u'"';
    if ((info.type == F::CheckBox || info.type == F::Radio) && info.checked) tag += cased(" checked");
    if (info.type == F::Image) {
        const QString align = TagWord(kFormInputAlignWords, info.alignment, cased);
        // The align attribute is obsolete in HTML5; the image button keeps its place by a style.
        if (!cased.html5()) tag += cased(" align=") + align;
        else if (!align.isEmpty()) tag += StyleAttribute({QStringLiteral("vertical-align: ") + align.toLower()}, cased);
    }
    if (info.type == F::Password || info.type == F::Text)
        tag += cased(" size=") + number(info.width) + cased(" maxlength=") + number(info.maxLength);
    return tag + u'>';
}
