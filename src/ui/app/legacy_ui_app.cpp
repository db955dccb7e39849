/*
 * Serves callers that hold no context: help goes to the installed viewer or else to one made on
 * first use, and exceptions go to the prompts of the process-wide context.
 */
#include "app/legacy_ui_app.h"

#include "app/dw_application.h"
#include "app/help_viewer.h"
#include "base/app_context.h"

#include <QCoreApplication>

namespace dw {

namespace {
THelpViewer* g_installed = nullptr;
THelpViewer* g_own = nullptr;
} // namespace

void UseLegacyHelpViewer(THelpViewer* viewer) { g_installed = viewer; }

void ShowHelpTopic(const QString& topic) {
    if (!g_installed && !g_own) {
        const TAppContext ctx = LegacyContext();
        g_own = new THelpViewer(ctx.Prompts, ctx.Dirs.HelpFile);
        // A widget must not outlive the application object, so the viewer goes before the program
        // quits.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete g_own;
            g_own = nullptr;
        });
    }
    (g_installed ? g_installed : g_own)->ShowTopic(topic);
}

void ShowException(const std::exception& e) { ShowException(LegacyContext().Prompts, e); }

} // namespace dw
