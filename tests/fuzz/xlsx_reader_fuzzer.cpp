// The .xlsx path of zembrook-check on any bytes. The first byte picks how they are read: even,
// the rest is the workbook file itself (the zip archive's own damage); odd, the rest is the text
// of the parts the reader interprets, split at "\n@@\n" (sheet, shared strings, styles, workbook),
// packed into a sound archive so that their checksums hold. The sheet is then read and checked.
// No crash, no hang; a table or a clear error.
#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/read/xlsx_reader.h"
#include "tests/fuzz/schedule_check.h"
#include "tests/fuzz/scratch_file.h"

namespace {

constexpr char kContentTypes[] =
    R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)";
constexpr char kRootRelations[] =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";
constexpr char kWorkbookRelations[] =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="/xl/styles.xml"/>)"
    R"(</Relationships>)";
constexpr char kWorkbook[] =
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find("\n@@\n");
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 4);
    }
}

// A sound archive of the parts, written where `path` says.
void Pack(const std::string& path, std::string_view text) {
    const std::vector<std::string_view> parts = Split(text);
    const auto part = [&](std::size_t i, std::string_view fallback) {
        return i < parts.size() ? parts[i] : fallback;
    };
    const std::pair<const char*, std::string_view> entries[] = {
        {"[Content_Types].xml", kContentTypes},
        {"_rels/.rels", kRootRelations},
        {"xl/_rels/workbook.xml.rels", kWorkbookRelations},
        {"xl/worksheets/sheet1.xml", part(0, "")},
        {"xl/sharedStrings.xml", part(1, "<sst/>")},
        {"xl/styles.xml", part(2, "<styleSheet/>")},
        {"xl/workbook.xml", part(3, kWorkbook)},
    };
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) std::abort();
    for (const auto& [name, content] : entries) {
        if (zipOpenNewFileInZip(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0) != ZIP_OK ||
            zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK)
            std::abort();
    }
    zipClose(zip, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool parts = (data[0] & 1) != 0;
    const ScratchFile file(data + 1, parts ? 0 : size - 1);
    if (parts)
        Pack(file.Path(), std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    sys::InputFile input;
    std::string reason;
    if (!input.Open(file.Path(), reason)) std::abort();
    const auto sheet = xlsx::OpenSheet(input, "", reason);
    if (!sheet) {
        if (reason.empty()) std::abort();
        return 0;
    }
    fuzz::CheckSchedule(batch::Checks()[data[0] / 2 % batch::Checks().size()], *sheet,
                        encoding::Encoding::Utf8);
    return 0;
}
