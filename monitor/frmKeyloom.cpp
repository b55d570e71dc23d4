/*
 * Builds the main window: an information pane, a hidden message pane, a block of buttons and a
 * check box, the File, Edit, Set and Help menus, and the child customising and initial-number
 * windows. Every control goes into controls_ under its object name. Relayout asks
 * LayoutMainWindow, in twips, for each control's rectangle and visibility by those names whenever
 * the inner widget resizes. The Set menu is built from OptionsMenuItems and refreshed from the
 * same list before each opening. Choosing an item calls ApplyOption and then carries out the
 * effects it reports. Each hook is checked before it is called.
 */
#include "monitor/frmKeyloom.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextCursor>
#include <QUrl>
#include <utility>

#include "monitor/QtText.h"
#include "monitor/QtTwips.h"
#include "monitor/frmCustomize.h"
#include "monitor/frmInit.h"
#include "monitor/frmKLDisp.h"
#include "monitor/frmPassword.h"

namespace monitor {
namespace {

const QString kTitle = QStringLiteral("Tabulor");

}  // namespace

frmKeyloom::frmKeyloom(Settings& settings, Session& session, frmKLDisp& panel,
                       std::int16_t& sequenceNumber, std::filesystem::path dataFolder,
                       KeyloomHooks hooks, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      settings_(settings),
      session_(session),
      panel_(panel),
      sequenceNumber_(sequenceNumber),
      dataFolder_(std::move(dataFolder)),
      hooks_(std::move(hooks)),
      accessCode_(dataFolder_) {
    setObjectName(QStringLiteral("frmKeyloom"));
    setWindowTitle(kTitle);

    inner_ = new QWidget(this);
    inner_->setObjectName(QStringLiteral("inner"));
    setCentralWidget(inner_);
    // The controls are laid out in twips for an 8-point caption font: keep
    // their captions at that size, with little padding, so they fit.
    QFont controlFont = inner_->font();
    controlFont.setPointSizeF(7.5);
    inner_->setFont(controlFont);
    inner_->setStyleSheet(QStringLiteral("QPushButton { padding: 0px 1px; }"));

    txtDisplay_ = new QPlainTextEdit(inner_);
    txtDisplay_->setObjectName(QStringLiteral("txtDisplay"));
    txtDisplay_->setAccessibleName(QStringLiteral("Information pane"));
    txtDisplay_->setReadOnly(true);
    txtDisplay_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Relayout looks every control up in controls_ with at(), so a name LayoutMainWindow reports
    // that is not registered here throws.
    controls_["txtDisplay"] = txtDisplay_;
    txtAux_ = new QPlainTextEdit(inner_);
    txtAux_->setObjectName(QStringLiteral("txtAux"));
    txtAux_->setAccessibleName(QStringLiteral("Message pane"));
    txtAux_->setReadOnly(true);
    txtAux_->hide();
    controls_["txtAux"] = txtAux_;

    // The a-z lists, the clip buttons and the window copy arrive with their
    // features; until then they show, disabled.
    for (int i = 0; i < kLetterButtons; ++i) {
        // Button i is named cmdAtoZ(i) and shows the letter 'a' + i; for example, i = 2 shows c.
        const std::string name = "cmdAtoZ(" + std::to_string(i) + ")";
        MakeButton(name.c_str(), QString(QChar(u'a' + i)), nullptr, false);
    }
    cmdIntro_ = MakeButton("cmdIntro", QStringLiteral("Intr"), nullptr, true);
    connect(cmdIntro_, &QPushButton::clicked, this, &frmKeyloom::ToggleIntroduction);

    chkIncWinClip_ = new QCheckBox(inner_);
    chkIncWinClip_->setObjectName(QStringLiteral("chkIncWinClip"));
    chkIncWinClip_->setAccessibleName(QStringLiteral("Copy Ctrl + C's to MP Clipboard"));
    chkIncWinClip_->setToolTip(
        QStringLiteral("Uncheck this box when you don't want Ctrl + C and Ctrl + X copying "
                       "clips to the MP clipboard"));
    chkIncWinClip_->setChecked(settings_.copyToMultiPaste);
    connect(chkIncWinClip_, &QCheckBox::toggled, this,
            [this](bool on) { settings_.copyToMultiPaste = on; });
    controls_["chkIncWinClip"] = chkIncWinClip_;
    auto* lblchk = new QLabel(QStringLiteral("Copy Ctrl + C's to  MP Clipboard"), inner_);
    lblchk->setObjectName(QStringLiteral("lblchk"));
    lblchk->setBuddy(chkIncWinClip_);
    controls_["lblchk"] = lblchk;

    MakeButton("cmdCopy", QStringLiteral("Copy"),
               "Copy selected text to the MultiPaste clipboard. Access these clips, if they are "
               "not showing above, by clicking \"MPaste\"",
               false);
    MakeButton("cmdMPaste", QStringLiteral("MPaste"),
               "Access the MultPaste clipboard to paste any of the last twelve clips copied",
               false);
    MakeButton("cmdCopyScreen", QStringLiteral("WCopy"), nullptr, false);
    QPushButton* cmdCCPaste =
        MakeButton("cmdCCPaste", QStringLiteral("CCPaste"),
                   "Copy selected text, Calculate numbers in it, and Paste the result", true);
    QPushButton* cmdAngleBr =
        MakeButton("cmdAngleBr", QStringLiteral("Paste '<>'   (F11)"), nullptr, true);
    QPushButton* cmdSelectCalc = MakeButton(
        "cmdSelectCalc", QStringLiteral("Select All and Calculate"),
        "Only use this button if your Tabulor is the whole document. It selects the whole "
        "document, then calculates it and pastes the updated Tabulor over the old one",
        true);
    QPushButton* cmdSelectDisp = MakeButton(
        "cmdSelectDisp", QStringLiteral("Select All and Display"),
        "Only use this button if your Tabulor is the whole document. It selects the whole "
        "document, then toggles it between Display and Calculate mode",
        true);
    connect(cmdCCPaste, &QPushButton::clicked, this, &frmKeyloom::CCPasteClicked);
    connect(cmdAngleBr, &QPushButton::clicked, this, &frmKeyloom::AngleBrClicked);
    connect(cmdSelectCalc, &QPushButton::clicked, this, &frmKeyloom::SelectCalcClicked);
    connect(cmdSelectDisp, &QPushButton::clicked, this, &frmKeyloom::SelectDispClicked);

    // Both child windows exist before BuildMenus because the Edit menu connects to init_'s Open.
    customize_ = new frmCustomize(settings_, session_, this);
    init_ = new frmInit(sequenceNumber_, this);

    BuildMenus();
    ApplyFontSize();
    ApplyColour();
    // Relayout runs once here by hand; later resizes of inner_ reach it only through eventFilter,
    // which is installed last.
    resize(TwipsToPixels(settings_.window.width, *this),
           TwipsToPixels(settings_.window.height, *this));
    Relayout();
    inner_->installEventFilter(this);
}

frmKeyloom::~frmKeyloom() = default;

QPushButton* frmKeyloom::MakeButton(const char* name, const QString& caption, const char* toolTip,
                                    bool enabled) {
    auto* button = new QPushButton(caption, inner_);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setEnabled(enabled);
    if (toolTip != nullptr) button->setToolTip(QString::fromLatin1(toolTip));
    controls_[name] = button;
    return button;
}

void frmKeyloom::BuildMenus() {
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction* mnuPrecCalc = mnuFile->addAction(QStringLiteral("&Precision Calculator (Deepfig)"));
    mnuPrecCalc->setObjectName(QStringLiteral("mnuPrecCalc"));
    connect(mnuPrecCalc, &QAction::triggered, this, &frmKeyloom::StartPrecisionCalculator);

    QMenu* mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    QAction* mnuInit = mnuEdit->addAction(QStringLiteral("Set sequential-print &number..."));
    mnuInit->setObjectName(QStringLiteral("mnuInit"));
    connect(mnuInit, &QAction::triggered, init_, &frmInit::Open);

    mnuSet_ = menuBar()->addMenu(QStringLiteral("&Set"));
    mnuSet_->setObjectName(QStringLiteral("mnuSet"));
    BuildOptionsMenu();
    // Refreshing on aboutToShow brings captions, check marks and visibility up to date with
    // settings changed elsewhere since the last opening.
    connect(mnuSet_, &QMenu::aboutToShow, this, &frmKeyloom::RefreshOptionsMenu);

    QMenu* mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    QAction* help = mnuHelp->addAction(QStringLiteral("&Tabulor Help"));
    help->setObjectName(QStringLiteral("mnuTabulorHelp"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, [this] { OpenHelpFile("TabulorHelp.html"); });
    QAction* howTo = mnuHelp->addAction(QStringLiteral("&How to use Tabulor"));
    howTo->setObjectName(QStringLiteral("mnuHowToUse"));
    connect(howTo, &QAction::triggered, this, [this] { OpenHelpFile("TBHelp.html"); });
    QAction* tip = mnuHelp->addAction(QStringLiteral("Tip of the &Day"));
    tip->setObjectName(QStringLiteral("mnuShowTip"));
    connect(tip, &QAction::triggered, this, [this] {
        if (hooks_.openTipOfDay) hooks_.openTipOfDay();
    });
    mnuHelp->addSeparator();
    QAction* about = mnuHelp->addAction(QStringLiteral("&About Tabulor"));
    about->setObjectName(QStringLiteral("mnuAboutVelatex"));
    connect(about, &QAction::triggered, this, &frmKeyloom::About);
    QAction* visit = mnuHelp->addAction(QStringLiteral("Tabulor's &page"));
    visit->setObjectName(QStringLiteral("mnuVisit"));
    connect(visit, &QAction::triggered, this, [this] { OpenHelpFile("TBHelp.html"); });
}

void frmKeyloom::BuildOptionsMenu() {
    for (const OptionMenuItem& item : OptionsMenuItems(settings_, session_)) {
        QMenu* menu = mnuSet_;
        if (!item.submenu.empty()) {
            // The reference creates the map entry on first use, so items sharing a submenu caption
            // share one submenu, added in the order first seen.
            QMenu*& submenu = optionSubmenus_[item.submenu];
            if (submenu == nullptr)
                submenu = mnuSet_->addMenu(QString::fromStdString(item.submenu));
            menu = submenu;
        } else if (item.separatorBefore) {
            menu->addSeparator();
        }
        QAction* action = menu->addAction(QString::fromStdString(item.caption));
        action->setObjectName(QString::fromStdString(item.name));
        action->setCheckable(item.checkable);
        const OptionItem option = item.item;
        connect(action, &QAction::triggered, this, [this, option] { ChooseOption(option); });
        // RefreshOptionsMenu finds actions through this map with at(). It therefore relies on
        // OptionsMenuItems returning the same set of items as when the menu was built.
        optionActions_[option] = action;
    }
    RefreshOptionsMenu();
}

void frmKeyloom::RefreshOptionsMenu() {
    std::map<std::string, bool> submenuShown;
    for (const OptionMenuItem& item : OptionsMenuItems(settings_, session_)) {
        QAction* action = optionActions_.at(item.item);
        action->setText(QString::fromStdString(item.caption));
        action->setChecked(item.checked);
        action->setVisible(item.visible);
        action->setEnabled(item.enabled);
        // The entry starts false, and |= makes it true if any item in the submenu is visible. A
        // submenu whose items are all hidden is hidden too.
        if (!item.submenu.empty()) submenuShown[item.submenu] |= item.visible;
    }
    for (const auto& [caption, submenu] : optionSubmenus_)
        submenu->menuAction()->setVisible(submenuShown[caption]);
}

void frmKeyloom::Relayout() {
    // The inner widget's size is converted to twips so that the layout works in the same units as
    // the settings.
    const InnerSize inner{PixelsToTwips(inner_->width(), *this),
                          PixelsToTwips(inner_->height(), *this)};
    const MainWindowLayout layout = LayoutMainWindow(inner, FlagsOf(settings_, session_));
    for (const auto& [name, control] : NamedControls(layout)) {
        QWidget* widget = controls_.at(name);
        widget->setGeometry(TwipsToPixels(control->rect, *this));
        // The message pane gets its rectangle but keeps its own visibility.
        if (name != "txtAux") widget->setVisible(control->visible);
    }
    cmdIntro_->setText(QString::fromStdString(layout.introCaption));
    QPalette face = palette();
    // Only the white face is set; any other face keeps the window's own button colour.
    if (layout.introFace == IntroFace::kWhite) face.setColor(QPalette::Button, Qt::white);
    cmdIntro_->setPalette(face);
    // Menu actions are matched by object name; actions not listed in menuVisible keep their
    // current visibility.
    for (QAction* action : findChildren<QAction*>()) {
        const auto it = layout.menuVisible.find(action->objectName().toStdString());
        if (it != layout.menuVisible.end()) action->setVisible(it->second);
    }
    // The panel shows with the expander running unless it only shows while
    // an expansion is proposed, and only when expansions go to the panel.
    // Before start-up shows the window, start-up decides.
    if (!isVisible()) return;
    if (layout.panelVisible && settings_.useDisplayPanel) {
        panel_.ShowPanel();
    } else {
        panel_.hide();
    }
}

void frmKeyloom::AppendIntroduction() {
    if (!hooks_.introduction) return;
    // At the end, without moving the caret: a pane that was empty shows the
    // introduction from its start.
    QTextCursor end(txtDisplay_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(ToQt(hooks_.introduction(settings_.useWorksheetOnly)));
}

void frmKeyloom::ToggleIntroduction() {
    // Text beginning "This suit" is taken as the introduction, and the button then just empties
    // the pane. Any other text is replaced by the introduction.
    const bool showsSuite = txtDisplay_->toPlainText().startsWith(QStringLiteral("This suit"));
    txtDisplay_->clear();
    if (!showsSuite) AppendIntroduction();
    txtDisplay_->setFocus();
}

void frmKeyloom::ApplyFontSize() {
    for (QPlainTextEdit* box : {txtDisplay_, txtAux_}) {
        QFont font = box->font();
        font.setPointSize(settings_.fontSize);
        box->setFont(font);
    }
}

void frmKeyloom::ApplyColour() {
    for (QPlainTextEdit* box : {txtDisplay_, txtAux_}) {
        QPalette palette = box->palette();
        // QPalette::Base is the background of the text area, so the colour fills the area behind
        // the text, not the frame.
        palette.setColor(QPalette::Base, ColourFromRgb(settings_.mainWindowColour));
        box->setPalette(palette);
    }
}

void frmKeyloom::ApplyWindowLayout(const WindowLayout& layout) {
    move(TwipsToPixels(layout.left, *this), TwipsToPixels(layout.top, *this));
    resize(TwipsToPixels(layout.width, *this), TwipsToPixels(layout.height, *this));
}

WindowLayout frmKeyloom::CurrentWindowLayout() const {
    // The braces fill WindowLayout as top, left, height, width, all in twips.
    return {PixelsToTwips(y(), *this), PixelsToTwips(x(), *this), PixelsToTwips(height(), *this),
            PixelsToTwips(width(), *this)};
}

void frmKeyloom::ChooseOption(OptionItem item) {
    // ApplyOption changes the settings and session itself and returns the window-side effects to
    // carry out. The screen width in twips is the only context it receives.
    const OptionEffects effects =
        ApplyOption(item, settings_, session_, OptionContext{PrimaryScreenTwips().width});
    // The effects run in this fixed order. For example, the panel text is emptied before the panel
    // is shown, and the pane is cleared before the introduction is appended.
    if (effects.emptyPanelText) panel_.SetText(U"");
    if (effects.forgetLetterPresses && hooks_.forgetLetterPresses) hooks_.forgetLetterPresses();
    if (effects.panel == PanelChange::kShow) panel_.ShowPanel();
    if (effects.panel == PanelChange::kHide) panel_.hide();
    if (effects.relayout) Relayout();
    if (effects.emptyDisplay) txtDisplay_->clear();
    if (effects.appendIntroduction) AppendIntroduction();
    if (effects.hidePickList && hooks_.hidePickList) hooks_.hidePickList();
    // The short-form list is refreshed only when the information pane currently shows it.
    if (effects.refreshShortFormList && hooks_.refreshShortFormList &&
        ShowsShortFormList(FromQt(txtDisplay_->toPlainText()))) {
        hooks_.refreshShortFormList();
    }
    if (effects.applyFontSize) ApplyFontSize();
    if (effects.moveWindow) ApplyWindowLayout(*effects.moveWindow);
    if (effects.showStatistics) ShowStatistics();
    if (effects.openCustomizing) customize_->Open();
    // The access code is asked after all other effects, and the menu refresh below waits until the
    // dialog has been answered.
    if (effects.askAccessCode) AskAccessCode(item);
    RefreshOptionsMenu();
}

void frmKeyloom::AskAccessCode(OptionItem item) {
    frmPassword window(accessCode_, this);
    // A local event loop waits for the dialog's finished signal. This method returns only after
    // the dialog ends, while window events keep being handled in the meantime.
    QEventLoop loop;
    connect(&window, &QDialog::finished, &loop, &QEventLoop::quit);
    window.open();
    loop.exec();
    switch (window.Result()) {
        case frmPassword::Outcome::kRight:
        case frmPassword::Outcome::kNewCodeSet:
            // A correct code and a newly set one both apply the option, then save the short forms.
            ApplyAccessCodeOption(item, settings_, session_);
            if (hooks_.saveShortForms) hooks_.saveShortForms(true);
            break;
        case frmPassword::Outcome::kWrong:
            QMessageBox::warning(this, kTitle,
                                 QStringLiteral("The access code was wrong: nothing changed."));
            break;
        case frmPassword::Outcome::kCancelled:
            break;
    }
}

void frmKeyloom::ShowStatistics() {
    // Without a statisticsLog hook, the box shows no text.
    const QString text = hooks_.statisticsLog ? ToQt(hooks_.statisticsLog()) : QString();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tabulor Log"), text, QMessageBox::Ok,
                    this);
    box.exec();
}

void frmKeyloom::StartPrecisionCalculator() {
    // The calculator is expected in the same folder as the running executable.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/deepfig");
    const QFileInfo info(program);
    // A missing file, a file that cannot be executed and a failed start all give the same warning.
    // The started process is not tracked afterwards.
    if (!info.isFile() || !info.isExecutable() || !QProcess::startDetached(program, {})) {
        QMessageBox::warning(
            this, kTitle,
            QStringLiteral("The precision calculator could not be started: %1 is missing or "
                           "cannot be run.")
                .arg(program));
    }
}

void frmKeyloom::OpenHelpFile(const char* name) {
    // The pick list is hidden before the page opens, even when opening then fails.
    if (hooks_.hidePickList) hooks_.hidePickList();
    // The path is the data folder's help subfolder plus the given name.
    const QString path = QString::fromStdString((dataFolder_ / "help" / name).string());
    // openUrl hands the local file to the desktop's default handler for its type.
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        QMessageBox::warning(this, kTitle,
                             QStringLiteral("The help page %1 could not be opened.").arg(path));
    }
}

void frmKeyloom::About() {
    const QString version = kTitle + QStringLiteral(" 1.5");
    QMessageBox::information(
        this, version,
        version + QStringLiteral("\n\nThe Tabulor developers\n\nHelp: the Help menu, or the "
                                 "pages in the help folder of Tabulor's data folder."));
}

void frmKeyloom::closeEvent(QCloseEvent* event) {
    // closeRequested can veto the close; without that hook the window always closes.
    if (hooks_.closeRequested && !hooks_.closeRequested()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool frmKeyloom::eventFilter(QObject* watched, QEvent* event) {
    // Every resize of the inner widget lays the controls out again. The base class's answer is
    // still returned, so the event goes on to inner_.
    if (watched == inner_ && event->type() == QEvent::Resize) Relayout();
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace monitor
