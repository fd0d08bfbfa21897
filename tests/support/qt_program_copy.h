#pragma once
// The built program copied into a test's application folder (the program's folder is its
// application folder) and started there on the offscreen platform, as a user starts it.
#include <QProcess>
#include <QString>

namespace qhtest {

class AppFolder;

class ProgramCopy {
public:
    // Copies the built program into `folder`; built() is false when there was none to copy.
    explicit ProgramCopy(AppFolder& folder);
    ~ProgramCopy();  // kills the copy if it still runs
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    bool built() const { return built_; }
    const QString& path() const { return path_; }
    QProcess& process() { return process_; }

    // Starts the copy with `environment` added to this one's and waits until its login window
    // has loaded (it writes 1 into the header guard, which is 0 before); false when that did
    // not happen within 10 s.
    bool startToLoginWindow(const QProcessEnvironment& environment = {});

private:
    AppFolder& folder_;
    QString path_;
    bool built_ = false;
    QProcess process_;
};

}  // namespace qhtest
