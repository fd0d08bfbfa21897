#pragma once
// Message boxes with the Windows style numbers (buttons + icon) and Chinese button labels.
// Tests install a responder that records every box and answers it, so nothing blocks.
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace platform {

// The application's title: shown on boxes without a title of their own, on the tray tip.
QString appTitle();

// The button that closed a box (values as Windows returns them).
enum class MsgResult { OK = 1, Cancel = 2, Yes = 6, No = 7 };

// Style parts: buttons in the low bits, icon in bits 4-6.
namespace MsgStyle {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int YesNo = 4;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
}  // namespace MsgStyle

// Shows a modal box over the active window and returns the button pressed. An empty title
// shows appTitle(). Closing the box with Esc or the close box counts as Cancel or No where
// the box has one, else OK.
MsgResult MsgBox(const QString& text, int style = 0, const QString& title = QString());

// One box as it was asked for (title already resolved: an empty title reads appTitle()).
struct MsgRecord {
    QString text;
    int style = 0;
    QString title;
};

// While alive, every MsgBox goes to this object instead of the screen: it records the box and
// answers with the next scripted button, or, when the script is empty, with the box's first
// button (OK or Yes). Responders nest; the newest one answers.
class ScopedMsgResponder {
public:
    ScopedMsgResponder();
    explicit ScopedMsgResponder(std::vector<MsgResult> answers);
    ~ScopedMsgResponder();
    ScopedMsgResponder(const ScopedMsgResponder&) = delete;
    ScopedMsgResponder& operator=(const ScopedMsgResponder&) = delete;

    void answer(MsgResult next) { answers_.push_back(next); }
    // Called for each box after it is recorded, e.g. to look at the windows while it is "open".
    void onBox(std::function<void(const MsgRecord&)> hook) { hook_ = std::move(hook); }

    const std::vector<MsgRecord>& boxes() const { return boxes_; }
    int count() const { return int(boxes_.size()); }
    const MsgRecord& last() const { return boxes_.back(); }
    void clear() { boxes_.clear(); }

    MsgResult respond(const MsgRecord& box);

private:
    std::deque<MsgResult> answers_;
    std::vector<MsgRecord> boxes_;
    std::function<void(const MsgRecord&)> hook_;
    ScopedMsgResponder* previous_ = nullptr;
};

}  // namespace platform
