#pragma once
// The desktop page (Frame13): the ten monthly figures over the desktop picture and today's
// schedule list.
#include <QPixmap>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "shell/frame_page.h"
#include "shell/month_totals.h"

namespace platform {
class Image;
class Label;
}

namespace shell {

class Form2;

// Label36's text for today's entries (their 日程内容 in stored order).
QString scheduleListText(const std::vector<QString>& contents);

class DesktopPage : public FramePage {
public:
    explicit DesktopPage(Form2& form);

    // Label24_Click after the switch: the kept figures and a fresh schedule list.
    void open(int16_t code) override;

    // The main window's load: the figures computed once, then shown.
    void computeMonthTotals();
    void showMonthTotals();
    void listTodaysSchedule();
    void setPicture(const QPixmap& picture);

    const MonthTotals& monthTotals() const { return totals_; }

private:
    Form2& form_;
    platform::Image* image2_;
    std::array<platform::Label*, 10> figures_{};
    platform::Label* schedule_;
    MonthTotals totals_{};
};

}  // namespace shell
