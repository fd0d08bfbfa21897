#pragma once
// Whether the web engine is in a process's memory, and a library folder that hides it.
#include <QString>

#include "support/temp_dir.h"

namespace qhtest {

// The web engine's core library is mapped into process `pid` ("self" for this one).
bool webEngineMapped(const QString& pid = QStringLiteral("self"));

// A folder of stand-ins for the web engine's libraries that cannot be loaded: put first in
// LD_LIBRARY_PATH, a program finds no usable web engine, as on a machine without its files.
class HiddenWebEngine {
public:
    HiddenWebEngine();
    // "LD_LIBRARY_PATH=<folder>", for a child's environment.
    std::string assignment() const;
    QString folder() const { return QString::fromStdString(dir_.path().string()); }

private:
    TempDir dir_;
};

}  // namespace qhtest
