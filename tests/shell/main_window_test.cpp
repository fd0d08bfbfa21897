// The main window: its load and settings, the orderly exit, the frame's hot spots, dragging
// and minimising, the page switch and the hover rules.
#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <fstream>

#include "platform/controls.h"
#include "platform/twips.h"
#include "platform/web.h"
#include "shell/main_window.h"
#include "shell/frame_page.h"
#include "shell/nav_table.h"
#include "shell/page_dialogs.h"
#include "shell_fixture.h"

namespace qhtest {
namespace {

// A navigation label is red when current or under the pointer and black otherwise, while a page
// button is grey after a hover and white at rest.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kGrey(224, 224, 224);
const QColor kWhite(255, 255, 255);

// A stand-in for the pages of later subsystems: the controls the frame reaches by name.
struct ProbePage : shell::FramePage {
    // The frame becomes the parent of the controls and so deletes them, and the page keeps no
    // pointers to them. A tick made by the window itself also lands in clicks, which is how the
    // load tests see which boxes were set. The buttons are not connected, as they only have to be
    // there to be found.
    ProbePage(shell::Form2& form, const QString& frame, QStringList checks, QStringList buttons) {
        auto* parent = form.frame(frame);
        for (const auto& name : checks) {
            auto* box = new platform::CheckBox(parent, name, name);
            QObject::connect(box, &platform::CheckBox::Click, [this, name] { clicks << name; });
        }
        for (const auto& name : buttons) new platform::CommandButton(parent, name, name);
    }
    // Keeps every code in call order, so a test can tell one opening from two.
    void open(int16_t code) override { opened << code; }
    void backgroundClick() override { ++backgroundClicks; }
    void frameClick() override { ++frameClicks; }
    QStringList clicks;
    QList<int16_t> opened;
    int backgroundClicks = 0, frameClicks = 0;
};

// Pages are registered in the constructor because the window runs the factories itself, and a page
// registered after openMainWindow would come too late. The probes map is filled by those
// factories, so indexing it before the window exists yields a null pointer.
class MainWindowTest : public ShellTest {
protected:
    MainWindowTest() {
        // The page registry is shared by the whole process, so pages registered by another test
        // are dropped first.
        shell::clearRegisteredPages();
        probe("Frame16", {"Check5", "Check7", "Check8"}, {"Command30"});
        probe("Frame17", {"Check1"}, {"Command26", "Command27", "Command28"});
        auto& hooks = shell::pageDialogHooks();
        // Each hook appends a form name instead of closing a dialog, so the list shows which
        // dialogs were told to close and in what order.
        hooks.unloadCalendar = [this] { dialogCloses << "Form1"; };
        hooks.unloadBulkDelete = [this] { dialogCloses << "Form3"; };
        hooks.unloadCalculator = [this] { dialogCloses << "Form9"; };
        hooks.hideCalendar = [this] { dialogCloses << "hide Form1"; };
    }
    ~MainWindowTest() override {
        // The window goes first, while the hooks and the lists they write to still exist. The
        // registry and the hooks hold lambdas that capture this fixture, so they are emptied
        // before it dies.
        main.reset();
        shell::clearRegisteredPages();
        shell::pageDialogHooks() = {};
    }
    void probe(const QString& frame, QStringList checks, QStringList buttons) {
        // The name lists are captured by value because the factory runs after probe has returned.
        // The raw pointer is noted before ownership passes to the caller and stays valid only as
        // long as the window's pages do.
        shell::registerPage(frame, [this, frame, checks, buttons](shell::Form2& form) {
            auto page = std::make_unique<ProbePage>(form, frame, checks, buttons);
            probes[frame] = page.get();
            return page;
        });
    }
    QWidget* named(const QString& name) { return main->findChild<QWidget*>(name); }
    // Call this once and before openMainWindow, since the load reads the rows. A second call would
    // add a second row to each table, and two rows in txb leave the reminders off.
    void settings(bool reminders, bool tray) {
        folder.addRow("txb", {reminders ? "true" : "false"});
        folder.addRow("systuopanb", {tray ? "true" : "false"});
    }

