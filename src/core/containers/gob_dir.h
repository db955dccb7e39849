#pragma once
// GOB: "GOB\n", the directory offset, the data, then a count and 21-byte records
// (offset, size, 13-byte name).
#include "containers/container.h"

namespace dw {

TFileList ReadGOBDirectory(TFile& f, const std::string& fileName);

class TGOBDirectory final : public TContainerFile {
public:
    explicit TGOBDirectory(const std::string& path) : TContainerFile(path) { Refresh(); }
    std::unique_ptr<TContainerCreator> GetContainerCreator(const std::string& path) override;
    TContainerKind Kind() const override { return TContainerKind::GOB; }

protected:
    TFileList ReadDirectory(TFile& f) override { return ReadGOBDirectory(f, GetFullName()); }
};

} // namespace dw
