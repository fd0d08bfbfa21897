#include "platform/ansi_text.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace platform {

namespace {

constexpr const char* kAnsi = "GB18030";

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no converter to ") + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in` whole; a sequence the source encoding does not hold is handed to
    // `unreadable`, which skips it and may write a stand-in.
    template <class OnUnreadable>
    std::string convert(std::string_view in, OnUnreadable unreadable) {
        std::string out(in.size() * 2 + 16, '\0');
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        size_t done = 0;
        while (srcLeft > 0) {
            char* dst = out.data() + done;
            size_t dstLeft = out.size() - done;
            const size_t result = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            done = out.size() - dstLeft;
            if (result != size_t(-1)) break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
            } else {
                unreadable(out, done, src, srcLeft);
            }
        }
        out.resize(done);
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string toAnsiText(const QString& text) {
    // Every Unicode character has a GB18030 code; only a broken surrogate pair has none, and
    // toUtf8 has already turned it into U+FFFD.
    const QByteArray utf8 = text.toUtf8();
    Converter converter(kAnsi, "UTF-8");
    return converter.convert(std::string_view(utf8.constData(), size_t(utf8.size())),
                             [](std::string&, size_t&, char*& src, size_t& left) {
                                 ++src;
                                 --left;
                             });
}

QString fromAnsiText(std::string_view bytes) {
    Converter converter("UTF-8", kAnsi);
    // Code page 936 gives the lone byte 80 the euro sign, which GB18030 codes otherwise.
    Converter codePage936("UTF-8", "GBK");
    const std::string utf8 = converter.convert(bytes, [&](std::string& out, size_t& done, char*& src, size_t& left) {
        bool unknown = false;
        std::string stand = codePage936.convert(std::string_view(src, 1), [&](std::string&, size_t&, char*& s, size_t& l) {
            unknown = true;
            ++s;
            --l;
        });
        if (unknown || stand.empty()) stand = "\xEF\xBF\xBD";
        if (out.size() - done < stand.size()) out.resize(done + stand.size() + 16);
        out.replace(done, stand.size(), stand);
        done += stand.size();
        ++src;
        --left;
    });
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

}  // namespace platform
