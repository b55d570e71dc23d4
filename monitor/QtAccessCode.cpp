#include "monitor/QtAccessCode.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>
#include <array>
#include <utility>

namespace monitor {
namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
// A stored count above this is taken for a damaged file rather than run.
constexpr int kMostIterations = 10000000;

QByteArray Derive(const QString& code, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(), salt,
                                              iterations, QtAccessCode::kHashBytes);
}

bool SameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

QtAccessCode::QtAccessCode(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

QByteArray QtAccessCode::Record(const QString& code, const QByteArray& salt, int iterations) {
    return QByteArray(kScheme) + '$' + QByteArray::number(iterations) + '$' + salt.toHex() + '$' +
           Derive(code, salt, iterations).toHex();
}

bool QtAccessCode::IsSet() const {
    return Read().has_value();
}

bool QtAccessCode::Set(const QString& code, QString* error) {
    std::array<quint32, kSaltBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), kSaltBytes);
    const QString path = QString::fromStdString(FilePath().string());
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(Record(code, salt, kIterations) + '\n') >= 0 && file.commit();
    if (!written && error != nullptr) {
        *error = QStringLiteral("The access code could not be saved in %1: %2")
                     .arg(path, file.errorString());
    }
    return written;
}

bool QtAccessCode::Matches(const QString& code) const {
    const std::optional<Stored> stored = Read();
    if (!stored) return false;
    return SameBytes(Derive(code, stored->salt, stored->iterations), stored->hash);
}

std::optional<QtAccessCode::Stored> QtAccessCode::Read() const {
    QFile file(QString::fromStdString(FilePath().string()));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QByteArray> parts = file.readLine(1024).trimmed().split('$');
    if (parts.size() != 4 || parts[0] != kScheme) return std::nullopt;
    bool numeric = false;
    Stored stored;
    stored.iterations = parts[1].toInt(&numeric);
    stored.salt = QByteArray::fromHex(parts[2]);
    stored.hash = QByteArray::fromHex(parts[3]);
    if (!numeric || stored.iterations < 1 || stored.iterations > kMostIterations ||
        stored.salt.isEmpty() || stored.hash.size() != kHashBytes) {
        return std::nullopt;
    }
    return stored;
}

}  // namespace monitor
