#include "schedule/check/vocabulary.h"

#include <algorithm>
#include <cmath>

#include "frame/calculation.h"
#include "schedule/check/caption.h"
#include "schedule/check/row.h"
#include "schedule/text/escape.h"

namespace batch {

namespace {

using enum Quantity;

constexpr double kNoRange = -1; // a low above the high: no range

// The words each term is captioned by: Chinese ones anywhere in a caption, English ones as
// whole words, any case. The dialogs' captions are here by their names (the part before the
// unit). A word marked '!' names the term but not its unit: its caption must write one.
const Term kTerms[] = {
    {"name", "编号", Text,
     {"设备编号", "编号", "代号", "设备代号", "机组编号", "水泵编号", "风机编号", "设备号", "位号", "tag",
      "tag no", "unit tag", "equipment tag", "mark", "unit no", "equipment no", "unit number"},
     1, kNoRange},
    {"description", "设备名称", Text,
     {"设备名称", "名称", "description", "equipment", "service", "unit name", "equipment name"},
     1, kNoRange},
    // Columns that are none of a check's inputs, named here so that the words inside them
    // (数量 holds no 设备, 安装形式 no 形式, 机外余压 no 全压) do not make them one.
    {"count", "台数", Text, {"台数", "数量", "设备数量", "qty", "quantity"}, 1, kNoRange},
    {"installation", "安装方式", Text, {"安装形式", "安装方式", "mounting", "arrangement"}, 1, kNoRange},
    {"static_pressure", "机外余压", Pressure,
     {"余压", "机外余压", "静压", "机外静压", "static pressure", "external static pressure", "external static", "esp",
      "total static pressure", "tsp"},
     1, kNoRange, "pressure", "fan"},
    // A fan's air volume: no check reads it, but it tells a fan schedule.
    {"airflow", "风量", AirFlow,
     {"风量", "送风量", "排风量", "新风量", "风机风量", "设计风量", "额定风量", "airflow", "air flow", "air flow rate",
      "air volume", "supply air", "cfm"},
     1, kNoRange, nullptr, "fan"},
    {"type", "机组类型", Text,
     {"机组类型", "类型", "型式", "形式", "机组型式", "机组形式", "压缩机类型", "压缩机型式", "压缩机形式",
      "冷机类型", "type", "chiller type", "compressor type", "unit type", "compressor"},
     1, kNoRange},
    {"cooling", "冷却方式", Text,
     {"冷却方式", "冷却形式", "冷却型式", "冷凝方式", "冷凝形式", "cooling", "cooling type", "condenser type",
      "cooling method", "condensing type"},
     1, kNoRange},
    {"capacity", "制冷量", Thermal,
     {"额定制冷量", "制冷量", "名义制冷量", "冷量", "设计制冷量", "单台制冷量", "制冷能力", "capacity",
      "cooling capacity", "nominal capacity", "rated capacity", "refrigeration capacity", "nominal tons"},
     1, 40000},
    {"heating_capacity", "制热量", Thermal, {"制热量", "额定制热量", "名义制热量", "heating capacity"}, 1, kNoRange,
     "capacity"},
    {"input_power", "输入功率", Power,
     {"输入功率", "输入电功率", "耗电功率", "额定输入功率", "制冷输入功率", "电功率", "input power",
      "power input", "kw input", "input kw", "full load kw", "electrical input"},
     0.1, 20000},
    {"cop", "性能系数", Cop,
     {"性能系数", "制冷性能系数", "能效比", "cop", "efficiency", "eff", "full load efficiency",
      "full load eff", "kw/ton", "!eer"},
     1, 15},
    // Not the full-load COP the table judges: a caption naming them is no COP.
    {"part_load", "综合部分负荷性能系数", Cop, {"综合部分负荷性能系数", "部分负荷性能系数", "iplv", "nplv"}, 1, kNoRange,
     "cop"},
    {"shaft_power", "轴功率", Power,
     {"水泵在设计工况点的轴功率N", "轴功率N", "轴功率", "水泵轴功率", "设计轴功率", "shaft power", "brake power",
      "brake horsepower", "bhp"},
     0.01, 5000},
    {"motor_power", "电机功率", Power,
     {"电机功率", "电动机功率", "配用功率", "配电功率", "功率", "motor power", "motor kw", "motor hp", "hp", "kw"},
     1, kNoRange},
    {"heat_load", "供热负荷", Thermal,
     {"建筑供热负荷Q", "建筑供热负荷", "供热负荷", "热负荷", "设计热负荷", "heating load", "heat load"},
     1, 1000000},
    {"motor_drive_efficiency", "电机和传动效率", Percent,
     {"电机和传动效率η", "电机和传动效率", "电机及传动效率", "电机与传动效率", "motor and drive efficiency"},
     5, 100},
    {"motor_efficiency", "电机效率", Percent,
     {"电机效率", "电动机效率", "motor efficiency", "motor eff"}, 5, 100},
    {"drive_efficiency", "传动效率", Percent,
     {"传动效率", "drive efficiency", "transmission efficiency", "belt efficiency"}, 5, 100,
     "motor_drive_efficiency"},
    {"fan_efficiency", "风机效率", Percent,
     {"风机效率", "风机全压效率", "fan efficiency", "fan eff"}, 5, 100, "total_efficiency"},
    {"total_efficiency", "总效率", Percent,
     {"总效率", "风机总效率", "total efficiency", "overall efficiency"}, 5, 100},
    {"pump_efficiency", "水泵效率", Percent,
     {"水泵设计点效率", "水泵效率", "设计点效率", "泵效率", "效率", "pump efficiency", "pump eff", "efficiency",
      "eff"},
     5, 100},
    {"delta_t", "供回水温差", TemperatureDifference,
     {"设计供回水温差△t", "供回水温差", "温差", "设计温差", "供回水温度差", "进出水温差", "△t", "delta t", "dt",
      "temperature difference", "temp difference"},
     1, 60},
    {"length", "主干线长度", Length,
     {"室外主干线总长度∑L", "室外主干线总长度", "主干线总长度", "主干线长度", "∑l", "main pipe length",
      "total pipe length"},
     0, 100000},
    {"head", "扬程", Head,
     {"水泵设计扬程", "扬程", "设计扬程", "水泵扬程", "总扬程", "head", "pump head", "total head", "system head"},
     0.5, 300},
    {"flow", "流量", Flow,
     {"流量", "水泵流量", "设计流量", "水流量", "flow", "flow rate", "water flow", "pump flow"}, 0.1, 30000},
    {"pressure", "全压", Pressure,
     {"风机全压值", "全压", "风机全压", "全压值", "风压", "总压", "风机压头", "total pressure", "fan total pressure",
      "fan pressure"},
     10, 10000},
    {"limit", "限值", Limit, {"单位风量耗功率限值", "最大输送能效比", "限值", "limit"}, 1, kNoRange},
    // The computed ratio of an earlier check, not a limit.
    {"transport_ratio", "输送能效比", Limit, {"输送能效比"}, 1, kNoRange},
    {"cell", "单元格", Text, {"单元格", "表格单元格", "cell"}, 1, kNoRange},
    {"preheat_coil", "预热盘管", Flag, {"预热盘管", "严寒地区增设预热盘管", "preheat coil"}, 1, kNoRange},
    {"wet_film", "湿膜加湿", Flag, {"湿膜加湿", "使用湿膜加湿", "wet film"}, 1, kNoRange},
    // GB 50189-2015's chiller limits: the building's climate zone, and a variable-speed drive.
    {"zone", "气候区", Text,
     {"气候区", "气候分区", "建筑气候区", "建筑气候分区", "热工分区", "建筑热工分区", "climate zone", "zone"}, 1,
     kNoRange},
    {"variable_speed", "变频", Text,
     {"变频", "是否变频", "变频机组", "变频/定频", "定频/变频", "vsd", "vfd", "variable speed", "variable speed drive"},
     1, kNoRange},
};

// Each quantity's units, its standard's first, then those schedules write. Spellings as
// NormalizedUnit leaves them.
const Measure kUnits[] = {
    {Thermal, "kW", {"kw", "千瓦"}},
    {Thermal, "W", {"w", "瓦"}, 1, 1000},
    {Thermal, "MW", {"mw", "兆瓦"}, 1000},
    {Thermal, "RT", {"rt", "usrt", "tr", "ton", "tons", "冷吨", "tonref"}, 351685, 100000},
    {Thermal, "Btu/h", {"btu/h", "btuh", "btu/hr"}, 29307107, 100000000000.0},
    {Thermal, "MBH", {"mbh", "kbtu/h", "kbtuh", "kbtu/hr"}, 29307107, 100000000},
    {Thermal, "kcal/h", {"kcal/h", "kcal/hr", "大卡/小时", "大卡/h", "千卡/小时", "千卡/h"}, 1163, 1000000},
    {Power, "kW", {"kw", "千瓦"}},
    {Power, "W", {"w", "瓦"}, 1, 1000},
    {Power, "MW", {"mw", "兆瓦"}, 1000},
    {Power, "hp", {"hp", "bhp", "马力"}, 745699872, 1000000000},
    {Cop, "W/W", {"w/w", "kw/kw"}},
    {Cop, "kW/RT", {"kw/rt", "kw/ton", "kw/tons", "kw/tr", "kw/冷吨"}, 351685, 100000, true},
    {Cop, "Btu/(W·h)", {"btu/wh", "btu/(wh)", "btu/w/h", "btu/whr", "btu/(whr)"}, 100000, 341214},
    {Head, "m", {"m", "mh2o", "m水柱", "mwc", "米", "米水柱", "mh2o柱"}},
    {Head, "kPa", {"kpa", "千帕"}, 100000, 980665},
    {Head, "MPa", {"mpa", "兆帕"}, 100000000, 980665},
    {Head, "Pa", {"pa", "帕"}, 100, 980665},
    {Head, "mmH₂O", {"mmh2o", "mmwc", "mm水柱", "毫米水柱"}, 1, 1000},
    {Head, "ft H₂O", {"ft", "fth2o", "ftwc", "ftwg", "feet", "ftofwater", "fthd", "fthead"}, 3048, 10000},
    {Pressure, "Pa", {"pa", "帕"}},
    {Pressure, "kPa", {"kpa", "千帕"}, 1000},
    {Pressure, "mmH₂O", {"mmh2o", "mmwc", "mm水柱", "mmwg", "毫米水柱"}, 980665, 100000},
    {Pressure, "in. WC", {"inwc", "inwg", "inh2o", "inchwc", "incheswc", "inchh2o", "\"wc", "\"h2o", "inw"}, 249089,
     1000},
    {Flow, "m³/h", {"m3/h", "m3/hr", "cmh", "立方米/小时", "立方米/时", "t/h", "吨/小时", "吨/时"}},
    {Flow, "L/s", {"l/s", "lps", "升/秒"}, 36, 10},
    {Flow, "L/min", {"l/min", "lpm", "升/分"}, 6, 100},
    {Flow, "m³/s", {"m3/s"}, 3600},
    {Flow, "GPM", {"gpm", "usgpm", "gal/min"}, 2271247056, 10000000000.0},
    {TemperatureDifference, "℃", {"℃", "°c", "c", "度", "摄氏度"}},
    {TemperatureDifference, "K", {"k"}},
    {TemperatureDifference, "°F", {"°f", "℉", "f"}, 5, 9},
    {Length, "m", {"m", "米"}},
    {Length, "km", {"km", "千米", "公里"}, 1000},
    {Length, "ft", {"ft", "feet"}, 3048, 10000},
    {Percent, "%", {"%"}},
    // An efficiency written as a fraction: 0.75 is 75 %.
    {Percent, "小数", {"-", "—", "小数", "fraction", "decimal", "1"}, 100},
    {Limit, "W/(m³/h)", {"w/(m3/h)", "w/m3/h", "w/(m3h)", "w/m3h"}},
    {AirFlow, "m³/h", {"m3/h", "m3/hr", "cmh", "立方米/小时"}},
    {AirFlow, "m³/s", {"m3/s"}, 3600},
    {AirFlow, "L/s", {"l/s", "lps"}, 36, 10},
    {AirFlow, "m³/min", {"m3/min", "cmm"}, 60},
    {AirFlow, "CFM", {"cfm"}, 1699010796, 1000000000},
};

// The words that change a caption's quantity, and the terms they rule out.
const Qualifier kQualifiers[] = {
    {"制热", {"制热", "供热", "采暖", "heating"}, {"capacity", "input_power", "cop"}},
    {"综合部分负荷",
     {"综合", "部分负荷", "iplv", "nplv", "scop", "ieer", "seer", "季节", "全年"},
     {"cop", "input_power", "capacity"}},
    {"机外余压", {"机外", "余压", "静压", "esp", "external", "static"}, {"pressure"}},
};

// Notes a caption may carry in brackets: they leave its quantity as it is.
constexpr std::string_view kNotes[] = {
    "max", "min", "typ", "typical", "each", "ea", "per unit", "nominal", "rated", "design", "actual", "total",
    "full load", "cooling", "单台", "每台", "单机", "总", "合计", "设计", "额定", "名义", "最大", "最小", "设计值",
    "额定值", "名义值", "制冷", "是/否", "y/n", "yes/no", "有/无", "1/0", "可选", "名义工况", "设计工况", "额定工况",
    "标准工况", "制冷工况"};

// What a row of units holds under a column that has no unit.
constexpr std::string_view kFillers[] = {"台", "个", "套", "组", "只", "件", "樘", "见说明", "见备注", "见附注",
                                         "-",  "—",  "/",  "无", "备注", "note", "notes", "ea", "no", "qty"};

// Words that make a caption's column one of text about a quantity: a name, a curve, a model.
constexpr std::string_view kTextWords[] = {"name", "curve", "function", "schedule", "model", "description", "remark",
                                           "note", "名称", "型号", "曲线", "说明", "备注", "函数"};

// The characters a unit is built of, though we may not know it: kg/s, m², ft^3, °R, 千焦.
constexpr std::string_view kUnitSigns[] = {"/", "²", "³", "^", "°", "℃", "℉", "瓦", "帕", "米", "吨", "升", "焦", "卡"};


} // namespace

char32_t FoldedCharacter(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0; // full-width ASCII
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    switch (c) {
    case 0x0394: // Greek capital delta
    case 0x03B4: // and small
    case 0x2206: // increment
        return 0x25B3;
    case 0x03A3: // Greek capital sigma
        return 0x2211;
    case 0x3010: // 【
        return '[';
    case 0x3011: // 】
        return ']';
    case 0x3001: // 、
    case 0x3002: // 。
    case 0x00B7: // ·
    case 0x30FB: // ・
        return ' ';
    case 0x00B3: // ³
        return '3';
    case 0x00B2: // ²
    case 0x2082: // ₂
        return '2';
    case 0x00BA: // º
        return 0x00B0;
    default:
        return c;
    }
}

std::string FoldedText(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        AppendUtf8(FoldedCharacter(NextCodePoint(text, i)), folded);
    return folded;
}

namespace {

bool IsAsciiWordCharacter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A caption's name as words are looked for in it: folded, and every run of characters other
// than letters, digits and non-ASCII ones a single blank, with a blank where ASCII letters meet
// Chinese; no blank at either end.
std::string Spaced(std::string_view text) {
    std::string spaced;
    bool lastAscii = false;
    bool pendingBlank = false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = FoldedCharacter(NextCodePoint(text, i));
        const bool ascii = c < 0x80;
        const bool keep = ascii ? IsAsciiWordCharacter(c) : !(c == 0xA0 || c == 0x3000);
        if (!keep) {
            pendingBlank = !spaced.empty();
            continue;
        }
        if (!spaced.empty() && (pendingBlank || ascii != lastAscii)) spaced += ' ';
        pendingBlank = false;
        lastAscii = ascii;
        AppendUtf8(c, spaced);
    }
    return spaced;
}

std::string Compact(std::string_view spaced) {
    std::string compact;
    for (const char c : spaced) {
        if (c != ' ') compact += c;
    }
    return compact;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A unit as spellings are compared: folded, lower case, no blanks, dots or middle dots, "^" and
// "²³₂" as plain digits, full-width brackets as ASCII.
std::string NormalizedUnit(std::string_view text) {
    std::string unit;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        if (c == 0x00B3) c = '3';
        if (c == 0x00B2 || c == 0x2082) c = '2';
        if (c == 0x00BA) c = 0x00B0;
        if (c == 0x3010) c = '[';
        if (c == 0x3011) c = ']';
        if (c == ' ' || c == '.' || c == '^' || c == 0x00B7 || c == 0x22C5 || c == 0x2022 || c == '*' ||
            c == 0x3000 || c == 0xA0 || (c >= '\t' && c <= '\r'))
            continue;
        AppendUtf8(c, unit);
    }
    // "kW/台": a unit's figure per unit of equipment is the figure.
    for (const std::string_view each : {"/台", "/每台"}) {
        if (unit.size() > each.size() && unit.ends_with(each)) unit.resize(unit.size() - each.size());
    }
    return unit;
}

std::string_view TrimmedText(std::string_view text) {
    return TrimmedCaption(text);
}

// Whether the folded text holds the word: a Chinese one anywhere, an English one whole.
bool HoldsWord(const std::string& padded, const std::string& compact, std::string_view word) {
    const std::string spaced = Spaced(word);
    if (IsAscii(spaced)) return padded.find(" " + spaced + " ") != std::string::npos;
    return compact.find(Compact(spaced)) != std::string::npos;
}

template <std::size_t N>
bool IsOneOf(std::string_view text, const std::string_view (&words)[N]) {
    const std::string folded = Spaced(text);
    const std::string unit = NormalizedUnit(text);
    return std::any_of(std::begin(words), std::end(words),
                       [&](std::string_view word) { return folded == Spaced(word) || unit == word; });
}

std::string FormatLimit(double value) {
    return InputText(value);
}

} // namespace

