/*
 * Reads a workbook's parts from its zip archive into a Package: its sheets, shared strings, cell
 * styles and date system. ReadPackage follows the chain of relationships: the root relations name
 * the workbook part, the workbook lists sheets by relationship id, and the workbook's own
 * relations turn those ids into entries. Each part goes through StreamPart, which feeds the
 * archive's bytes in blocks to a small parser that collects one kind of data. A parser calls Stop
 * to refuse its input, and StreamPart turns that into the reason returned. The archive has one
 * entry being read at a time, so parts are read one after another.
 */
#include "schedule/read/xlsx_package.h"

#include <map>

#include "schedule/read/xlsx_cells.h"
#include "schedule/read/xlsx_reader.h"
#include "schedule/read/xml_parser.h"

namespace xlsx {

namespace {

// No workbook part lists more relations, sheets or styles than this.
constexpr std::size_t kMaxEntries = 65536;

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A relationship's target as a package entry: relative to the folder of the part it is from.
std::string ResolvePart(const std::string& from, std::string target) {
    // A leading slash means from the package root, whose entries are stored without it:
    // "/xl/styles.xml" becomes "xl/styles.xml".
    if (!target.empty() && target.front() == '/') return target.substr(1);
    std::string folder = from.substr(0, from.rfind('/') + 1);
    // Each "../" drops one folder. From "xl/workbook.xml", "../custom/a.xml" turns "xl/" into ""
    // and gives "custom/a.xml"; at the root a further "../" changes nothing.
    while (target.rfind("../", 0) == 0) {
        target.erase(0, 3);
        if (!folder.empty()) folder.pop_back();
        folder = folder.substr(0, folder.rfind('/') + 1);
    }
    return folder + target;
}

// The relationships file of a part: xl/workbook.xml has xl/_rels/workbook.xml.rels.
std::string RelationsOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    return part.substr(0, nameAt) + "_rels/" + part.substr(nameAt) + ".rels";
}

struct Relation {
    std::string type;
    std::string target;
};

class RelationsParser : public xml::Parser {
public:
    std::map<std::string, Relation> relations; // by id

private:
    void Start(std::string_view name, const char** attributes) override {
        if (name != "Relationship") return;
        if (relations.size() == kMaxEntries) return Stop("关系太多");
        const char* id = Attribute(attributes, "Id");
        const char* type = Attribute(attributes, "Type");
        const char* target = Attribute(attributes, "Target");
        const char* mode = Attribute(attributes, "TargetMode");
        // External targets lie outside the package, so they are left out and no lookup by id can
        // take one for an entry.
        if (id && type && target && !(mode && std::string_view(mode) == "External"))
            relations[id] = {type, target};
    }
    void End(std::string_view) override {}
    void Text(std::string_view) override {}
};

class WorkbookParser : public xml::Parser {
public:
    struct Entry {
        std::string name;
        std::string id; // its relationship's
        bool hidden;
    };
    std::vector<Entry> sheets;
    bool date1904 = false;

private:
    void Start(std::string_view name, const char** attributes) override {
        if (name == "workbookPr") {
            const char* value = Attribute(attributes, "date1904");
            date1904 = value && (std::string_view(value) == "1" || std::string_view(value) == "true");
        } else if (name == "sheet") {
            const char* sheetName = Attribute(attributes, "name");
            const char* id = Attribute(attributes, "id");
            const char* state = Attribute(attributes, "state");
            if (sheets.size() == kMaxEntries) return Stop("工作表太多");
            // A missing state means visible; any value other than "visible" counts as hidden.
            const bool hidden = state && std::string_view(state) != "visible";
            if (sheetName && id) sheets.push_back({sheetName, id, hidden});
        }
    }
    void End(std::string_view) override {}
    void Text(std::string_view) override {}
};

class StylesParser : public xml::Parser {
public:
    std::map<int, std::string> formats; // custom format codes by id
    std::vector<int> cellFormats;       // each cell style's format id

private:
    void Start(std::string_view name, const char** attributes) override {
        if (name == "numFmt") {
            const char* code = Attribute(attributes, "formatCode");
            if (formats.size() == kMaxEntries) return Stop("数字格式太多");
            formats[IntAttribute(attributes, "numFmtId", -1)] = code ? code : "";
        } else if (name == "cellXfs") {
            // A stylesheet also has xf elements in cellStyleXfs, but cells index those of cellXfs,
            // so only these may be collected.
            m_inCellFormats = true;
        } else if (name == "xf" && m_inCellFormats) {
            // Styles past the limit are dropped without stopping the parse; the indexes of those
            // kept do not change.
            if (cellFormats.size() < kMaxEntries) cellFormats.push_back(IntAttribute(attributes, "numFmtId", 0));
        }
    }
    void End(std::string_view name) override {
        if (name == "cellXfs") m_inCellFormats = false;
    }
    void Text(std::string_view) override {}

