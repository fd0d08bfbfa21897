#pragma once
// The web browser control of the forms. The web engine lives in a module of its own
// (qinghe_web_view.so), loaded when the first browser is made, so that the program starts and
// runs every other window without it. Where the module or the web engine cannot be loaded,
// and where a page cannot be loaded, the control shows a short Chinese notice instead.
#include <QUrl>
#include <QWidget>

class QLabel;

namespace platform {

class WebBrowser : public QWidget {
    Q_OBJECT
public:
    WebBrowser(QWidget* parent, const QString& name);

    // Navigate: the page at `url` replaces what is shown.
    void navigate(const QUrl& url);
    // The address of the page shown (or being loaded); empty before the first navigate.
    QUrl url() const;
    // The notice shown in place of a page; empty while no notice is shown.
    QString notice() const;

signals:
    void loadStarted();
    void loadFinished(bool ok);
    void urlChanged(const QUrl& url);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void pageLoadFinished(bool ok);

private:
    void showNotice(const QString& text);

    QWidget* view_ = nullptr;  // the web engine's view, from the module; null without it
    QLabel* notice_;
};

// Where the control looks for the module: beside the program, then in the build tree.
QStringList webViewModuleFiles();

}  // namespace platform
