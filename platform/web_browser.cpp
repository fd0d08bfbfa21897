#include "platform/web_browser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QOpenGLContext>
#include <QVariant>

// Qt's one OpenGL context that all others share (exported by QtGui for the web engine).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

#ifndef QH_WEB_VIEW_MODULE_DIR
#error "QH_WEB_VIEW_MODULE_DIR comes from the build (platform/CMakeLists.txt)"
#endif

namespace platform {

namespace {

constexpr char kModuleName[] = "qinghe_web_view.so";

using MakeWebView = QWidget* (*)(QWidget* parent);

// The web engine draws through an OpenGL context shared with the windows. A program that links
// the engine gets that context from the engine before its application object exists; loaded
// later, the engine finds it made here (whether or not the platform can make one, as then).
void makeSharedOpenGLContext() {
    if (qt_gl_global_share_context()) return;
    auto* context = new QOpenGLContext(qApp);
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

// The module's maker, resolved once; null when no module could be loaded (the reason goes to
// standard error once).
MakeWebView webViewMaker() {
    static const MakeWebView maker = [] {
        makeSharedOpenGLContext();
        QString reasons;
        for (const QString& file : webViewModuleFiles()) {
            if (!QFileInfo::exists(file)) continue;
            QLibrary module(file);
            if (auto made = reinterpret_cast<MakeWebView>(module.resolve("qinghe_make_web_view"))) return made;
            reasons += QStringLiteral("\n  ") + module.errorString();
        }
        qWarning("The web view is not available (module %s not loaded)%s", kModuleName, qPrintable(reasons));
        return MakeWebView(nullptr);
    }();
    return maker;
}

}  // namespace

QStringList webViewModuleFiles() {
    QStringList files{QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kModuleName)};
    const QString built = QStringLiteral(QH_WEB_VIEW_MODULE_DIR "/") + QLatin1String(kModuleName);
    if (QFileInfo(built) != QFileInfo(files.front())) files << built;
    return files;
}

WebBrowser::WebBrowser(QWidget* parent, const QString& name) : QWidget(parent), notice_(new QLabel(this)) {
    setObjectName(name);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->setAutoFillBackground(true);  // white, where a page would be
    QPalette white = notice_->palette();
    white.setColor(QPalette::Window, Qt::white);
    notice_->setPalette(white);
    notice_->hide();
    if (const MakeWebView make = webViewMaker()) view_ = make(this);
    if (!view_) {
        showNotice(QStringLiteral("网页浏览组件不可用，无法显示网页。"));
        return;
    }
    // The view is the web engine's own class: its signals are reached by name.
    connect(view_, SIGNAL(loadStarted()), this, SIGNAL(loadStarted()));
    connect(view_, SIGNAL(urlChanged(QUrl)), this, SIGNAL(urlChanged(QUrl)));
    connect(view_, SIGNAL(loadFinished(bool)), this, SLOT(pageLoadFinished(bool)));
    connect(this, &WebBrowser::loadStarted, this, [this] {
        notice_->hide();
        notice_->clear();
        view_->show();
    });
}

void WebBrowser::navigate(const QUrl& url) {
    if (view_) view_->setProperty("url", url);
}

QUrl WebBrowser::url() const { return view_ ? view_->property("url").toUrl() : QUrl(); }

QString WebBrowser::notice() const { return notice_->isVisibleTo(this) ? notice_->text() : QString(); }

void WebBrowser::pageLoadFinished(bool ok) {
    if (!ok) showNotice(QStringLiteral("网页无法打开，请检查网络连接后重新打开此窗口。"));
    emit loadFinished(ok);
}

void WebBrowser::showNotice(const QString& text) {
    if (view_) view_->hide();
    notice_->setText(text);
    notice_->show();
}

void WebBrowser::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    notice_->setGeometry(rect());
    if (view_) view_->setGeometry(rect());
}

}  // namespace platform
