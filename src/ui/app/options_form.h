/*
 * Declares a dialog that is at the same time the view its logic talks to: the form derives from
 * both QDialog and TOptionsView and holds the TOptions object by value, so the two share one
 * lifetime. The getters hand out the control pointers, and the public handlers let a caller drive
 * the form without mouse or key events. Logic() gives access to the same object the form itself
 * works with.
 */
#pragma once
// The Options dialog: three pages over the options logic, which decides and stores.
#include "app/options.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace dw {

class THelpViewer;

class TOptionsForm : public QDialog, public TOptionsView {
    Q_OBJECT
public:
    // The logic tells its refusals through prompts; the help button opens help at the options.
    TOptionsForm(TSettings& settings, TSettingsStore& store, TPrompts& prompts, THelpViewer& help,
                 QWidget* parent = nullptr);

    TOptions& Logic() { return FLogic; }
    bool Execute(TOptionsPage page) override;

    // Controls, by their roles.
    QTabWidget* Pages() const { return FPages; }
    QLineEdit* DirList() const { return FDirList; }
    QLineEdit* CBCD() const { return FCD; }
    QButtonGroup* FixErrors() const { return FFixErrors; }
    QButtonGroup* LEVTextures() const { return FLevTextures; }
    QPushButton* BNScrEditFont() const { return FFontButton; }
    QCheckBox* CBScrEditOnTop() const { return FScrOnTop; }
    QCheckBox* CBLogTest() const { return FLogTest; }
    QLineEdit* EBGameLauncher() const { return FLauncher; }
    QLineEdit* EBProjectsDir() const { return FProjectsDir; }
    QTableWidget* SGConfirms() const { return FGrid; }
    QPushButton* BNOK() const { return FOK; }
    QPushButton* BNCancel() const { return FCancel; }

    // The handlers, also for tests.
    void OKClick();
    void GridDoubleClick(int row);
    void FillControls();
    void FillGrid();

private:
    QWidget* MakeOutlawsPage();
    QWidget* MakeMiscPage();
    QWidget* MakeConfirmationsPage();
    void TakeControls();
    void FontClick();
    void ShowFontCaption();
    void Browse(QLineEdit* edit, const QString& caption);

    // Declared ahead of the control pointers and therefore constructed before them: while its
    // constructor runs, the pointers below do not have their null values yet, so nothing called
    // from there may touch a control.
    TOptions FLogic;
    // Null until assigned, so a getter is of use only after that.
    QTabWidget* FPages = nullptr;
    QLineEdit* FDirList = nullptr;
    QLineEdit* FCD = nullptr;
    QButtonGroup* FFixErrors = nullptr;
    QButtonGroup* FLevTextures = nullptr;
    QPushButton* FFontButton = nullptr;
    QCheckBox* FScrOnTop = nullptr;
    QCheckBox* FLogTest = nullptr;
    QLineEdit* FLauncher = nullptr;
    QLineEdit* FProjectsDir = nullptr;
    QTableWidget* FGrid = nullptr;
    QPushButton* FOK = nullptr;
    QPushButton* FCancel = nullptr;
};

} // namespace dw
