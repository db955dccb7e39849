// LoadLVT on arbitrary LVT and OBT bytes (split at the first zero byte), served from memory
// through the container-path opener so no file is written per input.
#include "base/batch_context.h"
#include "base/errors.h"
#include "base/files.h"
#include "levelio/lvt.h"
#include "model/level.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

class TMemFile : public dw::TFile {
public:
    TMemFile(std::string name, std::string bytes) : FName(std::move(name)), FBytes(std::move(bytes)) {}
    std::string GetFullName() const override { return FName; }
    std::string GetShortName() const override { return dw::ExtractFileName(FName); }
    std::int32_t Fread(void* buf, std::int32_t count) override {
        // Reads are cut to what is left, and a negative count reads nothing: with 10 bytes,
        // position 8 and a count of 5, two bytes are copied.
        std::int32_t n = std::clamp<std::int32_t>(Fsize() - FPos, 0, std::max(count, 0));
        std::memcpy(buf, FBytes.data() + FPos, static_cast<std::size_t>(n));
        FPos += n;
        return n;
    }
    std::int32_t Fsize() override { return static_cast<std::int32_t>(FBytes.size()); }
    std::int32_t Fpos() override { return FPos; }
    // Keeping the position between 0 and the size is what lets Fread subtract it without going
    // negative.
    void Fseek(std::int32_t pos) override { FPos = std::clamp<std::int32_t>(pos, 0, Fsize()); }

private:
    std::string FName, FBytes;
    std::int32_t FPos = 0;
};

std::string g_lvt, g_obt;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dw::TBatchContext ctx([](const std::string& path) -> std::unique_ptr<dw::TFile> {
        // Each opening gets its own copy of the bytes and starts at position 0. Paths are compared
        // exactly, case included, and any other path throws as a missing file would.
        if (path == "mem.lab>FUZZ.LVT") return std::make_unique<TMemFile>(path, g_lvt);
        if (path == "mem.lab>FUZZ.obt") return std::make_unique<TMemFile>(path, g_obt);
        throw dw::EInOutError(path + " not found");
    });
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t zero = bytes.find('\0');
    // Only the first zero byte splits; later ones stay in the second part. Bytes A B 0 C D give AB
    // and CD. With no zero the whole input is the LVT and the OBT is empty.
    g_lvt = bytes.substr(0, zero);
    g_obt = zero == std::string::npos ? std::string() : bytes.substr(zero + 1);
    dw::TLevel level;
    dw::LoadLVT(ctx, level, "mem.lab>FUZZ.LVT");
    return 0;
}
