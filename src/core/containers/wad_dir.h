#pragma once
// WAD (read only): "IWAD" or "PWAD", count, directory offset; 16-byte records (offset, size,
// 8-byte name).
#include "containers/container.h"

namespace dw {

void ReadWADDirectory(TFile& f, const std::string& fileName, TFileList& files);

class TWADDirectory final : public TContainerFile {
public:
    explicit TWADDirectory(const std::string& path) : TContainerFile(path) { Refresh(); }
    TContainerKind Kind() const override { return TContainerKind::WAD; }

protected:
    void ReadDirectory(TFile& f, TFileList& files) override { ReadWADDirectory(f, GetFullName(), files); }
};

} // namespace dw
