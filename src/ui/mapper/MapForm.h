#pragma once
// The map window: the program's main window. It holds the main menu; the map itself fills the
// central area.
#include "MapMenu.h"

#include <QMainWindow>

namespace dw {

class TMapForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMapForm(QWidget* parent = nullptr);

    TMapMenu Menu;

signals:
    // The window has closed: the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool FShownOnce = false;
};

} // namespace dw
