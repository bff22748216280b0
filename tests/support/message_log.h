// Records every message box while it lives, answering each with OK at once. No toolkit: the
// GUI tests of both backends use it.
#pragma once

#include <string>
#include <vector>

class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<std::string> texts;
    std::vector<std::string> captions;
};
