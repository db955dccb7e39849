/*
 * Builds a TLevelEdit in the object's own bytes by placement new and destroys it by hand, with
 * FOpen telling whether one is there.
 */
#include "mapper/map_open_edit.h"

#include <utility>

namespace dw {

TOpenEdit::~TOpenEdit() {
    try {
        End();
    } catch (...) {
        // Nobody is left to tell.
    }
}

void TOpenEdit::Open(TLevelEditHost& host, std::string caption) {
    End();
    new (FStore) TLevelEdit(host, std::move(caption));
    FOpen = true;
}

void TOpenEdit::End() {
    if (!FOpen) return;
    // Cleared first: if the destructor raises, a later End must not destroy the edit again.
    FOpen = false;
    Edit().~TLevelEdit();
}

void TOpenEdit::Cancel() {
    if (!FOpen) return;
    Edit().Cancel();
    End();
}

} // namespace dw
