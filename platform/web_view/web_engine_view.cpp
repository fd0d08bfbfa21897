// The web engine's view for platform::WebBrowser: the module qinghe_web_view.so, the one part
// of the program that links the web engine, loaded when the first browser control is made.
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>

extern "C" Q_DECL_EXPORT QWidget* qinghe_make_web_view(QWidget* parent) {
    // The web engine's sandbox cannot run as root; it is switched off for root alone.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    auto* view = new QWebEngineView(parent);
    // A page that cannot be loaded shows the control's own notice, not the engine's error page.
    view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    return view;
}
