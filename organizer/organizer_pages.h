#pragma once
// Makes the organizer's pages known to the main window: the diary page (Frame10).
namespace organizer {

void registerOrganizerPages();

}  // namespace organizer
