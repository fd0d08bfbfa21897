/*
 * Reports characters through KeyPress before they enter the text, and translates line ends on
 * reading. Both event handlers emit first and insert afterwards, so directly connected slots run
 * against the text as it was.
 */
#include "platform/text_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace platform {

MultiLineTextBox::MultiLineTextBox(QWidget* parent, const QString& name) : QPlainTextEdit(parent) {
    setObjectName(name);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

QString MultiLineTextBox::text() const {
    return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void MultiLineTextBox::setText(const QString& text) { setPlainText(text); }

void MultiLineTextBox::keyPressEvent(QKeyEvent* event) {
    int code = 0;
    if (event->key() == Qt::Key_Backspace)
        code = 8;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        code = 13;
    else if (!event->text().isEmpty())
        code = event->text().at(0).unicode();
    if (code != 0) emit KeyPress(code);
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    // A commit that replaces existing text goes to the base class whole, since inserting at the
    // cursor would leave the replaced characters standing.
    if (!committed.isEmpty() && event->replacementLength() == 0) {
        // Blanked so that the base class does not insert the characters a second time.
        event->setCommitString(QString());
        QPlainTextEdit::inputMethodEvent(event);  // the text being composed, if any
        for (const QChar c : committed) {
            emit KeyPress(c.unicode());
            insertPlainText(QString(c));
        }
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace platform
