/*
 * Builds the keyword tables that tie each word to an action code, and derives from them the word
 * list of a script kind. The constructor fills one table per Assist kind that has keywords, plus
 * one for the data keys of ITM "STR" lines and one for INF messages. WordsOf then joins the tables
 * a kind needs with the words its insertion menus hold and with a few names added by hand. A
 * keyword added to a table therefore shows up in the word list as well.
 */
#include "scripts/script_keywords.h"

#include "base/text_case.h"
#include "scripts/assist_menus.h"

#include <algorithm>
#include <initializer_list>

namespace dw {

namespace {

// The lists hold plain ints, so the scoped enum value is cast here. Words passed in one call share
// one code. A code means something only together with its own table, because each enum starts
// again from 0.
template <class E>
void Add(TKeyWordList& list, E code, std::initializer_list<const char*> words) {
    for (const char* w : words) list.AddKeyWord(w, static_cast<int>(code));
}

// Walks the menu tree depth first and collects only from leaves; the captions of submenus are not
// taken.
void AddLeaves(std::vector<std::string>& out, const TMenuNode& node) {
    if (node.IsLeaf()) {
        std::string v = UpperCase(node.Value);
        // A class leaf holds two words.
        for (std::size_t at = 0; at < v.size();) {
            // For "ELEVATOR MOVE_FLOOR" the first space is at 8, giving ELEVATOR, and the next
            // search starts at 9. No further space is found, so the end, 19, closes MOVE_FLOOR.
            // The sp > at test drops the empty words that doubled spaces would give.
            std::size_t sp = v.find(' ', at);
            if (sp == std::string::npos) sp = v.size();
            if (sp > at) out.push_back(v.substr(at, sp - at));
            at = sp + 1;
        }
        return;
    }
    for (const TMenuNode& n : node.Items) AddLeaves(out, n);
}

// Keywords of kinds without Assist, for the highlighter.
const std::initializer_list<const char*> PhyWords = {"PHYS",
                                                     "ACCEL",
                                                     "DECEL",
                                                     "X:",
                                                     "Y:",
                                                     "Z:",
                                                     "MAX_VEL:",
                                                     "JUMP_VEL:",
                                                     "STEP_HEIGHT:",
                                                     "STEP_SPEED:",
                                                     "BODY_YAW_RATE:",
                                                     "HEAD_YAW_RATE:",
                                                     "HEAD_YAW_LOOK_BACK_RATE:",
                                                     "HEAD_YAW_RETURN_RATE:",
                                                     "PITCH_RATE:",
                                                     "OFF_GROUND_ABILITY:"};
const std::initializer_list<const char*> MscWords = {"MSC",   "FLAGS:", "START_CUE:", "CUES:",   "CUE",
                                                     "BEGIN", "END",    "CD_TRACK",   "GOTO_CUE"};

} // namespace

// Words under a Nothing code need no action from Assist but still have to be listed, since WordsOf
// reads these same tables. The order of the entries does not affect WordsOf, which sorts its
// result.
TScriptKeywords::TScriptKeywords() {
    Add(Atx, TAtxKey::Texture, {"TEXTURE"});
    Add(Atx, TAtxKey::StartSound, {"START_SOUND"});
    Add(Atx, TAtxKey::Inst, {"INST"});
    Add(Atx, TAtxKey::Nothing, {"STOP", "GOTO", "RATE", "ATX"});

    Add(Inf, TInfKey::Inf, {"INF"});
    Add(Inf, TInfKey::Items, {"ITEMS"});
    // The colon is part of the keyword: ITEMS and ITEM: are two entries with different codes.
    Add(Inf, TInfKey::Item, {"ITEM:"});
    Add(Inf, TInfKey::Class, {"CLASS:"});
    Add(Inf, TInfKey::Sound, {"SOUND:"});
    Add(Inf, TInfKey::Message, {"MESSAGE:"});
    // Two spellings with one code are handled alike, as are CLIENT: and SLAVE: below.
    Add(Inf, TInfKey::EventMask, {"EVENT_MASK:", "EVENT:"});
    Add(Inf, TInfKey::Client, {"CLIENT:", "SLAVE:"});
    Add(Inf, TInfKey::EntityMask, {"ENTITY_MASK:"});
    Add(Inf, TInfKey::Object, {"OBJECT:", "OBJECT_EXCLUDE:"});
    Add(Inf, TInfKey::Nothing, {"LEVELNAME", "SEQ", "SPEED:", "ANGLE:", "SEQEND", "STOP:", "CENTER:", "MASTER:"});

    Add(Itm, TItmKey::Func, {"FUNC"});
    Add(Itm, TItmKey::Preload, {"PRELOAD:"});
    Add(Itm, TItmKey::Anim, {"ANIM"});
    Add(Itm, TItmKey::Int, {"INT"});
    Add(Itm, TItmKey::Str, {"STR"});
    Add(Itm, TItmKey::Nothing, {"ITEM", "DATA", "FLOAT"});

    using S = TItmStrKey;
    // These keys stand in a table of their own because they are the second word of a STR line, not
    // the keyword that starts it. Numbered keys are spelled out one by one, as the table takes
    // fixed words and no patterns.
    Add(ItmStr, S::SoundNoExt,
        {"ACTION_SOUND_1", "ACTION_SOUND_2", "DEFSND_PICKUP", "EXPLODE_SOUND", "FIRE_SOUND_1", "FIRE_SOUND_2",
         "FUSE_SOUND", "NO_AMMO_SOUND_1", "NO_AMMO_SOUND_2", "PICKUP_SOUND", "RELOAD_SOUND", "SOUND_0", "SND_USE_F",
         "SND_USE_S"});
    Add(ItmStr, S::Sound,
        {"DIE_SOUND",   "HIT_SOUND",  "SHOOT_SOUND", "SND_ARMOR1HIT", "SND_ARMOR2HIT", "SND_ARMOR3HIT",
         "SND_CHOKE",   "SND_CRUNCH", "SND_CRUSH",   "SND_DIE",       "SND_GASP",      "SND_GOTSHOT",
         "SND_HITHEAD", "SND_JUMP",   "SND_LAND",    "SND_LANDLT",    "SND_LIGHTLAMP", "SND_SHRIEK",
         "SND_SPLASH",  "SND_SPLAT",  "SND_TIRED",   "SND_WATERDIE"});
    Add(ItmStr, S::Taunts, {"ALERT_TAUNTS", "LOS_TAUNTS", "NO_LOS_TAUNTS"});
    Add(ItmStr, S::ObjectNoExt,
        {"AMMO", "AMMO_2", "GROUND_ITEM", "PC_0", "PICKUP", "PICKUP1", "PICKUP2", "PROJECTILE", "SCOPE_ITEM",
         "START_ITEM_1", "WEAPON", "WEAPON_1"});
    Add(ItmStr, S::Object, {"DEAD_ITEM", "THROW_ITEM"});
    Add(ItmStr, S::SpriteItem, {"DROP_ITEM"});
    Add(ItmStr, S::Sprite, {"EXPLOSION", "PLAYER_WAX"});
    Add(ItmStr, S::SpriteItemSound, {"GENERATE"});
    Add(ItmStr, S::Movie, {"OPEN1"});
    Add(ItmStr, S::SectorName, {"P_MSG_TO"});
    Add(ItmStr, S::ItemClassMenu, {"ITEM_CLASS", "ITEM_CLASS1"});
    Add(ItmStr, S::MessageMenu, {"P_MSG"});
    Add(ItmStr, S::TauntTypeMenu, {"TAUNT_TYPE"});
    Add(ItmStr, S::ObjectTypeMenu, {"TYPE"});
    Add(ItmStr, S::Nothing, {"BOSS", "LOS", "MASTER"});

    // RCS, RCA and RCM scripts share this table, so MODES: is among the words of all three.
    Add(Rcp, TRcpKey::Modes, {"MODES:"});
    Add(Rcp, TRcpKey::Level, {"LEVEL:"});
    Add(Rcp, TRcpKey::Movie, {"MOVIE:", "CREDITS:"});
    Add(Rcp, TRcpKey::Text, {"TEXT:"});
    Add(Rcp, TRcpKey::Nothing, {"RCP", "NAME:", "STORY:", "BEGIN", "END", "FLAGS:", "PATHS:"});

    // Kept apart from Inf because these are message names, not keywords that start a line; WordsOf
    // merges the two tables.
    Add(Messages, TInfMessage::SetBits, {"SET_BITS"});
    Add(Messages, TInfMessage::ClearBits, {"CLEAR_BITS"});
    Add(Messages, TInfMessage::UserMsg, {"USER_MSG"});
    Add(Messages, TInfMessage::SpawnLevel, {"SPAWN_LEVEL"});
    Add(Messages, TInfMessage::TriggerMovie, {"TRIGGER_MOVIE"});
    Add(Messages, TInfMessage::Nothing,
        {"NEXT_STOP", "PREV_STOP", "GOTO_STOP", "DONE", "MASTER_ON", "MASTER_OFF", "END_LEVEL"});
}

// The kind's Assist value selects the sources, so kinds that share an Assist value get the same
// words.
std::vector<std::string> TScriptKeywords::WordsOf(TScriptKind kind) const {
    std::vector<std::string> w;
    const auto take = [&w](const TKeyWordList& l) {
        for (std::string& s : l.Words()) w.push_back(std::move(s));
    };
    switch (KindInfo(kind).Assist) {
    case TAssistKind::Inf:
        take(Inf);
        take(Messages);
        // A message target, not a keyword, so no table supplies it.
        w.emplace_back("SYSTEM");
        AddLeaves(w, AssistMenu(TAssistMenu::InfClass));
        break;
    case TAssistKind::Itm:
        take(Itm);
        take(ItmStr);
        w.emplace_back("PICKUP_MSG");
        AddLeaves(w, AssistMenu(TAssistMenu::ItmFunction));
        break;
    case TAssistKind::Atx: take(Atx); break;
    case TAssistKind::Rcp: take(Rcp); break;
    // A CHK script has no keywords here and gets an empty list.
    case TAssistKind::Chk: break;
    case TAssistKind::None:
        // Only PHY and MSC have no Assist, so whatever is not Phy here is Msc. A further kind
        // without Assist would get the MSC words until it has a case of its own.
        for (const char* s : kind == TScriptKind::Phy ? PhyWords : MscWords) w.emplace_back(s);
        break;
    }
    // Sorting has to come first, because std::unique drops only equal neighbours. Repeats do
    // occur: menu leaves that share a class word each add it again.
    std::sort(w.begin(), w.end());
    w.erase(std::unique(w.begin(), w.end()), w.end());
    return w;
}

// This list is separate from the codes in Messages, which tell whether a message has parameters to
// fill in. END_LEVEL shows the difference: it is a system message, yet its code there is Nothing.
bool IsSystemMessage(std::string_view message) {
    for (const char* m : {"USER_MSG", "SPAWN_LEVEL", "END_LEVEL", "TRIGGER_MOVIE"})
        if (SameText(message, m)) return true;
    return false;
}

} // namespace dw
