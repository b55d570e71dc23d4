/*
 * A modal dialog for the access code, with two modes fixed when it is built: with no code stored
 * it asks for a new code twice and stores it, otherwise it checks the code typed once. The caller
 * runs the dialog and then reads Result(). A wrong code still closes the dialog, with kWrong, so
 * the caller decides what follows. Cancel leaves the outcome at kCancelled.
 */
#include "monitor/frmPassword.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "monitor/QtAccessCode.h"

namespace monitor {
namespace {

const char* const kNewCodePrompt =
    "No access code has been set yet. Type a new code in both boxes: from now on it guards "
    "Protected Mode and Pick List 5.";
const char* const kCodePrompt = "Type the access code:";

}  // namespace

frmPassword::frmPassword(QtAccessCode& accessCode, QWidget* parent)
    : QDialog(parent), accessCode_(accessCode), settingNewCode_(!accessCode.IsSet()) {
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Tabulor Access Code"));

    lblPrompt_ = new QLabel(QString::fromLatin1(settingNewCode_ ? kNewCodePrompt : kCodePrompt));
    lblPrompt_->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt_->setWordWrap(true);
    txtCode_ = new QLineEdit;
    txtCode_->setObjectName(QStringLiteral("txtCode"));
    txtCode_->setEchoMode(QLineEdit::Password);
    txtCode_->setAccessibleName(QStringLiteral("Access code"));
    // Unlike txtCode_, this box gets the dialog as its parent at once, because in check mode it
    // never enters a layout. Hiding it keeps it from showing as a stray child at the dialog's
    // corner.
    txtRepeat_ = new QLineEdit(this);
    txtRepeat_->setObjectName(QStringLiteral("txtRepeat"));
    txtRepeat_->setEchoMode(QLineEdit::Password);
    txtRepeat_->setAccessibleName(QStringLiteral("The new access code again"));
    if (settingNewCode_) {
        const QString tip = QStringLiteral("Setting the access code: type the same code twice");
        txtCode_->setToolTip(tip);
        txtRepeat_->setToolTip(tip);
    }

    auto* form = new QFormLayout;
    form->addRow(settingNewCode_ ? QStringLiteral("&New code:") : QStringLiteral("&Code:"),
                 txtCode_);
    if (settingNewCode_) {
        form->addRow(QStringLiteral("&Again:"), txtRepeat_);
    } else {
        txtRepeat_->hide();
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    // The "&" gives the button an Alt mnemonic.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &frmPassword::Ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt_);
    layout->addLayout(form);
    layout->addWidget(buttons);
    txtCode_->setFocus();
}

void frmPassword::Ok() {
    const QString code = txtCode_->text();
    if (!settingNewCode_) {
        // In check mode every press of OK closes the dialog, whether the code is right or wrong.
        // The box is emptied first so the typed code does not stay in the widget.
        outcome_ = accessCode_.Matches(code) ? Outcome::kRight : Outcome::kWrong;
        txtCode_->clear();
        accept();
        return;
    }
    // An empty or mismatched new code keeps the dialog open. The message takes the prompt's place
    // and both boxes are emptied so the user types both again.
    if (code.isEmpty() || code != txtRepeat_->text()) {
        lblPrompt_->setText(code.isEmpty() ? QStringLiteral("The new code cannot be empty.")
                                           : QStringLiteral("The two codes differ: type the "
                                                            "new code in both boxes again."));
        txtCode_->clear();
        txtRepeat_->clear();
        txtCode_->setFocus();
        return;
    }
    QString error;
    // If storing fails, the boxes keep their text and the dialog stays open, so OK can be pressed
    // again.
    if (!accessCode_.Set(code, &error)) {
        QMessageBox::warning(this, QStringLiteral("Tabulor"), error);
        return;
    }
    txtCode_->clear();
    txtRepeat_->clear();
    outcome_ = Outcome::kNewCodeSet;
    accept();
}

}  // namespace monitor
