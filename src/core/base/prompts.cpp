/*
 * Shows an exception as a message box and gives the answers used when nobody can be asked, the
 * silent prompts taking theirs from SilentAnswer.
 */
#include "base/prompts.h"

#include "base/errors.h"

namespace dw {

void ShowException(TPrompts& prompts, const std::exception& e) {
    if (dynamic_cast<const EInOutError*>(&e))
        prompts.MessageBox(e.what(), "Dustwork", MsgButtons::OK, MsgIcon::None);
    else
        prompts.MessageBox(e.what(), "Dustwork", MsgButtons::OK, MsgIcon::Error);
}

MsgResult SilentAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK: return MsgResult::OK;
    case MsgButtons::OKCancel: return MsgResult::Cancel;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::YesNoCancel: return MsgResult::Cancel;
    }
    // Reached only by a value outside the enumeration, since the four button sets return above.
    return MsgResult::Cancel;
}

MsgResult TSilentPrompts::MessageBox(const std::string&, const std::string&, MsgButtons buttons, MsgIcon) {
    return SilentAnswer(buttons);
}

} // namespace dw
