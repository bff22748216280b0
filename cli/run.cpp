#include "cli/run.h"

#include <new>
#include <stdexcept>

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/csv.h"
#include "cli/escape.h"
#include "cli/output.h"
#include "cli/system.h"

namespace batch {

namespace {

constexpr char kTooLarge[] = "文件太大，内存不足";

void Report(const std::string& line) {
    sys::WriteStandardError(line + "\n");
}

// The whole input; false with the reason where it cannot be read to its end.
bool ReadInput(const std::string& path, std::string& text, std::string& reason) {
    sys::InputFile file;
    if (!file.Open(path, reason)) return false;
    try {
        text.reserve(file.SizeHint());
        std::string buffer(64 * 1024, '\0');
        for (;;) {
            const std::ptrdiff_t read = file.Read(buffer.data(), buffer.size(), reason);
            if (read <= 0) return read == 0;
            text.append(buffer, 0, static_cast<std::size_t>(read));
        }
    } catch (const std::bad_alloc&) {
        reason = kTooLarge;
    } catch (const std::length_error&) {
        reason = kTooLarge;
    }
    return false;
}

} // namespace

int Run(const std::vector<std::string>& arguments) {
    const auto parsed = ReadArguments(arguments);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const Options& options = std::get<Options>(parsed);
    const bool fromStandardInput = options.input == "-";
    const std::string inputName = fromStandardInput ? "标准输入" : options.input;

    if (!fromStandardInput && !options.output.empty() && options.output != "-" &&
        sys::SameFile(options.input, options.output)) {
        Report("-o 给出的 " + ShowPath(options.output) +
               " 就是输入文件：结果会覆盖设备表，请另选一个文件");
        return kInvalidInput;
    }
    std::string text;
    std::string reason;
    if (!ReadInput(options.input, text, reason)) {
        Report("无法读取文件 " + ShowPath(inputName) + "：" + reason);
        return kInvalidInput;
    }

    Output output;
    std::string message;
    if (!output.Open(options.output, message)) {
        Report(message);
        return kInvalidInput;
    }
    csv::Reader reader(text);
    const auto writer = MakeWriter(options.format, output, options.byteOrderMark);
    const Summary summary = CheckSchedule(*options.check, inputName, reader, *writer, Report);
    if (!summary.complete) {
        // Reading or writing stopped half-way: no output file is changed.
        if (const std::optional<std::string> failure = output.Failure()) Report(*failure);
        output.Abandon();
        return kInvalidInput;
    }
    if (!output.Finish(message)) {
        Report(message);
        return kInvalidInput;
    }
    return summary.exitStatus;
}

} // namespace batch
