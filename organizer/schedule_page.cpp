// SchedulePage: the page of Frame17.
#include "organizer/schedule_page.h"

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/input_dialogs.h"
#include "organizer/reminder_clock.h"
#include "organizer/schedule_records.h"
#include "platform/controls.h"
#include "platform/media_player.h"
#include "platform/msgbox.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "shell/clock.h"
#include "shell/main_window.h"
#include "shell/store_failure.h"

namespace organizer {

namespace {

const QColor kWhite(255, 255, 255);
constexpr int kNotice = platform::MsgStyle::Information;

// The list starts with no items, just the starting text; open() adds them. The user may also type
// freely, so code reading these boxes takes currentText() and must not count on it being one of
// the items.
QComboBox* editableList(QWidget* parent, const char* name, const QString& text, int left, int width) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // The text goes into the line edit that setEditable(true) creates, so this call has to come
    // after it.
    list->setEditText(text);
    platform::placeTwips(list, left, 240, width, 300);
    return list;
}

// Items added to an editable list leave the text shown as it was.
void fillList(QComboBox* list, const QStringList& items) {
    // open() can run many times; a list that already has its items must not get them twice.
    if (list->count() > 0) return;
    // Qt makes the first item added to an empty combo box the current one and shows it, which
    // would overwrite the text. It is kept here and put back after the items are in.
    const QString shown = list->currentText();
    list->addItems(items);
    list->setEditText(shown);
}

// Both ends are included and nothing is padded: numbers(0, 23) gives 24 items, "0" to "23".
QStringList numbers(int first, int last) {
    QStringList items;
    for (int n = first; n <= last; ++n) items << QString::number(n);
    return items;
}

// The text without the blanks at either end (line ends stay).
QString withoutOuterBlanks(const QString& text) {
    // [first, last) is the part kept. For a text of blanks alone, first runs up to last, the
    // second loop stops at once and the result is empty.
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' ')) ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

}  // namespace

SchedulePage::SchedulePage(shell::Form2& form) : form_(form) {
    build();
    // The clock is given frame17_ and mm1_, which are null until build() has run.
    clock_ = std::make_unique<ReminderClock>(form, frame17_, mm1_);
}

// Defined here because unique_ptr needs the complete ReminderClock to delete it, and the header
// only declares that class.
SchedulePage::~SchedulePage() = default;

void SchedulePage::build() {
    frame17_ = form_.frame(QStringLiteral("Frame17"));
    label3_ = new platform::Label(frame17_, QStringLiteral("Label3"));
    platform::placeTwips(label3_, 4080, 360, 2175, 375);
    check1_ = new platform::CheckBox(frame17_, QStringLiteral("Check1"), QStringLiteral("登陆定时提醒日程"));
    platform::placeTwips(check1_, 8160, 240, 1815, 255);
    // The frame is the context object, so the connection ends with it. The lambda holds a bare
    // this, so the page has to exist for as long as clicks can arrive.
    QObject::connect(check1_, &platform::CheckBox::Click, frame17_, [this] { remindSwitchClick(check1_); });

    text3_ = new platform::MultiLineTextBox(frame17_, QStringLiteral("Text3"));
    platform::placeTwips(text3_, 120, 720, 9735, 3735);
    QObject::connect(text3_, &platform::MultiLineTextBox::KeyPress, frame17_,
                     [this](int key) { Text3_KeyPress(key); });

    // Returns the button so that the caller can connect it. Only Command28 is also kept in a
    // member, since the handlers enable and disable it later.
    auto button = [](QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                     int height) {
        auto* made = new platform::CommandButton(parent, QString::fromLatin1(name), QString::fromUtf8(caption));
        made->setBackColor(kWhite);
        platform::placeTwips(made, left, top, width, height);
        return made;
    };
    QObject::connect(button(frame17_, "Command26", "添加新日程", 10200, 840, 1215, 375), &QPushButton::clicked,
                     frame17_, [this] { Command26_Click(); });
    QObject::connect(button(frame17_, "Command27", "查看今日日程", 10200, 1560, 1215, 375), &QPushButton::clicked,
                     frame17_, [this] { Command27_Click(); });
    command28_ = button(frame17_, "Command28", "保存日程和设置", 9960, 5520, 1455, 375);
    QObject::connect(command28_, &QPushButton::clicked, frame17_, [this] { Command28_Click(); });

    // The same player serves the audition from Combo1 and is handed to the reminder clock, so
    // stopping or closing it affects both.
    mm1_ = new platform::MediaPlayer(frame17_, QStringLiteral("MM1"));
    platform::placeTwips(mm1_, 10080, 2520, 3540, 330);
    mm1_->hide();

    auto* frame18 = new platform::Frame(frame17_, QStringLiteral("Frame18"), QStringLiteral("提醒设置"));
    platform::placeTwips(frame18, 120, 4680, 9735, 1215);
    auto caption = [frame18](const char* name, const char* text, int left, int width) {
        auto* label = new platform::Label(frame18, QString::fromLatin1(name), QString::fromUtf8(text));
        // Label wraps by default; a caption slightly wider than its box would otherwise break onto
        // a second line.
        label->setWordWrap(false);
        platform::placeTwips(label, left, 360, width, 255);
    };
    caption("Label9", "日期设置：", 120, 975);
    text4_ = new QLineEdit(frame18);
    text4_->setObjectName(QStringLiteral("Text4"));
    platform::placeTwips(text4_, 1080, 240, 1815, 375);
    // QLineEdit has no click signal of its own, so the click comes through platform::mouse.
    QObject::connect(platform::mouse(text4_), &platform::MouseEvents::Click, frame18, [this] { Text4_Click(); });
    caption("Label18", "时间设置：", 3120, 975);
    combo3_ = editableList(frame18, "Combo3", QStringLiteral("0"), 4200, 615);
    caption("Label19", "时", 5040, 255);
    combo4_ = editableList(frame18, "Combo4", QStringLiteral("0"), 5400, 615);
    caption("Label45", "分", 6120, 255);
    caption("Label46", "音乐：", 6600, 615);
    combo1_ = editableList(frame18, "Combo1", QStringLiteral("音乐1"), 7320, 1215);
    // activated is sent only for a choice made by the user, so filling the list or setting its
    // text from code starts no music.
    QObject::connect(combo1_, &QComboBox::activated, frame18, [this] { Combo1_Click(); });
    QObject::connect(button(frame18, "Command29", "确定音乐", 8640, 240, 855, 255), &QPushButton::clicked, frame18,
                     [this] { Command29_Click(); });
    label22_ = new platform::Label(frame18, QStringLiteral("Label22"));
    platform::placeTwips(label22_, 120, 720, 7575, 375);
}

