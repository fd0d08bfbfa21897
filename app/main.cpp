// The program: the login window opens first; a good login loads the main window.
#include <QApplication>
#include <exception>
#include <malloc.h>

#include "app/pages.h"
#include "platform/fonts.h"
#include "platform/instance.h"
#include "platform/msgbox.h"
#include "platform/qt_translations.h"
#include "shell/login_window.h"
#include "shell/store_failure.h"

namespace {

// A failure that no message of the windows covers (a damaged data.dll, a full disk) is shown
// in a message box; the program goes on with the next event.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            platform::MsgBox(QString::fromUtf8(error.what()), 16);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Large buffers that live only while a page loads (the rows of a 100k-record scan, a
    // recordset's copy) go back to the system when freed. Left to itself, glibc raises this
    // threshold after the first such buffer is freed and keeps the later ones in its heap,
    // where their memory stays with the program for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    Application app(argc, argv);
    // The program ends through its own end paths: the main window may sit hidden in the
    // tray when the login window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installChineseFonts();
    platform::installQtChineseTranslations();
    platform::PrevInstance();  // this copy takes its place among the running copies now
    app::wirePages();

    shell::Form5 login;
    if (!shell::runOrShowFailure(QStringLiteral("打开登录窗口"), [&] { login.Form_Load(); })) return 1;
    login.show();
    return app.exec();
}
