// m3_synth [-v] <outdir>
//
// Synthesises every sound of the game and writes it to <outdir> (created if missing) as a
// 16-bit PCM WAV at 44.1 kHz, named as the game plays it ("Sounds/CandyMatch" is
// CandyMatch.wav). Nothing is read from disk; noise is seeded, so every run writes the
// same bytes. -v lists each file with its length.
//
// The sounds are the rows of the game's sound table (core/SoundTable.h):
//   effects: mono, peaking at -3 dBFS
//   loops (the rain, 4 s), which run seamlessly from their end into their start: mono, -6 dBFS
//   music (Music_Home 34.3 s, Music_Map 36.9 s, Music_Game 32 s), looping too: stereo, -4 dBFS

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tools/synth/Dsp.h"
#include "tools/synth/Effects.h"
#include "tools/synth/Music.h"
#include "tools/synth/WavWriter.h"

namespace {

using namespace Tavrel::Synth;

struct EffectEntry {
    const char* name;
    Signal (*make)();
};

struct MusicEntry {
    const char* name;
    Stereo (*make)();
};

// The rows of the game's sound table (core/SoundTable.h), each with its recipe.
#define M3_SYNTH_SFX_ROW(id, name) {name, Sfx::id},
#define M3_SYNTH_MUSIC_ROW(id, name) {name, Music::id},
const EffectEntry Effects[] = {M3_SOUND_TABLE(M3_SYNTH_SFX_ROW, M3_NO_SOUND, M3_NO_SOUND)};
const EffectEntry Loops[] = {M3_SOUND_TABLE(M3_NO_SOUND, M3_SYNTH_SFX_ROW, M3_NO_SOUND)};
const MusicEntry Musics[] = {M3_SOUND_TABLE(M3_NO_SOUND, M3_NO_SOUND, M3_SYNTH_MUSIC_ROW)};
#undef M3_SYNTH_SFX_ROW
#undef M3_SYNTH_MUSIC_ROW

constexpr double EffectPeakDb = -3.0;
constexpr double LoopPeakDb = -6.0;  // the rain sits behind the lose screen
constexpr double MusicPeakDb = -4.0;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One file to write: its name and how to make its channels, levels already set.
struct Job {
    std::string name;
    std::function<std::vector<Signal>()> make;
};

std::vector<Job> Jobs() {
    std::vector<Job> jobs;
    // The music loops take longest, so they start first.
    for (const auto& loop : Musics) {
        jobs.push_back({loop.name, [make = loop.make] {
                            Stereo music = make();
                            NormalizePeak(music, MusicPeakDb);
                            return std::vector<Signal>{std::move(music.left), std::move(music.right)};
                        }});
    }
    for (const auto& loop : Loops) {
        jobs.push_back({loop.name, [make = loop.make] {
                            Signal sound = make();
                            NormalizePeak(sound, LoopPeakDb);
                            return std::vector<Signal>{std::move(sound)};
                        }});
    }
    for (const auto& effect : Effects) {
        jobs.push_back({effect.name, [make = effect.make] {
                            Signal sound = make();
                            HighPass(sound, 20.0);  // no offset, whatever the recipe did
                            // Fades scale with the clip, so long tails end softly and short clicks stay crisp.
                            FadeEdges(sound, 0.002, std::clamp(SecondsOf(sound) * 0.1, 0.015, 0.08));
                            NormalizePeak(sound, EffectPeakDb);
                            return std::vector<Signal>{std::move(sound)};
                        }});
    }
    return jobs;
}

struct Outcome {
    std::string line;
    std::string error;
};

Outcome Run(const Job& job, const std::filesystem::path& out) {
    auto began = Clock::now();
    try {
        std::vector<Signal> channels = job.make();
        std::vector<const Signal*> pointers;
        for (const auto& channel : channels) {
            pointers.push_back(&channel);
        }
        std::string file = job.name + ".wav";
        WriteWav(out / file, pointers);
        char line[160];
        std::snprintf(line, sizeof line, "  %-28s %7.3f s  %-6s  made in %4.0f ms", file.c_str(), SecondsOf(channels.front()),
                      channels.size() == 1 ? "mono" : "stereo", SecondsSince(began) * 1000.0);
        return {line, ""};
    } catch (const std::exception& e) {
        return {"", job.name + ": " + e.what()};
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = argc == 3 && std::string(argv[1]) == "-v";
    if (argc != 2 && !verbose) {
        std::fprintf(stderr, "usage: m3_synth [-v] <outdir>\n");
        return 2;
    }
    std::filesystem::path out = argv[argc - 1];
    auto start = Clock::now();
    try {
        std::filesystem::create_directories(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "m3_synth: %s\n", e.what());
        return 1;
    }

    // Every sound is independent and seeded on its own, so they are made in parallel and
    // the bytes do not depend on the order the threads finish in.
    std::vector<Job> jobs = Jobs();
    std::vector<Outcome> outcomes(jobs.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            outcomes[i] = Run(jobs[i], out);
        }
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (auto& thread : pool) {
        thread.join();
    }

    int failed = 0;
    for (const auto& outcome : outcomes) {
        if (!outcome.error.empty()) {
            std::fprintf(stderr, "m3_synth: %s\n", outcome.error.c_str());
            ++failed;
        } else if (verbose) {
            std::printf("%s\n", outcome.line.c_str());
        }
    }
    if (failed > 0) {
        return 1;
    }
    std::printf("m3_synth: wrote %zu sounds to %s in %.2f s\n", jobs.size(), out.string().c_str(), SecondsSince(start));
    return 0;
}
