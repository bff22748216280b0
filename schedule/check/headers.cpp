#include "schedule/check/headers.h"

#include <algorithm>

#include "schedule/text/escape.h"
#include "res/dialogs.h"

namespace batch {

namespace {

struct Names {
    const char* key;
    std::vector<const char*> names; // the dialog's caption first, where it has one
};

struct CheckNames {
    const char* keyword;
    std::vector<Names> columns;
};

// Each column's caption as its dialog shows it, then short names of our own. Built on first use,
// from the dialogs' templates.
const std::vector<CheckNames>& Table() {
    static const std::vector<CheckNames> kNames = [] {
        const Names name{"name", {"名称", "设备名称", "设备编号", "编号"}};
        const Names cell{"cell", {"单元格", "表格单元格"}};
        return std::vector<CheckNames>{
            {"cop",
             {name,
              {"type", {"机组类型", "类型"}},
              {"capacity", {CaptionOf(kCopDialog, IDC_COP_CAPACITY), "额定制冷量", "制冷量"}},
              {"cop", {CaptionOf(kCopDialog, IDC_COP_VALUE), "性能系数"}}}},
            {"ehr",
             {name,
              {"shaft_power",
               {CaptionOf(kEhrDialog, IDC_EHR_SHAFT_POWER), "轴功率N(kW)", "轴功率"}},
              {"heat_load", {CaptionOf(kEhrDialog, IDC_EHR_HEAT_LOAD), "供热负荷"}},
              {"efficiency", {CaptionOf(kEhrDialog, IDC_EHR_EFFICIENCY), "传动效率"}},
              {"delta_t", {CaptionOf(kEhrDialog, IDC_EHR_DELTA_T), "供回水温差"}},
              {"length", {CaptionOf(kEhrDialog, IDC_EHR_LENGTH), "主干线长度"}}}},
            {"fan",
             {name,
              {"pressure", {CaptionOf(kPclDialog, IDC_PCL_PRESSURE), "全压"}},
              {"efficiency", {CaptionOf(kPclDialog, IDC_PCL_EFFICIENCY), "总效率"}},
              {"limit", {ControlText(kPclDialog, IDC_PCL_LIMIT_LABEL), "限值"}},
              cell,
              {"preheat_coil", {"预热盘管", "严寒地区增设预热盘管"}},
              {"wet_film", {"湿膜加湿", "使用湿膜加湿"}}}},
            {"water",
             {name,
              {"head", {CaptionOf(kWstEERDialog, IDC_WST_HEAD), "扬程"}},
              {"delta_t", {CaptionOf(kWstEERDialog, IDC_WST_DELTA_T), "供回水温差"}},
              {"efficiency", {CaptionOf(kWstEERDialog, IDC_WST_EFFICIENCY), "水泵效率"}},
              {"limit", {ControlText(kWstEERDialog, IDC_WST_LIMIT_LABEL), "限值"}},
              cell}},
        };
    }();
    return kNames;
}

const std::vector<Names>& NamesOf(const Check& check) {
    for (const CheckNames& names : Table()) {
        if (std::string_view(names.keyword) == check.keyword) return names.columns;
    }
    static const std::vector<Names> kNone;
    return kNone;
}

// The code point at `text[i]` and its length; a stray byte stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1 || i + length > text.size()) return static_cast<unsigned char>(text[i++]);
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return c;
}

bool IsSpace(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0 || c == 0x3000;
}

char32_t Folded(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0; // full-width ASCII
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    switch (c) {
    case 0x0394: // Greek capital delta
    case 0x2206: // increment
        return 0x25B3;
    case 0x03A3: // Greek capital sigma
        return 0x2211;
    case 0x3010: // 【
        return '[';
    case 0x3011: // 】
        return ']';
    default:
        return c;
    }
}

// A caption as a header would carry it: without the colon the dialog puts after it.
std::string WithoutColon(std::string_view name) {
    for (const std::string_view colon : {"：", ":"}) {
        if (name.size() >= colon.size() && name.substr(name.size() - colon.size()) == colon)
            name.remove_suffix(colon.size());
    }
    return std::string(name);
}

} // namespace

std::string NormalizedHeader(std::string_view text) {
    std::string normalized;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = Folded(NextCodePoint(text, i));
        if (!IsSpace(c)) AppendUtf8(c, normalized);
    }
    while (!normalized.empty() && normalized.back() == ':')
        normalized.pop_back();
    return normalized;
}

std::optional<std::string> ColumnKey(const Check& check, std::string_view header,
                                     const std::vector<HeaderMap>& maps) {
    const std::string name = NormalizedHeader(header);
    if (name.empty()) return std::nullopt;
    for (const HeaderMap& map : maps) {
        if (NormalizedHeader(map.header) == name) return map.key;
    }
    for (const Names& column : NamesOf(check)) {
        if (name == column.key) return std::string(column.key);
        for (const char* alias : column.names) {
            if (NormalizedHeader(alias) == name) return std::string(column.key);
        }
    }
    return std::nullopt;
}

std::string AcceptedNames(const Check& check) {
    std::string text;
    for (const Names& column : NamesOf(check)) {
        std::string line = std::string(column.key);
        line.resize(std::max<std::size_t>(line.size(), 13), ' ');
        for (std::size_t i = 0; i < column.names.size(); ++i)
            line += (i > 0 ? "、" : "") + WithoutColon(column.names[i]);
        text += line + "\n";
    }
    return text;
}

std::vector<std::string> ColumnNames(const Check& check, std::string_view key) {
    for (const Names& column : NamesOf(check)) {
        if (key == column.key) return {column.names.begin(), column.names.end()};
    }
    return {};
}

} // namespace batch
