#pragma once
// A flag editor for Assist: one box per bit, the value shown as it will be written.
#include "scripts/script_assist.h"

#include <optional>

class QWidget;

namespace dw {

// Nothing when cancelled.
std::optional<std::uint32_t> EditAssistFlags(QWidget* parent, TAssistFlags which, std::uint32_t value);

} // namespace dw
