/*
 * Turns text of unknown quality into text fit for a message, a terminal or a document line.
 * ShowText, TerminalText and OneLine share one loop: Decode takes the character at the front,
 * MustEscape tells whether it is a control or steering one, and the loop moves on by its length,
 * or by one byte where decoding fails, so it always advances. They differ in what they put in
 * place of such characters. The code point and width helpers below work from lead bytes and do not
 * use Decode.
 */
#include "schedule/text/escape.h"

#include <cstdio>

namespace batch {

namespace {

// The code point at the start of `text` and its length in bytes; length 0 where the bytes are
// not UTF-8 (a stray continuation byte, an overlong form, a surrogate, a cut-off sequence).
struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

// `text` must not be empty, since the first byte is read unchecked; the callers loop only while
// bytes remain.
Decoded Decode(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the second byte, narrower after some leads
    unsigned char high = 0xBF;
    char32_t codePoint = 0;
    // C0 and C1 could only start overlong forms of ASCII, so they fall through to the failure
    // below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        // E0 with a second byte under A0 would be overlong; ED with one above 9F would be a
        // surrogate (ED A0 80 is U+D800).
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        // F0 needs 90 or more to reach U+10000, and F4 8F BF BF is U+10FFFF, the last code point.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {0, 0};
    }
    if (text.size() < length) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {0, 0};
        // Each further byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {codePoint, length};
}

// Characters that break a line or steer the terminal or the direction of the text.
bool MustEscape(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string Hex(const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Escaped(char32_t c) {
    switch (c) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return Hex(c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
    }
}

} // namespace

std::string ShowText(std::string_view text, std::size_t limit) {
    std::string shown;
    std::size_t characters = 0;
    while (!text.empty()) {
        const Decoded decoded = Decode(text);
        std::string piece;
        std::size_t width = 1;
        if (decoded.length == 0) {
            piece = Hex("\\x%02x", static_cast<unsigned char>(text[0]));
            width = piece.size();
        } else if (MustEscape(decoded.codePoint)) {
            piece = Escaped(decoded.codePoint);
            width = piece.size();
        } else {
            piece = text.substr(0, decoded.length);
        }
        // An escape counts with its full width and is never split: with limit 5, "abc" and an ESC
        // (width 4) give "abc…". The mark comes on top of `limit`, and text of exactly `limit`
        // characters gets none.
        if (characters + width > limit) return shown + "…";
        shown += piece;
        characters += width;
        text.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
    }
    return shown;
}

std::string TerminalText(std::string_view text, std::size_t& whole) {
    std::string shown;
    whole = 0;
    while (whole < text.size()) {
        const std::string_view rest = text.substr(whole);
        const Decoded decoded = Decode(rest);
        // A sequence cut off by the end: the next piece completes it.
        const auto lead = static_cast<unsigned char>(rest[0]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
        // "a" followed by E4 BD returns "a" with `whole` 1; the caller passes the two bytes again
        // with what follows.
        if (decoded.length == 0 && rest.size() < length) break;
        if (decoded.length == 0)
            shown += Hex("\\x%02x", lead);
        else if (decoded.codePoint != '\n' && MustEscape(decoded.codePoint))
            shown += Escaped(decoded.codePoint);
        else
            shown += rest.substr(0, decoded.length);
        whole += decoded.length == 0 ? 1 : decoded.length;
    }
    return shown;
}

std::string OneLine(std::string_view text) {
    std::string line;
    bool gap = false; // line breaks and controls passed since the last character kept
    while (!text.empty()) {
        const Decoded decoded = Decode(text);
        text.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
        if (decoded.length != 0 && MustEscape(decoded.codePoint)) {
            gap = true;
            continue;
        }
        // The blank waits for a character to follow, so "\na\r\nb\n" becomes "a b".
        if (gap && !line.empty()) line += ' ';
        gap = false;
        if (decoded.length == 0)
            AppendUtf8(0xFFFD, line);
        else
            AppendUtf8(decoded.codePoint, line);
    }
    return line;
}

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // `i` moves by one here even for a cut-off sequence, so a loop over the text ends.
    if (length == 1 || i + length > text.size()) return static_cast<unsigned char>(text[i++]);
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for two, three or four bytes.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return c;
}

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes take no column, so each character counts once, by its lead: "中a" is
        // 3.
        if ((byte & 0xC0) == 0x80) continue;
        width += byte >= 0xE3 ? 2 : 1; // three-byte sequences from U+3000 on
    }
    return width;
}

} // namespace batch
