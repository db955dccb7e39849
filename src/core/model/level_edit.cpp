#include "model/level_edit.h"

#include <exception>
#include <utility>

namespace dw {

TLevelEdit::TLevelEdit(TLevelEditHost& host, std::string caption)
    : FHost(host), FOuter(host.FOpenEdit), FExceptions(std::uncaught_exceptions()) {
    if (FOuter) return;
    FChange = std::make_unique<TLevelChange>(std::move(caption), host.EditedLevel(), host.SelectionState());
    host.FOpenEdit = this;
}

TLevelEdit::~TLevelEdit() noexcept(false) {
    const bool unwinding = std::uncaught_exceptions() > FExceptions;
    if (FOuter) {
        // A half-done inner change must not be committed, even if the exception is caught before the outermost ends.
        if (unwinding) FOuter->FFailed = true;
        return;
    }
    FHost.FOpenEdit = nullptr;
    if (unwinding) {
        try {
            RollBack();
        } catch (...) {
            // The exception already leaving is the one the caller must see.
        }
        return;
    }
    if (FFailed) {
        RollBack();
        return;
    }
    TLevelChange& change = *FChange;
    change.Finish(FHost.EditedLevel(), FHost.SelectionState());
    if (!change.Empty()) FHost.EditCommitted(change);
}

void TLevelEdit::RollBack() {
    TLevelChange& change = *FChange;
    TLevel& l = FHost.EditedLevel();
    change.Finish(l, FHost.SelectionState());
    change.RestoreBefore(l);
    FHost.RestoreSelectionState(change.SelectionBefore());
    FHost.EditRolledBack(change);
}

void TLevelEdit::Sector(int sc) { Root().FChange->RecordSector(FHost.EditedLevel(), sc); }

void TLevelEdit::Object(int ob) { Root().FChange->RecordObject(FHost.EditedLevel(), ob); }

void TLevelEdit::AllSectors() { Root().FChange->RecordAllSectors(FHost.EditedLevel()); }

void TLevelEdit::AllObjects() { Root().FChange->RecordAllObjects(FHost.EditedLevel()); }

void TLevelEdit::DeleteSectors(const std::vector<int>& sorted, TProgress* progress) {
    Root().FChange->RemoveSectors(FHost.EditedLevel(), sorted, progress);
}

void TLevelEdit::SetCaption(std::string caption) {
    if (Outermost()) FChange->SetCaption(std::move(caption));
}

void TLevelEdit::Cancel() {
    TLevelEdit& r = Root();
    // Closed while the host hears of it, so that a scope it opens is a step of its own; open again
    // afterwards, recording anew, however the rollback ends.
    FHost.FOpenEdit = nullptr;
    struct Reopen {
        TLevelEdit& R;
        ~Reopen() noexcept(false) {
            R.FFailed = false;
            R.FChange =
                std::make_unique<TLevelChange>(R.FChange->Caption(), R.FHost.EditedLevel(), R.FHost.SelectionState());
            R.FHost.FOpenEdit = &R;
        }
    } reopen{r};
    r.RollBack();
}

} // namespace dw
