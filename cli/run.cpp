#include "cli/run.h"

#include "cli/arguments.h"
#include "schedule/check/batch.h"
#include "schedule/read/csv.h"
#include "schedule/read/encoding.h"
#include "schedule/text/escape.h"
#include "schedule/write/output.h"
#include "schedule/system/system.h"
#include "schedule/read/xlsx_reader.h"

namespace batch {

namespace {

void Report(const std::string& line) {
    sys::WriteStandardError(line + "\n");
}

enum class InputKind { Csv, Workbook, NotAWorkbook };

// What the file is, by its first bytes and, for a workbook that is not one, by its name.
InputKind KindOf(sys::InputFile& file, const std::string& name, std::string& reason) {
    char start[8] = {};
    const std::ptrdiff_t read = file.Read(start, sizeof start, reason);
    if (read < 0 || !file.Seek(0, reason)) return InputKind::NotAWorkbook;
    const std::string_view bytes(start, static_cast<std::size_t>(read));
    if (bytes.rfind("PK\x03\x04", 0) == 0 || bytes.rfind("PK\x05\x06", 0) == 0)
        return InputKind::Workbook;
    if (bytes == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        reason = xlsx::kOldOrEncrypted;
        return InputKind::NotAWorkbook;
    }
    const std::size_t dot = name.rfind('.');
    std::string ending = dot == std::string::npos ? "" : name.substr(dot + 1);
    for (char& c : ending)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (ending == "xlsx" || ending == "xlsm" || ending == "xls" || ending == "ods") {
        reason = xlsx::kNotAWorkbook;
        return InputKind::NotAWorkbook;
    }
    return InputKind::Csv;
}

// The encoding of a CSV table: the input's, unless the options say otherwise. A terminal
// shows text, not a file for Excel: UTF-8 there, without the mark.
void ChooseTableEncoding(const Options& options, const encoding::Detected* input,
                         WriterOptions& writer) {
    const bool toTerminal = (options.output.empty() || options.output == "-") &&
                            sys::StandardOutputIsTerminal();
    if (toTerminal) {
        writer.encoding = encoding::Encoding::Utf8;
        writer.byteOrderMark = false;
        return;
    }
    writer.encoding = options.encoding.value_or(input ? input->encoding : encoding::Encoding::Utf8);
    // A workbook's table gets the mark that spreadsheet programs look for; so does --bom.
    writer.byteOrderMark = options.byteOrderMark || (input ? input->byteOrderMark : !options.encoding);
    if (options.byteOrderMark) writer.encoding = encoding::Encoding::Utf8;
    if (writer.encoding != encoding::Encoding::Utf8) writer.byteOrderMark = false;
    // A GBK schedule's table goes back to Excel on a Chinese Windows: its euro sign as it came.
    writer.euroAsByte = writer.encoding == encoding::Encoding::Gb18030 && input && input->gbk;
}

} // namespace

int Run(const std::vector<std::string>& arguments) {
    const auto parsed = ReadArguments(arguments);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const Options& options = std::get<Options>(parsed);
    const bool fromStandardInput = options.input == "-";
    const std::string inputName = fromStandardInput ? "标准输入" : options.input;

    if (!options.output.empty() && options.output != "-" &&
        sys::SameFile(options.input, options.output)) {
        Report("-o 给出的 " + ShowPath(options.output) +
               " 就是输入文件：结果会覆盖设备表，请另选一个文件");
        return kInvalidInput;
    }
    if (options.format == Format::Xlsx && (options.output.empty() || options.output == "-") &&
        sys::StandardOutputIsTerminal()) {
        Report("工作簿不能显示在终端上：请用 -o 给出 .xlsx 文件");
        return kInvalidInput;
    }
    sys::InputFile file;
    std::string reason;
    if (!file.Open(options.input, reason)) {
        Report("无法读取文件 " + ShowPath(inputName) + "：" + reason);
        return kInvalidInput;
    }

    // The reader, and what the table's encoding follows.
    std::unique_ptr<table::TextSource> text;
    std::unique_ptr<table::Source> source;
    std::optional<encoding::Detected> detected;
    switch (KindOf(file, inputName, reason)) {
    case InputKind::NotAWorkbook:
        Report("无法读取文件 " + ShowPath(inputName) + "：" + reason);
        return kInvalidInput;
    case InputKind::Workbook:
        source = xlsx::OpenSheet(file, options.sheet, reason);
        if (!source) {
            Report("无法读取工作簿 " + ShowPath(inputName) + "：" + reason);
            return kInvalidInput;
        }
        break;
    case InputKind::Csv: {
        table::ReadError error;
        detected = encoding::Detect(file, options.encoding, error);
        if (!detected) {
            Report(error.line == 0
                       ? "无法读取文件 " + ShowPath(inputName) + "：" + error.message
                       : ShowPath(inputName) + ":" + std::to_string(error.line) + ": " +
                             error.message);
            return kInvalidInput;
        }
        text = encoding::MakeDecoder(file, *detected);
        source = std::make_unique<csv::Reader>(*text);
        break;
    }
    }

    Output output;
    std::string message;
    if (!output.Open(options.output, message)) {
        Report(message);
        return kInvalidInput;
    }
    WriterOptions writerOptions;
    writerOptions.format = options.format;
    writerOptions.check = options.check;
    writerOptions.inputName = inputName;
    writerOptions.title = options.title;
    writerOptions.date = sys::Today();
    ChooseTableEncoding(options, detected ? &*detected : nullptr, writerOptions);
    const auto writer = MakeWriter(writerOptions, output);
    const Summary summary =
        CheckSchedule(*options.check, inputName, *source, *writer, options.maps, Report);
    if (!summary.complete) {
        // Reading or writing stopped half-way: no output file is changed.
        if (const std::optional<std::string> failure = output.Failure())
            Report(*failure);
        else if (const std::string failure = writer->Failure(); !failure.empty())
            Report(failure);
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
