#pragma once
// The common dialog's file-open box. Its filter is given as the forms give it ("*.dat|*.dat":
// description and pattern pairs separated by "|"); a name may be typed for a file that does
// not exist yet. Tests install a responder that records every dialog and answers it.
#include <QString>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

// The chosen or typed file name; nothing when the dialog was cancelled.
std::optional<QString> ShowOpen(QWidget* parent, const QString& filter = QString());

// While alive, ShowOpen records its filter and answers with the next scripted file name
// (nothing = cancelled); an empty script cancels. Responders nest; the newest one answers.
class ScopedFileDialogResponder {
public:
    ScopedFileDialogResponder();
    ~ScopedFileDialogResponder();
    ScopedFileDialogResponder(const ScopedFileDialogResponder&) = delete;
    ScopedFileDialogResponder& operator=(const ScopedFileDialogResponder&) = delete;

    void choose(const QString& file) { answers_.push_back(file); }
    void cancel() { answers_.push_back(std::nullopt); }

    const std::vector<QString>& filters() const { return filters_; }  // one per dialog shown
    std::optional<QString> respond(const QString& filter);

private:
    std::deque<std::optional<QString>> answers_;
    std::vector<QString> filters_;
    ScopedFileDialogResponder* previous_ = nullptr;
};

// "*.dat|*.dat" as a Qt name filter: "*.dat (*.dat)"; an empty filter offers every file.
QString qtNameFilter(const QString& filter);

}  // namespace platform
