#include "fuzzinput.h"
#include "newdoc/pagetemplate.h"
#include "wizards/imagetag.h"

// Every tag builder, on a record filled from the fuzzer's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const int tagCase = in.Byte() & 1;
    ImageTagInfo image;
    image.alignment = in.Byte();
    image.width = in.Int();
    image.height = in.Int();
    image.flags = uint32_t(in.Int());
    image.fileName = in.Text();
    image.alternateText = in.Text();
    image.mapName = in.Text();
    BuildImageTag(image, tagCase);

    NewDocumentInfo page{QDate()};
    page.fixed = in.Byte() & 1;
    page.repeat = in.Byte() & 1;
    for (NewDocumentInfo::Color &c : page.colors) c = {(in.Byte() & 1) != 0, COLORREF(in.Int())};
    page.size = in.Int();
    for (QString *text : {&page.author, &page.creationDate, &page.image, &page.soundFile, &page.face, &page.title})
        *text = in.Text();
    BuildPageTemplate(page, tagCase, in.Text());
    return 0;
}
