#pragma once
// The diary wipe of the settings page (Check2, 格式化日志): after its question, every diary
// file of mydiary and every record of rjb are deleted.
namespace platform {
class CheckBox;
}
namespace store {
class DataControl;
}

namespace organizer {

// `check2` changed state; `adodc1` is the main window's general data control.
void Check2_Click(store::DataControl& adodc1, platform::CheckBox* check2);

}  // namespace organizer