    bool m_inCellFormats = false;
};

// The shared strings: each <si>'s text, its phonetic runs left out.
class SharedStringsParser : public xml::Parser {
public:
    SharedStrings strings;

private:
    void Start(std::string_view name, const char**) override {
        if (name == "si") {
            m_text.clear();
            m_inItem = true;
        }
        // Phonetic text has t elements of its own inside rPh, so a t counts only while the rPh
        // depth is zero. The several runs of a rich string all append to m_text and become one
        // string.
        if (name == "t") m_inText = m_inItem && m_phonetic == 0;
        if (name == "rPh") ++m_phonetic;
    }
    void End(std::string_view name) override {
        if (name == "t") m_inText = false;
        if (name == "rPh") --m_phonetic;
        if (name != "si") return;
        m_inItem = false;
        // Escapes are decoded once the runs are joined, and the character limit applies to the
        // decoded text.
        const std::string text = Unescaped(m_text);
        if (CellCharacters(text) > kMaxCellCharacters) return Stop(kCellTooLong);
        // An empty item is added too: cells refer to shared strings by position, and skipping one
        // would shift all that follow.
        strings.Add(text);
        if (strings.Bytes() > kMaxSharedStringBytes) return Stop("共享字符串表太大");
    }
    void Text(std::string_view text) override {
        if (!m_inText) return;
        // Checked before appending, so the raw text of one item never grows past kMaxCellBytes,
        // however many pieces it arrives in.
        if (m_text.size() + text.size() > kMaxCellBytes) return Stop(kCellTooLong);
        m_text.append(text);
    }

    std::string m_text;
    bool m_inItem = false;
    bool m_inText = false;
    int m_phonetic = 0;
};

bool ParsePart(zip::Archive& archive, const std::string& part, xml::Parser& parser,
               std::string& reason) {
    return StreamPart(archive, part, parser, reason, kMaxPartBytes);
}

} // namespace

