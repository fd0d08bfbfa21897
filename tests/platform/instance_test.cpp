// Single-instance test: a second copy sees the first; a copy that died leaves no block.
#include <QCoreApplication>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/instance.h"

using platform::InstanceLock;

// Checks that an InstanceLock reports another running copy while a live holder has the same key,
// and not otherwise. Each test makes a fresh UUID its key, so tests and repeated runs cannot meet
// each other's locks. Holders in another process are made with fork, and the child leaves through
// _exit, which skips destructors and so leaves the lock behind as a crash would.
TEST(Instance, SecondCopySeesTheFirstUntilItEnds) {
    const QString key = QUuid::createUuid().toString();
    {
        InstanceLock first(key);
        EXPECT_FALSE(first.otherRunning());
        InstanceLock second(key);
        EXPECT_TRUE(second.otherRunning());
        InstanceLock otherProgram(key + "-other");
        EXPECT_FALSE(otherProgram.otherRunning());
    }
    InstanceLock after(key);
    EXPECT_FALSE(after.otherRunning());
}

TEST(Instance, ACopyThatDiedDoesNotCountAsRunning) {
    const QString key = QUuid::createUuid().toString();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock dying(key);
        _exit(dying.otherRunning() ? 1 : 0);  // ends without releasing its place
    }
    int status = 0;
    waitpid(child, &status, 0);
    // WEXITSTATUS means something only after a normal exit, so this is asserted first; status 0
    // then says the child saw no other copy.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    InstanceLock next(key);
    EXPECT_FALSE(next.otherRunning());
}

TEST(Instance, ALeftLockWithThisCopysProcessNumberIsTaken) {
    // A copy that died left its lock, and this copy was given the same process number.
    const QString key = QUuid::createUuid().toString();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock dying(key);
        _exit(0);  // ends without releasing its place
    }
    waitpid(child, nullptr, 0);
    QFile left(platform::instanceLockPath(key));
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = left.readAll().split('\n');
    left.close();
    // Replaces only the first line; the others stay as the dead child wrote them, so the process
    // number alone matches a live process.
    lines[0] = QByteArray::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(left.open(QIODevice::WriteOnly | QIODevice::Truncate));
    left.write(lines.join('\n'));
    left.close();

    InstanceLock next(key);
    EXPECT_FALSE(next.otherRunning());
}

TEST(Instance, ARunningCopyInAnotherProcessCounts) {
    const QString key = QUuid::createUuid().toString();
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock running(key);
        // A failed expectation in the child would not reach the parent's result, so the answer
        // travels as one byte; the parent's read also waits until the child has made its lock.
        char c = running.otherRunning() ? 'n' : 'y';
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);  // stays running until told
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    {
        InstanceLock second(key);
        EXPECT_TRUE(second.otherRunning());
    }
    (void)!write(done[1], &c, 1);
    waitpid(child, nullptr, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}
