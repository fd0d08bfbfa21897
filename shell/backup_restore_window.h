#pragma once
// Form13, the backup and restore window: one button that copies data.dll to a file the user
// chooses (backup) or a chosen file over data.dll (restore), with a progress bar. The mode is
// held by the button's caption alone.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace platform {
class CommandButton;
class Frame;
}

namespace shell {

class Form13 : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Backup, Restore };

    Form13();

    // What Option14_Click / Option16_Click set: the captions of the mode's row.
    void setMode(Mode mode);
    void Command1_Click();

    QProgressBar* Pro1() const { return pro1_; }

private:
    void copy(Mode mode);
    void restoreFrom(const QString& source);
    // data.dll replaced by a copy of a checked backup; the copy's error text, or empty.
    QString replaceDatabase(const QString& source);
    void backupTo(const QString& target);

    platform::Frame* frame1_;
    QLabel* label1_;
    QProgressBar* pro1_;
    platform::CommandButton* command1_;
};

// The open window, or null.
Form13* backupRestoreForm();
// Shows the window in the mode, creating it when it is not open; an open one keeps its place.
Form13* showBackupRestore(Form13::Mode mode);

}  // namespace shell
