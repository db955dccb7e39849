#pragma once
// Find and replace for the script editor: modeless, searching forward from the selection.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace dw {

class TScriptFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TScriptFindDialog(QWidget* parent);
    // Shows the dialog with replacing offered or not.
    void Open(bool replace, const QString& selected);
    QString FindText() const;
    QString ReplaceText() const;
    bool MatchCase() const;

signals:
    void FindNext();
    void ReplaceOne();
    void ReplaceAll();

private:
    QLineEdit *FFind, *FReplace;
    QCheckBox* FCase;
    QPushButton *FReplaceButton, *FAllButton;
    QWidget* FReplaceLabel;
};

} // namespace dw
