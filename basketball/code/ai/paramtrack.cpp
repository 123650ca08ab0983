/*
 * Averages the values of a track's sources into its generator's outputs and lays the result over a
 * target's values. ParamTrack_Apply drives the work: it advances the generator to the given time
 * unless the track is frozen, then copies the outputs. ParamTrack_Init must come before the first
 * source, because the source count relies on the cleared memory.
 */
#include "basketball/code/ai/paramtrack.h"

#include <cstring>

#include "core/ticks.h"

namespace {

void Step(PARAM_GENERATOR* g)
{
    for (int32_t k = 0; k < PARAM_OUTPUTS; ++k) {
        float sum = 0.0f;
        for (int32_t i = 0; i < g->sourceCount; ++i) sum += g->sources[i]->values[k];
        g->outputs[k] = g->sourceCount > 0 ? sum / static_cast<float>(g->sourceCount) : 0.0f;
    }
    ++g->steps;
}

}  // namespace

// The floor of 1 keeps the modulo and the loop in Generator_Advance valid when the tick rate is
// below 60 and the division gives 0.
int64_t Generator_StepTicks()
{
    const int64_t step = Time_TicksPerSecond() / 60;
    return step > 0 ? step : 1;
}

void Generator_Reset(PARAM_GENERATOR* generator)
{
    std::memset(generator->outputs, 0, sizeof(generator->outputs));
    generator->steps = 0;
}

void Generator_Advance(PARAM_GENERATOR* generator, int64_t time)
{
    const int64_t step = Generator_StepTicks();
    // A long gap (a paused game) needs only the last step: the outputs do not depend on how
    // many steps ran, so the loop is not run a million times.
    if (time - generator->time > step * 600) generator->time = time - (time - generator->time) % step - step;
    // Time short of a full step waits for the next call: with a step of 10, going from 0 to 25
    // runs two steps and stops at 20.
    while (generator->time + step <= time) {
        generator->time += step;
        Step(generator);
    }
}

const float* Generator_GetOutputs(const PARAM_GENERATOR* generator) { return generator->outputs; }

void ParamTrack_Init(PARAM_TRACK* track)
{
    std::memset(track, 0, sizeof(*track));
    track->name = PARAM_TRACK_NAME;
    track->frozen = 0;
}

void ParamTrack_SetAltName(PARAM_PAIR_RECORD* record) { record->name = PARAM_TRACK_ALT_NAME; }

void ParamTrack_SetRange(PARAM_TRACK* track, float a, float b)
{
    track->generator.range[0] = a;
    track->generator.range[1] = b;
}

void ParamTrack_SetPair(PARAM_PAIR_RECORD* record, float a, float b)
{
    record->pair[0] = a;
    record->pair[1] = b;
}

// Keeps the pointer, so the source must outlive the track, and later changes to its values show at
// the next step. A source added twice weighs double in the mean.
int32_t ParamTrack_AddSource(PARAM_TRACK* track, const PARAM_SOURCE* source)
{
    PARAM_GENERATOR* g = &track->generator;
    if (source == nullptr || g->sourceCount >= PARAM_MAX_SOURCES) return 0;
    Generator_Reset(g);
    if (g->sourceCount == 0) g->time = 0;
    g->sources[g->sourceCount++] = source;
    return 1;
}

void ParamTrack_Apply(PARAM_TRACK* track, PARAM_TARGET* target, int64_t time)
{
    if (!track->frozen) Generator_Advance(&track->generator, time);
    const float* outputs = Generator_GetOutputs(&track->generator);
    // Zero stands for no value: sources of 2 and -2 average to 0 and leave the target's entry as
    // it was.
    for (int32_t k = 0; k < PARAM_OUTPUTS; ++k)
        if (outputs[k] != 0.0f) target->values[k] = outputs[k];
}
