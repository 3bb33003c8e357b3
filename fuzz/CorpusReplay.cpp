// Feeds every file of the given corpus folders once through a fuzz target's entry point,
// without the fuzzer: the test suite's check that no reader change crashes, aborts or hangs
// on an input the fuzzer once found interesting.
//   <reader>_corpus FOLDER...
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{

// Far above the few milliseconds any input takes, even under the sanitizers.
constexpr unsigned inputSeconds = 10;

char currentInput[4096];

void OnAlarm(int)
{
    const char prefix[] = "corpus: no result within the time limit for ";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, prefix, sizeof(prefix) - 1);
    written = write(STDERR_FILENO, currentInput, std::strlen(currentInput));
    written = write(STDERR_FILENO, "\n", 1);
    _exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i)
        for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    if (inputs.empty())
    {
        std::fprintf(stderr, "corpus: no input files\n");
        return 1;
    }
    std::sort(inputs.begin(), inputs.end());
    std::signal(SIGALRM, OnAlarm);

    for (const std::filesystem::path& input : inputs)
    {
        std::ifstream file(input, std::ios::binary);
        const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(file),
                                             std::istreambuf_iterator<char>()};
        // An abort or a sanitizer report names the input through this line.
        std::snprintf(currentInput, sizeof(currentInput), "%s", input.c_str());
        std::fprintf(stderr, "corpus: %s\n", currentInput);
        alarm(inputSeconds);
        LLVMFuzzerTestOneInput(data.data(), data.size());
        alarm(0);
    }
    std::printf("corpus: %zu inputs\n", inputs.size());
    return 0;
}
