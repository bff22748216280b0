// Icon resources, found by ID among the program's compiled-in resources.
#pragma once

#include <QIcon>

namespace platform::qt {

// Every image of icon `id` found under :/icons/ (e.g. :/icons/128-32.png); null if none.
QIcon LoadIconResource(int id);

} // namespace platform::qt
