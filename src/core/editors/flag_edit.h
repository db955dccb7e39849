#pragma once
// The flag editor: one check box per bit of a flag word, labelled with the bit's meaning. The
// logic labels the boxes and turns ticks into a word; the dialog port shows them modally.
#include "editors/flag_tables.h"

#include <array>
#include <cstdint>
#include <optional>

namespace dw {

using TFlagTicks = std::array<bool, FlagBits>;

struct TFlagDialogState {
    TFlagSet Set = TFlagSet::Sector;
    TFlagCaptions Captions;
    TFlagTicks Ticks{};
};

// The modal dialog: the ticks on OK, none on Cancel or close.
class TFlagDialogPort {
public:
    virtual ~TFlagDialogPort() = default;
    virtual std::optional<TFlagTicks> Run(const TFlagDialogState& state) = 0;
};

TFlagDialogState FlagDialogState(TFlagSet set, std::uint32_t word);
std::uint32_t WordOfTicks(const TFlagTicks& ticks);

class TFlagEditor {
public:
    explicit TFlagEditor(TFlagDialogPort& dialog) : FDialog(dialog) {}

    // The new word on OK; the given word on Cancel.
    std::uint32_t Edit(TFlagSet set, std::uint32_t word);
    std::uint32_t EditSectorFlags(std::uint32_t w) { return Edit(TFlagSet::Sector, w); }
    std::uint32_t EditWallFlags(std::uint32_t w) { return Edit(TFlagSet::Wall, w); }
    std::uint32_t EditObjectFlags1(std::uint32_t w) { return Edit(TFlagSet::Object1, w); }
    std::uint32_t EditObjectFlags2(std::uint32_t w) { return Edit(TFlagSet::Object2, w); }
    std::uint32_t EditEventMask(std::uint32_t w) { return Edit(TFlagSet::EventMask, w); }
    std::uint32_t EditEntityMask(std::uint32_t w) { return Edit(TFlagSet::EntityMask, w); }
    std::uint32_t EditModeFlags(std::uint32_t w) { return Edit(TFlagSet::Modes, w); }

private:
    TFlagDialogPort& FDialog;
};

} // namespace dw
