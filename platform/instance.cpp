#include "platform/instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

namespace {

QString lockPath(const QString& programKey) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    const QByteArray digest = QCryptographicHash::hash(programKey.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return folder + QStringLiteral("/qinghe-") + QString::fromLatin1(digest) + QStringLiteral(".lock");
}

QString& instanceKey() {
    static QString key;
    return key;
}

}  // namespace

InstanceLock::InstanceLock(const QString& programKey) : lock_(std::make_unique<QLockFile>(lockPath(programKey))) {
    lock_->setStaleLockTime(0);  // only a dead owner makes the lock stale
    otherRunning_ = !lock_->tryLock(0);
}

InstanceLock::~InstanceLock() = default;

void setInstanceKey(const QString& programKey) { instanceKey() = programKey; }

bool PrevInstance() {
    static const InstanceLock self(instanceKey().isEmpty() ? QCoreApplication::applicationFilePath() : instanceKey());
    return self.otherRunning();
}

}  // namespace platform
