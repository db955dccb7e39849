/*
 * Looks up a LAB's file name in a table kept in TGameLab order; GameLabCount is not a valid
 * argument.
 */
#include "base/game_locations.h"

namespace dw {

const char* GameLabName(TGameLab lab) {
    static const char* names[GameLabCount] = {"outlaws.lab", "oltex.lab",   "olweap.lab",   "olobj.lab",   "olsfx.lab",
                                              "olgeo.lab",   "oltaunt.lab", "olpatch1.lab", "olpatch2.lab"};
    return names[lab];
}

} // namespace dw
