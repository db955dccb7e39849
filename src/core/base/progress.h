#pragma once
// Progress of long operations. The dialog appears only once an operation has run for more
// than two seconds; above 5000 items the bar is scaled to 300 positions.
#include <cstdint>
#include <functional>
#include <string>

namespace dw {

// The progress display port (the Qt progress dialog, or a recorder in tests).
class TProgressDisplay {
public:
    virtual ~TProgressDisplay() = default;
    virtual void ShowProgress() = 0;
    virtual void HideProgress() = 0;
    virtual void SetCaption(const std::string& caption) = 0; // "Progress - " + title
    virtual void SetRange(int min, int max) = 0;
    virtual void SetPosition(int pos) = 0;
};

class TProgress {
public:
    using Clock = std::function<std::int64_t()>; // milliseconds

    TProgress();

    void SetDisplay(TProgressDisplay* d) { FDisplay = d; }
    void SetClock(Clock c) { FClock = std::move(c); }

    void ResetProgress(int count);
    void SetProgressTitle(const std::string& text);
    void StepProgress();
    void AdvanceProgress(int amount);
    void HideProgress();

    bool Shown() const { return FShown; }
    bool Scaled() const { return FScaled; }
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Step() const { return FStep; }
    int Position() const { return FPos; }
    const std::string& Title() const { return FTitle; }

private:
    void ShowIfDue();
    void SetPos(int pos);

    TProgressDisplay* FDisplay = nullptr;
    Clock FClock;
    std::int64_t FStart = 0;
    bool FShown = false;
    bool FScaled = false;
    double FScaledTotal = 0;
    double FAccumulated = 0;
    int FMin = 0, FMax = 0, FStep = 1, FPos = 0;
    std::string FTitle;
};

} // namespace dw
