// GB18030 to and from UTF-8 with the Windows code pages: 54936 is GB18030; where the system
// lacks it (Wine), 936 is GBK, its two-byte part.
#include "schedule/read/encoding.h"

#include <cstdint>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace encoding {

namespace {

UINT GbCodePage() {
    static const UINT page = IsValidCodePage(54936) ? 54936 : 936;
    return page;
}

// `bytes` in code page `from` as UTF-16; empty where a sequence does not decode.
std::wstring Wide(UINT from, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    if (size > 0)
        MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, bytes.data(),
                            static_cast<int>(bytes.size()), wide.data(), size);
    return wide;
}

// UTF-16 in code page `to`; false where a character has no code there.
bool Narrow(UINT to, const std::wstring& wide, std::string& out) {
    if (wide.empty()) return true;
    BOOL usedDefault = FALSE;
    // 54936 and UTF-8 take no default character, and have a code for every character.
    BOOL* used = to == 936 ? &usedDefault : nullptr;
    const DWORD flags = to == 936 ? WC_NO_BEST_FIT_CHARS : 0;
    const int size = WideCharToMultiByte(to, flags, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, used);
    if (size <= 0 || usedDefault) return false;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(size));
    WideCharToMultiByte(to, flags, wide.data(), static_cast<int>(wide.size()), out.data() + start,
                        size, nullptr, nullptr);
    return true;
}

// Whole characters of `bytes` in code page `from`, one after another.
std::size_t CharacterLength(UINT from, std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    if (lead < 0x80) return 1;
    if (from == CP_UTF8) return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return bytes.size() > 1 && bytes[1] >= '0' && bytes[1] <= '9' ? 4 : 2;
}

} // namespace

bool HasFourByteGb18030() {
    return GbCodePage() == 54936;
}

Converter::Converter(Direction direction)
    : m_direction(direction), m_state(reinterpret_cast<void*>(std::uintptr_t{GbCodePage()})) {}

Converter::~Converter() = default;

std::size_t Converter::Convert(std::string_view bytes, std::string& out) {
    const auto gb = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(m_state));
    const UINT from = m_direction == Direction::ToUtf8 ? gb : CP_UTF8;
    const UINT to = m_direction == Direction::ToUtf8 ? CP_UTF8 : gb;
    const std::size_t start = out.size();
    if (Narrow(to, Wide(from, bytes), out) && (bytes.empty() || out.size() > start))
        return bytes.size();
    // Somewhere a character does not convert: find it, one character at a time.
    out.resize(start);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t length =
            std::min(CharacterLength(from, bytes.substr(done)), bytes.size() - done);
        const std::wstring wide = Wide(from, bytes.substr(done, length));
        if (wide.empty() || !Narrow(to, wide, out)) break;
        done += length;
    }
    return done;
}

} // namespace encoding
