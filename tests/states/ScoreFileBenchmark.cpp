// The high-score screen's read of a huge score file: time, and the heap it takes
// at its peak. Run by hand (build the target, then run it); never under ctest.
//
//     cmake --build build --target kolvane_score_file_benchmark
//     build/tests/states/kolvane_score_file_benchmark
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
#include <string>

#include "states/ScoreFile.h"

namespace
{
// The heap in use and its peak, counted by the operators below.
std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size)
{
    void* block = std::malloc(size + kHeader);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = g_inUse += size;
    for (std::size_t peak = g_peak; now > peak && !g_peak.compare_exchange_weak(peak, now);)
    {
    }
    return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer)
{
    if (!pointer)
        return;
    void* block = static_cast<char*>(pointer) - kHeader;
    g_inUse -= *static_cast<std::size_t*>(block);
    std::free(block);
}

// A file of about 35 million entries in 100 MiB, the tightest the format
// packs them ("Ab 3Cd 7..."): one-letter names and one-digit scores.
std::string HugeFile(std::size_t bytes)
{
    const std::string name = (std::filesystem::temp_directory_path() /
                              ("kolvane-huge-" + std::to_string(getpid()) + "-" + std::to_string(bytes) + ".txt"))
                                 .string();
    std::ofstream out(name, std::ios::binary);
    std::mt19937 random(1225);
    std::string block;
    for (std::size_t written = 0; written < bytes; written += block.size())
    {
        block.clear();
        for (int i = 0; i < 100000; ++i)
        {
            const unsigned r = random();
            block += static_cast<char>('A' + r % 26);
            block += ' ';
            block += static_cast<char>('0' + (r >> 8) % 10);
        }
        out << block;
    }
    return name;
}

void ReadHugeFile(benchmark::State& state)
{
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
    const std::string file = HugeFile(bytes);
    CScoreFile scores(file);
    CHighScoreTable table;
    std::size_t peak = 0;
    for (auto _ : state)
    {
        const std::size_t before = g_inUse;
        g_peak = before;
        table = scores.Read();
        peak = std::max(peak, g_peak - before);
        benchmark::DoNotOptimize(table.GetEntries().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["rows"] = static_cast<double>(table.GetEntries().size());
    state.counters["peak_heap_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::remove(file.c_str());
}
BENCHMARK(ReadHugeFile)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A file of three entries, the middle one's name 200 MiB long: what a read
// keeps of it is cut to the longest name kept, so the heap it takes does not
// grow with the name (the file's whole size is the largest a read may need).
void ReadHugeName(benchmark::State& state)
{
    const std::size_t nameBytes = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
    const std::string file =
        (std::filesystem::temp_directory_path() / ("kolvane-huge-name-" + std::to_string(getpid()) + ".txt")).string();
    {
        std::ofstream out(file, std::ios::binary);
        out << "Ann 1200";
        const std::string block(1024 * 1024, 'W');
        for (std::size_t written = 0; written < nameBytes; written += block.size()) out << block;
        out << " 900Bob 800";
    }
    CScoreFile scores(file);
    CHighScoreTable table;
    std::size_t peak = 0;
    for (auto _ : state)
    {
        const std::size_t before = g_inUse;
        g_peak = before;
        table = scores.Read();
        peak = std::max(peak, g_peak - before);
        benchmark::DoNotOptimize(table.GetEntries().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nameBytes));
    state.counters["rows"] = static_cast<double>(table.GetEntries().size());
    state.counters["peak_heap_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::remove(file.c_str());
}
BENCHMARK(ReadHugeName)->Arg(200)->Unit(benchmark::kMillisecond);

// Every entry of the same text, as a read that keeps them all would hold them:
// what the bounded read saves.
void ParseEveryEntry(benchmark::State& state)
{
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
    const std::string file = HugeFile(bytes);
    std::size_t peak = 0;
    for (auto _ : state)
    {
        std::ifstream in(file, std::ios::binary);
        const std::size_t before = g_inUse;
        g_peak = before;
        const auto entries = CScoreFileFormat::Parse(in);
        peak = std::max(peak, g_peak - before);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["peak_heap_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    std::remove(file.c_str());
}
BENCHMARK(ParseEveryEntry)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
}  // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* pointer) noexcept
{
    Release(pointer);
}
void operator delete[](void* pointer) noexcept
{
    Release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    Release(pointer);
}

BENCHMARK_MAIN();
