#pragma once
// The end of the program: the event loop stops at once and the windows still open go with
// it, without their own closing steps. Tests put a handler of their own in its place so that
// they see the end without losing the process.
#include <functional>

namespace shell {

void EndProgram();

// Replaces what EndProgram does; an empty function restores the default.
void setProgramEndHandler(std::function<void()> handler);

}  // namespace shell
