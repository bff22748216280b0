// A streaming XML parser (expat) for the parts of a workbook: elements by their local names,
// namespaces aside; a document type declaration is refused, so no entity can expand. A damaged
// or hostile part cannot take the machine: elements nest at most kMaxDepth deep, and no tag,
// attribute or other token may run past kMaxTokenBytes (expat reads a token afresh with each
// piece it is fed, so a long one would cost time growing with the square of its length).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xml {

inline constexpr int kMaxDepth = 256;
inline constexpr std::size_t kMaxTokenBytes = 1 << 20;

class Parser {
public:
    Parser();
    virtual ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Parses the next piece of the document (`last` for its end). False once the document is
    // not well-formed or a handler stopped; Error then says why. Where a handler paused the
    // parse, Paused() tells, and the rest of the piece is parsed by Resume: the piece must stay
    // as it is until then.
    bool Feed(std::string_view piece, bool last);
    bool Resume();
    bool Paused() const { return m_paused; }
    const std::string& Error() const { return m_error; }

protected:
    // `attributes`: name, value, name, value, ..., null; names as expat gives them (see Attribute).
    virtual void Start(std::string_view name, const char** attributes) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(std::string_view text) = 0;
    // Stops the parse with `reason`.
    void Stop(const std::string& reason);
    // Pauses the parse after the event being handled: Feed or Resume returns, Paused() true.
    void Pause();
    // The value of the attribute with this local name, or null.
    static const char* Attribute(const char** attributes, std::string_view name);
    // The attribute as a whole number; `fallback` where it is absent or not one.
    static int IntAttribute(const char** attributes, std::string_view name, int fallback);

private:
    static void OnStart(void* self, const char* name, const char** attributes);
    static void OnEnd(void* self, const char* name);
    static void OnText(void* self, const char* text, int length);
    static void OnDoctype(void* self, const char*, const char*, const char*, int);

    // After expat's answer: the error, a pause, or a token too long.
    bool Answered(int status);
    void Event();

    void* m_parser;
    std::string m_error;
    bool m_paused = false;
    int m_depth = 0;
    std::uint64_t m_fed = 0;       // bytes given to expat so far
    std::uint64_t m_lastEvent = 0; // where the last event was, in those bytes
};

// The local part of an expat name: after the namespace and its separator.
std::string_view LocalName(const char* name);

} // namespace xml
