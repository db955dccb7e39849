#pragma once
// A text panel that answers clicks, as the status and layer panels do.
#include <QLabel>

namespace dw {

class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(const QString& name, QWidget* parent = nullptr);

signals:
    void clicked(Qt::MouseButton button, QPoint globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A sunken panel of fixed width holding one line of text.
QLabel* NewPanel(const QString& name, int width, QWidget* parent);
TClickLabel* NewClickPanel(const QString& name, int width, QWidget* parent);

} // namespace dw
