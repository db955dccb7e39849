#pragma once
// WAD (read only): "IWAD" or "PWAD", count, directory offset; 16-byte records (offset, size,
// 8-byte name).
#include "containers/container.h"

namespace dw {

TFileList ReadWADDirectory(TFile& f, const std::string& fileName);

class TWADDirectory final : public TContainerFile {
public:
    explicit TWADDirectory(const std::string& path) : TContainerFile(path) { Refresh(); }
    TContainerKind Kind() const override { return TContainerKind::WAD; }

protected:
    TFileList ReadDirectory(TFile& f) override { return ReadWADDirectory(f, GetFullName()); }
};

} // namespace dw
