/*
 * Builds the customising dialog with one line edit each for the Ctrl+Space and Ctrl+" space
 * counts, plus an OK button. Open copies the current counts from the settings into the boxes each
 * time the dialog is shown. Ok hands both box texts, exactly as typed, to ApplyCustomizing
 * together with the settings and the session, then closes the window. Any checking of the text
 * happens in that function, not in this dialog.
 */
#include "monitor/frmCustomize.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "monitor/OptionsMenu.h"
#include "monitor/QtText.h"

namespace monitor {

frmCustomize::frmCustomize(Settings& settings, Session& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog), settings_(settings), session_(session) {
    setObjectName(QStringLiteral("frmCustomize"));
    setWindowTitle(QStringLiteral("Tabulor Customizing"));

    auto* lblExplain = new QLabel(QStringLiteral(
        "Ctrl + Space and Ctrl + \" each type a number of spaces. Each box takes 0 to 100 "
        "spaces; 0 turns the feature off."));
    lblExplain->setObjectName(QStringLiteral("lblExplain"));
    lblExplain->setWordWrap(true);
    txtCtrlSpace_ = new QLineEdit;
    txtCtrlSpace_->setObjectName(QStringLiteral("txtCtrlSpace"));
    txtCtrlQuote_ = new QLineEdit;
    txtCtrlQuote_->setObjectName(QStringLiteral("txtCtrlQuote"));
    auto* cmdOK = new QPushButton(QStringLiteral("&OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmCustomize::Ok);
    // Enter in either box confirms like the OK button, so both boxes are read whichever one has
    // the focus.
    for (QLineEdit* box : {txtCtrlSpace_, txtCtrlQuote_})
        connect(box, &QLineEdit::returnPressed, this, &frmCustomize::Ok);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Spaces for Ctl + Space:"), txtCtrlSpace_);
    form->addRow(QStringLiteral("Spaces for Ctrl + \":"), txtCtrlQuote_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblExplain);
    layout->addLayout(form);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
}

void frmCustomize::Open() {
    txtCtrlSpace_->setText(QString::number(settings_.ctrlSpaceSpaces));
    txtCtrlQuote_->setText(QString::number(settings_.ctrlQuoteSpaces));
    show();
    raise();
    activateWindow();
    txtCtrlSpace_->setFocus();
    txtCtrlSpace_->end(false);
}

void frmCustomize::Ok() {
    ApplyCustomizing(FromQt(txtCtrlSpace_->text()), FromQt(txtCtrlQuote_->text()), settings_,
                     session_);
    close();
}

}  // namespace monitor
