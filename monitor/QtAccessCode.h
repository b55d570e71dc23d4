// The access code that guards Protected Mode and Pick List 5, kept as a
// salted PBKDF2-HMAC-SHA256 hash in TBAccess.dta in the data folder, never
// in clear text. The file holds one line:
//   pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>
#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <optional>

namespace monitor {

class QtAccessCode {
  public:
    static constexpr int kIterations = 100000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kHashBytes = 32;
    static constexpr const char* kFileName = "TBAccess.dta";

    explicit QtAccessCode(std::filesystem::path dataFolder);

    // Whether a code has been stored (a readable, well-formed file).
    bool IsSet() const;
    // Stores a new code with a fresh salt; false with a message when the file
    // cannot be written.
    bool Set(const QString& code, QString* error = nullptr);
    // Whether the code matches the stored one (compared in constant time).
    bool Matches(const QString& code) const;

    std::filesystem::path FilePath() const { return dataFolder_ / kFileName; }

    // The stored line for a code, a salt and an iteration count.
    static QByteArray Record(const QString& code, const QByteArray& salt, int iterations);

  private:
    struct Stored {
        int iterations = 0;
        QByteArray salt;
        QByteArray hash;
    };
    std::optional<Stored> Read() const;

    std::filesystem::path dataFolder_;
};

}  // namespace monitor