    std::map<QString, ProbePage*> probes;
    QStringList dialogCloses;
};

TEST_F(MainWindowTest, LoadWithRemindersAndTrayOff) {
    settings(false, false);
    openMainWindow();
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->isMinimized());
    EXPECT_EQ(main->trayIcon(), nullptr);
    EXPECT_FALSE(main->Timer2()->isEnabled());
    EXPECT_TRUE(main->Timer1()->isActive());
    EXPECT_EQ(main->Timer1()->interval(), 1000);
    EXPECT_TRUE(probes["Frame16"]->clicks.isEmpty());
    EXPECT_TRUE(probes["Frame17"]->clicks.isEmpty());
    EXPECT_FALSE(named("Check5")->isVisibleTo(main.get()));
    EXPECT_EQ(main->activeNavCode(), 24);
    EXPECT_EQ(named("Frame13")->geometry(), platform::twipsToPixels(200, 1680, 11535, 6135));
    EXPECT_EQ(named("Picture3")->geometry(), platform::twipsToPixels(120, 7920, 11655, 255));
    for (auto name : shell::kPageFrames)
        EXPECT_EQ(named(QString::fromUtf8(name.data(), int(name.size())))->isVisible(), name == "Frame13");
    EXPECT_EQ(static_cast<QLabel*>(named("Label16"))->text(), "系统时间：2011-12-7");
    EXPECT_EQ(static_cast<QLabel*>(named("Label17"))->text(), "10:30:00");
    EXPECT_EQ(platform::foreColor(named("Label24")), kRed);
    EXPECT_EQ(folder.headerGuard(), 1);
    EXPECT_TRUE(QDir(QString::fromStdString(folder.file("mydiary"))).exists());
    EXPECT_FALSE(main->mask().isEmpty()) << "the corners are cut";
    EXPECT_EQ(main->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
}

TEST_F(MainWindowTest, LoadWithRemindersOnTicksBothBoxesAndStartsTheReminderClock) {
    settings(true, false);
    openMainWindow();
    EXPECT_EQ(probes["Frame17"]->clicks, QStringList{"Check1"});
    EXPECT_EQ(probes["Frame16"]->clicks, QStringList{"Check8"});
    EXPECT_TRUE(main->Timer2()->isEnabled());
    EXPECT_EQ(main->Timer2()->interval(), 1000);
}

TEST_F(MainWindowTest, TxbWithTwoRowsLeavesTheRemindersOff) {
    settings(true, false);
    folder.addRow("txb", {"true"});
    openMainWindow();
    EXPECT_FALSE(main->Timer2()->isEnabled());
}

// Offscreen there is no system tray: the window is minimised instead of hidden for good.
TEST_F(MainWindowTest, LoadWithTheTrayOnAndNoTrayMinimisesInsteadOfHiding) {
    settings(false, true);
    openMainWindow();
    EXPECT_EQ(probes["Frame16"]->clicks, QStringList{"Check7"});
    EXPECT_TRUE(main->isMinimized());
    EXPECT_EQ(main->trayIcon(), nullptr);
}

TEST_F(MainWindowTest, MinimiseHotSpotClosesTheDialogsAndMinimises) {
    settings(false, false);
    openMainWindow();
    // Emptied after the load, so that the list holds only what the click causes.
    dialogCloses.clear();
    click(named("Image4"));
    EXPECT_EQ(dialogCloses, (QStringList{"Form1", "Form3", "Form9"}));
    EXPECT_TRUE(main->isMinimized());
    EXPECT_EQ(main->trayIcon(), nullptr);
}

TEST_F(MainWindowTest, WebHotSpotsOpenTheSitesPages) {
    openMainWindow();
    // Made before the clicks, it keeps the requested addresses in order, which lets the test
    // compare them by index.
    platform::ScopedWebRecorder web;
    dialogCloses.clear();
    click(named("Image7"));
    EXPECT_EQ(dialogCloses.size(), 3);
    click(named("Label20"));
    EXPECT_EQ(dialogCloses.size(), 3) << "the address closes no dialog";
    ASSERT_EQ(web.opened().size(), 2u);
    EXPECT_EQ(web.opened()[0], platform::siteAddress() + "/adetail.htm");
    EXPECT_EQ(web.opened()[1], platform::siteAddress());
    EXPECT_EQ(static_cast<QLabel*>(named("Label20"))->text(), "网址：" + platform::siteHost());
}

TEST_F(MainWindowTest, ToolsHotSpotClosesTheDialogsThenRunsItsHook) {
    openMainWindow();
    int opened = 0;
    // The count is checked inside the hook because after the click it could no longer show that
    // the dialogs were closed first. The counter proves that the hook, and with it the inner
    // check, ran at all.
    main->setImage5Click([&] {
        EXPECT_EQ(dialogCloses.size(), 3);
        ++opened;
    });
    dialogCloses.clear();
    click(named("Image5"));
    EXPECT_EQ(opened, 1);
}

TEST_F(MainWindowTest, OrderlyExitDeletesTheExtractedPicturesAndClosesTheGuard) {
    // These bytes are no valid picture, which does not matter here: the test looks only at whether
    // the files exist.
    const std::vector<uint8_t> bytes{1, 2, 3};
    folder.addPicture("皮肤选择", bytes);
    folder.addPicture("主界面", bytes);
    folder.addPicture("登陆皮肤", bytes);
    openLogin();
    logIn();
    // Without this check the later test for missing files would also pass if nothing had ever been
    // extracted.
    ASSERT_TRUE(folder.exists("pf.jpg") && folder.exists("zjm.jpg") && folder.exists("dlpf.jpg"));
    std::filesystem::remove(folder.file("zjm.jpg"));  // deleted by hand: the exit goes on
    dialogCloses.clear();
    click(named("Image3"));
    EXPECT_EQ(dialogCloses, (QStringList{"Form1", "Form3", "Form9"}));
    EXPECT_FALSE(folder.exists("pf.jpg") || folder.exists("zjm.jpg") || folder.exists("dlpf.jpg"));
    EXPECT_EQ(folder.headerGuard(), 0);
    EXPECT_EQ(programEnds, 1);
}

TEST_F(MainWindowTest, AStoredDesktopPictureTakesTheBuiltInOnesPlace) {
    // The odd size of 4 by 3 makes the stored picture easy to tell from the built-in one.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    folder.addPicture("主界面", std::vector<uint8_t>(png.begin(), png.end()));
    openMainWindow();
    // Equal sizes show that extraction neither adds nor loses a byte. The data is PNG under a jpg
    // name, and the 4 by 3 result below shows that it loads all the same.
    EXPECT_EQ(std::filesystem::file_size(folder.file("zjm.jpg")), size_t(png.size()));
    EXPECT_EQ(static_cast<platform::Image*>(named("Image2"))->picture().size(), QSize(4, 3));
}

TEST_F(MainWindowTest, AnExistingDiaryFolderKeepsItsFiles) {
    std::filesystem::create_directory(folder.file("mydiary"));
    std::ofstream(folder.file("mydiary/a.dll")) << "x";
    openMainWindow();
    EXPECT_TRUE(folder.exists("mydiary/a.dll"));
}

TEST_F(MainWindowTest, DraggingTheBackgroundMovesTheWindowUntilTheRelease) {
    openMainWindow();
    main->move(100, 100);
    const QPoint background(400, 60);  // title strip, no control there
    // The press has to reach the window itself, as a control at this point would take it and no
    // drag would begin.
    ASSERT_EQ(main->childAt(background), nullptr);
    sendMouse(main.get(), QEvent::MouseButtonPress, background, Qt::LeftButton, Qt::LeftButton);
    // The press hides the calendar instead of unloading it. The list was not cleared after the
    // load, so the test looks for the entry and does not compare the whole list.
    EXPECT_TRUE(dialogCloses.contains("hide Form1"));
    sendMouse(main.get(), QEvent::MouseMove, background + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    // The window follows the pointer's distance from the press point: 100 + 30 and 100 + 20 give
    // 130 and 120.
    EXPECT_EQ(main->pos(), QPoint(130, 120));
    sendMouse(main.get(), QEvent::MouseButtonRelease, background + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    // This point is also away from the press point, so a drag that was still on would shift the
    // window again.
    hover(main.get(), background + QPoint(50, 5));
    EXPECT_EQ(main->pos(), QPoint(130, 120));
}

TEST_F(MainWindowTest, BackgroundAndFrameClicksReachThePageShown) {
    openMainWindow();
    // Code 23 shows Frame17, whose probe then receives the clicks made on the window background.
    main->navigate(23);
    ProbePage* schedule = probes["Frame17"];
    click(main.get(), QPoint(400, 60));
    EXPECT_EQ(schedule->backgroundClicks, 1);
    // A click on the frame counts as a frame click only: the background count is still 1 at the
    // end of the test.
    click(named("Frame17"), QPoint(3, 300));
    EXPECT_EQ(schedule->frameClicks, 1);
    main->navigate(24);
    click(main.get(), QPoint(400, 60));
    EXPECT_EQ(schedule->backgroundClicks, 1) << "its frame is hidden";
}

TEST_F(MainWindowTest, ShowPageForEveryCode) {
    openMainWindow();
    // The editor is added by the test, so only its name and its parent frame can lead the page
    // switch to it.
    auto* strayEditor = new QLineEdit(named("Frame6"));
    strayEditor->setObjectName("tx1");
    for (const auto& entry : shell::kNavTable) {
        // Both widgets are shown anew in each round, because an earlier page switch may have
        // hidden them and the check would then prove nothing.
        strayEditor->show();
        named("Frame3")->show();  // the category page, shown by its own buttons
        dialogCloses.clear();
        main->navigate(entry.code);
        const QString frame = QString::fromUtf8(entry.frame.data(), int(entry.frame.size()));
        SCOPED_TRACE(frame.toStdString());
        EXPECT_EQ(main->activeNavCode(), entry.code);
        EXPECT_EQ(dialogCloses, (QStringList{"Form1", "Form3", "Form9"}));
        for (auto other : shell::kPageFrames)
            EXPECT_EQ(named(QString::fromUtf8(other.data(), int(other.size())))->isVisible(), other == entry.frame);
        EXPECT_EQ(named(frame)->geometry(), platform::twipsToPixels(entry.frameRect.left, entry.frameRect.top,
                                                                   entry.frameRect.width, entry.frameRect.height));
        // Every label is checked for every code, so a label left red from the round before is
        // caught.
        for (const auto& label : shell::kNavTable)
            EXPECT_EQ(platform::foreColor(named(QString::fromUtf8(label.label.data(), int(label.label.size())))),
                      label.code == entry.code ? kRed : kBlack);
        if (entry.code == 1) {
            EXPECT_FALSE(strayEditor->isVisible()) << "the page's editor hidden";
        }
    }
    // The lists cover the whole loop: each probe was opened once, with its own code, and neither
    // the load nor a switch to another page opened it.
    EXPECT_EQ(probes["Frame17"]->opened, QList<int16_t>{23});
    EXPECT_EQ(probes["Frame16"]->opened, QList<int16_t>{7});
}

TEST_F(MainWindowTest, NavigationLabelsTurnRedUnderThePointerUntilTheBackgroundRepaints) {
    openMainWindow();
    main->navigate(4);
    auto* users = named("Label4");
    // The object name carries the index in brackets, so the two labels differ only in that part.
    auto* income = named("Label2(0)");
    auto* expense = named("Label2(1)");
    hover(income);
    hover(expense);
    EXPECT_EQ(platform::foreColor(income), kRed) << "no move over the strip between them";
    EXPECT_EQ(platform::foreColor(expense), kRed);
    EXPECT_EQ(expense->cursor().shape(), Qt::PointingHandCursor);
    // Label4 belongs to the current code 4, so it is red with or without the pointer. The last
    // check relies on this.
    hover(users);
    EXPECT_EQ(platform::foreColor(users), kRed);
    hover(named("Frame7"), QPoint(3, 300));
    EXPECT_EQ(platform::foreColor(expense), kRed) << "a frame does not repaint the labels";
    hover(main.get(), QPoint(400, 60));
    EXPECT_EQ(platform::foreColor(income), kBlack);
    EXPECT_EQ(platform::foreColor(expense), kBlack);
    EXPECT_EQ(platform::foreColor(users), kRed) << "the current page's label stays red";
}

TEST_F(MainWindowTest, PageButtonsTurnGreyUntilTheirOwnContainerResetsThem) {
    openMainWindow();
    main->navigate(4);
    // The button sits on Frame7, the frame of code 4, and only a move over that frame turns it
    // white again.
    auto* button = static_cast<platform::CommandButton*>(named("Command13"));
    hover(button);
    EXPECT_EQ(button->backColor(), kGrey);
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    hover(main.get(), QPoint(400, 60));
    EXPECT_EQ(button->backColor(), kGrey) << "the window background resets labels only";
    main->navigate(7);
    main->navigate(4);
    EXPECT_EQ(button->backColor(), kGrey) << "still grey when the page is shown again";
    hover(named("Frame7"), QPoint(3, 300));
    EXPECT_EQ(button->backColor(), kWhite);
}

TEST_F(MainWindowTest, HotSpotsAndCheckBoxesShowTheHandCursorAndTheIconDoesNot) {
    openMainWindow();
    // Check7 comes from a probe page that sets no cursor, so the hand is given to controls that
    // pages add as well as to the window's own.
    for (const char* name : {"Image3", "Image4", "Image5", "Image7", "Label20", "Check7"}) {
        hover(named(name));
        EXPECT_EQ(named(name)->cursor().shape(), Qt::PointingHandCursor) << name;
    }
    hover(named("Image1"));
    EXPECT_NE(named("Image1")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowTest, TheApplicationIconRunsItsOpener) {
    openMainWindow();
    int opened = 0;
    // The window keeps this function, which refers to a local of the test, so nothing may click
    // the icon after the test body ends.
    main->setImage1Click([&] { ++opened; });
    click(named("Image1"));
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace qhtest
