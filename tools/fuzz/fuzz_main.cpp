// The fuzzer's driver: an in-process, mutation-based loop over one target at a time.
//
//   hoop_fuzz list
//   hoop_fuzz run <target> [--seconds S] [--runs N] [--seed X] [--found DIR] [--corpus DIR]
//   hoop_fuzz replay <target> <file or folder>...
//   hoop_fuzz seeds <target> <folder>
//
// In the sanitizer tree every engine library is built with -fsanitize-coverage=trace-pc; the
// hook below turns the calls into an edge map, and an input that reaches an edge (or an edge
// count class) not seen before joins the corpus. Elsewhere the map stays empty and the loop is
// a plain mutation loop over the seeds. The input being run is kept in memory; a sanitizer
// report, a fatal signal, a Fuzz_Fail or a run longer than the time limit writes it to the found
// folder before the process ends, named after the target and the input's hash.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include "tools/fuzz/fuzz.h"

extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

// Sanitizer reports end in abort(), whose signal keeps the input (an undefined-behaviour report
// does not run the death callback); the environment's options still come first.
extern "C" const char* __asan_default_options() { return "abort_on_error=1:detect_leaks=1"; }
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }

namespace {

constexpr uint32_t kMapSize = 1u << 16;
constexpr uint32_t kDefaultMaxSize = 1u << 18;
constexpr uint32_t kCorpusLimit = 4096;

uint8_t g_map[kMapSize];
thread_local uintptr_t g_previous;

struct DRIVER {
    const FUZZ_TARGET* target = nullptr;
    const uint8_t* current = nullptr;  // the input being run
    uint32_t currentSize = 0;
    std::string found = "fuzz-found";
    std::atomic<int64_t> startedAt{0};  // of the current run, in ms; 0 between runs
    uint32_t timeLimitMs = 10000;
    bool saved = false;
};
DRIVER g_driver;

std::vector<const FUZZ_TARGET*>& Registry()
{
    static std::vector<const FUZZ_TARGET*> targets;
    return targets;
}

int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

uint64_t HashBytes(const uint8_t* data, uint32_t size)
{
    uint64_t h = 1469598103934665603ull;
    for (uint32_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// Async-signal-safe enough: open, write, close.
void SaveCurrent(const char* why)
{
    if (g_driver.saved || g_driver.current == nullptr || g_driver.target == nullptr) return;
    g_driver.saved = true;
    char path[512];
    std::snprintf(path, sizeof path, "%s/%s-%016llx", g_driver.found.c_str(), g_driver.target->name,
                  static_cast<unsigned long long>(HashBytes(g_driver.current, g_driver.currentSize)));
    std::error_code ignored;
    std::filesystem::create_directories(g_driver.found, ignored);
    if (Fuzz_WriteFile(path, g_driver.current, g_driver.currentSize))
        std::fprintf(stderr, "fuzz: %s: input kept as %s (%u bytes)\n", why, path, g_driver.currentSize);
}

void OnDeath() { SaveCurrent("sanitizer report"); }

void OnSignal(int signal)
{
    SaveCurrent(signal == SIGALRM ? "time limit" : "fatal signal");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Watchdog()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const int64_t started = g_driver.startedAt.load();
        if (started != 0 && NowMs() - started > g_driver.timeLimitMs) {
            std::fprintf(stderr, "fuzz: one input ran for more than %u ms\n", g_driver.timeLimitMs);
            SaveCurrent("time limit");
            std::_Exit(3);
        }
    }
}

void InstallHandlers()
{
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(OnDeath);
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, OnSignal);
    std::thread(Watchdog).detach();
}

void RunOne(const uint8_t* data, uint32_t size)
{
    // The target gets a copy of exactly the input's size, so any read past it shows (an empty
    // input too: a block of no bytes, never a null pointer).
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size]);
    if (size) std::memcpy(exact.get(), data, size);
    g_driver.current = exact.get();
    g_driver.currentSize = size;
    g_driver.saved = false;
    g_driver.startedAt.store(NowMs());
    g_driver.target->run(exact.get(), size);
    g_driver.startedAt.store(0);
    g_driver.current = nullptr;
}

bool ReadFile(const std::filesystem::path& path, FUZZ_INPUT* out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    out->clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out->insert(out->end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

// ---- Mutation ----

struct RANDOM {
    uint64_t state;
    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t>(state >> 16);
    }
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : Next() % n; }
};

constexpr uint32_t kInteresting[] = {0,          1,          2,          3,          4,          7,
                                     8,          15,         16,         31,         32,         63,
                                     64,         100,        127,        128,        255,        256,
                                     512,        1000,       1024,       4096,       32767,      32768,
                                     65535,      65536,      0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE,
                                     0xFFFFFF00, 0x3FFFFFFF, 0x40000000, 0x10000,    0xFFFF8000, 0xFF};
