// The Deepfig window on Qt's offscreen platform: its real buttons clicked with
// the mouse, its boxes typed into and read back.
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>

#include "deepfig/DeepfigCalculator.h"
#include "deepfig/DeepfigDesktop.h"
#include "deepfig/frmMegadigit.h"

namespace deepfig {

class frmMegadigitTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void OpensInItsDesignedState();
    void ButtonsCalculateAndTheExponentFollows();
    void ButtonsMoveTheFocus();
    void ClipboardButtonsUseTheSystemClipboard();
    void LongWorkRunsOffTheInterfaceThread();
    void ResizingWidensTheNumberBoxes();
    void VisitReportsAMissingPage();
    void TheAboutPageShipsWhereTheBuildLooks();

  private:
    QLineEdit* Box(const char* name) const;
    QPushButton* ButtonNamed(const char* name) const;
    void Click(const char* name) const;
    void Type(const char* box, const QString& text) const;
    int Pixels(int twips) const;

    QtClipboard clipboard_;
    std::unique_ptr<DesktopAboutPage> aboutPage_;
    std::unique_ptr<DeepfigCalculator> calculator_;
    std::unique_ptr<frmMegadigit> window_;
};

void frmMegadigitTest::init() {
    aboutPage_ = std::make_unique<DesktopAboutPage>(
        std::vector<std::filesystem::path>{"/nonexistent/deepfig/about.html"});
    calculator_ = std::make_unique<DeepfigCalculator>(clipboard_, *aboutPage_);
    window_ = std::make_unique<frmMegadigit>(*calculator_);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void frmMegadigitTest::cleanup() {
    window_.reset();
    calculator_.reset();
    aboutPage_.reset();
}

QLineEdit* frmMegadigitTest::Box(const char* name) const {
    auto* box = window_->findChild<QLineEdit*>(QString::fromLatin1(name));
    if (box == nullptr) qFatal("no text box %s", name);
    return box;
}

QPushButton* frmMegadigitTest::ButtonNamed(const char* name) const {
    auto* button = window_->findChild<QPushButton*>(QString::fromLatin1(name));
    if (button == nullptr) qFatal("no button %s", name);
    return button;
}

void frmMegadigitTest::Click(const char* name) const {
    QTest::mouseClick(ButtonNamed(name), Qt::LeftButton);
}

// Replaces the box's text by typing, as a user does.
void frmMegadigitTest::Type(const char* box, const QString& text) const {
    QLineEdit* edit = Box(box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

int frmMegadigitTest::Pixels(int twips) const {
    return static_cast<int>(std::lround(twips * window_->logicalDpiX() / 1440.0));
}

void frmMegadigitTest::OpensInItsDesignedState() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Deepfig"));
    QCOMPARE(window_->size(), QSize(Pixels(7725), Pixels(5040)));
    QCOMPARE(Box("txtWSF")->text(), QStringLiteral("52"));
    QCOMPARE(Box("txtSigFigs")->text(), QStringLiteral("50"));
    for (const char* name : {"txtNum1", "txtNum2", "txtResult", "txtMem", "txtExp"}) {
        QVERIFY2(Box(name)->text().isEmpty(), name);
    }
    QVERIFY(window_->findChild<QRadioButton*>(QStringLiteral("optVHP"))->isChecked());
    QVERIFY(!window_->findChild<QRadioButton*>(QStringLiteral("OptHP"))->isChecked());

    // Controls stand where the design puts them, converted from twips.
    struct Placed {
        const char* name;
        QRect twips;
    };
    const Placed placed[] = {
        {"cmdAdd", {600, 2400, 975, 495}},     {"cmdMacro", {6480, 3600, 855, 375}},
        {"txtExp", {6960, 2280, 735, 285}},    {"cmdPasteRes", {0, 2200, 520, 300}},
        {"Label4", {280, 4680, 3495, 255}},    {"OptHP", {4560, 2610, 2295, 195}},
        {"cmdVisit", {4080, 4660, 3375, 255}}, {"txtSigFigs", {5940, 3150, 375, 285}},
    };
    for (const Placed& p : placed) {
        auto* widget = window_->findChild<QWidget*>(QString::fromLatin1(p.name));
        QVERIFY2(widget != nullptr, p.name);
        const QRect expected(Pixels(p.twips.x()), Pixels(p.twips.y()), Pixels(p.twips.width()),
                             Pixels(p.twips.height()));
        QCOMPARE(widget->geometry(), expected);
    }
    // The number boxes are 500 twips narrower than the window.
    for (const char* name : {"txtNum1", "txtNum2", "txtResult", "txtMem"}) {
        QCOMPARE(Box(name)->width(), Pixels(7725 - 500));
    }
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("Label4"))->text(),
             QStringLiteral("Deepfig " DEEPFIG_VERSION));

    // Every text box can be found by a screen reader.
    for (QLineEdit* box : window_->findChildren<QLineEdit*>()) {
        QVERIFY2(!box->accessibleName().isEmpty(), qPrintable(box->objectName()));
    }
    // The background colour shows through the labels' free space.
    const QImage image = window_->grab().toImage();
    QCOMPARE(image.pixelColor(Pixels(7600), Pixels(4980)), QColor(192, 192, 255));
    QCOMPARE(image.pixelColor(Pixels(3600 + 1100), Pixels(600 + 100)), QColor(192, 192, 255));
}

