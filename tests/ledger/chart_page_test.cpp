// The chart page: the five charts, their work tables, and the query between two dates.
#include <QApplication>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>

#include "dialogs/calendar_form.h"
#include "dialogs/input_dialogs.h"
#include "ledger/chart_control.h"
#include "ledger/chart_page.h"
#include "ledger_fixture.h"
#include "shell/main_window.h"

namespace qhtest {
namespace {

using Points = std::vector<std::pair<QString, double>>;
using Texts = std::vector<std::string>;

// Tests fill the source tables, enter the page with navigate(12) and choose a chart by pressing an
// option button. They then compare the points, the caption and the message boxes. Monthly charts
// pass through a work table, nsrb or nzcb, which is checked too; the item charts can be narrowed
// by two dates and Command25. A choice or query that finds nothing leaves the chart and caption of
// the last successful one in place, so the tests look at old content as well as new.
class ChartPageTest : public LedgerTest {
protected:
    ledger::ChartPage& page() { return *dynamic_cast<ledger::ChartPage*>(main->page(QStringLiteral("Frame15"))); }
    // Copies label and value in the order the chart holds them, so comparing with a Points list
    // checks the order too. The doubles are compared exactly, without a tolerance.
    Points points() {
        Points out;
        for (const auto& point : page().chart()->data()) out.emplace_back(point.label, point.value);
        return out;
    }
    // The caption stays empty until a chart has been drawn, which lets tests tell a first opening
    // without data from a drawn chart.
    QString caption() { return control<QGroupBox>("Frame12")->title(); }
    bool queryBoxShown() { return control<QWidget>("Frame1")->isVisible(); }
    // Writes the boxes directly, without the calendar, so a test can also enter text that is no
    // date.
    void setDates(const QString& first, const QString& last) {
        control<QLineEdit>("Text1")->setText(first);
        control<QLineEdit>("Text2")->setText(last);
    }
};

// The balance drawn is the ninth value of a zhb record, and a negative balance keeps its sign. The
// date boxes hold the words 日期1 and 日期2 until a date is chosen.
TEST_F(ChartPageTest, FirstOpeningDrawsTheAccounts) {
    folder.addRow("zhb", {"工商银行", "0", "0", "0", "0", "0", "0", "0", "1200.5", "", "1"});
    folder.addRow("zhb", {"现金", "0", "0", "0", "0", "0", "0", "0", "-30", "", "2"});
    EXPECT_EQ(caption(), QString());
    main->navigate(12);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(caption(), QStringLiteral("账户对比分析"));
    EXPECT_FALSE(queryBoxShown());
    EXPECT_EQ(points(), (Points{{"工商银行", 1200.5}, {"现金", -30}}));
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("日期1"));
}

TEST_F(ChartPageTest, EmptyResultsKeepTheChart) {
    // There is income but no account, so the opening chart finds nothing and reports it, while the
    // income chart chosen next can be drawn.
    folder.addRow("srb", {"1", "2011-5-7", "工资", "公司", "100", "银行", ""});
    main->navigate(12);
    EXPECT_EQ(boxes.last().text, QStringLiteral("目前没有提供给图表统计的记录数据！"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    EXPECT_EQ(caption(), QString());
    press("Option11");
    EXPECT_EQ(caption(), QStringLiteral("年度收入统计"));
    boxes.clear();
    // A leftover work record from an earlier run: it must be cleared even though zcb has nothing
    // to replace it with, otherwise old expenses could be charted.
    folder.addRow("nzcb", {"2011-1", "5", "1"});
    press("Option12");  // an empty zcb empties nzcb and keeps the income chart
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    EXPECT_EQ(folder.rowCount("nzcb"), 0u);
    EXPECT_EQ(caption(), QStringLiteral("年度收入统计"));
    EXPECT_EQ(points(), (Points{{"2011-5", 100}}));
}

TEST_F(ChartPageTest, MonthlyChartsOnePointPerMonthOfEveryYear) {
    for (const auto& [date, amount] : std::vector<std::pair<std::string, std::string>>{
             {"2011-5-7", "100"}, {"2011-5-30", "0.1"}, {"2010-5-1", "7"}, {"2011-12-1", "0.2"}})
        folder.addRow("srb", {"1", date, "工资", "公司", amount, "银行", ""});
    main->navigate(12);
    // Presses Option11, Option10, Option11, and then Option11 once more below. The work table must
    // be rebuilt each time: adding to it would multiply the amounts and leave more than four
    // records.
    for (int round = 0; round < 3; ++round) press(round % 2 ? "Option10" : "Option11");
    press("Option11");
    // May 2011 sums to 100 + 0.1 = 100.1 and stays apart from May 2010. Months are ordered as
    // numbers; ordered as text, "2011-12" would come before "2011-5".
    EXPECT_EQ(points(), (Points{{"2010-5", 7}, {"2011-5", 100.1}, {"2011-12", 0.2}}));
    // The work table has one record per income record, in their order, numbered anew from 1
    // although the source records all carry the number 1.
    EXPECT_EQ(folder.column("nsrb", "区别"), (Texts{"1", "2", "3", "4"}));
    EXPECT_EQ(folder.column("nsrb", "时间"), (Texts{"2011-5", "2011-5", "2010-5", "2011-12"}));
    EXPECT_FALSE(queryBoxShown());
}

// The labels drawn under the chart's axis, left to right, with where they are drawn.
std::vector<std::pair<QString, QRectF>> axisLabels(ledger::ChartControl* chart) {
    const qreal axisTop = chart->chart()->plotArea().bottom();
    std::vector<std::pair<QString, QRectF>> labels;
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        // The scene holds other texts as well, so a text counts as an axis label if it is visible
        // and starts at or below the lower edge of the plot area. Scene y grows downwards.
        if (!text || !text->isVisible() || text->sceneBoundingRect().top() < axisTop) continue;
        // Zero-width spaces in a label cannot be seen but would make it differ from the plain
        // month key. A label that is empty without them counts as not drawn.
        const QString shown = text->toPlainText().remove(QChar(0x200B));
        if (!shown.isEmpty()) labels.emplace_back(shown, text->sceneBoundingRect());
    }
    // The scene does not list its items from left to right, and expectReadableLabels compares
    // label i with month i * step and with its left neighbour.
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.second.left() < b.second.left(); });
    return labels;
}

