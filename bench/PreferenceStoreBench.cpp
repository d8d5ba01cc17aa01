/*
 * Times writing an integer preference, reading one back and looking up a missing key. Each
 * benchmark builds its own ScratchStore before its loop, so creating the folder and opening the
 * store are not timed. No state passes from one benchmark to another.
 */
#include "engine/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

using Tavrel::Engine::PreferenceStore;

// A store in a fresh folder of its own, removed when the benchmark ends.
class ScratchStore {
public:
    ScratchStore() : directory(MakeDirectory()), store(directory) {}
    ~ScratchStore() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    // A copy would remove the same folder a second time.
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    PreferenceStore& Store() { return store; }

private:
    static std::filesystem::path MakeDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        // mkdtemp writes the real name over the six X characters, so it needs the string's own
        // buffer.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        }
        return pattern;
    }

    // Declared before the store because members are initialised in this order, and the folder must
    // exist first.
    std::filesystem::path directory;
    PreferenceStore store;
};

// Each write is one durable commit, so this is mostly the cost of the disk's sync.
void BM_PreferenceStoreSetInt(benchmark::State& state) {
    ScratchStore scratch;
    int value = 0;
    for (auto _ : state) {
        // Counting up makes each write differ from the stored value.
        scratch.Store().SetInt("num_coins", ++value);
    }
}
BENCHMARK(BM_PreferenceStoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_PreferenceStoreGetInt(benchmark::State& state) {
    ScratchStore scratch;
    for (int level = 1; level <= 30; ++level) {
        scratch.Store().SetInt("level_stars_" + std::to_string(level), level % 4);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(scratch.Store().GetInt("level_stars_17"));
    }
}
BENCHMARK(BM_PreferenceStoreGetInt);

void BM_PreferenceStoreGetIntAbsent(benchmark::State& state) {
    ScratchStore scratch;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scratch.Store().GetInt("num_boosters_3"));
    }
}
BENCHMARK(BM_PreferenceStoreGetIntAbsent);

} // namespace
