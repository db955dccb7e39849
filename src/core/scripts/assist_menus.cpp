/*
 * Builds the menu trees that the script assistant pops up and hands them out by reference. Small
 * helpers make the nodes: one wraps items in a captioned submenu, another turns a table of pairs
 * into a root of leaves. The trees are made together on the first request and are not changed
 * afterwards. A caption is only shown, while the chosen leaf's value is what
 * TScriptAssist::ApplyMenu puts into the script line.
 */
#include "scripts/assist_menus.h"

namespace dw {

namespace {

using N = TMenuNode;

// Value stays empty because choosing a submenu writes nothing. Give it at least one item: IsLeaf
// looks only at Items, so an empty submenu would pass for a leaf that writes an empty word.
N Sub(std::string caption, std::vector<N> items) { return N{std::move(caption), {}, std::move(items)}; }

// Each item's caption and the value it writes.
N Flat(const std::vector<std::pair<const char*, const char*>>& items) {
    // This root has no caption or value. AssistMenu returns such a root as a whole menu, while
    // ItmFunctionMenu takes out its items and puts them under a captioned submenu.
    N root;
    // Both pointers become std::string here, so neither may be null.
    for (const auto& [caption, value] : items) root.Items.push_back(N{caption, value, {}});
    return root;
}

// Each leaf holds two words with one space between them. ApplyMenu splits at the first space:
// "ELEVATOR MOVE_FLOOR" puts ELEVATOR in word 2 of the line and MOVE_FLOOR in word 3. A class type
// with a space in it, or a doubled space, would upset that split.
N InfClassMenu() {
    // The prefix is added here so that the table below needs only the class name. It must be a
    // std::string, since two character pointers cannot be joined with +.
    const auto elev = [](const char* caption, const char* name) {
        return N{caption, std::string("ELEVATOR ") + name, {}};
    };
    const auto trig = [](const char* caption, const char* name) {
        return N{caption, std::string("TRIGGER ") + name, {}};
    };
    N root;
    // The depth is uneven: Change Light and Change Friction are leaves right beside submenus such
    // as Move and Scroll. Code that walks the tree has to test IsLeaf at each node instead of
    // counting levels.
    root.Items.push_back(Sub(
        "&Elevators", {
                          Sub("Move", {elev("&Floor", "MOVE_FLOOR"), elev("&Ceiling", "MOVE_CEILING"),
                                       elev("Floor &And Ceiling", "MOVE_FC")}),
                          Sub("Scroll", {elev("&Floor", "SCROLL_FLOOR"), elev("&Ceiling", "SCROLL_CEILING"),
                                         elev("&Wall", "SCROLL_WALL")}),
                          Sub("Morph", {elev("Move - don't push", "MORPH_MOVE1"), elev("Move - push", "MORPH_MOVE2"),
                                        elev("Spin - don't push", "MORPH_SPIN1"), elev("Spin - push", "MORPH_SPIN2")}),
                          Sub("Velocity", {elev("Change &X", "VELOCITY_X"), elev("Change &Y", "VELOCITY_Y"),
                                           elev("Change &Z", "VELOCITY_Z")}),
                          Sub("Slope", {elev("&Floor", "SLOPE_FLOOR"), elev("&Ceiling", "SLOPE_CEILING")}),
                          elev("Change Light", "CHANGE_LIGHT"),
                          elev("Change Friction", "CHANGE_FRICTION"),
                      }));
    // The trigger leaves hang directly under their submenu, one level higher than most of the
    // elevator ones.
    root.Items.push_back(Sub("&Trigger", {trig("Single", "SINGLE"), trig("Switch1", "SWITCH1"),
                                          trig("&Standard", "STANDARD"), trig("&Toggle", "TOGGLE")}));
    return root;
}

// The values go unchanged into the second word of the ITM line, so they must keep their exact
// spelling and contain no blanks. Captions can be reworded without touching what is written.
N ItmFunctionMenu() {
    N root;
    // Flat returns a root without a caption, and .Items lifts its leaves out so that they sit
    // directly under this submenu. Passing the root itself as an item would add a nameless level
    // between the two.
    root.Items.push_back(Sub("&Bad Guys", Flat({
                                                   {"Regular", "BGY_New"},
                                                   {"Bloodeye", "Bloodeye_New"},
                                                   {"Gentleman Bob", "Bob_New"},
                                                   {"Buckshot", "Buckshot_New"},
                                                   {"Dr. Death", "DrDeath_New"},
                                                   {"Dynamite Dan", "Dynamite_New"},
                                                   {"Marshal", "Marshal_New"},
                                                   {"Bloody Mary", "Mary_New"},
                                                   {"Spittin' Jack Sanchez", "Sanchez_New"},
                                                   {"Historic Bill", "ShBill_New"},
                                                   {"Historic Bloodeye", "ShBlood_New"},
                                                   {"Historic Sanchez", "ShChez_New"},
                                                   {"Historic Dick", "ShDick_New"},
                                                   {"Historic Mary", "ShMary_New"},
                                                   {"Simms", "Simms_New"},
                                                   {"Slim Sam", "Slim_New"},
                                                   {"Two Feathers", "TwoFeathers_New"},
                                                   {"Civilians", "Civilian_New"},
                                                   {"Farmer", "Farmer_New"},
                                               })
                                              .Items));
    // The NULL entry writes the literal word NULL, the same FUNC value that MissionItmTemplate
    // gives a new ITM.
    root.Items.push_back(Sub("&Misc", Flat({
                                               {"Chickens", "Chicken_New"},
                                               {"FX_MineCar", "FX_MineCar"},
                                               {"Generators", "Gen_New"},
                                               {"Generic items", "Inv_GenericObject"},
                                               {"Ground objects", "Inv_GroundObject"},
                                               {"Inv_GSafeObject", "Inv_GSafeObject"},
                                               {"Sheriffs star", "Inv_GSheriffStar"},
                                               {"Vanishing cream", "Inv_GVanishingCream"},
                                               {"Health items", "Inv_HealthObject"},
                                               {"health items", "Inv_InstantGroundObject"},
                                               {"Breakable objects", "Inv_Object"},
                                               {"Nav nodes", "Node_New"},
                                               {"NULL", "NULL"},
                                           })
                                          .Items));
    root.Items.push_back(Sub("Multiplayer", Flat({
                                                     {"Multiplayer chicken", "Inv_GBallObject"},
                                                     {"blue flag base item", "Inv_GBFlagBaseObject"},
                                                     {" blue flag item", "Inv_GBFlagObject"},
                                                     {"Multiplayer document", "Inv_GDocObject"},
                                                     {"red flag base", "Inv_GRFlagBaseObject"},
                                                     {"red flag", "Inv_GRFlagObject"},
                                                     {"MP chicken", "Inv_IBallObject"},
                                                     {"MP blue flag", "Inv_IBFlagObject"},
                                                     {"MP document", "Inv_IDocObject"},
                                                     {"MP red flag", "Inv_IRFlagObject"},
                                                 })
                                                .Items));
    root.Items.push_back(Sub("Weapons", Flat({
                                                 {"Dynamite stick", "shot_ProjectileDispatch"},
                                                 {"Double shotgun", "Weapon_DBShotgunHandler"},
                                                 {"Fist", "Weapon_FistHandler"},
                                                 {"Gatling Gun", "Weapon_GatlingHandler"},
                                                 {"Knife", "Weapon_KnifeHandler"},
                                                 {"Pistol", "Weapon_PistolHandler"},
                                                 {"Rifle", "Weapon_RifleHandler"},
                                                 {"SawedOff", "Weapon_SawedShotgunHandler"},
                                                 {"Shotgun", "Weapon_ShotgunHandler"},
                                                 {"Dynamite", "Weapon_TNTHandler"},
                                                 {"Dynamite and Knife", "x"},
                                             })
                                            .Items));
    return root;
}

} // namespace

// The trees are local statics, so the first call builds all six, whichever menu it asks for, and
// later calls only choose one. They live until the program ends, so the reference, and pointers to
// nodes inside the tree, stay valid for callers that keep them. The language makes this first
// building happen once even when threads race for it.
const TMenuNode& AssistMenu(TAssistMenu menu) {
    static const N infClass = InfClassMenu();
    // After one of these values is written, AssistMessage looks the word up again to decide which
    // argument to ask for. Choosing Set_bits therefore writes SET_BITS and goes straight on to the
    // flags editor. A changed spelling must still match the keyword table, or that second step is
    // lost.
    static const N infMessage = Flat({
        {"Next_stop", "NEXT_STOP"},
        {"Prev_stop", "PREV_STOP"},
        {"Goto_stop", "GOTO_STOP"},
        {"Done", "DONE"},
        {"Master_on", "MASTER_ON"},
        {"Master_off", "MASTER_OFF"},
        {"Set_bits", "SET_BITS"},
        {"Clear_bits", "CLEAR_BITS"},
        {"User_msg", "USER_MSG"},
        {"Spawn_Level", "SPAWN_LEVEL"},
        {"End_level", "END_LEVEL"},
        {"Trigger_movie", "TRIGGER_MOVIE"},
    });
    static const N itmFunction = ItmFunctionMenu();
    // The ball's class text is not the game's documented one: "ball" follows the others' pattern.
    static const N itemClass = Flat({
        {"Ammunition", "amo"},
        {"Armor", "amr"},
        {"Badge", "badg"},
        {"Fuel", "fuel"},
        {"Gold bar", "gbar"},
        {"Gold sack", "gsak"},
        {"Health", "heal"},
        {"Key", "key"},
        {"Puzzle", "puzz"},
        {"Weapons", "weap"},
        {"Powerup", "powr"},
        {"Ball", "ball"},
        {"Flag", "flag"},
        {"Document", "docu"},
    });
    static const N tauntType =
        Flat({{"Simms", "SIMMS"}, {"Town", "TOWN"}, {"Train", "TRAIN"}, {"Cliff", "CLIFF"}, {"Mine", "MINE"}});
    // Captions may hold blanks but values may not, as each must remain one word: "Ambient sound -
    // indoors" writes AMB_SOUND_INDOOR.
    static const N objectType = Flat({
        {"Item", "ITEM"},
        {"Enemy", "ENEMY"},
        {"Ambient sound", "AMB_SOUND"},
        {"Ambient sound - indoors", "AMB_SOUND_INDOOR"},
        {"Point sound", "POINT_SOUND"},
        {"Hide node", "HIDE"},
        {"Nav node", "NAV"},
        {"Shoot", "SHOOT"},
        {"Nudge", "NUDGE"},
    });
    // There is no default, so a compiler that checks enum switches can point out a menu added
    // without a case.
    switch (menu) {
    case TAssistMenu::InfClass: return infClass;
    case TAssistMenu::InfMessage: return infMessage;
    case TAssistMenu::ItmFunction: return itmFunction;
    case TAssistMenu::ItemClass: return itemClass;
    case TAssistMenu::TauntType: return tauntType;
    case TAssistMenu::ObjectType: return objectType;
    }
    // Reached only with a number outside the enumeration. A reference has to name some object, so
    // the message menu is returned.
    return infMessage;
}

// The titles are string literals: they last for the whole run and the caller must not free them. A
// number outside the enumeration gives an empty title, not null.
const char* AssistMenuTitle(TAssistMenu menu) {
    switch (menu) {
    case TAssistMenu::InfClass: return "INF &Classes";
    case TAssistMenu::InfMessage: return "INF &Messages";
    case TAssistMenu::ItmFunction: return "ITM &Functions";
    case TAssistMenu::ItemClass: return "Item class";
    case TAssistMenu::TauntType: return "Taunt type";
    case TAssistMenu::ObjectType: return "Object type";
    }
    return "";
}

} // namespace dw
