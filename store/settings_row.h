#pragma once
// The settings tables hold one row at most: a writer deletes the rows there are and adds
// one, as one unit, so a failure leaves the old row in place.
#include <functional>
#include <string>

#include "store/data_control.h"

namespace store {

// Points `data` at the table of the application's data.dll, then replaces its rows by one
// record that `fill` sets (the record is begun when fill runs). Throws as the store does.
void rewriteSettingsRow(DataControl& data, const std::string& table, const std::function<void(Recordset&)>& fill);

}  // namespace store