// On failure `package` may already be partly filled, since the date system and the sheets are
// stored before the strings and styles are read.
bool ReadPackage(zip::Archive& archive, Package& package, std::string& reason,
                 const std::function<bool()>& stop) {
    RelationsParser root;
    // The usual place, kept when the root relations are absent or name no office document.
    std::string workbook = "xl/workbook.xml";
    if (archive.Has("_rels/.rels")) {
        if (!ParsePart(archive, "_rels/.rels", root, reason)) return false;
        for (const auto& [id, relation] : root.relations) {
            // Only the end of the type is compared, because the transitional and strict forms of
            // the format use different namespaces before it.
            if (EndsWith(relation.type, "/officeDocument")) workbook = ResolvePart("", relation.target);
        }
    }
    if (!archive.Has(workbook)) {
        reason = archive.Has("mimetype") || archive.Has("content.xml")
                     ? "这是 OpenDocument 表格（.ods），请在表格程序中另存为 .xlsx"
                     : std::string(kNotAWorkbook) + "（缺少 " + workbook + "）";
        return false;
    }
    WorkbookParser book;
    if (!ParsePart(archive, workbook, book, reason)) return false;
    package.date1904 = book.date1904;
    RelationsParser relations;
    const std::string relationsPart = RelationsOf(workbook);
    // A workbook without a relations part is not an error here, but then no sheet id resolves and
    // the package ends up with no sheets.
    if (archive.Has(relationsPart) && !ParsePart(archive, relationsPart, relations, reason))
        return false;

    std::string sharedStrings;
    std::string styles;
    for (const auto& [id, relation] : relations.relations) {
        if (EndsWith(relation.type, "/sharedStrings")) sharedStrings = ResolvePart(workbook, relation.target);
        if (EndsWith(relation.type, "/styles")) styles = ResolvePart(workbook, relation.target);
    }
    // Where each sheet's entry stands: a workbook of many sheets reads each without searching.
    std::map<std::string, zip::EntryPlace> places;
    for (auto& [name, place] : archive.Places())
        places.emplace(std::move(name), place);
    for (const auto& entry : book.sheets) {
        const auto found = relations.relations.find(entry.id);
        // A sheet whose id has no relation is left out, so positions in package.sheets can differ
        // from those in the workbook part.
        if (found == relations.relations.end()) continue;
        SheetEntry sheet{entry.name, ResolvePart(workbook, found->second.target),
                         EndsWith(found->second.type, "/worksheet"), entry.hidden, std::nullopt};
        // A sheet whose entry is not in the archive is still listed, with no place.
        if (const auto at = places.find(sheet.part); at != places.end()) sheet.place = at->second;
        package.sheets.push_back(std::move(sheet));
    }

    if (!sharedStrings.empty() && archive.Has(sharedStrings)) {
        SharedStringsParser parser;
        // This part has no size limit of its own; the parser's limit on the collected strings
        // bounds the memory instead. It can be long, so `stop` is passed on.
        if (!StreamPart(archive, sharedStrings, parser, reason, UINT64_MAX, stop)) return false;
        package.sharedStrings = std::move(parser.strings);
    }
    if (!styles.empty() && archive.Has(styles)) {
        StylesParser parser;
        if (!ParsePart(archive, styles, parser, reason)) return false;
        // One style per cellXfs entry, in order, so a cell's style index applies directly. A
        // custom code goes before the built-in meaning of its id: id 164 with code "0%" gives
        // Percent, and id 14 without a code gives Date.
        for (const int format : parser.cellFormats) {
            const auto custom = parser.formats.find(format);
            package.styles.push_back(custom != parser.formats.end() ? StyleOfCode(custom->second)
                                                                    : BuiltInStyle(format));
        }
    }
    return true;
}

bool StreamPart(zip::Archive& archive, const std::string& part, xml::Parser& parser,
                std::string& reason, std::uint64_t limit, const std::function<bool()>& stop,
                const zip::EntryPlace* place) {
    // A known place spares the archive the search for the entry by name.
    if (!(place ? archive.OpenEntry(part, *place, reason) : archive.OpenEntry(part, reason))) return false;
    std::string buffer(64 * 1024, '\0');
    std::uint64_t total = 0;
    for (;;) {
        const std::ptrdiff_t read = archive.ReadEntry(buffer.data(), buffer.size(), reason);
        if (read < 0) return false;
        total += static_cast<std::uint64_t>(read);
        // Asked once per block, before the block is parsed, so cancelling takes effect within 64
        // KB of input.
        if (stop && stop()) {
            archive.CloseEntry();
            reason = "已取消";
            return false;
        }
        // Counts unpacked bytes as they arrive, so an oversized part is given up before the block
        // that crosses the limit is parsed.
        if (total > limit) {
            archive.CloseEntry();
            reason = part + " 太大（超过 " + std::to_string(limit >> 20) + " MB）";
            return false;
        }
        // The empty last read is fed as well, marked as final, so that the parser can refuse a
        // document that ends too early.
        if (!parser.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(read)), read == 0)) {
            archive.CloseEntry();
            reason = std::string(zip::kDamaged) + "（" + part + " " + parser.Error() + "）";
            return false;
        }
        if (read == 0) return true;
    }
}

} // namespace xlsx
