#pragma once
// The keywords Assist acts on, per kind of script, with what it does for each; the same
// tables give the highlighter and the completion their words.
#include "scripts/keyword_list.h"
#include "scripts/script_kinds.h"

#include <string>
#include <vector>

namespace dw {

enum class TAtxKey { Texture, StartSound, Inst, Nothing };
enum class TInfKey { Inf, Items, Item, Class, Sound, Message, EventMask, Client, EntityMask, Object, Nothing };
enum class TItmKey { Func, Preload, Anim, Int, Str, Nothing };
enum class TRcpKey { Modes, Level, Movie, Text, Nothing };

// What an ITM "STR" line does with its value, by the data key in word 2.
enum class TItmStrKey {
    SoundNoExt,
    Sound,
    Taunts,
    ObjectNoExt,
    Object,
    SpriteItem,
    Sprite,
    SpriteItemSound,
    Movie,
    SectorName,
    ItemClassMenu,
    MessageMenu,
    TauntTypeMenu,
    ObjectTypeMenu,
    Nothing
};

// INF messages whose parameters Assist fills in.
enum class TInfMessage { SetBits, ClearBits, UserMsg, SpawnLevel, TriggerMovie, Nothing };

// The tables, built once by the window that uses them.
struct TScriptKeywords {
    TScriptKeywords();
    TKeyWordList Atx, Inf, Itm, ItmStr, Rcp, Messages;
    // Every word a kind's scripts know, upper case and sorted: the header, the keywords, the
    // class, message and function names the menus insert.
    std::vector<std::string> WordsOf(TScriptKind kind) const;
};

// True for the messages the game sends as the system (a target word "SYSTEM").
bool IsSystemMessage(std::string_view message);

} // namespace dw
