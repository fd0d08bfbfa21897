#include "platform/web.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/msgbox.h"

#ifndef QH_SITE_HOST
#error "QH_SITE_HOST comes from the build (platform/CMakeLists.txt)"
#endif

namespace platform {

namespace {

ScopedWebRecorder* currentRecorder = nullptr;

void showNoBrowser(const QString& address) {
    MsgBox(QStringLiteral("本机没有设置网页浏览器，无法打开网页：\n") + address, 64, QStringLiteral("系统提示"));
}

// xdg-open hands the address to the desktop's browser and ends with a failure status when
// there is none; that end is only known later, so the box comes then.
void openWithXdgOpen(const QString& opener, const QString& address) {
    auto* run = new QProcess;  // not parented: a browser still running when the program ends keeps running
    run->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(run, &QProcess::finished, run, [run, address](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) showNoBrowser(address);
        run->deleteLater();
    });
    QObject::connect(run, &QProcess::errorOccurred, run, [run, address](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        showNoBrowser(address);
        run->deleteLater();
    });
    run->start(opener, {QUrl::fromUserInput(address).toString(QUrl::FullyEncoded)});
}

}  // namespace

QString siteHost() { return QStringLiteral(QH_SITE_HOST); }

QString siteAddress() { return QStringLiteral("http://") + siteHost(); }

bool openWebAddress(const QString& address) {
    if (currentRecorder) {
        currentRecorder->record(address);
        return true;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        openWithXdgOpen(opener, address);
        return true;
    }
    // Without xdg-open, the browsers Qt itself knows of.
    if (QDesktopServices::openUrl(QUrl::fromUserInput(address))) return true;
    showNoBrowser(address);
    return false;
}

ScopedWebRecorder::ScopedWebRecorder() : previous_(currentRecorder) { currentRecorder = this; }
ScopedWebRecorder::~ScopedWebRecorder() { currentRecorder = previous_; }

}  // namespace platform
