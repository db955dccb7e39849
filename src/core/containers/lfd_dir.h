#pragma once
// LFD: a chain of resources, each behind a 16-byte header (type, name, length). The first
// resource is the directory itself ("resource.RMAP") and is listed like the others.
#include "containers/container.h"

namespace dw {

TFileList ReadLFDDirectory(TFile& f, const std::string& fileName);

class TFLDDirectory final : public TContainerFile {
public:
    explicit TFLDDirectory(const std::string& path) : TContainerFile(path) { Refresh(); }
    std::unique_ptr<TContainerCreator> GetContainerCreator(const std::string& path) override;
    TContainerKind Kind() const override { return TContainerKind::LFD; }

protected:
    TFileList ReadDirectory(TFile& f) override { return ReadLFDDirectory(f, GetFullName()); }
};

} // namespace dw
