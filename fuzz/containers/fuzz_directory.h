#pragma once
// Runs one directory reader over fuzzer bytes held in memory. A damaged file may only raise
// the program's own errors; every entry it lists must lie inside the file.
#include "base/errors.h"
#include "base/files.h"
#include "containers/file_info.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dw::fuzz {

class TBytesFile : public TFile {
public:
    TBytesFile(const std::uint8_t* data, std::size_t size)
        : FData(data), FSize(static_cast<std::int32_t>(std::min<std::size_t>(size, INT32_MAX))) {}
    std::string GetFullName() const override { return "fuzz"; }
    std::string GetShortName() const override { return "fuzz"; }
    std::int32_t Fread(void* buf, std::int32_t count) override {
        std::int32_t n = std::clamp<std::int32_t>(FSize - FPos, 0, std::max(count, 0));
        if (n > 0) std::memcpy(buf, FData + FPos, static_cast<std::size_t>(n));
        FPos += n;
        return n;
    }
    std::int32_t Fsize() override { return FSize; }
    std::int32_t Fpos() override { return FPos; }
    void Fseek(std::int32_t pos) override {
        if (pos < 0) std::abort(); // a reader must never seek before the start
        FPos = pos;
    }

private:
    const std::uint8_t* FData;
    std::int32_t FSize;
    std::int32_t FPos = 0;
};

template <class Reader>
int RunDirectoryReader(Reader read, const std::uint8_t* data, std::size_t size) {
    TBytesFile f(data, size);
    TFileList files;
    try {
        files = read(f, "fuzz");
    } catch (const EDwError&) {
        return 0;
    }
    for (const TFileEntry& e : files) {
        const TFileInfo& i = *e.Info;
        if (i.Offset < 0 || i.Size < 0 || static_cast<std::int64_t>(i.Offset) + i.Size > f.Fsize()) std::abort();
    }
    return 0;
}

} // namespace dw::fuzz
