// The history panel's rows, read from the document's history whenever they are shown.
#include "mapper/map_history_list.h"

#include "mapper/map_window.h"

namespace dw {

int TMapHistoryList::RowCount() const { return W.Doc().History().Count() + 1; }

THistoryRow TMapHistoryList::Row(int row) const {
    const TEditHistory& h = W.Doc().History();
    THistoryRow r;
    // Once the oldest steps are dropped, the first row is no longer the level as opened.
    if (row == 0)
        r.Text = h.DroppedSteps() > 0 ? "Older steps dropped" : "Opened level";
    else
        r.Text = h.Caption(row - 1);
    r.Current = row == h.Position();
    r.Saved = row == h.SavedPosition();
    r.Undone = row > h.Position();
    if (r.Saved) r.Text += "  (saved)";
    return r;
}

int TMapHistoryList::CurrentRow() const { return W.Doc().History().Position(); }

int TMapHistoryList::SavedRow() const { return W.Doc().History().SavedPosition(); }

void TMapHistoryList::Click(int row) { W.JumpToStep(row); }

TMapHistoryList::TSeen TMapHistoryList::Now() const {
    const TEditHistory& h = W.Doc().History();
    return {h.Count(), h.Position(), h.SavedPosition(), h.DroppedSteps(), W.Doc().CommittedEdits()};
}

THistoryUpdate TMapHistoryList::Update() {
    const TSeen now = Now(), was = FSeen;
    FSeen = now;
    if (now.Count != was.Count || now.Dropped != was.Dropped || now.Committed != was.Committed)
        return THistoryUpdate::Rows;
    if (now.Position != was.Position || now.Saved != was.Saved) return THistoryUpdate::Marks;
    return THistoryUpdate::None;
}

} // namespace dw
