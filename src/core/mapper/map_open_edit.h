#pragma once
// An edit scope held across events (a drag, from its first move to the release). Ending it
// commits, which may raise: an owning pointer's reset could not pass that on.
#include "model/level_edit.h"

#include <new>
#include <string>

namespace dw {

class TOpenEdit {
public:
    TOpenEdit() = default;
    ~TOpenEdit();
    TOpenEdit(const TOpenEdit&) = delete;
    TOpenEdit& operator=(const TOpenEdit&) = delete;

    bool IsOpen() const { return FOpen; }
    void Open(TLevelEditHost& host, std::string caption);
    // Commits (or, while an exception leaves, rolls back) and closes.
    void End();
    // Puts everything back and closes.
    void Cancel();

private:
    TLevelEdit& Edit() { return *std::launder(reinterpret_cast<TLevelEdit*>(FStore)); }

    alignas(TLevelEdit) unsigned char FStore[sizeof(TLevelEdit)];
    bool FOpen = false;
};

} // namespace dw
