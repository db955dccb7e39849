#pragma once
// A property editor over items of one type: its rows name members of the item, and the commit
// applies them to the current item and the multiselection of its kind.
#include "editors/property_editor.h"
#include "model/multi_selection.h"

#include <vector>

namespace dw {

template <class Item>
struct TItemRow {
    TRowSpec Spec;
    void* (*Member)(Item&); // null for a caption row
};

// The address of a member of an item, or of a member of one of its records, for the row tables.
template <class Item, auto M>
void* MemberOf(Item& item) {
    return &(item.*M);
}
template <class Item, auto M, auto N>
void* MemberOf(Item& item) {
    return &((item.*M).*N);
}

// Where an item is: a sector and a wall or vertex of it, or an object (B unused).
struct TItemRef {
    int A = -1, B = -1;
    bool operator==(const TItemRef&) const = default;
};

// The references a multiselection holds: of sectors or objects (Item null), or of walls or
// vertices with their sector (Item: GetWall or GetVertex).
inline std::vector<TItemRef> RefsOf(const TMultiSelection& m, int (TMultiSelection::*item)(int) const = nullptr) {
    std::vector<TItemRef> refs;
    refs.reserve(m.Count());
    for (int i = 0; i < m.Count(); ++i) refs.push_back({m.GetSector(i), item ? (m.*item)(i) : -1});
    return refs;
}

template <class Item>
class TItemEditor : public TPropertyEditor {
public:
    template <std::size_t N>
    TItemEditor(TLevelEditHost& host, const TEditorServices& services, const TItemRow<Item> (&rows)[N])
        : TPropertyEditor(host, services) {
        std::vector<TRowSpec> specs;
        for (const TItemRow<Item>& r : rows) {
            specs.push_back(r.Spec);
            FMembers.push_back(r.Member);
        }
        AddRows(specs.data(), static_cast<int>(specs.size()));
    }

    bool HasItem() const override { return Find(FCurrent) != nullptr; }
    // The item loaded last (it may be gone since).
    TItemRef CurrentRef() const { return FCurrent; }

    void RefreshFields() override {
        BeforeRefresh();
        Item* cur = Find(FCurrent);
        std::vector<Item*> others;
        if (cur)
            for (const TItemRef& r : MultiRefs())
                if (!(r == FCurrent))
                    if (Item* it = Find(r)) others.push_back(it);
        TFieldEdit& fe = Fields();
        for (int row = 0; row < fe.FieldCount(); ++row) {
            TFieldInfo& f = fe.FieldAt(row);
            if (f.IsCaption()) continue;
            const TConv conv = Spec(row).Conv;
            if (!cur) {
                f.Load("");
                continue;
            }
            const void* m = FMembers[row](*cur);
            f.Load(MemberText(conv, m));
            for (Item* o : others)
                if (!SameMember(conv, m, FMembers[row](*o))) {
                    f.Mixed = true;
                    break;
                }
        }
    }

protected:
    TItemRef Current() const { return FCurrent; }
    void SetCurrent(TItemRef r) { FCurrent = r; }
    Item* CurrentItem() const { return Find(FCurrent); }

    virtual Item* Find(TItemRef r) const = 0;
    // The multiselection of the editor's kind, in its order.
    virtual std::vector<TItemRef> MultiRefs() const = 0;
    virtual void Touch(TLevelEdit& edit, TItemRef r) = 0;
    virtual std::string EditCaption(const std::vector<TItemRef>& targets) const = 0;
    virtual void BeforeRefresh() {}
    // Inside the edit, after the rows are written into every target.
    virtual void AfterApply(TLevelEdit& /*edit*/, const std::vector<TItemRef>& /*targets*/,
                            const TRowValues& /*rows*/) {}
    // After the edit has committed.
    virtual void AfterEdit(const TRowValues& /*rows*/) {}

    int MultiCount() const override { return static_cast<int>(MultiRefs().size()); }

    // The current item first, then the multiselection's items that exist, each once.
    std::vector<TItemRef> Targets() const {
        std::vector<TItemRef> t;
        if (!Find(FCurrent)) return t;
        t.push_back(FCurrent);
        for (const TItemRef& r : MultiRefs())
            if (!(r == FCurrent) && Find(r)) t.push_back(r);
        return t;
    }

    void ApplyRows(const TRowValues& rows) override {
        const std::vector<TItemRef> targets = Targets();
        if (targets.empty()) return;
        {
            TLevelEdit edit(Host(), EditCaption(targets));
            for (const TItemRef& r : targets) Touch(edit, r);
            for (const TItemRef& r : targets) {
                Item& it = *Find(r);
                for (int row = 0; row < static_cast<int>(FMembers.size()); ++row)
                    if (rows.Valid[row]) StoreMember(Spec(row).Conv, FMembers[row](it), rows.Values[row]);
            }
            AfterApply(edit, targets, rows);
        }
        AfterEdit(rows);
    }

    // The member of a row by field id, for editors with side effects of a row.
    int RowOf(int fieldId) const {
        for (int row = 0; row < static_cast<int>(FMembers.size()); ++row)
            if (Spec(row).Id == fieldId) return row;
        return -1;
    }

private:
    std::vector<void* (*)(Item&)> FMembers;
    TItemRef FCurrent;
};

} // namespace dw
