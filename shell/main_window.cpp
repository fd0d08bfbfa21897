// Form2, the main window: its controls and page switch.
#include "shell/main_window.h"

#include <QEvent>
#include <QTime>
#include <cmath>

#include "assets/pictures.h"
#include "platform/fonts.h"
#include "platform/tray.h"
#include "platform/twips.h"
#include "platform/web.h"
#include "shell/clock.h"
#include "shell/desktop_page.h"
#include "shell/nav_table.h"
#include "shell/page_dialogs.h"
#include "shell/program_end.h"
#include "shell/users_page.h"

namespace shell {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// Frames other than the desktop's lie outside the visible area until a switch places them.
constexpr int kParkedTop = 9000;

}  // namespace

// The order of the build steps matters. Pages build into frames, so the frames come first; the
// strip is raised once the frames exist, as later siblings lie on top; and the hover wiring runs
// after the pages because it finds their controls by name. The clock timer is created and
// connected here but not started.
Form2::Form2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("晴禾理财小助手"));
    setWindowIcon(assets::appIcon());
    setFont(platform::songTi(9));
    platform::resizeTwips(this, 11895, 8265);
    platform::setBackColor(this, QColor(224, 224, 224));
    platform::setBackgroundPicture(this, QPixmap::fromImage(assets::mainSkin(platform::twipsToPixels(11895, 8265))));

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this, &Form2::Timer1_Timer);
    timer2_ = new platform::Timer(this, QStringLiteral("Timer2"));

    buildTitleStrip();
    buildNavigationBar();
    buildStatusStrip();
    buildPageFrames();
    findChild<QWidget*>(QStringLiteral("Picture3"))->raise();  // the frames' lower edges pass under it
    buildPages();
    wireHoverFeedback();

    auto* events = platform::mouse(this);
    connect(events, &platform::MouseEvents::MouseDown, this, &Form2::Form_MouseDown);
    connect(events, &platform::MouseEvents::MouseMove, this, &Form2::Form_MouseMove);
    connect(events, &platform::MouseEvents::MouseUp, this, &Form2::Form_MouseUp);
    connect(events, &platform::MouseEvents::Click, this, &Form2::Form_Click);
}

Form2::~Form2() = default;

void Form2::buildTitleStrip() {
    auto* image1 = new platform::Image(this, QStringLiteral("Image1"));
    platform::placeTwips(image1, 240, 120, 480, 480);
    // The handler is looked up at the moment of the click, so setImage1Click may be called long
    // after construction. Until then a click does nothing; calling an empty std::function would
    // throw.
    connect(platform::mouse(image1), &platform::MouseEvents::Click, this, [this] {
        if (image1Click_) image1Click_();
    });

    auto* title = new platform::Label(this, QStringLiteral("Label26"), QStringLiteral("晴禾理财小助手"));
    title->setFont(platform::songTi(14.25, true));
    platform::setForeColor(title, QColor(255, 255, 255));  // over the skin's dark title strip
    platform::placeTwips(title, 960, 240, 2175, 375);

    struct HotSpot {
        const char* name;
        int left, top, width, height;
        void (Form2::*click)();
    };
    const HotSpot spots[] = {
        {"Image5", 8790, 240, 615, 255, &Form2::Image5_Click},
        {"Image7", 9600, 240, 615, 315, &Form2::Image7_Click},
        {"Image4", 10320, 240, 735, 255, &Form2::Image4_Click},
        {"Image3", 11160, 240, 615, 255, &Form2::Image3_Click},
    };
    for (const auto& spot : spots) {
        auto* image = new platform::Image(this, QString::fromLatin1(spot.name));
        platform::placeTwips(image, spot.left, spot.top, spot.width, spot.height);
        connect(platform::mouse(image), &platform::MouseEvents::Click, this, spot.click);
    }
}

void Form2::buildNavigationBar() {
    for (const auto& entry : kNavTable) {
        auto* label = new platform::Label(this, QString::fromUtf8(entry.label.data(), int(entry.label.size())),
                                          QString::fromUtf8(entry.caption.data(), int(entry.caption.size())));
        label->setFont(platform::songTi(10.5, true));
        label->setWordWrap(false);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        platform::placeTwips(label, entry.labelLeft, kNavLabelTop, entry.labelWidth, kNavLabelHeight);
        platform::setForeColor(label, kBlack);
        // The code is copied into the click handler, so one handler body serves each label of the
        // table.
        const int16_t code = entry.code;
        connect(platform::mouse(label), &platform::MouseEvents::Click, this, [this, code] { navigate(code); });
    }
}

