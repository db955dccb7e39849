#pragma once
// Light or dark windows, as the desktop prefers. The map keeps its own fixed colours on black.
#include <QDBusVariant>
#include <QObject>
#include <QPalette>
#include <QString>

class QApplication;

namespace dw {

enum class TColorScheme { Light, Dark };

// The desktop's preference: the XDG desktop portal's appearance setting, else a GTK theme
// whose name ends in ":dark", else the lightness of the palette Qt was given.
TColorScheme DesktopColorScheme();

// Gives every window a dark palette (on the Fusion style, which draws palettes faithfully)
// when the scheme is dark and the platform's palette is not dark already, and the platform's
// one back when it turns light again; follows the portal's changes while the program runs.
class TColorSchemes : public QObject {
    Q_OBJECT
public:
    // Remembers the palette and style the platform gave.
    explicit TColorSchemes(QApplication& app);
    void Apply(TColorScheme scheme);

private slots:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QApplication& FApp;
    QPalette FPlatformPalette;
    QString FPlatformStyle;
};

} // namespace dw
