// One copy of the program per user and data folder: the first copy listens
// on a local socket in the user's runtime folder; a later one asks it to
// show its window and ends.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>

class QLocalServer;

namespace monitor {

class SingleInstance : public QObject {
    Q_OBJECT

  public:
    explicit SingleInstance(const std::filesystem::path& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first copy (it now listens); false when another
    // copy runs and has been asked to show itself.
    bool Claim();
    // The socket's path.
    const QString& Name() const { return name_; }

  signals:
    // Another start asked this copy to show its window.
    void ShowRequested();

  private:
    void Accept();

    QString name_;
    QLocalServer* server_ = nullptr;
};

}  // namespace monitor