// Check8 belongs to another page, so it can be looked up only once the pages exist. Without such a
// box nothing is connected.
void SchedulePage::pagesBuilt() {
    if (auto* check8 = form_.findChild<platform::CheckBox*>(QStringLiteral("Check8")))
        QObject::connect(check8, &platform::CheckBox::Click, frame17_, [this, check8] { remindSwitchClick(check8); });
}

// Numbering starts again at 1 and the content is emptied, while the date, time and music boxes
// keep what they show.
void SchedulePage::open(int16_t) {
    mm1_->hide();
    QStringList music;
    for (int n = 1; n <= 5; ++n) music << QStringLiteral("音乐%1").arg(n);
    fillList(combo1_, music);
    fillList(combo3_, numbers(0, 23));
    fillList(combo4_, numbers(0, 59));
    scheduleNo_ = 1;
    label3_->setText(QStringLiteral("日程安排1"));
    text3_->setText(QString());
}

// Emptiness is tested before the date, so an empty date box gets the first message and not the one
// about an invalid date.
bool SchedulePage::entryAcceptable() {
    if (text3_->text().isEmpty() || text4_->text().isEmpty()) {
        platform::MsgBox(QStringLiteral("日程安排和提醒日期不能为空，请输入提醒内容！"), kNotice, QStringLiteral("提示"));
        return false;
    }
    if (!scheduleDate(text4_->text())) {
        platform::MsgBox(notADateMessage(text4_->text()), kNotice, QStringLiteral("提示"));
        return false;
    }
    return true;
}

// withTime decides what is stored as the setting date: Command28 passes true and records the
// present moment, Command26 passes false and records today's date.
bool SchedulePage::recordShownEntry(bool withTime) {
    const ScheduleEntry entry{scheduleNo_,          text4_->text(),  combo3_->currentText(),
                              combo4_->currentText(), text3_->text(), combo1_->currentText()};
    return shell::runOrShowFailure(QStringLiteral("保存日程"), [&] {
        recordEntry(form_.Adodc1(), entry, withTime ? shell::nowValue() : shell::todayValue());
    });
}

