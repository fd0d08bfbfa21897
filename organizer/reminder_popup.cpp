// Form6, the reminder pop-up.
#include "organizer/reminder_popup.h"

#include <QCloseEvent>

#include "organizer/schedule_records.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/media_player.h"
#include "platform/timer.h"
#include "platform/twips.h"

namespace organizer {

namespace {

// Holds the one open pop-up. A QPointer turns null when its widget is destroyed, so it cannot be
// left pointing at a deleted window.
QPointer<Form6>& openPopup() {
    static QPointer<Form6> popup;
    return popup;
}

}  // namespace

void Form6::showWith(const ReminderEntry& entry, platform::MediaPlayer* player, std::function<void()> acknowledged) {
    // While one reminder is open, a further one is dropped and not queued, its callback included.
    if (openPopup()) return;
    auto* popup = new Form6(entry, player, std::move(acknowledged));
    openPopup() = popup;
    platform::centreOnScreen(popup);
    popup->show();
}

Form6* Form6::current() { return openPopup(); }

void Form6::closeCurrent() {
    // The local pointer is needed because Form_Unload empties the shared one. Form_Unload is
    // called by hand since deleting a widget sends no close event.
    if (Form6* popup = openPopup()) {
        popup->Form_Unload();
        delete popup;
    }
}

Form6::Form6(const ReminderEntry& entry, platform::MediaPlayer* player, std::function<void()> acknowledged)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      player_(player),
      acknowledged_(std::move(acknowledged)) {
    setObjectName(QStringLiteral("Form6"));
    // The window has no parent to own it, so closing it is what frees it; code must not use the
    // pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("今日日程"));
    setFont(platform::songTi(9));
    setFixedSize(platform::twipsToPixels(4665, 3090));
    platform::setBackColor(this, QColor(255, 255, 255));

    label1_ = new platform::Label(this, QStringLiteral("Label1"));
    label1_->setFont(platform::songTi(10.5, true));
    platform::placeTwips(label1_, 360, 600, 3975, 1575);

    auto* command1 = new platform::CommandButton(this, QStringLiteral("Command1"), QStringLiteral("知道了"));
    platform::placeTwips(command1, 960, 2520, 1095, 255);
    connect(command1, &QPushButton::clicked, this, &Form6::Command1_Click);
    auto* command2 = new platform::CommandButton(this, QStringLiteral("Command2"), QStringLiteral("停止音乐"));
    platform::placeTwips(command2, 2760, 2520, 855, 255);
    connect(command2, &QPushButton::clicked, this, &Form6::Command2_Click);

    timer1_ = new platform::Timer(this, QStringLiteral("Timer1"));
    connect(timer1_, &platform::Timer::Tick, this, &Form6::Timer1_Timer);
    // Comes last because Form_Load uses the label and the timer made above.
    Form_Load(entry);
}

// Without a player the text is still shown and the timer runs, but its ticks do nothing.
void Form6::Form_Load(const ReminderEntry& entry) {
    if (player_) player_->setFileName(musicFile(entry.music));
    timer1_->start(1000);
    label1_->setText(entry.content);
}

// The music starts at the first tick and starts again at the tick after it has ended.
void Form6::Timer1_Timer() {
    if (!player_) return;
    player_->open();
    player_->play();
    // The end of the piece is recognised by the position having reached the length.
    if (player_->position() == player_->length()) player_->prev();
}

void Form6::Command1_Click() {
    // The clock is paused before the window goes. With Timer2 still running, a tick in the same
    // minute after the closing would show the reminder again.
    if (acknowledged_) acknowledged_();
    if (player_) {
        player_->stop();
        player_->close();
    }
    // This leads through closeEvent to Form_Unload, so the player receives stop and close a second
    // time on this path.
    close();
}

void Form6::Command2_Click() {
    // The timer goes off first, since its next tick would open and play the music again. The
    // window stays open for the acknowledgement.
    timer1_->setEnabled(false);
    if (player_) {
        player_->stop();
        player_->close();
    }
}

// Closing by the title bar arrives here without Command1_Click, so the clock is not paused in that
// case.
void Form6::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

// Reached from closeEvent and from closeCurrent. Clearing the shared pointer here, ahead of the
// actual deletion, lets showWith open the next reminder at once; the comparison keeps a different
// open pop-up registered.
void Form6::Form_Unload() {
    timer1_->setEnabled(false);
    if (player_) {
        player_->stop();
        player_->close();
    }
    if (openPopup() == this) openPopup() = nullptr;
}

}  // namespace organizer
