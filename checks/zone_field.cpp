/*
 * Links the zone list to the climate zones and to cells picked from a standard table. Fill, Select
 * and Read share one layout: item 0 is the unchosen entry and zone i sits at item i + 1.
 * QueryTable splits a picked cell's name into its row headers and zone.
 */
#include "checks/zone_field.h"

#include "frame/query_link.h"
#include "platform/message_box.h"

namespace zone_field {

namespace {

// The zones follow the list's first item.
int ItemOf(climate::Zone zone) {
    const auto zones = climate::Zones();
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (zones[i] == zone) return static_cast<int>(i) + 1;
    }
    // A zone missing from the list falls back to the unchosen item.
    return 0;
}

std::vector<std::string> Split(const std::string& name) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = name.find('/', start);
        // For the last part `slash` is npos, and substr then takes the rest of the name. An empty
        // name still gives one empty part, so the result is never empty.
        parts.push_back(name.substr(start, slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

} // namespace

void Fill(CComboBox& list) {
    list.ResetContent();
    list.SetCurSel(list.AddString(kNoZoneItem));
    // The zones must stay in this order, because Select and Read convert by position alone.
    for (const climate::Zone zone : climate::Zones())
        list.AddString(climate::ZoneName(zone));
}

void Select(CComboBox& list, climate::Zone zone) {
    list.SetCurSel(ItemOf(zone));
}

std::optional<climate::Zone> Read(CComboBox& list) {
    const auto zones = climate::Zones();
    const int item = list.GetCurSel();
    // Item 0 and a negative index for no selection both fail this test and lead to the message.
    if (item >= 1 && item <= static_cast<int>(zones.size()))
        return zones[static_cast<std::size_t>(item - 1)];
    AfxMessageBox(kChooseZoneMessage);
    list.SetFocus();
    return std::nullopt;
}

std::optional<Pick> QueryTable(const char* tableTitle) {
    const std::optional<ChosenTableCell> chosen =
        QueryStandardTableCell(tableTitle, kStandardName2015);
    if (!chosen) return std::nullopt;
    // The last header of a cell's name is its zone, the others name its row.
    std::vector<std::string> headers = Split(chosen->name);
    const std::optional<climate::Zone> zone = climate::ReadZone(headers.back());
    if (!zone) return std::nullopt;
    headers.pop_back();
    const std::string title(tableTitle);
    // The title is cut at its first space to leave the table's number, such as 表4.2.14; a title
    // without a space is kept whole.
    return Pick{headers, *zone,
                title.substr(0, title.find(' ')) + " " + chosen->name + "：" + chosen->text};
}

} // namespace zone_field
