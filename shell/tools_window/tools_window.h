#pragma once
// Form7, the tools window (软件工具): the page softs.htm of the maker's web site in an
// embedded browser, docked against the main window's right edge by the title strip's
// tools hot spot.
#include <QString>
#include <QUrl>
#include <QWidget>

namespace platform {
class WebBrowser;
}

namespace shell {

class Form2;

class Form7 : public QWidget {
    Q_OBJECT
public:
    Form7();

    // Web1 navigates to the page address; nothing else.
    void Form_Load();

    platform::WebBrowser* Web1() const { return web1_; }

private:
    platform::WebBrowser* web1_;
};

// The site's host name followed by "\softs.htm", no scheme.
QString toolsPageAddress();
// That address as the browser is handed it: the separator a web address takes, http assumed.
QUrl toolsPageUrl();

// The open window, or null.
Form7* toolsWindow();
// Image5_Click after ClosePageDialogs: the window (loaded when closed) takes the main
// window's height and stands against its right edge, shown not modal.
void dockToolsWindow(Form2& main);

}  // namespace shell
