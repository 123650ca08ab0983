/*
 * Drives an array of sound channels that the caller owns, evaluating volume, pitch and EQ rows
 * against a clock kept for each row. CrowdSound_Begin takes the array, starts the sounds and
 * registers the replay stream. CrowdChannels_Update then advances the clocks, passes the row
 * values to the playing sounds and records one volume a channel. In a replay the stream's callback
 * hands those volumes back through CrowdSound_ApplyRecord. The array has to outlive the run, since
 * CrowdSound_End still stops the sounds through it before letting go of it.
 */
#include "common/code/content/crowdsound.h"
#include "common/code/shell/gamequeries.h"

#include <cstring>

#include "common/code/animation/gamemath.h"
#include "common/code/replay/actionreplay.h"
#include "audio/voicepool.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replayrecorder.h"
#include "core/maths.h"

namespace {

struct CROWD_SOUND {
    CROWD_SOUND_CHANNEL* channels;
    int32_t count;
    const void* master;
    float masterScale;
    REPLAY_STREAM stream;
};

void ApplyStream(REPLAY_BUFFER*, const void* record, const void*, float) { CrowdSound_ApplyRecord(static_cast<const float*>(record)); }

CROWD_SOUND g_crowd = {nullptr, 0, nullptr, 1.0f, {CROWD_REPLAY_STREAM, nullptr, nullptr, nullptr, nullptr, ApplyStream, nullptr}};

// CrowdSound_EvaluateRow copies the keys into an array of CROWD_CURVE_MAX_KEYS pairs and indexes
// the last pair from the count, so both ends of this range matter.
bool ValidCurve(const CROWD_CURVE* c) { return c != nullptr && c->count >= 1 && c->count <= CROWD_CURVE_MAX_KEYS; }

}  // namespace

// Zeroing puts each row in constant mode with a base of 0, so the volume evaluates to 0 until the
// caller sets a base or starts a curve.
void CrowdSound_InitSoundChannel(CROWD_SOUND_CHANNEL* c, int32_t soundIndex) {
    std::memset(c, 0, sizeof *c);
    c->soundIndex = soundIndex;
}

void CrowdSound_Begin(CROWD_SOUND_CHANNEL* channels, int32_t count) {
    g_crowd.channels = channels;
    g_crowd.count = count;
    // The master is reset here, so CrowdSound_SetMaster and CrowdSound_SetMasterScale have to be
    // called after this to take effect.
    g_crowd.masterScale = 1.0f;
    g_crowd.master = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        CrowdSound_Start(&channels[i]);
        SOUND sound = channels[i].sound.sound;
        if (sound != nullptr) Snd_SetEq(sound, 0, 6500.0f, -20.0f);
    }
    ReplayStream_Register(&g_crowd.stream, 0);
}

void CrowdSound_End() {
    // The stops come first because they need the array and its count. Afterwards a count of 0
    // turns the loops over the channels into no-ops.
    for (int32_t i = 0; i < g_crowd.count; ++i) CrowdSound_Stop(&g_crowd.channels[i]);
    g_crowd.channels = nullptr;
    g_crowd.count = 0;
    ReplayStream_Unregister(&g_crowd.stream);
}

float CrowdSound_EvaluateRow(CROWD_SOUND_CHANNEL* c, int32_t row) {
    const CROWD_CURVE* curve = c->curve[row];
    float value = c->base[row];
    // Curve mode keeps the inner keys but replaces the first value with the ramp start and the
    // last with the base. Values 0, 0.9, 0 with a start of 0.2 and a base of 0.5 play as 0.2, 0.9,
    // 0.5. The edit is made on a local copy because the curve is const and may serve several rows.
    if (c->mode[row] == CROWD_MODE_CURVE && ValidCurve(curve)) {
        float keys[2 * CROWD_CURVE_MAX_KEYS];
        std::memcpy(keys, curve->keys, sizeof(float) * 2 * static_cast<uint32_t>(curve->count));
        keys[1] = c->rampStart[row];
        // With a single key this overwrites the line above, so the base wins.
        keys[2 * curve->count - 1] = c->base[row];
        value = Math_InterpolateKeys(reinterpret_cast<const CURVE_KEY*>(keys), curve->count, c->time[row]);
    } else if (c->mode[row] == CROWD_MODE_RAMP && ValidCurve(curve)) {
        float from = c->rampStart[row], to = c->base[row];
        // The time of the last key is the ramp's length.
        float last = curve->keys[2 * curve->count - 2];
        // A curve that ends at time 0 (or before) has nothing to ramp over: the target at once.
        float r = last > 0.0f ? from + (to - from) * c->time[row] / last : to;
        // Once the time passes the last key the ramp would overshoot, so it is held at the target,
        // whichever way it runs. From 0.2 to 0.8 over 2 seconds it stands at 0.35 after 0.5
        // seconds, and the curve's value then scales that.
        r = Math_ClampFloat(r, from < to ? from : to, from < to ? to : from);
        value = r * Math_InterpolateKeys(reinterpret_cast<const CURVE_KEY*>(curve->keys), curve->count, c->time[row]);
    }
    // Kept before the master scale is applied, so a curve started later continues from the
    // unscaled value.
    c->lastValue[row] = value;
    return value;
}

