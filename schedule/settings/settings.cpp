/*
 * Keeps the column choices and the project as small text files in the system's settings folder,
 * with loading and saving built on ReadText and WriteText. ReadText gives nothing in two ways:
 * with an empty reason where there is no file, and with a reason where one is there but cannot be
 * read. SaveColumnChoices relies on that difference so as not to write over what it could not
 * read.
 */
#include "schedule/settings/settings.h"

#include "checks/cop2015_rule.h"
#include "schedule/system/system.h"

namespace settings {

namespace {

// Settings files are small: one larger than this is not ours.
constexpr std::size_t kMostBytes = 16 << 20;

constexpr std::string_view kProjectFirstLine = "zembrook project 1";

} // namespace

std::string PathOf(std::string_view name) {
    const std::string folder = sys::SettingsFolder();
    // Nothing is put between the two, so the folder must bring its own separator.
    return folder.empty() ? std::string() : folder + std::string(name);
}

std::optional<std::string> ReadText(std::string_view name, std::string& reason) {
    reason.clear();
    const std::string path = PathOf(name);
    const std::optional<sys::FileStamp> stamp = path.empty() ? std::nullopt : sys::StampOf(path);
    if (!stamp) return std::nullopt;
    // A folder, a pipe or a device in its place is never opened: a pipe would be waited on.
    if (!stamp->regular) {
        reason = path + "：不是普通文件";
        return std::nullopt;
    }
    sys::InputFile file;
    if (!file.Open(path, reason)) return std::nullopt;
    if (file.Size() > kMostBytes) {
        reason = path + "：文件太大，不是设置文件";
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(file.Size()), '\0');
    std::size_t read = 0;
    while (read < text.size()) {
        const std::ptrdiff_t got = file.Read(text.data() + read, text.size() - read, reason);
        if (got < 0) return std::nullopt;
        // The file may have become shorter since its size was asked; the resize below drops the
        // unfilled tail.
        if (got == 0) break;
        read += static_cast<std::size_t>(got);
    }
    text.resize(read);
    return text;
}

bool WriteText(std::string_view name, std::string_view text, std::string& reason) {
    const std::string folder = sys::SettingsFolder();
    if (folder.empty()) {
        reason = "系统没有给出保存设置的文件夹";
        return false;
    }
    if (!sys::MakeFolder(folder, reason)) return false;
    sys::ReplacingFile file;
    // Commit is reached only once Write has succeeded, and the first step to fail ends the chain
    // with its reason.
    return file.Create(folder + std::string(name), reason) && file.Write(text, reason) && file.Commit(reason);
}

std::vector<batch::ColumnChoice> LoadColumnChoices(std::string& problem) {
    const std::optional<std::string> text = ReadText(kColumnChoicesFile, problem);
    if (!text) return {};
    std::string why;
    std::vector<batch::ColumnChoice> choices = batch::ReadColumnChoices(*text, &why);
    // The choices are returned along with the problem, so a problem does not have to mean an empty
    // list.
    if (!why.empty()) problem = PathOf(kColumnChoicesFile) + "：" + why;
    return choices;
}

bool SaveColumnChoices(std::span<const batch::ColumnChoice> choices, std::string& reason) {
    // What this program cannot read whole (damaged, or a later version's) is kept as a copy
    // before it is written over.
    const std::optional<sys::FileStamp> stamp = sys::StampOf(PathOf(kColumnChoicesFile));
    if (stamp && !stamp->regular) {
        reason = PathOf(kColumnChoicesFile) + "：不是普通文件";
        return false;
    }
    std::string unread;
    if (const std::optional<std::string> before = ReadText(kColumnChoicesFile, unread)) {
        std::string why;
        batch::ReadColumnChoices(*before, &why);
        // If the copy cannot be made, the save is given up before the file is touched.
        if (!why.empty() && !WriteText(kColumnChoicesCopy, *before, reason)) return false;
    } else if (!unread.empty()) {
        // A file that is there but cannot be read is not replaced; an absent one leaves `unread`
        // empty and goes on to the write.
        reason = unread;
        return false;
    }
    return WriteText(kColumnChoicesFile, batch::WriteColumnChoices(choices), reason);
}

Project LoadProject() {
    Project project;
    std::string reason;
    const std::optional<std::string> text = ReadText(kProjectFile, reason);
    if (!text) return project;
    std::string_view rest = *text;
    bool first = true;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        // Without a newline `end` is npos and substr takes all that is left, so an unfinished last
        // line still counts.
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Any other first line leaves the defaults, whatever follows it.
        if (first && line != kProjectFirstLine) return project;
        first = false;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        // A value that cannot be read keeps what the project had; of two lines with this key, the
        // last readable one wins.
        if (key == "standard") project.standard = batch::ReadStandard(value).value_or(project.standard);
        if (key == "zone") {
            if (const std::optional<cop2015::Zone> zone = cop2015::ReadZone(value)) project.zone = cop2015::ZoneName(*zone);
        }
    }
    return project;
}

bool SaveProject(const Project& project, std::string& reason) {
    const std::string_view name = batch::StandardName(project.standard);
    // Only the part after the first dash is stored: a name "AB-12" would give "12". Without a
    // dash, npos + 1 wraps to 0 and the whole name is written.
    const std::string text = std::string(kProjectFirstLine) + "\nstandard=" + std::string(name.substr(name.find('-') + 1)) +
                             "\nzone=" + project.zone + "\n";
    return WriteText(kProjectFile, text, reason);
}

} // namespace settings
