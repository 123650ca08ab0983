// The parameter track an actor's events carry: a name, a frozen flag and a time-stepped
// generator whose seven outputs overwrite the tuning values of a target record. The generator
// steps in fixed steps of a sixtieth of the engine's tick rate; each output is the mean of its
// sources' values, so a track with no source leaves its target alone.
#pragma once

#include <cstdint>

#include "core/hash.h"

enum : int32_t {
    PARAM_OUTPUTS = 7,
    PARAM_MAX_SOURCES = 49,
};

constexpr NAME_HASH PARAM_TRACK_NAME = 0x9bb3a52eu;
constexpr NAME_HASH PARAM_TRACK_ALT_NAME = 0x81fbf990u;

struct PARAM_SOURCE {
    float values[PARAM_OUTPUTS];
};

struct PARAM_GENERATOR {
    int64_t time;  // ticks stepped so far
    int32_t steps;
    float range[2];
    int32_t sourceCount;
    const PARAM_SOURCE* sources[PARAM_MAX_SOURCES];
    float outputs[PARAM_OUTPUTS];
};

struct PARAM_TRACK {
    NAME_HASH name;
    int32_t frozen;
    PARAM_GENERATOR generator;
};

// A second record of the same family: its name and a pair of values.
struct PARAM_PAIR_RECORD {
    NAME_HASH name;
    float pair[2];
};

// The seven tuning values a track overwrites.
struct PARAM_TARGET {
    float values[PARAM_OUTPUTS];
};

// ---- Generator ----
// Clears the outputs and the step count; keeps the sources and the time stepped.
void Generator_Reset(PARAM_GENERATOR* generator);
// Steps up to time (ticks); a time behind the generator's does nothing.
void Generator_Advance(PARAM_GENERATOR* generator, int64_t time);
const float* Generator_GetOutputs(const PARAM_GENERATOR* generator);
int64_t Generator_StepTicks();

// ---- Track ----
void ParamTrack_Init(PARAM_TRACK* track);
void ParamTrack_SetAltName(PARAM_PAIR_RECORD* record);
void ParamTrack_SetRange(PARAM_TRACK* track, float a, float b);
void ParamTrack_SetPair(PARAM_PAIR_RECORD* record, float a, float b);
// Refused (0) past PARAM_MAX_SOURCES sources.
int32_t ParamTrack_AddSource(PARAM_TRACK* track, const PARAM_SOURCE* source);
void ParamTrack_Apply(PARAM_TRACK* track, PARAM_TARGET* target, int64_t time);
