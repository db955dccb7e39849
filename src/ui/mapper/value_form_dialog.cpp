/*
 * Builds a form of values from a TValueForm and copies the answers back into it. The constructor
 * makes one editor for each field and keeps them in FEditors in field order. Ask runs the dialog
 * and calls Read only after OK, so a cancelled form leaves the caller's values as they were.
 */
#include "value_form_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace dw {

TValueFormDialog::TValueFormDialog(const TValueForm& form, QWidget* parent) : QDialog(parent) {
    setObjectName("ValueForm");
    setWindowTitle(QString::fromStdString(form.Caption));
    auto* layout = new QFormLayout(this);
    for (const TFormField& f : form.Fields) {
        QWidget* editor;
        // A field without choices is free text and answers in Text; one with choices is a list and
        // answers in Index.
        if (f.Choices.empty()) {
            auto* line = new QLineEdit(QString::fromStdString(f.Text), this);
            line->selectAll();
            editor = line;
        } else {
            auto* box = new QComboBox(this);
            for (const std::string& c : f.Choices) box->addItem(QString::fromStdString(c));
            box->setCurrentIndex(f.Index);
            editor = box;
        }
        layout->addRow(QString::fromStdString(f.Label) + ":", editor);
        FEditors.push_back(editor);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
    // The first number is what is usually changed.
    for (QWidget* e : FEditors)
        if (qobject_cast<QLineEdit*>(e)) {
            e->setFocus();
            break;
        }
}

// Editors and fields are paired by position, so form needs the field order the dialog was built
// with. The text is handed on as typed, with no check that it is a number.
void TValueFormDialog::Read(TValueForm& form) const {
    for (std::size_t i = 0; i < FEditors.size() && i < form.Fields.size(); ++i) {
        if (auto* line = qobject_cast<QLineEdit*>(FEditors[i]))
            form.Fields[i].Text = line->text().toStdString();
        else if (auto* box = qobject_cast<QComboBox*>(FEditors[i]))
            form.Fields[i].Index = box->currentIndex();
    }
}

bool TValueFormDialog::Ask(TValueForm& form, QWidget* parent) {
    TValueFormDialog d(form, parent);
    if (d.exec() != QDialog::Accepted) return false;
    d.Read(form);
    return true;
}

} // namespace dw
