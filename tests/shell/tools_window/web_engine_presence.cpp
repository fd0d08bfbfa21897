/*
 * Looks for the web engine's core library in a process's memory map, and fills a folder with empty
 * files under the engine's library names, which the dynamic loader cannot load.
 */
#include "web_engine_presence.h"

#include <QFile>

namespace qhtest {

bool webEngineMapped(const QString& pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    // A map that cannot be opened counts as not mapped.
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libQt6WebEngineCore");
}

HiddenWebEngine::HiddenWebEngine() {
    for (const char* name : {"libQt6WebEngineCore.so.6", "libQt6WebEngineWidgets.so.6"}) {
        QFile empty(QString::fromStdString((dir_.path() / name).string()));
        empty.open(QIODevice::WriteOnly);
    }
}

std::string HiddenWebEngine::assignment() const { return "LD_LIBRARY_PATH=" + shellQuote(dir_.path().string()); }

}  // namespace qhtest
