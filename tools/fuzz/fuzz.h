// The in-process fuzzer: targets, one per loader of stored or received data, register
// themselves here; the driver (fuzz_main.cpp) feeds each one mutated inputs grown from its
// seeds. A target's run function takes one input, drives the loader as the program would, and
// calls Fuzz_Fail when a rule that no sanitizer can see is broken (an unload without its load,
// a heap block not given back).
#pragma once

#include <cstdint>
#include <vector>

typedef std::vector<uint8_t> FUZZ_INPUT;

struct FUZZ_TARGET {
    const char* name;
    // Well-formed inputs to start from, made with the writers in tools/ or by hand.
    void (*seeds)(std::vector<FUZZ_INPUT>* out);
    // One input. Must leave no state behind that changes how the next input runs.
    void (*run)(const uint8_t* data, uint32_t size);
    // Inputs are cut to this many bytes (0: the driver's default).
    uint32_t maxSize;
};

// Registration at static initialisation (FUZZ_REGISTER below); names are unique.
void Fuzz_Register(const FUZZ_TARGET* target);
const FUZZ_TARGET* Fuzz_Find(const char* name);
const std::vector<const FUZZ_TARGET*>& Fuzz_All();

#define FUZZ_REGISTER(variable)                                  \
    namespace {                                                  \
    struct variable##_REGISTRATION {                             \
        variable##_REGISTRATION() { Fuzz_Register(&variable); }  \
    } variable##_registration;                                   \
    }

// Reports a broken rule for the current input, keeps the input (as a crash does) and ends the
// process.
[[noreturn]] void Fuzz_Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
#define FUZZ_CHECK(condition, ...)          \
    do {                                    \
        if (!(condition)) Fuzz_Fail(__VA_ARGS__); \
    } while (0)

// Little helpers for targets that build seeds by hand.
inline void Fuzz_PutWord(FUZZ_INPUT* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// Inputs of several files: each part is a 32-bit little-endian length and its bytes; a length
// past the end takes what is left.
struct FUZZ_PART {
    const uint8_t* data;
    uint32_t size;
};
std::vector<FUZZ_PART> Fuzz_SplitParts(const uint8_t* data, uint32_t size, uint32_t maxParts);
FUZZ_INPUT Fuzz_JoinParts(const std::vector<FUZZ_INPUT>& parts);
// A path in the fuzzer's scratch folder, which is also the process's current folder (so stored
// relative paths name scratch files) (a RAM-backed folder when there is one), per process.
const char* Fuzz_ScratchPath(const char* leaf);
// Writes bytes to a file; false on failure.
bool Fuzz_WriteFile(const char* path, const uint8_t* data, uint32_t size);
