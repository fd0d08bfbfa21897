/*
 * Registers a factory for each organizer page under its frame's name, so a page object is built
 * only when the factory is called with the form.
 */
#include "organizer/organizer_pages.h"

#include <memory>

#include "organizer/diary_page.h"
#include "organizer/schedule_page.h"
#include "shell/frame_page.h"

namespace organizer {

void registerOrganizerPages() {
    shell::registerPage(QStringLiteral("Frame10"), [](shell::Form2& form) { return std::make_unique<DiaryPage>(form); });
    shell::registerPage(QStringLiteral("Frame17"),
                        [](shell::Form2& form) { return std::make_unique<SchedulePage>(form); });
}

}  // namespace organizer
