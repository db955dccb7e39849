/*
 * Checks the application's dark and light palettes, and how the desktop's own preference is found.
 * The first test compares lightness against the palette the platform started with; the second
 * steers detection through environment variables, which belong to the whole process.
 */
#include "app/color_scheme.h"

#include "qt_app.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace dw;

namespace {

int Lightness(QPalette::ColorRole r) { return QApplication::palette().color(r).lightness(); }

} // namespace

TEST(ColorScheme, DarkGivesEveryWindowADarkPaletteAndLightGivesThePlatformsBack) {
    QApplication& app = test::QtApp();
    // A copy taken before any scheme is applied, as the later calls replace the application's
    // palette.
    const QPalette platform = QApplication::palette();
    ASSERT_GE(platform.color(QPalette::Window).lightness(), 128) << "the test platform's palette is light";
    TColorSchemes schemes(app);
    schemes.Apply(TColorScheme::Dark);
    EXPECT_LT(Lightness(QPalette::Window), 128);
    EXPECT_LT(Lightness(QPalette::Base), 128);
    EXPECT_GT(Lightness(QPalette::WindowText), 128);
    EXPECT_GT(Lightness(QPalette::Text), 128);
    schemes.Apply(TColorScheme::Light);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), platform.color(QPalette::Window));
    EXPECT_EQ(QApplication::palette().color(QPalette::Text), platform.color(QPalette::Text));
}

TEST(ColorScheme, AGtkThemeNamedDarkIsFollowedWhenNoPortalTells) {
    test::QtApp();
    const char* old = std::getenv("GTK_THEME");
    // The text is copied because setenv may invalidate the pointer getenv gave; after that, old
    // only tells whether the variable was set.
    const std::string kept = old ? old : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1); // no portal to ask
    ::setenv("GTK_THEME", "Adwaita:dark", 1);
    EXPECT_EQ(DesktopColorScheme(), TColorScheme::Dark);
    ::setenv("GTK_THEME", "Adwaita", 1);
    EXPECT_EQ(DesktopColorScheme(), TColorScheme::Light);
    if (old)
        ::setenv("GTK_THEME", kept.c_str(), 1);
    else
        ::unsetenv("GTK_THEME");
}
