#pragma once
// A list box of container entries, filled through TMaskedDirectoryControl.
#include "containers/file_dialogs.h"

#include <QListWidget>

namespace dw {

class TDirListBox : public QListWidget, public TDirListControl {
    Q_OBJECT
public:
    explicit TDirListBox(QWidget* parent = nullptr);

    int ClientWidth() const override;
    int FontSize() const override;
    void SetColumnCount(int n) override;
    void SetSorted(bool on) override;
    void BeginFill() override;
    void EndFill() override;
    void Clear() override;
    void AddEntry(const std::string& name, const std::string& size, const TFileInfo* info) override;

    // The item showing that name exactly, or null.
    QListWidgetItem* ItemNamed(const std::string& name) const;
};

} // namespace dw
