// Services of subsystems that are not built yet answer through stand-ins. Each stand-in has the
// real name and signature, records its call (name and up to four argument words) in one call log
// and gives the neutral answer (0, null, "not loaded") unless a test set another. Tests that check
// an order of calls read the log. A subsystem's file here goes when the subsystem is built.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

struct STANDIN_CALL {
    const char* name;  // the stand-in's own name; a string literal, so it outlives the call
    intptr_t args[4];
    uint32_t thread;  // the calling thread's id
};

enum : uint32_t {
    STANDIN_LOG_CAPACITY = 65536,
    STANDIN_ANSWER_CAPACITY = 256,
    STANDIN_ANSWER_NAME_CHARS = 96,  // names are kept to one fewer characters
};

// Appends one call; safe from any thread. Past the capacity calls are counted, not kept.
[[gnu::cold, gnu::noinline]] void StandIn_RecordCall(const char* name, intptr_t a0, intptr_t a1, intptr_t a2,
                                                     intptr_t a3);

// Whether calls are logged: on from the start, for the tests that read the log. A process that
// never reads it (the program, the benchmarks) switches it off before its first frame, and a
// stand-in's call then costs one flag test (the append's locked add was a tenth of a frame).
void StandIn_SetRecording(bool on);
extern constinit std::atomic<bool> g_standInRecording;
inline bool StandIn_IsRecording() { return g_standInRecording.load(std::memory_order_relaxed); }

[[gnu::always_inline]] inline void StandIn_Record(const char* name, intptr_t a0 = 0, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0)
{
    if (StandIn_IsRecording()) StandIn_RecordCall(name, a0, a1, a2, a3);
}

// Calls kept so far, in the order they were made.
uint32_t StandIn_CallCount();
// Calls made so far, kept or not.
uint32_t StandIn_CallsMade();
// The index-th kept call, or null past the end.
const STANDIN_CALL* StandIn_GetCall(uint32_t index);
// How often name was called; the first index at or after from where it was, or -1.
uint32_t StandIn_CountOf(const char* name);
// How often name was called with that first argument word.
uint32_t StandIn_CountOfWith(const char* name, intptr_t first);
int32_t StandIn_IndexOf(const char* name, uint32_t from = 0);
void StandIn_ClearLog();

// The answer a stand-in of that name gives (0 unless set). A pointer answer is stored as a word.
void StandIn_SetAnswer(const char* name, intptr_t value);
// How many answers are set. The program, the benchmarks and most tests set none, and a lookup then
// answers in line: the call into the search was most of what a stand-in asked for each actor each
// frame cost. Changed only with the answers themselves, so it is exactly as current as they are.
// The searches run only when answers are set, so they stay out of line: a stand-in's own body is
// then a few tests that the optimiser folds into its callers.
extern constinit uint32_t g_standInAnswerCount;
[[gnu::cold, gnu::noinline]] intptr_t StandIn_FindAnswer(const char* name, intptr_t fallback);
[[gnu::always_inline]] inline intptr_t StandIn_Answer(const char* name)
{
    return g_standInAnswerCount == 0 ? 0 : StandIn_FindAnswer(name, 0);
}
// The set answer, or the fallback when none was set (for stand-ins whose neutral answer is not 0).
[[gnu::always_inline]] inline intptr_t StandIn_AnswerOr(const char* name, intptr_t fallback)
{
    return g_standInAnswerCount == 0 ? fallback : StandIn_FindAnswer(name, fallback);
}
void StandIn_ClearAnswers();
// The answer set for "name#index" (a per-record answer), else the fallback. Per-record lookups run
// for every actor, bone and slot each frame: a name is searched for only when some answer set has
// a '#' just past a stem as long as it, which costs one test (the name's length folds in line).
extern constinit uint16_t g_standInIndexedStems[STANDIN_ANSWER_NAME_CHARS];
[[gnu::cold, gnu::noinline]] intptr_t StandIn_FindAnswerOfIndex(const char* name, uint32_t stem, uint32_t index,
                                                                 intptr_t fallback);
[[gnu::always_inline]] inline intptr_t StandIn_AnswerOfIndex(const char* name, uint32_t index, intptr_t fallback)
{
    const size_t stem = __builtin_strlen(name);
    if (stem >= STANDIN_ANSWER_NAME_CHARS || g_standInIndexedStems[stem] == 0) return fallback;
    return StandIn_FindAnswerOfIndex(name, static_cast<uint32_t>(stem), index, fallback);
}

// Log and answers both back to empty.
void StandIn_Reset();

// Floats travel through call words and answers as their 32 bits.
inline intptr_t StandIn_FloatWord(float value) { return static_cast<intptr_t>(std::bit_cast<int32_t>(value)); }
inline float StandIn_WordFloat(intptr_t word) { return std::bit_cast<float>(static_cast<int32_t>(word)); }

// Records the enclosing stand-in under its own name.
#define STANDIN_RECORD(...) StandIn_Record(__func__ __VA_OPT__(, ) __VA_ARGS__)
// The enclosing stand-in's answer, converted to type T.
#define STANDIN_ANSWER(T) ((T)StandIn_Answer(__func__))
