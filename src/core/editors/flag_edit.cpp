/*
 * Spreads a flag word into one tick per bit for the dialog and packs the ticks back, with bit n as
 * tick n both ways: word 5 is ticks 0 and 2.
 */
#include "editors/flag_edit.h"

namespace dw {

TFlagDialogState FlagDialogState(TFlagSet set, std::uint32_t word) {
    TFlagDialogState s;
    s.Set = set;
    s.Captions = FlagCaptions(set);
    for (int bit = 0; bit < FlagBits; ++bit) s.Ticks[bit] = ((word >> bit) & 1u) != 0;
    return s;
}

std::uint32_t WordOfTicks(const TFlagTicks& ticks) {
    std::uint32_t w = 0;
    for (int bit = 0; bit < FlagBits; ++bit)
        if (ticks[bit]) w |= 1u << bit;
    return w;
}

std::uint32_t TFlagEditor::Edit(TFlagSet set, std::uint32_t word) {
    const std::optional<TFlagTicks> ticks = FDialog.Run(FlagDialogState(set, word));
    return ticks ? WordOfTicks(*ticks) : word;
}

} // namespace dw
