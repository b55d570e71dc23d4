// Tabulor: a small window beside the user's editor that calculates
// worksheets, expands short forms and keeps clips.
#include <QApplication>

#include "TabulorProgram.h"
#include "platform/x11/X11Errors.h"

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt ends the program when its own X connection breaks: say so plainly.
void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("X11 connection broke")))
        platform::x11::EndOnLostConnection();
    if (qtHandler != nullptr) qtHandler(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
    qtHandler = qInstallMessageHandler(HandleQtMessage);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabulor"));
    QApplication::setQuitOnLastWindowClosed(false);
    tabulor::TabulorProgram program(QApplication::arguments());
    if (const auto exitCode = program.Start()) return *exitCode;
    return QApplication::exec();
}
