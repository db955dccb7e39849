/*
 * Finds the preload name by reading the script line by line up to the first match.
 */
#include "resources/itm_file.h"

#include "base/text_case.h"
#include "base/text_file.h"
#include "base/values.h"

namespace dw {

std::string ItmCheckName(const TFileOpener& files, const std::string& itmPath) {
    TLECTextFile tf(files.OpenFileRead(itmPath));
    while (!tf.Eof()) {
        std::string_view line = tf.ReadlnView();
        int pos = 1;
        // NextWordView moves pos past the keyword, so NextWord returns the word after it.
        if (SameText(NextWordView(line, pos), "PRELOAD:")) return NextWord(line, pos);
    }
    return {};
}

} // namespace dw
