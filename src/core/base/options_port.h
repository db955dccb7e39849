#pragma once
// The Options dialog as lower layers see it: they may open it, the application implements it.
namespace dw {

class TOptionsPort {
public:
    virtual ~TOptionsPort() = default;
    // Shows the dialog on a page (-1: the page it showed last); true when confirmed.
    virtual bool ShowOptions(int page) = 0;
};

// No dialog to show (batch runs, tests): never confirmed.
class TNoOptions : public TOptionsPort {
public:
    bool ShowOptions(int) override { return false; }
};

} // namespace dw
