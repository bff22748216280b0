/*
 * Drives expat over a document fed in pieces and turns its C callbacks into the virtual Start, End
 * and Text of a derived class. Feed and Resume run the parser, the static handlers find the object
 * again through expat's user data, and Answered turns expat's status into a pause, an error or a
 * go-ahead. m_error is never cleared once set, so after a failure neither Feed nor Resume parses
 * further.
 */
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
    // Expat joins namespace and local name with the separator, so "urn:a", the separator and "row"
    // give "row"; a name without a namespace comes back whole.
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
    if (!m_error.empty() || m_paused) return false;
    // Pieces are at most a part of a workbook, far below expat's limit of an int.
    const std::size_t size = std::min<std::size_t>(piece.size(), INT_MAX / 2);
    m_fed += size;
    return Answered(XML_Parse(Expat(m_parser), piece.data(), static_cast<int>(size), last));
}

bool Parser::Resume() {
    if (!m_error.empty() || !m_paused) return m_error.empty();
    m_paused = false;
    return Answered(XML_ResumeParser(Expat(m_parser)));
}

bool Parser::Answered(int status) {
    if (status == XML_STATUS_SUSPENDED) {
        m_paused = true;
        return true;
    }
    if (status == XML_STATUS_ERROR) {
        // Stop ends in this status too; its reason, already stored, must win over expat's general
        // message.
        if (m_error.empty())
            m_error = "XML 第 " + std::to_string(XML_GetCurrentLineNumber(Expat(m_parser))) +
                      " 行有误：" + XML_ErrorString(XML_GetErrorCode(Expat(m_parser)));
        return false;
    }
    // Only a handled event moves m_lastEvent, so the gap includes any token still unfinished: with
    // 3,000,000 bytes fed and the last event at 1,900,000, the gap of 1,100,000 passes 1,048,576
    // and is refused. A pause returns earlier, as bytes not yet parsed would count.
    if (m_fed - m_lastEvent > kMaxTokenBytes) {
        m_error = "XML 第 " + std::to_string(XML_GetCurrentLineNumber(Expat(m_parser))) +
                  " 行有一个超过 1 MB 的标记，不像工作簿";
        return false;
    }
    return true;
}

void Parser::Stop(const std::string& reason) {
    if (m_error.empty()) m_error = reason;
    XML_StopParser(Expat(m_parser), XML_FALSE);
}

void Parser::Pause() {
    if (m_error.empty()) XML_StopParser(Expat(m_parser), XML_TRUE);
}

void Parser::Event() {
    const XML_Index at = XML_GetCurrentByteIndex(Expat(m_parser));
    if (at >= 0) m_lastEvent = static_cast<std::uint64_t>(at);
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
    // The whole text must be a number: "12" gives 12, while "12.5", "+12" or a value beyond int
    // gives the fallback.
    return result.ec == std::errc() && result.ptr == end ? value : fallback;
}

void Parser::OnStart(void* self, const char* name, const char** attributes) {
    auto* parser = static_cast<Parser*>(self);
    parser->Event();
    // An element at depth 256 still reaches Start; one at 257 stops the parse instead.
    if (++parser->m_depth > kMaxDepth) return parser->Stop("XML 嵌套超过 256 层，不像工作簿");
    parser->Start(LocalName(name), attributes);
}

void Parser::OnEnd(void* self, const char* name) {
    auto* parser = static_cast<Parser*>(self);
    parser->Event();
    --parser->m_depth;
    parser->End(LocalName(name));
}

void Parser::OnText(void* self, const char* text, int length) {
    auto* parser = static_cast<Parser*>(self);
    parser->Event();
    // Expat may split one run of text over several calls, so the derived class has to join them.
    parser->Text(std::string_view(text, static_cast<std::size_t>(length)));
}

void Parser::OnDoctype(void* self, const char*, const char*, const char*, int) {
    static_cast<Parser*>(self)->Stop("XML 含有文档类型声明，不像工作簿");
}

} // namespace xml
