#pragma once
// Keys as the map window's key table knows them: letters by their upper-case character, the
// rest by the usual PC key codes. The numeric keypad's keys are apart from the main keyboard's.
#include "mapper/map_types.h"

#include <utility>
#include <vector>

namespace dw {

enum TKey : int {
    kBackspace = 8,
    kTab = 9,
    kSpace = 32,
    kPageUp = 33,
    kPageDown = 34,
    kLeft = 37,
    kUp = 38,
    kRight = 39,
    kDown = 40,
    kInsert = 45,
    kDelete = 46,
    kNumpad0 = 96,
    kNumpad1 = 97,
    kNumpad2 = 98,
    kNumpad3 = 99,
    kNumpadMultiply = 106,
    kNumpadAdd = 107,
    kNumpadSubtract = 109,
    kNumpadDivide = 111,
    kF1 = 112,
    kF2 = 113,
    kF3 = 114,
    kF4 = 115,
    kF5 = 116,
    kF6 = 117,
    kF7 = 118,
    kF8 = 119,
    kF9 = 120,
    kF10 = 121,
};

// The modifiers each key went down with. A key is judged by them when it comes up, so letting
// go of Ctrl before V leaves Ctrl+V as it was pressed instead of making it a plain V.
class TKeysDown {
public:
    void Pressed(int key, TShiftState shift);
    // The modifiers the key went down with, now forgotten; `shift` when its press was not seen.
    TShiftState Released(int key, TShiftState shift);
    // Presses whose releases went elsewhere (the window lost the keyboard) are forgotten.
    void Clear() { FDown.clear(); }

private:
    std::vector<std::pair<int, TShiftState>> FDown;
};

} // namespace dw
