// The whole program on Qt's offscreen platform and the simulated desktop:
// start-up from a data folder, an option changed in the "&Set" menu, and
// what closing the main window asks and writes.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "monitor/QtProgram.h"
#include "monitor/frmKeyloom.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace monitor {

namespace fs = std::filesystem;

// A message box that was shown and how it was answered.
struct ShownBox {
    QString title;
    QString text;
};

// Each private slot builds a fresh TabulorProgram on a simulated desktop, with its own temporary
// data folder. The raw desktop_ pointer is valid only while program_ owns that desktop.
class frmTabulorProgramTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest runs init before every test slot and cleanup after it, so no data folder, answer or
    // recorded box carries over between tests.
    void init();
    void cleanup();
    void optionChangedAndSaveAnsweredYes();
    void saveAnsweredNoKeepsTheRecordAndWritesTheClips();
    void protectedModeWritesOnlyTheClips();
    void unusableShortFormFileIsNeverWritten();
    void startWithNothingChangedAsksNothing();
    void tipWindowOpenAtCloseStillAdvancesTheTip();
    void noDesktopEndsTheStartAndKeepsTheClips();
    void selectAllAndCalculateReplacesTheDocument();
    void selectAllAndDisplayTwiceGivesTheWorksheetBack();

  private:
    // Starts the program; message boxes are answered with `answer`.
    void Start(QMessageBox::StandardButton answer);
    void CloseMainWindow();
    // Answers every message box that shows, keeping its title and text.
    void AnswerMessageBoxes();
    std::string Read(const char* name) const;
    void Write(const char* name, const std::string& bytes) const;
    // Field n (from 1) of the settings record.
    std::string RecordField(int n) const;
    bool Asked(const QString& title) const;

    std::unique_ptr<QTemporaryDir> temporary_;
    fs::path folder_;
    std::unique_ptr<TabulorProgram> program_;
    platform::SimulatedDesktop* desktop_ = nullptr;
    QTimer answerer_;
    QMessageBox::StandardButton answer_ = QMessageBox::Yes;
    std::vector<ShownBox> shown_;
};

void frmTabulorProgramTest::init() {
    temporary_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temporary_->isValid());
    // The "data" folder is only named here, not created. A test that needs files before Start
    // makes it through Write; otherwise the program finds it missing.
    folder_ = fs::path(temporary_->path().toStdString()) / "data";
    const fs::path runtime = fs::path(temporary_->path().toStdString()) / "run";
    fs::create_directories(runtime);
    // Qt warns unless XDG_RUNTIME_DIR has mode 0700; owner_all replaces the permissions with
    // exactly that.
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("TABULOR_HOME", folder_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    shown_.clear();
    answerer_.setInterval(20);
    // A message box shown with exec blocks inside its own event loop. The 20 ms timer still fires
    // there, so the box gets answered. UniqueConnection matters because init runs before every
    // test; a second connection would answer each box twice per tick.
    connect(&answerer_, &QTimer::timeout, this, &frmTabulorProgramTest::AnswerMessageBoxes,
            Qt::UniqueConnection);
    answerer_.start();
}

// The answerer stops first so it never clicks while the program is torn down. The program goes
// before the temporary folder it reads and writes.
void frmTabulorProgramTest::cleanup() {
    answerer_.stop();
    program_.reset();
    temporary_.reset();
}

// For each visible box, the title and text are recorded, then the chosen answer is clicked. If the
// box lacks that button, Ok is clicked, else its first button. For example, an information box
// with only Ok gets Ok even when answer_ is Yes. A clicked box is hidden, so the next tick skips
// it.
void frmTabulorProgramTest::AnswerMessageBoxes() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible()) continue;
        shown_.push_back({box->windowTitle(), box->text()});
        QAbstractButton* button = box->button(answer_);
        if (button == nullptr) button = box->button(QMessageBox::Ok);
        if (button == nullptr) button = box->buttons().value(0);
        button->click();
    }
}

// An empty optional from Start means the program goes on running; an exit code would mean it ended
// (compare the no-desktop test, which expects 1).
void frmTabulorProgramTest::Start(QMessageBox::StandardButton answer) {
    answer_ = answer;
    program_ = std::make_unique<TabulorProgram>(
        QStringList{QStringLiteral("tabulor")},
        [this] {
            auto desktop = std::make_unique<platform::SimulatedDesktop>();
            desktop_ = desktop.get();
            return desktop;
        },
        fs::path(TABULOR_SOURCE_DATA_DIR));
    QCOMPARE(program_->Start(), std::optional<int>());
    QVERIFY(program_->MainWindow() != nullptr);
    QVERIFY(program_->MainWindow()->isVisible());
}

