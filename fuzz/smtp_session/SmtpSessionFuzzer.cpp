#include "FuzzInput.h"
#include "SmtpFuzzServer.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::startQuietApplication(argc, argv);
    return 0;
}

// The input is everything the server says, from the greeting on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SmtpFuzzServer server;
    server.serve(fuzz_support::bytesOf(data, size));
    return 0;
}
