#pragma once
// A text box of several lines with a vertical scroll bar. Its text has the forms' line ends,
// CR LF, whatever the widget keeps inside; KeyPress reports each character key (Backspace as
// 8, Enter as 13) before the box takes it, so a handler that changes the text runs first and
// the key's character then lands in the changed text. Characters an input method commits
// are reported one by one in the same way.
#include <QPlainTextEdit>

namespace platform {

class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    MultiLineTextBox(QWidget* parent, const QString& name);

    QString text() const;
    void setText(const QString& text);

signals:
    void KeyPress(int keyAscii);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

}  // namespace platform
