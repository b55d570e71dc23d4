#include "TabulorProgram.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "monitor/ClipFile.h"
#include "monitor/DataFiles.h"
#include "monitor/DataFolder.h"
#include "monitor/Introduction.h"
#include "monitor/QtSingleInstance.h"
#include "monitor/QtTwips.h"
#include "monitor/SettingsRecord.h"
#include "monitor/ShortFormCounts.h"
#include "monitor/ShutDown.h"
#include "monitor/frmKLDisp.h"
#include "monitor/frmKLHelp.h"
#include "monitor/frmKeyloom.h"
#include "platform/TextCodec.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11Errors.h"
#include "platform/x11/X11Keyboard.h"

namespace tabulor {
namespace {

const QString kTitle = QStringLiteral("Tabulor");
constexpr char kDictionaryFileName[] = "VXDict.txt";

QString ToQString(std::u32string_view text) {
    return QString::fromStdString(platform::ToUtf8(platform::ToLf(text)));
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

double ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
}

}  // namespace

TabulorProgram::TabulorProgram(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i)
        arguments_.push_back(arguments[i].toStdString());
}

TabulorProgram::~TabulorProgram() = default;

std::int32_t TabulorProgram::ScreenWidthTwips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return monitor::PixelsToTwips(screen != nullptr ? screen->geometry().width() : 1024,
                                  ScreenDpi());
}

std::int32_t TabulorProgram::ScreenHeightTwips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return monitor::PixelsToTwips(screen != nullptr ? screen->geometry().height() : 768,
                                  ScreenDpi());
}

std::optional<int> TabulorProgram::Start() {
    const auto folder = monitor::ResolveDataFolder(monitor::DataFolderEnvironment::FromProcess());
    if (!folder) {
        QMessageBox::critical(nullptr, kTitle,
                              QStringLiteral("Tabulor cannot tell where to keep its data: neither "
                                             "TABULOR_HOME nor a home folder is known."));
        return 1;
    }
    dataFolder_ = *folder;

    // One copy per user: a second start shows the first one's window.
    singleInstance_ = std::make_unique<monitor::SingleInstance>(dataFolder_);
    if (!singleInstance_->Claim()) return 0;

    if (!PrepareFolder()) return 1;
    try {
        desktop_ = std::make_unique<platform::x11::X11Desktop>();
    } catch (const platform::x11::X11Error& error) {
        QMessageBox::critical(nullptr, kTitle,
                              QStringLiteral("Tabulor needs an X11 desktop to watch the keyboard "
                                             "and type into other programs, and ") +
                                  QString::fromStdString(error.what()) + QStringLiteral("."));
        return 1;
    }

    commandLine_ = monitor::ParseCommandLine(monitor::JoinArguments(arguments_));
    session_.commandLineLayout = monitor::CommandLineLayout(commandLine_);
    LoadDictionary();
    LoadShortForms();
    LoadClips();
    // The clips are saved at every close, also when the desktop goes away.
    platform::x11::SetConnectionLostAction([this] { SaveClipsIfPossible(); });
    CreateWindows();
    ShowMainWindow();
    if (settings_.showTipOfDay) OpenTipOfDay();

    // Keys pressed before the program watched them are not the user's now.
    namespace vk = platform::vk;
    for (const platform::VirtualKey key : {vk::kBackspace, vk::kShift, vk::kGrave})
        desktop_->ReadKeyState(key);
    for (platform::VirtualKey key = 9; key <= 57; ++key)
        desktop_->ReadKeyState(key);
    for (platform::VirtualKey key = 'A'; key <= 'Z'; ++key)
        desktop_->ReadKeyState(key);
    for (platform::VirtualKey key = 186; key <= 222; ++key)
        desktop_->ReadKeyState(key);
    return std::nullopt;
}

