/*
 * Feeds the fuzzer's bytes to CHtmlLexer in its XML mode through the shared librarylexer run.
 */
#include "librarylexer.h"
#include "editor/htmllexer.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    librarylexer::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return librarylexer::Run(data, size, new CHtmlLexer(nullptr, true));
}
