#include "qt_process_launcher.h"

#include <QProcess>
#include <QStringList>

namespace dw {

TStartResult TQtProcessLauncher::Start(const std::string& program, const std::vector<std::string>& args,
                                       const std::string& workDir) {
    QProcess p;
    p.setProgram(QString::fromStdString(program));
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    p.setArguments(list);
    p.setWorkingDirectory(QString::fromStdString(workDir));
    // The game outlives the editor's interest in it: nothing is read from it or waited for.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    if (p.startDetached()) return {true, {}};
    return {false, p.errorString().toStdString()};
}

} // namespace dw