double Measure::ToStandard(double value) const {
    if (inverse) return multiply / (value * divide);
    return value * multiply / divide;
}

std::span<const Term> Terms() {
    return kTerms;
}

const Term* FindTerm(std::string_view key) {
    for (const Term& term : kTerms) {
        if (key == term.key) return &term;
    }
    return nullptr;
}

const char* StandardUnitName(Quantity quantity) {
    if (quantity == Text || quantity == Flag) return "";
    for (const Measure& unit : kUnits) {
        if (unit.quantity == quantity && unit.IsStandard()) return unit.name;
    }
    return "";
}

std::span<const Measure> Units() {
    return kUnits;
}

std::optional<Measure> FindUnit(Quantity quantity, std::string_view text) {
    const std::string unit = NormalizedUnit(UnitInside(text));
    // Names, types and flags take what brackets they have as part of the text.
    if (quantity == Text || quantity == Flag) return Measure{quantity, "", {}};
    for (const Measure& each : kUnits) {
        if (each.quantity != quantity || unit.empty()) continue;
        for (const char* spelling : each.spellings) {
            if (unit == spelling) return each;
        }
    }
    // "-": a figure without a unit, where the quantity has no fraction of its own.
    if (unit.empty() || unit == "-" || unit == "—") {
        for (const Measure& each : kUnits) {
            if (each.quantity == quantity && each.IsStandard()) return each;
        }
        return Measure{quantity, "", {}}; // a limit: as written
    }
    return std::nullopt;
}

