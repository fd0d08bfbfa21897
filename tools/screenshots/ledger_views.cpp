/*
 * Drives the main window through its pages with real button and cell clicks and saves a picture
 * after each step. The order matters: a page is opened first, then clicked into, and the
 * calculator picture follows the calendar's on the same page. A picture that fails is reported and
 * remembered, but the remaining ones are still taken.
 */
#include "tools/screenshots/ledger_views.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "platform/flexgrid.h"
#include "shell/backup_restore_window.h"
#include "shell/main_window.h"
#include "tools/screenshots/picture.h"

namespace screenshots {

namespace {

bool take(QWidget* window, const QDir& out, const QString& name) {
    const QString file = out.filePath(name + QStringLiteral(".png"));
    const bool saved = savePicture(window, file);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(file));
    return saved;
}

// `name` is an object name and must belong to a button below `window`. Events are processed after
// the click, so its effects are in place before a picture is taken.
void press(QWidget* window, const char* name) {
    window->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    QApplication::processEvents();
}

// A click on a grid cell, as the user gives it.
void clickCell(QWidget* main, const char* grid, int row, int col) {
    QApplication::processEvents();  // the grid shows the rows it was given
    auto* cells = main->findChild<platform::FlexGrid*>(QString::fromLatin1(grid));
    // Cells count from 1 here and from 0 in the model: (2, 2) is index (1, 1).
    const QModelIndex index = cells->model()->index(row - 1, col - 1);
    cells->scrollTo(index);
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, Qt::NoModifier, cells->visualRect(index).center());
    QApplication::processEvents();
}

}  // namespace

bool takeLedgerViews(shell::Form2* main, const QDir& out) {
    // Combined with &=, which does not short-circuit, so one failure does not skip later pictures.
    bool ok = true;
    main->navigate(24);
    ok &= take(main, out, QStringLiteral("desktop-100k-records"));

    main->navigate(12);
    press(main, "Option12");
    ok &= take(main, out, QStringLiteral("chart-24-months"));

    main->navigate(21);
    press(main, "CategoryButton");
    clickCell(main, "ms3", 1, 1);
    ok &= take(main, out, QStringLiteral("category-page"));

    main->navigate(21);
    clickCell(main, "ms2", 2, 2);
    ok &= take(main, out, QStringLiteral("calendar-over-ledger"));
    clickCell(main, "ms2", 3, 5);
    ok &= take(main, out, QStringLiteral("calculator-over-ledger"));

    // The file dialog is modal: its picture is taken while it is open, then it is cancelled.
    main->navigate(7);
    press(main, "Option14");
    // Queued before the press, because the click on Command1 does not return while the modal
    // dialog is open; the timer fires in the dialog's own event loop. Without the reject() the
    // press would wait for a user. Capturing `out` and `ok` by reference works because both
    // outlive that press.
    QTimer::singleShot(0, main, [main, &out, &ok] {
        ok &= take(main, out, QStringLiteral("backup-file-dialog"));
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    press(shell::backupRestoreForm(), "Command1");
    shell::backupRestoreForm()->close();
    return ok;
}

}  // namespace screenshots
