#include "schedule/read/encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace encoding {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kNotUtf8[] = "不是 UTF-8 编码";
constexpr char kNotGb18030[] = "不是 GB18030（GBK）编码";
constexpr char kNeither[] = "编码无法识别：既不是 UTF-8，也不是 GB18030（GBK）";
constexpr char kUtf16[] = "这是 UTF-16 编码的文本，请另存为 CSV（UTF-8 或 GBK）";

// Where the next byte of `p` from `i` on that is not ASCII is, eight bytes at a time.
std::size_t SkipAscii(const unsigned char* p, std::size_t i, std::size_t n) {
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080u) break;
    }
    while (i < n && p[i] < 0x80)
        ++i;
    return i;
}

bool Between(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

int Newlines(std::string_view bytes) {
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
}

} // namespace

std::size_t Utf8Prefix(std::string_view bytes, bool atEnd, bool& invalid) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    invalid = false;
    std::size_t i = 0;
    while ((i = SkipAscii(p, i, n)) < n) {
        const unsigned char lead = p[i];
        std::size_t length = 0;
        unsigned char low = 0x80; // the second byte's range, narrower after some leads
        unsigned char high = 0xBF;
        if (Between(lead, 0xC2, 0xDF)) {
            length = 2;
        } else if (Between(lead, 0xE0, 0xEF)) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (Between(lead, 0xF0, 0xF4)) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            invalid = true;
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= n) {
                invalid = atEnd;
                return i;
            }
            if (!Between(p[i + k], k == 1 ? low : 0x80, k == 1 ? high : 0xBF)) {
                invalid = true;
                return i;
            }
        }
        i += length;
    }
    return i;
}

std::size_t Gb18030Prefix(std::string_view bytes, bool atEnd, bool& invalid, bool* fourByte) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    invalid = false;
    std::size_t i = 0;
    while ((i = SkipAscii(p, i, n)) < n) {
        // The euro sign of Windows' GBK (code page 936), which Excel writes.
        if (p[i] == 0x80) {
            ++i;
            continue;
        }
        // Two bytes: 81–FE, then 40–7E or 80–FE. Four: 81–FE, 30–39, 81–FE, 30–39.
        const bool fourBytes = i + 1 < n && Between(p[i + 1], 0x30, 0x39);
        const std::size_t length = fourBytes ? 4 : 2;
        for (std::size_t k = 0; k < length; ++k) {
            if (i + k >= n) {
                invalid = atEnd;
                return i;
            }
            const unsigned char c = p[i + k];
            const bool fits = k == 0 || k == 2 ? Between(c, 0x81, 0xFE)
                              : fourBytes      ? Between(c, 0x30, 0x39)
                                               : Between(c, 0x40, 0x7E) || Between(c, 0x80, 0xFE);
            if (!fits) {
                invalid = true;
                return i;
            }
        }
        if (fourBytes && fourByte) *fourByte = true;
        i += length;
    }
    return i;
}

namespace {

// One encoding's check over a file read in pieces: the line of its first invalid sequence.
class Validator {
public:
    explicit Validator(Encoding encoding) : m_encoding(encoding) {}

    void Feed(std::string_view chunk, int linesBefore, bool atEnd) {
        if (m_errorLine) return;
        std::string joined;
        if (!m_carry.empty()) {
            joined = m_carry + std::string(chunk);
            chunk = joined;
        }
        bool invalid = false;
        const std::size_t whole = m_encoding == Encoding::Utf8
                                      ? Utf8Prefix(chunk, atEnd, invalid)
                                      : Gb18030Prefix(chunk, atEnd, invalid, &m_fourByte);
        if (invalid) m_errorLine = 1 + linesBefore + Newlines(chunk.substr(0, whole));
        m_carry.assign(chunk.substr(whole));
    }
    const std::optional<int>& ErrorLine() const { return m_errorLine; }
    // Whether the text had four-byte GB18030 codes (GBK, code page 936, has none).
    bool FourByte() const { return m_fourByte; }

private:
    Encoding m_encoding;
    bool m_fourByte = false;
    std::string m_carry; // a character cut off by the end of the last piece
    std::optional<int> m_errorLine;
};

std::optional<Detected> Failed(table::ReadError& error, int line, std::string message) {
    error = {line, std::move(message)};
    return std::nullopt;
}

} // namespace

std::optional<Detected> Detect(sys::InputFile& file, std::optional<Encoding> forced,
                               table::ReadError& error) {
    Validator utf8(Encoding::Utf8);
    Validator gb18030(Encoding::Gb18030);
    std::string buffer(kChunk, '\0');
    std::string start; // the first bytes, for the byte-order marks
    // The file read through, checked as each encoding in `validators`, and then read again
    // from its start.
    const auto pass = [&](std::initializer_list<Validator*> validators) {
        int lines = 0;
        std::string reason;
        for (;;) {
            const std::ptrdiff_t read = file.Read(buffer.data(), buffer.size(), reason);
            if (read < 0) return reason;
            const std::string_view chunk(buffer.data(), static_cast<std::size_t>(read));
            if (start.size() < 3) start += chunk.substr(0, 3 - start.size());
            for (Validator* validator : validators)
                validator->Feed(chunk, lines, read == 0);
            if (read == 0) break;
            lines += Newlines(chunk);
        }
        return file.Seek(0, reason) ? std::string() : reason;
    };
    // A UTF-8 file, the most of them, is read through once; another is read again as GB18030.
    std::string reason = forced == Encoding::Gb18030 ? pass({&gb18030}) : pass({&utf8});
    if (reason.empty() && !forced && utf8.ErrorLine()) reason = pass({&gb18030});
    if (!reason.empty()) return Failed(error, 0, reason);

    const bool byteOrderMark = start == kByteOrderMark;
    if (!forced && (start.rfind("\xFF\xFE", 0) == 0 || start.rfind("\xFE\xFF", 0) == 0))
        return Failed(error, 1, kUtf16);
    if (forced == Encoding::Gb18030 || (!forced && !byteOrderMark && utf8.ErrorLine())) {
        if (!gb18030.ErrorLine()) return Detected{Encoding::Gb18030, false, !gb18030.FourByte()};
        if (forced) return Failed(error, *gb18030.ErrorLine(), kNotGb18030);
        // A file of neither: the later failure is the likelier place of the fault.
        return Failed(error, std::max(*utf8.ErrorLine(), *gb18030.ErrorLine()), kNeither);
    }
    if (utf8.ErrorLine()) return Failed(error, *utf8.ErrorLine(), kNotUtf8);
    return Detected{Encoding::Utf8, byteOrderMark, false};
}

