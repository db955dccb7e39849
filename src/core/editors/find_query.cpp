/*
 * Defines the searchable properties of sectors, walls and objects as three tables, each row
 * pairing what the dialog shows with a function that reads the value from an item. FindFields
 * hands out the first half of the rows, and Matches runs the second half against the conditions.
 * Both keep the row order, so index i means the same property in the dialog, in the query and in
 * the test. The tables are built on first use and not changed afterwards.
 */
#include "editors/find_query.h"

#include <string_view>

namespace dw {

namespace {

using K = TFindValueKind;
using P = TFindPick;

// How a property is read from an item: exactly one of the three is set.
template <class T>
struct TGetter {
    // The getter set here must fit the kind of the row's field: Int for the integer, hex and dword
    // kinds, Double and Text for their own. The kind decides which member of the condition is
    // parsed, the getter which one is compared.
    std::int32_t (*Int)(const T&) = nullptr;
    double (*Double)(const T&) = nullptr;
    // The view points into the item's own string, so it is good only while the item lives
    // unchanged.
    std::string_view (*Text)(const T&) = nullptr;
};

// The rows name T explicitly, because it cannot be deduced from a lambda; the lambda then converts
// to the plain function pointer.
template <class T>
TGetter<T> I(std::int32_t (*f)(const T&)) {
    return {f, nullptr, nullptr};
}
template <class T>
TGetter<T> D(double (*f)(const T&)) {
    return {nullptr, f, nullptr};
}
template <class T>
TGetter<T> S(std::string_view (*f)(const T&)) {
    return {nullptr, nullptr, f};
}

// Keeps the bits, as the dword parse does, so equality and bit tests agree on both sides:
// 4294967295 becomes -1 in the item and in the condition.
std::int32_t Signed(std::uint32_t v) { return static_cast<std::int32_t>(v); }

template <class T>
struct TRow {
    TFindField Field;
    TGetter<T> Get;
};

const std::vector<TRow<TSector>>& SectorRows() {
    using T = const TSector&;
    // Row order is dialog order. A lambda converts only to a pointer with exactly its own return
    // type, so a row states std::string_view or std::int32_t where the member's type could differ;
    // one that states nothing relies on the member already having the getter's type.
    static const std::vector<TRow<TSector>> rows{
        {{"ID:", K::Hex}, I<TSector>([](T s) { return Signed(s.ID); })},
        {{"Name", K::Text}, S<TSector>([](T s) -> std::string_view { return s.Name; })},
        {{"Ambient", K::Integer}, I<TSector>([](T s) -> std::int32_t { return s.Ambient; })},
        {{"Palette", K::Text, P::Palette}, S<TSector>([](T s) -> std::string_view { return s.Palette; })},
        {{"ColorMap", K::Text, P::Palette}, S<TSector>([](T s) -> std::string_view { return s.ColorMap; })},
        {{"Friction", K::Double}, D<TSector>([](T s) { return s.Friction; })},
        {{"Gravity", K::Double}, D<TSector>([](T s) { return s.Gravity; })},
        {{"Elasticity", K::Double}, D<TSector>([](T s) { return s.Elasticity; })},
        {{"Floor Sound", K::Text, P::SoundName}, S<TSector>([](T s) -> std::string_view { return s.FloorSound; })},
        {{"Floor Y", K::Double}, D<TSector>([](T s) { return s.FloorY; })},
        {{"Ceiling Y", K::Double}, D<TSector>([](T s) { return s.CeilingY; })},
        {{"Floor Texture:", K::Text, P::Texture}, S<TSector>([](T s) -> std::string_view { return s.FloorTx.Name; })},
        {{"Ceiling Texture:", K::Text, P::Texture},
         S<TSector>([](T s) -> std::string_view { return s.CeilingTx.Name; })},
        {{"Floor Overlay:", K::Text, P::Texture},
         S<TSector>([](T s) -> std::string_view { return s.FloorOverlay.Name; })},
        {{"Ceiling Overlay", K::Text, P::Texture},
         S<TSector>([](T s) -> std::string_view { return s.CeilingOverlay.Name; })},
        {{"Flags", K::Dword, P::SectorFlags}, I<TSector>([](T s) { return Signed(s.Flags); })},
        {{"Layer", K::Integer}, I<TSector>([](T s) { return s.Layer; })},
        {{"Velocity X", K::Double}, D<TSector>([](T s) { return s.VelocityX; })},
        {{"Velocity Y", K::Double}, D<TSector>([](T s) { return s.VelocityY; })},
        {{"Velocity Z", K::Double}, D<TSector>([](T s) { return s.VelocityZ; })},
        {{"VAdjoin", K::Integer}, I<TSector>([](T s) { return s.VAdjoin; })},
    };
    return rows;
}

const std::vector<TRow<TWall>>& WallRows() {
    using T = const TWall&;
    // No row here is a double, so a wall is tested through the integer and text getters alone.
    static const std::vector<TRow<TWall>> rows{
        {{"ID:", K::Hex}, I<TWall>([](T w) { return Signed(w.ID); })},
        {{"MID Texture:", K::Text, P::Texture}, S<TWall>([](T w) -> std::string_view { return w.Mid.Name; })},
        {{"TOP Texture:", K::Text, P::Texture}, S<TWall>([](T w) -> std::string_view { return w.Top.Name; })},
        {{"BOT Texture:", K::Text, P::Texture}, S<TWall>([](T w) -> std::string_view { return w.Bot.Name; })},
        {{"Overlay:", K::Text, P::Texture}, S<TWall>([](T w) -> std::string_view { return w.Overlay.Name; })},
        {{"Flags", K::Dword, P::WallFlags}, I<TWall>([](T w) { return Signed(w.Flags); })},
        {{"Light", K::Integer}, I<TWall>([](T w) -> std::int32_t { return w.Light; })},
        {{"Adjoin", K::Integer}, I<TWall>([](T w) { return w.Adjoin; })},
        {{"DAdjoin", K::Integer}, I<TWall>([](T w) { return w.DAdjoin; })},
        {{"Mirror", K::Integer}, I<TWall>([](T w) { return w.Mirror; })},
        {{"DMirror", K::Integer}, I<TWall>([](T w) { return w.DMirror; })},
    };
    return rows;
}

const std::vector<TRow<TOB>>& ObjectRows() {
    using T = const TOB&;
    // Each flag word has its own pick value, which tells the flag editor which of the two it is
    // opening. Position and angles are doubles, so "Is" hits only on the exact stored value.
    static const std::vector<TRow<TOB>> rows{
        {{"ID:", K::Hex}, I<TOB>([](T o) { return Signed(o.ID); })},
        {{"Name:", K::Text, P::Object}, S<TOB>([](T o) -> std::string_view { return o.Name; })},
        {{"Flags1:", K::Dword, P::ObjectFlags1}, I<TOB>([](T o) { return Signed(o.Flags1); })},
        {{"Flags2:", K::Dword, P::ObjectFlags2}, I<TOB>([](T o) { return Signed(o.Flags2); })},
        {{"PCH", K::Double}, D<TOB>([](T o) { return o.Pch; })},
        {{"YAW", K::Double}, D<TOB>([](T o) { return o.Yaw; })},
        {{"ROL", K::Double}, D<TOB>([](T o) { return o.Rol; })},
        {{"X", K::Double}, D<TOB>([](T o) { return o.X; })},
        {{"Y", K::Double}, D<TOB>([](T o) { return o.Y; })},
        {{"Z", K::Double}, D<TOB>([](T o) { return o.Z; })},
    };
    return rows;
}

// Copies the fields out so that the dialog sees no getters. The labels are string literals, so the
// copied pointers stay good.
template <class T>
std::vector<TFindField> FieldsOf(const std::vector<TRow<T>>& rows) {
    std::vector<TFindField> r;
    for (const TRow<T>& row : rows) r.push_back(row.Field);
    return r;
}

// Stops at the first condition that fails. A query whose operators are all None matches every item
// of its kind.
template <class T>
bool MatchesAll(const std::vector<TRow<T>>& rows, const std::vector<TFindCondition>& conditions, const T& item) {
    // Only the lengths are compared. That tells the kinds apart because the tables have 21, 11 and
    // 10 rows; if two of them grew to the same length, an item could be tested against the
    // conditions of another kind. The check also keeps conditions[i] within range.
    if (conditions.size() != rows.size()) return false; // a query of another kind of item
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TFindCondition& c = conditions[i];
        if (c.Op == TFindOp::None) continue;
        const TGetter<T>& g = rows[i].Get;
        // Text is the fallback, so a row with no getter at all would end in a call through a null
        // pointer.
        const bool ok = g.Int      ? MatchesInt(c, g.Int(item))
                        : g.Double ? MatchesDouble(c, g.Double(item))
                                   : MatchesText(c, g.Text(item));
        if (!ok) return false;
    }
    return true;
}

} // namespace

