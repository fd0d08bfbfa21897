/*
 * Fills one bar chart with account balances, monthly totals or totals per item, all read through
 * the form's Adodc1. A click on a choice runs its query, for the monthly charts after rebuilding a
 * work table, and draw turns the records into points for msc1_. itemChart also shows the date
 * query and keeps its side in chartSide_, which Command25_Click reads to pick the table. A query
 * that fails or finds nothing leaves the bars and the title as they were.
 */
#include "ledger/chart_page.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "dialogs/input_dialogs.h"
#include "ledger/chart_control.h"
#include "ledger/money.h"
#include "ledger/work_tables.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "platform/msgbox.h"
#include "shell/main_window.h"
#include "shell/store_failure.h"
#include "store/convert.h"
#include "store/paths.h"

namespace ledger {

namespace {

const QColor kWhite(255, 255, 255);

// A month key's (year, month), for putting the monthly points in calendar order.
std::pair<int, int> monthOrder(const QString& key) {
    // As plain text "2011-10" sorts before "2011-5"; as number pairs (2011, 5) comes before (2011,
    // 10). A key without exactly two parts gives (0, 0) and so goes to the front, and a part that
    // is no number counts as 0.
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() != 2) return {0, 0};
    return {parts[0].toInt(), parts[1].toInt()};
}

}  // namespace

// Builds the fixed widgets once; open only places and shows the outer frame. Frame1 and Frame12
// must exist before the boxes, the button and the chart that are put inside them.
ChartPage::ChartPage(shell::Form2& form) : form_(form), frame15_(form.frame(QStringLiteral("Frame15"))) {
    platform::setBackColor(frame15_, kWhite);
    auto frame = [](QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h) {
        auto* made = new platform::Frame(parent, name, caption);
        platform::placeTwips(made, l, t, w, h);
        platform::setBackColor(made, kWhite);
        return made;
    };
    platform::Frame* frame11 = frame(frame15_, QStringLiteral("Frame11"), QString(), 240, 240, 11055, 615);
    struct Choice {
        const char* name;
        const char* caption;
        int left, width;
        void (ChartPage::*click)();
    };
    const Choice choices[] = {
        {"Option10", "账户对比分析", 120, 1815, &ChartPage::Option10_Click},
        {"Option11", "年度收入统计", 2280, 1815, &ChartPage::Option11_Click},
        {"Option12", "年度年支出统计", 4560, 2055, &ChartPage::Option12_Click},
        {"Option13", "收入分类统计", 7080, 1815, &ChartPage::Option13_Click},
        {"Option15", "支出分类统计", 9120, 1815, &ChartPage::Option15_Click},
    };
    for (const Choice& choice : choices) {
        auto* option = new platform::OptionButton(frame11, QString::fromLatin1(choice.name), QString::fromUtf8(choice.caption));
        platform::placeTwips(option, choice.left, 240, choice.width, 255);
        platform::setBackColor(option, kWhite);
        // The handler is copied into the lambda because choices is gone once the constructor
        // returns. The lambda also holds this, so the page must outlive the frame's clicks.
        QObject::connect(option, &platform::OptionButton::Click, frame11, [this, click = choice.click] { (this->*click)(); });
        // Only this button is kept, since open has to select it; the others are reached through
        // their clicks alone.
        if (choice.click == &ChartPage::Option10_Click) option10_ = option;
    }

    frame1_ = frame(frame15_, QStringLiteral("Frame1"), QStringLiteral("查询"), 5280, 840, 6135, 615);
    auto label = [this](const QString& name, const QString& caption, int left, int width) {
        auto* made = new platform::Label(frame1_, name, caption);
        platform::placeTwips(made, left, 240, width, 255);
    };
    auto dateBox = [this](const QString& name, const QString& placeholder, int left) {
        // The box starts with these words as its real text, not as a Qt placeholder.
        // Command25_Click compares with the same words to tell that no date was chosen, so both
        // places must change together.
        auto* box = new QLineEdit(placeholder, frame1_);
        box->setObjectName(name);
        platform::placeTwips(box, left, 240, 1215, 270);
        return box;
    };
    label(QStringLiteral("Label13"), QStringLiteral("在"), 720, 255);
    text1_ = dateBox(QStringLiteral("Text1"), QStringLiteral("日期1"), 1080);
    label(QStringLiteral("Label14"), QStringLiteral("和"), 2400, 255);
    text2_ = dateBox(QStringLiteral("Text2"), QStringLiteral("日期2"), 2760);
    label(QStringLiteral("Label15"), QStringLiteral("之间"), 4080, 495);
    auto* query = new platform::CommandButton(frame1_, QStringLiteral("Command25"), QStringLiteral("查询"));
    platform::placeTwips(query, 5040, 240, 615, 255);
    QObject::connect(query, &QPushButton::clicked, frame1_, [this] { Command25_Click(); });
    QObject::connect(platform::mouse(text1_), &platform::MouseEvents::Click, frame1_, [this] { Text1_Click(); });
    QObject::connect(platform::mouse(text2_), &platform::MouseEvents::Click, frame1_, [this] { Text2_Click(); });
    // Hidden until itemChart shows it, so a query can't be clicked before chartSide_ is set to 1
    // or 2.
    frame1_->hide();

    frame12_ = frame(frame15_, QStringLiteral("Frame12"), QString(), 360, 1440, 11055, 4695);
    msc1_ = new ChartControl(frame12_, QStringLiteral("MSC1"));
    platform::placeTwips(msc1_, 120, 240, 10815, 4335);
}

