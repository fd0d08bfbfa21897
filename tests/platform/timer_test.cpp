// The timer control in virtual time: when it ticks, what restarts its count, and the order
// of timers due at one moment.
#include <QDateTime>
#include <gtest/gtest.h>

#include "platform/timer.h"

namespace {

const QDateTime kStart(QDate(2011, 12, 7), QTime(9, 0));

TEST(Timer, TicksEveryIntervalWhileEnabledAndNeverWithoutAnInterval) {
    QDateTime heard;
    platform::ScopedVirtualTime time(kStart, [&](const QDateTime& now) { heard = now; });
    platform::Timer a(nullptr, "a"), none(nullptr, "none");
    QList<qint64> ticks;
    QObject::connect(&a, &platform::Timer::Tick, [&] { ticks << time.elapsed(); });
    QObject::connect(&none, &platform::Timer::Tick, [&] { ticks << -1; });
    none.setEnabled(true);
    a.start(1000);
    time.advance(2500);
    EXPECT_EQ(ticks, (QList<qint64>{1000, 2000}));
    EXPECT_EQ(heard, kStart.addMSecs(2500)) << "the moment hook follows the time";

    a.setInterval(1000);  // the same interval: the count goes on
    time.advance(500);
    a.setEnabled(false);
    time.advance(5000);
    a.setEnabled(true);  // enabled again: a new count from now
    time.advance(1000);
    EXPECT_EQ(ticks, (QList<qint64>{1000, 2000, 3000, 9000}));
}

// A tick that stops another timer due at the same moment keeps it from ticking.
TEST(Timer, TimersDueTogetherTickInTheOrderTheyWereMade) {
    platform::ScopedVirtualTime time(kStart, {});
    platform::Timer first(nullptr, "first"), second(nullptr, "second");
    QStringList ticks;
    QObject::connect(&first, &platform::Timer::Tick, [&] {
        ticks << "first";
        second.setEnabled(false);
    });
    QObject::connect(&second, &platform::Timer::Tick, [&] { ticks << "second"; });
    second.start(1000);
    first.start(1000);
    time.advance(1000);
    EXPECT_EQ(ticks, QStringList{"first"});
}

}  // namespace
