#include "FuzzInput.h"
#include "StorageSnapshotFuzzRun.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::startQuietApplication(argc, argv);
    return 0;
}

// One cache for every input: each read starts by clearing what the last one left.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static StorageSnapshotFuzzRun run;
    run.read(fuzz_support::bytesOf(data, size));
    return 0;
}
