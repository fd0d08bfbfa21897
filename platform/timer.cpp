/*
 * Drives timers from their QTimer or, while a virtual time is current, from advanceTo, which finds
 * due timers in a shared registry. Timers enter and leave that registry as they are made and
 * destroyed, so its raw pointers stay valid. Starting or ending a virtual time reschedules the
 * registered timers, which moves them from one clock to the other.
 */
#include "platform/timer.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

std::vector<Timer*>& liveTimers() {
    static std::vector<Timer*> timers;
    return timers;
}

quint64 nextOrder = 0;
ScopedVirtualTime* virtualTime = nullptr;

}  // namespace

Timer::Timer(QObject* parent, const QString& name) : QObject(parent), order_(nextOrder++) {
    setObjectName(name);
    system_.setTimerType(Qt::PreciseTimer);
    connect(&system_, &QTimer::timeout, this, &Timer::fire);
    liveTimers().push_back(this);
}

Timer::~Timer() { std::erase(liveTimers(), this); }

void Timer::setInterval(int milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    reschedule();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    reschedule();
}

void Timer::start(int milliseconds) {
    setInterval(milliseconds);
    setEnabled(true);
}

void Timer::reschedule() {
    const bool ticking = enabled_ && interval_ > 0;
    if (virtualTime) {
        system_.stop();
        due_ = virtualTime->elapsed() + interval_;
    } else if (ticking) {
        system_.start(interval_);
    } else {
        system_.stop();
    }
}

void Timer::fire() {
    // Set before Tick, so that a slot changing the interval has the last word, and nothing touches
    // the timer after its slots have run.
    if (virtualTime) due_ = virtualTime->elapsed() + interval_;
    emit Tick();
}

ScopedVirtualTime::ScopedVirtualTime(const QDateTime& start, std::function<void(const QDateTime&)> moment)
    : start_(start), moment_(std::move(moment)) {
    virtualTime = this;
    for (auto* timer : liveTimers()) timer->reschedule();
    if (moment_) moment_(start_);
}

ScopedVirtualTime::~ScopedVirtualTime() {
    // Cleared first, because reschedule chooses the clock by this pointer; running timers then
    // begin a full interval on the system clock.
    virtualTime = nullptr;
    for (auto* timer : liveTimers()) timer->reschedule();
}

ScopedVirtualTime* ScopedVirtualTime::current() { return virtualTime; }

QDateTime ScopedVirtualTime::now() const { return start_.addMSecs(elapsed_); }

void ScopedVirtualTime::setElapsed(qint64 milliseconds) {
    elapsed_ = milliseconds;
    if (moment_) moment_(now());
}

void ScopedVirtualTime::advanceTo(const QDateTime& until) {
    const qint64 target = start_.msecsTo(until);
    // The registry is searched afresh for each tick, since slots may make, destroy or reschedule
    // timers. With intervals of 20 and 30 started at 0 and a target of 60, ticks come at 20, 30,
    // 40, 60 and 60.
    for (;;) {
        Timer* next = nullptr;
        for (auto* timer : liveTimers()) {
            if (!timer->enabled_ || timer->interval_ <= 0 || timer->due_ > target) continue;
            if (!next || timer->due_ < next->due_ || (timer->due_ == next->due_ && timer->order_ < next->order_))
                next = timer;
        }
        if (!next) break;
        setElapsed(std::max(elapsed_, next->due_));
        next->fire();
    }
    if (target > elapsed_) setElapsed(target);
}

void ScopedVirtualTime::advance(qint64 milliseconds) { advanceTo(now().addMSecs(milliseconds)); }

}  // namespace platform
