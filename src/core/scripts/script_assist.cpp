/*
 * Offers help on one script line by letting the user pick, tick or choose the value that belongs
 * there. Run copies the line and hands it to the handler for its script kind, which in most cases
 * goes by the line's keyword and rewrites words of the copy. Pickers come from the application
 * context, while menus and flag editors come through FPort. The script itself is not touched: the
 * caller gets the new line, or nothing if it did not change.
 */
#include "scripts/script_assist.h"

#include "base/app_context.h"
#include "base/errors.h"
#include "base/text_case.h"
#include "base/values.h"
#include "containers/lab_creator.h"
#include "containers/paths.h"
#include "scripts/script_words.h"

namespace dw {

namespace {

// A letter's place here is its bit number: C is 0, T 1, K 2, S 3, M 4 and D 5. ModeBits and
// ModeLetters both depend on it, and so does the value passed to the flags editor.
constexpr const char* ModeLetterOrder = "CTKSMD";

std::string WithoutExt(const std::string& name) { return PathChangeExt(name, ""); }

bool ReadsAsInteger(const std::string& word) {
    bool ok = false;
    ValInt(word, ok);
    return ok;
}

// Packs the four characters with the first in the lowest byte: the code W, A, V, E would give
// 0x45564157. The cast to unsigned char keeps characters above 127 from spreading their sign over
// the other bytes.
std::uint32_t LabTypeCodeValue(const std::string& name) {
    const std::array<char, 4> c = LABTypeCode(name);
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(c[static_cast<std::size_t>(i)]);
    return v;
}

} // namespace

// "CKMD" gives 1 + 4 + 16 + 32 = 53. Other characters are ignored and a repeated letter counts
// once.
std::uint32_t ModeBits(std::string_view word) {
    const std::string w = UpperCase(word);
    std::uint32_t bits = 0;
    for (int b = 0; ModeLetterOrder[b]; ++b)
        if (w.find(ModeLetterOrder[b]) != std::string::npos) bits |= 1u << b;
    return bits;
}

// Letters come out in table order whatever order was read, so "DMKC" goes through ModeBits and
// returns as "CKMD". Bits above 5 are dropped.
std::string ModeLetters(std::uint32_t bits) {
    std::string r;
    for (int b = 0; ModeLetterOrder[b]; ++b)
        if (bits & (1u << b)) r += ModeLetterOrder[b];
    return r;
}

std::optional<std::string> TScriptAssist::Run(TScriptKind kind, const std::vector<std::string>& lines, int index,
                                              int column) {
    if (index < 0 || index >= static_cast<int>(lines.size())) return std::nullopt;
    std::string line = lines[static_cast<std::size_t>(index)];
    // Reset for each run, so the notice about the missing picker can appear once per run and not
    // once per word.
    FToldNoPicker = false;
    try {
        switch (KindInfo(kind).Assist) {
        case TAssistKind::Atx: Atx(line, lines, index); break;
        case TAssistKind::Inf: Inf(line, lines, column); break;
        case TAssistKind::Itm: Itm(line); break;
        case TAssistKind::Rcp: Rcp(line); break;
        case TAssistKind::Chk: Chk(line); break;
        case TAssistKind::None: break;
        }
    } catch (const EConvertError& e) {
        // The line stays as it was.
        FCtx.Log.LogMessage(MsgError, e.what());
        return std::nullopt;
    }
    // Choosing the value that was already there is not an edit, so the caller has nothing to
    // replace.
    if (line == lines[static_cast<std::size_t>(index)]) return std::nullopt;
    return line;
}

bool TScriptAssist::PickerAvailable() {
    if (FCtx.Picker.Available()) return true;
    if (!FToldNoPicker)
        FCtx.Prompts.MessageBox("No resource picker is available here: the value stays as it is.", "Assist",
                                MsgButtons::OK, MsgIcon::Information);
    FToldNoPicker = true;
    return false;
}

// Gives nothing both when there is no picker and when the answer equals the value passed in, so
// callers write only real changes. The comparison is exact: a difference in letter case counts as
// a change.
std::optional<std::string> TScriptAssist::Pick(TPickKind kind, const std::string& value) {
    if (!PickerAvailable()) return std::nullopt;
    TPickRequest r{kind, value, {}};
    // The port supplies the sector names, and they are fetched only for the one kind that needs
    // them.
    if (r.Kind == TPickKind::SectorName) r.SectorNames = FPort.SectorNames();
    std::string got = FCtx.Picker.Pick(r);
    if (got == value) return std::nullopt;
    return got;
}

// With noExt the extension is cut from the answer before it is written, for entries that hold bare
// names. The picker still gets the word as it stands in the line.
void TScriptAssist::PickWord(std::string& line, int n, TPickKind kind, bool noExt) {
    if (std::optional<std::string> got = Pick(kind, WordAt(line, n)))
        line = ReplaceWord(line, n, noExt ? WithoutExt(*got) : *got);
}

void TScriptAssist::PickMessageWord(std::string& line, int n) {
    bool ok = false;
    const std::int32_t id = ValInt(WordAt(line, n), ok);
    if (!PickerAvailable()) return;
    const int got = FCtx.Picker.PickMessage(id);
    // A word that was not a number is replaced even if the picker returns the very id that ValInt
    // gave for it.
    if (got != id || !ok) line = ReplaceWord(line, n, std::to_string(got));
}

// With star set, "*" stands for all 32 bits in both directions: it opens the editor with
// 0xFFFFFFFF, and that value is written back as "*". Without star the same value is written as a
// number. If the editor gives no value, the line is untouched and the result is false.
bool TScriptAssist::EditWord(std::string& line, int n, TAssistFlags which, bool star) {
    const std::string word = WordAt(line, n);
    const std::uint32_t value = star && word == "*" ? 0xFFFFFFFFu : StrToDword(word);
    const std::optional<std::uint32_t> got = FPort.EditFlags(which, value);
    if (!got) return false;
    line = ReplaceWord(line, n, star && *got == 0xFFFFFFFFu ? std::string("*") : DwordToStr(*got));
    return true;
}

void TScriptAssist::Popup(std::string& line, TScriptKind kind, TAssistMenu menu) {
    if (const TMenuNode* leaf = FPort.PopupMenu(menu)) line = ApplyMenu(kind, menu, *leaf, line);
}

// An INF message has a short and a long form, told apart by whether word 2 is an integer.
// "MESSAGE: DONE" has its message at word 2, "MESSAGE: 1 door DONE" at word 4. In an ITM it is
// word 3.
int TScriptAssist::MessageWord(const std::string& line, bool itm) const {
    if (itm) return 3;
    return ReadsAsInteger(WordAt(line, 2)) ? 4 : 2;
}

// Works on its own copy of the line and returns it, so the same rules serve any caller that
// already has a chosen leaf.
std::string TScriptAssist::ApplyMenu(TScriptKind kind, TAssistMenu menu, const TMenuNode& leaf, std::string line) {
    const bool itm = KindInfo(kind).Assist == TAssistKind::Itm;
    switch (menu) {
    case TAssistMenu::InfClass: {
        // For "ELEVATOR MOVE_FLOOR" the space is at 8, giving ELEVATOR and MOVE_FLOOR. A value
        // without a space goes whole into word 2, and word 3 is given an empty string.
        const std::size_t sp = leaf.Value.find(' ');
        line = ReplaceWord(line, 2, leaf.Value.substr(0, sp));
        return ReplaceWord(line, 3, sp == std::string::npos ? std::string() : leaf.Value.substr(sp + 1));
    }
    case TAssistMenu::InfMessage: {
        const int m = MessageWord(line, itm);
        line = ReplaceWord(line, m, leaf.Value);
        // Only the long form has a target in word 3. In the short form that place belongs to the
        // message's argument and must not be overwritten.
        if (!itm && m == 4 && IsSystemMessage(leaf.Value)) line = ReplaceWord(line, 3, "SYSTEM");
        // Goes straight on to the argument of the message just written, so one choice can fill in
        // the whole line.
        AssistMessage(line, itm);
        return line;
    }
    case TAssistMenu::ItmFunction: return ReplaceWord(line, 2, leaf.Value);
    case TAssistMenu::ItemClass:
    case TAssistMenu::TauntType:
    case TAssistMenu::ObjectType: return ReplaceWord(line, 3, leaf.Value);
    }
    return line;
}

// Finds the message word afresh, then asks for the argument that message takes. Messages without a
// case here leave the line alone.
void TScriptAssist::AssistMessage(std::string& line, bool itm) {
    const int a = MessageWord(line, itm);
    switch (static_cast<TInfMessage>(FKeys.Messages.Get(WordAt(line, a)))) {
    case TInfMessage::SetBits:
    case TInfMessage::ClearBits: {
        bool ok = false;
        const std::uint32_t value = ValDword(WordAt(line, a + 2), ok);
        // The word before the message decides which flags are offered: a parenthesis, as in
        // "door(2)", means a wall, anything else a sector.
        const bool wall = WordAt(line, a - 1).find('(') != std::string::npos;
        if (std::optional<std::uint32_t> got =
                FPort.EditFlags(wall ? TAssistFlags::WallFlags : TAssistFlags::SectorFlags, value)) {
            // The flags are the second argument, after a fixed 1. With the message at word 4 these
            // are words 5 and 6.
            line = ReplaceWord(line, a + 1, "1");
            line = ReplaceWord(line, a + 2, DwordToStr(*got));
        }
        break;
    }
    case TInfMessage::UserMsg: PickMessageWord(line, a + 1); break;
    case TInfMessage::SpawnLevel: PickWord(line, a + 1, TPickKind::Level); break;
    case TInfMessage::TriggerMovie: PickWord(line, a + 1, TPickKind::Movie); break;
    case TInfMessage::Nothing: break;
    }
}

void TScriptAssist::Atx(std::string& line, const std::vector<std::string>& lines, int index) {
    switch (static_cast<TAtxKey>(FKeys.Atx.Get(WordAt(line, 1)))) {
    case TAtxKey::Texture: PickWord(line, 2, TPickKind::Texture); break;
    case TAtxKey::StartSound:
        // The line holds the sound without its extension, so .wav is added for the picker and cut
        // off again from the answer.
        if (std::optional<std::string> got = Pick(TPickKind::Sound, PathChangeExt(WordAt(line, 3), ".wav")))
            line = ReplaceWord(line, 3, WithoutExt(*got));
        break;
    case TAtxKey::Inst: {
        int count = 0;
        // Counts the lines after this one that are not empty, down to the end of the script. On
        // the third of six lines, with one empty line below, that gives 2.
        for (std::size_t i = static_cast<std::size_t>(index) + 1; i < lines.size(); ++i)
            if (!lines[i].empty()) ++count;
        line = ReplaceWord(line, 2, std::to_string(count));
        break;
    }
    case TAtxKey::Nothing: break;
    }
}

void TScriptAssist::Inf(std::string& line, const std::vector<std::string>& lines, int column) {
    using K = TInfKey;
    switch (static_cast<K>(FKeys.Inf.Get(WordAt(line, 1)))) {
    case K::Inf: line = ReplaceWord(line, 2, "1.0"); break;
    case K::Items: {
        int count = 0;
        for (const std::string& l : lines)
            if (WordAt(l, 1) == "ITEM:") ++count;
        // Goes up to the next full hundred, even from an exact one: 0 and 99 give 100, 100 gives
        // 200, 250 gives 300. The number written is therefore always above the count.
        line = ReplaceWord(line, 2, std::to_string(count / 100 * 100 + 100));
        break;
    }
    case K::Item: PickWord(line, 4, TPickKind::SectorName); break;
    case K::Class: Popup(line, TScriptKind::Inf, TAssistMenu::InfClass); break;
    case K::Sound: PickWord(line, 3, TPickKind::Sound); break;
    case K::Message: {
        const int m = MessageWord(line, false);
        // The word under the cursor chooses the help: the message itself opens the menu, the
        // target of a long form opens the sector names, and a later word asks for the argument.
        // Words before these do nothing.
        const int w = WordAtColumn(line, column);
        if (w == m)
            Popup(line, TScriptKind::Inf, TAssistMenu::InfMessage);
        else if (m == 4 && w == 3)
            PickWord(line, 3, TPickKind::SectorName);
        else if (w > m)
            AssistMessage(line, false);
        break;
    }
    case K::EventMask: EditWord(line, 2, TAssistFlags::EventMask, false); break;
    case K::Client: PickWord(line, 2, TPickKind::SectorName); break;
    // The entity mask accepts "*" for all bits, unlike the event mask above.
    case K::EntityMask: EditWord(line, 2, TAssistFlags::EntityMask, true); break;
    case K::Object: PickWord(line, 2, TPickKind::UseId); break;
    case K::Nothing: break;
    }
}

void TScriptAssist::Itm(std::string& line) {
    using K = TItmKey;
    switch (static_cast<K>(FKeys.Itm.Get(WordAt(line, 1)))) {
    case K::Func: Popup(line, TScriptKind::Itm, TAssistMenu::ItmFunction); break;
    case K::Preload: PickWord(line, 2, TPickKind::Check); break;
    case K::Anim: PickWord(line, 2, TPickKind::Model3DO); break;
    case K::Int:
        if (SameText(WordAt(line, 2), "PICKUP_MSG")) PickMessageWord(line, 3);
        break;
    // Here the keyword alone is not enough: the second word names the entry, and that decides what
    // kind of value word 3 takes.
    case K::Str: {
        using S = TItmStrKey;
        switch (static_cast<S>(FKeys.ItmStr.Get(WordAt(line, 2)))) {
        case S::SoundNoExt: PickWord(line, 3, TPickKind::Sound, true); break;
        case S::Sound: PickWord(line, 3, TPickKind::Sound); break;
        case S::Taunts: {
            // The taunts take the rest of the line.
            int p = 1;
            for (int k = 1; k <= 3; ++k) {
                p = SkipBlanks(line, p);
                if (k < 3) p = SkipNonBlanks(line, p);
            }
            // Keeps the offset within the line when it ends before a third word. The picker then
            // gets an empty text, and its answer is appended after a blank.
            const std::size_t at = std::min(line.size(), static_cast<std::size_t>(p - 1));
            if (std::optional<std::string> got = Pick(TPickKind::Taunts, line.substr(at)))
                line = (at < line.size() ? line.substr(0, at) : line + " ") + *got;
            break;
        }
        case S::ObjectNoExt: PickWord(line, 3, TPickKind::Object, true); break;
        case S::Object: PickWord(line, 3, TPickKind::Object); break;
        case S::SpriteItem: PickWord(line, 3, TPickKind::SpriteItem); break;
        case S::Sprite: PickWord(line, 3, TPickKind::Sprite); break;
        case S::SpriteItemSound: PickWord(line, 3, TPickKind::SpriteItemSound); break;
        case S::Movie: PickWord(line, 3, TPickKind::Movie); break;
        case S::SectorName: PickWord(line, 3, TPickKind::SectorName); break;
        case S::ItemClassMenu: Popup(line, TScriptKind::Itm, TAssistMenu::ItemClass); break;
        // ApplyMenu sees the ITM kind and so puts the message in word 3, with any argument after
        // it.
        case S::MessageMenu: Popup(line, TScriptKind::Itm, TAssistMenu::InfMessage); break;
        case S::TauntTypeMenu: Popup(line, TScriptKind::Itm, TAssistMenu::TauntType); break;
        case S::ObjectTypeMenu: Popup(line, TScriptKind::Itm, TAssistMenu::ObjectType); break;
        case S::Nothing: break;
        }
        break;
    }
    case K::Nothing: break;
    }
}

void TScriptAssist::Rcp(std::string& line) {
    using K = TRcpKey;
    switch (static_cast<K>(FKeys.Rcp.Get(WordAt(line, 1)))) {
    case K::Modes:
        // The letters are rebuilt from the bits, so a confirmed edit also puts them in table order
        // and drops unknown ones.
        if (std::optional<std::uint32_t> got = FPort.EditFlags(TAssistFlags::ModeFlags, ModeBits(WordAt(line, 2))))
            line = ReplaceWord(line, 2, ModeLetters(*got));
        break;
    case K::Level: PickWord(line, 2, TPickKind::Level); break;
    case K::Movie: PickWord(line, 2, TPickKind::Movie); break;
    case K::Text: PickWord(line, 2, TPickKind::Text); break;
    case K::Nothing: break;
    }
}

// No keyword is checked, so each line is taken as a type code followed by a name. The code is
// worked out from the picked name, which is why both words are replaced together.
void TScriptAssist::Chk(std::string& line) {
    if (std::optional<std::string> got = Pick(TPickKind::ItemPhysics, WordAt(line, 2))) {
        line = ReplaceWord(line, 1, DwordToStr(LabTypeCodeValue(*got)));
        line = ReplaceWord(line, 2, *got);
    }
}

} // namespace dw
