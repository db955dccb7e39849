#pragma once
// The map window with its confirmation switches under the test's control, scripted prompts
// that also record what the input boxes offered, and recording find and shell ports.
#include "base/settings.h"
#include "map_fixture.h"
#include "model/adjoins.h"

#include <array>
#include <string>
#include <vector>

namespace dwtest {

class InputRecordingPrompts : public dw::test::FakePrompts {
public:
    struct Input {
        std::string Caption, Prompt, Preset;
    };
    std::vector<Input> InputsAsked;
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& preset) override {
        InputsAsked.push_back({caption, prompt, preset});
        return FakePrompts::InputBox(caption, prompt, preset);
    }
};

class RecordingFind : public dw::TMapFindPort {
public:
    std::vector<std::string> Calls;
    void ShowFind(dw::TMapMode mode) override { Calls.push_back("show " + std::to_string(static_cast<int>(mode))); }
    void FindNextSector(int sc) override { Calls.push_back("next SC " + std::to_string(sc)); }
    void FindNextWall(int sc, int wl) override {
        Calls.push_back("next WL " + std::to_string(sc) + "," + std::to_string(wl));
    }
    void FindNextObject(int ob) override { Calls.push_back("next OB " + std::to_string(ob)); }
};

class RecordingShell : public dw::TMapShellPort {
public:
    std::vector<bool> Waits;
    int Help = 0;
    void SetWaitCursor(bool on) override { Waits.push_back(on); }
    void HelpContents() override { ++Help; }
};

class CommandTest : public MapTest {
protected:
    InputRecordingPrompts Ask;
    RecordingFind Find;
    RecordingShell Shell;
    std::array<bool, dw::ConfirmationCount> SavedConfirms{};

    void SetUp() override {
        MapTest::SetUp();
        dw::SetPrompts(&Ask);
        SavedConfirms = dw::Settings().Confirms;
        Confirm({});
        W.SetFindPort(&Find);
        W.SetShellPort(&Shell);
    }
    void TearDown() override {
        dw::Settings().Confirms = SavedConfirms;
        MapTest::TearDown();
    }
    // Only the listed switches (rows 1 to 10) are on.
    void Confirm(std::initializer_list<int> rows) {
        for (int r = 1; r <= dw::ConfirmationCount; ++r) dw::Settings().SetConfirmation(r, false);
        for (int r : rows) dw::Settings().SetConfirmation(r, true);
    }
    // The pointer over a map point at the current view.
    void PointAt(double x, double z) {
        Form.PointerX = SX(x);
        Form.PointerY = SY(z);
    }
    const dw::TVertex& Vx(int sc, int vx) { return W.Doc().EditedLevel().Sectors[sc].Vertices[vx]; }
    const dw::TWall& Wl(int sc, int wl) { return W.Doc().EditedLevel().Sectors[sc].Walls[wl]; }
    // Sectors on a row, each adjoined to the next: 64 wide, starting at x0.
    void AddRow(int count, double x0 = 0) {
        const int first = W.Doc().EditedLevel().Sectors.Count();
        for (int i = 0; i < count; ++i) AddSquare(W.Doc().EditedLevel(), x0 + 64 * i, 0, 64);
        for (int sc = first; sc < W.Doc().EditedLevel().Sectors.Count(); ++sc)
            for (int wl = 0; wl < 4; ++wl) dw::MakeAdjoin(dw::MessageLog(), W.Doc().EditedLevel(), sc, wl, first);
    }
};

} // namespace dwtest
