/*
 * Tracks the position of a long task and passes it to a display when there is one. ResetProgress
 * starts a run and its clock; steps then move the position and show the display once the run has
 * lasted over two seconds, so short tasks never flash a window.
 */
#include "base/progress.h"

#include <chrono>
#include <cmath>

namespace dw {

namespace {
// A steady clock, so setting the system time does not disturb the delay.
std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

TProgress::TProgress() : FClock(SteadyMs) {}

void TProgress::ResetProgress(int count) {
    FMin = 0;
    FStep = 1;
    FPos = 0;
    // Large counts are mapped onto 300 positions: with 10000, an accumulated 5000 gives 150.
    if (count > 5000) {
        FMax = 300;
        FScaled = true;
        FScaledTotal = count;
    } else {
        FMax = count - 1;
        FScaled = false;
        FScaledTotal = 0;
    }
    FAccumulated = 0;
    FStart = FClock();
    FShown = false;
    if (FDisplay) {
        FDisplay->HideProgress();
        FDisplay->SetRange(FMin, FMax);
        FDisplay->SetPosition(FPos);
    }
}

void TProgress::SetProgressTitle(const std::string& text) {
    FTitle = text;
    if (FDisplay) FDisplay->SetCaption("Progress - " + text);
}

// Checked only when a step arrives; a task that reports nothing shows nothing.
void TProgress::ShowIfDue() {
    if (!FShown && FClock() - FStart > 2000) {
        FShown = true;
        if (FDisplay) FDisplay->ShowProgress();
    }
}

void TProgress::SetPos(int pos) {
    FPos = pos;
    if (FDisplay) FDisplay->SetPosition(FPos);
}

void TProgress::StepProgress() {
    ShowIfDue();
    SetPos(FPos + FStep);
}

void TProgress::AdvanceProgress(int amount) {
    ShowIfDue();
    if (FScaled) {
        FAccumulated += amount;
        int pos = static_cast<int>(std::lrint(FAccumulated / FScaledTotal * 300.0));
        // Many small amounts round to the same position, so the display is only touched when it
        // changes.
        if (pos != FPos) SetPos(pos);
    } else {
        SetPos(FPos + amount);
    }
}

// FStart is kept, so a later step without ResetProgress can show the display again.
void TProgress::HideProgress() {
    FShown = false;
    FTitle.clear();
    if (FDisplay) {
        FDisplay->HideProgress();
        FDisplay->SetCaption("Progress - ");
    }
}

} // namespace dw
