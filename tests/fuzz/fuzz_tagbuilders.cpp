/*
 * Fills a record for each tag builder from the fuzzer's bytes and builds the tag. The results are
 * dropped, so what counts as a failure is a crash or a sanitizer report. All reads come from one
 * FuzzInput in sequence, so their order decides what a saved input means: a read added or moved
 * shifts the fields after it.
 */
#include "fuzzinput.h"
#include "newdoc/pagetemplate.h"
#include "wizards/dynamicimagetag.h"
#include "wizards/fonttag.h"
#include "wizards/forminputtag.h"
#include "wizards/formtag.h"
#include "wizards/frametag.h"
#include "wizards/imagetag.h"
#include "wizards/linktag.h"
#include "wizards/marqueetag.h"
#include "wizards/tabletag.h"

// Used for the plain image and again for the one inside the dynamic image; each call reads on from
// where the input stands, so the two can differ.
static ImageTagInfo ImageFrom(FuzzInput &in)
{
    ImageTagInfo image;
    // Any byte from 0 to 255 is let through, so the builder also meets alignments outside its
    // list.
    image.alignment = in.Byte();
    image.width = in.Int();
    image.height = in.Int();
    image.flags = uint32_t(in.Int());
    image.fileName = in.Text();
    image.alternateText = in.Text();
    image.mapName = in.Text();
    return image;
}

// Every tag builder, on a record filled from the fuzzer's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    // Bit 1 picks the tag case and bit 2 the markup for the builders below; bit 4 sets the
    // switches of the form input.
    const uint8_t options = in.Byte();
    const int tagCase = options & 1;
    const PageMarkup markup = options & 2 ? PageMarkup::Html5 : PageMarkup::Classic;
    BuildImageTag(ImageFrom(in), tagCase, markup);

    DynamicImageTagInfo dynamic;
    dynamic.loopCount = in.Int();
    dynamic.videoFlags = uint32_t(in.Int());
    dynamic.dynamicFile = in.Text();
    dynamic.image = ImageFrom(in);
    BuildDynamicImageTag(dynamic, tagCase, markup);

    MarqueeTagInfo marquee;
    marquee.alignment = in.Byte();
    marquee.behavior = in.Byte();
    marquee.direction = in.Byte();
    marquee.width = in.Int();
    marquee.height = in.Int();
    marquee.scrollAmount = in.Int();
    marquee.scrollDelay = in.Int();
    marquee.loopCount = in.Int();
    marquee.background = uint32_t(in.Int());
    marquee.flags = uint32_t(in.Int());
    BuildMarqueeTags(marquee, tagCase, markup);

    FrameTagInfo frame;
    frame.alignment = in.Byte();
    frame.width = in.Int();
    frame.height = in.Int();
    frame.flags = uint32_t(in.Int());
    frame.name = in.Text();
    frame.source = in.Text();
    BuildFrameTag(frame, tagCase, markup);

    // Read ahead of the text because both the prefix and the record need it.
    const int method = in.Byte();
    const LinkTagInfo link{PrefixedDestination(in.Text(), method, markup), uint8_t(method)};
    BuildLinkTags(link, tagCase, markup);

    // A null date in place of today's keeps a saved input repeatable on another day.
    NewDocumentInfo page{QDate()};
    page.fixed = in.Byte() & 1;
    page.repeat = in.Byte() & 1;
    for (NewDocumentInfo::Color &c : page.colors) c = {(in.Byte() & 1) != 0, COLORREF(in.Int())};
    page.size = in.Int();
    for (QString *text : {&page.author, &page.creationDate, &page.image, &page.soundFile, &page.face, &page.title})
        *text = in.Text();
    BuildPageTemplate(page, tagCase, in.Text(), markup);

    TableTagInfo table;
    table.alignment = in.Byte();
    table.verticalAlignment = in.Byte();
    table.width = in.Int();
    table.height = in.Int();
    table.border = in.Int();
    table.backgroundColor = COLORREF(in.Int());
    table.depressedBorderColor = COLORREF(in.Int());
    table.flags = uint32_t(in.Int());
    table.backgroundImage = in.Text();
    // Byte 255 becomes -1. The narrow types also bound the work: at most 127 rows by 255 columns.
    table.rows = int8_t(in.Byte());   // a negative count too
    table.columns = in.Byte();
    table.headerRow = in.Byte() & 1;
    BuildTableTags(table, tagCase, markup);

    FontTagInfo font;
    font.color = COLORREF(in.Int());
    font.flags = uint32_t(in.Int());
    font.face = in.Text();
    font.size = in.Text();
    BuildFontTags(font, tagCase, markup);
    SampleSizeStep(true, font.size);
    SampleFace(true, font.face);

    FormInputTagInfo input;
    input.type = in.Byte();
    input.alignment = in.Byte();
    input.checked = in.Byte();
    input.width = in.Int();
    input.height = in.Int();
    input.maxLength = in.Int();
    input.name = in.Text();
    input.value = in.Text();
    input.source = in.Text();
    // One bit drives three switches, so they are tried all on or all off, not in mixtures.
    input.required = input.multiple = input.withLabel = (options & 4) != 0;
    for (QString *text : {&input.id, &input.placeholder, &input.min, &input.pattern, &input.label}) *text = in.Text();
    BuildFormInputTag(input, tagCase, markup);

    // Braces evaluate from left to right, so the action is read before the method byte; ordinary
    // function arguments would give no such order.
    BuildFormTags(FormTagInfo{in.Text(), (in.Byte() & 1) != 0}, tagCase, markup);
    FormSelectTagInfo select;
    select.size = uint32_t(in.Int());
    select.multiple = in.Byte();
    select.name = in.Text();
    // An empty field ends the list, and the loop relies on getting one when the bytes run out.
    for (QByteArray item = in.Field(); !item.isEmpty(); item = in.Field()) select.items << QString::fromUtf8(item);
    BuildFormSelectTags(select, tagCase, markup);
    return 0;
}