std::string UnitInside(std::string_view text) {
    text = TrimmedText(text);
    std::size_t i = 0;
    if (text.empty() || !IsOpeningBracket(NextCodePoint(text, i))) return std::string(text);
    std::size_t last = text.size();
    while (last > 0 && (static_cast<unsigned char>(text[last - 1]) & 0xC0) == 0x80)
        --last;
    if (last == 0) return std::string(text);
    std::size_t at = last - 1;
    if (!IsClosingBracket(NextCodePoint(text, at))) return std::string(text);
    return std::string(TrimmedText(text.substr(i, last - 1 - i)));
}

std::string UnitKey(std::string_view text) {
    return NormalizedUnit(UnitInside(text));
}

bool IsUnitText(std::string_view text) {
    const std::string unit = NormalizedUnit(UnitInside(text));
    // A dash or a 1 is a unit only beside a name: "效率(-)".
    if (unit.empty() || unit == "-" || unit == "—" || unit == "1") return false;
    for (const Measure& each : kUnits) {
        for (const char* spelling : each.spellings) {
            if (unit == spelling) return true;
        }
    }
    return false;
}

std::string UnitNames(Quantity quantity) {
    std::string names;
    for (const Measure& unit : kUnits) {
        if (unit.quantity == quantity) names += (names.empty() ? "" : "、") + std::string(unit.name);
    }
    return names;
}

