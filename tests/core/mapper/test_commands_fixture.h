#pragma once
// The map window with its confirmation switches under the test's control, and recording find
// and shell ports.
#include "base/settings.h"
#include "map_fixture.h"
#include "model/adjoins.h"

#include <deque>
#include <string>
#include <vector>

namespace dwtest {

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
    // Forms are answered field by field (a choice by its index); none left cancels.
    std::deque<std::vector<std::string>> FormAnswers;
    std::vector<dw::TValueForm> FormsAsked;
    std::vector<dw::TToolsPage> Tools;
    std::vector<const dw::TLevel*> Statistics;
    std::vector<std::string> Managers;
    void ShowStatistics(const dw::TLevel* level) override { Statistics.push_back(level); }
    void ShowContainerManager(const std::string& path) override { Managers.push_back(path); }
    void ShowTools(dw::TToolsPage page) override { Tools.push_back(page); }
    void SetWaitCursor(bool on) override { Waits.push_back(on); }
    void HelpContents() override { ++Help; }
    bool AskValues(dw::TValueForm& form) override {
        FormsAsked.push_back(form);
        if (FormAnswers.empty()) return false;
        const std::vector<std::string> answer = FormAnswers.front();
        FormAnswers.pop_front();
        for (std::size_t i = 0; i < answer.size() && i < form.Fields.size(); ++i) {
            dw::TFormField& f = form.Fields[i];
            if (f.Choices.empty())
                f.Text = answer[i];
            else
                f.Index = std::stoi(answer[i]);
        }
        return true;
    }
};

class CommandTest : public MapTest {
protected:
    using C = dw::TConfirm;
    dw::test::FakePrompts& Ask = Prompts;
    RecordingFind Find;
    RecordingShell Shell;

    void SetUp() override {
        MapTest::SetUp();
        Confirm({});
        W.SetFindPort(&Find);
        W.SetShellPort(&Shell);
    }
    // Only the listed switches are on.
    void Confirm(std::initializer_list<C> on) {
        Ctx.Settings.Confirms.fill(false);
        for (C c : on) Ctx.Settings.SetConfirmation(c, true);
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
            for (int wl = 0; wl < 4; ++wl) dw::MakeAdjoin(Ctx.Log, W.Doc().EditedLevel(), sc, wl, first);
    }
};

} // namespace dwtest
