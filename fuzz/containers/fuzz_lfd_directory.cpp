/*
 * Feeds each fuzzer input to ReadLFDDirectory through RunDirectoryReader, which aborts on bad
 * entries.
 */
#include "containers/lfd_dir.h"

#include "fuzz_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return dw::fuzz::RunDirectoryReader(dw::ReadLFDDirectory, data, size);
}
