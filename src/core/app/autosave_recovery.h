#pragma once
// Recovery of what a crashed session autosaved: asked about at start-up, opened as the
// modified level under the user's own path.
#include "app/autosave.h"
#include "base/app_context.h"

#include <memory>
#include <string>

namespace dw {

class TMapWindow;

// The autosave's level; nothing, after a message naming the file, when it cannot be read.
std::unique_ptr<TLevel> ReadAutosave(const TAppContext& ctx, const std::string& file);

// The user's level is opened first, so the project keeps its path and files, and the autosave
// then replaces its content as one edit: the level is modified and the step can be undone.
// False (a message said why, the autosave is kept) when either cannot be read.
bool RecoverAutosave(TMapWindow& w, const TAppContext& ctx, const TRecoverable& r);

// Asks about each autosave a crash left, newest first: Yes recovers it (the rest stay for the
// next start), No discards it, Cancel keeps it for the next start.
void OfferRecovery(TMapWindow& w, const TAppContext& ctx, TAutosave& autosave);

} // namespace dw
