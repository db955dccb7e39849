#pragma once
// The statistics window: the Map page (counts and extents of the open level) and the System Info
// page (the system, free memory, and the free and total space of a chosen mount).
#include "app/statistics.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLabel;
class QTabWidget;

namespace dw {

class TStatisticsForm : public QDialog {
    Q_OBJECT
public:
    // level: null when none is open.
    explicit TStatisticsForm(const TLevel* level, QWidget* parent = nullptr);

    QTabWidget* Pages() const { return FPages; }
    QComboBox* Drives() const { return FDrives; }
    // The text shown beside a caption on either page; empty when there is no such field.
    QString FieldText(const QString& caption) const;

private:
    void ShowSystem();

    QTabWidget* FPages;
    QComboBox* FDrives;
    QFormLayout* FSystem;
};

// The system's facts as Qt and /proc tell them, for the mount at root.
TSystemFacts GatherSystemFacts(const QString& root);

// Shows the window modally over parent; it frees itself when closed.
void ShowStatistics(QWidget* parent, const TLevel* level);

} // namespace dw
