// zembrook-check: checks every unit of an equipment schedule (CSV) against GB 50189-2005 by the
// same rules as the dialogs, and writes the compliance table.
#include <exception>
#include <new>
#include <string>

#include "schedule/check/batch.h"
#include "cli/run.h"
#include "schedule/system/system.h"

int main(int argc, char** argv) {
    // Nothing may end the program without a word and a status of 2.
    try {
        return batch::Run(sys::Start(argc, argv));
    } catch (const std::bad_alloc&) {
        sys::WriteStandardError("内存不足\n");
    } catch (const std::exception& error) {
        sys::WriteStandardError(std::string("内部错误：") + error.what() + "\n");
    } catch (...) {
        sys::WriteStandardError("内部错误\n");
    }
    return batch::kInvalidInput;
}
