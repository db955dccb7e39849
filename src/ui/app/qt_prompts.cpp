/*
 * Answers the program's questions to the user with modal Qt dialogs and turns the outcome back
 * into plain C++ types. The helpers at the top translate the filter string and the start path, and
 * the open and save dialogs share them. Each dialog is parented through DialogParent, and strings
 * are converted at this border with Q and toStdString. A cancelled dialog comes back as nullopt or
 * an empty vector, not as an error.
 */
#include "qt_prompts.h"

#include "base/paths.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace dw {

namespace {

// Splits at the bars and takes the parts in pairs, description then patterns. "Levels
// (*.lev)|*.lev;*.LEV|All|*.*" becomes "Levels (*.lev *.LEV)" and "All (*.*)". A last part without
// a partner is dropped, and an empty description becomes "Files".
QStringList QtFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        // A description that already shows its patterns keeps only its words.
        name.remove(QRegularExpression(R"(\s*\([^()]*\)\s*$)"));
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        out << QStringLiteral("%1 (%2)").arg(name.isEmpty() ? QStringLiteral("Files") : name, patterns.join(' '));
    }
    return out;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// An absolute file name wins over the initial folder; a relative one is appended to it. Without a
// file name the result is the folder alone, which SaveFileDialog tells apart with isDir.
QString StartPath(const FileDialogOptions& opt) {
    if (opt.FileName.empty()) return Q(opt.InitialDir);
    if (opt.InitialDir.empty() || QFileInfo(Q(opt.FileName)).isAbsolute()) return Q(opt.FileName);
    return Q(WithTrailingSlash(opt.InitialDir) + opt.FileName);
}

} // namespace

QString QtFilterOf(const std::string& filter) { return QtFilters(filter).join(QStringLiteral(";;")); }

// Built from the same list as QtFilterOf, so the text matches an entry exactly, as Qt needs for
// preselecting it. An index outside 1 to the list's size gives an empty string, which leaves the
// choice to the dialog.
QString QtFilterAt(const std::string& filter, int index) {
    QStringList all = QtFilters(filter);
    if (index < 1 || index > all.size()) return {};
    return all[index - 1];
}

// Null when no window of the application is active; the dialog then has no parent.
QWidget* DialogParent() { return QApplication::activeWindow(); }

MsgResult TQtPrompts::MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                                 MsgIcon icon) {
    QMessageBox box(DialogParent());
    box.setWindowTitle(Q(caption));
    box.setText(Q(text));
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case MsgButtons::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    // Cancel ends up here with anything else the box returns. A box that offers only OK has no
    // Cancel to report, so its answer is OK.
    default: return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
    }
}

std::optional<std::string> TQtPrompts::InputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& preset) {
    bool ok = false;
    QString s = QInputDialog::getText(DialogParent(), Q(caption), Q(prompt), QLineEdit::Normal, Q(preset), &ok);
    if (!ok) return std::nullopt;
    return s.toStdString();
}

std::vector<std::string> TQtPrompts::OpenFileDialog(const FileDialogOptions& opt) {
    // Goes in as the preselected filter. Qt writes the user's last choice back into it, and that
    // value is not used further.
    QString selected = QtFilterAt(opt.Filter, opt.FilterIndex);
    std::vector<std::string> out;
    if (opt.MultiSelect) {
        const QStringList files = QFileDialog::getOpenFileNames(DialogParent(), Q(opt.Title), StartPath(opt),
                                                                QtFilterOf(opt.Filter), &selected);
        for (const QString& f : files) out.push_back(f.toStdString());
    } else {
        QString f = QFileDialog::getOpenFileName(DialogParent(), Q(opt.Title), StartPath(opt), QtFilterOf(opt.Filter),
                                                 &selected);
        // Cancelling gives an empty string, which must not enter the list: callers see a cancelled
        // dialog as an empty vector in both modes.
        if (!f.isEmpty()) out.push_back(f.toStdString());
    }
    return out;
}

std::optional<std::string> TQtPrompts::SaveFileDialog(const FileDialogOptions& opt) {
    // The default extension is added by the dialog itself, so the overwrite question sees it.
    QFileDialog dialog(DialogParent(), Q(opt.Title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(QtFilters(opt.Filter));
    QString selected = QtFilterAt(opt.Filter, opt.FilterIndex);
    if (!selected.isEmpty()) dialog.selectNameFilter(selected);
    if (!opt.DefaultExt.empty()) dialog.setDefaultSuffix(Q(opt.DefaultExt));
    // The Qt option is the negative of ours, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !opt.OverwritePrompt);
    QString start = StartPath(opt);
    // An existing folder is just opened, with no name proposed. Any other start is split into a
    // folder and a name below.
    if (QFileInfo(start).isDir()) {
        dialog.setDirectory(start);
    } else if (!start.isEmpty()) {
        // A proposed folder not made yet: the dialog shows the nearest one that is, and the
        // rest of the path as the name (given whole, it would be taken relative to the folder).
        const QString file = QFileInfo(start).absoluteFilePath();
        // With /home/u/new/a.lab and no folder "new" yet, the loop climbs from /home/u/new to
        // /home/u, and the proposed name becomes new/a.lab. The test against the root path ends
        // the climb.
        QString shown = QFileInfo(file).absolutePath();
        while (!QFileInfo(shown).isDir() && shown != QDir::rootPath()) shown = QFileInfo(shown).absolutePath();
        dialog.setDirectory(shown);
        dialog.selectFile(QDir(shown).relativeFilePath(file));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> TQtPrompts::ChooseDirectory(const std::string& caption, const std::string& start) {
    QString d = QFileDialog::getExistingDirectory(DialogParent(), Q(caption), Q(start));
    if (d.isEmpty()) return std::nullopt;
    // The folder passes through WithTrailingSlash, as the initial folder does in StartPath before
    // a name is appended.
    return WithTrailingSlash(d.toStdString());
}

} // namespace dw
