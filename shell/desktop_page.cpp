#include "shell/desktop_page.h"

#include "assets/pictures.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "shell/money_text.h"
#include "store/date_text.h"

namespace shell {

namespace {

// Previous month's figures in the left column, the current month's in the right one, each in
// the order srb, zcb, ysb, jrb, jcb.
struct FigureLabel {
    const char* name;
    int left, top, width;
};
// kFigures, figures_ and totals_ are matched by index, so changing the order here would show a
// total in the wrong label. Positions are in twips.
constexpr FigureLabel kFigures[10] = {
    {"Label25", 2280, 1200, 1215}, {"Label27", 2280, 2160, 1215}, {"Label28", 2280, 3120, 1215},
    {"Label29", 2280, 4080, 1215}, {"Label30", 2280, 4920, 1215}, {"Label31", 6000, 1200, 1215},
    {"Label32", 6000, 2160, 1215}, {"Label33", 6000, 3120, 1095}, {"Label34", 6000, 4080, 1095},
    {"Label35", 6000, 4920, 1095},
};

QFont figureFont() { return platform::songTi(10.5, true); }

}  // namespace

QString scheduleListText(const std::vector<QString>& contents) {
    if (contents.empty()) return QStringLiteral("您还未添加今日日程！");
    QString text;
    // Entries are numbered from 1 and each ends in a line break: two entries give 日程 1 and 日程 2 on
    // separate lines.
    for (size_t i = 0; i < contents.size(); ++i)
        text += QStringLiteral("日程 %1：").arg(i + 1) + contents[i] + QStringLiteral("\r\n");
    return text;
}

DesktopPage::DesktopPage(Form2& form) : form_(form) {
    platform::Frame* frame = form.frame(QStringLiteral("Frame13"));
    image2_ = new platform::Image(frame, QStringLiteral("Image2"));
    platform::placeTwips(image2_, 0, 0, 11505, 6180);
    setPicture(QPixmap::fromImage(assets::desktopPicture(platform::twipsToPixels(11505, 6180))));
    for (size_t i = 0; i < figures_.size(); ++i) {
        const auto& f = kFigures[i];
        auto* label = new platform::Label(frame, QString::fromLatin1(f.name));
        label->setFont(figureFont());
        label->setWordWrap(false);
        platform::placeTwips(label, f.left, f.top, f.width, 255);
        figures_[i] = label;
    }
    schedule_ = new platform::Label(frame, QStringLiteral("Label36"));
    schedule_->setFont(platform::songTi(9));
    platform::placeTwips(schedule_, 8160, 1680, 2775, 3855);
}

void DesktopPage::open(int16_t) {
    showMonthTotals();
    listTodaysSchedule();
}

void DesktopPage::setPicture(const QPixmap& picture) { image2_->setPicture(picture); }

void DesktopPage::computeMonthTotals() {
    // The shell:: prefix is needed: inside the class the plain name finds this member, which takes
    // no arguments.
    totals_ = shell::computeMonthTotals(form_.Adodc1(), todayValue());
    showMonthTotals();
}

void DesktopPage::showMonthTotals() {
    // A sum too long for its label (up to the money type's largest) shows whole in a smaller size.
    for (size_t i = 0; i < figures_.size(); ++i)
        platform::setTextShrunkToFit(figures_[i], moneyYuan(totals_[i]), figureFont());
}

void DesktopPage::listTodaysSchedule() {
    // Today's date is the program's own text, not the user's.
    const std::string sql = "select * from rcb where 日程日期= #" + store::dateText(todayValue()) + "# ";
    std::vector<QString> contents;
    auto& data = form_.Adodc1();
    data.setRecordSource(sql);
    data.refresh();
    auto& records = data.recordset();
    // An empty result skips the loop, and scheduleListText() then supplies its no-entries text.
    for (records.moveFirst(); !records.eof(); records.moveNext())
        contents.push_back(QString::fromStdString(records.text("日程内容")));
    schedule_->setText(scheduleListText(contents));
}

}  // namespace shell
