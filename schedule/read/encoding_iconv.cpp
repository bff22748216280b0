// GB18030 to and from UTF-8 with the C library's iconv (glibc has the whole of GB18030).
#include <iconv.h>

#include <cerrno>

#include "schedule/read/encoding.h"

namespace encoding {

namespace {

iconv_t Descriptor(void* state) {
    return static_cast<iconv_t>(state);
}

} // namespace

bool HasFourByteGb18030() {
    return true;
}

Converter::Converter(Direction direction) : m_direction(direction) {
    const iconv_t descriptor = m_direction == Direction::ToUtf8 ? iconv_open("UTF-8", "GB18030")
                                                                : iconv_open("GB18030", "UTF-8");
    if (descriptor != reinterpret_cast<iconv_t>(-1)) m_state = descriptor;
}

Converter::~Converter() {
    if (m_state) iconv_close(Descriptor(m_state));
}

std::size_t Converter::Convert(std::string_view bytes, std::string& out) {
    if (!m_state) return 0; // no converter on this system: nothing converts
    iconv(Descriptor(m_state), nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data()); // iconv's signature; it does not write there
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        const std::size_t start = out.size();
        // UTF-8 takes at most 3 bytes for a GB18030 pair, 4 for its four; GB18030 at most 4
        // for a UTF-8 character of 1 to 4.
        out.resize(start + inLeft * 2 + 4);
        char* to = out.data() + start;
        std::size_t outLeft = out.size() - start;
        const std::size_t result = iconv(Descriptor(m_state), &in, &inLeft, &to, &outLeft);
        out.resize(out.size() - outLeft);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    return bytes.size() - inLeft;
}

} // namespace encoding