bool TabulorProgram::PrepareFolder() {
    const monitor::DataFolderSetup setup =
        monitor::PrepareDataFolder(dataFolder_, ShippedDefaults());
    if (!setup.ok) {
        QMessageBox::critical(nullptr, kTitle, QString::fromStdString(setup.error));
        return false;
    }
    if (!setup.created && !setup.restored.empty()) {
        QString list;
        for (const std::string& name : setup.restored)
            list += QStringLiteral("\n    ") + QString::fromStdString(name);
        QMessageBox::information(
            nullptr, kTitle,
            QStringLiteral("These files were missing from Tabulor's data folder %1 and have "
                           "been restored from the files Tabulor comes with:%2")
                .arg(QString::fromStdString(dataFolder_.string()), list));
    }
    return true;
}

void TabulorProgram::LoadDictionary() {
    const auto text = monitor::TryReadWholeFile(dataFolder_, kDictionaryFileName);
    dictionary_ = monitor::SplitDictionaryFile(text.value_or(U""));
    const char* path = std::getenv("PATH");
    dictionaryAvailable_ = monitor::DictionaryAvailable(dictionary_, path != nullptr ? path : "");
}

void TabulorProgram::LoadShortForms() {
    const auto text = monitor::TryReadWholeFile(dataFolder_, monitor::kShortFormFileName);
    monitor::ShortFormFileContent content = monitor::SplitShortFormFile(text.value_or(U""));
    if (!text || !content.Ok()) {
        // The user's file is kept exactly as it is; the run goes on with the
        // short forms Tabulor comes with and never writes the file.
        shortFormFileUsable_ = false;
        const std::string why = !text ? "it cannot be read" : content.error;
        QMessageBox::warning(
            nullptr, kTitle,
            QStringLiteral("Tabulor cannot use %1 in %2: %3.\n\nThe file is left as it is, and "
                           "Tabulor will not save settings or short forms into it in this run. "
                           "It runs with its default short forms meanwhile; mend or remove the "
                           "file and start Tabulor again to use your own.")
                .arg(QString::fromLatin1(monitor::kShortFormFileName),
                     QString::fromStdString(dataFolder_.string()), QString::fromStdString(why)));
        const auto shipped =
            monitor::TryReadWholeFile(ShippedDefaults(), monitor::kShortFormFileName);
        const std::u32string userRecord = content.record;
        content = monitor::SplitShortFormFile(shipped.value_or(U""));
        // Settings the user's file still holds are kept (field by field).
        if (text && !userRecord.empty()) content.record = userRecord;
    }
    recordAsRead_ = content.record;
    groups_ = content.groups;

    const std::int32_t width = ScreenWidthTwips();
    settings_ = monitor::DecodeSettingsRecord(recordAsRead_, commandLine_, width);
    const std::int32_t height = ScreenHeightTwips();
    settings_.window = monitor::KeepOnScreen(
        monitor::FitToSmallScreen(settings_.window, width, height), width, height);
    monitor::RememberStartValues(settings_, session_);
    session_.startupLayout = monitor::StartupLayout(commandLine_, settings_.window, width);
}

void TabulorProgram::LoadClips() {
    const auto text = monitor::TryReadWholeFile(dataFolder_, monitor::kClipFileName);
    clips_ = monitor::ParseClipFile(text.value_or(U""));
}

void TabulorProgram::CreateWindows() {
    panel_ = std::make_unique<monitor::frmKLDisp>(settings_);

    monitor::KeyloomHooks hooks;
    hooks.introduction = [](bool useWorksheetOnly) {
        return monitor::IntroductionText(useWorksheetOnly);
    };
    hooks.statisticsLog = [this] { return StatisticsLog(); };
    hooks.openTipOfDay = [this] { OpenTipOfDay(); };
    hooks.closeRequested = [this] { return CloseRequested(); };
    hooks.saveShortForms = [this](bool withSettings) { SaveShortFormsNow(withSettings); };
    hooks.forgetLetterPresses = [this] {
        for (platform::VirtualKey key = 'A'; key <= 'Z'; ++key)
            desktop_->ReadKeyState(key);
    };
    main_ = std::make_unique<monitor::frmKeyloom>(settings_, session_, *panel_,
                                                  player_.sequenceNumber, dataFolder_, hooks);
    connect(singleInstance_.get(), &monitor::SingleInstance::ShowRequested, main_.get(), [this] {
        main_->showNormal();
        main_->raise();
        main_->activateWindow();
    });
}

