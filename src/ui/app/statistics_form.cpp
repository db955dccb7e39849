/*
 * Shows figures about the open level and about the computer in a two-page dialog. The map figures
 * are computed once in the constructor, while the system figures are gathered again whenever
 * another mount is chosen. Each value label carries its caption as object name, and that is the
 * only link ShowSystem and FieldText have to it. Captions therefore have to differ across both
 * pages, or a lookup finds the wrong label.
 */
#include "statistics_form.h"

#include "qt_records.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dw {

namespace {

// The box belongs to parent, and the labels and layout belong to the box, so nothing here needs
// deleting by hand.
QGroupBox* Group(const char* title, const std::vector<TStatField>& fields, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* form = new QFormLayout(box);
    for (const TStatField& f : fields) {
        auto* value = new QLabel(QString::fromStdString(f.Text), box);
        value->setObjectName(QString::fromStdString(f.Caption));
        // Lets the user select a figure with the mouse and copy it.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QString::fromStdString(f.Caption), value);
    }
    return box;
}

} // namespace

TSystemFacts GatherSystemFacts(const QString& root) {
    TSystemFacts f;
    f.System = (QSysInfo::prettyProductName() + ", " + QSysInfo::kernelType() + " " + QSysInfo::kernelVersion() + " " +
                QSysInfo::currentCpuArchitecture())
                   .toStdString();
    QFile meminfo("/proc/meminfo");
    // Where the file cannot be opened, Memory keeps the default value of TSystemFacts.
    if (meminfo.open(QIODevice::ReadOnly)) f.Memory = ParseMemInfo(meminfo.readAll().toStdString());
    const QStorageInfo disk(root);
    // A mount that has gone or is not ready leaves both disk figures at their defaults.
    // bytesAvailable() counts what the current user may use, which can be less than the free
    // space.
    if (disk.isValid() && disk.isReady()) {
        f.DiskFreeBytes = disk.bytesAvailable();
        f.DiskTotalBytes = disk.bytesTotal();
    }
    return f;
}

// The level is read here and its pointer is not kept, so the dialog does not depend on the level
// staying open.
TStatisticsForm::TStatisticsForm(const TLevel* level, QWidget* parent)
    : QDialog(parent), FPages(new QTabWidget(this)), FDrives(new QComboBox(this)), FSystem(nullptr) {
    setObjectName("Statistics");
    setWindowTitle("Statistics");

    const TMapStatistics map = MapStatistics(level);
    auto* mapPage = new QWidget(FPages);
    auto* mapLayout = new QHBoxLayout(mapPage);
    mapLayout->addWidget(Group(" Counts ", map.Counts, mapPage));
    mapLayout->addWidget(Group(" Extents ", map.Extents, mapPage));
    FPages->addTab(mapPage, "Map");

    auto* sysPage = new QWidget(FPages);
    auto* sysLayout = new QVBoxLayout(sysPage);
    auto* system = new QGroupBox("  SYSTEM  ", sysPage);
    FSystem = new QFormLayout(system);
    // The mounts take the place of drive letters; the root is the system's drive.
    FDrives->setObjectName("CBDrive");
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
        if (s.isValid() && s.isReady()) FDrives->addItem(s.rootPath());
    // The root must be in the list even when Qt does not report it, because it is preselected next
    // and the first figures are taken for it. findText matches the whole text, so "/home" does not
    // count as "/".
    if (FDrives->findText("/") < 0) FDrives->insertItem(0, "/");
    FDrives->setCurrentIndex(FDrives->findText("/"));
    FSystem->addRow("Drive", FDrives);
    for (const TStatField& f : SystemStatistics(GatherSystemFacts("/"))) {
        auto* value = new QLabel(QString::fromStdString(f.Text), system);
        value->setObjectName(QString::fromStdString(f.Caption));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        FSystem->addRow(QString::fromStdString(f.Caption), value);
    }
    sysLayout->addWidget(system);
    sysLayout->addStretch();
    FPages->addTab(sysPage, "System Info");
    // Connected after the box is filled and the root selected, so that neither of these triggers
    // ShowSystem while the page is still being built.
    connect(FDrives, &QComboBox::currentTextChanged, this, [this] { ShowSystem(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages);
    layout->addWidget(buttons);
}

void TStatisticsForm::ShowSystem() {
    // Everything is gathered again, so the memory figure is refreshed along with the disk space.
    // The rows stay as the constructor made them: a caption without a label is skipped.
    for (const TStatField& f : SystemStatistics(GatherSystemFacts(FDrives->currentText())))
        if (auto* l = findChild<QLabel*>(QString::fromStdString(f.Caption))) l->setText(QString::fromStdString(f.Text));
}

QString TStatisticsForm::FieldText(const QString& caption) const {
    auto* l = findChild<QLabel*>(caption);
    return l ? l->text() : QString();
}

void ShowStatistics(QWidget* parent, const TLevel* level) {
    // Modal over its window without a nested event loop: the values are taken now, and the
    // dialog frees itself when closed.
    auto* form = new TStatisticsForm(level, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Done before the dialog is shown, so it does not appear in one place and then jump. open()
    // returns at once, and from then on the dialog may delete itself at any return to the event
    // loop.
    CenterOnScreen(form);
    form->open();
}

} // namespace dw
