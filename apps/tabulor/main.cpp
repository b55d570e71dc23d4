// Tabulor: a small window beside the user's editor that calculates
// worksheets, expands short forms and keeps clips.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "monitor/QtProgram.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11Errors.h"

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt ends the program when its own X connection breaks: say so plainly.
void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("X11 connection broke")))
        platform::x11::EndOnLostConnection();
    if (qtHandler != nullptr) qtHandler(type, context, message);
}

// The files Tabulor ships: installed beside the program, or in the source
// tree when it runs from its build folder.
std::filesystem::path ShippedDefaults() {
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tabulor");
    if (QFileInfo::exists(installed + QStringLiteral("/KShForms.dta")))
        return QDir::cleanPath(installed).toStdString();
    return TABULOR_SOURCE_DATA_DIR;
}

}  // namespace

int main(int argc, char* argv[]) {
    qtHandler = qInstallMessageHandler(HandleQtMessage);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabulor"));
    QApplication::setQuitOnLastWindowClosed(false);
    monitor::TabulorProgram program(
        QApplication::arguments(), [] { return std::make_unique<platform::x11::X11Desktop>(); },
        ShippedDefaults());
    // The clips are saved at every close, also when the desktop goes away.
    platform::x11::SetConnectionLostAction([&program] { program.SaveClipsIfPossible(); });
    if (const auto exitCode = program.Start()) return *exitCode;
    return program.Run();
}
