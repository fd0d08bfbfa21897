// Form7, the tools window.
#include "shell/tools_window/tools_window.h"

#include <QPointer>

#include "platform/twips.h"
#include "platform/web_browser.h"
#include "platform/web.h"
#include "shell/main_window.h"

namespace shell {

namespace {

QPointer<Form7>& slot() {
    static QPointer<Form7> form;
    return form;
}

}  // namespace

QString toolsPageAddress() { return platform::siteHost() + QStringLiteral("\\softs.htm"); }

QUrl toolsPageUrl() { return QUrl::fromUserInput(QString(toolsPageAddress()).replace(QLatin1Char('\\'), QLatin1Char('/'))); }

Form7::Form7() {
    setObjectName(QStringLiteral("Form7"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("软件工具"));
    platform::resizeTwips(this, 7050, 7770);
    web1_ = new platform::WebBrowser(this, QStringLiteral("Web1"));
    platform::placeTwips(web1_, 0, 0, 7095, 7815);
}

void Form7::Form_Load() { web1_->navigate(toolsPageUrl()); }

Form7* toolsWindow() { return slot(); }

void dockToolsWindow(Form2& main) {
    if (!slot()) {
        slot() = new Form7();
        slot()->Form_Load();
    }
    Form7* form = slot();
    platform::resizeTwips(form, platform::widthTwips(form), platform::heightTwips(&main));
    platform::moveTwips(form, platform::leftTwips(&main) + platform::widthTwips(&main), platform::topTwips(&main));
    form->show();
}

}  // namespace shell
