/*
 * Serves a byte vector through the TFile interface, so that code written for files can read it;
 * the name is only a label and nothing is opened.
 */
#pragma once
// A read-only TFile over bytes held in memory: pictures already read whole, and test data.
#include "base/files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace dw {

class TMemoryFile : public TFile {
public:
    TMemoryFile(std::string name, std::vector<std::uint8_t> bytes) : FName(std::move(name)), FBytes(std::move(bytes)) {}

    std::string GetFullName() const override { return FName; }
    std::string GetShortName() const override { return ExtractFileName(FName); }
    std::int32_t Fread(void* buf, std::int32_t count) override {
        // Cuts the request to what is left: at position 8 of 10 bytes, asking for 5 gives 2. A
        // position past the end or a negative count gives 0.
        std::int32_t n = std::clamp<std::int32_t>(Fsize() - FPos, 0, std::max(count, 0));
        if (n > 0) std::memcpy(buf, FBytes.data() + FPos, static_cast<std::size_t>(n));
        FPos += n;
        return n;
    }
    std::int32_t Fwrite(const void*, std::int32_t) override { return 0; }
    std::int32_t Fsize() override { return static_cast<std::int32_t>(FBytes.size()); }
    std::int32_t Fpos() override { return FPos; }
    // A position past the end is kept, and Fread then returns 0.
    void Fseek(std::int32_t pos) override { FPos = std::max(pos, 0); }

private:
    std::string FName;
    std::vector<std::uint8_t> FBytes;
    std::int32_t FPos = 0;
};

} // namespace dw
