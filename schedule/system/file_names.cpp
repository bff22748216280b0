// The parts of a file's name: one home for them, whatever reads a name by its ending (the
// schedule's kind, the format -o asks for, the window's proposals).
#include "schedule/system/system.h"

namespace sys {

std::string FileEnding(std::string_view path) {
    const std::string name = FileName(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    std::string ending = name.substr(dot + 1);
    for (char& c : ending)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return ending;
}

std::string FileStem(std::string_view path) {
    const std::string name = FileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string FileFolder(std::string_view path) {
    return std::string(path.substr(0, path.size() - FileName(path).size()));
}

} // namespace sys
