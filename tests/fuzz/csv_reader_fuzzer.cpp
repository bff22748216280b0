// The CSV path of zembrook-check on any bytes, in every encoding: the encoding told (or forced
// by the first byte, which also picks the check), the text decoded a piece at a time, the
// schedule checked and its table written. No crash, no hang; a table or a clear error.
#include <cstdint>
#include <cstdlib>

#include "schedule/read/csv.h"
#include "schedule/read/encoding.h"
#include "tests/fuzz/schedule_check.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned choice = data[0];
    const std::optional<encoding::Encoding> forced =
        choice % 3 == 0   ? std::nullopt
        : choice % 3 == 1 ? std::optional(encoding::Encoding::Utf8)
                          : std::optional(encoding::Encoding::Gb18030);
    const batch::Check& check = batch::Checks()[(choice / 3) % batch::Checks().size()];

    const ScratchFile file(data + 1, size - 1);
    sys::InputFile input;
    std::string reason;
    if (!input.Open(file.Path(), reason)) std::abort();
    table::ReadError error{};
    const auto detected = encoding::Detect(input, forced, error);
    if (!detected) {
        if (error.line < 1 || error.message.empty()) std::abort();
        return 0;
    }
    const auto text = encoding::MakeDecoder(input, *detected);
    csv::Reader reader(*text);
    fuzz::CheckSchedule(check, reader, detected->encoding);
    return 0;
}
