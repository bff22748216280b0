// Systems without a native system menu or a command line of their own: the toolkit serves.
#include "platform/native.h"

namespace platform::native {

std::optional<std::vector<std::string>> CommandLine() {
    return std::nullopt;
}

void* SystemMenu(std::uintptr_t) {
    return nullptr;
}

bool AppendMenuItem(void*, bool, unsigned, const std::string&) {
    return false;
}

std::optional<unsigned> SystemCommand(const void*) {
    return std::nullopt;
}

} // namespace platform::native
