// What the system offers beyond the toolkit. On Windows: the UTF-16 command line split by the
// system's rules, and the window's own system menu. Elsewhere these answer "none", and the
// toolkit's argument list and the dialog's context menu serve instead. No system or toolkit
// headers here, so every platform compiles the code that calls these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::native {

// The command line as the system splits it, in UTF-8, element 0 the program; empty when it
// cannot be split. Nothing where the toolkit's argument list is the command line.
std::optional<std::vector<std::string>> CommandLine();

// The window's system menu, or nullptr where the window manager owns that menu.
void* SystemMenu(std::uintptr_t windowId);
bool AppendMenuItem(void* menu, bool separator, unsigned id, const std::string& text);

// The command of a system-command message; nothing for every other message.
std::optional<unsigned> SystemCommand(const void* message);

} // namespace platform::native