void ChartPage::open(int16_t) {
    platform::placeTwips(frame15_, 120, 1680, 11655, 6225);
    frame15_->show();
    {
        // Selecting the button must not run Option10_Click through its signal; the direct call
        // below then draws the chart once.
        const QSignalBlocker quiet(option10_);
        option10_->setValue(true);
    }
    Option10_Click();
}

// Expects a refreshed data control with the label in column 0 and the value in column 1. After
// tells what led here: it picks the message for an empty result and whether the title changes.
void ChartPage::draw(store::DataControl& data, After after, const QString& caption, bool byMonth) {
    store::Recordset& result = data.recordset();
    if (result.recordCount() == 0) {
        if (after == After::Choice)
            platform::MsgBox(QStringLiteral("目前没有提供给图表统计的记录数据！"), 64, QStringLiteral("提示"));
        else
            platform::MsgBox(QStringLiteral("当前日期范围内不存在记录"), 64, QStringLiteral("查询提示"));
        return;
    }
    std::vector<ChartPoint> points;
    points.reserve(result.recordCount());
    // Each record becomes a point, even when its value is no number: that bar gets 0 instead of
    // being left out.
    for (result.moveFirst(); !result.eof(); result.moveNext())
        points.push_back(
            {QString::fromStdString(result.text(size_t(0))), store::numberOf(result.value(size_t(1))).value_or(0)});
    // The keys come from the query as text, so the calendar order is made here. The sort is
    // stable: keys that compare equal, such as two unreadable ones, keep the order of the query.
    if (byMonth)
        std::stable_sort(points.begin(), points.end(), [](const ChartPoint& a, const ChartPoint& b) {
            return monthOrder(a.label) < monthOrder(b.label);
        });
    msc1_->setData(points);
    // A date query narrows the chart already chosen, so it leaves that chart's title and its empty
    // caption is not used.
    if (after == After::Choice) frame12_->setTitle(caption);
}

void ChartPage::Option10_Click() {
    // The date query works only on the per-item charts, so the other choices put it away, even
    // when their own query then fails.
    frame1_->hide();
    store::DataControl& data = form_.Adodc1();
    if (!shell::refreshOrShowFailure(data, "select 账户名称,余额 from zhb")) return;
    draw(data, After::Choice, QStringLiteral("账户对比分析"));
}

