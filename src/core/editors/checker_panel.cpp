#include "editors/checker_panel.h"

#include "base/format.h"
#include "base/prompts.h"

#include <algorithm>

namespace dw {

namespace {

// What an edit scope must copy before a repair runs: index is the sector's or the object's.
void Cover(TLevelEdit& edit, TFixReach reach, int index) {
    switch (reach) {
    case TFixReach::Header: edit.Header(); break;
    case TFixReach::Object: edit.Object(index); break;
    case TFixReach::Sector: edit.Sector(index); break;
    case TFixReach::Sectors:
        edit.AllSectors();
        edit.AllObjects(); // objects name sectors by index
        break;
    }
}

// Repairs that delete or reorder renumber sectors, walls and vertices: as after a delete
// command, their multiselections are emptied and the current items kept within the level.
void KeepSelectionInLevel(TLevelEditHost& host) {
    const TLevel& l = host.EditedLevel();
    TSelectionState s = host.SelectionState();
    s.SC.Clear();
    s.WL.Clear();
    s.VX.Clear();
    auto within = [](int v, int count) { return std::clamp(v, 0, std::max(count - 1, 0)); };
    s.CurSC = within(s.CurSC, l.Sectors.Count());
    const TSector* cur = l.IsSectorIndexValid(s.CurSC) ? &l.Sectors[s.CurSC] : nullptr;
    s.CurWL = within(s.CurWL, cur ? cur->Walls.Count() : 0);
    s.CurVX = within(s.CurVX, cur ? cur->Vertices.Count() : 0);
    s.CurOB = within(s.CurOB, l.Objects.Count());
    host.RestoreSelectionState(s);
}

// The text the line would have had, had the run repaired it: "(Fixed)" after the message.
std::string FixedText(const TConsistencyLine& line) {
    if (!line.Error) return line.Text + "(Fixed)";
    const std::size_t at = line.Text.rfind(" ID: ");
    if (at == std::string::npos) return line.Text + "(Fixed)";
    return line.Text.substr(0, at) + "(Fixed)" + line.Text.substr(at);
}

} // namespace

void TCheckerPanel::RunChecks(TLevelEditHost& host, const std::string& levelFile) {
    TLevelEdit edit(host, "Consistency checks");
    TConsistency check(FPrompts, host.EditedLevel());
    // Each repair copies what it changes, so a run that repairs one name keeps one sector in the history.
    check.BeforeRepair = [&edit](TFixReach reach, int index) { Cover(edit, reach, index); };
    check.Options.FixErrors = FSettings.FixErrors;
    check.Options.ConfirmVertexOrderFix = FSettings.ConfirmationOn(TConfirm::VertexOrderFix);
    check.RunChecks(levelFile);
    if (check.Renumbered()) KeepSelectionInLevel(host);
    FLines = check.Lines();
    ++FGeneration;
    FHasRun = true;
}

bool TCheckerPanel::StartRecheck(const TLevel& level, const std::string& levelFile, std::uint64_t stamp) {
    return FRecheck.Start(level, levelFile, stamp);
}

bool TCheckerPanel::PollRecheck(std::uint64_t current) {
    std::optional<TRecheckResult> r = FRecheck.Poll();
    if (!r || r->Stamp != current) return false;
    FLines = std::move(r->Lines);
    ++FGeneration;
    FStamp = r->Stamp;
    FHasRun = true;
    return true;
}

void TCheckerPanel::Clear() {
    FLines.clear();
    ++FGeneration;
    FHasRun = false;
}

const TConsistencyLine* TCheckerPanel::Line(int line) const {
    if (line < 0 || line >= Count()) return nullptr;
    return &FLines[static_cast<std::size_t>(line)];
}

bool TCheckerPanel::CanGoTo(int line) const {
    const TConsistencyLine* l = Line(line);
    return l && l->Error;
}

std::optional<TConsistencyTarget> TCheckerPanel::Target(const TLevel& level, int line) const {
    if (!CanGoTo(line)) return std::nullopt;
    return FindConsistencyTarget(level, *Line(line)->Error, FPrompts);
}

bool TCheckerPanel::CanFix(int line) const {
    const TConsistencyLine* l = Line(line);
    return l && l->Fix != TConsistencyFix::None;
}

TFixResult TCheckerPanel::Fix(TLevelEditHost& host, int line) {
    if (!CanFix(line)) return TFixResult::NothingToFix;
    // A copy: the questions below may let a re-check's lines in meanwhile.
    TConsistencyLine l = FLines[static_cast<std::size_t>(line)];
    const std::uint64_t generation = FGeneration;
    // Looked up before the scope opens, so it copies only what the repair touches.
    std::optional<TConsistencyTarget> t;
    if (l.Error) {
        t = FindConsistencyTarget(host.EditedLevel(), *l.Error, FPrompts);
        if (!t) return TFixResult::Failed;
    }
    TFixResult r;
    {
        TLevelEdit edit(host, "Fix: " + l.Text);
        Cover(edit, FixReach(l.Fix), !t ? -1 : t->Object >= 0 ? t->Object : t->Sector);
        r = FixConsistencyLine(host.EditedLevel(), l, FPrompts);
        if (r == TFixResult::Fixed && FixReach(l.Fix) == TFixReach::Sectors) KeepSelectionInLevel(host);
    }
    if (r == TFixResult::NothingToFix)
        FPrompts.MessageBox("Nothing to fix: the level no longer has this fault.", "Consistency Checker",
                            MsgButtons::OK, MsgIcon::Information);
    if (r != TFixResult::Failed && generation == FGeneration) {
        TConsistencyLine& shown = FLines[static_cast<std::size_t>(line)];
        if (r == TFixResult::Fixed) shown.Text = FixedText(l);
        shown.Fix = TConsistencyFix::None;
    }
    return r;
}

} // namespace dw