void CrowdChannels_Update(float frameTime) {
    // The row clocks stand still too, so curves go on from the same point after the replay.
    if (GameQuery_IsInstantReplayActive()) return;
    if (g_crowd.count <= 0) return;
    // Four bytes a channel, indexed like the channel array. A null result only means that this
    // update is not recorded.
    float* record = static_cast<float*>(
        Replay_ReserveSample(&g_crowd.stream, static_cast<uint32_t>(g_crowd.count) * 4u));
    for (int32_t i = 0; i < g_crowd.count; ++i) {
        CROWD_SOUND_CHANNEL* c = &g_crowd.channels[i];
        if (!c->playing) {
            // Replays read every channel's float: a silent channel records its stored volume
            // rather than leaving whatever the recorder's memory held.
            if (record != nullptr) record[i] = c->current[CROWD_ROW_VOLUME];
            continue;
        }
        for (int32_t row = 0; row < 3; ++row) c->time[row] += frameTime;
        float volume = CrowdSound_EvaluateRow(c, CROWD_ROW_VOLUME);
        float pitch = CrowdSound_EvaluateRow(c, CROWD_ROW_PITCH);
        float eq = CrowdSound_EvaluateRow(c, CROWD_ROW_EQ);
        // The scale counts only while a master is set.
        if (g_crowd.master != nullptr) volume *= g_crowd.masterScale;
        CrowdSound_SetVolume(c, Math_ClampFloat(volume, 0.0f, 1.0f));
        CrowdSound_SetPitch(c, pitch);
        CrowdSound_SetEqCentre(c, eq);
        // The recorded value is scaled but not clamped: 1.3 plays as 1 here and is limited to 1
        // again when the record is applied.
        if (record != nullptr) record[i] = volume;
    }
}

void CrowdSound_ApplyRecord(const float* volumes) {
    if (HighlightReel_IsActive() || Replay_IsPlaybackActive()) return;
    for (int32_t i = 0; i < g_crowd.count; ++i) {
        CROWD_SOUND_CHANNEL* c = &g_crowd.channels[i];
        if (!c->playing) continue;
        float v = volumes[i];
        CrowdSound_SetVolume(c, v > 1.0f ? 1.0f : v);
    }
}

void CrowdSound_PauseAll() {
    for (int32_t i = 0; i < g_crowd.count; ++i)
        if (g_crowd.channels[i].playing) SoundHandle_Pause(&g_crowd.channels[i].sound);
}

void CrowdSound_ResumeAll() {
    for (int32_t i = 0; i < g_crowd.count; ++i)
        if (g_crowd.channels[i].playing) SoundHandle_Resume(&g_crowd.channels[i].sound);
}

CROWD_SOUND_CHANNEL* CrowdSound_GetChannel(int32_t i) {
    return i >= 0 && i < g_crowd.count ? &g_crowd.channels[i] : nullptr;
}

void CrowdSound_SetMaster(const void* master) { g_crowd.master = master; }
void CrowdSound_SetMasterScale(float scale) { g_crowd.masterScale = scale; }

int32_t CrowdSound_StartCurve(CROWD_SOUND_CHANNEL* c, int32_t row, int32_t mode, const CROWD_CURVE* curve) {
    if (row < 0 || row > 2) return 0;
    // Constant mode needs no curve, so null is accepted for it. Otherwise the pointer is kept, not
    // the keys, and the curve must live as long as the row uses it.
    if (mode != CROWD_MODE_CONSTANT && !ValidCurve(curve)) return 0;
    c->time[row] = 0.0f;
    c->mode[row] = mode;
    c->rampStart[row] = c->lastValue[row];
    c->curve[row] = curve;
    return 1;
}

void CrowdSound_Start(CROWD_SOUND_CHANNEL* c) {
    c->playing = GameSound_Play(c->soundIndex, &c->sound, 0.0f, nullptr, 0, 0) ? 1 : 0;
}

void CrowdSound_Stop(CROWD_SOUND_CHANNEL* c) {
    if (!c->playing) return;
    SoundHandle_Stop(&c->sound);
    c->playing = 0;
}

// The value is stored even for a silent channel, which is what the update records for it.
void CrowdSound_SetVolume(CROWD_SOUND_CHANNEL* c, float v) {
    c->current[CROWD_ROW_VOLUME] = v;
    if (c->playing) SoundHandle_SetVolume(&c->sound, v);
}

void CrowdSound_SetPitch(CROWD_SOUND_CHANNEL* c, float p) {
    c->current[CROWD_ROW_PITCH] = p;
    if (c->playing) SoundHandle_SetPitch(&c->sound, p);
}

void CrowdSound_SetEqCentre(CROWD_SOUND_CHANNEL* c, float hz) {
    c->current[CROWD_ROW_EQ] = hz;
    if (c->playing && c->sound.sound != nullptr) SoundHandle_SetEffectLevel(&c->sound, hz);
}
