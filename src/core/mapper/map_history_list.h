#pragma once
// What the history panel shows: a row for the level before any step, then one per step, oldest
// first; which row the level is at, which one is on disk, which steps are undone. A click on a
// row takes the level there in one go.
#include <string>

namespace dw {

class TMapWindow;

struct THistoryRow {
    std::string Text;
    bool Current = false; // the level is as after this row
    bool Saved = false;   // the level after this row is the one on disk
    bool Undone = false;  // a step that could be redone
};

// How a view must catch up since it last asked.
enum class THistoryUpdate { None, Marks, Rows };

class TMapHistoryList {
public:
    explicit TMapHistoryList(TMapWindow& w) : W(w) {}

    int RowCount() const;
    THistoryRow Row(int row) const;
    int CurrentRow() const;
    // -1 when the saved level is no longer among the rows.
    int SavedRow() const;
    // Undoes or redoes to the row.
    void Click(int row);

    // Rows when steps came or went (the rows must be read again), Marks when only the current or
    // saved row moved; remembers the history as it is now.
    THistoryUpdate Update();

private:
    struct TSeen {
        int Count = 0, Position = 0, Saved = 0, Dropped = 0, Committed = 0;
    };
    TSeen Now() const;

    TMapWindow& W;
    TSeen FSeen;
};

} // namespace dw
