#include "monitor/QtSingleInstance.h"

#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace monitor {
namespace {

// What a later copy sends; anything else is ignored.
constexpr char kShowRequest[] = "show\n";

QString SocketPath(const std::filesystem::path& dataFolder) {
    // The runtime folder belongs to the user alone; /tmp is the fallback.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    const QByteArray folderHash =
        QCryptographicHash::hash(QByteArray::fromStdString(dataFolder.lexically_normal().string()),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return folder +
           QStringLiteral("/tabulor-%1-%2").arg(getuid()).arg(QString::fromLatin1(folderHash));
}

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& dataFolder, QObject* parent)
    : QObject(parent), name_(SocketPath(dataFolder)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Claim() {
    // Two copies starting at once take turns, so that only one listens.
    QLockFile lock(name_ + QStringLiteral(".lock"));
    lock.tryLock(3000);
    {
        QLocalSocket other;
        other.connectToServer(name_);
        if (other.waitForConnected(500)) {
            other.write(kShowRequest);
            other.waitForBytesWritten(500);
            other.disconnectFromServer();
            return false;
        }
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A socket left by a copy that crashed: nobody answers on it.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) return true;  // runs on, unreachable
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
    return true;
}

void SingleInstance::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().startsWith(kShowRequest)) emit ShowRequested();
            socket->disconnectFromServer();
        });
    }
}

}  // namespace monitor
