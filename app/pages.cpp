#include "app/pages.h"

namespace app {

void wirePages() {}

}  // namespace app
