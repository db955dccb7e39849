#include "app/legacy_ui_app.h"

#include "app/dw_application.h"
#include "app/help_viewer.h"
#include "base/app_context.h"

namespace dw {

void ShowHelpTopic(const QString& topic) {
    const TAppContext ctx = LegacyContext();
    ShowHelpTopic(ctx.Prompts, ctx.Dirs.HelpFile, topic);
}

void ShowException(const std::exception& e) { ShowException(LegacyContext().Prompts, e); }

} // namespace dw
