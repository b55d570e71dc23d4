// The tip of the day window on Qt's offscreen platform, on a tips file in a
// temporary data folder: its buttons clicked with the mouse, the label and
// text read back, and the file it leaves behind.
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "monitor/Session.h"
#include "monitor/Settings.h"
#include "monitor/TipsFile.h"
#include "monitor/frmKLHelp.h"

namespace monitor {

// Test object for the tip window. Each test gets its own temporary folder, fresh settings with
// tips on, and a window opened after the test has written the tips file.
class frmKLHelpTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void OpensOnTheTipTheFileNames();
    void NextAndPreviousStepThroughTheTips();
    void ClosingWritesTheNextNumber();
    void ATipPastTheLastShowsTipOneAndWritesTwo();
    void TheCheckBoxFlipsTheSettingAndMarksItChanged();
    void AMissingFileShowsWhyAndIsNotCreated();
    void OpensCentredOnTheScreensGivenPoint();

  private:
    // A file of 19 tips, "Text of tip n.", with `number` on its first line.
    static QByteArray TipsFile(const QByteArray& number);
    void WriteTipsFile(const QByteArray& number) const;
    QByteArray ReadTipsFile() const;
    void OpenWindow();
    QPushButton* ButtonNamed(const char* name) const;
    void Click(const char* name) const;
    QString Label() const;
    QString Text() const;

    std::unique_ptr<QTemporaryDir> folder_;
    Settings settings_;
    Session session_;
    std::unique_ptr<frmKLHelp> window_;
};

// For "7" this gives "7\r\n\r\n" and then, for each tip n, "n\r\nText of tip n.\r\n\r\n", with CR
// LF throughout. Tests compare whole files against this output, so the window must rewrite the
// rest unchanged.
QByteArray frmKLHelpTest::TipsFile(const QByteArray& number) {
    QByteArray text = number + "\r\n\r\n";
    for (int n = 1; n <= kTipCount; ++n)
        text += QByteArray::number(n) + "\r\nText of tip " + QByteArray::number(n) + ".\r\n\r\n";
    return text;
}

void frmKLHelpTest::WriteTipsFile(const QByteArray& number) const {
    QFile file(folder_->filePath(QStringLiteral("TBTips.txt")));
    // A QVERIFY failure in a void helper only returns from the helper; the test goes on and fails
    // later.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(TipsFile(number));
}

QByteArray frmKLHelpTest::ReadTipsFile() const {
    QFile file(folder_->filePath(QStringLiteral("TBTips.txt")));
    // "(missing)" lets a comparison with an expected file show that no file was there at all.
    if (!file.open(QIODevice::ReadOnly)) return "(missing)";
    return file.readAll();
}

void frmKLHelpTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    // Reset for each test so that a flipped check box cannot carry into the next one.
    settings_ = Settings{};
    settings_.showTipOfDay = true;
    session_ = Session{};
}

void frmKLHelpTest::cleanup() {
    // The window is released before the folder it was given.
    window_.reset();
    folder_.reset();
}

