// Writer of audio macro banks: a macro count, the self-relative reference (stored plus one) of a
// table of 12-byte macros sorted by name hash, and per macro its array of 188-byte steps, each
// step referring to a variant record (a counter, then the base name of the sounds it plays).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ARCHIVE_WRITER;

struct MACRO_VALUE {
    float base = 0.0f;
    int32_t ramp = 0;
    float rampFrom = 0.0f, rampTo = 0.0f;
    int32_t random = 0;
    float randomLow = 0.0f, randomHigh = 0.0f;
};

struct MACRO_STEP {
    std::u16string sound;  // the base name: the step plays "<sound>_<nn>"; empty: no variant record
    float startLow = 0.0f, startHigh = 0.0f;
    float intensityLow = 0.0f, intensityHigh = 0.0f;
    MACRO_VALUE volume{1.0f};
    MACRO_VALUE pitch;
    MACRO_VALUE effect;
    int32_t distance = 0;
    float minDistance = 0.0f, maxDistance = 0.0f;
    float levels[8] = {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    int32_t silent = 0;
    int32_t split = 0;
    int32_t positional = 0;
    int32_t skipWhenPositional = 0;
    int32_t category = 4;
    int32_t record = 0;
};

struct MACRO_DESC {
    std::u16string name;  // the cue name, hashed without case as the cue player looks it up
    std::vector<MACRO_STEP> steps;
    int32_t storedStepCount = -1;  // -1: the number of steps
};

constexpr uint32_t MACRO_WRITER_RESOURCE_TYPE = 0x249FD2C9u;

// The bank's main block; the table is sorted by hash whatever the order given.
std::vector<uint8_t> MacroWriter_Write(const std::vector<MACRO_DESC>& macros);
// An audio macro bank resource of that name in the archive's (DRAM) block.
uint32_t MacroWriter_AddToArchive(ARCHIVE_WRITER* archive, uint32_t block, uint32_t nameHash,
                                  const std::vector<MACRO_DESC>& macros);
