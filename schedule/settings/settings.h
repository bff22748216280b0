// What the user's programs remember between runs, each kind in a file of its own in the user's
// settings folder (sys::SettingsFolder): read whole, written whole in one step, so that a run
// that stops half-way leaves the file as it was.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/check/column_choice.h"

namespace settings {

// The path of the settings file `name`; "" where the system gives no settings folder.
std::string PathOf(std::string_view name);
// Its text; nothing where it does not exist yet (`reason` empty then) or cannot be read.
std::optional<std::string> ReadText(std::string_view name, std::string& reason);
bool WriteText(std::string_view name, std::string_view text, std::string& reason);

// The columns chosen by hand for headers (指定列). A file that cannot be read gives none, and
// why in `problem`; one read in part (a damaged block, a later version's) gives what it can,
// and why. Saving over such a file keeps it first as kColumnChoicesCopy.
inline constexpr char kColumnChoicesFile[] = "column-choices.txt";
inline constexpr char kColumnChoicesCopy[] = "column-choices.无法读取.txt";
std::vector<batch::ColumnChoice> LoadColumnChoices(std::string& problem);
bool SaveColumnChoices(std::span<const batch::ColumnChoice> choices, std::string& reason);

// The window's project: the standard its schedules are checked against, and the building's
// climate zone (a chiller sheet's under GB 50189-2015, where it has no column of its own).
struct Project {
    batch::Standard standard = batch::Standard::Gb2005;
    std::string zone; // as the table heads it ("夏热冬冷地区"); "" for none chosen
    bool operator==(const Project&) const = default;
};
inline constexpr char kProjectFile[] = "project.txt";
// What is not read (a missing or foreign file, a line not understood) is left as default.
Project LoadProject();
bool SaveProject(const Project& project, std::string& reason);

} // namespace settings
