// Controls' events: clicks and mouse events in twips, reported by the control under the
// pointer only; check and option buttons firing Click on every change of state.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/twips.h"

using namespace platform;

namespace {

// The spies connect as members, before SetUp shows the form. The form is declared first because
// the label and image are its children and the spies listen to it; it is therefore also destroyed
// last.
struct FormFixture : ::testing::Test {
    QWidget form;
    Label* label = new Label(&form, "Label3", "记住用户名和密码");
    Image* image = new Image(&form, "Image2");
    QSignalSpy formDown{mouse(&form), &MouseEvents::MouseDown};
    QSignalSpy formMove{mouse(&form), &MouseEvents::MouseMove};
    QSignalSpy formUp{mouse(&form), &MouseEvents::MouseUp};
    QSignalSpy formClick{mouse(&form), &MouseEvents::Click};

    void SetUp() override {
        form.resize(400, 300);
        placeTwips(label, 1500, 1500, 1500, 300);  // 100,100 .. 200,120 px at 96 dpi
        placeTwips(image, 4500, 0, 495, 375);
        form.show();
        // An assertion, so that a window that never appears ends the test here instead of failing
        // later in the mouse checks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // In the form's coordinates, for events sent to the form; events sent to the label itself use
    // label->rect() instead.
    QPoint inLabel() const { return label->geometry().center(); }
};

}  // namespace

TEST_F(FormFixture, ClickOnALabelIsTheLabelsNotTheWindows) {
    QSignalSpy click(mouse(label), &MouseEvents::Click);
    QSignalSpy down(mouse(label), &MouseEvents::MouseDown);
    // QTest hands presses to the widget given, as the window system does to the control
    // under the pointer; the press then reaches the window too, since a label ignores it.
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    EXPECT_EQ(click.count(), 1);
    ASSERT_EQ(down.count(), 1);
    const auto args = down.at(0).at(0).value<MouseArgs>();
    EXPECT_EQ(args.button, 1);
    // The position is measured from the label's own corner. At 15 twips per pixel the label is 100
    // pixels wide: its centre point is pixel 49, or 735 twips, against 750 for half the width,
    // hence the tolerance of one pixel.
    EXPECT_NEAR(args.x, pixelsToTwipsX(label->width() / 2), twipsPerPixelX());
    EXPECT_EQ(formDown.count(), 0);
    EXPECT_EQ(formClick.count(), 0);
    // A picture without an image is a clickable area too.
    QSignalSpy imageClick(mouse(image), &MouseEvents::Click);
    QTest::mouseClick(image, Qt::LeftButton, {}, image->rect().center());
    EXPECT_EQ(imageClick.count(), 1);
}

// Button 2 is the right button and shift 1 the Shift key alone. At 15 twips per pixel the point
// (10, 20) is reported as (150, 300). The right button gives MouseDown and MouseUp but no Click.
TEST_F(FormFixture, PressOnTheBackgroundReportsTwipsAndKeepsReportingUntilRelease) {
    QTest::mousePress(&form, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    ASSERT_EQ(formDown.count(), 1);
    const auto down = formDown.at(0).at(0).value<MouseArgs>();
    EXPECT_EQ(down.button, 2);
    EXPECT_EQ(down.shift, 1);
    EXPECT_DOUBLE_EQ(down.x, 10 * twipsPerPixelX());
    EXPECT_DOUBLE_EQ(down.y, 20 * twipsPerPixelY());
    QTest::mouseRelease(&form, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    EXPECT_EQ(formUp.count(), 1);
    EXPECT_EQ(formClick.count(), 0) << "only the left button clicks";
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(formClick.count(), 1);
}

// Moves over the label are reported by the label and not by the window. The second label point
// lies 3 pixels further on, so that it is a real move and counts separately.
TEST_F(FormFixture, MovesCountForTheControlUnderThePointer) {
    QSignalSpy labelMove(mouse(label), &MouseEvents::MouseMove);
    QTest::mouseMove(&form, QPoint(20, 20));
    QTest::mouseMove(&form, inLabel());
    QTest::mouseMove(&form, inLabel() + QPoint(3, 0));
    EXPECT_GE(formMove.count(), 1);
    // The number of background moves is only known to be at least one, so the count reached here
    // is the baseline for the check below.
    const int backgroundMoves = formMove.count();
    EXPECT_EQ(labelMove.count(), 2);
    // A control without handlers of its own still hides the window background under it.
    auto* plain = new QLabel("plain", &form);
    plain->setGeometry(250, 200, 80, 30);
    plain->show();
    QTest::mouseMove(&form, QPoint(260, 210));
    EXPECT_EQ(formMove.count(), backgroundMoves);
}

// The second press arrives as a double-click event, so it gives DblClick, and the release after it
// must not add a second Click.
TEST_F(FormFixture, DoubleClickGivesOneClickAndOneDblClick) {
    QSignalSpy click(mouse(label), &MouseEvents::Click);
    QSignalSpy dbl(mouse(label), &MouseEvents::DblClick);
    // The window system's sequence: press, release, double click, release.
    const QPoint at = label->rect().center();
    QTest::mousePress(label, Qt::LeftButton, {}, at);
    QTest::mouseRelease(label, Qt::LeftButton, {}, at);
    QTest::mouseDClick(label, Qt::LeftButton, {}, at);
    QTest::mouseRelease(label, Qt::LeftButton, {}, at);
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(formClick.count(), 0);
}

// The checks count changes, not calls: to 1 is the first, the repeated 1 adds none, to 0 is the
// second, and the user's click back to 1 is the third.
TEST(CheckAndOption, ClickRunsOnEveryChangeByUserOrCode) {
    QWidget frame;
    auto* check = new CheckBox(&frame, "Check7", "最小化到系统托盘");
    QSignalSpy checkClicks(check, &CheckBox::Click);
    check->setValue(1);
    check->setValue(1);
    EXPECT_EQ(checkClicks.count(), 1) << "setting the value it has runs nothing";
    check->setValue(0);
    check->click();
    EXPECT_EQ(checkClicks.count(), 3);
    EXPECT_EQ(check->value(), 1);

    auto* a = new OptionButton(&frame, "Option1", "借入");
    auto* b = new OptionButton(&frame, "Option2", "借出");
    QSignalSpy aClicks(a, &OptionButton::Click), bClicks(b, &OptionButton::Click);
    a->setValue(true);
    a->setValue(true);
    // Turning b on also turns a off, as the two share a parent. Going off gives a no Click, so its
    // count stays at 1.
    b->setValue(true);
    EXPECT_EQ(aClicks.count(), 1);
    EXPECT_EQ(bClicks.count(), 1);
    EXPECT_FALSE(a->value());
}

TEST(CommandButtonLook, BackColourIsSettableAndDrawn) {
    CommandButton button(nullptr, "Command13", "增加");
    EXPECT_EQ(button.backColor(), QColor(255, 255, 255));
    button.resize(80, 30);
    button.setBackColor(QColor(224, 224, 224));
    EXPECT_EQ(button.backColor(), QColor(224, 224, 224));
    // The point is 5 pixels below the top edge, to read the background rather than the frame or
    // the caption.
    EXPECT_EQ(button.grab().toImage().pixelColor(40, 5), QColor(224, 224, 224));
}

// The form is twice as wide and high as the 30 by 20 picture. The point (45, 30) lies beyond the
// picture both ways, so a stretched or tiled picture would cover it and fail the check.
TEST(BackgroundPicture, DrawnAtNaturalSizeOverTheBackColour) {
    QWidget form;
    form.resize(60, 40);
    setBackColor(&form, QColor(224, 224, 224));
    QPixmap picture(30, 20);
    picture.fill(QColor(10, 120, 90));
    setBackgroundPicture(&form, picture);
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(10, 120, 90));
    EXPECT_EQ(shot.pixelColor(45, 30), QColor(224, 224, 224));
}

TEST(HandCursor, ShownOverTheControlOnly) {
    QWidget form;
    auto* hot = new Image(&form, "Image3");
    showHandCursor(hot);
    EXPECT_EQ(hot->cursor().shape(), Qt::PointingHandCursor);
    // A child without a cursor of its own takes its parent's, so setting the hand on the form
    // would also pass the check above; this one rules that out.
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

// At 15 twips per pixel the strip is 17 pixels high and the clock label 25, so its lowest 8 pixels
// are cut off. The other label is 257 pixels high and meant for several lines, so centring would
// move its first line out of sight.
TEST(LabelLine, ALabelCutOffByItsContainerCentresItsLineInWhatShows) {
    QWidget strip;
    placeTwips(&strip, 120, 7920, 11655, 255);
    auto* clock = new Label(&strip, "Label17", "13:20:05");
    clock->setFont(QFont(platform::kSansFamily, 12));
    placeTwips(clock, 10200, 0, 1455, 375);
    auto* tall = new Label(&strip, "Label36", "日程 1：a");
    placeTwips(tall, 0, 0, 2775, 3855);
    strip.show();
    // Line height depends on the font in use; where the line fits the strip, the case under test
    // does not arise.
    if (clock->fontMetrics().height() <= strip.height()) GTEST_SKIP() << "the font's line fits";
    EXPECT_TRUE(clock->alignment() & Qt::AlignVCenter);
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the height: 16
    // + 1 = 17.
    EXPECT_EQ(clock->contentsRect().bottom() + 1, strip.height()) << "centred in the part that shows";
    EXPECT_TRUE(tall->alignment() & Qt::AlignTop) << "a label cut off below its first line keeps the top";
}

namespace {

// A white frame with a caption on a grey form, as the settings page's boxes stand.
Frame* whiteFrameOnGrey(QWidget& form, const char* caption) {
    form.resize(400, 200);
    setBackColor(&form, QColor(224, 224, 224));
    auto* frame = new Frame(&form, "Frame19", QString::fromUtf8(caption));
    frame->setFont(platform::songTi(9));
    placeTwips(frame, 120, 120, 5000, 2500);
    setBackColor(frame, Qt::white);
    return frame;
}

}  // namespace

// Check and option buttons of a frame's back colour sit on the frame without a patch of
// another colour, and the frame draws its caption whole.
TEST(FrameLook, ControlsOfTheFramesColourShowNoPatch) {
    QWidget form;
    Frame* frame = whiteFrameOnGrey(form, "（删除记录）项目");
    auto* check = new CheckBox(frame, "Check2", "格式化日志");
    placeTwips(check, 600, 600, 2500, 255);
    auto* option = new OptionButton(frame, "Option14", "系统数据备份");
    placeTwips(option, 600, 1200, 2500, 255);
    for (QWidget* box : std::initializer_list<QWidget*>{check, option}) setBackColor(box, Qt::white);
    form.show();
    const QImage shot = frame->grab().toImage();
    for (QWidget* box : std::initializer_list<QWidget*>{check, option}) {
        const QPoint blank = box->geometry().topRight() + QPoint(-2, 1);  // right of the caption
        EXPECT_EQ(shot.pixelColor(blank), QColor(Qt::white)) << box->objectName().toStdString();
    }
    EXPECT_EQ(shot.pixelColor(frame->width() / 2, frame->height() / 2), QColor(Qt::white));
    EXPECT_LE(frame->captionRect().right(), frame->width() / 2);
    EXPECT_EQ(frame->captionRect().width(), frame->fontMetrics().horizontalAdvance(frame->title()));
}

// A frame of another colour than its container (the settings page's white boxes on the
// skin) fills what its line encloses and its caption's ground; beside the caption, above the
// line, its container shows, not a band.
TEST(FrameLook, TheBackColourFillsOnlyWhatTheLineEncloses) {
    QWidget form;
    Frame* frame = whiteFrameOnGrey(form, "文件设置");
    form.show();
    const QImage shot = form.grab().toImage();
    const int line = frame->y() + frame->captionRect().height() / 2;
    const int beyondCaption = frame->x() + frame->captionRect().right() + 20;
    for (const int y : {frame->y(), line - 1})
        EXPECT_EQ(shot.pixelColor(beyondCaption, y), QColor(224, 224, 224)) << "above the line, y " << y;
    EXPECT_NE(shot.pixelColor(beyondCaption, line), QColor(Qt::white)) << "the line itself";
    EXPECT_EQ(shot.pixelColor(frame->x() + frame->captionRect().left() - 1, frame->y() + 1), QColor(Qt::white))
        << "the caption's ground";
    EXPECT_EQ(shot.pixelColor(beyondCaption, line + 2), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(frame->geometry().center()), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(frame->x() + 1, frame->geometry().bottom() - 1), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(frame->geometry().right() + 2, frame->geometry().center().y()),
              QColor(224, 224, 224));
}
