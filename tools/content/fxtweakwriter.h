// Writer of effect tweakable sets: the 12-byte head, the 32-byte entries and the 80-byte parameters
// with self-relative references (a stored value v at a field means field + v - 1, 0 none), as the
// set's handler fixes them up. Used by tests, the fuzzer's seeds and the sample game folder.
#pragma once

#include <cstdint>
#include <vector>

#include "core/hash.h"

struct FXTWEAK_WRITER_PARAM {
    int32_t kind = 0;  // 0 value, 1 vector, 2 colour value, 3 colour vector
    NAME_HASH name = 0;
    int32_t components = 1;
    float value[4] = {0, 0, 0, 0};
};

struct FXTWEAK_WRITER_ENTRY {
    NAME_HASH key0 = 0, key1 = 0, key2 = 0;
    std::vector<FXTWEAK_WRITER_PARAM> params;
};

std::vector<uint8_t> FxTweakWriter_Write(const std::vector<FXTWEAK_WRITER_ENTRY>& entries);

// The sample folder's referee set: the uniform and skin entries of the referee model's group.
constexpr NAME_HASH FXTWEAK_SAMPLE_REFEREE_SET = 0xDB802220u;
std::vector<uint8_t> FxTweakWriter_SampleRefereeSet();

// The sample folder's announcer sets, one per figure (0 street, 1 and 2 the sideline pair, 3 the
// finals presenter), stored under the names the announcers register.
constexpr NAME_HASH FXTWEAK_SAMPLE_ANNOUNCER_SETS[4] = {0x6C483656u, 0x28202826u, 0xF71FAB15u, 0xF40DA359u};
std::vector<uint8_t> FxTweakWriter_SampleAnnouncerSet(int32_t slot);
