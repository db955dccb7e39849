#pragma once
// Keys as the map window's key table knows them: letters by their upper-case character, the
// rest by the usual PC key codes. The numeric keypad's keys are apart from the main keyboard's.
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
};

} // namespace dw
