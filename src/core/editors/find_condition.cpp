/*
 * Tests an item's value against one condition and converts that condition to and from the texts of
 * its two boxes. OpFromEntry turns an operator entry into a code, ParseFindValue writes the typed
 * value into Int, Double or Text according to the kind, and FindValueText turns the stored value
 * back into text. The Matches functions read those same members, so a condition must be tested
 * with the function that fits the kind it was parsed as.
 */
#include "editors/find_condition.h"

#include "base/format.h"
#include "base/text_case.h"
#include "base/values.h"

namespace dw {

namespace {

// Set and NotSet end in the default and give false, so callers that support them must handle them
// first. Equality on doubles is exact, with no tolerance.
template <class T>
bool Compare(TFindOp op, T item, T value) {
    switch (op) {
    case TFindOp::None: return true;
    case TFindOp::Equal: return item == value;
    case TFindOp::NotEqual: return item != value;
    case TFindOp::Greater: return item > value;
    case TFindOp::Less: return item < value;
    default: return false;
    }
}

} // namespace

// Greater and Less are signed here: a dword typed as 2147483648 is stored as -2147483648 and so
// sorts below 0.
bool MatchesInt(const TFindCondition& c, std::int32_t item) {
    switch (c.Op) {
    // One shared bit is enough: item 4 against value 6 gives 4, a hit. With value 0, Set matches
    // nothing and NotSet matches everything.
    case TFindOp::Set: return (item & c.Int) != 0;
    case TFindOp::NotSet: return (item & c.Int) == 0;
    default: return Compare(c.Op, item, c.Int);
    }
}

bool MatchesDouble(const TFindCondition& c, double item) { return Compare(c.Op, item, c.Double); }

bool MatchesText(const TFindCondition& c, std::string_view item) {
    switch (c.Op) {
    case TFindOp::None: return true;
    case TFindOp::Equal: return SameText(item, c.Text);
    case TFindOp::NotEqual: return !SameText(item, c.Text);
    // The operands are swapped, since the item is greater when the condition's text sorts before
    // it.
    case TFindOp::Greater: return LessText(c.Text, item);
    case TFindOp::Less: return LessText(item, c.Text);
    case TFindOp::Set: return ContainsText(item, c.Text);
    case TFindOp::NotSet: return !ContainsText(item, c.Text);
    }
    return false;
}

// The dialog stores positions in these lists. Position 0 is the empty entry (no condition) and
// position 1 is Equal in all three, which SetText in the dialog relies on.
const std::vector<std::string>& OperatorEntries(TFindValueKind kind) {
    static const std::vector<std::string> numbers{"", "Is", "Is not", ">", "<"};
    static const std::vector<std::string> flags{"", "Is", "Is not", ">", "<", "Set", "No set"};
    static const std::vector<std::string> texts{"", "=", "<>", "Contains", "Doesn't contain"};
    switch (kind) {
    case TFindValueKind::Text: return texts;
    case TFindValueKind::Dword: return flags;
    default: return numbers;
    }
}

TFindOp OpFromEntry(std::string_view entry) {
    const std::string e = UpperCase(entry);
    if (e.empty()) return TFindOp::None;
    if (e == "=" || e == "IS") return TFindOp::Equal;
    if (e == "<>" || e == "IS NOT") return TFindOp::NotEqual;
    if (e == ">") return TFindOp::Greater;
    if (e == "<") return TFindOp::Less;
    // The first letter decides between the remaining entries: "Contains" and "Set" give Set,
    // "Doesn't contain" and "No set" give NotSet. "IS NOT" was matched whole above, and the empty
    // text has already returned, so e[0] exists.
    switch (e[0]) {
    case 'C':
    case 'S': return TFindOp::Set;
    case 'D':
    case 'N': return TFindOp::NotSet;
    default: return TFindOp::None;
    }
}

TFindParse ParseFindValue(TFindValueKind kind, const std::string& text, TFindCondition& c) {
    TFindParse r;
    bool ok = true;
    switch (kind) {
    case TFindValueKind::Text: c.Text = text; return r;
    case TFindValueKind::Integer:
    case TFindValueKind::Double:
        if (text == "-") {
            r.Keep = true; // the start of a negative number
            return r;
        }
        if (kind == TFindValueKind::Integer) {
            const std::int32_t v = ValInt(text, ok);
            // The condition changes only when the text reads, so after a refusal it still holds
            // the last accepted value.
            if (ok) c.Int = v;
        } else {
            const double v = ValDouble(text, ok);
            if (ok) c.Double = v;
        }
        break;
    case TFindValueKind::Dword: {
        const std::uint32_t v = ValDword(text, ok);
        // The bits are kept, not the number: 4294967295 is stored as -1, and FindValueText casts
        // it back.
        if (ok) c.Int = static_cast<std::int32_t>(v);
        break;
    }
    case TFindValueKind::Hex: {
        const std::int32_t v = ValHex(text, ok);
        if (ok) c.Int = v;
        break;
    }
    }
    if (!ok) {
        r.Ok = false;
        // Indexed by the numeric value of the kind, so the order must follow TFindValueKind from 1
        // to 5. Slot 0 has no kind, and the text kind returns before it gets here.
        static const char* const what[] = {"",
                                           " is not a valid integer",
                                           "",
                                           " is not a valid double",
                                           " is not a valid dword",
                                           " is not a valid hex"};
        r.Error = text + what[static_cast<int>(kind)];
    }
    return r;
}

std::string FindValueText(TFindValueKind kind, const TFindCondition& c) {
    switch (kind) {
    case TFindValueKind::Integer: return FmtInt(c.Int);
    case TFindValueKind::Text: return c.Text;
    case TFindValueKind::Double: return FmtGeneral(c.Double);
    case TFindValueKind::Dword: return DwordToStr(static_cast<std::uint32_t>(c.Int));
    case TFindValueKind::Hex: return FmtHex(static_cast<std::uint32_t>(c.Int));
    }
    return {};
}

} // namespace dw
