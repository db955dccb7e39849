/*
 * Describes each script kind in one table row and supplies the template text built into the
 * program. A path is turned into a kind by its extension, and the kind then serves as the index of
 * its row, so lookups in both directions rest on the order of the rows.
 */
#include "scripts/script_kinds.h"

#include "base/text_case.h"
#include "containers/paths.h"

#include <array>

namespace dw {

namespace {

// Rows must stand in the order of TScriptKind, since both lookups convert between row number and
// enum value by a cast. Extensions are written in upper case because ScriptKindOf raises only the
// path's side before comparing.
const std::array<TScriptKindInfo, ScriptKindCount> Kinds{{
    {".INF", "Untitled.inf", "INFTEMPL.olt", "Simple INF", TAssistKind::Inf, "INF"},
    {".ITM", "Untitled.itm", "ITMTEMPL.olt", "Simple ITM", TAssistKind::Itm, "ITEM"},
    {".ATX", "Untitled.atx", "ATXTEMPL.OLT", "Simple ATX", TAssistKind::Atx, "ATX"},
    {".PHY", "Untitled.phy", "PHYTEMPL.OLT", "Typical Physics", TAssistKind::None, "PHYS"},
    {".RCS", "Untitled.rcs", "RCSTEMPL.olt", "Simple RCS", TAssistKind::Rcp, "RCP"},
    {".RCA", "Untitled.rca", "RCATEMPL.olt", "Simple RCA", TAssistKind::Rcp, "RCP"},
    {".RCM", "Untitled.rcm", "RCMTEMPL.olt", "Simple RCM", TAssistKind::Rcp, "RCP"},
    {".CHK", "Untitled.chk", "usrlevel.chk", "Simple CHK", TAssistKind::Chk, ""},
    {".MSC", "Untitled.msc", "MSCTEMPL.OLT", "Simple MSC", TAssistKind::None, "MSC"},
}};

// Shared by the RCS and RCA templates, which differ only in NAME. The RCM template is written out
// separately: it has a MODES line and neither FLAGS nor PATHS.
std::string Rcp(const char* name) {
    return std::string("RCP 1.0\r\nNAME: ") + name +
           "\r\nFLAGS: 0\r\n\r\nSTORY:\r\nBEGIN\r\n LEVEL: HIDEOUT\r\nEND\r\n\r\nPATHS:  0";
}

} // namespace

// The index is not checked, so kind must be a real enumerator.
const TScriptKindInfo& KindInfo(TScriptKind kind) { return Kinds[static_cast<int>(kind)]; }

// "level.inf" gives ".INF" and matches row 0. An unknown or missing extension matches no row and
// yields nothing, which the editor takes as a script without templates.
std::optional<TScriptKind> ScriptKindOf(std::string_view path) {
    const std::string ext = UpperCase(PathExt(path));
    for (int k = 0; k < ScriptKindCount; ++k)
        if (ext == Kinds[k].Extension) return static_cast<TScriptKind>(k);
    return std::nullopt;
}

// The texts use CR LF as files do; the editor passes a template through ToEditText before showing
// it.
std::string BuiltInTemplate(TScriptKind kind) {
    switch (kind) {
    case TScriptKind::Inf:
        return "INF 1.0\r\nLEVELNAME UNTITLED\r\nITEMS 100\r\nITEM: SECTOR\tNAME: ELEV1\r\nSEQ\r\n"
               "\tCLASS: ELEVATOR MOVE_FLOOR\r\n\tSOUND: 1 0\r\n\tSOUND: 2 0\r\n\tSOUND: 3 0\r\n"
               "\tEVENT_MASK: 32\r\n\tENTITY_MASK: *\r\n\tSPEED: 30\r\nSEQEND\r\n";
    case TScriptKind::Itm: return "ITEM 1.0\r\nNAME Untitled\r\nFUNC NULL\r\nANIM cactus01.nwx\r\nDATA 1";
    case TScriptKind::Atx: return "ATX 1.0\r\n\r\nINST 1\r\n\tTEXTURE DEFAULT.PCX";
    case TScriptKind::Phy:
        return "PHYS 1.0\r\nACCEL X: 200.0 Y: 50.0 Z: 200.0\r\nDECEL X: 80.0  Y: 120.0 Z: 80.0\r\n"
               "MAX_VEL: 30.0\r\nJUMP_VEL: 20.0\r\nSTEP_HEIGHT: 3.0\r\nSTEP_SPEED: 25.0\r\n\r\n"
               "BODY_YAW_RATE: 150.0\r\nHEAD_YAW_RATE: 500.0\r\nHEAD_YAW_LOOK_BACK_RATE: 800.0\r\n"
               "HEAD_YAW_RETURN_RATE: 300.0\r\n\r\nPITCH_RATE: 160.0\r\n\r\nOFF_GROUND_ABILITY:  0.2";
    case TScriptKind::Rcs: return Rcp("Outlaws Story");
    case TScriptKind::Rca: return Rcp("Marshal Training");
    case TScriptKind::Rcm:
        return "RCP 1.0\r\nNAME: Multiplayer level\r\nMODES: CKMD\r\n\r\nSTORY:\r\nBEGIN\r\n LEVEL: "
               "HIDEOUT\r\nEND\r\n\r\n";
    case TScriptKind::Chk: return {}; // the CHK's only template is the data folder's usrlevel.chk
    case TScriptKind::Msc:
        return "MSC 1.0\r\nFLAGS: 0\r\n\r\nSTART_CUE: 1\r\nCUES: 1\r\nCUE 1\r\nBEGIN\r\nCD_TRACK OUTLAWS_1 1\r\n"
               "GOTO_CUE 1\r\nEND";
    }
    return {};
}

} // namespace dw