void TabulorProgram::ShowMainWindow() {
    main_->ApplyWindowLayout(session_.startupLayout);
    panel_->MoveToSavedPlace();
    main_->show();
    main_->Relayout();
    main_->AppendIntroduction();
}

void TabulorProgram::OpenTipOfDay() {
    static QPointer<monitor::frmKLHelp> open;
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* tip = new monitor::frmKLHelp(dataFolder_, settings_, session_);
    tip->setAttribute(Qt::WA_DeleteOnClose);
    tip->SetAfterClose([this] {
        main_->raise();
        main_->activateWindow();
    });
    open = tip;
    tip->Open();
}

std::u32string TabulorProgram::StatisticsLog() const {
    return monitor::TabulorLogText(statistics_, settings_.expanderEnabled,
                                   monitor::CountVocabulary(groups_));
}

void TabulorProgram::SaveShortFormsNow(bool withSettings) {
    if (!shortFormFileUsable_) return;
    const monitor::FileWriteResult written = monitor::SaveShortForms(
        dataFolder_, settings_, session_, groups_, recordAsRead_, withSettings);
    if (!written.ok)
        QMessageBox::warning(main_.get(), kTitle, QString::fromStdString(written.error));
}

bool TabulorProgram::CloseRequested() {
    const monitor::SizeAndPosCheck check =
        monitor::CheckSizeAndPos(main_->CurrentWindowLayout(), settings_.window,
                                 session_.startupLayout, session_.commandLineLayout);
    settings_.window = check.saved;
    if (check.settingsChanged) session_.settingsChanged = true;

    if (settings_.statsAtClose) {
        const std::u32string text =
            U"In" + statistics_.StatisticsText(true, settings_.expanderEnabled, U"") +
            U"\r\rShow this display in future?";
        QMessageBox box(QMessageBox::Information, QStringLiteral("Tabulor Log"), ToQString(text),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, main_.get());
        const int answer = box.exec();
        if (answer == QMessageBox::Cancel) return false;  // Tabulor stays open
        if (answer == QMessageBox::No) {
            settings_.statsAtClose = false;
            if (!session_.commandLineLayout) session_.settingsChanged = true;
        }
    }

    std::vector<std::string> errors;
    const auto ask = [this] {
        QMessageBox box(QMessageBox::Question, kTitle + QStringLiteral(": Save Changes?"),
                        QStringLiteral("Save changes to settings made during this session?"),
                        QMessageBox::Yes | QMessageBox::No, main_.get());
        return box.exec() == QMessageBox::Yes;
    };
    if (shortFormFileUsable_) {
        errors = monitor::SaveAtClose(dataFolder_, settings_, session_, groups_, recordAsRead_,
                                      clips_, ask)
                     .errors;
    } else if (const auto written = monitor::SaveClips(dataFolder_, clips_); !written.ok) {
        errors.push_back(written.error);
    }
    if (!errors.empty()) {
        QString text;
        for (const std::string& error : errors)
            text += QString::fromStdString(error) + QStringLiteral("\n");
        text += QStringLiteral("\nClose Tabulor anyway? What could not be saved is lost then.");
        if (QMessageBox::warning(main_.get(), kTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes) {
            return false;
        }
    }
    // The panel and any tool window go with the main window.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return true;
}

void TabulorProgram::SaveClipsIfPossible() noexcept {
    monitor::SaveClips(dataFolder_, clips_);
}

}  // namespace tabulor