class MonthlyChartLabels : public ChartPageTest {
protected:
    // One income record in each month from January 2011 on.
    void incomeForMonths(int months) {
        // Months run on across years: i = 13 gives 2011 + 1 and 1 + 1, so "2012-2-1".
        for (int i = 0; i < months; ++i)
            folder.addRow("srb", {"S", QStringLiteral("%1-%2-1").arg(2011 + i / 12).arg(i % 12 + 1).toStdString(), "工资",
                                  "公司", "100", "银行", ""});
        main->navigate(12);
        press("Option11");
        for (int i = 0; i < 10; ++i) QApplication::processEvents();  // the chart lays itself out in steps
    }
    // Whole month keys, none touching the next, every `step`-th month from the first.
    void expectReadableLabels(int months, int step) {
        const auto labels = axisLabels(page().chart());
        // Rounds up, because the first month is labelled even when the last step is cut short: 24
        // months at step 2 give 25 / 2 = 12 labels, 120 at step 12 give 131 / 12 = 10.
        ASSERT_EQ(int(labels.size()), (months + step - 1) / step);
        for (size_t i = 0; i < labels.size(); ++i) {
            // The key is worked out from the label's position, so a shortened or skipped label
            // shows up at once: with step 6, label 3 is month 18, "2012-7".
            const int month = int(i) * step;
            EXPECT_EQ(labels[i].first, QStringLiteral("%1-%2").arg(2011 + month / 12).arg(month % 12 + 1));
            if (i > 0) {
                EXPECT_FALSE(labels[i].second.intersects(labels[i - 1].second)) << labels[i].first.toStdString();
            }
        }
    }
};

TEST_F(MonthlyChartLabels, TwoYearsShowWholeMonthsAtLeastEveryOtherMonth) {
    incomeForMonths(24);
    const int step = page().chart()->labelStep();
    EXPECT_LE(step, 2);
    expectReadableLabels(24, step);
}

TEST_F(MonthlyChartLabels, TenYearsShowWholeMonthsOnAYearlyPatternAndEveryBarTellsItsMonth) {
    incomeForMonths(120);
    const int step = page().chart()->labelStep();
    // A step that divides 12 labels the same months in each year. A step of 5 would fail, since 12
    // % 5 is 2 and the labelled months would drift.
    EXPECT_EQ(12 % step, 0) << step;
    expectReadableLabels(120, step);
    auto* series = qobject_cast<QBarSeries*>(page().chart()->chart()->series().value(0));
    ASSERT_NE(series, nullptr);
    // The signal is sent by hand, so no pointer has to hit a narrow bar. Index 77 is 77 / 12 = 6
    // years after 2011 and month 77 % 12 + 1 = 6.
    emit series->barSets().value(0)->hovered(true, 77);  // the pointer over the bar of 2017-6
    EXPECT_EQ(page().chart()->barTip(), QStringLiteral("2017-6：100.00"));
    emit series->barSets().value(0)->hovered(false, 77);
    EXPECT_EQ(page().chart()->barTip(), QString());
}

