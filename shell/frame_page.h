#pragma once
// The pages of the main window. Each page lives in its subsystem's folder, builds its
// controls into its frame of Form2 and loads its data when a switch opens it. Pages of the
// layers above the frame are made known here by the program's start-up, before the login
// window opens; the main window builds every known page when it is made.
#include <cstdint>
#include <functional>
#include <memory>
#include <QString>
#include <vector>

namespace shell {

class Form2;

class FramePage {
public:
    virtual ~FramePage() = default;

    // The page's own loading after the switch to `code` (its navigation label's click).
    virtual void open(int16_t code) = 0;

    // Every page of the window is built: a page that handles controls of another page's
    // frame finds them now.
    virtual void pagesBuilt() {}

    // BackgroundClickCommit: a click on the main window's background while this page's
    // frame is visible, and a click on the background of the frame itself.
    virtual void backgroundClick() {}
    virtual void frameClick() {}
};

// Builds a page into its frame of the given main window.
using PageFactory = std::function<std::unique_ptr<FramePage>(Form2&)>;

struct PageRegistration {
    QString frame;  // objectName of the page frame the page lives in
    PageFactory make;
};

// Makes a page known; a later registration for the same frame replaces the earlier one.
void registerPage(const QString& frame, PageFactory make);
void clearRegisteredPages();
const std::vector<PageRegistration>& registeredPages();

}  // namespace shell
