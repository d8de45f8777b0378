#include "fuzzinput.h"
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
    return 0;
}
