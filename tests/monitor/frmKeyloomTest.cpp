// Tabulor's main window on Qt's offscreen platform: its controls and
// captions, the option menu toggling settings and check marks, the display
// panel's drag, the access code and the two small windows.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "monitor/MainWindowLayout.h"
#include "monitor/QtAccessCode.h"
#include "monitor/QtTwips.h"
#include "monitor/frmKLDisp.h"
#include "monitor/frmKeyloom.h"
#include "monitor/frmPassword.h"

namespace monitor {

// Test object for the main window. init rebuilds the window for each test with recording hooks, so
// tests can count introductions, saves, forgotten letter presses and close requests.
class frmKeyloomTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void ControlsCarryTheirCaptions();
    void ControlsStandWhereTheLayoutPutsThem();
    void OptionItemsToggleSettingsAndCheckMarks();
    void OptionChangesMarkTheSettingsChanged();
    void ExpanderOffChangesTheMenuAndTheButtons();
    void WorksheetModeShowsTheWorksheetButtons();
    void IntroductionButtonTogglesTheIntroduction();
    void FontAndPositionItemsApplyToTheWindow();
    void PanelDragEscapeRestoresAndReleaseSaves();
    void AccessCodeIsSetThenGuardsTheOptions();
    void CustomizingWindowKeepsOneToOneHundred();
    void InitialNumberWindowReplacesTheSequenceNumber();
    void CloseAsksTheApplication();

  private:
    template <typename T>
    T* Child(const char* name) const;
    QAction* Action(const char* name) const;
    // Opens "&Set" as a user does (its captions refresh), then closes it.
    void OpenOptionsMenu() const;
    void Trigger(const char* name) const;
    // Runs `answer` on the next access-code window once it shows.
    void WhenPasswordWindowShows(std::function<void(frmPassword&)> answer);
    // Closes the next message box that shows, keeping its text.
    void WhenMessageBoxShows(QString* text);

    std::unique_ptr<QTemporaryDir> dataFolder_;
    Settings settings_;
    Session session_;
    // A field, because the window changes it; the initial-number test reads the new value back.
    std::int16_t sequenceNumber_ = 1;
    int introductions_ = 0;
    std::vector<bool> saves_;
    int letterForgets_ = 0;
    bool allowClose_ = false;
    int closeRequests_ = 0;
    std::unique_ptr<frmKLDisp> panel_;
    std::unique_ptr<frmKeyloom> window_;
};

namespace {

// The text the introduction hook returns, with CR LF line breaks. Comparisons replace these with
// LF, the form the pane shows.
const char32_t kIntroduction[] = U"Tabulor's multi-clipboard works with your 'clips':\r\n";
const char32_t kWorksheetIntroduction[] =
    U"\u00BB Tabulor is a new type of spread-sheet program.\r\n";

}  // namespace

// Settings are rebuilt so that each test starts with the expander on, the display panel in use and
// the window layout given below.
void frmKeyloomTest::init() {
    dataFolder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dataFolder_->isValid());
    settings_ = Settings{};
    settings_.expanderEnabled = true;
    settings_.useDisplayPanel = true;
    settings_.displayInPlace = false;
    settings_.window = {440, 100, 6930, 4065};
    session_ = Session{};
    session_.expanderRunning = true;
    sequenceNumber_ = 7;
    introductions_ = 0;
    saves_.clear();
    letterForgets_ = 0;
    allowClose_ = false;
    closeRequests_ = 0;

    KeyloomHooks hooks;
    // Counts each call and returns the worksheet introduction when only the worksheet is asked
    // for.
    hooks.introduction = [this](bool worksheetOnly) {
        ++introductions_;
        return std::u32string(worksheetOnly ? kWorksheetIntroduction : kIntroduction);
    };
    hooks.statisticsLog = [] { return std::u32string(U"So far\r\nno typing"); };
    hooks.saveShortForms = [this](bool withSettings) { saves_.push_back(withSettings); };
    hooks.forgetLetterPresses = [this] { ++letterForgets_; };
    // The window asks this hook before closing, and its answer decides whether close() succeeds.
    hooks.closeRequested = [this] {
        ++closeRequests_;
        return allowClose_;
    };
    panel_ = std::make_unique<frmKLDisp>(settings_);
    window_ = std::make_unique<frmKeyloom>(settings_, session_, *panel_, sequenceNumber_,
                                           dataFolder_->path().toStdString(), hooks);
    window_->show();
    window_->activateWindow();
    // Waits until the window is active. Relayout then places the controls for the current size
    // before any geometry is read.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->Relayout();
}

