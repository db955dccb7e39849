/*
 * Declares the GOB writer, which takes all names first, then the files in the same order, and
 * writes its directory last.
 */
#pragma once
// Writes a GOB: names cut to 8 + 4 characters (dot included), case kept.
#include "containers/creator.h"

#include <cstdint>

namespace dw {

std::string ValidateGOBName(const std::string& name);

class TGOBCreator final : public TContainerCreator {
public:
    explicit TGOBCreator(const std::string& path) : TContainerCreator(path) {}
    // Called here because in the base destructor a virtual call would no longer reach this class's
    // WriteDirectory.
    ~TGOBCreator() override { FinishQuietly(); }

    void PrepareHeader(const std::vector<std::string>& paths) override;
    void AddFile(TFile& f) override;
    std::string ValidateName(const std::string& name) const override { return ValidateGOBName(name); }
    TContainerKind Kind() const override { return TContainerKind::GOB; }

protected:
    void WriteDirectory() override;

private:
    struct TRecord {
        std::int32_t Offset = 0, Size = 0;
        std::string Name;
    };
    // In the order of PrepareHeader's paths; AddFile fills them by position.
    std::vector<TRecord> pes;
};

} // namespace dw