// The labels are children of the strip, so their positions count from its corner and not from the
// window's. Label16 and Label17 start without text; Timer1_Timer fills Label17.
void Form2::buildStatusStrip() {
    auto* strip = new platform::PictureBox(this, QStringLiteral("Picture3"));
    platform::placeTwips(strip, 0, 7920, 11895, 255);

    auto* address = new platform::Label(strip, QStringLiteral("Label20"), QStringLiteral("网址：") + platform::siteHost());
    address->setFont(platform::songTi(10.5, true));
    address->setWordWrap(false);
    platform::placeTwips(address, 120, 0, 3135, 255);
    connect(platform::mouse(address), &platform::MouseEvents::Click, this, &Form2::Label20_Click);

    auto* date = new platform::Label(strip, QStringLiteral("Label16"));
    date->setFont(platform::songTi(12, true));
    date->setWordWrap(false);
    platform::placeTwips(date, 7320, 0, 2655, 375);

    auto* time = new platform::Label(strip, QStringLiteral("Label17"));
    time->setFont(platform::songTi(12, true));
    time->setWordWrap(false);
    platform::placeTwips(time, 10200, 0, 1455, 375);
}

void Form2::buildPageFrames() {
    auto make = [this](std::string_view name, std::string_view caption, const TwipsRect& at) {
        const QString objectName = QString::fromUtf8(name.data(), int(name.size()));
        // A frame named by several table entries is made once, with the caption and rectangle of
        // the first. ShowPage places it anew from the entry being opened, so the later entries
        // keep their own rectangles.
        if (frames_.count(objectName)) return;
        auto* frame = new platform::Frame(this, objectName, QString::fromUtf8(caption.data(), int(caption.size())));
        platform::placeTwips(frame, at.left, at.top, at.width, at.height);
        frames_[objectName] = frame;
        connect(platform::mouse(frame), &platform::MouseEvents::Click, this, [this, objectName] {
            // No page exists yet when this is connected, so the page is looked up at each click; a
            // frame without a page ignores the click.
            if (auto* p = page(objectName)) p->frameClick();
        });
    };
    for (const auto& entry : kNavTable) {
        TwipsRect at = entry.frameRect;
        // Code 24 matches the initial activeNavCode_, so its frame starts in place. The others
        // start at 9000, below the window's height of 8265, and keep their left edge and size.
        if (entry.code != 24) at.top = kParkedTop;
        make(entry.frame, entry.frameCaption, at);
    }
    TwipsRect category = kCategoryFrameRect;
    category.top = kParkedTop;
    make(kCategoryFrame, kCategoryFrameCaption, category);
}

void Form2::buildPages() {
    auto desktop = std::make_unique<DesktopPage>(*this);
    // A plain pointer for desktop(); the page itself is owned by pages_ and must stay there as
    // long as the window lives.
    desktop_ = desktop.get();
    pages_[QStringLiteral("Frame13")] = std::move(desktop);
    // A page made known for a frame is built instead of the frame's own page (never after
    // it: a replaced page would leave its controls behind); the desktop is always the frame's.
    for (const auto& registration : registeredPages())
        if (frames_.count(registration.frame) && !pages_.count(registration.frame))
            pages_[registration.frame] = registration.make(*this);
    // The frame's own page is only a fallback, made when no registration has filled Frame7.
    if (!pages_.count(QStringLiteral("Frame7"))) pages_[QStringLiteral("Frame7")] = std::make_unique<UsersPage>(*this);
    // A separate pass after the last page is made, so that no page looks for controls that are
    // still to be built.
    for (auto& [name, p] : pages_) p->pagesBuilt();
}

