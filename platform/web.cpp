/*
 * Opens addresses in the system browser unless a recorder is alive, in which case the address is
 * stored and the call reports success. Recorders form a stack through previous_, so they must be
 * destroyed in reverse order of creation.
 */
#include "platform/web.h"

#include <QDesktopServices>
#include <QUrl>

#ifndef QH_SITE_HOST
#error "QH_SITE_HOST comes from the build (platform/CMakeLists.txt)"
#endif

namespace platform {

namespace {
ScopedWebRecorder* currentRecorder = nullptr;
}

QString siteHost() { return QStringLiteral(QH_SITE_HOST); }

QString siteAddress() { return QStringLiteral("http://") + siteHost(); }

bool openWebAddress(const QString& address) {
    if (currentRecorder) {
        currentRecorder->record(address);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

ScopedWebRecorder::ScopedWebRecorder() : previous_(currentRecorder) { currentRecorder = this; }
ScopedWebRecorder::~ScopedWebRecorder() { currentRecorder = previous_; }

}  // namespace platform
