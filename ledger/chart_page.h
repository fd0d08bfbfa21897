#pragma once
// The chart page 图表分析 (Frame15): one of five charts in MSC1 — the savings accounts' balances,
// income or expenses per month (all years), income or expenses per item — and, for the two
// per-item charts, the query between two dates picked from the calendar.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/frame_page.h"

class QLineEdit;

namespace platform {
class CommandButton;
class Frame;
class OptionButton;
}  // namespace platform

namespace shell {
class Form2;
}

namespace store {
class DataControl;
}

namespace ledger {

class ChartControl;

class ChartPage : public shell::FramePage {
public:
    explicit ChartPage(shell::Form2& form);

    // Label12_Click after the page switch: the account chart.
    void open(int16_t code) override;

    void Option10_Click();  // 账户对比分析
    void Option11_Click();  // 年度收入统计
    void Option12_Click();  // 年度年支出统计
    void Option13_Click();  // 收入分类统计
    void Option15_Click();  // 支出分类统计
    void Text1_Click();
    void Text2_Click();
    void Command25_Click();  // 查询

    int16_t chartSide() const { return chartSide_; }
    ChartControl* chart() const { return msc1_; }

private:
    enum class After { Choice, Query };
    void monthlyChart(bool income, const QString& caption);
    void itemChart(int16_t side, const QString& caption);
    // Draws the query's result, or tells that there is none and keeps what was shown.
    void draw(store::DataControl& data, After after, const QString& caption, bool byMonth = false);

    shell::Form2& form_;
    platform::Frame* frame15_;
    platform::Frame* frame1_;
    platform::Frame* frame12_;
    platform::OptionButton* option10_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    ChartControl* msc1_;
    int16_t chartSide_ = 0;
};

}  // namespace ledger