void ChartPage::Option11_Click() { monthlyChart(true, QStringLiteral("年度收入统计")); }

void ChartPage::Option12_Click() { monthlyChart(false, QStringLiteral("年度年支出统计")); }

void ChartPage::monthlyChart(bool income, const QString& caption) {
    frame1_->hide();
    store::DataControl& data = form_.Adodc1();
    try {
        // The work table has to be rebuilt first: it holds month keys in 时间 where the ledger holds
        // dates, and only that lets "group by 时间" add up whole months. Rebuilding at each click
        // also brings in ledger changes made since the last one.
        rebuildWorkTable(monthlyChartCopy(income), store::connectionString());
        data.setConnectionString(store::connectionString());
        data.setRecordSource(income ? "select 时间,sum(金额)as 金额 from nsrb group by 时间"
                                    : "select 时间,sum(金额)as 金额 from nzcb group by 时间");
        data.refresh();
    } catch (const std::exception& failure) {
        shell::showStoreFailure(failure);
        return;
    }
    draw(data, After::Choice, caption, true);
}

void ChartPage::Option13_Click() { itemChart(1, QStringLiteral("收入分类统计")); }

void ChartPage::Option15_Click() { itemChart(2, QStringLiteral("支出分类统计")); }

void ChartPage::itemChart(int16_t side, const QString& caption) {
    frame1_->show();
    // Set before the query runs, so the date query follows the side chosen last even if this chart
    // fails to load. 1 reads srb, any other value zcb.
    chartSide_ = side;
    store::DataControl& data = form_.Adodc1();
    if (!shell::refreshOrShowFailure(data, side == 1 ? "select 项目,sum(金额) as 总金额 from srb group by 项目"
                                                      : "select 项目,sum(金额) as 总金额 from zcb group by 项目"))
        return;
    draw(data, After::Choice, caption);
}

void ChartPage::Text1_Click() { dialogs::openCalendar(1); }

void ChartPage::Text2_Click() { dialogs::openCalendar(2); }

void ChartPage::Command25_Click() {
    // The calendar is put away before any message or query, whatever the boxes hold.
    dialogs::hideCalendar();
    if (text1_->text() == QStringLiteral("日期1") || text2_->text() == QStringLiteral("日期2")) {
        platform::MsgBox(QStringLiteral("请选择两个日期"), 64, QStringLiteral("输入提示"));
        return;
    }
    const auto first = store::parseDate(text1_->text().toStdString());
    const auto last = store::parseDate(text2_->text().toStdString());
    if (!first || !last) {
        // When neither text is a date, the first box is the one named.
        const QString bad = first ? text2_->text() : text1_->text();
        platform::MsgBox(QStringLiteral("“%1”不是有效的日期，请点击日期框，在日历中双击选择日期。").arg(bad), 64,
                         QStringLiteral("输入提示"));
        return;
    }
    // Both days count whole: from the first day's midnight to just before the day after the last.
    const jet::DateTime from{std::floor(first->days)};
    // Days are whole numbers and the time of day is the fraction, so adding 1 takes in the whole
    // last day: from day 5 to day 7 gives 5 <= 时间 < 8, and a record at 7.75 counts. The same date
    // in both boxes covers one full day; dates in reverse order match nothing and end in draw's
    // message.
    const jet::DateTime until{std::floor(last->days) + 1};
    store::DataControl& data = form_.Adodc1();
    if (!shell::refreshOrShowFailure(
            data,
            chartSide_ == 1 ? "select 项目,sum(金额) as 总金额 from srb where 时间 >= ? and 时间 < ? group by 项目"
                            : "select 项目,sum(金额) as 总金额 from zcb where 时间 >= ? and 时间 < ? group by 项目",
            {jet::Value(from), jet::Value(until)}))
        return;
    draw(data, After::Query, QString());
}

}  // namespace ledger
