/*
 * Opens the shared calendar and calculator for input fields and hands their results back. One form
 * of each kind is kept in a slot and reused until it closes; the code stored in DatePickTarget or
 * CalcTarget on opening says which field a result goes to. Opening stores the code, creates the
 * form if the slot is empty, places it and shows it. Hooks installed at the end let pages call
 * some of these functions.
 */
#include "dialogs/input_dialogs.h"

#include <QPointer>

#include "dialogs/calculator_form.h"
#include "dialogs/calendar_form.h"
#include "dialogs/input_targets.h"
#include "platform/twips.h"
#include "shell/page_dialogs.h"

namespace dialogs {
namespace {

std::function<QDate()>& todaySource() {
    static std::function<QDate()> source = [] { return QDate::currentDate(); };
    return source;
}

// A QPointer also turns null by itself when the form is destroyed without being closed.
QPointer<Form1>& calendarSlot() {
    static QPointer<Form1> form;
    return form;
}

QPointer<Form9>& calculatorSlot() {
    static QPointer<Form9> form;
    return form;
}

// While the bulk-delete dialog is shown, closing the calendar locks its date box until
// one of the dialog's kind boxes is clicked.
void Form1_Form_Unload() {
    const TargetCode* bulkDeleteBox = calendarTarget(8);
    const auto resolved = resolveTarget(*bulkDeleteBox);
    if (resolved && resolved->window->isVisible()) resolved->control->setEnabled(false);
}

void placeUnder(QWidget* dialog, const TargetCode* target) {
    if (!target) return;
    // When the target cannot be resolved, the dialog is not moved, but the caller still shows it.
    if (const auto resolved = resolveTarget(*target)) {
        const QPoint at = placementTwips(*target, *resolved);
        platform::moveTwips(dialog, at.x(), at.y());
    }
}

// The field under a dialog keeps the keyboard: a date can be typed while the calendar is
// shown, and no key is lost to the calculator. Clicks into the dialogs work as ever.
void keepOffTheKeyboard(QWidget* dialog) {
    dialog->setAttribute(Qt::WA_ShowWithoutActivating);
    // Done before the first show(), because changing window flags hides a widget that is already
    // visible.
    dialog->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void present(QWidget* dialog) {
    dialog->show();
    dialog->raise();
}

Form1* createCalendar() {
    auto* form = new Form1(todaySource()());
    keepOffTheKeyboard(form);
    // The target is looked up when the date arrives, not bound here, so a calendar reopened for
    // another field serves that one.
    QObject::connect(form, &Form1::datePicked, [](const QString& text) {
        if (const TargetCode* target = calendarTarget(DatePickTarget)) handBack(*target, text);
    });
    // Closing deletes the form only later, from the event loop. Emptying the slot at once makes an
    // openCalendar() in between create a new form instead of showing the dying one.
    QObject::connect(form, &Form1::unloading, [] {
        calendarSlot() = nullptr;
        Form1_Form_Unload();
    });
    return form;
}

Form9* createCalculator() {
    auto* form = new Form9();
    keepOffTheKeyboard(form);
    QObject::connect(form, &Form9::numberConfirmed, [](const QString& text) {
        if (const TargetCode* target = calculatorTarget(CalcTarget)) handBack(*target, text);
    });
    QObject::connect(form, &Form9::unloading, [] { calculatorSlot() = nullptr; });
    return form;
}

}  // namespace

// Read when a calendar is created; one already in the slot keeps the day it was given.
void setCalendarToday(std::function<QDate()> today) { todaySource() = std::move(today); }

Form1* calendarForm() { return calendarSlot(); }
Form9* calculatorForm() { return calculatorSlot(); }

void openCalendar(int code) {
    DatePickTarget = qint16(code);
    if (!calendarSlot()) calendarSlot() = createCalendar();
    placeUnder(calendarSlot(), calendarTarget(code));
    present(calendarSlot());
}

void openCalculator(int code) {
    // The field is locked before the calculator appears, whereas openCalendar leaves its field as
    // it is.
    const TargetCode* target = calculatorTarget(code);
    if (target)
        if (const auto resolved = resolveTarget(*target)) resolved->control->setEnabled(false);
    CalcTarget = qint16(code);
    if (!calculatorSlot()) calculatorSlot() = createCalculator();
    placeUnder(calculatorSlot(), target);
    present(calculatorSlot());
}

void unloadCalendar() {
    if (Form1* form = calendarSlot()) form->close();
}

void hideCalendar() {
    // The form stays in its slot, so the next openCalendar() shows the same month again; after
    // unloadCalendar() it starts from today's month.
    if (Form1* form = calendarSlot()) form->hide();
}

void unloadCalculator() {
    if (Form9* form = calculatorSlot()) form->close();
}

void installDialogHooks() {
    auto& hooks = shell::pageDialogHooks();
    hooks.unloadCalendar = unloadCalendar;
    hooks.hideCalendar = hideCalendar;
    hooks.unloadCalculator = unloadCalculator;
    hooks.openCalendar = openCalendar;
}

}  // namespace dialogs
