/*
 * Asks for a file name with Qt's dialog, or takes the answer from the newest live responder
 * without showing one. Responders form a stack through previous_: the constructor pushes and the
 * destructor pops, so they must be destroyed in reverse order of creation.
 */
#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace platform {

namespace {
ScopedFileDialogResponder*& currentResponder() {
    static ScopedFileDialogResponder* responder = nullptr;
    return responder;
}
}  // namespace

ScopedFileDialogResponder::ScopedFileDialogResponder() : previous_(currentResponder()) { currentResponder() = this; }

ScopedFileDialogResponder::~ScopedFileDialogResponder() { currentResponder() = previous_; }

std::optional<QString> ScopedFileDialogResponder::respond(const QString& filter) {
    // The filter is recorded first, so a dialog that finds the script empty is still counted.
    filters_.push_back(filter);
    if (answers_.empty()) return std::nullopt;
    auto next = answers_.front();
    answers_.pop_front();
    return next;
}

QString qtNameFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs and a last one without a partner is dropped. "Data|*.dat;*.txt"
    // becomes "Data (*.dat *.txt)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (parts[i] == patterns ? patterns : parts[i]) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> ShowOpen(QWidget* parent, const QString& filter) {
    if (auto* responder = currentResponder()) return responder->respond(filter);
    QFileDialog dialog(parent);
    // AnyFile lets the dialog accept a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString names = qtNameFilter(filter);
    if (!names.isEmpty()) dialog.setNameFilter(names);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace platform
