#pragma once
// The property editors over a small level held by a recording host, with fake prompts, picker
// and flag dialog.
#include "editors/flag_edit.h"
#include "editors/property_editors.h"
#include "support/fake_prompts.h"
#include "support/level_builder.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dw::test {

struct RecordingHost : TLevelEditHost {
    TLevel L;
    TSelectionState Sel;
    std::vector<std::string> Steps; // captions of the committed edits
    std::function<void()> OnCommit;

    TLevel& EditedLevel() override { return L; }
    TSelectionState SelectionState() const override { return Sel; }
    void RestoreSelectionState(const TSelectionState& s) override { Sel = s; }
    void EditCommitted(const TLevelChange& c) override {
        Steps.push_back(c.Caption());
        if (OnCommit) OnCommit();
    }
    void EditRolledBack(const TLevelChange&) override {}
};

struct ScriptedPicker : TPickPort {
    std::vector<TPickRequest> Asked;
    std::string Answer;
    std::string Pick(const TPickRequest& r) override {
        Asked.push_back(r);
        return Answer;
    }
    int PickMessage(int id) override { return id; }
};

// Answers from a queue of tick changes: each entry flips those bits and presses OK; none cancels.
struct ScriptedFlagDialog : TFlagDialogPort {
    std::deque<std::optional<std::uint32_t>> Flips;
    std::vector<TFlagDialogState> Shown;
    std::optional<TFlagTicks> Run(const TFlagDialogState& s) override {
        Shown.push_back(s);
        std::optional<std::uint32_t> flip;
        if (!Flips.empty()) {
            flip = Flips.front();
            Flips.pop_front();
        }
        if (!flip) return std::nullopt;
        TFlagTicks t = s.Ticks;
        for (int bit = 0; bit < FlagBits; ++bit)
            if ((*flip >> bit) & 1u) t[bit] = !t[bit];
        return t;
    }
};

struct RecordingOwner : TEditorOwner {
    int Focused = 0, Layered = 0;
    std::vector<int> Layers;
    void FocusMap() override { ++Focused; }
    void ShowLayer(int layer) override { Layers.push_back(layer); }
    void LayerSelectedObjects() override { ++Layered; }
};

// Four squares side by side (sectors 0 to 3), an object in each.
struct EditorFixture {
    RecordingHost Host;
    FakePrompts Prompts;
    ScriptedPicker Picker;
    ScriptedFlagDialog FlagDialog;
    TFlagEditor Flags{FlagDialog};
    TPropertyEditors Editors{Host, TEditorServices{Prompts, Picker, Flags}};
    RecordingOwner Owner;

    EditorFixture() {
        Fresh(Host.L);
        for (int k = 0; k < 4; ++k) {
            AddSquare(Host.L, 8.0 * k, 0);
            AddObject(Host.L, 8.0 * k + 4, 0, 4, {k});
        }
        Host.L.Sectors[0].Name = "FIRST";
        Editors.SetOwner(&Owner);
    }

    // Types text into the value cell of the first row with the field id, as the grid does.
    void Type(TPropertyEditor& e, int fieldId, const std::string& text) {
        TFieldInfo* f = e.Fields().FindField(fieldId);
        ASSERT_NE(f, nullptr) << fieldId;
        e.Fields().CellEdited(1, f->Row(), text);
    }
    static std::string Text(TPropertyEditor& e, int fieldId) { return e.Fields().FindField(fieldId)->GetText(); }
};

} // namespace dw::test
