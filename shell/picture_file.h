#pragma once
// A picture blob of the current record, extracted to its file in the application folder and
// loaded from there.
#include <QPixmap>
#include <string_view>

namespace store {
class Recordset;
}

namespace shell {

// A null pixmap when the bytes are no picture the loader knows.
QPixmap loadExtractedPicture(const store::Recordset& records, std::string_view sizeField,
                             std::string_view blobField, std::string_view fileName);

}  // namespace shell
