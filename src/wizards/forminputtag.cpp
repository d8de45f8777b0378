/*
 * Turns a Form Input record into the text of one field. BuildFormInputTag() splits on the page's
 * markup: the classic form is put together in place, the HTML5 form in Html5InputTag(). Both write
 * a text area as an element of its own and return early, then build an input tag piece by piece.
 * The record keeps values for types other than the current one, so the code tests the type or its
 * table row before writing most attributes.
 */
#include "forminputtag.h"
#include "wizards/tagpieces.h"

Html5InputAttributes InputHtml5Attributes(unsigned type)
{
    if (type < kFormInputHtml5Attributes.size()) return kFormInputHtml5Attributes[type];
    // Smaller indexes have returned above, so the subtraction cannot wrap. Index 13 becomes row 4,
    // Number, which takes the range attributes.
    if (type - kFirstHtml5InputType < kHtml5InputTypes.size())
        return kHtml5InputTypes[type - kFirstHtml5InputType].attributes;
    return {};
}

namespace {

// The id the field gets: the one typed, or its name when a label needs one.
QString FieldId(const FormInputTagInfo &info)
{
    // A label is tied to its field by an id, so the name stands in when none was typed. Without a
    // label an empty id stays empty and no id attribute is written.
    return info.id.isEmpty() && info.withLabel ? info.name : info.id;
}

// The HTML5 attributes `info`'s type takes, those with a value.
QString Html5Attributes(const FormInputTagInfo &info, const TagCaser &cased)
{
    const Html5InputAttributes a = InputHtml5Attributes(info.type);
    QString text;
    // The name comes with its leading space and equals sign, so a skipped attribute leaves nothing
    // behind. The case setting applies to the name, not to the user's value.
    auto add = [&](bool takes, const char *name, const QString &value) {
        if (takes && !value.isEmpty()) text += cased(name) + u'"' + value + u'"';
    };
    // A flag attribute is the bare word: its presence means true, so there is no value to write.
    if (a.required && info.required) text += cased(" required");
    add(a.placeholder, " placeholder=", info.placeholder);
    add(a.autocomplete, " autocomplete=", info.autocomplete);
    add(a.range, " min=", info.min);
    add(a.range, " max=", info.max);
    add(a.range, " step=", info.step);
    add(a.pattern, " pattern=", info.pattern);
    if (a.multiple && info.multiple) text += cased(" multiple");
    return text;
}

QString Html5InputTag(const FormInputTagInfo &info, const TagCaser &cased)
{
    using F = FormInputTagInfo;
    auto number = [&cased](int32_t n) { return cased.Value(TagNumber(n)); };
    const QString id = FieldId(info);
    const QString idAttribute = id.isEmpty() ? QString() : cased(" id=\"") + id + u'"';
    QString tag;
    // Uses the same id as the field's own attribute, which is what links the two. With the name
    // "mail" and neither id nor label text, the label is for "mail" and also reads "mail".
    if (info.withLabel)
        tag = cased("<label for=\"") + id + u'"' + u'>' + (info.label.isEmpty() ? info.name : info.label)
              + cased("</label>") + u' ';

    if (info.type == F::TextArea)
        return tag + cased("<textarea") + idAttribute + cased(" name=\"") + info.name + u'"' + cased(" cols=")
               + number(info.width) + cased(" rows=") + number(info.height) + cased(" maxlength=")
               + number(info.maxLength) + Html5Attributes(info, cased) + u'>' + info.value + cased("</textarea>");

    const bool html5Type = info.type >= kFirstHtml5InputType;
    // The index is looked up in the classic table first and then, less 9, in the HTML5 one: 7 is
    // "text" and 11 is row 2, "tel".
    const char *type = info.type < kFormInputTypes.size() ? kFormInputTypes[info.type].htmlType
                       : info.type - kFirstHtml5InputType < kHtml5InputTypes.size()
                           ? kHtml5InputTypes[info.type - kFirstHtml5InputType].htmlType
                           : nullptr;
    tag += cased("<input") + idAttribute + cased(" name=\"") + info.name + cased("\" type=\"")
           + (type ? cased(type) : QString()) + u'"';
    // The table decides here, so an Image or File field gets no value even if the record holds
    // one. The classic branch writes the value without asking the type.
    const bool takesValue = html5Type ? kHtml5InputTypes[info.type - kFirstHtml5InputType].value
                                      : info.type < kFormInputTypes.size() && kFormInputTypes[info.type].value;
    if (takesValue && !info.value.isEmpty()) tag += cased(" value=\"") + info.value + u'"';
    if (info.type == F::Image) {
        if (!info.source.isEmpty()) tag += cased(" src=\"") + info.source + u'"';
        // HTML5 wants a text for an image button; its name is the one the wizard has.
        tag += cased(" alt=\"") + info.name + u'"';
        const QString align = TagWord(kFormInputAlignWords, info.alignment, cased);
        // The alignment word is lowered because it becomes a CSS value here and should not follow
        // the tag case.
        if (!align.isEmpty()) tag += StyleAttribute({QStringLiteral("vertical-align: ") + align.toLower()}, cased);
    }
    if ((info.type == F::CheckBox || info.type == F::Radio) && info.checked) tag += cased(" checked");
    // One flag serves both size and maxlength, since the HTML5 rows that use a width are the same
    // ones that use a maximum length.
    const bool sized = html5Type ? kHtml5InputTypes[info.type - kFirstHtml5InputType].width
                                 : info.type == F::Password || info.type == F::Text;
    if (sized) tag += cased(" size=") + number(info.width) + cased(" maxlength=") + number(info.maxLength);
    return tag + Html5Attributes(info, cased) + u'>';
}

} // namespace

QString BuildFormInputTag(const FormInputTagInfo &info, int tagCase, PageMarkup markup)
{
    using F = FormInputTagInfo;
    const TagCaser cased{tagCase, markup};
    if (cased.html5()) return Html5InputTag(info, cased);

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
    // Text Area uses a width and a maximum length too, but has already returned with its own
    // attributes.
    if (info.type == F::Password || info.type == F::Text)
        tag += cased(" size=") + TagNumber(info.width) + cased(" maxlength=") + TagNumber(info.maxLength);
    return tag + u'>';
}