void frmMegadigitTest::ButtonsCalculateAndTheExponentFollows() {
    struct Case {
        const char* mode;
        QString num1, num2;
        const char* button;
        QString result, exponent;
    };
    const Case cases[] = {
        {"optVHP", "0.5", "0.25", "cmdAdd", "0.75", "-1"},
        {"optVHP", "1", "0.25", "cmdSubtract", ".75", "-1"},
        {"optVHP", "12.5", "", "cmdMultiply", "12.5", "1"},
        {"optVHP", "1", "0", "cmdDivide", "Divide by zero error", ""},
        {"optVHP", "2", "100", "cmdPower", "1267650600228229401496703205376", "30"},
        {"optVHP", "5.5", "", "cmdFac", "120", "2"},
        {"OptHP", "2", "", "cmdSqRt", "1.4142135623730950488016887242", "0"},
        {"OptHP", "8", "", "cmdReciprocal", ".125", "-1"},
        {"OptHP", "1001", "", "cmdFac", "Factorials greater than 1000! are not allowed", ""},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(window_->findChild<QRadioButton*>(QString::fromLatin1(c.mode)),
                          Qt::LeftButton);
        Type("txtNum1", c.num1);
        Type("txtNum2", c.num2);
        Click(c.button);
        QTRY_VERIFY(!window_->IsBusy());
        QCOMPARE(Box("txtResult")->text(), c.result);
        QCOMPARE(Box("txtExp")->text(), c.exponent);
    }

    // Memory and the shifts.
    Type("txtResult", "-5");
    QCOMPARE(Box("txtExp")->text(), QStringLiteral("0"));  // typing updates the exponent
    Click("cmdMemMinus");
    QCOMPARE(Box("txtMem")->text(), QStringLiteral("5"));
    Click("cmdShift2");
    QCOMPARE(Box("txtNum2")->text(), QStringLiteral("-5"));
    QVERIFY(Box("txtResult")->text().isEmpty());
    QVERIFY(Box("txtExp")->text().isEmpty());
    Click("cmdMemRec1");
    QCOMPARE(Box("txtNum1")->text(), QStringLiteral("5"));

    // Four e-macro presses from a cleared window.
    Click("cmdClr1");
    QTest::mouseClick(window_->findChild<QRadioButton*>(QStringLiteral("optVHP")), Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        Click("cmdMacro");
    QCOMPARE(Box("txtNum2")->text(), QStringLiteral("4"));
    QCOMPARE(Box("txtMem")->text(),
             QStringLiteral("2.708") + QString(46, u'3') + QStringLiteral("25"));
    QCOMPARE(Box("txtNum1")->text(), QStringLiteral(".041") + QString(47, u'6') + u'5');
}

void frmMegadigitTest::ButtonsMoveTheFocus() {
    struct Case {
        const char* button;
        const char* focus;
    };
    const Case cases[] = {
        {"cmdPi", "txtNum2"},       {"cmdSqRt", "txtNum1"},       {"cmdPaste1", "txtNum2"},
        {"cmdPaste2", "txtResult"}, {"cmdClr2", "txtNum2"},       {"cmdClr3", "txtResult"},
        {"cmdClr1", "txtNum1"},     {"cmdPasteRes", "txtResult"}, {"cmdPower", "txtNum1"},
    };
    for (const Case& c : cases) {
        Type("txtNum2", "3");
        Click(c.button);
        QCOMPARE(QApplication::focusWidget(), Box(c.focus));
    }
    QTest::mouseClick(window_->findChild<QRadioButton*>(QStringLiteral("OptHP")), Qt::LeftButton);
    Click("cmdPi");
    QCOMPARE(Box("txtNum1")->text(), QStringLiteral("3.1415926535897932384626433833"));
}

void frmMegadigitTest::ClipboardButtonsUseTheSystemClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("12.5"));
    Click("cmdPaste1");
    Click("cmdPaste2");
    QCOMPARE(Box("txtNum1")->text(), QStringLiteral("12.5"));
    QCOMPARE(Box("txtNum2")->text(), QStringLiteral("12.5"));
    Click("cmdMultiply");
    QCOMPARE(Box("txtResult")->text(), QStringLiteral("156.25"));
    Click("cmdCopyResult");
    QCOMPARE(clipboard->text(), QStringLiteral("156.25"));
    Click("cmdMemPlus");
    Click("cmdClr3");
    clipboard->setText(QStringLiteral("-0.05"));
    Click("cmdPasteRes");
    QCOMPARE(Box("txtExp")->text(), QStringLiteral("-2"));
    Click("cmdCopyMem");
    QCOMPARE(clipboard->text(), QStringLiteral("156.25"));
}