namespace {

class Decoder : public table::TextSource {
public:
    Decoder(sys::InputFile& file, const Detected& detected)
        : m_file(file), m_encoding(detected.encoding), m_skip(detected.byteOrderMark ? 3 : 0) {
        if (m_encoding == Encoding::Gb18030)
            m_converter = std::make_unique<Converter>(Converter::Direction::ToUtf8);
        m_buffer.resize(kChunk);
    }

    bool Read(std::string& text) override {
        const std::size_t before = text.size();
        while (!m_error && !m_ended && text.size() == before) {
            std::string reason;
            const std::ptrdiff_t read = m_file.Read(m_buffer.data(), m_buffer.size(), reason);
            if (read < 0) {
                m_error = table::ReadError{m_lines + 1, "读取出错：" + reason};
                break;
            }
            m_ended = read == 0;
            m_carry.append(m_buffer.data(), static_cast<std::size_t>(read));
            std::string_view work(m_carry);
            const std::size_t skip = std::min(m_skip, work.size());
            work.remove_prefix(skip);
            m_skip -= skip;
            Decode(work, text);
            m_carry.erase(0, m_carry.size() - work.size());
        }
        return text.size() > before;
    }
    const std::optional<table::ReadError>& Error() const override { return m_error; }

private:
    // Decodes the whole characters at the start of `work` into `text`; `work` keeps the rest.
    void Decode(std::string_view& work, std::string& text) {
        bool invalid = false;
        std::size_t whole = m_encoding == Encoding::Utf8 ? Utf8Prefix(work, m_ended, invalid)
                                                        : Gb18030Prefix(work, m_ended, invalid);
        if (m_converter) {
            const std::size_t converted = Convert(work.substr(0, whole), text);
            invalid = invalid || converted < whole;
            whole = converted;
        } else {
            text.append(work.substr(0, whole));
        }
        m_lines += Newlines(work.substr(0, whole));
        work.remove_prefix(whole);
        if (invalid)
            m_error = table::ReadError{
                m_lines + 1, m_encoding == Encoding::Utf8 ? kNotUtf8 : kNotGb18030};
    }

    // GB18030 of whole characters into `text`, GBK's euro sign (0x80, a single byte that no
    // GB18030 converter takes) included: how many bytes converted. Only a character's first
    // byte can be the euro: 0x80 is also the second byte of 個, 儉, 畝 and many others.
    std::size_t Convert(std::string_view bytes, std::string& text) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        std::size_t done = 0; // converted up to here
        for (std::size_t i = 0; i < bytes.size();) {
            if (p[i] < 0x80) {
                ++i;
            } else if (p[i] == 0x80) {
                const std::size_t converted = m_converter->Convert(bytes.substr(done, i - done), text);
                if (converted < i - done) return done + converted;
                text += "€";
                done = ++i;
            } else {
                i += i + 1 < bytes.size() && p[i + 1] >= 0x30 && p[i + 1] <= 0x39 ? 4 : 2;
            }
        }
        return done + m_converter->Convert(bytes.substr(done), text);
    }

    sys::InputFile& m_file;
    Encoding m_encoding;
    std::size_t m_skip; // the byte-order mark, not part of the text
    std::unique_ptr<Converter> m_converter;
    std::string m_buffer;
    std::string m_carry; // what is read and not yet decoded
    int m_lines = 0;     // line breaks decoded so far
    bool m_ended = false;
    std::optional<table::ReadError> m_error;
};

} // namespace

std::unique_ptr<table::TextSource> MakeDecoder(sys::InputFile& file, const Detected& detected) {
    return std::make_unique<Decoder>(file, detected);
}

Encoder::Encoder(Encoding encoding, bool euroAsByte) : m_euroAsByte(euroAsByte) {
    if (encoding == Encoding::Gb18030)
        m_converter = std::make_unique<Converter>(Converter::Direction::FromUtf8);
}

bool Encoder::Encode(std::string_view utf8, std::string& out, std::string& character) {
    if (!m_converter) {
        out.append(utf8);
        return true;
    }
    constexpr std::string_view kEuro = "€";
    std::size_t converted = 0;
    for (;;) {
        const std::size_t euro = m_euroAsByte ? utf8.find(kEuro, converted) : std::string_view::npos;
        const std::string_view piece = utf8.substr(converted, euro - converted);
        const std::size_t done = m_converter->Convert(piece, out);
        converted += done;
        if (done < piece.size() || euro == std::string_view::npos) break;
        out += '\x80'; // the euro of code page 936, where GB18030 has A2 E3
        converted += kEuro.size();
    }
    if (converted == utf8.size()) return true;
    // The character that has no code: its length by its first byte.
    const std::string_view rest = utf8.substr(converted);
    const auto lead = static_cast<unsigned char>(rest.front());
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    character.assign(rest.substr(0, length));
    return false;
}

} // namespace encoding
