// Random use, without a toolkit: what a user types and pastes into the check dialogs' fields,
// and the verdict the pure rules give for what the fields hold. The random-use sessions of both
// backends draw their texts and judge their dialogs with these.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace random_use {

// Everything a user might type or paste into a numeric field (UTF-8).
class TextSource {
public:
    explicit TextSource(unsigned seed) : m_random(seed) {}

    int Below(int n);
    bool Chance(int percent) { return Below(100) < percent; }

    // Printable text, as typed key by key: mostly numbers an engineer might enter, some of them
    // extreme, some with a unit or a stray character after them (which the dialogs refuse);
    // then junk, long text, nothing.
    std::string Typed();
    // What a spreadsheet puts on the clipboard: a cell with its line end or tab, or more cells.
    std::string Pasted();

private:
    std::string Plausible();
    std::string Pieces(int count);

    std::mt19937 m_random;
};

// What a single-line field keeps of pasted text: its first line (a tab stays).
std::string PastedFieldText(const std::string& pasted);

enum class Colour { Black, DarkGreen, Red };

struct Verdict {
    std::string text;
    Colour colour;
    std::map<int, std::string> results; // result fields and lines that come with it, by ID
};

// A dialog's field text by control ID.
using FieldText = std::function<std::string(int id)>;

// The verdict each check shows for its fields; nothing when it may show none (it refuses the
// input with a message and changes nothing). `picked` is the text last taken from the viewer.
std::optional<Verdict> ExpectedEhr(const FieldText& field);
std::optional<Verdict> ExpectedCop(int typeIndex, const FieldText& field);
std::optional<Verdict> ExpectedFan(const std::optional<std::string>& picked, bool preheatCoil,
                                   bool wetFilm, const FieldText& field);
std::optional<Verdict> ExpectedWater(const std::optional<std::string>& picked,
                                     const FieldText& field);

} // namespace random_use