const std::vector<TFindField>& FindFields(TFindTarget target) {
    // The first call builds all three lists, whichever target is asked for. They are static, so
    // the returned references stay good.
    static const std::vector<TFindField> sectors = FieldsOf(SectorRows());
    static const std::vector<TFindField> walls = FieldsOf(WallRows());
    static const std::vector<TFindField> objects = FieldsOf(ObjectRows());
    switch (target) {
    case TFindTarget::Sector: return sectors;
    case TFindTarget::Wall: return walls;
    default: return objects;
    }
}

// One condition per field. The length stays fixed from here on, as MatchesAll and Count need.
TFindQuery::TFindQuery(TFindTarget target) : FTarget(target), FConditions(FindFields(target).size()) {}

void TFindQuery::Clear() {
    // Resets each condition in place; emptying the vector would make the length check in
    // MatchesAll reject every item.
    for (TFindCondition& c : FConditions) c = {};
}

bool TFindQuery::Matches(const TSector& s) const { return MatchesAll(SectorRows(), FConditions, s); }
bool TFindQuery::Matches(const TWall& w) const { return MatchesAll(WallRows(), FConditions, w); }
bool TFindQuery::Matches(const TOB& o) const { return MatchesAll(ObjectRows(), FConditions, o); }

} // namespace dw
