/*
 * Shows one month as a grid of labels and lets the user page, mark and pick days. showMonth fills
 * the grid and stores the month and its cells together, so the index from a mouse event leads back
 * to a date through cells_ and month_. The constructor must create the labels before its first
 * call. A pick sends the date text, then closes the form, which emits unloading and deletes
 * itself.
 */
#include "dialogs/calendar_form.h"

#include <QCloseEvent>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/tool_window.h"
#include "platform/twips.h"

namespace dialogs {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kHighlight(0, 0, 255);
const QColor kFiller(255, 255, 0);

platform::Label* whiteLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new platform::Label(parent, name, text);
    // Without wrapping, the weekday header stays on one line, where its hand-set spacing places
    // the names over the columns.
    label->setWordWrap(false);
    label->setTransparent(false);
    platform::setBackColor(label, kWhite);
    return label;
}

}  // namespace

Form1::Form1(QDate today)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      month_(CalendarMonth::containing(today)),
      todayDay_(today.day()) {
    setObjectName(QStringLiteral("Form1"));
    platform::markAsToolWindow(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(platform::songTi(9));
    setFixedSize(platform::twipsToPixels(3345, 2385));
    platform::setBackColor(this, kWhite);

    auto* previous = new platform::CommandButton(this, QStringLiteral("Command2"), QStringLiteral("<"));
    platform::placeTwips(previous, 120, 120, 255, 255);
    connect(previous, &QPushButton::clicked, this, &Form1::Command2_Click);
    auto* next = new platform::CommandButton(this, QStringLiteral("Command1"), QStringLiteral(">"));
    platform::placeTwips(next, 2880, 120, 255, 255);
    connect(next, &QPushButton::clicked, this, &Form1::Command1_Click);

    title_ = whiteLabel(this, QStringLiteral("Label1"), QString());
    platform::placeTwips(title_, 1080, 120, 1815, 375);

    auto* header = whiteLabel(this, QStringLiteral("Label2"), QStringLiteral(" 日  一  二 三  四 五  六"));
    header->setFont(platform::songTi(9, true));
    platform::placeTwips(header, 360, 480, 2655, 375);

    // Cell 10 sits in column 3, row 1: left 480 + 360 * 3 = 1560, top 840 + 240 = 1080. Its
    // handlers capture k, which is also its index in cells_.
    for (int k = 0; k < kDayCells; ++k) {
        auto* cell = whiteLabel(this, QStringLiteral("Label3(%1)").arg(k), QString());
        platform::placeTwips(cell, 480 + 360 * (k % 7), 840 + 240 * (k / 7), 255, 255);
        auto* events = platform::mouse(cell);
        connect(events, &platform::MouseEvents::Click, this, [this, k] { Label3_Click(k); });
        connect(events, &platform::MouseEvents::DblClick, this, [this, k] { Label3_DblClick(k); });
        dayCells_[k] = cell;
    }

    showMonth(month_);
    // Set once, so it keeps naming today while months are paged; 7 May 2011 reads 2011\5\7.
    setWindowTitle(QStringLiteral(" 当前日期 %1\\%2\\%3").arg(today.year()).arg(today.month()).arg(today.day()));
}

void Form1::showMonth(const CalendarMonth& month) {
    month_ = month;
    cells_ = month.cells();
    // Both colours are set anew for every cell, since a label that was a filler may now hold a day
    // of the month.
    const QColor normal = palette().color(QPalette::ButtonText);
    for (int k = 0; k < kDayCells; ++k) {
        const DayCell& cell = cells_[k];
        QLabel* label = dayCells_[k];
        label->setText(cell.kind == CellKind::Empty ? QString() : QString::number(cell.number));
        const bool filler = cell.kind == CellKind::PreviousMonth || cell.kind == CellKind::NextMonth;
        platform::setForeColor(label, filler ? kFiller : normal);
        // The match goes by day number in whichever month is shown; the kind check keeps a filler
        // with the same number from being marked.
        const bool today = cell.kind == CellKind::Day && cell.number == todayDay_;
        platform::setBackColor(label, today ? kHighlight : kWhite);
    }
    title_->setText(month.title());
}

// Repaints every cell, so the mark on today goes too, until showMonth runs again.
void Form1::highlightOnly(int index) {
    for (int k = 0; k < kDayCells; ++k) platform::setBackColor(dayCells_[k], k == index ? kHighlight : kWhite);
}

void Form1::Command1_Click() { showMonth(month_.next()); }

void Form1::Command2_Click() { showMonth(month_.previous()); }

void Form1::Label3_Click(int index) { highlightOnly(index); }

// A filler stands for its own month's day; an empty cell is no day and is refused.
void Form1::Label3_DblClick(int index) {
    const auto date = month_.dateOf(cells_[index]);
    if (!date) return;
    // Sent before close(), so the receiver gets the text first and unloading second. With December
    // 2011 shown, the filler 3 after it gives 2012-1-3.
    emit datePicked(dateText(date->year(), date->month(), date->day()));
    close();
}

void Form1::closeEvent(QCloseEvent* event) {
    emit unloading();
    event->accept();
}

}  // namespace dialogs