constexpr uint32_t kInterestingCount = sizeof(kInteresting) / sizeof(kInteresting[0]);

void Mutate(FUZZ_INPUT* in, const std::vector<FUZZ_INPUT>& corpus, RANDOM* r, uint32_t maxSize)
{
    const uint32_t steps = 1 + r->Below(r->Below(2) ? 3 : 8);
    for (uint32_t s = 0; s < steps; ++s) {
        const uint32_t n = static_cast<uint32_t>(in->size());
        switch (r->Below(14)) {
        case 0:
        case 1:
            if (n) (*in)[r->Below(n)] ^= static_cast<uint8_t>(1u << r->Below(8));
            break;
        case 2:
            if (n) (*in)[r->Below(n)] = static_cast<uint8_t>(kInteresting[r->Below(kInterestingCount)]);
            break;
        case 3:
            if (n) (*in)[r->Below(n)] = static_cast<uint8_t>(r->Next());
            break;
        case 4:
        case 5:
            // A whole word, on a word boundary (stored records are word-aligned) or anywhere.
            if (n >= 4) {
                uint32_t at = r->Below(n - 3);
                if (r->Below(4) != 0) at &= ~3u;
                uint32_t v = kInteresting[r->Below(kInterestingCount)];
                if (r->Below(4) == 0) v = r->Below(2) ? r->Below(n + 1) : n - at;  // sizes and offsets near the data
                if (r->Below(8) == 0) v = __builtin_bswap32(v);
                std::memcpy(in->data() + at, &v, 4);
            }
            break;
        case 6:
            if (n >= 4) {
                uint32_t at = r->Below(n - 3) & ~3u, v;
                std::memcpy(&v, in->data() + at, 4);
                v += static_cast<uint32_t>(static_cast<int32_t>(r->Below(33)) - 16);
                std::memcpy(in->data() + at, &v, 4);
            }
            break;
        case 7:
            if (n >= 2) {
                uint32_t at = r->Below(n - 1);
                uint16_t v = static_cast<uint16_t>(kInteresting[r->Below(kInterestingCount)]);
                std::memcpy(in->data() + at, &v, 2);
            }
            break;
        case 8:
            if (n) (*in)[r->Below(n)] += static_cast<uint8_t>(r->Below(9) - 4);
            break;
        case 9:
            // Delete a run.
            if (n > 1) {
                uint32_t at = r->Below(n), len = 1 + r->Below(std::min<uint32_t>(n - at, r->Below(2) ? 8 : 256));
                in->erase(in->begin() + at, in->begin() + at + len);
            }
            break;
        case 10:
            // Insert random bytes or a copy of a run.
            if (n < maxSize) {
                uint32_t at = r->Below(n + 1), len = 1 + r->Below(r->Below(2) ? 8 : 128);
                FUZZ_INPUT chunk(len);
                if (n && r->Below(2)) {
                    uint32_t from = r->Below(n);
                    for (uint32_t i = 0; i < len; ++i) chunk[i] = (*in)[(from + i) % n];
                } else {
                    for (uint8_t& b : chunk) b = static_cast<uint8_t>(r->Next());
                }
                in->insert(in->begin() + at, chunk.begin(), chunk.end());
            }
            break;
        case 11:
            // Overwrite a run with another run of the same input.
            if (n > 2) {
                uint32_t len = 1 + r->Below(std::min<uint32_t>(n / 2, 64));
                uint32_t from = r->Below(n - len + 1), to = r->Below(n - len + 1);
                std::memmove(in->data() + to, in->data() + from, len);
            }
            break;
        case 12:
            // Splice with another corpus entry.
            if (!corpus.empty()) {
                const FUZZ_INPUT& other = corpus[r->Below(static_cast<uint32_t>(corpus.size()))];
                if (!other.empty() && n) {
                    uint32_t cut = r->Below(n), from = r->Below(static_cast<uint32_t>(other.size()));
                    in->resize(cut);
                    in->insert(in->end(), other.begin() + from, other.end());
                }
            }
            break;
        case 13:
            if (n > 1) in->resize(r->Below(n));
            break;
        }
    }
    if (in->size() > maxSize) in->resize(maxSize);
}

// AFL's hit-count classes: a new class of an edge counts as new coverage.
uint8_t CountClass(uint8_t c)
{
    if (c == 0) return 0;
    if (c <= 3) return static_cast<uint8_t>(1u << (c - 1));
    if (c <= 7) return 8;
    if (c <= 15) return 16;
    if (c <= 31) return 32;
    if (c <= 127) return 64;
    return 128;
}

uint8_t g_seen[kMapSize];

