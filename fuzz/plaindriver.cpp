// A plain driver for a libFuzzer target, for compilers without libFuzzer:
// it runs the target on each seed of a folder, then on a fixed number of
// inputs made from the seeds by libFuzzer's kinds of change (cutting,
// inserting bytes, repeating a part, splicing in a part of another seed or a
// word of the dictionary, changing a number), always the same ones. An input
// that the target aborts on, or that runs longer than only a hang does, is
// written to the error output before the driver aborts.
//
//   <program> <seed folder> [<inputs made>] [<dictionary>]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// As libFuzzer's default: inputs no longer than this are made.
constexpr std::size_t MaxLength = 4096;

// Only an input that hangs runs this long.
constexpr auto HangLimit = std::chrono::seconds(120);

std::string current;

void writeCurrent()
{
    static const char heading[] = "\nThe input that failed, as bytes in hexadecimal:\n";
    if (::write(STDERR_FILENO, heading, sizeof heading - 1) < 0)
        return;
    static const char digits[] = "0123456789abcdef";
    for (const unsigned char byte : current) {
        const char pair[2] = { digits[byte >> 4], digits[byte & 15] };
        if (::write(STDERR_FILENO, pair, 2) < 0)
            return;
    }
    if (::write(STDERR_FILENO, "\n", 1) < 0)
        return;
}

void onAbort(int)
{
    writeCurrent();
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The files of the folder, by name.
std::vector<std::string> readSeeds(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* directory = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        }
        ::closedir(directory);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> seeds;
    for (const std::string& name : names)
        seeds.push_back(readFile(folder + "/" + name));
    return seeds;
}

// The words of a libFuzzer dictionary whose lines are "word" or
// name="word", with \\, \" and \xNN inside.
std::vector<std::string> readDictionary(const std::string& path)
{
    std::vector<std::string> words;
    std::istringstream lines(readFile(path));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find('"');
        const std::size_t last = line.rfind('"');
        if (line.empty() || line[line.find_first_not_of(" \t")] == '#' || first == std::string::npos || last <= first)
            continue;
        std::string word;
        for (std::size_t i = first + 1; i < last; ++i) {
            if (line[i] == '\\' && i + 1 < last && line[i + 1] == 'x' && i + 3 < last) {
                word += char(std::stoi(line.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else if (line[i] == '\\' && i + 1 < last) {
                word += line[++i];
            } else {
                word += line[i];
            }
        }
        words.push_back(word);
    }
    return words;
}

class Mutator
{
public:
    Mutator(const std::vector<std::string>& seeds, const std::vector<std::string>& words)
        : seeds_(seeds)
        , words_(words)
    {
    }

    // An input made from a seed by one to four changes.
    std::string next()
    {
        std::string input = pick(seeds_);
        const int changes = 1 + int(number(4));
        for (int i = 0; i < changes; ++i)
            change(input);
        if (input.size() > MaxLength)
            input.resize(MaxLength);
        return input;
    }

private:
    std::size_t number(std::size_t below) { return below == 0 ? 0 : random_() % below; }

    const std::string& pick(const std::vector<std::string>& from) { return from[number(from.size())]; }

    // A part of the text: where it starts and how long it is.
    std::pair<std::size_t, std::size_t> part(const std::string& text)
    {
        const std::size_t start = number(text.size() + 1);
        return { start, number(text.size() - start + 1) };
    }

    void change(std::string& input)
    {
        const std::size_t at = number(input.size() + 1);
        switch (number(6)) {
        case 0: {
            const auto cut = part(input);
            input.erase(cut.first, cut.second);
            break;
        }
        case 1:
            input.insert(at, 1 + number(8), char(32 + number(95)));
            break;
        case 2: {
            const auto repeated = part(input);
            const std::string copy = input.substr(repeated.first, repeated.second);
            for (std::size_t times = 1 + number(16); times > 0; --times)
                input.insert(at, copy);
            break;
        }
        case 3: {
            const std::string& other = pick(seeds_);
            const auto spliced = part(other);
            input.insert(at, other.substr(spliced.first, spliced.second));
            break;
        }
        case 4:
            if (!words_.empty())
                input.insert(at, pick(words_));
            break;
        case 5:
            changeNumber(input, at);
            break;
        }
    }

    // The first number at or after the position, written again as another.
    void changeNumber(std::string& input, std::size_t at)
    {
        static const char* const numbers[] = { "0", "-1", "7", "999", "1000", "1001", "100000", "100000000",
                                               "1000000000", "2147483647", "1e9", "-1e9", "1e999", "nan" };
        const std::size_t start = input.find_first_of("0123456789", at);
        if (start == std::string::npos)
            return;
        const std::size_t end = input.find_first_not_of("0123456789.", start);
        input.replace(start, (end == std::string::npos ? input.size() : end) - start,
                      numbers[number(std::size(numbers))]);
    }

    const std::vector<std::string>& seeds_;
    const std::vector<std::string>& words_;
    std::mt19937_64 random_{ 86 };
};

// Aborts, writing the input, once one input has run as long as only a
// hang does.
class HangWatch
{
public:
    HangWatch()
        : watcher_([this] { watch(); })
    {
    }

    ~HangWatch()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        changed_.notify_one();
        watcher_.join();
    }

    void started()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
        changed_.notify_one();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done_) {
            const long long seen = count_;
            if (!changed_.wait_for(lock, HangLimit, [&] { return done_ || count_ != seen; })) {
                writeCurrent();
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    long long count_ = 0;
    bool done_ = false;
    std::thread watcher_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <seed folder> [<inputs made>] [<dictionary>]\n", argv[0]);
        return EXIT_FAILURE;
    }
    const std::vector<std::string> seeds = readSeeds(argv[1]);
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    const long made = argc > 2 ? std::atol(argv[2]) : 1000;
    const std::vector<std::string> words = argc > 3 ? readDictionary(argv[3]) : std::vector<std::string>();
    int programArgc = 1;
    LLVMFuzzerInitialize(&programArgc, &argv);
    std::signal(SIGABRT, onAbort);
    HangWatch watch;
    const auto run = [&watch](const std::string& input) {
        current = input;
        watch.started();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(current.data()), current.size());
    };
    for (const std::string& seed : seeds)
        run(seed);
    Mutator mutator(seeds, words);
    for (long i = 0; i < made; ++i)
        run(mutator.next());
    std::printf("%zu seeds and %ld inputs made from them ran\n", seeds.size(), made);
    return EXIT_SUCCESS;
}