namespace {

// Every term's words as MatchTerms compares them, worked out once.
struct Word {
    const Term* term;
    std::string spaced;  // " cooling capacity " for an English word, with the blanks around it
    std::string compact; // "coolingcapacity"
    bool ascii;
    bool needsUnit;
};

const std::vector<Word>& Words() {
    static const std::vector<Word> kWords = [] {
        std::vector<Word> words;
        for (const Term& term : kTerms) {
            std::vector<std::string_view> texts(term.words.begin(), term.words.end());
            texts.push_back(term.key);
            for (std::string_view text : texts) {
                const bool needsUnit = text.starts_with('!');
                if (needsUnit) text.remove_prefix(1);
                const std::string spaced = Spaced(text);
                const std::string compact = Compact(spaced);
                words.push_back({&term, " " + spaced + " ", compact, IsAscii(compact), needsUnit});
            }
        }
        return words;
    }();
    return kWords;
}

} // namespace

std::vector<TermMatch> MatchTerms(std::string_view name) {
    const std::string spaced = Spaced(name);
    const std::string compact = Compact(spaced);
    const std::string padded = " " + spaced + " ";
    std::vector<TermMatch> best;
    if (compact.empty()) return best;
    for (const Word& word : Words()) {
        TermMatch match{word.term, false, word.compact.size(), word.needsUnit};
        if (compact == word.compact) {
            match.exact = true;
        } else if (word.ascii ? padded.find(word.spaced) == std::string::npos
                              : compact.find(word.compact) == std::string::npos) {
            continue;
        }
        if (!best.empty() && match < best.front()) continue;
        if (!best.empty() && best.front() < match) best.clear();
        if (std::none_of(best.begin(), best.end(), [&](const TermMatch& each) { return each.term == word.term; }))
            best.push_back(match);
    }
    return best;
}

