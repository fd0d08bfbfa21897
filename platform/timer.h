#pragma once
// The forms' timer control: an interval and an enabled state, and a Timer event (Tick) each time
// the interval passes while it is enabled. A timer without an interval never ticks. While a
// ScopedVirtualTime lives, timers tick in its time instead of the system's, so a test can
// run minutes of ticking in no time.
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
public:
    Timer(QObject* parent, const QString& name);
    ~Timer() override;

    // Setting an interval that differs, or enabling a disabled timer, starts the count anew.
    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Interval, then enabled.
    void start(int milliseconds);

signals:
    void Tick();  // the control's Timer event

private:
    friend class ScopedVirtualTime;
    void reschedule();
    void fire();

    int interval_ = 0;
    bool enabled_ = false;
    QTimer system_;
    qint64 due_ = 0;  // virtual milliseconds of the next tick, while virtual time runs
    quint64 order_;   // timers due at the same moment tick in the order they were made
};

// While alive, every Timer ticks in virtual time, which stands still until advanced; the
// moment hook hears each virtual moment before the timers due then tick, so the program's
// clock can follow. Media players play in the same time (media_player.h).
class ScopedVirtualTime {
public:
    ScopedVirtualTime(const QDateTime& start, std::function<void(const QDateTime&)> moment);
    ~ScopedVirtualTime();
    ScopedVirtualTime(const ScopedVirtualTime&) = delete;
    ScopedVirtualTime& operator=(const ScopedVirtualTime&) = delete;

    // The virtual time running, or null.
    static ScopedVirtualTime* current();

    QDateTime now() const;
    qint64 elapsed() const { return elapsed_; }  // milliseconds since the start
    // Runs every tick due up to `until`, in time order, then stands at `until`.
    void advanceTo(const QDateTime& until);
    void advance(qint64 milliseconds);

private:
    void setElapsed(qint64 milliseconds);

    QDateTime start_;
    qint64 elapsed_ = 0;
    std::function<void(const QDateTime&)> moment_;
};

}  // namespace platform