// scheduleSaved_ gives this button two roles. At 1 the shown text is done with, so the click
// begins the next entry: number 1 becomes 2 and the label reads 日程2. At 0 it offers to save what
// is shown, and moving on takes another click.
void SchedulePage::Command26_Click() {
    if (scheduleSaved_ == 1) {
        command28_->setEnabled(true);
        ++scheduleNo_;
        label3_->setText(QStringLiteral("日程%1").arg(scheduleNo_));
        scheduleSaved_ = 0;
        text3_->setText(QString());
        return;
    }
    if (text3_->text().isEmpty()) {
        platform::MsgBox(QStringLiteral("当前您可以在左侧添加新的日程安排！"), kNotice, QStringLiteral("操作提示"));
        return;
    }
    // Any answer but Yes discards the text; the entry number stays the same.
    if (platform::MsgBox(QStringLiteral("是否保存当前安排"), platform::MsgStyle::Question | platform::MsgStyle::YesNo,
                         QStringLiteral("提醒")) != platform::MsgResult::Yes) {
        text3_->setText(QString());
        return;
    }
    // The check runs first and reports its own message, so a rejected entry never reaches the
    // store. After either failure the text stays for correction and scheduleSaved_ stays 0.
    if (!entryAcceptable() || !recordShownEntry(false)) return;
    scheduleSaved_ = 1;
    platform::MsgBox(QStringLiteral("当前记录以保存！"), kNotice, QStringLiteral("提示"));
    // Keeps Command28 from recording the same entry a second time; beginning the next entry
    // enables it again.
    command28_->setEnabled(false);
}

// The list is shown in the entry's own text box. Marking it saved and disabling Command28 keeps
// the list from being recorded as an entry, and the next Command26 click clears it. If reading
// fails, the box and both states stay as they were.
void SchedulePage::Command27_Click() {
    QString lines;
    if (!shell::runOrShowFailure(QStringLiteral("查看今日日程"),
                                 [&] { lines = todaysScheduleLines(form_.Adodc1(), shell::todayValue()); }))
        return;
    text3_->setText(lines.isEmpty() ? QStringLiteral("您还未添加今日日程！") : lines);
    command28_->setEnabled(false);
    scheduleSaved_ = 1;
}

void SchedulePage::Command28_Click() {
    dialogs::unloadCalendar();
    if (!entryAcceptable() || !recordShownEntry(true)) return;
    scheduleSaved_ = 1;
    form_.Timer2()->start(1000);
    command28_->setEnabled(false);
    // The entry is stored and the timer started by now, so a failure here loses only the switch
    // setting and the success message.
    if (!shell::runOrShowFailure(QStringLiteral("保存提醒设置"),
                                 [&] { storeRemindFlag(form_.Adodc1(), check1_->value() == 1); }))
        return;
    platform::MsgBox(QStringLiteral("保存成功！"), kNotice, QStringLiteral("保存提示"));
}

// Only shows the choice and ends the audition; nothing is stored. With 2011-12-7, 8, 30 and 音乐2
// the label reads 设置为：2011-12-7日8时 30分，提醒音乐为：音乐2.
void SchedulePage::Command29_Click() {
    dialogs::unloadCalendar();
    label22_->setText(QStringLiteral("设置为：") + text4_->text() + QStringLiteral("日") + combo3_->currentText() +
                      QStringLiteral("时 ") + combo4_->currentText() + QStringLiteral("分，提醒音乐为：") +
                      combo1_->currentText());
    mm1_->stop();
}

void SchedulePage::Combo1_Click() {
    dialogs::unloadCalendar();
    // The previous music is closed before the player is given another file name.
    mm1_->close();
    mm1_->setFileName(musicFile(combo1_->currentText()));
    mm1_->open();
    mm1_->play();
}

void SchedulePage::Text3_KeyPress(int keyAscii) {
    constexpr int kBackspace = 8;
    const auto counter = [this](qsizetype n) { label3_->setText(QStringLiteral("当前字数%1").arg(n)); };
    // The key being handled is counted on top of the text: 12 characters in the box show as 13.
    counter(text3_->text().size() + 1);
    if (text3_->text().size() == 49 && keyAscii != kBackspace) {
        platform::MsgBox(QStringLiteral("日程提醒内容不能超过50字,请重新设置内容。"), kNotice, QStringLiteral("系统提示"));
        text3_->setText(QString());
        // The box has just been emptied, so the count starts again with the key being handled.
        counter(1);
    }
    // Replaces the count set above. Outer blanks are left out: two blanks followed by "ab" give 2
    // - 1 = 1. An empty box would give -1, which max raises to 0.
    if (keyAscii == kBackspace) counter(std::max<qsizetype>(0, withoutOuterBlanks(text3_->text()).size() - 1));
}

void SchedulePage::Text4_Click() { dialogs::openCalendar(6); }

void SchedulePage::remindSwitchClick(platform::CheckBox* box) {
    const bool ticked = box->value() == 1;
    bool stored = false;
    const bool done = shell::runOrShowFailure(QStringLiteral("保存提醒设置"), [&] {
        // Ticking one box when the flag is already on, perhaps through the other box, writes
        // nothing and shows no message. Unticking always writes. The return leaves only the
        // lambda, so done can still be true.
        if (ticked && remindFlagStored(form_.Adodc1())) return;
        storeRemindFlag(form_.Adodc1(), ticked);
        stored = true;
    });
    if (done && stored) platform::MsgBox(QStringLiteral("设置完毕！"), kNotice, QStringLiteral("系统提示"));
}

}  // namespace organizer