std::span<const Qualifier> Qualifiers() {
    return kQualifiers;
}

const Qualifier* ExcludingQualifier(const Term& term, std::string_view words) {
    const std::string spaced = Spaced(words);
    const std::string padded = " " + spaced + " ";
    const std::string compact = Compact(spaced);
    for (const Qualifier& qualifier : kQualifiers) {
        if (std::none_of(qualifier.excludes.begin(), qualifier.excludes.end(),
                         [&](const char* key) { return std::string_view(key) == term.key; }))
            continue;
        for (const char* word : qualifier.words) {
            if (HoldsWord(padded, compact, word)) return &qualifier;
        }
    }
    return nullptr;
}

bool HasQualifier(std::string_view words) {
    const std::string spaced = Spaced(words);
    const std::string padded = " " + spaced + " ";
    const std::string compact = Compact(spaced);
    return std::any_of(std::begin(kQualifiers), std::end(kQualifiers), [&](const Qualifier& qualifier) {
        return std::any_of(qualifier.words.begin(), qualifier.words.end(),
                           [&](const char* word) { return HoldsWord(padded, compact, word); });
    });
}

bool NamesText(std::string_view name) {
    const std::string spaced = Spaced(name);
    const std::string padded = " " + spaced + " ";
    const std::string compact = Compact(spaced);
    return std::any_of(std::begin(kTextWords), std::end(kTextWords),
                       [&](std::string_view word) { return HoldsWord(padded, compact, word); });
}