// True when the last run reached something new; clears the map.
bool TakeCoverage(uint32_t* edges)
{
    bool fresh = false;
    for (uint32_t i = 0; i < kMapSize; ++i) {
        if (g_map[i] == 0) continue;
        const uint8_t c = CountClass(g_map[i]);
        g_map[i] = 0;
        if ((g_seen[i] & c) == 0) {
            if (g_seen[i] == 0) ++*edges;
            g_seen[i] |= c;
            fresh = true;
        }
    }
    return fresh;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: hoop_fuzz list\n"
                 "       hoop_fuzz run <target> [--seconds S] [--runs N] [--seed X] [--found DIR] [--corpus DIR]\n"
                 "       hoop_fuzz replay <target> <file or folder>...\n"
                 "       hoop_fuzz seeds <target> <folder>\n");
    return 2;
}

int Run(const FUZZ_TARGET* target, int argc, char** argv)
{
    double seconds = 10;
    uint64_t runs = 0, seed = 0x9E3779B97F4A7C15ull;
    std::string corpusDir;
    for (int i = 0; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--runs")) runs = std::strtoull(argv[i + 1], nullptr, 0);
        else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 0) | 1;
        else if (!std::strcmp(argv[i], "--found")) g_driver.found = argv[i + 1];
        else if (!std::strcmp(argv[i], "--corpus")) corpusDir = argv[i + 1];
        else return Usage();
    }
    const uint32_t maxSize = target->maxSize ? target->maxSize : kDefaultMaxSize;
    std::vector<FUZZ_INPUT> corpus;
    target->seeds(&corpus);
    if (!corpusDir.empty() && std::filesystem::is_directory(corpusDir)) {
        for (const auto& e : std::filesystem::directory_iterator(corpusDir)) {
            FUZZ_INPUT in;
            if (e.is_regular_file() && ReadFile(e.path(), &in)) corpus.push_back(in);
        }
    }
    if (corpus.empty()) corpus.push_back(FUZZ_INPUT(16, 0));
    uint32_t edges = 0;
    for (const FUZZ_INPUT& in : corpus) {
        RunOne(in.data(), static_cast<uint32_t>(in.size()));
        TakeCoverage(&edges);
    }
    RANDOM r{seed};
    const int64_t start = NowMs(), end = start + static_cast<int64_t>(seconds * 1000);
    int64_t lastReport = start;
    uint64_t executed = corpus.size();
    const uint32_t seedCount = static_cast<uint32_t>(corpus.size());
    FUZZ_INPUT in;
    for (;;) {
        if (runs ? executed >= runs : NowMs() >= end) break;
        // Newer corpus entries (those that found something) are picked more often.
        const uint32_t n = static_cast<uint32_t>(corpus.size());
        uint32_t pick = r.Below(2) && n > seedCount ? seedCount + r.Below(n - seedCount) : r.Below(n);
        in = corpus[pick];
        Mutate(&in, corpus, &r, maxSize);
        RunOne(in.data(), static_cast<uint32_t>(in.size()));
        ++executed;
        if (TakeCoverage(&edges) && corpus.size() < kCorpusLimit) {
            corpus.push_back(in);
            if (!corpusDir.empty()) {
                std::error_code ignored;
                std::filesystem::create_directories(corpusDir, ignored);
                char name[64];
                std::snprintf(name, sizeof name, "/%016llx",
                              static_cast<unsigned long long>(HashBytes(in.data(), static_cast<uint32_t>(in.size()))));
                Fuzz_WriteFile((corpusDir + name).c_str(), in.data(), static_cast<uint32_t>(in.size()));
            }
        }
        if (NowMs() - lastReport >= 30000) {
            lastReport = NowMs();
            std::fprintf(stderr, "fuzz: %s: %llu inputs, %u edges, corpus %zu\n", target->name,
                         static_cast<unsigned long long>(executed), edges, corpus.size());
        }
    }
    std::printf("fuzz: %s: %llu inputs in %.1f s, %u edges, corpus %zu, nothing found\n", target->name,
                static_cast<unsigned long long>(executed), static_cast<double>(NowMs() - start) / 1000.0, edges,
                corpus.size());
    return 0;
}

int Replay(const FUZZ_TARGET* target, int argc, char** argv)
{
    uint32_t count = 0;
    std::vector<FUZZ_INPUT> seeds;
    target->seeds(&seeds);
    for (const FUZZ_INPUT& in : seeds) {
        RunOne(in.data(), static_cast<uint32_t>(in.size()));
        ++count;
    }
    for (int i = 0; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& e : std::filesystem::directory_iterator(argv[i]))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (std::filesystem::exists(argv[i])) {
            files.push_back(argv[i]);
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            FUZZ_INPUT in;
            if (!ReadFile(f, &in)) {
                std::fprintf(stderr, "fuzz: cannot read %s\n", f.c_str());
                return 1;
            }
            std::fprintf(stderr, "fuzz: %s: %s\n", target->name, f.filename().c_str());
            RunOne(in.data(), static_cast<uint32_t>(in.size()));
            ++count;
        }
    }
    std::printf("fuzz: %s: %u inputs replayed, nothing found\n", target->name, count);
    return 0;
}

