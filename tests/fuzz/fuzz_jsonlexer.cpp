/*
 * Fuzzes the JSON lexer through a shared harness, which is initialised once before the first
 * input.
 */
#include "librarylexer.h"
#include <Qsci/qscilexerjson.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    librarylexer::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return librarylexer::Run(data, size, new QsciLexerJSON);
}
