#pragma once
// The pop-up menus of Assist and the insertion menus: captions as shown, and the word each
// item writes into the line.
#include <string>
#include <vector>

namespace dw {

enum class TAssistMenu { InfClass, InfMessage, ItmFunction, ItemClass, TauntType, ObjectType };

struct TMenuNode {
    std::string Caption;
    // What a leaf writes. The INF class menu's leaves hold the class type and name ("ELEVATOR
    // MOVE_FLOOR"); a submenu holds nothing.
    std::string Value;
    std::vector<TMenuNode> Items;
    bool IsLeaf() const { return Items.empty(); }
};

// The menu's root: its items are the top-level entries.
const TMenuNode& AssistMenu(TAssistMenu menu);
// The menu's title, for the window that shows it.
const char* AssistMenuTitle(TAssistMenu menu);

} // namespace dw