void frmMegadigitTest::LongWorkRunsOffTheInterfaceThread() {
    // The worker waits at the gate until the test has looked at the window.
    QSemaphore gate;
    std::atomic<QThread*> worker = nullptr;
    window_->SetBeforeLongWork([&] {
        worker = QThread::currentThread();
        gate.tryAcquire(1, 30000);
    });
    auto* status = window_->findChild<QLabel*>(QStringLiteral("lblStatus"));
    auto* version = window_->findChild<QLabel*>(QStringLiteral("Label4"));
    QSignalSpy finished(window_.get(), &frmMegadigit::LongWorkFinished);

    Type("txtNum1", "1000");
    Click("cmdFac");
    QVERIFY(window_->IsBusy());
    QTRY_VERIFY(status->isVisible());
    QCOMPARE(status->text(), QStringLiteral("Calculating..."));
    QVERIFY(!version->isVisible());
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QVERIFY(Box("txtResult")->text().isEmpty());

    // The window answers meanwhile: typing works, a second press is refused.
    Type("txtNum2", "7");
    QCOMPARE(calculator_->State().num2, std::string("7"));
    Click("cmdAdd");
    QCOMPARE(status->text(), QStringLiteral("Still calculating - please wait for the result"));
    QVERIFY(Box("txtResult")->text().isEmpty());
    QCOMPARE(finished.count(), 0);

    gate.release();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(worker.load() != nullptr);
    QVERIFY(worker.load() != QThread::currentThread());

    // The same result as a press worked out directly.
    QtClipboard clipboard;
    DesktopAboutPage page({});
    DeepfigCalculator direct(clipboard, page);
    direct.EditNum1("1000");
    direct.Factorial();
    QCOMPARE(Box("txtResult")->text().toStdString(), direct.State().result);
    QCOMPARE(Box("txtResult")->text().size(), 2568);
    QCOMPARE(Box("txtExp")->text(), QStringLiteral("2567"));
    QCOMPARE(Box("txtNum2")->text(), QStringLiteral("7"));  // typed meanwhile, kept

    QVERIFY(!window_->IsBusy());
    QVERIFY(!status->isVisible());
    QVERIFY(version->isVisible());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // Presses are taken again.
    Type("txtNum1", "1000");
    Click("cmdAdd");
    QCOMPARE(Box("txtResult")->text(), QStringLiteral("1007"));
}

void frmMegadigitTest::ResizingWidensTheNumberBoxes() {
    if (window_->logicalDpiX() != 96) QSKIP("the widths below are worked out at 96 DPI");
    // 800 pixels are 12,000 twips: boxes of 11,500 twips, 767 pixels; 84 figures fit.
    window_->resize(800, window_->height());
    QTRY_COMPARE(Box("txtResult")->width(), 767);
    for (const char* name : {"txtNum1", "txtNum2", "txtMem"})
        QCOMPARE(Box(name)->width(), 767);
    QCOMPARE(Box("txtWSF")->text(), QStringLiteral("84"));
    QCOMPARE(Box("txtNum1")->x(), Pixels(480));  // left edges stay
    QCOMPARE(Box("txtMem")->x(), Pixels(240));

    // Never narrower than 1,500 twips: the boxes keep 1,000.
    window_->resize(20, window_->height());
    QTRY_COMPARE(window_->width(), 100);
    QCOMPARE(Box("txtResult")->width(), 67);
    QCOMPARE(Box("txtWSF")->text(), QStringLiteral("7"));
}

void frmMegadigitTest::VisitReportsAMissingPage() {
    Type("txtNum2", "2");
    Click("cmdVisit");
    QCOMPARE(Box("txtResult")->text(),
             QStringLiteral("Cannot find the page about Deepfig (about.html is not installed)"));
    QCOMPARE(QApplication::focusWidget(), Box("txtNum1"));
}

void frmMegadigitTest::TheAboutPageShipsWhereTheBuildLooks() {
    const std::vector<std::filesystem::path> candidates =
        AboutPageCandidates(QCoreApplication::applicationDirPath().toStdString());
    QVERIFY(std::any_of(candidates.begin(), candidates.end(),
                        [](const auto& path) { return std::filesystem::is_regular_file(path); }));
}

}  // namespace deepfig

QTEST_MAIN(deepfig::frmMegadigitTest)
#include "frmMegadigitTest.moc"
