#pragma once
// The about box: product name, version, and a picture of the game's country.
#include <QDialog>

class QLabel;

namespace dw {

inline constexpr const char* ProductName = "Dustwork";
inline constexpr const char* VersionLine = "Version 1.0 beta 3";

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProductLabel() const { return FProduct; }
    QLabel* VersionLabel() const { return FVersion; }

private:
    QLabel* FProduct;
    QLabel* FVersion;
};

// Shows the box modally, then frees it.
void ShowAboutBox(QWidget* parent);

// The picture: a mesa at sunset, drawn by the program.
QPixmap GamePicture(int width, int height);

} // namespace dw
