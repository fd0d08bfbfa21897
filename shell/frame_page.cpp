/*
 * Keeps the page registrations in one function-local static list, built on first use, so
 * registering works from any point of start-up. Replacing an entry in place leaves the order of
 * the pages unchanged.
 */
#include "shell/frame_page.h"

#include <algorithm>

namespace shell {

namespace {
std::vector<PageRegistration>& registry() {
    static std::vector<PageRegistration> pages;
    return pages;
}
}  // namespace

void registerPage(const QString& frame, PageFactory make) {
    auto& pages = registry();
    auto it = std::find_if(pages.begin(), pages.end(), [&](const auto& p) { return p.frame == frame; });
    if (it != pages.end())
        it->make = std::move(make);
    else
        pages.push_back({frame, std::move(make)});
}

void clearRegisteredPages() { registry().clear(); }

const std::vector<PageRegistration>& registeredPages() { return registry(); }

}  // namespace shell
