/*
 * Finds out whether the desktop wants dark windows and gives the application a palette and style
 * to match. Portal values, whether asked for or sent with a change signal, pass through
 * SchemeOfPortalValue, so both are read alike. TColorSchemes has to be made before the palette or
 * style is changed, since its constructor records the ones then in use as those to go back to.
 */
#include "color_scheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <optional>

namespace dw {

namespace {

const char* const kPortal = "org.freedesktop.portal.Desktop";
const char* const kPortalPath = "/org/freedesktop/portal/desktop";
const char* const kSettings = "org.freedesktop.portal.Settings";
const char* const kAppearance = "org.freedesktop.appearance";

// The portal's "color-scheme": 1 prefers dark, 2 prefers light, 0 says nothing.
std::optional<TColorScheme> SchemeOfPortalValue(const QVariant& v) {
    // The number may sit in a variant within a variant, so wrappers come off until a plain value
    // is left.
    QVariant inner = v;
    while (inner.canConvert<QDBusVariant>()) inner = inner.value<QDBusVariant>().variant();
    bool ok = false;
    const uint value = inner.toUInt(&ok);
    // No number, or 0, leaves the choice to the caller. Above 0, only 1 means dark; 2 and unknown
    // values such as 3 count as light.
    if (!ok || value == 0) return std::nullopt;
    return value == 1 ? TColorScheme::Dark : TColorScheme::Light;
}

// Each failure, from a missing bus to an error reply, gives nullopt, so DesktopColorScheme goes on
// to its next source.
std::optional<TColorScheme> PortalScheme() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return std::nullopt;
    QDBusInterface settings(kPortal, kPortalPath, kSettings, bus);
    if (!settings.isValid()) return std::nullopt;
    settings.setTimeout(500); // a portal that does not answer must not hold up the start
    QDBusReply<QDBusVariant> reply = settings.call("Read", QString(kAppearance), QString("color-scheme"));
    if (!reply.isValid()) return std::nullopt;
    return SchemeOfPortalValue(reply.value().variant());
}

// Lightness runs from 0 to 255. The window colour 45, 45, 48 of DarkPalette has about 46, so it
// counts as dark.
bool IsDark(const QPalette& p) { return p.color(QPalette::Window).lightness() < 128; }

QPalette DarkPalette() {
    QPalette p;
    const QColor window(45, 45, 48), base(30, 30, 32), text(225, 225, 225), disabled(130, 130, 130);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(255, 90, 90));
    p.setColor(QPalette::Light, QColor(70, 70, 74));
    p.setColor(QPalette::Midlight, QColor(58, 58, 62));
    p.setColor(QPalette::Mid, QColor(38, 38, 40));
    p.setColor(QPalette::Dark, QColor(22, 22, 24));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::Highlight, QColor(53, 132, 228));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::Link, QColor(120, 170, 255));
    p.setColor(QPalette::LinkVisited, QColor(180, 140, 255));
    // These must follow the calls above: setColor without a group writes the disabled group too
    // and would overwrite them.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, disabled);
    return p;
}

} // namespace

TColorScheme DesktopColorScheme() {
    if (std::optional<TColorScheme> s = PortalScheme()) return *s;
    // Lower case first, so "Name:Dark" matches as well. Any other theme name that is not empty
    // means light, without a look at the palette.
    const QByteArray gtk = qgetenv("GTK_THEME").toLower();
    if (gtk.endsWith(":dark")) return TColorScheme::Dark;
    if (!gtk.isEmpty()) return TColorScheme::Light;
    return IsDark(QGuiApplication::palette()) ? TColorScheme::Dark : TColorScheme::Light;
}

TColorSchemes::TColorSchemes(QApplication& app)
    : QObject(&app), FApp(app), FPlatformPalette(QApplication::palette()),
      FPlatformStyle(app.style() ? app.style()->name() : QString()) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // SLOT passes the signature as text, so a change to the slot's name or parameters breaks this
    // link at run time, not at build time.
    bus.connect(kPortal, kPortalPath, kSettings, "SettingChanged", this,
                SLOT(SettingChanged(QString, QString, QDBusVariant)));
}

void TColorSchemes::Apply(TColorScheme scheme) {
    if (scheme == TColorScheme::Dark) {
        if (IsDark(FPlatformPalette)) return; // the platform gave a dark palette already
        // The application owns the style it is given and may free the one before, so the
        // platform's style is kept by name and made anew.
        FApp.setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(DarkPalette());
    } else {
        if (!FPlatformStyle.isEmpty()) FApp.setStyle(QStyleFactory::create(FPlatformStyle));
        QApplication::setPalette(FPlatformPalette);
    }
}

// The signal comes for other settings too, and those are dropped. A value without a preference
// goes to light.
void TColorSchemes::SettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    if (group != kAppearance || key != "color-scheme") return;
    Apply(SchemeOfPortalValue(value.variant()).value_or(TColorScheme::Light));
}

} // namespace dw
