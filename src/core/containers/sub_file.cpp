/*
 * Callers see positions relative to the entry: Fseek adds FOffset and Fpos takes it off again,
 * over a disk handle that the constructor leaves at the entry's first byte.
 */
#include "containers/sub_file.h"

#include "base/errors.h"
#include "containers/paths.h"

#include <climits>

namespace dw {

TSubFile::TSubFile(const std::string& containerPath, const std::string& entryName, std::int32_t offset,
                   std::int32_t size)
    : FOffset(offset), FSize(size), FFile(std::make_unique<TDiskFile>(containerPath, TDiskFile::Mode::Read)),
      FFullName(containerPath + ">" + entryName) {
    FFile->Fseek(FOffset);
}

std::string TSubFile::GetShortName() const { return PathName(FFullName); }

std::int32_t TSubFile::Fread(void* buf, std::int32_t count) { return FFile->Fread(buf, count); }

std::int32_t TSubFile::Fpos() { return FFile->Fpos() - FOffset; }

void TSubFile::Fseek(std::int32_t pos) {
    // The sum is formed in 64 bits, so one beyond INT32_MAX raises instead of overflowing. A pos
    // past FSize is accepted.
    if (pos < 0 || static_cast<long long>(FOffset) + pos > INT32_MAX) throw EInOutError(FFullName + ": seek error");
    FFile->Fseek(FOffset + pos);
}

} // namespace dw
