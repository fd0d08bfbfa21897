#pragma once
// Qt's own texts (the standard file dialog, button boxes, the line edit's menu) in
// Simplified Chinese, from the translations Qt installs (Debian: qt6-translations-l10n).

namespace platform {

// Installs them for the application; false, with one line on standard error, when they are
// not installed (the standard dialogs then speak English).
bool installQtChineseTranslations();

}  // namespace platform
