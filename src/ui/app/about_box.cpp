/*
 * Shows a modal box with the product name, the version line and a landscape painted at run time,
 * so no image file is loaded. ShowAboutBox makes the box on the stack, centres it and runs it; the
 * constructor takes a 320 by 160 pixmap from GamePicture and puts it in a label. The labels and
 * the button are children of the dialog and are freed with it.
 */
#include "about_box.h"

#include "qt_records.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace dw {

// Shapes are placed by fractions of the width and height, so the scene scales with the pixmap.
// Painting runs from back to front, as later shapes cover earlier ones. At a height of 160 the
// horizon lies at 108.8.
QPixmap GamePicture(int width, int height) {
    QPixmap pix(width, height);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width, h = height, horizon = h * 0.68;

    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(40, 30, 80));
    sky.setColorAt(0.55, QColor(200, 90, 60));
    sky.setColorAt(1, QColor(250, 190, 90));
    p.fillRect(QRectF(0, 0, w, horizon), sky);

    // No outlines from here on. At a height of 160 the sun's centre is 8 above the horizon and its
    // radius 20.8, so its lower 12.8 dip below; the ground, painted later, hides them.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 225, 140));
    p.drawEllipse(QPointF(w * 0.7, horizon - h * 0.05), h * 0.13, h * 0.13);

    QPainterPath mesa;
    mesa.moveTo(0, horizon);
    mesa.lineTo(w * 0.08, horizon - h * 0.22);
    mesa.lineTo(w * 0.34, horizon - h * 0.24);
    mesa.lineTo(w * 0.42, horizon);
    // A second outline in the same path, for the smaller mesa. Filling closes each outline along
    // the horizon.
    mesa.moveTo(w * 0.5, horizon);
    mesa.lineTo(w * 0.56, horizon - h * 0.12);
    mesa.lineTo(w * 0.63, horizon - h * 0.12);
    mesa.lineTo(w * 0.68, horizon);
    p.setBrush(QColor(110, 45, 40));
    p.drawPath(mesa);

    QLinearGradient ground(0, horizon, 0, h);
    ground.setColorAt(0, QColor(190, 120, 60));
    ground.setColorAt(1, QColor(120, 70, 35));
    p.fillRect(QRectF(0, horizon, w, h - horizon), ground);

    // A saguaro in the foreground.
    p.setBrush(QColor(40, 70, 35));
    // The plant's widths come from stem, 11.2 at a width of 320. Each crosspiece starts 0.3 stem
    // from the centre, inside the trunk's half width of 0.5, so no gap shows.
    const double cx = w * 0.86, stem = w * 0.035;
    p.drawRoundedRect(QRectF(cx - stem / 2, h * 0.42, stem, h * 0.5), stem / 2, stem / 2);
    p.drawRoundedRect(QRectF(cx - stem * 2.2, h * 0.55, stem * 0.8, h * 0.18), stem / 2.5, stem / 2.5);
    p.drawRoundedRect(QRectF(cx - stem * 2.2, h * 0.68, stem * 1.9, stem * 0.8), stem / 2.5, stem / 2.5);
    p.drawRoundedRect(QRectF(cx + stem * 1.4, h * 0.5, stem * 0.8, h * 0.16), stem / 2.5, stem / 2.5);
    p.drawRoundedRect(QRectF(cx + stem * 0.3, h * 0.61, stem * 1.9, stem * 0.8), stem / 2.5, stem / 2.5);
    return pix;
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      FProduct(new QLabel(ProductName, this)), FVersion(new QLabel(this)) {
    setObjectName("AboutBox");
    setWindowTitle("About Dustwork");

    auto* picture = new QLabel(this);
    picture->setPixmap(GamePicture(320, 160));
    picture->setFrameShape(QFrame::StyledPanel);
    auto* game = new QLabel("Outlaws, a game by LucasArts Entertainment Company, 1997", this);

    QFont big = FProduct->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    FProduct->setFont(big);
    FVersion->setText(VersionLine);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {FProduct, FVersion, picture, game}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l, 0, Qt::AlignHCenter);
    }
    layout->addWidget(buttons);
    // The dialog keeps the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowAboutBox(QWidget* parent) {
    TAboutBox box(parent);
    CenterOnScreen(&box);
    box.exec();
}

} // namespace dw