void frmKeyloomTest::cleanup() {
    // Allows the close, so the hook cannot refuse while the window is torn down.
    allowClose_ = true;
    window_.reset();
    panel_.reset();
    dataFolder_.reset();
}

template <typename T>
T* frmKeyloomTest::Child(const char* name) const {
    auto* child = window_->findChild<T*>(QString::fromLatin1(name));
    // qFatal stops the run, so tests never dereference a null control.
    if (child == nullptr) qFatal("no control %s", name);
    return child;
}

QAction* frmKeyloomTest::Action(const char* name) const {
    return Child<QAction>(name);
}

void frmKeyloomTest::OpenOptionsMenu() const {
    QMenu* menu = window_->OptionsMenu();
    // Pops the menu at the window's top-left. Waiting until it is visible lets the menu's opening
    // work refresh captions and check marks before it is hidden.
    menu->popup(window_->mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}

void frmKeyloomTest::Trigger(const char* name) const {
    OpenOptionsMenu();
    // The menu is opened first so the action's state reflects the current settings, just as when a
    // user picks it.
    Action(name)->trigger();
}

// Tests check the result right after Trigger returns, so the password window must be answered
// while the triggering call is still running. A 10 ms timer armed beforehand polls for it.
void frmKeyloomTest::WhenPasswordWindowShows(std::function<void(frmPassword&)> answer) {
    auto* timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [this, timer, answer] {
        auto* password = window_->findChild<frmPassword*>();
        // Polling goes on until the window exists and is visible. The timer is then stopped and
        // deleted before answering, so it cannot answer twice.
        if (password == nullptr || !password->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        answer(*password);
    });
    timer->start();
}

void frmKeyloomTest::WhenMessageBoxShows(QString* text) {
    auto* timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [timer, text] {
        // Finds the box as the active modal widget. Accepting it closes the box and lets the call
        // that showed it return.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        timer->stop();
        timer->deleteLater();
        *text = box->text();
        box->accept();
    });
    timer->start();
}

