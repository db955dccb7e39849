#pragma once
// GOB: "GOB\n", the directory offset, the data, then a count and 21-byte records
// (offset, size, 13-byte name).
#include "containers/container.h"

namespace dw {

void ReadGOBDirectory(TFile& f, const std::string& fileName, TFileList& files);

class TGOBDirectory final : public TContainerFile {
public:
    explicit TGOBDirectory(const std::string& path) : TContainerFile(path) { Refresh(); }
    std::unique_ptr<TContainerCreator> GetContainerCreator(const std::string& path) override;
    TContainerKind Kind() const override { return TContainerKind::GOB; }

protected:
    void ReadDirectory(TFile& f, TFileList& files) override { ReadGOBDirectory(f, GetFullName(), files); }
};

} // namespace dw
