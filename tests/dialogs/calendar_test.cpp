// The calendar's month layouts against the true weekdays, its highlight, paging and the
// date text it hands on.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/calendar_form.h"
#include "platform/controls.h"
#include "platform/twips.h"

namespace dialogs {
namespace {

// Drives Form1 through its paging slots, its buttons and mouse events and compares what the 42 day
// cells show with layouts worked out from QDate. expectMonth is the shared check: it takes the
// grid from expectedLayout and compares text and colours cell by cell, while the test keeps its
// own count of the month that should be on screen. Tables written by hand cover edge months and
// delivered date texts separately, so they also guard against a mistake in the computed grid.
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

struct ExpectedCell {
    QString text;
    bool filler = false;
};

// The 42 cells of a month worked out from a date library: day 1 in its weekday's column
// of the first row, the month before in front, the month after to the end of the row that
// holds the last day.
std::array<ExpectedCell, 42> expectedLayout(int year, int month) {
    const QDate first(year, month, 1);
    // QDate counts Monday as 1 and Sunday as 7, so the remainder puts Sunday in column 0. 1
    // December 2011 is a Thursday and gets index 4.
    const int firstIndex = first.dayOfWeek() % 7;
    const int lastIndex = firstIndex + first.daysInMonth() - 1;
    // Rounds down to the start of the last day's row and adds 6 for its Saturday. January 2011
    // runs from index 6 to 36, so 36 / 7 * 7 + 6 gives 41; February 2009 ends at 27, which is
    // already a Saturday, and stays 27.
    const int fillerEnd = lastIndex / 7 * 7 + 6;
    std::array<ExpectedCell, 42> cells;
    for (int k = 0; k < 42; ++k) {
        const QDate date = first.addDays(k - firstIndex);
        // Cells beyond that row keep the defaults, empty text and filler false, so expectMonth
        // wants them blank and not yellow.
        if (k > fillerEnd) continue;
        cells[k] = {QString::number(date.day()), date.month() != month};
    }
    return cells;
}

QColor backColor(const QWidget* cell) { return cell->palette().color(QPalette::Window); }

// Checks every cell of the shown month: text, filler colour, and the blue of the day
// with today's number.
void expectMonth(const Form1& form, int year, int month, int todayDay) {
    // A failed ASSERT returns from this helper but not from the test that called it, which is why
    // the long paging loops look at HasFailure themselves.
    ASSERT_EQ(form.shownMonth().year(), year);
    ASSERT_EQ(form.shownMonth().month(), month);
    const auto expected = expectedLayout(year, month);
    for (int k = 0; k < 42; ++k) {
        SCOPED_TRACE(QStringLiteral("%1-%2 cell %3").arg(year).arg(month).arg(k).toStdString());
        const platform::Label* cell = form.dayCell(k);
        EXPECT_EQ(cell->text(), expected[k].text);
        EXPECT_EQ(platform::foreColor(cell) == kYellow, expected[k].filler);
        // Fillers are left out because a neighbouring month's day can carry the same number; it
        // must stay white. Blank cells drop out too, since empty text equals no number.
        const bool today = !expected[k].filler && expected[k].text == QString::number(todayDay);
        EXPECT_EQ(backColor(cell), today ? kBlue : kWhite);
    }
    EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), QStringLiteral("%1 年 %2月").arg(year).arg(month));
}

TEST(CalendarLayout, OpenedOnAnyDayOfTheMonthPutsEveryDayUnderItsWeekday) {
    for (const QDate month : {QDate(2011, 5, 1), QDate(2012, 2, 1), QDate(2009, 2, 1), QDate(2026, 12, 1)}) {
        for (int day = 1; day <= month.daysInMonth(); ++day) {
            // A new form for each opening day shows that the layout depends on the month alone,
            // and that the blue follows the day.
            Form1 form(QDate(month.year(), month.month(), day));
            expectMonth(form, month.year(), month.month(), day);
        }
    }
}

TEST(CalendarLayout, PagingForwardFortyYearsKeepsTheWeekdays) {
    // Starting on the 30th makes the Februaries on the way months without a blue cell. The 480
    // pages end in November 1939 and pass February 1900, which has 28 days although 1900 divides
    // by 4.
    Form1 form(QDate(1899, 11, 30));
    QDate shown(1899, 11, 1);
    for (int page = 0; page < 480; ++page) {
        form.Command1_Click();
        shown = shown.addMonths(1);
        expectMonth(form, shown.year(), shown.month(), 30);
        // Stops at the first wrong month, since later pages would most likely repeat the same
        // failure cell by cell.
        if (HasFailure()) return;
    }
}

