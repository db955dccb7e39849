#pragma once
// A read-only window onto one entry of a container, with a handle of its own on the file.
#include "base/files.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dw {

class TSubFile : public TFile {
public:
    TSubFile(const std::string& containerPath, const std::string& entryName, std::int32_t offset, std::int32_t size);

    std::string GetFullName() const override { return FFullName; }
    std::string GetShortName() const override;
    // Reads on from the current position; it does not stop at the end of the entry, so
    // callers bound their reads with Fsize.
    std::int32_t Fread(void* buf, std::int32_t count) override;
    std::int32_t Fsize() override { return FSize; }
    std::int32_t Fpos() override;
    void Fseek(std::int32_t pos) override;
    // Fwrite is not supplied: entries cannot be written in place.

    std::int32_t Offset() const { return FOffset; }

private:
    std::int32_t FOffset;
    std::int32_t FSize;
    std::unique_ptr<TDiskFile> FFile;
    std::string FFullName;
};

} // namespace dw
