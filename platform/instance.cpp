#include "platform/instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {

QString instanceLockPath(const QString& programKey) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    const QByteArray digest = QCryptographicHash::hash(programKey.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return folder + QStringLiteral("/qinghe-") + QString::fromLatin1(digest) + QStringLiteral(".lock");
}

namespace {

QString& instanceKey() {
    static QString key;
    return key;
}

}  // namespace

InstanceLock::InstanceLock(const QString& programKey) : lock_(std::make_unique<QLockFile>(instanceLockPath(programKey))) {
    lock_->setStaleLockTime(0);  // only a dead owner makes the lock stale
    otherRunning_ = !lock_->tryLock(0);
    // A lock left by a copy that died, whose process number this copy now has, looks held by
    // a live program: it is ours to take.
    qint64 owner = 0;
    if (otherRunning_ && lock_->getLockInfo(&owner, nullptr, nullptr) && owner == QCoreApplication::applicationPid()) {
        lock_->removeStaleLockFile();
        otherRunning_ = !lock_->tryLock(0);
    }
}

InstanceLock::~InstanceLock() = default;

void setInstanceKey(const QString& programKey) { instanceKey() = programKey; }

bool PrevInstance() {
    static const InstanceLock self(instanceKey().isEmpty() ? QCoreApplication::applicationFilePath() : instanceKey());
    return self.otherRunning();
}

}  // namespace platform
