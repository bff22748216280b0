// Replays corpus files through the fuzz target without libFuzzer, so every build checks them.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Supplied by whichever fuzzer file this driver is linked with; libFuzzer's own main would
// otherwise call it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The targets abort on a breach, so a call that returns means this input passed.
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
            ++files;
        }
    }
    std::printf("%d inputs agree\n", files);
    // Finding no files is a failure: empty folders would otherwise pass with nothing tested.
    return files > 0 ? 0 : 1;
}