// close() runs the program's closing steps at once, including any Save Changes box, which the
// timer answers. The visibility check confirms the close was accepted.
void frmTabulorProgramTest::CloseMainWindow() {
    program_->MainWindow()->close();
    QVERIFY(!program_->MainWindow()->isVisible());
}

// A file that is absent yields an empty string, because nothing can be read from the unopened
// stream.
std::string frmTabulorProgramTest::Read(const char* name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void frmTabulorProgramTest::Write(const char* name, const std::string& bytes) const {
    fs::create_directories(folder_);
    // Binary mode writes "\r\n" and bare "\n" exactly as given, so tests can check whether the
    // program rewrote line ends.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
}

// Only the first line, cut at its '\r', is split on whitespace. For "0 0 0 16748688 …", n = 2
// gives "0".
std::string frmTabulorProgramTest::RecordField(int n) const {
    const std::string file = Read("KShForms.dta");
    std::istringstream record(file.substr(0, file.find('\r')));
    std::string field;
    for (int i = 0; i < n; ++i)
        record >> field;
    return field;
}

// Matches the title exactly, not by substring.
bool frmTabulorProgramTest::Asked(const QString& title) const {
    return std::any_of(shown_.begin(), shown_.end(),
                       [&](const ShownBox& box) { return box.title == title; });
}

void frmTabulorProgramTest::optionChangedAndSaveAnsweredYes() {
    Start(QMessageBox::Yes);
    QCOMPARE(RecordField(2), std::string("0"));
    program_->MainWindow()->findChild<QAction*>(QStringLiteral("mnuLarge"))->trigger();
    CloseMainWindow();
    QVERIFY(Asked(QStringLiteral("Tabulor: Save Changes?")));
    // Look-ahead off, font size 12: 0 + 12 - 8.
    QCOMPARE(RecordField(2), std::string("4"));
    // The clips file is written even when no clips were made.
    QCOMPARE(Read("TBClips.dta"), std::string("Clips::\r\n"));
}

// Answering No leaves the settings record byte for byte, yet the stale clips file is still
// replaced.
void frmTabulorProgramTest::saveAnsweredNoKeepsTheRecordAndWritesTheClips() {
    Start(QMessageBox::No);
    const std::string before = Read("KShForms.dta");
    Write("TBClips.dta", "stale");
    program_->MainWindow()->findChild<QAction*>(QStringLiteral("mnuMedium"))->trigger();
    CloseMainWindow();
    QVERIFY(Asked(QStringLiteral("Tabulor: Save Changes?")));
    QCOMPARE(Read("KShForms.dta"), before);
    QCOMPARE(Read("TBClips.dta"), std::string("Clips::\r\n"));
}

void frmTabulorProgramTest::protectedModeWritesOnlyTheClips() {
    // The shipped file with field 3 saying protected mode.
    std::ifstream shipped(fs::path(TABULOR_SOURCE_DATA_DIR) / "KShForms.dta", std::ios::binary);
    std::ostringstream text;
    text << shipped.rdbuf();
    std::string file = text.str();
    // The first space is found, then the next one; one past it is where field 3 begins. In "0 0 0
    // …" the spaces are at 1 and 3, so index 4 becomes '2'. Only one character changes, so this
    // relies on field 3 being a single digit.
    const std::size_t third = file.find(' ', file.find(' ') + 1) + 1;
    file[third] = '2';
    Write("KShForms.dta", file);
    // The clips line ends in a bare "\n", but the expected result ends in "\r\n". So in protected
    // mode the clips are still rewritten while the record is not.
    Write("TBClips.dta", "Clips::kept|#|\n");

    Start(QMessageBox::Yes);
    program_->MainWindow()->findChild<QAction*>(QStringLiteral("mnuLarge"))->trigger();
    CloseMainWindow();
    QVERIFY(!Asked(QStringLiteral("Tabulor: Save Changes?")));
    QCOMPARE(Read("KShForms.dta"), file);
    QCOMPARE(Read("TBClips.dta"), std::string("Clips::kept|#|\r\n"));
}

void frmTabulorProgramTest::unusableShortFormFileIsNeverWritten() {
    // A record and only the letter group a: the other 25 are missing.
    const std::string broken = "0 0 0 16748688 440 24735 6930 4065\r\nab\tabout\r\n";
    Write("KShForms.dta", broken);
    Start(QMessageBox::Yes);
    QVERIFY(std::any_of(shown_.begin(), shown_.end(), [](const ShownBox& box) {
        return box.text.contains(QStringLiteral("KShForms.dta")) &&
               box.text.contains(QStringLiteral("left as it is"));
    }));
    // The missing tips and other files were restored, and the user told.
    QVERIFY(std::any_of(shown_.begin(), shown_.end(), [](const ShownBox& box) {
        return box.text.contains(QStringLiteral("restored"));
    }));
    program_->MainWindow()->findChild<QAction*>(QStringLiteral("mnuLarge"))->trigger();
    CloseMainWindow();
    QCOMPARE(Read("KShForms.dta"), broken);
    QCOMPARE(Read("TBClips.dta"), std::string("Clips::\r\n"));
}

// With no option changed, closing shows no box at all and the record stays as it was.
void frmTabulorProgramTest::startWithNothingChangedAsksNothing() {
    Start(QMessageBox::Yes);
    const std::string before = Read("KShForms.dta");
    CloseMainWindow();
    QVERIFY(shown_.empty());
    QCOMPARE(Read("KShForms.dta"), before);
}

// Without a desktop the start ends with a message; a lost connection at
// that moment must not write the clips it never read.
void frmTabulorProgramTest::noDesktopEndsTheStartAndKeepsTheClips() {
    Write("TBClips.dta", "Clips::kept|#|\r\n");
    answer_ = QMessageBox::Ok;
    program_ = std::make_unique<TabulorProgram>(
        QStringList{QStringLiteral("tabulor")},
        []() -> std::unique_ptr<platform::Desktop> {
            throw std::runtime_error("cannot open the X display \":9\"");
        },
        fs::path(TABULOR_SOURCE_DATA_DIR));
    QCOMPARE(program_->Start(), std::optional<int>(1));
    QVERIFY(std::any_of(shown_.begin(), shown_.end(), [](const ShownBox& box) {
        return box.text.contains(QStringLiteral("cannot open the X display"));
    }));
    // The clips were never read, so this call must leave the kept file unchanged.
    program_->SaveClipsIfPossible();
    QCOMPARE(Read("TBClips.dta"), std::string("Clips::kept|#|\r\n"));
}

void frmTabulorProgramTest::tipWindowOpenAtCloseStillAdvancesTheTip() {
    Start(QMessageBox::Yes);
    // The first line of TBTips.txt holds the tip number. It is 1 after a fresh start and advances
    // to 2 on close even while the tip window is open.
    QVERIFY(Read("TBTips.txt").starts_with("1\r\n"));
    program_->MainWindow()->findChild<QAction*>(QStringLiteral("mnuShowTip"))->trigger();
    CloseMainWindow();
    QVERIFY(Read("TBTips.txt").starts_with("2\r\n"));
}

void frmTabulorProgramTest::selectAllAndCalculateReplacesTheDocument() {
    Start(QMessageBox::Yes);
    desktop_->Editor().SetDocument(U"Apples 5*1.20\nPears 3*0.50\nTotal = ");
    // Pass succeeding makes the simulated editor the window the buttons act on.
    QVERIFY(program_->Pass());  // the editor becomes the target window
    QTest::mouseClick(
        program_->MainWindow()->findChild<QPushButton*>(QStringLiteral("cmdSelectCalc")),
        Qt::LeftButton);
    // Worked by hand: 6.00 + 1.50.
    QCOMPARE(desktop_->Editor().Document(),
             std::u32string(U"Apples 5*1.20\nPears 3*0.50\nTotal = 7.50"));
    QVERIFY(program_->MainWindow()->Display()->toPlainText().contains(
        QStringLiteral("Memory locations still available")));
}

void frmTabulorProgramTest::selectAllAndDisplayTwiceGivesTheWorksheetBack() {
    Start(QMessageBox::Yes);
    // With the bracket note kept, the total is 500 + 4 × 30.25 = 621.00.
    desktop_->Editor().SetDocument(U"Rent 500 [monthly]\nFood 4*30.25\nTotal = ");
    QVERIFY(program_->Pass());
    auto* display =
        program_->MainWindow()->findChild<QPushButton*>(QStringLiteral("cmdSelectDisp"));
    auto* calculate =
        program_->MainWindow()->findChild<QPushButton*>(QStringLiteral("cmdSelectCalc"));
    QTest::mouseClick(display, Qt::LeftButton);
    // Display removes the bracketed note from the editor and disables Calculate until Display is
    // pressed again.
    QVERIFY(desktop_->Editor().Document().find(U"[") == std::u32string::npos);
    QVERIFY(!calculate->isEnabled());
    // The appended " edited" is absent from the expected result. So the second Display puts back
    // the worksheet it kept, with the total, rather than the editor's current text.
    desktop_->Editor().SetDocument(desktop_->Editor().Document() + U" edited");
    QTest::mouseClick(display, Qt::LeftButton);
    QCOMPARE(desktop_->Editor().Document(),
             std::u32string(U"Rent 500 [monthly]\nFood 4*30.25\nTotal = 621.00"));
    QVERIFY(calculate->isEnabled());
}

}  // namespace monitor

// QTEST_MAIN creates the QApplication that the widgets need. The .moc include supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(monitor::frmTabulorProgramTest)
#include "frmTabulorProgramTest.moc"
