/*
 * Adapts the calculator's clipboard and about-page interfaces to Qt and the file system.
 * QtClipboard rewrites line ends to CR LF on the way in and to LF on the way out. DesktopAboutPage
 * walks the paths that AboutPageCandidates builds and opens the first existing file in the
 * browser.
 */
#include "deepfig/DeepfigDesktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>
#include <system_error>
#include <utility>

namespace deepfig {

std::optional<std::string> QtClipboard::GetText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A null clipboard reads as unreadable rather than as empty text.
    if (clipboard == nullptr) return std::nullopt;
    QString text = clipboard->text();
    // Two passes bring every line end to CR LF without doubling any: "a\r\nb\nc" becomes
    // "a\nb\nc", then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdString();
}

void QtClipboard::SetText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return;
    QString plain = QString::fromStdString(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clipboard->clear();
    clipboard->setText(plain);
}

std::vector<std::filesystem::path> AboutPageCandidates(const std::filesystem::path& executableDir) {
    return {
        executableDir / ".." / "share" / "tabulor" / "deepfig" / "about.html",
        std::filesystem::path(DEEPFIG_SOURCE_DATA_DIR) / "deepfig" / "about.html",
    };
}

DesktopAboutPage::DesktopAboutPage(std::vector<std::filesystem::path> candidates)
    : candidates_(std::move(candidates)) {}

std::string DesktopAboutPage::Open() {
    for (const std::filesystem::path& candidate : candidates_) {
        std::error_code error;
        // An error while checking counts as absent, and the next candidate is tried.
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        std::filesystem::path page = std::filesystem::weakly_canonical(candidate, error);
        // If the path cannot be made canonical, the candidate as given is opened instead.
        if (error) page = candidate;
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(page.string()));
        if (QDesktopServices::openUrl(url)) return "";
        // Only the first existing page is tried; a failed browser launch does not fall through to
        // later candidates.
        return "Cannot open " + page.string() + ": no web browser is set up";
    }
    // Also the answer for an empty candidate list.
    return "Cannot find the page about Deepfig (about.html is not installed)";
}

}  // namespace deepfig
