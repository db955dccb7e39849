#pragma once
// Assist: looks at the keyword that starts the caret's line and fills in the value it takes,
// through the resource picker, a flag editor or a pop-up menu. Headless: what it shows goes
// through the picker of the context and the port below.
#include "base/pick_port.h"
#include "scripts/assist_menus.h"
#include "scripts/script_keywords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dw {

struct TAppContext;

enum class TAssistFlags { EventMask, EntityMask, SectorFlags, WallFlags, ModeFlags };

// What Assist asks of the script window.
class TAssistPort {
public:
    virtual ~TAssistPort() = default;
    // The flag editor on value; nothing when it is cancelled.
    virtual std::optional<std::uint32_t> EditFlags(TAssistFlags which, std::uint32_t value) = 0;
    // The menu popped up at the caret; the leaf chosen, or null.
    virtual const TMenuNode* PopupMenu(TAssistMenu menu) = 0;
    // The open level's named sectors in sector order, for the sector name picks.
    virtual std::vector<std::string> SectorNames() = 0;
};

// The mode letters of an RCM's "MODES:" word: bit 0 C, 1 T, 2 K, 3 S, 4 M, 5 D.
std::uint32_t ModeBits(std::string_view word);
std::string ModeLetters(std::uint32_t bits);

class TScriptAssist {
public:
    TScriptAssist(const TAppContext& ctx, const TScriptKeywords& keys, TAssistPort& port)
        : FCtx(ctx), FKeys(keys), FPort(port) {}

    // Assist on lines[index] with the caret at the 1-based column: the rewritten line, or
    // nothing when the line stays as it was.
    std::optional<std::string> Run(TScriptKind kind, const std::vector<std::string>& lines, int index, int column);
    // A choice of an insertion menu applied to a line as the pop-up's click applies it (for the
    // message menu, followed by the message's parameters).
    std::string ApplyMenu(TScriptKind kind, TAssistMenu menu, const TMenuNode& leaf, std::string line);

private:
    // Says so once per run when nothing can be picked.
    bool PickerAvailable();
    std::optional<std::string> Pick(TPickKind kind, const std::string& value);
    // Word n through a pick; the result (without its extension when noExt) replaces word n.
    void PickWord(std::string& line, int n, TPickKind kind, bool noExt = false);
    void PickMessageWord(std::string& line, int n);
    bool EditWord(std::string& line, int n, TAssistFlags which, bool star);
    void Popup(std::string& line, TScriptKind kind, TAssistMenu menu);
    int MessageWord(const std::string& line, bool itm) const;
    void AssistMessage(std::string& line, bool itm);

    void Atx(std::string& line, const std::vector<std::string>& lines, int index);
    void Inf(std::string& line, const std::vector<std::string>& lines, int column);
    void Itm(std::string& line);
    void Rcp(std::string& line);
    void Chk(std::string& line);

    const TAppContext& FCtx;
    const TScriptKeywords& FKeys;
    TAssistPort& FPort;
    bool FToldNoPicker = false;
};

} // namespace dw
