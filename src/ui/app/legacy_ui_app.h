#pragma once
// The help viewer and the error display on the process-wide services, kept for the mapper
// until it takes the context.
#include <exception>

class QString;

namespace dw {

class THelpViewer;

// Kept for the mapper until it takes the context: the program's viewer, which the old
// ShowHelpTopic shows (null: one of its own, made when help is first asked for).
void UseLegacyHelpViewer(THelpViewer* viewer);
// Kept for the mapper until it takes the context.
void ShowHelpTopic(const QString& topic);
// Kept for the mapper until it takes the context.
void ShowException(const std::exception& e);

} // namespace dw
