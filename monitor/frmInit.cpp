/*
 * Shows the initial-number dialog and writes its box into the caller's sequence number, held by
 * reference, when the window closes. Escape sets discard_ before closing, so closeEvent skips the
 * write. Enter and the window's close button reach closeEvent with discard_ false, so they write.
 */
#include "monitor/frmInit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string>

#include "monitor/OptionsMenu.h"
#include "monitor/QtText.h"

namespace monitor {

frmInit::frmInit(std::int16_t& sequenceNumber, QWidget* parent)
    : QWidget(parent, Qt::Dialog), sequenceNumber_(sequenceNumber) {
    setObjectName(QStringLiteral("frmInit"));
    setWindowTitle(QStringLiteral("Tabulor Initial Number"));
    auto* lblInit = new QLabel(QStringLiteral("&Next sequential-print number (0 to 32767):"));
    txtInit_ = new QLineEdit;
    txtInit_->setObjectName(QStringLiteral("txtInit"));
    txtInit_->setToolTip(
        QStringLiteral("The number is taken when you press Enter or close this window"));
    lblInit->setBuddy(txtInit_);
    // Enter only closes the window, so every way of accepting the number goes through closeEvent.
    connect(txtInit_, &QLineEdit::returnPressed, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInit);
    layout->addWidget(txtInit_);
}

void frmInit::Open() {
    discard_ = false;
    txtInit_->setText(QString::number(sequenceNumber_));
    show();
    raise();
    activateWindow();
    txtInit_->setFocus();
    txtInit_->end(false);
}

void frmInit::closeEvent(QCloseEvent* event) {
    if (!discard_) {
        // Text that EnteredSequenceNumber rejects leaves the number unchanged.
        if (const auto number = EnteredSequenceNumber(FromQt(txtInit_->text())))
            sequenceNumber_ = *number;
    }
    // discard_ is cleared here and again in Open, so one Escape discards only its own close.
    discard_ = false;
    QWidget::closeEvent(event);
}

void frmInit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        discard_ = true;
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace monitor
