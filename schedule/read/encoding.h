// The encodings a schedule's CSV comes in: UTF-8 (with or without a byte-order mark) or
// GB18030, of which GBK is a part. Inside the program all text is UTF-8; a file is decoded as
// it is read and the table encoded again as it is written, so neither is held whole.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "schedule/system/system.h"
#include "schedule/read/table.h"

namespace encoding {

enum class Encoding { Utf8, Gb18030 };

struct Detected {
    Encoding encoding;
    bool byteOrderMark; // a UTF-8 file that starts with one
    bool gbk;           // GB18030 without its four-byte codes: code page 936, as Excel writes it
};

// How much of `bytes` is whole, valid characters. `invalid` tells whether the scan stopped at a
// sequence that is not one (true) or at one cut off by the end of `bytes` (false; complete
// text then has an invalid sequence there only when `atEnd`).
std::size_t Utf8Prefix(std::string_view bytes, bool atEnd, bool& invalid);
// `fourByte`, where given, is set when a four-byte GB18030 code is passed.
std::size_t Gb18030Prefix(std::string_view bytes, bool atEnd, bool& invalid,
                          bool* fourByte = nullptr);

// Reads all of `file` once and names its encoding: `forced` where given, otherwise UTF-8 when
// every byte fits it, else GB18030. Nothing when the file is in neither (or not in the forced
// one); `error` then says where, or with line 0 the system's reason why it could not be read.
// The file is left at its start again.
std::optional<Detected> Detect(sys::InputFile& file, std::optional<Encoding> forced,
                               table::ReadError& error);

// A file's text as UTF-8, in the encoding Detect named. A sequence that does not decode (the
// file changed since, or a GB18030 code with no character) ends the text with an error at its
// line: nothing undecoded passes.
std::unique_ptr<table::TextSource> MakeDecoder(sys::InputFile& file, const Detected& detected);

// The system's converter between GB18030 and UTF-8 (iconv; on Windows code page 54936, or 936
// where the system lacks it). Each call takes whole characters.
class Converter {
public:
    enum class Direction { ToUtf8, FromUtf8 };
    explicit Converter(Direction direction);
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Appends the conversion of `bytes` to `out`: how many bytes were converted, fewer than
    // all where a character has no counterpart.
    std::size_t Convert(std::string_view bytes, std::string& out);

private:
    Direction m_direction;
    void* m_state = nullptr; // the system's: an iconv descriptor, or the code page
};

// Whether the system converts all of GB18030, its four-byte codes too (Wine has only GBK, the
// two-byte part; real Windows and the C library have all of it).
bool HasFourByteGb18030();

// Converts UTF-8 text of whole characters to `encoding`, appended to `out`. False where a
// character has no code there (`character` then holds it). `euroAsByte`: GB18030 written as
// code page 936 (GBK) has it, with the euro sign as its single byte 0x80.
class Encoder {
public:
    explicit Encoder(Encoding encoding, bool euroAsByte = false);
    bool Encode(std::string_view utf8, std::string& out, std::string& character);

private:
    std::unique_ptr<Converter> m_converter; // none for UTF-8
    bool m_euroAsByte;
};

} // namespace encoding
