#pragma once
// Writes a LAB: names kept as given, a type code chosen by the extension.
#include "containers/creator.h"

#include <array>
#include <cstdint>

namespace dw {

// The four type-code bytes for an entry name, in file order (zeros for unknown extensions).
std::array<char, 4> LABTypeCode(const std::string& name);

class TLABCreator final : public TContainerCreator {
public:
    explicit TLABCreator(const std::string& path) : TContainerCreator(path) {}
    ~TLABCreator() override { FinishQuietly(); }

    void PrepareHeader(const std::vector<std::string>& paths) override;
    void AddFile(TFile& f) override;
    std::string ValidateName(const std::string& name) const override { return name; }
    TContainerKind Kind() const override { return TContainerKind::LAB; }

protected:
    void WriteDirectory() override;

private:
    struct TRecord {
        std::int32_t NameOffset = 0, DataOffset = 0, Size = 0;
        std::array<char, 4> TypeCode{};
    };
    // The header's fields; NameTableSize also runs while the names are written.
    char Magic[4] = {'L', 'A', 'B', 'N'};
    std::int32_t Version = 65536;
    std::int32_t Count = 0;
    std::int32_t NameTableSize = 0;
    std::vector<TRecord> pes;
};

} // namespace dw
