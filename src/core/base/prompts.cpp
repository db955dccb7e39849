#include "base/prompts.h"

namespace dw {

MsgResult SilentAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK: return MsgResult::OK;
    case MsgButtons::OKCancel: return MsgResult::Cancel;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::YesNoCancel: return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
}

MsgResult TSilentPrompts::MessageBox(const std::string&, const std::string&, MsgButtons buttons, MsgIcon) {
    return SilentAnswer(buttons);
}

} // namespace dw
