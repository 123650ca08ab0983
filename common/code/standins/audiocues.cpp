#include "common/code/standins/audiocues.h"

#include <cstring>

#include "common/code/standins/standin.h"

namespace {

intptr_t FloatWord(float value) {
    int32_t word;
    std::memcpy(&word, &value, 4);
    return word;
}

}  // namespace

// A working interpolation rather than a neutral answer: the crowd channels' curves are only
// meaningful through it.
float Math_InterpolateKeys(const float* keys, int32_t count, float x) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(keys), count, FloatWord(x));
    if (count <= 0) return 0.0f;
    if (x <= keys[0]) return keys[1];
    for (int32_t i = 1; i < count; ++i) {
        float x1 = keys[2 * i];
        if (x < x1) {
            float x0 = keys[2 * i - 2], y0 = keys[2 * i - 1], y1 = keys[2 * i + 1];
            return x1 > x0 ? y0 + (y1 - y0) * (x - x0) / (x1 - x0) : y1;
        }
    }
    return keys[2 * count - 1];
}

void AudioSide_Init() {
    STANDIN_RECORD();
}

void AudioSide_Draw() {
    STANDIN_RECORD();
}

int32_t Crowd_IsReactionCuePlaying()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
void Crowd_StopReactionCue() { STANDIN_RECORD(); }
void Commentary_LinkPlayerName(PLAYER_RECORD* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
