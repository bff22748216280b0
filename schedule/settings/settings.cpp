#include "schedule/settings/settings.h"

#include "schedule/system/system.h"

namespace settings {

namespace {

// Settings files are small: one larger than this is not ours.
constexpr std::size_t kMostBytes = 16 << 20;

} // namespace

std::string PathOf(std::string_view name) {
    const std::string folder = sys::SettingsFolder();
    return folder.empty() ? std::string() : folder + std::string(name);
}

std::optional<std::string> ReadText(std::string_view name, std::string& reason) {
    reason.clear();
    const std::string path = PathOf(name);
    if (path.empty() || !sys::StampOf(path)) return std::nullopt;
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
    return file.Create(folder + std::string(name), reason) && file.Write(text, reason) && file.Commit(reason);
}

std::vector<batch::ColumnChoice> LoadColumnChoices(std::string& problem) {
    const std::optional<std::string> text = ReadText(kColumnChoicesFile, problem);
    return text ? batch::ReadColumnChoices(*text) : std::vector<batch::ColumnChoice>();
}

bool SaveColumnChoices(std::span<const batch::ColumnChoice> choices, std::string& reason) {
    return WriteText(kColumnChoicesFile, batch::WriteColumnChoices(choices), reason);
}

} // namespace settings
