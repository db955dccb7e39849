#pragma once
// LFD: a chain of resources, each behind a 16-byte header (type, name, length). The first
// resource is the directory itself ("resource.RMAP") and is listed like the others.
#include "containers/container.h"

namespace dw {

void ReadLFDDirectory(TFile& f, const std::string& fileName, TFileList& files);

class TFLDDirectory final : public TContainerFile {
public:
    explicit TFLDDirectory(const std::string& path) : TContainerFile(path) { Refresh(); }
    std::unique_ptr<TContainerCreator> GetContainerCreator(const std::string& path) override;
    TContainerKind Kind() const override { return TContainerKind::LFD; }

protected:
    void ReadDirectory(TFile& f, TFileList& files) override { ReadLFDDirectory(f, GetFullName(), files); }
};

} // namespace dw