int WriteSeeds(const FUZZ_TARGET* target, const char* folder)
{
    std::vector<FUZZ_INPUT> seeds;
    target->seeds(&seeds);
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < seeds.size(); ++i) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/seed-%02zu", folder, i);
        if (!Fuzz_WriteFile(path, seeds[i].data(), static_cast<uint32_t>(seeds[i].size()))) return 1;
    }
    return 0;
}

}  // namespace

// The coverage hook the instrumented libraries call at every basic block; it must not be
// instrumented itself.
extern "C" __attribute__((no_sanitize_coverage, no_sanitize("address", "undefined"))) void __sanitizer_cov_trace_pc()
{
    const uintptr_t pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    const uintptr_t location = (pc ^ (pc >> 12)) & (kMapSize - 1);
    g_map[location ^ g_previous]++;
    g_previous = location >> 1;
}

void Fuzz_Register(const FUZZ_TARGET* target) { Registry().push_back(target); }

const FUZZ_TARGET* Fuzz_Find(const char* name)
{
    for (const FUZZ_TARGET* t : Registry())
        if (!std::strcmp(t->name, name)) return t;
    return nullptr;
}

const std::vector<const FUZZ_TARGET*>& Fuzz_All() { return Registry(); }

void Fuzz_Fail(const char* format, ...)
{
    std::fprintf(stderr, "fuzz: %s: rule broken: ", g_driver.target ? g_driver.target->name : "?");
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    SaveCurrent("rule broken");
    std::_Exit(4);
}

const char* Fuzz_ScratchPath(const char* leaf)
{
    static thread_local std::string paths[8];
    static thread_local uint32_t next;
    static const std::string folder = [] {
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string f = std::string(base) + "/hoop_fuzz." + std::to_string(getpid());
        std::filesystem::create_directories(f);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
                                            "/hoop_fuzz." + std::to_string(getpid()),
                                        ignored);
        });
        return f;
    }();
    std::string& p = paths[next++ % 8];
    p = folder + "/" + leaf;
    return p.c_str();
}

std::vector<FUZZ_PART> Fuzz_SplitParts(const uint8_t* data, uint32_t size, uint32_t maxParts)
{
    std::vector<FUZZ_PART> parts;
    uint32_t at = 0;
    while (parts.size() < maxParts && size - at >= 4) {
        uint32_t n;
        std::memcpy(&n, data + at, 4);
        at += 4;
        n = std::min(n, size - at);
        parts.push_back(FUZZ_PART{data + at, n});
        at += n;
    }
    return parts;
}

FUZZ_INPUT Fuzz_JoinParts(const std::vector<FUZZ_INPUT>& parts)
{
    FUZZ_INPUT out;
    for (const FUZZ_INPUT& p : parts) {
        Fuzz_PutWord(&out, static_cast<uint32_t>(p.size()));
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

bool Fuzz_WriteFile(const char* path, const uint8_t* data, uint32_t size)
{
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

int main(int argc, char** argv)
{
    if (argc < 2) return Usage();
    if (!std::strcmp(argv[1], "list")) {
        for (const FUZZ_TARGET* t : Registry()) std::printf("%s\n", t->name);
        return 0;
    }
    if (argc < 3) return Usage();
    const FUZZ_TARGET* target = Fuzz_Find(argv[2]);
    if (target == nullptr) {
        std::fprintf(stderr, "fuzz: no target \"%s\" (hoop_fuzz list names them)\n", argv[2]);
        return 2;
    }
    g_driver.target = target;
    // Paths given on the command line are taken from where the fuzzer was started; it then
    // works in its scratch folder.
    const bool run = !std::strcmp(argv[1], "run");
    for (int i = 3; i < argc; ++i)
        if (!run || !std::strcmp(argv[i - 1], "--found") || !std::strcmp(argv[i - 1], "--corpus"))
            argv[i] = strdup(std::filesystem::absolute(argv[i]).c_str());
    g_driver.found = std::filesystem::absolute(g_driver.found).string();
    if (const char* limit = std::getenv("HOOP_FUZZ_TIME_LIMIT_MS")) g_driver.timeLimitMs = std::atoi(limit);
    InstallHandlers();
    if (chdir(std::filesystem::path(Fuzz_ScratchPath("x")).parent_path().c_str()) != 0) return 1;
    if (!std::strcmp(argv[1], "run")) return Run(target, argc - 3, argv + 3);
    if (!std::strcmp(argv[1], "replay")) return Replay(target, argc - 3, argv + 3);
    if (!std::strcmp(argv[1], "seeds") && argc == 4) return WriteSeeds(target, argv[3]);
    return Usage();
}
