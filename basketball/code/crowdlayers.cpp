/*
 * Drives nine looping crowd layers from the state of play. Init binds the channels to their sound
 * slots and sets the active flag, or registers a placeholder replay stream and leaves the flag at
 * 0, which turns the layer calls into no-ops. While the layers run, the mood and pitch updates
 * turn excitement, possession and period into row bases on the channels, with levels moving in
 * small steps. Presets and the shot hush instead build timed curves from constant tables, reading
 * strength, p and q from the shared state, so those must be set before a curve is built.
 */
#include "basketball/code/crowdlayers.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/commentary/speechchannels.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/replay/replaybuffer.h"
#include "basketball/code/crowd_local.h"
#include "common/code/arena/crowdscene.h"
#include "core/maths.h"

namespace {

// Layer -> game sound slot.
constexpr int32_t kLayerSlots[CROWD_LAYERS] = {44, 45, 46, 48, 49, 47, 50, 51, 43};
// The order the layers are bound in.
constexpr int32_t kBindOrder[CROWD_LAYERS] = {8, 0, 1, 2, 5, 3, 7, 4, 6};

// The crowd tuning block, as shipped.
struct CROWD_TUNING {
    // Multiplier at the start of a period; PeriodShape slides from it to shapeEnd as the clock
    // runs down.
    float shapeStart[5];  // periods 1 to 4, then any other
    float shapeEnd[5];
    // Time, in the units of dt, for the duck to run the whole way between 1 and 0.
    float duckTime;
    // Share of the level that is left when the duck has reached 0.
    float duckFloor;
    float toneLayer0, toneLayer1, toneLayer5;
    float toneOther;  // the channels' own start-up setting, kept on every other layer
    // Stretches the hush's times: 0.75 turns a table time of 1 into 0.75.
    float hushP[4];   // layers 0, 1, 5, 6
    // The floor of the hush: the value F6 gives when the table value is 0.
    float hushQ[4];
    // The hush is skipped while layer 0's output is below this.
    float hushThreshold;
    float masterScale;
    // Added per call, not per second, so the speed of a rise depends on how often the level is
    // set.
    float slewUp;
    // Factor per call: at 0.96 a level halves in about 17 calls.
    float slewDown;
};
constexpr CROWD_TUNING kTuning = {
    {0.8f, 0.65f, 0.6f, 0.8f, 0.85f}, {0.6f, 0.85f, 0.8f, 1.0f, 1.0f}, 1.0f, 0.5f, 19000.0f, 12000.0f, 14000.0f,
    6500.0f, {0.75f, 0.75f, 0.75f, 0.75f}, {0.4f, 0.4f, 0.3f, 0.3f}, 0.6f, 0.85f, 0.02f, 0.96f,
};

// The duck has to start at 1 here because Init carries the old value over its memset. A zero would
// open the first game at half level.
CROWD_SOUND_STATE g_state = [] {
    CROWD_SOUND_STATE s{};
    s.duck = 1.0f;
    return s;
}();
CROWD_SOUND_CHANNEL g_channels[CROWD_LAYERS];
// Stands in the replay stream list for the channels' own stream while the layers do not run.
REPLAY_STREAM g_placeholder = {CROWD_REPLAY_STREAM, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

float F0(float x) { return x; }
// Stretches time with the strength, half as long again for a long reaction. A strength of 0 folds
// the times to 0, and BuildEnvelope then spaces them 0.2 apart.
float F1(float x) { return x * g_state.strength * (g_state.longReaction ? 1.5f : 1.0f); }
// Strength scales the value up to 1 and has no further effect above it.
float F2(float x) { return g_state.strength <= 1.0f ? g_state.strength * x : x; }
float F5(float x) { return g_state.p * x; }
// Lifts x off a floor of q: 0 gives q, 1 stays 1, and with q = 0.4 an x of 0.5 gives 0.7.
float F6(float x) { return g_state.q + x - g_state.q * x; }

constexpr int32_t T = CROWD_ENV_TIME, V = CROWD_ENV_VALUE, A = CROWD_ENV_ADD, S = CROWD_ENV_SCALE;

// time fn, value fn, count, {time, value, flags}...
const CROWD_ENVELOPE_TABLE kTables[CROWD_TABLE_COUNT] = {
    {F1, F2, 5, {{0, 0, 0}, {1, 1, V}, {5, 0.8f, T | V}, {12, 0.58f, T | V}, {16, 0, T}}},        // T1
    {F1, F2, 5, {{0, 0, 0}, {1, 200, V}, {5, 100, T | V}, {12, 50, T | V}, {16, 0, T}}},          // T2
    {F1, F2, 5, {{0, 0, 0}, {1, 1, V}, {5, 0.9f, T | V}, {12, 0.6f, T | V}, {20, 0, T}}},         // T3
    {F1, F2, 5, {{0, 0, 0}, {1, 200, V}, {5, 100, T | V}, {12, 50, T | V}, {20, 0, T}}},          // T4
    {F0, F2, 4, {{0, 0, 0}, {0, -0.0f, A}, {0.7f, 0.5f, V}, {1.5f, 0, 0}}},                       // T7
    {F0, F2, 3, {{0, 0, 0}, {1, -100, V}, {4, 0, 0}}},                                            // T8
    {F0, F2, 3, {{0, 0, 0}, {2, 0.4f, V}, {6, 0, T}}},                                            // T9
    {F0, F2, 3, {{0, 0, 0}, {2, -100, V}, {6, 0, T}}},                                            // T10
    {F0, F2, 2, {{0, 0, 0}, {2, 0, T}}},                                                          // T11
    {F0, F2, 4, {{0, 0, 0}, {1, 1, V}, {3, 0.8f, V}, {7, 0, T}}},                                 // T13
    {F0, F0, 3, {{0, 1, S}, {0.3f, 0.3f, S}, {0.5f, 0, S}}},                                      // T14
    {F0, F0, 4, {{0, 1, S}, {0.8f, 0.7f, S}, {1.9f, 0.4f, S}, {3, 0, S}}},                        // T16
    {F0, F0, 3, {{0, 0, S}, {0.8f, 0.4f, S}, {1.4f, 1, S}}},                                      // T17
    {F0, F0, 4, {{0, 1, S}, {0.8f, 0.9f, S}, {3.9f, 0.7f, S}, {6, 0, S}}},                        // T18
    {F0, F0, 3, {{0, 0, S}, {0.8f, 0.4f, S}, {1.4f, 1, S}}},                                      // T19
    {F0, F1, 5, {{0, 0, 0}, {0.5f, -0.0f, A}, {0.9f, 1, A}, {2.8f, 1, A}, {4.3f, 0, T}}},         // T20
    {F0, F0, 2, {{0, 0, 0}, {2, 0, 0}}},                                                          // T21
    {F5, F6, 6, {{0, 1, T | V | S}, {0.25f, 0.6f, T | V | S}, {0.5f, 0.3f, T | V | S},
                 {0.75f, 0.1f, T | V | S}, {1, 0, T | V | S}, {1.25f, 1, T | V | S}}},            // T22
};
static_assert(sizeof(kTables) / sizeof(kTables[0]) == CROWD_TABLE_COUNT);

bool ValidLayer(int32_t layer) { return layer >= 0 && layer < CROWD_LAYERS; }

// Does no range check. Its callers test the active flag and ValidLayer first, and Init sets the
// flag after the pointer, so an active state has channels.
CROWD_SOUND_CHANNEL* Layer(int32_t layer) { return g_state.layers != nullptr ? &g_state.layers[layer] : nullptr; }

// The clamped linear remap of x from [x0, x1] to [y0, y1].
float R(float x, float x0, float x1, float y0, float y1)
{
    // x0 and x1 must differ. The output range may run downwards: R(e, 0, 1, 0.75, 0.6) falls as e
    // rises. For example R(0.65, 0.4, 0.9, 0, 0.8) is 0.25 * 0.8 / 0.5 = 0.4.
    return y0 + (Math_ClampFloat(x, x0, x1) - x0) * (y1 - y0) / (x1 - x0);
}
// Squaring holds low values down (0.5 becomes 0.25). CrowdSound_GetLayerLoudness takes the root to
// get back to the unsquared scale.
float Sq(float v) { return Math_ClampFloat(v * v, 0.0f, 1.0f); }

// With no side on offence both this and AwayOnOffence are false, so callers must not read "not
// home" as "away".
bool HomeOnOffence()
{
    const TEAM_AI_RECORD* offence = Game_GetState()->offence;
    return offence != nullptr && offence == TeamAI_GetHomeRecord();
}
bool AwayOnOffence()
{
    const TEAM_AI_RECORD* offence = Game_GetState()->offence;
    return offence != nullptr && offence == TeamAI_GetAwayRecord();
}

// Blends the period's two shape values by the share of the period played. Halfway through period 2
// that is 0.65 + 0.2 * 0.5 = 0.75. A period number outside 1 to 4 uses the last column, and a
// length of 0 or less counts as a finished period, which also avoids the division.
float PeriodShape()
{
    const int32_t k = Game_GetPeriod();
    const int32_t column = k >= 1 && k <= 4 ? k - 1 : 4;
    const float length = Game_GetPeriodLength();
    const float p = length > 0.0f ? Math_ClampFloat(1.0f - Game_GetGameClock() / length, 0.0f, 1.0f) : 1.0f;
    return kTuning.shapeStart[column] + (kTuning.shapeEnd[column] - kTuning.shapeStart[column]) * p;
}

// Every preset: the table on rows 0 and 1 of layers 0 and 1 (scaled by layer 0), 2, 5 and 6.
void StartPreset(int32_t table)
{
    if (!CrowdSound_IsActive() || crowd_local::Silenced()) return;
    const CROWD_ENVELOPE_TABLE* t = &kTables[table];
    CROWD_CURVE env;
    // Layers 0 and 1 share this one curve, so layer 1 also starts from layer 0's output and not
    // from its own.
    CrowdSound_BuildEnvelope(&env, t, 0);
    for (int32_t layer : {0, 1})
        for (int32_t row : {0, 1}) CrowdSound_StartEnvelope(layer, row, &env);
    for (int32_t layer : {2, 5, 6}) {
        // Built before the layer is started: the scale reads the layer's present output, which
        // starting the curve replaces with its first value.
        CrowdSound_BuildEnvelope(&env, t, layer);
        for (int32_t row : {0, 1}) CrowdSound_StartEnvelope(layer, row, &env);
    }
}

}  // namespace

namespace crowd_local {

bool Silenced() { return HighlightCreate_IsActive() != 0 || !CrowdSound_IsFullCrowdGame(); }
float Excitement() { return GameFlow_GetChannel(0); }

}  // namespace crowd_local

CROWD_SOUND_STATE* CrowdSound_GetState() { return &g_state; }

// Gives null for an index outside the table list.
const CROWD_ENVELOPE_TABLE* CrowdSound_GetTable(int32_t table)
{
    return table >= 0 && table < CROWD_TABLE_COUNT ? &kTables[table] : nullptr;
}

int32_t CrowdSound_IsFullCrowdGame()
{
    const int32_t type = GameSettings_GetGameType();
    if (type == 4 || type == 8) return 0;
    if (type == 7 && GameSettings_GetSubType() != 4) return 0;
    return 1;
}

void CrowdSound_Init()
{
    // Saved across the memset so that a ramp in progress carries on from where it was.
    const float duck = g_state.duck;
    std::memset(static_cast<void*>(&g_state), 0, sizeof g_state);
    g_state.duck = duck;
    g_state.layers = g_channels;
    if (HighlightCreate_IsActive()) {
        // The active flag is still 0 here, so the level, pitch and envelope calls do nothing and
        // the getters return 0. Shutdown takes this stream out again.
        ReplayStream_Register(&g_placeholder, 0);
        return;
    }
    CrowdCheer_ClearAll();
    if (!CrowdSound_IsFullCrowdGame()) {
        ReplayStream_Register(&g_placeholder, 0);
        return;
    }
    g_state.active = 1;
    for (int32_t layer : kBindOrder) CrowdSound_InitSoundChannel(&g_channels[layer], kLayerSlots[layer]);
    CrowdSound_Begin(g_channels, CROWD_LAYERS);
    // Touches the pitch base only when layer 5 really got a sound.
    if (g_channels[5].sound.sound != nullptr) g_channels[5].base[CROWD_ROW_PITCH] = 0.0f;
    // The channels apply the effect row every frame: each layer's tone is its row-2 base.
    for (int32_t layer = 0; layer < CROWD_LAYERS; ++layer) {
        float tone = kTuning.toneOther;
        if (layer == 0) tone = kTuning.toneLayer0;
        if (layer == 1) tone = kTuning.toneLayer1;
        if (layer == 5) tone = kTuning.toneLayer5;
        CROWD_SOUND_CHANNEL* c = &g_channels[layer];
        // The base is stored for a silent channel too, while the immediate set below needs a bound
        // sound.
        c->base[CROWD_ROW_EQ] = tone;
        if (c->sound.sound != nullptr) CrowdSound_SetEqCentre(c, tone);
    }
    CrowdSound_SetMaster(&g_state);
    CrowdSound_SetMasterScale(kTuning.masterScale);
}

void CrowdSound_Shutdown()
{
    // Mirrors Init's early return: with the editor open the cheers were not cleared there, and
    // they are not released here.
    if (HighlightCreate_IsActive()) {
        ReplayStream_Unregister(&g_placeholder);
        return;
    }
    // The flag tells which registration Init made, the channels' own or the placeholder, so that
    // the same one is undone.
    if (g_state.active)
        CrowdSound_End();
    else
        ReplayStream_Unregister(&g_placeholder);
    CrowdCheer_ReleaseAll();
}

void CrowdSound_Update(float dt)
{
    // The reaction timers stand still as well while the crowd is silenced.
    if (crowd_local::Silenced()) return;
    for (float& t : g_state.reactionTimers) t += dt;
    CrowdChannels_Update(dt);
    CrowdCheer_Update(dt);
}

void Crowd_Update(float dt)
{
    CrowdScene_Update(dt);
    // CrowdSound_IsFullCrowdGame also turns type 4 away, so the update would return at once there
    // in any case.
    if (GameSettings_GetGameType() != 4) CrowdSound_Update(dt);
}

// Picks one of three level sets: home side on offence, possession not live, or live without the
// home side on offence. Layers that the chosen set leaves out keep a target of 0 and fade. Meant
// to run once a frame, because both the duck ramp and the level steps advance on each call.
void CrowdSound_UpdateMood(float dt)
{
    if (!CrowdSound_IsActive() || crowd_local::Silenced()) return;
    // The duck moves by dt over duckTime: with steps of 0.1 it takes ten to go from 1 to 0 while
    // the announcer speaks, and ten to come back.
    if (ArenaAnnouncer_IsPlaying())
        g_state.duck = std::fmax(g_state.duck - dt / kTuning.duckTime, 0.0f);
    else
        g_state.duck = std::fmin(g_state.duck + dt / kTuning.duckTime, 1.0f);
    // Maps the duck to a factor between the floor and 1: a duck of 0.4 gives 0.5 + 0.5 * 0.4 =
    // 0.7. The factor is applied to layers 0, 1 and 5; layers 3, 7 and 8 play on at full level
    // under speech.
    const float k = kTuning.duckFloor + (1.0f - kTuning.duckFloor) * Math_ClampFloat(g_state.duck, 0.0f, 1.0f);
    const float e = crowd_local::Excitement();
    const float b = PeriodShape();
    const int32_t phase = Game_GetPhase();
    // Matters in the two later branches alone, since the first one needs the home side on offence.
    const bool pressure = AwayOnOffence() && (phase == 7 || phase == 9 || phase == 11);
    // No branch sets layers 2, 4 or 6, so this function can only let them fade; what they play
    // comes from envelopes.
    float level[CROWD_LAYERS] = {};
    if (HomeOnOffence()) {
        // With excitement 0.65, shape 0.75 and no duck: the remap gives 0.4, the shape makes it
        // 0.3, and the square 0.09.
        level[0] = k * Sq(b * R(e, 0.4f, 0.9f, 0.0f, 0.8f));
        level[1] = k * Sq(R(e, 0.0f, 0.6f, 0.0f, 0.65f * b));
        // Runs against the others: it drops from 0.5625 at no excitement to 0.36 at full, making
        // room for the louder layers.
        level[8] = Sq(R(e, 0.0f, 1.0f, 0.75f, 0.6f));
    } else if (!GameFlow_IsPossessionLive()) {
        level[0] = k * Sq(b * R(e, 0.3f, 0.8f, 0.0f, 1.0f));
        level[1] = k * Sq(R(e, 0.0f, 0.6f, 0.0f, 0.8f * b));
        level[3] = pressure ? Sq(R(e, 0.75f, 1.0f, 0.0f, 0.7f * b)) : 0.0f;
        level[5] = pressure ? k * Sq(R(e, 0.7f, 1.0f, 0.0f, 0.7f * b)) : 0.0f;
        level[8] = Sq(R(e, 0.0f, 1.0f, 0.75f, 0.6f));
    } else {
        // The period shape is left out of this branch, so the levels depend on excitement, the
        // duck and, for layer 3, the pressure test.
        level[0] = k * Sq(R(e, 0.6f, 1.0f, 0.0f, 1.0f));
        level[1] = k * Sq(R(e, 0.0f, 0.7f, 0.0f, 0.8f));
        level[3] = pressure ? Sq(R(e, 0.75f, 1.0f, 0.0f, 1.0f)) : 0.0f;
        level[7] = Sq(R(e, 0.6f, 1.0f, 0.0f, 1.0f));
        level[8] = Sq(R(e, 0.0f, 1.0f, 1.0f, 0.75f));
    }
    // Layer 3 is set once: a second set to 0 in the same frame would hold it near 0.48 whatever
    // its target.
    for (int32_t layer : {5, 0, 7, 3, 6, 1, 2, 4, 8}) CrowdSound_SetLayerLevel(layer, level[layer]);
}

// Needs no check of its own, as CrowdSound_SetLayerPitch ignores the calls while the layers are
// inactive.
void CrowdSound_UpdatePitch()
{
    const float e = crowd_local::Excitement();
    CrowdSound_SetLayerPitch(8, -300.0f + 400.0f * Math_ClampFloat(e, 0.0f, 1.0f));
    // Uses the same excitement windows as layer 0's level in the first two mood branches. In the
    // live branch the level waits for 0.6, while the pitch still follows 0.3 to 0.8.
    CrowdSound_SetLayerPitch(0, HomeOnOffence() ? R(e, 0.4f, 0.9f, -400.0f, 200.0f) : R(e, 0.3f, 0.8f, -400.0f, 200.0f));
    CrowdSound_SetLayerPitch(1, R(e, 0.0f, 0.6f, -400.0f, 100.0f));
    CrowdSound_SetLayerPitch(3, R(e, 0.75f, 1.0f, 0.0f, 1.0f));
    CrowdSound_SetLayerPitch(5, R(e, 0.7f, 1.0f, 0.0f, 1.0f));
    CrowdSound_SetLayerPitch(6, R(e, 0.0f, 0.5f, 0.0f, 1.0f));
    CrowdSound_SetLayerPitch(7, R(e, 0.6f, 1.0f, 0.0f, 1.0f));
}

int32_t CrowdSound_IsActive() { return g_state.active; }

void CrowdSound_PauseLayers()
{
    // While the flag is 0 the channels were never begun, so there is nothing to pause.
    if (HighlightCreate_IsActive() || !g_state.active) return;
    CrowdSound_PauseAll();
}

void CrowdSound_ResumeLayers()
{
    if (HighlightCreate_IsActive() || !g_state.active) return;
    CrowdSound_ResumeAll();
}

void CrowdSound_SetLayerLevel(int32_t layer, float v)
{
    if (!g_state.active || !ValidLayer(layer) || !CrowdSound_IsFullCrowdGame()) return;
    float& base = Layer(layer)->base[CROWD_ROW_VOLUME];
    // From a base of 0.5, a target of 1 gives 0.52, a target of 0 gives 0.48, and 0.49 is within
    // reach and taken as it is. The fall is proportional, so a quiet layer fades ever more slowly.
    if (v > base + kTuning.slewUp)
        base += kTuning.slewUp;
    else if (v < kTuning.slewDown * base)
        base *= kTuning.slewDown;
    else
        base = v;
}

void CrowdSound_SetLayerPitch(int32_t layer, float cents)
{
    // Layers 2 and 4 take no pitch from here. For the others the value is written at once, without
    // the stepping that levels get.
    if (!g_state.active || !ValidLayer(layer) || layer == 2 || layer == 4) return;
    if (layer == 8 && !CrowdSound_IsFullCrowdGame()) return;
    Layer(layer)->base[CROWD_ROW_PITCH] = cents;
}

float CrowdSound_GetLayerTarget(int32_t layer)
{
    return g_state.active && ValidLayer(layer) ? Layer(layer)->base[CROWD_ROW_VOLUME] : 0.0f;
}

float CrowdSound_GetLayerOutput(int32_t layer)
{
    return g_state.active && ValidLayer(layer) ? Layer(layer)->current[CROWD_ROW_VOLUME] : 0.0f;
}

float CrowdSound_GetLayerLoudness(int32_t layer)
{
    // The floor at 0 keeps a negative output from turning into NaN.
    return std::sqrt(std::fmax(CrowdSound_GetLayerOutput(layer), 0.0f));
}

// Turns a table into absolute {time, value} points. The add or scale step comes first, then the
// value function, then the time function, then the spacing. The table functions read strength, p
// and q from the shared state at this moment, so later changes to them do not reach a curve
// already built.
void CrowdSound_BuildEnvelope(CROWD_CURVE* out, const CROWD_ENVELOPE_TABLE* table, int32_t layer)
{
    const int32_t count = table->count < CROWD_ENVELOPE_POINTS ? table->count : CROWD_ENVELOPE_POINTS;
    const float e = crowd_local::Excitement();
    const float s = g_state.strength;
    out->count = count;
    for (int32_t i = 0; i < count; ++i) {
        const CROWD_ENVELOPE_ENTRY& entry = table->entries[i];
        float t = entry.time, v = entry.value;
        if ((entry.flags & CROWD_ENV_ADD) != 0) {
            // Strength scales the table's share but not the excitement added to it. The entries
            // with this flag leave out the value flag, so strength is not applied twice.
            v = (s <= 1.0f ? s * v : v) + e;
            if (v < 0.0f) v = 0.0f;
        } else if ((entry.flags & CROWD_ENV_SCALE) != 0 && layer != CROWD_NO_LAYER) {
            v *= CrowdSound_GetLayerOutput(layer);
        }
        if ((entry.flags & CROWD_ENV_VALUE) != 0) v = table->valueFn(v);
        if ((entry.flags & CROWD_ENV_TIME) != 0) t = table->timeFn(t);
        // Keeps the times strictly rising. CROWD_T7 has two points at 0, and the second moves to
        // 0.2. Written as a negated test so that a NaN time is replaced too.
        if (i >= 1 && !(t > out->keys[2 * i - 2])) t = out->keys[2 * i - 2] + 0.2f;
        // Time and value alternate in the keys, so point i sits at 2i and 2i + 1.
        out->keys[2 * i] = t;
        out->keys[2 * i + 1] = v;
    }
}

void CrowdSound_StartEnvelope(int32_t layer, int32_t row, const CROWD_CURVE* envelope)
{
    if (!g_state.active || !ValidLayer(layer) || row < 0 || row > 2) return;
    // The channel is given this stored copy because callers build their curve on the stack. A new
    // curve on the same row overwrites the one before it.
    CROWD_CURVE* stored = &g_state.envelopes[layer][row];
    *stored = *envelope;
    CrowdSound_StartCurve(Layer(layer), row, CROWD_MODE_CURVE, stored);
}

void CrowdSound_PresetTeamReaction()
{
    if (!CrowdSound_IsActive() || crowd_local::Silenced()) return;
    CROWD_CURVE env;
    // With layer 5 at 0.4 the curve runs 0.4, 0.12, 0 over half a second. Both rows use this one
    // build, made before either is started.
    CrowdSound_BuildEnvelope(&env, &kTables[CROWD_T14], 5);
    CrowdSound_StartEnvelope(5, 0, &env);
    CrowdSound_StartEnvelope(5, 1, &env);
}

void CrowdSound_PresetDip() { StartPreset(CROWD_T16); }
// The curve opens at 0 and climbs back to the output read when it was built, so a layer that was
// silent at that moment stays silent.
void CrowdSound_PresetRise() { StartPreset(CROWD_T17); }

void CrowdSound_PresetLongDip()
{
    // A cheer that has started and is not yet fading blocks the dip.
    for (const CROWD_CHEER* c = g_state.cheerHead; c != nullptr; c = c->next)
        if (c->started && !c->fading) return;
    StartPreset(CROWD_T18);
}

// CROWD_T19 holds the same points as CROWD_T17, but in a table of its own, so the two rises can be
// tuned apart.
void CrowdSound_PresetRiseInPlay() { StartPreset(CROWD_T19); }

namespace {
// The reaction each cue starts: a type (-1 none) and a strength. The home crowd cheers its own
// side: urged on as it defends a restart or wins the ball back, louder for a basket and loudest
// for a finish at the rim, and it groans when the ball goes the other way; the period's end and
// the other side's restart pass without a reaction.
struct CROWD_CUE {
    int32_t type;
    float strength;
};
constexpr CROWD_CUE kCrowdCues[CROWD_CUES] = {
    {-1, 0.0f},  // 0 none
    {-1, 0.0f},  // 1 the period's end
    {-1, 0.0f},  // 2 the period's end
    {1, 0.3f},   // 3 a restart, the home side defending
    {1, 0.7f},   // 4 a home basket
    {1, 0.3f},   // 5 the home side gains the ball
    {-1, 0.0f},  // 6 a restart, the away side defending
    {3, 0.3f},   // 7 the away side gains the ball: a groan
    {1, 1.0f},   // 8 a home finish
    {-1, 0.0f},  // 9 the winner
};
static_assert(sizeof(kCrowdCues) / sizeof(kCrowdCues[0]) == CROWD_CUES);
}  // namespace

void CrowdSound_PlayCue(int32_t cue)
{
    // The range test must come first, as it guards the index. Cue 7 passes and becomes a reaction
    // of type 3 at 0.3.
    if (cue < 0 || cue >= CROWD_CUES || kCrowdCues[cue].type < 0) return;
    CrowdSound_React(kCrowdCues[cue].type, kCrowdCues[cue].strength);
}

void CrowdSound_ShotHush()
{
    if (!CrowdSound_IsActive() || crowd_local::Silenced()) return;
    // A hush needs a crowd to quieten, so it is skipped when layer 0 is already low, and also
    // while the possession is live.
    if (GameFlow_IsPossessionLive() || CrowdSound_GetLayerOutput(0) < kTuning.hushThreshold) return;
    constexpr int32_t kLayers[4] = {0, 1, 5, 6};
    CROWD_CURVE env[4];
    for (int32_t i = 0; i < 4; ++i) {
        // F5 and F6 read p and q during the build, so they are set afresh for each layer. With
        // layer 0 at 0.8 the curve starts at 0.4 + 0.8 - 0.32 = 0.88, sinks to the floor of 0.4 at
        // 0.75 and is back at 0.88 by 0.9375.
        g_state.p = kTuning.hushP[i];
        g_state.q = kTuning.hushQ[i];
        CrowdSound_BuildEnvelope(&env[i], &kTables[CROWD_T22], kLayers[i]);
    }
    for (int32_t i = 0; i < 4; ++i) CrowdSound_StartEnvelope(kLayers[i], 0, &env[i]);
}