void frmKeyloomTest::ControlsCarryTheirCaptions() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Tabulor"));
    QVERIFY(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    struct Case {
        const char* name;
        QString caption;
        QString toolTip;
    };
    // Where the tooltip is empty, the button is checked to have none.
    const Case cases[] = {
        {"cmdCopy", "Copy",
         "Copy selected text to the MultiPaste clipboard. Access these clips, if they are not "
         "showing above, by clicking \"MPaste\""},
        {"cmdMPaste", "MPaste",
         "Access the MultPaste clipboard to paste any of the last twelve clips copied"},
        {"cmdCopyScreen", "WCopy", ""},
        {"cmdCCPaste", "CCPaste",
         "Copy selected text, Calculate numbers in it, and Paste the result"},
        {"cmdSelectCalc", "Select All and Calculate",
         "Only use this button if your Tabulor is the whole document. It selects the whole "
         "document, then calculates it and pastes the updated Tabulor over the old one"},
        {"cmdSelectDisp", "Select All and Display",
         "Only use this button if your Tabulor is the whole document. It selects the whole "
         "document, then toggles it between Display and Calculate mode"},
        {"cmdAngleBr", "Paste '<>'   (F11)", ""},
        {"cmdIntro", "Intr", ""},
    };
    for (const Case& c : cases) {
        auto* button = Child<QPushButton>(c.name);
        QCOMPARE(button->text(), c.caption);
        QCOMPARE(button->toolTip(), c.toolTip);
    }
    // Twenty-six letter buttons, named "cmdAtoZ(0)" to "cmdAtoZ(25)" and captioned "a" to "z".
    for (int i = 0; i < 26; ++i) {
        const QByteArray name = "cmdAtoZ(" + QByteArray::number(i) + ")";
        QCOMPARE(Child<QPushButton>(name.constData())->text(), QString(QChar(u'a' + i)));
    }
    QCOMPARE(Child<QLabel>("lblchk")->text(), QStringLiteral("Copy Ctrl + C's to  MP Clipboard"));
    QCOMPARE(Child<QCheckBox>("chkIncWinClip")->toolTip(),
             QStringLiteral("Uncheck this box when you don't want Ctrl + C and Ctrl + X copying "
                            "clips to the MP clipboard"));
    // The worksheet buttons are wired by the application through signals.
    QSignalSpy ccPaste(window_.get(), &frmKeyloom::CCPasteClicked);
    // A click only emits CCPasteClicked, once.
    QTest::mouseClick(Child<QPushButton>("cmdCCPaste"), Qt::LeftButton);
    QCOMPARE(ccPaste.count(), 1);

    auto* display = Child<QPlainTextEdit>("txtDisplay");
    QVERIFY(display->isReadOnly());
    QCOMPARE(display->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(display->accessibleName(), QStringLiteral("Information pane"));
    QCOMPARE(display->palette().color(QPalette::Base), QColor(0x90, 0x90, 0xFF));
    QVERIFY(!Child<QPlainTextEdit>("txtAux")->isVisible());
    QVERIFY(Child<QPlainTextEdit>("txtAux")->isReadOnly());

    // The File and Edit menus hold only what works yet.
    QStringList titles;
    // Exactly these four menus, with a single item each in File and Edit.
    for (QAction* action : window_->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Set", "&Help"}));
    QCOMPARE(Child<QMenu>("mnuFile")->actions().size(), 1);
    QCOMPARE(Child<QMenu>("mnuFile")->actions().front()->objectName(),
             QStringLiteral("mnuPrecCalc"));
    QCOMPARE(Child<QMenu>("mnuEdit")->actions().size(), 1);
    QCOMPARE(Child<QMenu>("mnuEdit")->actions().front()->objectName(), QStringLiteral("mnuInit"));
    // F1 opens the help item.
    QCOMPARE(Action("mnuTabulorHelp")->shortcut(), QKeySequence(Qt::Key_F1));
    for (const char* name : {"mnuHowToUse", "mnuAboutVelatex", "mnuVisit"})
        QVERIFY(Action(name) != nullptr);
    QCOMPARE(Action("mnuReturnDefPos")->text(),
             QStringLiteral("Return to default position and size"));
}

void frmKeyloomTest::ControlsStandWhereTheLayoutPutsThem() {
    // Taller than the design: the rows follow the bottom edge.
    window_->resize(TwipsToPixels(4065, *window_), TwipsToPixels(9000, *window_));
    auto* inner = window_->centralWidget();
    // QTRY waits for the resize to reach the central widget.
    QTRY_VERIFY(inner->height() > TwipsToPixels(8000, *window_));
    // The layout is computed from the central widget's size in twips and from the same settings
    // and session flags. Each named control's rectangle must match it after conversion to pixels.
    const InnerSize size{PixelsToTwips(inner->width(), *window_),
                         PixelsToTwips(inner->height(), *window_)};
    const MainWindowLayout layout = LayoutMainWindow(size, FlagsOf(settings_, session_));
    for (const auto& [name, control] : NamedControls(layout)) {
        auto* widget = window_->findChild<QWidget*>(QString::fromStdString(name));
        QVERIFY2(widget != nullptr, name.c_str());
        QCOMPARE(widget->geometry(), TwipsToPixels(control->rect, *window_));
        // Visibility is not compared for txtAux.
        if (name != "txtAux") QCOMPARE(widget->isVisible(), control->visible);
    }
    auto* display = Child<QPlainTextEdit>("txtDisplay");
    // The information pane spans the central widget's whole width.
    QCOMPARE(display->width(), inner->width());
    // The a-z buttons sit just above the copy row.
    QVERIFY(Child<QPushButton>("cmdAtoZ(0)")->geometry().bottom() <
            Child<QPushButton>("cmdCopy")->geometry().top() + 2);
}

void frmKeyloomTest::OptionItemsToggleSettingsAndCheckMarks() {
    struct Case {
        const char* name;
        std::function<bool&(Settings&, Session&)> state;
        bool checkedWhenOn;
    };
    // checkedWhenOn is false for the one item whose check mark shows its setting off:
    // mnuVisibility is checked while panelOnlyWhenNeeded is false.
    const Case cases[] = {
        {"mnuLookAheadOffOn", [](Settings& s, Session&) -> bool& { return s.lookAhead; }, true},
        {"mnuAutoCaps", [](Settings& s, Session&) -> bool& { return s.startWithCapital; }, true},
        {"mnuAllLowerCase", [](Settings& s, Session&) -> bool& { return s.allLowerCase; }, true},
        {"mnuTagOnOff", [](Settings& s, Session&) -> bool& { return s.activateUsedForms; }, true},
        {"mnuActiveOnlyDisp", [](Settings& s, Session&) -> bool& { return s.showOnlyActiveForms; },
         true},
        {"mnuDispStatsTyping", [](Settings& s, Session&) -> bool& { return s.statsWhileTyping; },
         true},
        {"mnuDispStatsEnd", [](Settings& s, Session&) -> bool& { return s.statsAtClose; }, true},
        {"mnuStartMin", [](Settings& s, Session&) -> bool& { return s.startInPickListMode; }, true},
        {"mnuTipOfDay", [](Settings& s, Session&) -> bool& { return s.showTipOfDay; }, true},
        {"mnuVisibility", [](Settings& s, Session&) -> bool& { return s.panelOnlyWhenNeeded; },
         false},
        {"mnuArrows", [](Settings&, Session& s) -> bool& { return s.arrowKeysMoveMouse; }, true},
        {"mnuHighlightDisp", [](Settings& s, Session&) -> bool& { return s.displayInPlace; }, true},
        {"mnuDispPanel", [](Settings& s, Session&) -> bool& { return s.useDisplayPanel; }, true},
    };
    for (const Case& c : cases) {
        // The reference lets the test set the flag directly and read back what the menu did to it.
        bool& state = c.state(settings_, session_);
        // Changed behind the menu's back, the check mark follows when it opens.
        for (bool on : {false, true}) {
            state = on;
            OpenOptionsMenu();
            QVERIFY2(Action(c.name)->isChecked() == (on == c.checkedWhenOn), c.name);
        }
        // The inner loop left the flag true, so the first trigger turns it off and the second
        // turns it back on.
        Trigger(c.name);
        QVERIFY2(!state, c.name);
        OpenOptionsMenu();
        QVERIFY2(Action(c.name)->isChecked() == !c.checkedWhenOn, c.name);
        Trigger(c.name);
        QVERIFY2(state, c.name);
        QVERIFY2(Action(c.name)->isChecked() == c.checkedWhenOn, c.name);
    }

    // Captions follow the settings when the menu opens.
    settings_.statsWhileTyping = true;
    OpenOptionsMenu();
    QCOMPARE(Action("mnuDispStatsTyping")->text(),
             QStringLiteral("Statistics while &typing now On, turn OFF"));
    Trigger("mnuDispStatsTyping");
    OpenOptionsMenu();
    QCOMPARE(Action("mnuDispStatsTyping")->text(),
             QStringLiteral("Statistics while &typing now Off, turn ON"));

    // The display choices exclude each other; "none" carries the mark alone.
    Trigger("mnuNoDisp");
    OpenOptionsMenu();
    QVERIFY(Action("mnuNoDisp")->isChecked());
    QVERIFY(!Action("mnuDispPanel")->isChecked());
    QVERIFY(!Action("mnuHighlightDisp")->isChecked());
    QVERIFY(!Action("mnuVisibility")->isEnabled());
    QVERIFY(!panel_->isVisible());
    Trigger("mnuDispPanel");
    QVERIFY(panel_->isVisible());
    OpenOptionsMenu();
    QVERIFY(!Action("mnuNoDisp")->isChecked());
    QVERIFY(Action("mnuVisibility")->isEnabled());
    Trigger("mnuHighlightDisp");
    QVERIFY(!settings_.useDisplayPanel);
    QVERIFY(!panel_->isVisible());

    // The vocabulary levels: one check mark.
    Trigger("mnuFourLetters");
    QCOMPARE(settings_.vocabularyLevel, 4);
    OpenOptionsMenu();
    QVERIFY(Action("mnuFourLetters")->isChecked());
    QVERIFY(!Action("mnuAllForms")->isChecked());
    Trigger("mnuAllForms");
    QCOMPARE(settings_.vocabularyLevel, 9);
    QVERIFY(!Action("mnuFourLetters")->isChecked());
}

void frmKeyloomTest::OptionChangesMarkTheSettingsChanged() {
    struct Case {
        const char* name;
        bool underCommandLine;  // marks the settings changed there too
    };
    // Under the command-line layout, only the items marked true still set settingsChanged; without
    // it, every item here does.
    const Case cases[] = {
        {"mnuLookAheadOffOn", false},  {"mnuAutoCaps", false},     {"mnuAllLowerCase", false},
        {"mnuDispStatsTyping", false}, {"mnuDispStatsEnd", false}, {"mnuHighlightDisp", false},
        {"mnuDispPanel", false},       {"mnuNoDisp", false},       {"mnuReturnDefPos", false},
        {"mnuReturnStartup", false},   {"mnuStartMin", true},      {"mnuTipOfDay", true},
        {"mnuTagOnOff", true},         {"mnuVisibility", true},    {"mnuActiveOnlyDisp", true},
        {"mnuMedium", true},           {"mnuUseNone", true},
    };
    for (const Case& c : cases) {
        for (bool commandLine : {false, true}) {
            session_.settingsChanged = false;
            session_.commandLineLayout = commandLine;
            // Set before each trigger because mnuNoDisp and mnuHighlightDisp clear it.
            settings_.useDisplayPanel = true;  // mnuVisibility works only then
            Trigger(c.name);
            QVERIFY2(session_.settingsChanged == (!commandLine || c.underCommandLine), c.name);
        }
    }
    // The arrows item is kept in memory only.
    session_.settingsChanged = false;
    session_.commandLineLayout = false;
    Trigger("mnuArrows");
    QVERIFY(!session_.settingsChanged);
    // Each of the two look-ahead triggers in the loop forgot letter presses once.
    QCOMPARE(letterForgets_, 2);  // look ahead, both times
}

void frmKeyloomTest::ExpanderOffChangesTheMenuAndTheButtons() {
    OpenOptionsMenu();
    QCOMPARE(Action("mnuPosition")->text(), QStringLiteral("Your Typing Speed && Other Stats"));
    QVERIFY(Action("mnuLookAheadOffOn")->isVisible());
    QVERIFY(Child<QPushButton>("cmdAtoZ(0)")->isVisible());
    QVERIFY(panel_->isVisible());

    // Turning the expander off also clears its enabled setting and records that the menu switched
    // it.
    Trigger("mnuExpandOffOn");
    QVERIFY(!session_.expanderRunning);
    QVERIFY(!settings_.expanderEnabled);
    QVERIFY(session_.expanderSwitchedByMenu);
    // The introduction once, not twice.
    QCOMPARE(window_->Display()->toPlainText().count(QStringLiteral("multi-clipboard")), 1);
    OpenOptionsMenu();
    QCOMPARE(Action("mnuPosition")->text(),
             QStringLiteral("Your Typing Speed so far this session"));
    // These items hide while the expander is off, while mnuPWReq5 stays visible.
    for (const char* hidden : {"mnuLookAheadOffOn", "mnuAutoCaps", "mnuProtect", "mnuCtrlSpace",
                               "mnuDispPanel", "mnuAllForms"}) {
        QVERIFY2(!Action(hidden)->isVisible(), hidden);
    }
    QVERIFY(Action("mnuPWReq5")->isVisible());
    QVERIFY(!Child<QPushButton>("cmdAtoZ(0)")->isVisible());
    QCOMPARE(Child<QPushButton>("cmdIntro")->text(), QStringLiteral("Introduction"));
    QVERIFY(Child<QLabel>("lblchk")->isVisible());
    QVERIFY(!panel_->isVisible());
    QVERIFY(Child<QPlainTextEdit>("txtDisplay")
                ->toPlainText()
                .contains(QStringLiteral("multi-clipboard")));

    Trigger("mnuExpandOffOn");
    QVERIFY(session_.expanderRunning);
    QVERIFY(Child<QPushButton>("cmdAtoZ(25)")->isVisible());
    QVERIFY(panel_->isVisible());
    // The two switches together forgot letter presses once.
    QCOMPARE(letterForgets_, 1);
}

void frmKeyloomTest::WorksheetModeShowsTheWorksheetButtons() {
    QVERIFY(!Child<QPushButton>("cmdAngleBr")->isVisible());
    // Worksheet mode clears the expander setting and shows the angle-bracket button in place of
    // the clipboard controls and letter buttons.
    Trigger("mnuAltClip");
    QVERIFY(settings_.useWorksheetOnly);
    QVERIFY(!settings_.expanderEnabled);
    QVERIFY(Child<QPushButton>("cmdAngleBr")->isVisible());
    for (const char* hidden :
         {"cmdCopy", "cmdMPaste", "cmdCopyScreen", "lblchk", "chkIncWinClip", "cmdAtoZ(0)"}) {
        QVERIFY2(!window_->findChild<QWidget*>(QString::fromLatin1(hidden))->isVisible(), hidden);
    }
    OpenOptionsMenu();
    for (const char* hidden : {"mnuPWReq5", "mnuExpandOffOn", "mnuArrows", "mnuPosition"})
        QVERIFY2(!Action(hidden)->isVisible(), hidden);
    QVERIFY(!Action("mnuInit")->isVisible());
    QVERIFY(!Action("mnuShowTip")->isVisible());
    // The pane shows the worksheet-only introduction with LF line breaks.
    QCOMPARE(Child<QPlainTextEdit>("txtDisplay")->toPlainText(),
             QString::fromUcs4(kWorksheetIntroduction).replace("\r\n", "\n"));

    // Turning worksheet mode off brings back the clipboard controls and the Edit menu's
    // initial-number item.
    Trigger("mnuAltClip");
    QVERIFY(!Child<QPushButton>("cmdAngleBr")->isVisible());
    QVERIFY(Child<QPushButton>("cmdCopy")->isVisible());
    QVERIFY(Action("mnuInit")->isVisible());
}

// What the button does depends on the pane's text. "2 letter short forms" is replaced by the
// introduction, the introduction itself is shown again unchanged, and "This suite of tools" is
// cleared.
void frmKeyloomTest::IntroductionButtonTogglesTheIntroduction() {
    auto* display = Child<QPlainTextEdit>("txtDisplay");
    display->setPlainText(QStringLiteral("2 letter short forms"));
    QTest::mouseClick(Child<QPushButton>("cmdIntro"), Qt::LeftButton);
    QCOMPARE(display->toPlainText(), QString::fromUcs4(kIntroduction).replace("\r\n", "\n"));
    // The pane takes focus after the click.
    QCOMPARE(QApplication::focusWidget(), display);
    // Once more: the introduction again, not twice.
    QTest::mouseClick(Child<QPushButton>("cmdIntro"), Qt::LeftButton);
    QCOMPARE(display->toPlainText(), QString::fromUcs4(kIntroduction).replace("\r\n", "\n"));
    display->setPlainText(QStringLiteral("This suite of tools"));
    QTest::mouseClick(Child<QPushButton>("cmdIntro"), Qt::LeftButton);
    QVERIFY(display->toPlainText().isEmpty());
}

void frmKeyloomTest::FontAndPositionItemsApplyToTheWindow() {
    struct Case {
        const char* name;
        int points;
    };
    // Each size sets fontSize to its points, applies it to both panes' fonts, and checks its own
    // menu item.
    for (const Case& c : {Case{"mnuLarge", 12}, Case{"mnuMedium", 10}, Case{"mnuSmall", 8}}) {
        Trigger(c.name);
        QCOMPARE(settings_.fontSize, c.points);
        QCOMPARE(Child<QPlainTextEdit>("txtDisplay")->font().pointSize(), c.points);
        QCOMPARE(Child<QPlainTextEdit>("txtAux")->font().pointSize(), c.points);
        OpenOptionsMenu();
        QVERIFY2(Action(c.name)->isChecked(), c.name);
    }

    // The screen width in twips, for the right-aligned default position.
    const int screenTwips = PixelsToTwips(window_->screen()->geometry().width(), *window_);
    Trigger("mnuReturnDefPos");
    // Top and left place the frame; width and height are the window's own.
    QTRY_COMPARE(window_->pos(),
                 QPoint(TwipsToPixels(screenTwips - 4065, *window_), TwipsToPixels(440, *window_)));
    // The window is 4065 twips wide by 6930 high. Its left edge is the screen width less 4065, so
    // it sits against the right edge, 440 twips down.
    QCOMPARE(window_->size(), QSize(TwipsToPixels(4065, *window_), TwipsToPixels(6930, *window_)));
    // Whatever layout was recorded at startup is restored as it stands.
    session_.startupLayout = {300, 600, 5010, 3000};
    Trigger("mnuReturnStartup");
    QTRY_COMPARE(window_->CurrentWindowLayout(), session_.startupLayout);
}

void frmKeyloomTest::PanelDragEscapeRestoresAndReleaseSaves() {
    panel_->ShowPanel();
    QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
    // The saved place is in twips; MoveToSavedPlace converts it to pixels.
    settings_.panelTop = 600;
    settings_.panelLeft = 1500;
    panel_->MoveToSavedPlace();
    QTRY_COMPARE(panel_->pos(), QPoint(TwipsToPixels(1500, *panel_), TwipsToPixels(600, *panel_)));
    const QPoint start = panel_->pos();
    auto* label = panel_->findChild<QLabel*>(QStringLiteral("lblKLDisp"));
    QVERIFY(label != nullptr);
    QCOMPARE(label->x(), TwipsToPixels(90, *panel_));
    // The label sits 90 twips in and uses a 13.5-point font.
    QCOMPARE(label->font().pointSizeF(), 13.5);
    session_.settingsChanged = false;

    // Presses the label at (10, 5), then sends a move by `by` with the left button held. The panel
    // follows, keeping the pointer over the pressed spot.
    const auto drag = [&](QPoint by) {
        const QPoint press(10, 5);
        QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, press);
        QVERIFY(panel_->IsDragging());
        // Both positions are offset from the press point, so the move is measured from where the
        // drag began.
        QMouseEvent move(QEvent::MouseMove, QPointF(press + by),
                         QPointF(label->mapToGlobal(press) + by), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(label, &move);
    };

    drag(QPoint(120, 45));
    QCOMPARE(panel_->pos(), start + QPoint(120, 45));
    // Escape ends the drag and puts the panel back at its start; the saved place stays at 600 and
    // 1500.
    QTest::keyClick(label, Qt::Key_Escape);
    QVERIFY(!panel_->IsDragging());
    QCOMPARE(panel_->pos(), start);
    QCOMPARE(settings_.panelTop, 600);
    QCOMPARE(settings_.panelLeft, 1500);

    drag(QPoint(30, 60));
    // The panel followed the pointer, which is still over the pressed spot.
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QVERIFY(!panel_->IsDragging());
    QCOMPARE(panel_->pos(), start + QPoint(30, 60));
    // Release stores the new place in twips but leaves settingsChanged false.
    QCOMPARE(settings_.panelTop, PixelsToTwips(start.y() + 60, *panel_));
    QCOMPARE(settings_.panelLeft, PixelsToTwips(start.x() + 30, *panel_));
    QVERIFY(!session_.settingsChanged);

    // The width and Caps Lock.
    panel_->SetPanelWidth(1935, true);
    // With 1935 and the flag set, the panel is 2382 twips wide and the label 2322, 60 narrower.
    QCOMPARE(panel_->width(), TwipsToPixels(2382, *panel_));
    QCOMPARE(label->width(), TwipsToPixels(2322, *panel_));
}

void frmKeyloomTest::AccessCodeIsSetThenGuardsTheOptions() {
    const QString code = QStringLiteral("Fennel-42");
    QtAccessCode store(dataFolder_->path().toStdString());
    QVERIFY(!store.IsSet());

    // No code yet: two codes that differ are refused, then the same one twice sets it.
    bool askedForNew = false;
    QString prompt;
    // The two fields first differ by one character, so OK is refused with a prompt saying they
    // differ. Then both hold the code and OK sets it.
    WhenPasswordWindowShows([&](frmPassword& window) {
        askedForNew = window.SettingNewCode();
        auto* first = window.findChild<QLineEdit*>(QStringLiteral("txtCode"));
        auto* second = window.findChild<QLineEdit*>(QStringLiteral("txtRepeat"));
        QTest::keyClicks(first, code);
        QTest::keyClicks(second, QStringLiteral("Fennel-43"));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        prompt = window.findChild<QLabel*>(QStringLiteral("lblPrompt"))->text();
        QTest::keyClicks(first, code);
        QTest::keyClicks(second, code);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    // Trigger does not return before the window is answered, so askedForNew and prompt are already
    // filled when checked below.
    Trigger("mnuProtect");
    QVERIFY(askedForNew);
    QVERIFY(prompt.contains(QStringLiteral("differ")));
    QVERIFY(settings_.protectedMode);
    // Setting the code saves once, together with the settings.
    QCOMPARE(saves_, std::vector<bool>{true});
    QVERIFY(store.IsSet());

    // The file: a salted hash, no clear text, readable by its owner only.
    QFile file(QString::fromStdString(store.FilePath().string()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // The file is a single "$"-separated line: the scheme prefix, then a 32-hex-digit salt and a
    // 64-hex-digit hash, with neither the code nor its hex form anywhere in it.
    QVERIFY(stored.startsWith("pbkdf2-sha256$100000$"));
    QVERIFY(!stored.contains(code.toUtf8()));
    QVERIFY(!stored.contains(code.toUtf8().toHex()));
    const QList<QByteArray> parts = stored.trimmed().split('$');
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts[2].size(), 32);  // 16 bytes of salt
    QCOMPARE(parts[3].size(), 64);
    // No read or write bits for group or others.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                   QFileDevice::WriteGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QVERIFY(store.Matches(code));
    // The comparison is case-sensitive.
    QVERIFY(!store.Matches(QStringLiteral("fennel-42")));

    // A wrong code changes nothing and says so.
    const auto answer = [this](const QString& typed) {
        WhenPasswordWindowShows([typed](frmPassword& window) {
            QVERIFY(!window.SettingNewCode());
            QVERIFY(!window.findChild<QLineEdit*>(QStringLiteral("txtRepeat"))->isVisible());
            QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("txtCode")), typed);
            QTest::keyClick(window.findChild<QLineEdit*>(QStringLiteral("txtCode")),
                            Qt::Key_Return);
        });
    };
    QString message;
    answer(QStringLiteral("Fennel-41"));
    // Both timers are armed before the trigger: the password window gets the wrong code, then the
    // error box is read and closed.
    WhenMessageBoxShows(&message);
    Trigger("mnuProtect");
    QVERIFY(settings_.protectedMode);
    // Nothing is saved; the count stays at the one save from setting the code.
    QCOMPARE(saves_.size(), std::size_t{1});
    QVERIFY(message.contains(QStringLiteral("wrong")));

    // The right code toggles and saves at once.
    answer(code);
    Trigger("mnuProtect");
    QVERIFY(!settings_.protectedMode);
    QCOMPARE(saves_, (std::vector<bool>{true, true}));
    // mnuPWReq5 also asks for the code and, once it is given, clears requirePasswordOnPickList5
    // and saves.
    answer(code);
    Trigger("mnuPWReq5");
    QVERIFY(!session_.requirePasswordOnPickList5);
    QCOMPARE(saves_.size(), std::size_t{3});
    OpenOptionsMenu();
    QVERIFY(!Action("mnuPWReq5")->isChecked());
    QVERIFY(!Action("mnuProtect")->isChecked());
}

void frmKeyloomTest::CustomizingWindowKeepsOneToOneHundred() {
    settings_.ctrlSpaceSpaces = 3;
    settings_.ctrlQuoteSpaces = 4;
    Trigger("mnuCtrlSpace");
    auto* customize = window_->findChild<QWidget*>(QStringLiteral("frmCustomize"));
    QVERIFY(customize != nullptr);
    QTRY_VERIFY(customize->isVisible());
    QCOMPARE(customize->windowTitle(), QStringLiteral("Tabulor Customizing"));
    auto* space = customize->findChild<QLineEdit*>(QStringLiteral("txtCtrlSpace"));
    auto* quote = customize->findChild<QLineEdit*>(QStringLiteral("txtCtrlQuote"));
    QCOMPARE(space->text(), QStringLiteral("3"));
    QCOMPARE(quote->text(), QStringLiteral("4"));
    // The caret starts at the end of the value, so typing appends: "3" followed by "2.5" gives
    // "32.5".
    QCOMPARE(space->cursorPosition(), 1);
    QVERIFY(customize->findChild<QLabel*>(QStringLiteral("lblExplain"))
                ->text()
                .contains(QStringLiteral("0 to 100")));

    QTest::keyClicks(space, QStringLiteral("2.5"));  // "32.5"
    quote->setText(QStringLiteral("250"));
    session_.settingsChanged = false;
    QTest::mouseClick(customize->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QVERIFY(!customize->isVisible());
    // OK stores 32 from "32.5", dropping the fraction, and 0 from "250", which is beyond 100. Both
    // flags are marked.
    QCOMPARE(settings_.ctrlSpaceSpaces, 32);
    QCOMPARE(settings_.ctrlQuoteSpaces, 0);
    QVERIFY(session_.settingsChanged);
    QVERIFY(session_.shortFormsChanged);
}

void frmKeyloomTest::InitialNumberWindowReplacesTheSequenceNumber() {
    Action("mnuInit")->trigger();
    auto* init = window_->findChild<QWidget*>(QStringLiteral("frmInit"));
    QTRY_VERIFY(init->isVisible());
    auto* box = init->findChild<QLineEdit*>(QStringLiteral("txtInit"));
    QCOMPARE(box->text(), QStringLiteral("7"));
    // The box opens with the current number and the caret at its end, so typed digits append: "7"
    // then "5" gives 75.
    QCOMPARE(box->cursorPosition(), 1);
    QTest::keyClicks(box, QStringLiteral("5"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!init->isVisible());
    QCOMPARE(sequenceNumber_, std::int16_t{75});

    struct Case {
        QString typed;
        Qt::Key closing;
        std::int16_t number;
    };
    // Each case reopens the box on 75. Escape keeps it, "75x" is not a number, 759999 is past the
    // 32767 an int16_t holds, and "750" is accepted.
    const Case cases[] = {
        {"3", Qt::Key_Escape, 75},     // Escape leaves the number
        {"x", Qt::Key_Return, 75},     // not a number
        {"9999", Qt::Key_Return, 75},  // 759999 does not fit
        {"0", Qt::Key_Return, 750},
    };
    for (const Case& c : cases) {
        Action("mnuInit")->trigger();
        QTRY_VERIFY(init->isVisible());
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, c.closing);
        QVERIFY(!init->isVisible());
        QCOMPARE(sequenceNumber_, c.number);
    }
}

void frmKeyloomTest::CloseAsksTheApplication() {
    // close() returns false while the hook refuses, and the window stays visible; each attempt
    // asks the hook once.
    QVERIFY(!window_->close());
    QCOMPARE(closeRequests_, 1);
    QVERIFY(window_->isVisible());
    allowClose_ = true;
    QVERIFY(window_->close());
    QCOMPARE(closeRequests_, 2);
}

}  // namespace monitor

QTEST_MAIN(monitor::frmKeyloomTest)
#include "frmKeyloomTest.moc"
