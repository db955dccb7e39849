#pragma once
// The tools window's logic: the values of its six pages, the rule of its check box groups, the
// checks of typed values, and the map window's operations its buttons run, each as one step.
// The Qt window shows what this holds and forwards clicks and typing; it hears through
// TToolsFormPort what to show.
#include "mapper/map_ports.h"
#include "mapper/map_types.h"
#include "model/distribution.h"
#include "model/stitching.h"

#include <string>

namespace dw {

class TMapWindow;
class TPrompts;
class TSettings;

// What the logic asks of its window.
class TToolsFormPort {
public:
    virtual ~TToolsFormPort() = default;
    // Shows the window, raised, with the logic's page and values.
    virtual void ShowWindow() = 0;
    // Closes the window as its frame would (it stores its place).
    virtual void CloseWindow() = 0;
    // The page or values changed: show them again.
    virtual void ValuesChanged() = 0;
    virtual void SetStayOnTop(bool on) = 0;
    // The consistency checks, run where the checker lives.
    virtual void RunChecks() = 0;
};

// Check boxes of the groups of which one box must stay ticked.
enum class TToolsBox {
    StitchHoriz,
    HorizMid,
    HorizTop,
    HorizBot,
    StitchVert,
    VertMid,
    VertTop,
    VertBot,
    Altitudes,
    Ambient,
};

// The altitudes a distribution sets, as the radio group of the Distribute page offers them.
enum class TAltitudes { Floors, Ceilings, FloorsAndCeilings };

// The buttons that run an operation.
enum class TToolsButton {
    Integrity,
    LayerNON,
    LayerALL,
    PutOnFloor,
    PutToCeiling,
    Stitch,
    Distribute,
    Create,
    Rotate,
    RotateReverse,
    Scale,
    ScaleReverse,
    Translate,
    TranslateReverse,
    Raise,
    Lower,
};

// The pages' values as their controls show them; typed values stay as typed between uses.
struct TToolsValues {
    // Stitch.
    bool StitchHoriz = true, HorizMid = true, HorizTop = false, HorizBot = false;
    TStitchKind HorizKind = TStitchKind::FromStart; // FromStart or ToEnd
    bool StitchVert = false, VertMid = true, VertTop = false, VertBot = false;
    // Distribute.
    bool Altitudes = true, Ambient = false;
    TAltitudes AltitudesOf = TAltitudes::FloorsAndCeilings;
    // Polygon.
    std::string Sides = "4", Radius = "16", CenterX, CenterZ;
    TPolygonKind PolygonAs = TPolygonKind::Subsector;
    // Deform.
    std::string Angle = "45", Factor = "2";
    bool RotateObjects = true; // objects turn their orientation too
    // Offset.
    std::string TranslateX = "0", TranslateZ = "0", Offset = "0";
    TRaisedPart OffsetOf = TRaisedPart::FloorAndCeiling;
};

class TToolsWindow {
public:
    // The window's place and stay-on-top switch are kept in settings; messages go to prompts.
    TToolsWindow(TMapWindow& map, TPrompts& prompts, TSettings& settings);
    TToolsWindow(const TToolsWindow&) = delete;
    TToolsWindow& operator=(const TToolsWindow&) = delete;

    void SetForm(TToolsFormPort* form) { FForm = form; }

    // Typed values and radio choices are set here directly; check boxes of a group go through Click.
    TToolsValues& Values() { return FValues; }
    const TToolsValues& Values() const { return FValues; }
    bool Box(TToolsBox box) const;
    // A click on a box turns it over, unless that would leave its whole group unticked.
    void Click(TToolsBox box);

    TToolsPage Page() const { return FPage; }
    // The map window's call: a page (Last keeps the page shown), then the window shows.
    void ShowPage(TToolsPage page);
    // The user turned to a page.
    void PageChanged(TToolsPage page);

    bool Pin() const { return FPin; }
    void SetPin(bool on) { FPin = on; }
    bool OnTop() const { return FOnTop; }
    void SetOnTop(bool on);

    // Runs a button's operation. The window closes afterwards unless pinned; it stays open
    // when it refused a typed value.
    void Press(TToolsButton button);

    // The window closes: its stay-on-top switch goes to the settings.
    void FormClose();

    static constexpr const char* HelpTopic = "Hlp_Tools";

private:
    // False when the window refused: a typed value, or nothing to work on.
    bool Run(TToolsButton button);
    bool CreatePolygon();
    bool Rotate(bool reverse);
    bool Scale(bool reverse);
    bool Translate(bool reverse);
    bool Raise(bool lower);
    bool Refuse(const std::string& text);
    // A typed number as the game's files write it; a refusal says text otherwise.
    bool ReadDouble(const std::string& typed, double& value, const std::string& text);
    // The current element of the mode exists, or the window says so.
    bool HaveCurrent();

    TMapWindow& FMap;
    TPrompts& FPrompts;
    TSettings& FSettings;
    TToolsFormPort* FForm = nullptr;
    TToolsValues FValues;
    TToolsPage FPage = TToolsPage::General;
    bool FPin = true;
    bool FOnTop = false;
};

} // namespace dw
