// Tables 4.2.14 and 4.2.17 of GB 50189-2015 as printed, a row a line, kept apart from the
// program's data so that each can be held against the other.
#pragma once

#include <string_view>

namespace printed {

inline constexpr const char* kZones[] = {"严寒A、B区", "严寒C区",      "温和地区",
                                         "寒冷地区",   "夏热冬冷地区", "夏热冬暖地区"};

struct Row {
    const char* headers; // left to right, joined with "/"
    double values[6];    // in the order of kZones
};

inline constexpr Row kTable4214[] = {
    {"风冷/不接风管/7.1<CC≤14.0", {2.70, 2.70, 2.70, 2.75, 2.80, 2.85}},
    {"风冷/不接风管/CC>14.0", {2.65, 2.65, 2.65, 2.70, 2.75, 2.75}},
    {"风冷/接风管/7.1<CC≤14.0", {2.50, 2.50, 2.50, 2.55, 2.60, 2.60}},
    {"风冷/接风管/CC>14.0", {2.45, 2.45, 2.45, 2.50, 2.55, 2.55}},
    {"水冷/不接风管/7.1<CC≤14.0", {3.40, 3.45, 3.45, 3.50, 3.55, 3.55}},
    {"水冷/不接风管/CC>14.0", {3.25, 3.30, 3.30, 3.35, 3.40, 3.45}},
    {"水冷/接风管/7.1<CC≤14.0", {3.10, 3.10, 3.15, 3.20, 3.25, 3.25}},
    {"水冷/接风管/CC>14.0", {3.00, 3.00, 3.05, 3.10, 3.15, 3.20}},
};

inline constexpr Row kTable4217[] = {
    {"CC≤28", {3.80, 3.85, 3.85, 3.90, 4.00, 4.00}},
    {"28<CC≤84", {3.75, 3.80, 3.80, 3.85, 3.95, 3.95}},
    {"CC>84", {3.65, 3.70, 3.70, 3.75, 3.80, 3.80}},
};

// The row with these headers, or nullptr.
template <std::size_t N> const Row* Find(const Row (&rows)[N], std::string_view headers) {
    for (const Row& row : rows) {
        if (headers == row.headers) return &row;
    }
    return nullptr;
}

} // namespace printed
