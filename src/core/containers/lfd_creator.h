#pragma once
// Writes an LFD: the "resource.RMAP" directory, then each resource behind its own header.
// Names are the lower-case base cut to 8 and a 4-letter type from the extension.
#include "containers/creator.h"

#include <cstdint>

namespace dw {

// The 4-letter resource type for an extension (dot included, or empty).
std::string LFDType(const std::string& ext);
std::string ValidateLFDName(const std::string& name);

class TLFDCreator final : public TContainerCreator {
public:
    explicit TLFDCreator(const std::string& path) : TContainerCreator(path) {}
    ~TLFDCreator() override { FinishQuietly(); }

    void PrepareHeader(const std::vector<std::string>& paths) override;
    void AddFile(TFile& f) override;
    std::string ValidateName(const std::string& name) const override { return ValidateLFDName(name); }
    bool IsDirectoryEntry(const std::string& name) const override;
    TContainerKind Kind() const override { return TContainerKind::LFD; }

protected:
    void WriteDirectory() override;

private:
    struct TRecord {
        std::string Type, Name;
        std::int32_t Length = 0;
    };
    void Put(unsigned char* p, const TRecord& r) const;
    std::vector<TRecord> pes;
};

} // namespace dw
