#pragma once
// The help viewer and the error display on the process-wide services, kept for the mapper
// until it takes the context.
#include <exception>

class QString;

namespace dw {

// Kept for the mapper until it takes the context.
void ShowHelpTopic(const QString& topic);
// Kept for the mapper until it takes the context.
void ShowException(const std::exception& e);

} // namespace dw
