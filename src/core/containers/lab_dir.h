#pragma once
// LAB: "LABN", version, count, name-table size; 16-byte records (name offset, data offset,
// size, type code); the name table; the data.
#include "containers/container.h"

namespace dw {

TFileList ReadLABDirectory(TFile& f, const std::string& fileName);

class TLABDirectory final : public TContainerFile {
public:
    explicit TLABDirectory(const std::string& path) : TContainerFile(path) { Refresh(); }
    std::unique_ptr<TContainerCreator> GetContainerCreator(const std::string& path) override;
    TContainerKind Kind() const override { return TContainerKind::LAB; }

protected:
    TFileList ReadDirectory(TFile& f) override { return ReadLABDirectory(f, GetFullName()); }
};

} // namespace dw
