// A streaming XML parser (expat) for the parts of a workbook: elements by their local names,
// namespaces aside; a document type declaration is refused, so no entity can expand.
#pragma once

#include <string>
#include <string_view>

namespace xml {

class Parser {
public:
    Parser();
    virtual ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Parses the next piece of the document (`last` for its end). False once the document is
    // not well-formed or a handler stopped; Error then says why.
    bool Feed(std::string_view piece, bool last);
    const std::string& Error() const { return m_error; }

protected:
    // `attributes`: name, value, name, value, ..., null; names as expat gives them (see Attribute).
    virtual void Start(std::string_view name, const char** attributes) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(std::string_view text) = 0;
    // Stops the parse with `reason`.
    void Stop(const std::string& reason);
    // The value of the attribute with this local name, or null.
    static const char* Attribute(const char** attributes, std::string_view name);
    // The attribute as a whole number; `fallback` where it is absent or not one.
    static int IntAttribute(const char** attributes, std::string_view name, int fallback);

private:
    static void OnStart(void* self, const char* name, const char** attributes);
    static void OnEnd(void* self, const char* name);
    static void OnText(void* self, const char* text, int length);
    static void OnDoctype(void* self, const char*, const char*, const char*, int);

    void* m_parser;
    std::string m_error;
};

// The local part of an expat name: after the namespace and its separator.
std::string_view LocalName(const char* name);

} // namespace xml
