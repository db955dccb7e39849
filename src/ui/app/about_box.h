#pragma once
// The about box: product name, version, and a picture of the game's country.
#include "app/version.h"

#include <QDialog>

class QLabel;

namespace dw {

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
