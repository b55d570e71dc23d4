#include "platform/x11/X11Desktop.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <thread>

#include "platform/TextCodec.h"

namespace platform::x11 {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The format that asks clipboard managers not to keep a text.
constexpr const char* kTransientFormat = "x-kde-passwordManagerHint";
// Time an editor gets to insert a fetched paste before more keys come.
constexpr milliseconds kAfterFetch{25};

// Clipboard data that notes when another program fetches it.
class FetchedMimeData final : public QMimeData {
  public:
    explicit FetchedMimeData(std::shared_ptr<std::uint64_t> fetches)
        : fetches_(std::move(fetches)) {}

  protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        ++*fetches_;
        return QMimeData::retrieveData(format, type);
    }

  private:
    std::shared_ptr<std::uint64_t> fetches_;
};

QString ToQString(std::u32string_view text) {
    return QString::fromUtf8(platform::ToUtf8(text).c_str());
}

}  // namespace

// Wakes Qt's event loop when the keyboard's connection has events, or when
// the time limit of a wait has passed.
struct X11Desktop::EventWait {
    explicit EventWait(int fd) : notifier(fd, QSocketNotifier::Read) {
        timer.setSingleShot(true);
        // The timer's own event is the wake-up; it needs no slot.
        QObject::connect(&timer, &QTimer::timeout, [] {});
        QObject::connect(&notifier, &QSocketNotifier::activated, [] {});
    }
    QSocketNotifier notifier;
    QTimer timer;
};

X11Desktop::X11Desktop(const std::string& displayName)
    : keyboard_(displayName),
      windows_(std::make_unique<EwmhWindows>(displayName)),
      eventWait_(std::make_unique<EventWait>(keyboard_.ConnectionFd())) {}

X11Desktop::~X11Desktop() = default;

std::optional<std::u32string> X11Desktop::ClipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return platform::FromUtf8(data->text().toStdString());
}

bool X11Desktop::SetClipboardText(std::u32string_view text, bool transient) {
    auto* data = new FetchedMimeData(fetches_);
    data->setText(ToQString(text));
    if (transient) data->setData(kTransientFormat, "secret");
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

bool X11Desktop::WaitForClipboardFetch(std::uint64_t since, milliseconds limit) {
    const auto deadline = steady_clock::now() + limit;
    while (*fetches_ <= since) {
        if (steady_clock::now() >= deadline) return false;
        Sleep(milliseconds(1));
    }
    // The answer goes out on Qt's connection, the next keys on another one:
    // let the answer reach the editor, and the editor insert it, first.
    Sleep(kAfterFetch);
    return true;
}

bool X11Desktop::ClearClipboard() {
    QGuiApplication::clipboard()->clear();
    return true;
}

std::optional<ClipboardContent> X11Desktop::SaveClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return std::nullopt;
    std::map<std::string, std::string> formats;
    for (const QString& format : data->formats()) {
        const QByteArray bytes = data->data(format);
        formats[format.toStdString()] =
            std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return ClipboardContent(std::move(formats));
}

bool X11Desktop::RestoreClipboard(const ClipboardContent& content) {
    if (content.Empty()) {
        QGuiApplication::clipboard()->clear();
        return true;
    }
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : content.Formats()) {
        data->setData(QString::fromStdString(format),
                      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

WindowId X11Desktop::ForegroundWindow() {
    return windows_->Active();
}

bool X11Desktop::ActivateWindow(WindowId window) {
    if (window == kNoWindow) return false;
    if (windows_->Active() == window) return true;
    windows_->RequestActivation(window);
    // Activation is asynchronous: wait, briefly, for the window manager.
    const auto deadline = steady_clock::now() + milliseconds(500);
    while (steady_clock::now() < deadline) {
        if (windows_->Active() == window) return true;
        Sleep(milliseconds(5));
    }
    return false;
}

bool X11Desktop::IsOwnWindow(WindowId window) {
    const QWindowList own = QGuiApplication::topLevelWindows();
    return std::any_of(own.begin(), own.end(), [window](const QWindow* w) {
        return static_cast<WindowId>(w->winId()) == window;
    });
}

void X11Desktop::ProcessEvents() {
    QCoreApplication::processEvents();
    keyboard_.Poll(milliseconds(0));
}

void X11Desktop::WaitForEvents(milliseconds limit) {
    QCoreApplication::processEvents();
    if (keyboard_.Poll(milliseconds(0))) return;
    eventWait_->timer.start(
        static_cast<int>(std::clamp<milliseconds::rep>(limit.count(), 0, 60'000)));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    eventWait_->timer.stop();
    keyboard_.Poll(milliseconds(0));
}

void X11Desktop::Sleep(milliseconds duration) {
    const auto deadline = steady_clock::now() + duration;
    do {
        QCoreApplication::processEvents();
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
        keyboard_.Poll(std::clamp(left, milliseconds(0), milliseconds(1)));
    } while (steady_clock::now() < deadline);
}

std::chrono::microseconds X11Desktop::Now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
        steady_clock::now().time_since_epoch());
}

bool X11Desktop::StartProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    QStringList rest;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        rest << QString::fromStdString(arguments[i]);
    return QProcess::startDetached(QString::fromStdString(arguments[0]), rest);
}

}  // namespace platform::x11
