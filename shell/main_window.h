#pragma once
// Form2, the main window. It owns what lies on the window itself: the title strip's hot spots, the
// navigation labels, the status strip, the page frames, the data controls, the timers and
// ActiveNavCode; each page is an object of its own (frame_page.h) living in its frame.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/controls.h"
#include "platform/timer.h"
#include "shell/frame_page.h"
#include "store/data_control.h"

namespace platform {
class TrayIcon;
}

namespace shell {

class DesktopPage;

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);
    ~Form2() override;

    // The load, run by a good login. False when this copy is ending (another copy runs).
    bool Form_Load();

    // The page switch: code as in the navigation table.
    void ShowPage(int16_t code);
    int16_t activeNavCode() const { return activeNavCode_; }

    // A navigation label's click: the switch, then the page's own loading.
    void navigate(int16_t code);

    // Title strip and status strip.
    void Image3_Click();  // the orderly exit
    void Image4_Click();
    void Image5_Click();
    void Image7_Click();
    void Label20_Click();
    void Timer1_Timer();

    // Hooks for the openers that live in pages of other layers.
    void setImage1Click(std::function<void()> handler) { image1Click_ = std::move(handler); }
    void setImage5Click(std::function<void()> handler) { image5Click_ = std::move(handler); }

    platform::Frame* frame(const QString& name) const;
    FramePage* page(const QString& frame) const;
    DesktopPage& desktop() const { return *desktop_; }

    // The data controls shared by all pages.
    store::DataControl& Adodc1() { return adodc_[0]; }
    store::DataControl& Adodc2() { return adodc_[1]; }
    store::DataControl& Adodc3() { return adodc_[2]; }

    QTimer* Timer1() const { return timer1_; }
    platform::Timer* Timer2() const { return timer2_; }  // the reminder clock; its page connects to it
    platform::TrayIcon* trayIcon() const { return tray_; }

protected:
    void changeEvent(QEvent* event) override;  // Form_Resize
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTitleStrip();
    void buildNavigationBar();
    void buildStatusStrip();
    void buildPageFrames();
    void buildPages();
    void wireHoverFeedback();

    void Form_MouseDown(const platform::MouseArgs& args);
    void Form_MouseMove(const platform::MouseArgs& args);
    void Form_MouseUp(const platform::MouseArgs& args);
    void Form_Click();
    void Form_Resize();
    void paintNavigationLabels();
    void moveToTray();
    bool traySettingOn();
    void applySettingsAtLoad();
    void applyPictures();

    int16_t activeNavCode_ = 24;
    int16_t dragActive_ = 0;
    int16_t dragStartX_ = 0;
    int16_t dragStartY_ = 0;

    store::DataControl adodc_[3];
    QTimer* timer1_;
    platform::Timer* timer2_;
    platform::TrayIcon* tray_ = nullptr;
    std::map<QString, platform::Frame*> frames_;
    std::map<QString, std::unique_ptr<FramePage>> pages_;
    DesktopPage* desktop_ = nullptr;
    std::function<void()> image1Click_;
    std::function<void()> image5Click_;
};

}  // namespace shell
