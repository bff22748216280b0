// Telling UTF-8 from GB18030, and decoding either a piece at a time.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "schedule/read/encoding.h"

namespace {

using encoding::Encoding;

// A file with these bytes, removed when the test ends. Its name is the test's own and random
// too: the tests run as processes of their own, side by side, in one temporary folder.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& bytes) {
        static int count = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = ::testing::TempDir() + "encoding_test_" + test->name() + "_" +
                 std::to_string(std::random_device()()) + "_" + std::to_string(count++) + ".csv";
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    ~ScratchFile() { std::remove(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

struct Read {
    std::optional<encoding::Detected> detected;
    table::ReadError error{};
    std::string text; // decoded
    std::optional<table::ReadError> decodeError;
};

Read DetectAndDecode(const std::string& bytes, std::optional<Encoding> forced = std::nullopt) {
    ScratchFile file(bytes);
    sys::InputFile input;
    std::string reason;
    EXPECT_TRUE(input.Open(file.Path(), reason)) << reason;
    Read read;
    read.detected = encoding::Detect(input, forced, read.error);
    if (!read.detected) return read;
    const auto decoder = encoding::MakeDecoder(input, *read.detected);
    while (decoder->Read(read.text)) {
    }
    read.decodeError = decoder->Error();
    return read;
}

const std::string kName = "水冷-螺杆式"; // UTF-8
const std::string kNameGbk = "\xCB\xAE\xC0\xE4-\xC2\xDD\xB8\xCB\xCA\xBD";

TEST(Encoding, TellsUtf8FromGb18030) {
    struct Case {
        std::string bytes;
        Encoding encoding;
        bool byteOrderMark;
        std::string text;
    };
    const Case cases[] = {
        {"a,b\n1,2\n", Encoding::Utf8, false, "a,b\n1,2\n"},
        {"\xEF\xBB\xBF" "type\n" + kName + "\n", Encoding::Utf8, true, "type\n" + kName + "\n"},
        {"type\n" + kNameGbk + "\n", Encoding::Gb18030, false, "type\n" + kName + "\n"},
        // A four-byte GB18030 character (U+00C9) and the euro sign.
        {"\x81\x30\x87\x37,\xA2\xE3", Encoding::Gb18030, false, "É,€"},
        // The euro sign as Windows' GBK writes it, a byte of its own.
        {"a,\x80\n" + kNameGbk + ",\x80", Encoding::Gb18030, false, "a,€\n" + kName + ",€"},
        // Characters whose second byte is 0x80, beside the euro: the byte ends them.
        {"\x82\x80,\x83\x80\x80,\xA0\x80,\xAE\x80,\xA8\x80", Encoding::Gb18030, false, "個,儉€,爛,畝,█"},
    };
    for (const Case& c : cases) {
        if (c.text == "É,€" && !encoding::HasFourByteGb18030()) continue; // GBK only (Wine)
        const Read read = DetectAndDecode(c.bytes);
        ASSERT_TRUE(read.detected) << read.error.message;
        EXPECT_EQ(read.detected->encoding, c.encoding) << c.text;
        EXPECT_EQ(read.detected->byteOrderMark, c.byteOrderMark) << c.text;
        EXPECT_EQ(read.text, c.text);
        EXPECT_FALSE(read.decodeError);
    }
}

TEST(Encoding, RefusesWhatDecodesInNeitherWithItsLine) {
    struct Case {
        std::string bytes;
        std::optional<Encoding> forced;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"a\nb\nc\xFF\n", std::nullopt, 3, "编码无法识别"},
        {"a\n" + kNameGbk + "\n", Encoding::Utf8, 2, "不是 UTF-8 编码"},
        {"\xEF\xBB\xBF" "a\n" + kNameGbk, std::nullopt, 2, "不是 UTF-8 编码"},
        {"a\n\n\x81\x20\n", Encoding::Gb18030, 3, "不是 GB18030"},
        {std::string("\xFF\xFE" "a\0b\0", 6), std::nullopt, 1, "UTF-16"},
        // A character cut off at the very end.
        {"a\n\x81\x30", std::nullopt, 2, "编码无法识别"},
    };
    for (const Case& c : cases) {
        const Read read = DetectAndDecode(c.bytes, c.forced);
        ASSERT_FALSE(read.detected) << c.bytes;
        EXPECT_EQ(read.error.line, c.line) << c.bytes;
        EXPECT_NE(read.error.message.find(c.message), std::string::npos) << read.error.message;
    }
}

TEST(Encoding, DecodesAcrossPiecesAndEncodesBack) {
    // Far longer than one piece read, so that characters straddle the pieces' ends.
    std::string text;
    const std::string beyondGbk = encoding::HasFourByteGb18030() ? ",ä€𠀀" : ",€";
    for (int i = 0; i < 30000; ++i)
        text += "泵-" + std::to_string(i) + "," + kName + beyondGbk + "\n";
    std::string gb;
    std::string character;
    ASSERT_TRUE(encoding::Encoder(Encoding::Gb18030).Encode(text, gb, character)) << character;
    EXPECT_NE(gb.find(kNameGbk), std::string::npos);
    const Read read = DetectAndDecode(gb);
    ASSERT_TRUE(read.detected);
    EXPECT_EQ(read.detected->encoding, Encoding::Gb18030);
    EXPECT_EQ(read.text, text);
    EXPECT_FALSE(read.decodeError);
}

TEST(Encoding, EveryGbkCharacterEndingIn0x80ReadsAndAGbkTableKeepsItsEuro) {
    // The 118 characters of code page 936 whose second byte is 0x80, and euro signs between.
    const std::string all =
        "亐個儉剙厐唨噣垁墍妧媭寑崁巰弨悁憖拃搥攢晙杸梹榾檧殌泙渶潃瀫焵爛█﹢獉珋瑎瓈畝瘈皜眬瞼硛磤祤秬穩竴箑"
        "簚粈紑絸線縺纮羳聙脌膧艀苺莯葊蓘蕗藔虁蛝蝷蟺衻褉襽觻詟諃謤讇貈賭趢踿軃輤迉還鄝醼鈥銆鋩鍊鎬鐎鑰閫陘"
        "雬靲韤顎飥饊駙騹髝魛鮻鰛鱻鴢鶂鷢麁鼆齹";
    std::string text;
    for (std::size_t i = 0; i < all.size(); i += 3)
        text += all.substr(i, 3) + (i % 2 ? "€" : "");
    std::string gbk;
    std::string character;
    ASSERT_TRUE(encoding::Encoder(Encoding::Gb18030, true).Encode(text, gbk, character)) << character;
    std::size_t trails = 0;
    for (std::size_t i = 1; i < gbk.size(); ++i)
        trails += gbk[i] == '\x80' && static_cast<unsigned char>(gbk[i - 1]) > 0x80;
    EXPECT_EQ(trails, 118u);
    EXPECT_EQ(gbk.find("\xA2\xE3"), std::string::npos) << "the euro sign is 0x80, as code page 936 has it";
    const Read read = DetectAndDecode(gbk);
    ASSERT_TRUE(read.detected) << read.error.message;
    EXPECT_TRUE(read.detected->gbk);
    EXPECT_EQ(read.text, text);
    EXPECT_FALSE(read.decodeError) << read.decodeError->message;

    // GB18030 proper (a four-byte character) keeps its own euro sign.
    if (encoding::HasFourByteGb18030()) {
        std::string gb18030;
        ASSERT_TRUE(encoding::Encoder(Encoding::Gb18030).Encode("É€", gb18030, character));
        EXPECT_EQ(gb18030, "\x81\x30\x87\x37\xA2\xE3");
        const Read proper = DetectAndDecode(gb18030);
        ASSERT_TRUE(proper.detected);
        EXPECT_FALSE(proper.detected->gbk);
    }
}

TEST(Encoding, ScansCharactersWholeOrNotAtAll) {
    bool invalid = false;
    EXPECT_EQ(encoding::Utf8Prefix("ab\xE6\xB0", false, invalid), 2u);
    EXPECT_FALSE(invalid) << "cut off, more may follow";
    EXPECT_EQ(encoding::Utf8Prefix("ab\xE6\xB0", true, invalid), 2u);
    EXPECT_TRUE(invalid);
    EXPECT_EQ(encoding::Utf8Prefix("a\xC0\x80", false, invalid), 1u);
    EXPECT_TRUE(invalid) << "overlong";
    EXPECT_EQ(encoding::Utf8Prefix("a\xED\xA0\x80", false, invalid), 1u);
    EXPECT_TRUE(invalid) << "surrogate";
    EXPECT_EQ(encoding::Gb18030Prefix("a\x81\x30\x81", false, invalid), 1u);
    EXPECT_FALSE(invalid);
    EXPECT_EQ(encoding::Gb18030Prefix("a\x81\x7F", false, invalid), 1u);
    EXPECT_TRUE(invalid);
    EXPECT_EQ(encoding::Gb18030Prefix("a\xFF", false, invalid), 1u);
    EXPECT_TRUE(invalid);
    EXPECT_EQ(encoding::Gb18030Prefix("a\x80", false, invalid), 2u) << "GBK's euro sign";
}

} // namespace
