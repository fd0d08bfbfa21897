#pragma once
// Makes the pages and pop-up dialogs of the subsystems above the frame known to it. Called
// once, before the login window opens.
namespace app {

void wirePages();

}  // namespace app
