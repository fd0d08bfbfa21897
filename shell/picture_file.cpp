/*
 * Has the store write the blob to a file and loads the pixmap from the path that call returns.
 */
#include "shell/picture_file.h"

#include "store/picture.h"

namespace shell {

QPixmap loadExtractedPicture(const store::Recordset& records, std::string_view sizeField,
                             std::string_view blobField, std::string_view fileName) {
    const std::string path = store::extractPicture(records, sizeField, blobField, fileName);
    return QPixmap(QString::fromStdString(path));
}

}  // namespace shell
