#include "FuzzInput.h"
#include "UdpRelayFuzzRun.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::startQuietApplication(argc, argv);
    return 0;
}

// A fresh pool per input: what one datagram taught the relay (the talker's address, its recent vectors) must
// not decide how the next is read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    UdpRelayFuzzRun().receive(fuzz_support::bytesOf(data, size));
    return 0;
}