TEST(CalendarLayout, PagingBackwardFortyYearsKeepsTheWeekdays) {
    // Day 1 exists in every month, so a blue cell is expected on each page, while a filler "1" at
    // the end of the grid must stay white. The first page back is February 2040, a leap month.
    Form1 form(QDate(2040, 3, 1));
    QDate shown(2040, 3, 1);
    for (int page = 0; page < 480; ++page) {
        form.Command2_Click();
        shown = shown.addMonths(-1);
        expectMonth(form, shown.year(), shown.month(), 1);
        if (HasFailure()) return;
    }
}

// A month written out by hand, independent of expectedLayout. Cell indexes count from 0, and the
// two filler lists hold the numbers in the order they are shown.
struct MonthCase {
    const char* name;
    QDate openedOn;
    int lastDay;
    int lastDayCell;             // index of the last day
    std::vector<int> fillersBefore;
    std::vector<int> fillersAfter;
};

TEST(CalendarLayout, MonthsAtTheEdgesOfTheRules) {
    const std::vector<MonthCase> cases = {
        {"February 2009 starts on a Sunday", QDate(2009, 2, 10), 28, 27, {}, {}},
        {"February 2011 has 28 days", QDate(2011, 2, 1), 28, 29, {30, 31}, {1, 2, 3, 4, 5}},
        {"February 1900 has 28 days", QDate(1900, 2, 1), 28, 31, {28, 29, 30, 31}, {1, 2, 3}},
        {"February 2000 has 29 days", QDate(2000, 2, 1), 29, 30, {30, 31}, {1, 2, 3, 4}},
        {"February 2012 has 29 days", QDate(2012, 2, 1), 29, 31, {29, 30, 31}, {1, 2, 3}},
        {"January 2011, 31 days from a Saturday", QDate(2011, 1, 5), 31, 36, {26, 27, 28, 29, 30, 31}, {1, 2, 3, 4, 5}},
        {"November 2010, 30 days from a Monday", QDate(2010, 11, 5), 30, 30, {31}, {1, 2, 3, 4}},
        {"May 2011 starts on a Sunday", QDate(2011, 5, 7), 31, 30, {}, {1, 2, 3, 4}},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form1 form(c.openedOn);
        // The number of fillers in front is also the index of day 1: six of them in January 2011
        // put the 1st in cell 6.
        const int before = int(c.fillersBefore.size());
        for (int i = 0; i < before; ++i) {
            EXPECT_EQ(form.dayCell(i)->text(), QString::number(c.fillersBefore[i]));
            EXPECT_EQ(platform::foreColor(form.dayCell(i)), kYellow);
        }
        EXPECT_EQ(form.dayCell(before)->text(), "1");
        EXPECT_EQ(form.dayCell(c.lastDayCell)->text(), QString::number(c.lastDay));
        EXPECT_NE(platform::foreColor(form.dayCell(c.lastDayCell)), kYellow);
        const int after = int(c.fillersAfter.size());
        for (int i = 0; i < after; ++i)
            EXPECT_EQ(form.dayCell(c.lastDayCell + 1 + i)->text(), QString::number(c.fillersAfter[i]));
        // The rest of the grid must be blank. February 2009 leaves cells 28 to 41, while January
        // 2011 starts this loop at 36 + 1 + 5 = 42 and has none.
        for (int k = c.lastDayCell + 1 + after; k < 42; ++k) EXPECT_EQ(form.dayCell(k)->text(), "") << k;
        expectMonth(form, c.openedOn.year(), c.openedOn.month(), c.openedOn.day());
    }
}

int blueCells(const Form1& form) {
    int blue = 0;
    for (int k = 0; k < 42; ++k) blue += backColor(form.dayCell(k)) == kBlue;
    return blue;
}

TEST(CalendarPaging, TodayTheThirtyFirstThroughAThirtyDayMonth) {
    Form1 form(QDate(2011, 8, 31));
    EXPECT_EQ(blueCells(form), 1);
    form.Command1_Click();  // September: 30 days
    EXPECT_EQ(blueCells(form), 0);
    // September has no 31st, but 31 August stands in cell 3 as a filler and must not turn blue.
    expectMonth(form, 2011, 9, 31);
    form.Command1_Click();  // October
    EXPECT_EQ(blueCells(form), 1);
    // 1 October 2011 is a Saturday, column 6, so the 31st is in cell 6 + 30 = 36.
    EXPECT_EQ(form.dayCell(QDate(2011, 10, 1).dayOfWeek() % 7 + 30)->text(), "31");
    EXPECT_EQ(backColor(form.dayCell(QDate(2011, 10, 1).dayOfWeek() % 7 + 30)), kBlue);
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" 当前日期 2011\\8\\31"));
}

