#include "schedule/read/xml_parser.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

namespace xml {

namespace {

constexpr char kSeparator = '\x01';

XML_Parser Expat(void* parser) {
    return static_cast<XML_Parser>(parser);
}

} // namespace

std::string_view LocalName(const char* name) {
    const char* separator = std::strrchr(name, kSeparator);
    return separator ? separator + 1 : name;
}

Parser::Parser() : m_parser(XML_ParserCreateNS(nullptr, kSeparator)) {
    XML_SetUserData(Expat(m_parser), this);
    XML_SetElementHandler(Expat(m_parser), &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(Expat(m_parser), &OnText);
    XML_SetStartDoctypeDeclHandler(Expat(m_parser), &OnDoctype);
}

Parser::~Parser() {
    XML_ParserFree(Expat(m_parser));
}

bool Parser::Feed(std::string_view piece, bool last) {
    if (!m_error.empty()) return false;
    while (!piece.empty() || last) {
        const std::size_t size = std::min<std::size_t>(piece.size(), INT_MAX / 2);
        if (XML_Parse(Expat(m_parser), piece.data(), static_cast<int>(size),
                      last && size == piece.size()) ==
            XML_STATUS_ERROR) {
            if (m_error.empty())
                m_error = "XML 第 " + std::to_string(XML_GetCurrentLineNumber(Expat(m_parser))) +
                          " 行有误：" + XML_ErrorString(XML_GetErrorCode(Expat(m_parser)));
            return false;
        }
        piece.remove_prefix(size);
        if (piece.empty()) break;
    }
    return true;
}

void Parser::Stop(const std::string& reason) {
    if (m_error.empty()) m_error = reason;
    XML_StopParser(Expat(m_parser), XML_FALSE);
}

const char* Parser::Attribute(const char** attributes, std::string_view name) {
    for (const char** at = attributes; at[0]; at += 2) {
        if (LocalName(at[0]) == name) return at[1];
    }
    return nullptr;
}

int Parser::IntAttribute(const char** attributes, std::string_view name, int fallback) {
    const char* text = Attribute(attributes, name);
    if (!text) return fallback;
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end ? value : fallback;
}

void Parser::OnStart(void* self, const char* name, const char** attributes) {
    static_cast<Parser*>(self)->Start(LocalName(name), attributes);
}

void Parser::OnEnd(void* self, const char* name) {
    static_cast<Parser*>(self)->End(LocalName(name));
}

void Parser::OnText(void* self, const char* text, int length) {
    static_cast<Parser*>(self)->Text(std::string_view(text, static_cast<std::size_t>(length)));
}

void Parser::OnDoctype(void* self, const char*, const char*, const char*, int) {
    static_cast<Parser*>(self)->Stop("XML 含有文档类型声明，不像工作簿");
}

} // namespace xml
