#pragma once
// Makes the organizer's pages known to the main window: the diary page (Frame10) and the
// schedule page (Frame17), with the reminder clock and its pop-up.
namespace organizer {

void registerOrganizerPages();

}  // namespace organizer
