/*
 * Copies the built binary into a test's folder, runs it there as a child process and takes it as
 * ready once the folder's header guard reads 1.
 */
#include "support/qt_program_copy.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "store/connection.h"
#include "support/app_folder.h"

namespace qhtest {

ProgramCopy::ProgramCopy(AppFolder& folder) : folder_(folder), path_(QString::fromStdString(folder.file("qinghe"))) {
    built_ = QFile::copy(QStringLiteral(QH_BINARY_DIR "/app/qinghe"), path_);
}

ProgramCopy::~ProgramCopy() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
}

bool ProgramCopy::startToLoginWindow(const QProcessEnvironment& environment) {
    // Zeroed first, so that a 1 left from earlier cannot end the wait below at once.
    folder_.setHeaderGuard(0);
    store::closeAllDatabases();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inserted after the default, so a caller's own QT_QPA_PLATFORM replaces offscreen.
    env.insert(environment);
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(path_, {});
    if (!process_.waitForStarted()) return false;
    QElapsedTimer waited;
    waited.start();
    // An early exit of the process ends the wait too; the guard, read once more, decides the
    // result.
    while (folder_.headerGuard() != 1 && process_.state() == QProcess::Running && waited.elapsed() < 10000)
        QTest::qWait(50);
    return folder_.headerGuard() == 1;
}

}  // namespace qhtest
