#pragma once
// The Options dialog as lower layers see it: they may open it, the application implements it.
namespace dw {

// The dialog's pages; Keep shows the page it showed last.
enum class TOptionsPage { Keep = -1, Outlaws = 0, Misc = 1, Confirms = 2 };

class TOptionsPort {
public:
    virtual ~TOptionsPort() = default;
    // Shows the dialog on a page; true when confirmed.
    virtual bool ShowOptions(TOptionsPage page) = 0;
};

// No dialog to show (batch runs, tests): never confirmed.
class TNoOptions : public TOptionsPort {
public:
    bool ShowOptions(TOptionsPage) override { return false; }
};

} // namespace dw
