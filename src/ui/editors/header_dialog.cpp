/*
 * Edits the level header as plain text in three boxes. The values come from the header editor when
 * the dialog opens and go back to it on OK, and the editor decides whether they are taken. The
 * dialog itself neither converts nor checks them.
 */
#include "header_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dw {

THeaderDialog::THeaderDialog(THeaderEditor& editor, QWidget* parent) : QDialog(parent), FEditor(editor) {
    setObjectName("LHEditor");
    setWindowTitle("Level Header");
    auto* grid = new QGridLayout(this);
    EBMusic = new QLineEdit(this);
    EBMusic->setObjectName("EBMusic");
    BNMusic = new QPushButton("...", this);
    BNMusic->setObjectName("BNMusic");
    BNMusic->setFixedWidth(28);
    EBParallax_X = new QLineEdit(this);
    EBParallax_X->setObjectName("EBParallax_X");
    EBParallax_Y = new QLineEdit(this);
    EBParallax_Y->setObjectName("EBParallax_Y");
    auto* music = new QLabel("&Music", this);
    music->setBuddy(EBMusic);
    auto* px = new QLabel("Parallax &X", this);
    px->setBuddy(EBParallax_X);
    auto* py = new QLabel("&Y", this);
    py->setBuddy(EBParallax_Y);
    grid->addWidget(music, 0, 0);
    // The music box spans columns 1 to 3, which hold the two parallax boxes and the label between
    // them in the row below.
    grid->addWidget(EBMusic, 0, 1, 1, 3);
    grid->addWidget(BNMusic, 0, 4);
    grid->addWidget(px, 1, 0);
    grid->addWidget(EBParallax_X, 1, 1);
    grid->addWidget(py, 1, 2);
    grid->addWidget(EBParallax_Y, 1, 3);
    auto* buttons = new QHBoxLayout;
    BNOK = new QPushButton("&OK", this);
    BNOK->setObjectName("BNOK");
    BNOK->setDefault(true);
    BNCancel = new QPushButton("&Cancel", this);
    BNCancel->setObjectName("BNCancel");
    buttons->addStretch(1);
    buttons->addWidget(BNOK);
    buttons->addWidget(BNCancel);
    grid->addLayout(buttons, 2, 0, 1, 5);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The picker starts from the text now in the box, and whatever it returns replaces that text.
    // The header is given the new name only through OK.
    connect(BNMusic, &QPushButton::clicked, this,
            [this] { EBMusic->setText(QString::fromStdString(FEditor.PickMusic(EBMusic->text().toStdString()))); });
    // OK goes to OkClicked and not straight to accept, so that a refusal can keep the dialog open.
    connect(BNOK, &QPushButton::clicked, this, &THeaderDialog::OkClicked);
    connect(BNCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The boxes are loaded on every call, so text left from a cancelled edit is not shown again.
bool THeaderDialog::EditHeader() {
    const THeaderFields f = FEditor.Load();
    EBMusic->setText(QString::fromStdString(f.Music));
    EBParallax_X->setText(QString::fromStdString(f.ParallaxX));
    EBParallax_Y->setText(QString::fromStdString(f.ParallaxY));
    EBMusic->setFocus();
    return exec() == QDialog::Accepted;
}

void THeaderDialog::OkClicked() {
    const THeaderFields f{EBMusic->text().toStdString(), EBParallax_X->text().toStdString(),
                          EBParallax_Y->text().toStdString()};
    // When Accept returns false the dialog stays open with the text as typed, and the exec in
    // EditHeader goes on waiting until a later OK is taken or the user cancels.
    if (FEditor.Accept(f)) accept();
}

} // namespace dw
