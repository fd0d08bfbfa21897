#pragma once
// The maker's web site and opening web addresses in the system browser.
#include <QString>
#include <vector>

namespace platform {

// Host name of the maker's web site (a build setting, QH_SITE_HOST).
QString siteHost();
// Web address of the site's home page, made from the host name.
QString siteAddress();

// Opens `address` in the system browser, in a normal focused window. Where no browser is set
// up, a message box says so (at once, returning false, or when the desktop's opener reports it).
bool openWebAddress(const QString& address);

// While alive, openWebAddress records the addresses instead of starting a browser.
class ScopedWebRecorder {
public:
    ScopedWebRecorder();
    ~ScopedWebRecorder();
    ScopedWebRecorder(const ScopedWebRecorder&) = delete;
    ScopedWebRecorder& operator=(const ScopedWebRecorder&) = delete;
    const std::vector<QString>& opened() const { return opened_; }
    void record(const QString& address) { opened_.push_back(address); }

private:
    std::vector<QString> opened_;
    ScopedWebRecorder* previous_ = nullptr;
};

}  // namespace platform
