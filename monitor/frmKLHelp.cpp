/*
 * Shows one tip at a time from a TipsFile loaded from the data folder while the window is built.
 * Previous and Next ask the file for the neighbouring tip, and ShowTip puts its text and number on
 * screen. The check box stores the inverse of its state in showTipOfDay and marks the session as
 * changed. The first close writes the tips file back through WriteAtClose, warns if that fails,
 * and then runs the after-close callback.
 */
#include "monitor/frmKLHelp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "monitor/QtText.h"

namespace monitor {
namespace {

// Where the window's centre goes, as a share of the screen's width and height.
constexpr double kCentreAcross = 0.45;
constexpr double kCentreDown = 0.4;
constexpr int kTextPoints = 12;
constexpr int kWidthPixels = 460;
constexpr int kHeightPixels = 300;

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

frmKLHelp::frmKLHelp(std::filesystem::path dataFolder, Settings& settings, Session& session,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      dataFolder_(std::move(dataFolder)),
      settings_(settings),
      session_(session),
      tips_(TipsFile::Load(dataFolder_)) {
    setObjectName(QStringLiteral("frmKLHelp"));
    setWindowTitle(QStringLiteral("Tabulor Tip of the Day"));

    txtKLHelp_ = new QPlainTextEdit(this);
    txtKLHelp_->setObjectName(QStringLiteral("txtKLHelp"));
    txtKLHelp_->setAccessibleName(QStringLiteral("Tip of the day"));
    txtKLHelp_->setReadOnly(true);
    txtKLHelp_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont textFont = txtKLHelp_->font();
    textFont.setPointSize(kTextPoints);
    txtKLHelp_->setFont(textFont);

    lblTipNum_ = new QLabel(this);
    lblTipNum_->setObjectName(QStringLiteral("lblTipNum"));
    lblTipNum_->setAccessibleName(QStringLiteral("Tip number"));

    cmdPrevious_ = MakeButton(this, "cmdPrevious", "&Previous Tip");
    cmdNext_ = MakeButton(this, "cmdNext", "&Next Tip");
    cmdOK_ = MakeButton(this, "cmdOK", "&OK");
    cmdOK_->setDefault(true);
    chkNoTips_ = new QCheckBox(QStringLiteral("&Don't show tips in future"), this);
    chkNoTips_->setObjectName(QStringLiteral("chkNoTips"));
    // Checked means tips are off, the opposite of showTipOfDay. The toggled signal is connected
    // only further down, so setting the box here does not run DontShowTipsToggled.
    chkNoTips_->setChecked(!settings_.showTipOfDay);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblTipNum_);
    buttons->addStretch();
    buttons->addWidget(cmdPrevious_);
    buttons->addWidget(cmdNext_);
    buttons->addWidget(cmdOK_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtKLHelp_, 1);
    layout->addLayout(buttons);
    layout->addWidget(chkNoTips_);
    resize(kWidthPixels, kHeightPixels);

    connect(cmdPrevious_, &QPushButton::clicked, this, [this] { ShowTip(tips_.Previous()); });
    connect(cmdNext_, &QPushButton::clicked, this, [this] { ShowTip(tips_.Next()); });
    connect(cmdOK_, &QPushButton::clicked, this, &QWidget::close);
    connect(chkNoTips_, &QCheckBox::toggled, this, &frmKLHelp::DontShowTipsToggled);

    // Shows whichever tip the file marks as current before the window first opens.
    ShowTip(tips_.Current());
}

void frmKLHelp::Open() {
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        // Example: on a 1920 by 1080 screen at 0,0 the centre falls at 864, 432. The default 460
        // by 300 window therefore gets its corner at 634, 282.
        const int centreX = area.x() + static_cast<int>(std::lround(area.width() * kCentreAcross));
        const int centreY = area.y() + static_cast<int>(std::lround(area.height() * kCentreDown));
        move(centreX - width() / 2, centreY - height() / 2);
    }
    show();
    cmdOK_->setFocus();
}

void frmKLHelp::ShowTip(const Tip& tip) {
    txtKLHelp_->setPlainText(ToQt(tip.text));
    lblTipNum_->setText(QStringLiteral("Tip ") + QString::fromStdU32String(tip.number));
}

void frmKLHelp::DontShowTipsToggled(bool checked) {
    settings_.showTipOfDay = !checked;
    session_.settingsChanged = true;
    session_.shortFormsChanged = true;
}

void frmKLHelp::closeEvent(QCloseEvent* event) {
    // written_ makes the file write happen at most once for this window, even when it is reopened
    // and closed again.
    if (!written_) {
        written_ = true;
        const FileWriteResult result = tips_.WriteAtClose(dataFolder_);
        if (!result.ok) {
            QMessageBox::warning(this, QStringLiteral("Tabulor"),
                                 QStringLiteral("The next tip could not be noted:\n") +
                                     QString::fromStdString(result.error));
        }
    }
    // The close is always accepted, even after a failed write. afterClose_ runs only once the
    // modal warning has been dismissed.
    event->accept();
    if (afterClose_) afterClose_();
}

}  // namespace monitor