void frmKLHelpTest::OpenWindow() {
    // The window changes settings_ and session_, and the tests then read them back.
    window_ = std::make_unique<frmKLHelp>(folder_->path().toStdString(), settings_, session_);
    window_->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

QPushButton* frmKLHelpTest::ButtonNamed(const char* name) const {
    auto* button = window_->findChild<QPushButton*>(QString::fromLatin1(name));
    // qFatal ends the run, so callers never receive a null button.
    if (button == nullptr) qFatal("no button %s", name);
    return button;
}

void frmKLHelpTest::Click(const char* name) const {
    QTest::mouseClick(ButtonNamed(name), Qt::LeftButton);
}

QString frmKLHelpTest::Label() const {
    return window_->findChild<QLabel*>(QStringLiteral("lblTipNum"))->text();
}

QString frmKLHelpTest::Text() const {
    return window_->findChild<QPlainTextEdit*>(QStringLiteral("txtKLHelp"))->toPlainText();
}

void frmKLHelpTest::OpensOnTheTipTheFileNames() {
    WriteTipsFile("7");
    OpenWindow();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Tabulor Tip of the Day"));
    QVERIFY(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(Label(), QStringLiteral("Tip 7"));
    QCOMPARE(Text(), QStringLiteral("Text of tip 7."));

    auto* text = window_->findChild<QPlainTextEdit*>(QStringLiteral("txtKLHelp"));
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->font().pointSize(), 12);
    QVERIFY(!text->accessibleName().isEmpty());
    QCOMPARE(ButtonNamed("cmdPrevious")->text(), QStringLiteral("&Previous Tip"));
    QCOMPARE(ButtonNamed("cmdNext")->text(), QStringLiteral("&Next Tip"));
    QCOMPARE(ButtonNamed("cmdOK")->text(), QStringLiteral("&OK"));
    auto* check = window_->findChild<QCheckBox*>(QStringLiteral("chkNoTips"));
    QCOMPARE(check->text(), QStringLiteral("&Don't show tips in future"));
    QVERIFY(!check->isChecked());
    // Opening changes nothing that is saved.
    QVERIFY(!session_.settingsChanged);
    QVERIFY(!session_.shortFormsChanged);
}

// From tip 1, Previous wraps to 19. From 19, Next asks for 20, which has no tip, so Tip 1 shows.
void frmKLHelpTest::NextAndPreviousStepThroughTheTips() {
    WriteTipsFile("1");
    OpenWindow();
    Click("cmdPrevious");
    QCOMPARE(Label(), QStringLiteral("Tip 19"));
    QCOMPARE(Text(), QStringLiteral("Text of tip 19."));
    Click("cmdPrevious");
    QCOMPARE(Label(), QStringLiteral("Tip 18"));
    Click("cmdNext");
    Click("cmdNext");  // 20: no such tip
    QCOMPARE(Label(), QStringLiteral("Tip 1"));
    QCOMPARE(Text(), QStringLiteral("Text of tip 1."));
    Click("cmdNext");
    QCOMPARE(Label(), QStringLiteral("Tip 2"));
    QCOMPARE(Text(), QStringLiteral("Text of tip 2."));
}

void frmKLHelpTest::ClosingWritesTheNextNumber() {
    WriteTipsFile("19");
    OpenWindow();
    QCOMPARE(Label(), QStringLiteral("Tip 19"));
    bool closedAfterWriting = false;
    // The hook runs as the window closes. Its check proves the file already holds 20 at that
    // point, not only after Click returns.
    window_->SetAfterClose([&] { closedAfterWriting = ReadTipsFile() == TipsFile("20"); });
    Click("cmdOK");
    QVERIFY(!window_->isVisible());
    QVERIFY(closedAfterWriting);
    QCOMPARE(ReadTipsFile(), TipsFile("20"));
    // Nothing else is left in the folder.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("TBTips.txt")});
}

void frmKLHelpTest::ATipPastTheLastShowsTipOneAndWritesTwo() {
    // "20" names no tip, so Tip 1 shows and closing writes 2, the shown number plus one.
    WriteTipsFile("20");
    OpenWindow();
    QCOMPARE(Label(), QStringLiteral("Tip 1"));
    QCOMPARE(Text(), QStringLiteral("Text of tip 1."));
    window_->close();
    QCOMPARE(ReadTipsFile(), TipsFile("2"));

    // Stepping moves the number that closing writes.
    OpenWindow();
    // Two steps from 2 reach Tip 4, so closing writes 5.
    Click("cmdNext");
    Click("cmdNext");
    QCOMPARE(Label(), QStringLiteral("Tip 4"));
    window_->close();
    QCOMPARE(ReadTipsFile(), TipsFile("5"));
}

void frmKLHelpTest::TheCheckBoxFlipsTheSettingAndMarksItChanged() {
    WriteTipsFile("3");
    OpenWindow();
    auto* check = window_->findChild<QCheckBox*>(QStringLiteral("chkNoTips"));
    // Clicks near the left edge, where the box is drawn, rather than at the widget's centre, which
    // in a wide check box can miss both the box and its text.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    QVERIFY(check->isChecked());
    QVERIFY(!settings_.showTipOfDay);
    QVERIFY(session_.settingsChanged);
    QVERIFY(session_.shortFormsChanged);

    // A single click marks both flags, so both are reset before the second click.
    session_.settingsChanged = false;
    session_.shortFormsChanged = false;
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    QVERIFY(!check->isChecked());
    QVERIFY(settings_.showTipOfDay);
    QVERIFY(session_.settingsChanged);
    QVERIFY(session_.shortFormsChanged);

    // With the tips already off, the box opens checked.
    window_->close();
    settings_.showTipOfDay = false;
    OpenWindow();
    QVERIFY(window_->findChild<QCheckBox*>(QStringLiteral("chkNoTips"))->isChecked());
}

// Without a file the window shows kNoTipsText as Tip 1, Next stays put, and nothing is written to
// the folder on close.
void frmKLHelpTest::AMissingFileShowsWhyAndIsNotCreated() {
    OpenWindow();
    QCOMPARE(Label(), QStringLiteral("Tip 1"));
    QCOMPARE(Text(), QString::fromStdU32String(std::u32string(kNoTipsText)));
    Click("cmdNext");
    QCOMPARE(Label(), QStringLiteral("Tip 1"));
    window_->close();
    QVERIFY(QDir(folder_->path()).isEmpty(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot));
}

void frmKLHelpTest::OpensCentredOnTheScreensGivenPoint() {
    WriteTipsFile("1");
    OpenWindow();
    const QRect screen = window_->screen()->geometry();
    const QPoint centre = window_->geometry().center();
    // The window's centre must lie within one pixel of 45% across and 40% down the screen,
    // measured from the screen's own origin.
    QVERIFY2(std::abs(centre.x() - (screen.x() + screen.width() * 45 / 100)) <= 1,
             qPrintable(QStringLiteral("x %1 on %2").arg(centre.x()).arg(screen.width())));
    QVERIFY2(std::abs(centre.y() - (screen.y() + screen.height() * 40 / 100)) <= 1,
             qPrintable(QStringLiteral("y %1 on %2").arg(centre.y()).arg(screen.height())));
}

}  // namespace monitor

QTEST_MAIN(monitor::frmKLHelpTest)
#include "frmKLHelpTest.moc"
