#include "organizer/organizer_pages.h"

#include <memory>

#include "organizer/diary_page.h"
#include "shell/frame_page.h"

namespace organizer {

void registerOrganizerPages() {
    shell::registerPage(QStringLiteral("Frame10"), [](shell::Form2& form) { return std::make_unique<DiaryPage>(form); });
}

}  // namespace organizer
