// Deepfig, the precision calculator: one window, nothing saved between runs.
#include <QApplication>
#include <filesystem>

#include "deepfig/DeepfigCalculator.h"
#include "deepfig/DeepfigDesktop.h"
#include "deepfig/frmMegadigit.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Deepfig"));

    deepfig::QtClipboard clipboard;
    deepfig::DesktopAboutPage aboutPage(deepfig::AboutPageCandidates(
        std::filesystem::path(QApplication::applicationDirPath().toStdString())));
    deepfig::DeepfigCalculator calculator(clipboard, aboutPage);
    deepfig::frmMegadigit window(calculator);
    window.show();
    return QApplication::exec();
}
