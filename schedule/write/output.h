// Where the result table's bytes go: standard output, or a file that takes its target's place
// only once every byte is written. Buffered; the first failure ends all writing, and Finish
// reports it. A terminal gets the text with its control characters escaped (as the error lines
// have them); a file or a pipe gets the bytes as they are.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "schedule/system/system.h"
#include "schedule/write/spool.h"
#include "schedule/read/table.h"

namespace batch {

class Output : public table::ByteSink {
public:
    // An empty path or "-" is standard output. False with the message when the file cannot be
    // created. `again`: the output may be started over (Restart); standard output then gets
    // the bytes only once they are finished, kept in a temporary file till then.
    bool Open(const std::string& path, std::string& message, bool again = false);
    // Throws away what was written and starts from the beginning again, the target as it was.
    bool Restart(std::string& message);
    bool Write(std::string_view bytes) override;
    // Everything written and in place: true. Otherwise false with the message, and the target
    // as it was.
    bool Finish(std::string& message);
    // The message of a write that failed, if one did.
    std::optional<std::string> Failure() const;
    // Gives up: a target file stays as it was; standard output gets the whole rows so far.
    void Abandon();

private:
    // Writes what is buffered; a terminal's text waits for a character cut off, unless `last`.
    bool Flush(bool last = false);
    // Hands bytes to the file, standard output or the spool.
    bool Send(std::string_view bytes);
    std::string Message() const;

    std::string m_path; // empty for standard output
    bool m_terminal = false; // standard output, and a terminal
    sys::ReplacingFile m_file;
    std::unique_ptr<Spool> m_spool; // standard output's bytes, till they are finished
    std::string m_buffer;
    bool m_failed = false;
    std::string m_reason;
};

} // namespace batch
