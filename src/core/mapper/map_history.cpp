// Undo and redo: the document's history steps the level and the selection back and forth.
#include "mapper/map_commands.h"
#include "mapper/map_window.h"

namespace dw {

namespace {

// The form hears of a step once, after the window has caught up with it.
class THeldNotices {
public:
    explicit THeldNotices(TMapPorts& p) : FPorts(p) { FPorts.Hold(); }
    ~THeldNotices() { FPorts.Release(); }
    THeldNotices(const THeldNotices&) = delete;
    THeldNotices& operator=(const THeldNotices&) = delete;

private:
    TMapPorts& FPorts;
};

} // namespace

void Undo(TMapWindow& w) {
    THeldNotices hold(w.Ports());
    w.Mouse().FinishDrag();
    w.Doc().Undo();
}

// A drag still open is a new edit that drops what could be redone: it goes on instead.
void Redo(TMapWindow& w) {
    if (w.Mouse().DragOpen()) return;
    THeldNotices hold(w.Ports());
    w.Doc().Redo();
}

// As Undo and Redo: a drag still open is committed when going back, and goes on instead of
// going forward. The steps between are taken quietly; the window catches up once at the end.
void JumpToStep(TMapWindow& w, int position) {
    if (w.Mouse().DragOpen() && position > w.Doc().History().Position()) return;
    THeldNotices hold(w.Ports());
    w.Mouse().FinishDrag();
    const int from = w.Doc().History().Position();
    ++w.FQuietSteps;
    try {
        w.Doc().JumpTo(position);
    } catch (...) {
        --w.FQuietSteps;
        w.CatchUpWithLevel();
        throw;
    }
    --w.FQuietSteps;
    if (w.Doc().History().Position() != from) w.CatchUpWithLevel();
}

THistoryMenuState HistoryMenuState(const TMapWindow& w) {
    THistoryMenuState s;
    const TEditHistory& h = w.Doc().History();
    if (w.Mouse().DragOpen()) {
        s.Undo = true;
        s.UndoText += " " + w.Mouse().DragCaption();
    } else if (h.CanUndo()) {
        s.Undo = true;
        s.UndoText += " " + h.UndoCaption();
    }
    if (h.CanRedo() && !w.Mouse().DragOpen()) {
        s.Redo = true;
        s.RedoText += " " + h.RedoCaption();
    }
    return s;
}

} // namespace dw