TEST(CalendarPaging, DecemberToJanuaryAndBackKeepsTheCaption) {
    Form1 form(QDate(2011, 12, 7));
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" 当前日期 2011\\12\\7"));
    // Goes through the real buttons to prove they are connected to paging; the later steps call
    // the slots directly.
    form.findChild<QPushButton*>("Command1")->click();
    expectMonth(form, 2012, 1, 7);
    form.findChild<QPushButton*>("Command2")->click();
    expectMonth(form, 2011, 12, 7);
    form.Command2_Click();
    form.Command1_Click();
    form.Command1_Click();
    expectMonth(form, 2012, 1, 7);
    form.Command2_Click();
    form.Command2_Click();
    expectMonth(form, 2011, 11, 7);
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" 当前日期 2011\\12\\7"));
}

TEST(CalendarClicks, ASingleClickMovesTheBlueUntilTheNextPage) {
    Form1 form(QDate(2011, 1, 5));
    // In January 2011 cell 40 is the filler for 4 February, so a filler takes the blue as well,
    // and cell 10 with the 5th has to give it up.
    QTest::mouseClick(form.dayCell(40), Qt::LeftButton);
    for (int k = 0; k < 42; ++k) EXPECT_EQ(backColor(form.dayCell(k)), k == 40 ? kBlue : kWhite) << k;
    form.Command1_Click();
    EXPECT_EQ(backColor(form.dayCell(40)), kWhite);
}

struct PickCase {
    const char* name;
    QDate openedOn;
    // Applied before the double click, so the delivered date must come from the shown month and
    // not from openedOn.
    int pages;  // > 0 forward, < 0 back
    int cell;
    QString delivered;  // empty: the double click is refused
};

TEST(CalendarClicks, ADoubleClickDeliversTheDateOfTheCell) {
    const std::vector<PickCase> cases = {
        {"a day of the month", QDate(2011, 12, 20), 0, 10, "2011-12-7"},
        {"a day of a paged month", QDate(2011, 11, 3), 1, 10, "2011-12-7"},
        {"the month before's filler", QDate(2011, 12, 7), 0, 0, "2011-11-27"},
        {"the year before's filler", QDate(2011, 1, 9), 0, 5, "2010-12-31"},
        {"the month after's filler", QDate(2012, 1, 9), 0, 31, "2012-2-1"},
        {"the year after's filler", QDate(2010, 12, 9), 0, 34, "2011-1-1"},
        {"an empty cell of the fifth row", QDate(2009, 2, 3), 0, 28, ""},
        {"an empty cell of the sixth row", QDate(2011, 12, 7), 0, 41, ""},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made on the heap because an accepted pick closes the form and leaves its end to the
        // deferred deletes; the test deletes it directly when the pick is refused.
        auto* form = new Form1(c.openedOn);
        form->show();
        for (int i = 0; i < c.pages; ++i) form->Command1_Click();
        for (int i = 0; i > c.pages; --i) form->Command2_Click();
        QSignalSpy picked(form, &Form1::datePicked);
        QSignalSpy closing(form, &Form1::unloading);
        QTest::mouseDClick(form->dayCell(c.cell), Qt::LeftButton);
        if (c.delivered.isEmpty()) {
            EXPECT_EQ(picked.count(), 0);
            EXPECT_EQ(closing.count(), 0);
            EXPECT_TRUE(form->isVisible());
            delete form;
        } else {
            ASSERT_EQ(picked.count(), 1);
            EXPECT_EQ(picked.at(0).at(0).toString(), c.delivered);
            EXPECT_EQ(closing.count(), 1);
            EXPECT_FALSE(form->isVisible());
            // Has to be the last step here: it runs the pending deferred deletes, after which the
            // form must not be touched.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST(CalendarWindow, GeometryAndCaptionBar) {
    Form1 form(QDate(2011, 5, 7));
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" 当前日期 2011\\5\\7"));
    EXPECT_EQ(form.findChild<QLabel*>("Label1")->text(), QStringLiteral("2011 年 5月"));
    EXPECT_EQ(form.size(), platform::twipsToPixels(3345, 2385));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Cell 41 is row 5, column 6. With steps of 360 and 240 twips that gives left 2640 and top
    // 2040.
    const platform::TwipsRect lastCell{480 + 360 * 6, 840 + 240 * 5, 255, 255};
    EXPECT_EQ(platform::twipsGeometry(form.findChild<QWidget*>("Label3(41)")), lastCell);
}

}  // namespace
}  // namespace dialogs
