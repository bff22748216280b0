/*
 * Gathers written bytes in one 64 KB buffer and passes them to a file, standard output or a spool.
 * Write fills the buffer, Flush empties it and Send picks the destination; text for a terminal is
 * escaped in Flush and goes around Send. Open comes first and Finish last, as only Finish commits
 * a file or copies spooled bytes out. The failure flag and its reason are shared: once set, Write
 * refuses more until Restart clears them.
 */
#include "schedule/write/output.h"

#include "schedule/text/escape.h"

namespace batch {

namespace {
// Large enough that the system is called rarely, small enough that memory stays flat.
constexpr std::size_t kBufferSize = 64 * 1024;
} // namespace

bool Output::Open(const std::string& path, std::string& message, bool again) {
    m_path = path == "-" ? std::string() : path;
    m_terminal = m_path.empty() && sys::StandardOutputIsTerminal();
    m_buffer.reserve(kBufferSize);
    if (m_path.empty() && again) {
        m_spool = std::make_unique<Spool>();
        if (m_spool->Open(m_reason)) return true;
        m_failed = true;
        message = Message();
        return false;
    }
    if (!m_path.empty() && !m_file.Create(m_path, m_reason)) {
        m_failed = true;
        message = Message();
        return false;
    }
    return true;
}

bool Output::Restart(std::string& message) {
    m_buffer.clear();
    m_failed = false;
    m_reason.clear();
    if (m_path.empty() && !m_spool) {
        m_failed = true;
        m_reason = "已经写出的内容无法收回";
    } else if (m_spool) {
        m_spool = std::make_unique<Spool>();
        m_failed = !m_spool->Open(m_reason);
    } else {
        m_file.Discard();
        m_failed = !m_file.Create(m_path, m_reason);
    }
    if (m_failed) message = Message();
    return !m_failed;
}

bool Output::Write(std::string_view bytes) {
    if (m_failed) return false;
    // A block as large as the buffer goes on as it is, not copied into it first.
    if (m_buffer.empty() && bytes.size() >= kBufferSize && !m_terminal) return Send(bytes);
    // A large block also comes this way when earlier bytes are waiting, which must go out before
    // it, and for a terminal, whose text Flush has to escape.
    m_buffer.append(bytes);
    return m_buffer.size() < kBufferSize || Flush();
}

bool Output::Send(std::string_view bytes) {
    m_failed = m_spool          ? !m_spool->Write(bytes, m_reason)
               : m_path.empty() ? !sys::WriteStandardOutput(bytes, m_reason)
                                : !m_file.Write(bytes, m_reason);
    return !m_failed;
}

bool Output::Flush(bool last) {
    if (!m_failed && m_terminal && !m_spool) {
        // What a cell holds reaches a terminal as text, never as a control sequence.
        std::size_t whole = 0;
        // `whole` comes back as the number of bytes turned into text; a character cut off after
        // them stays in the buffer for the next call. With `last` no more bytes will come, so each
        // one left is shown by itself.
        std::string shown = TerminalText(m_buffer, whole);
        if (last)
            for (; whole < m_buffer.size(); ++whole)
                shown += ShowText(m_buffer.substr(whole, 1));
        m_buffer.erase(0, whole);
        m_failed = !sys::WriteStandardOutput(shown, m_reason);
        return !m_failed;
    }
    if (!m_failed && !m_buffer.empty()) {
        Send(m_buffer);
        m_buffer.clear();
    }
    return !m_failed;
}

bool Output::Finish(std::string& message) {
    // m_spool is emptied before the copy because CopyTo writes back into this object: with it
    // null, Write and Send go on to standard output, not into the spool again.
    if (m_spool && Flush(true)) {
        // What was kept aside goes out now, as it would have gone at once.
        const std::unique_ptr<Spool> spool = std::move(m_spool);
        std::string reason;
        // If this object refused the bytes, m_reason already says why; only the spool's own
        // failure is recorded here.
        if (!spool->CopyTo(*this, reason) && !m_failed) {
            m_failed = true;
            m_reason = reason;
        }
    }
    if (Flush(true)) {
        m_failed = m_path.empty() ? !sys::FinishStandardOutput(m_reason) : !m_file.Commit(m_reason);
    }
    if (m_failed) {
        m_file.Discard();
        message = Message();
    }
    return !m_failed;
}

std::optional<std::string> Output::Failure() const {
    if (!m_failed) return std::nullopt;
    return Message();
}

void Output::Abandon() {
    m_spool.reset();
    if (m_path.empty()) {
        std::string ignored;
        if (Flush(true)) sys::FinishStandardOutput(ignored);
    }
    m_buffer.clear();
    m_file.Discard();
}

std::string Output::Message() const {
    if (m_path.empty()) return "无法写入标准输出：" + m_reason;
    return "无法写入文件 " + ShowPath(m_path) + "：" + m_reason;
}

} // namespace batch
