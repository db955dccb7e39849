#pragma once
// The History panel: a dock of the map window listing its steps; a click on a row undoes or
// redoes to it. It shows what the core's history list says and nothing else.
#include <QDockWidget>

#include <exception>
#include <functional>

class QListView;

namespace dw {

class TMapWindow;
class THistoryModel;

class THistoryPanel : public QDockWidget {
    Q_OBJECT
public:
    // A failure of the jump goes to onError, as a command's goes to the error handler.
    THistoryPanel(TMapWindow& logic, std::function<void(const std::exception&)> onError, QWidget* parent = nullptr);

    QListView* View() const { return FView; }
    THistoryModel* Model() const { return FModel; }
    // Shows the history as it is now; cheap when nothing changed.
    void Refresh();

private:
    void RowClicked(int row);
    void ShowCurrent();

    THistoryModel* FModel;
    QListView* FView;
    std::function<void(const std::exception&)> FOnError;
};

} // namespace dw