bool IsNoteText(std::string_view text) {
    if (IsOneOf(text, kNotes)) return true;
    // 一用一备, 两用一备, 2用1备: how many run and how many stand by.
    const std::string compact = Compact(Spaced(text));
    const std::size_t use = compact.find("用");
    return use != std::string::npos && use > 0 && compact.ends_with("备") && compact.size() <= 15;
}

bool IsFillerText(std::string_view text) {
    return IsOneOf(text, kFillers);
}

bool LooksLikeUnit(std::string_view text) {
    if (std::any_of(std::begin(kUnitSigns), std::end(kUnitSigns),
                    [&](std::string_view sign) { return text.find(sign) != std::string_view::npos; }))
        return true;
    // A letter with a power: m3, H2O, ft2.
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char a = text[i - 1], b = text[i];
        if (((a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z')) && b >= '0' && b <= '9') return true;
    }
    return false;
}

std::string RangeText(const Term& term) {
    const std::string unit = StandardUnitName(term.quantity);
    return FormatLimit(term.low) + "~" + FormatLimit(term.high) + (unit == "%" || unit.empty() ? "" : " ") + unit;
}

std::string UnitsHelp() {
    struct Shown {
        Quantity quantity;
        const char* name;
    };
    const Shown quantities[] = {
        {Thermal, "制冷量、负荷"}, {Power, "功率"},         {Cop, "性能系数"},  {Head, "扬程"},
        {Pressure, "全压"},        {Flow, "流量"},         {TemperatureDifference, "温差"},
        {Length, "长度"},          {Percent, "效率"},
    };
    std::string text;
    for (const Shown& shown : quantities) {
        std::string line = "  " + std::string(shown.name);
        line.append(18 - std::min<std::size_t>(16, DisplayWidth(line)), ' ');
        line += UnitNames(shown.quantity);
        text += line + "\n";
    }
    return text;
}

std::string RangesHelp() {
    std::string text;
    for (const Term& term : kTerms) {
        if (!term.HasRange()) continue;
        std::string line = "  " + std::string(term.name);
        line.append(18 - std::min<std::size_t>(16, DisplayWidth(line)), ' ');
        text += line + RangeText(term) + "\n";
    }
    return text;
}

} // namespace batch