TEST_F(ChartPageTest, ItemChartsAndTheQuery) {
    folder.addRow("srb", {"1", "2011-5-1", "工资", "公司", "100", "银行", ""});
    folder.addRow("srb", {"2", "2011-5-31", "工资", "公司", "50.5", "银行", ""});
    folder.addRow("srb", {"3", "2011-6-1", "奖金", "公司", "9", "银行", ""});
    folder.addRow("zcb", {"1", "2011-5-15", "饭", "我", "12", "现金", ""});
    main->navigate(12);

    struct Case {
        const char* option;
        QString first, last;
        Points shown;
        QString message;  // empty: drawn
        QString caption;
    };
    // Both ends of the range count: the record of 2011-5-31 is in the May sum of 150.5, and a
    // range of one day finds 奖金. Words instead of dates, a range without records and a reversed
    // range all give one message and leave the whole chart standing.
    const Case cases[] = {
        {"Option13", "日期1", "日期2", {{"工资", 150.5}, {"奖金", 9}}, "请选择两个日期", "收入分类统计"},
        {"Option13", "2011-5-1", "日期2", {{"工资", 150.5}, {"奖金", 9}}, "请选择两个日期", "收入分类统计"},
        {"Option13", "2011-5-1", "2011-5-31", {{"工资", 150.5}}, "", "收入分类统计"},
        {"Option13", "2011-6-1", "2011-6-1", {{"奖金", 9}}, "", "收入分类统计"},
        {"Option13", "2012-1-1", "2012-2-1", {{"工资", 150.5}, {"奖金", 9}}, "当前日期范围内不存在记录", "收入分类统计"},
        {"Option13", "2011-6-1", "2011-5-1", {{"工资", 150.5}, {"奖金", 9}}, "当前日期范围内不存在记录", "收入分类统计"},
        {"Option15", "2011-5-1", "2011-5-31", {{"饭", 12}}, "", "支出分类统计"},
        {"Option15", "明天", "2011-5-31", {{"饭", 12}}, "“明天”不是有效的日期，请点击日期框，在日历中双击选择日期。",
         "支出分类统计"},
    };
    for (const Case& c : cases) {
        // Going through Option10 makes each case choose its item chart anew. The chart narrowed to
        // 奖金 by one case must show both items again in the next.
        press("Option10");
        press(c.option);
        EXPECT_TRUE(queryBoxShown());
        EXPECT_EQ(page().chartSide(), QString(c.option) == "Option13" ? 1 : 2);
        // Drops the boxes raised while choosing the chart, so the count below belongs to the query
        // alone.
        boxes.clear();
        setDates(c.first, c.last);
        press("Command25");
        EXPECT_EQ(points(), c.shown) << c.option << " " << c.first.toStdString() << " " << c.last.toStdString();
        EXPECT_EQ(boxes.count(), c.message.isEmpty() ? 0 : 1) << c.first.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boxes.last().text, c.message);
            // The title tells two kinds of message apart: the one starting with 当前 comes from a
            // query that ran and found nothing, the others from dates that could not be used.
            EXPECT_EQ(boxes.last().title, c.message.startsWith(QStringLiteral("当前")) ? QStringLiteral("查询提示")
                                                                                       : QStringLiteral("输入提示"));
        }
        EXPECT_EQ(caption(), c.caption);
    }
}

TEST_F(ChartPageTest, DatesComeFromTheCalendar) {
    folder.addRow("srb", {"1", "2011-5-7", "工资", "公司", "100", "银行", ""});
    main->navigate(12);
    press("Option13");
    control<QLineEdit>("Text1")->setFocus();
    page().Text1_Click();
    ASSERT_TRUE(calendarShown());
    dialogs::calendarForm()->Label3_DblClick(6);
    // One calendar serves both boxes, so this click must redirect the next pick. Otherwise the
    // second double-click would write to Text1 again and Text2 would keep its placeholder.
    page().Text2_Click();
    dialogs::calendarForm()->Label3_DblClick(6);
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("2011-5-7"));
    EXPECT_EQ(control<QLineEdit>("Text2")->text(), QStringLiteral("2011-5-7"));
    // Leaves the calendar open without a pick; the query has to close it and still use the date
    // already in Text1.
    page().Text1_Click();
    press("Command25");
    EXPECT_FALSE(calendarShown());
    EXPECT_EQ(points(), (Points{{"工资", 100}}));
    // The dates stay across chart choices and page switches.
    main->navigate(24);
    main->navigate(12);
    EXPECT_EQ(control<QLineEdit>("Text2")->text(), QStringLiteral("2011-5-7"));
}

}  // namespace
}  // namespace qhtest