platform::Frame* Form2::frame(const QString& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

FramePage* Form2::page(const QString& frameName) const {
    auto it = pages_.find(frameName);
    return it == pages_.end() ? nullptr : it->second.get();
}

// Changes only what is visible; loading is left to navigate. An unknown code returns before
// anything changes. The active code is set before the labels are painted because the painting
// reads it. Every other frame is hidden, the category frame among them, and the chosen one is
// placed each time, since it may still be parked or may last have been shown with another entry's
// rectangle.
void Form2::ShowPage(int16_t code) {
    const NavEntry* entry = navEntry(code);
    if (!entry) return;
    activeNavCode_ = code;
    ClosePageDialogs();
    paintNavigationLabels();
    const QString own = QString::fromUtf8(entry->frame.data(), int(entry->frame.size()));
    for (auto& [name, frame] : frames_)
        if (name != own) frame->hide();
    // at() would throw for a missing name, but buildPageFrames has made a frame for each entry of
    // the same table.
    platform::Frame* shown = frames_.at(own);
    const TwipsRect& at = entry->frameRect;
    platform::placeTwips(shown, at.left, at.top, at.width, at.height);
    shown->show();
    // An entry may name an editor inside its frame. It is hidden on each switch, so the page does
    // not reopen with an editor left from the last visit.
    if (!entry->editor.empty()) {
        const QString editor = QString::fromUtf8(entry->editor.data(), int(entry->editor.size()));
        if (auto* box = shown->findChild<QWidget*>(editor)) box->hide();
    }
}

// The switch comes first, so the page loads into a frame that is already placed and visible, with
// activeNavCode() giving the new code. A frame without a page is simply shown.
void Form2::navigate(int16_t code) {
    const NavEntry* entry = navEntry(code);
    if (!entry) return;
    ShowPage(code);
    if (auto* p = page(QString::fromUtf8(entry->frame.data(), int(entry->frame.size())))) p->open(code);
}

void Form2::paintNavigationLabels() {
    for (const auto& entry : kNavTable) {
        // The labels were made directly on the window, so the search stays at that level and
        // cannot pick up a control of the same name inside a page.
        auto* label = findChild<QWidget*>(QString::fromUtf8(entry.label.data(), int(entry.label.size())),
                                          Qt::FindDirectChildrenOnly);
        platform::setForeColor(label, entry.code == activeNavCode_ ? kRed : kBlack);
    }
}

void Form2::Form_MouseDown(const platform::MouseArgs& args) {
    if (pageDialogHooks().hideCalendar) pageDialogHooks().hideCalendar();
    dragActive_ = 1;
    dragStartX_ = int16_t(std::lround(args.x));
    dragStartY_ = int16_t(std::lround(args.y));
}

// The position is relative to the window, so the distance from the starting point is exactly how
// far the window must move. With the left edge at 3000, a start at 200 and the pointer at 260, the
// new left edge is 3060; the pointer is then at 200 in the window again, ready for the next move.
void Form2::Form_MouseMove(const platform::MouseArgs& args) {
    if (dragActive_ == 1)
        platform::moveTwips(this, platform::leftTwips(this) + int(std::lround(args.x)) - dragStartX_,
                            platform::topTwips(this) + int(std::lround(args.y)) - dragStartY_);
    // Runs without a drag too: it takes the hover red off the labels and leaves only the active
    // one red.
    paintNavigationLabels();
}

void Form2::Form_MouseUp(const platform::MouseArgs&) { dragActive_ = 0; }

void Form2::Form_Click() {
    for (auto& [name, p] : pages_) {
        auto* f = frame(name);
        if (f && f->isVisible()) p->backgroundClick();
    }
}

// A close by the system (keyboard, taskbar) ends the program without the exit's steps.
void Form2::closeEvent(QCloseEvent* event) {
    // A close() made from code arrives here as well and ends the program, so a window that should
    // only disappear has to be hidden, as moveToTray does.
    QWidget::closeEvent(event);
    EndProgram();
}

void Form2::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void Form2::Form_Resize() {
    // The setting is read only when the window is minimised; restoring it also arrives here and
    // does nothing.
    if (isMinimized() && traySettingOn()) moveToTray();
}

// With no system tray to bring it back from, the window stays minimised in the taskbar.
void Form2::moveToTray() {
    // Setting the state raises another state change, which can lead back here through Form_Resize.
    // By then the window is minimised, so the second pass returns without setting it again.
    if (!platform::TrayIcon::available()) {
        if (!isMinimized()) setWindowState(windowState() | Qt::WindowMinimized);
        return;
    }
    // The icon object is made at the first use and kept; later calls only add it again.
    if (!tray_) tray_ = new platform::TrayIcon(this, assets::appIcon(), QStringLiteral("晴禾理财小助手"));
    tray_->add();
    hide();
}

// The state alone: showMinimized() would show the window again after the resize handler hid
// it into the tray.
void Form2::Image4_Click() {
    ClosePageDialogs();
    // Adding the flag keeps the other state bits. The change then reaches Form_Resize, which
    // decides between taskbar and tray.
    setWindowState(windowState() | Qt::WindowMinimized);
}

void Form2::Image5_Click() {
    ClosePageDialogs();
    if (image5Click_) image5Click_();
}

void Form2::Image7_Click() {
    ClosePageDialogs();
    platform::openWebAddress(platform::siteAddress() + QStringLiteral("/adetail.htm"));
}

void Form2::Label20_Click() { platform::openWebAddress(platform::siteAddress()); }

void Form2::Timer1_Timer() {
    // Label17 lies inside the status strip, so the search has to go below the window's direct
    // children. The hour has no leading zero: five past nine shows as 9:05:00.
    if (auto* label = findChild<QLabel*>(QStringLiteral("Label17")))
        label->setText(currentDateTime().time().toString(QStringLiteral("H:mm:ss")));
}

}  // namespace shell
