#pragma once
// The query of a find dialog: one condition per searchable property of sectors, walls or
// objects, in the order the dialog shows them. An item is a hit when every condition holds.
#include "editors/find_condition.h"
#include "model/level.h"

#include <vector>

namespace dw {

enum class TFindTarget { Sector, Wall, Object };

// What the "..." button beside a property offers.
enum class TFindPick {
    None,
    Texture,
    Palette,
    SoundName,
    Object,
    SectorFlags,
    WallFlags,
    ObjectFlags1,
    ObjectFlags2,
};

struct TFindField {
    const char* Label;
    TFindValueKind Kind;
    TFindPick Pick = TFindPick::None;
};

// The properties of a target, in dialog order.
const std::vector<TFindField>& FindFields(TFindTarget target);

class TFindQuery {
public:
    explicit TFindQuery(TFindTarget target);

    TFindTarget Target() const { return FTarget; }
    const std::vector<TFindField>& Fields() const { return FindFields(FTarget); }
    int Count() const { return static_cast<int>(FConditions.size()); }
    TFindCondition& Condition(int field) { return FConditions.at(static_cast<std::size_t>(field)); }
    const TFindCondition& Condition(int field) const { return FConditions.at(static_cast<std::size_t>(field)); }
    // Every condition back to none.
    void Clear();

    bool Matches(const TSector& s) const;
    bool Matches(const TWall& w) const;
    bool Matches(const TOB& o) const;

private:
    TFindTarget FTarget;
    std::vector<TFindCondition> FConditions;
};

} // namespace dw
