/*
 * Holds one shared set of hooks; each is tested first because calling an empty std::function
 * throws std::bad_function_call.
 */
#include "shell/page_dialogs.h"

namespace shell {

PageDialogHooks& pageDialogHooks() {
    static PageDialogHooks hooks;
    return hooks;
}

void ClosePageDialogs() {
    auto& hooks = pageDialogHooks();
    if (hooks.unloadCalendar) hooks.unloadCalendar();
    if (hooks.unloadBulkDelete) hooks.unloadBulkDelete();
    if (hooks.unloadCalculator) hooks.unloadCalculator();
}

}  // namespace shell
