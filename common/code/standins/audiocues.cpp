#include "common/code/standins/audiocues.h"

#include <cstring>

#include "common/code/standins/standin.h"

namespace {

struct AUDIO_STANDIN_STATE {
    int32_t completeInPlay;
    float lastVolume, lastPitch, lastEq;
};

AUDIO_STANDIN_STATE g_audio;

intptr_t FloatWord(float value) {
    int32_t word;
    std::memcpy(&word, &value, 4);
    return word;
}

}  // namespace

AUDIO_MACRO* CueMacro_Find(uint32_t hash) {
    STANDIN_RECORD(static_cast<intptr_t>(hash));
    return STANDIN_ANSWER(AUDIO_MACRO*);
}

AUDIO_EVENT* Macro_Play(AUDIO_MACRO* macro, const VECTOR4* position, const VECTOR4* velocity, float intensity,
                        MACRO_DONE_CALLBACK done, void* data) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(macro), reinterpret_cast<intptr_t>(position),
                   reinterpret_cast<intptr_t>(velocity), FloatWord(intensity));
    AUDIO_EVENT* event = STANDIN_ANSWER(AUDIO_EVENT*);
    if (g_audio.completeInPlay && done != nullptr) done(data);
    return event;
}

void Macro_SetPosition(AUDIO_EVENT* event, const VECTOR4* position) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(event), FloatWord(position->x), FloatWord(position->y),
                   FloatWord(position->z));
}

void Macro_SetVelocity(AUDIO_EVENT* event, const VECTOR4* velocity) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(event), FloatWord(velocity->x), FloatWord(velocity->y),
                   FloatWord(velocity->z));
}

int32_t GameSound_Play(int32_t index, PLAYED_SOUND* block, float volume, GAME_SOUND_CALLBACK, void*, int32_t send) {
    STANDIN_RECORD(index, reinterpret_cast<intptr_t>(block), FloatWord(volume), send);
    return STANDIN_ANSWER(int32_t);
}

void PlayedSound_Stop(PLAYED_SOUND* block) { STANDIN_RECORD(reinterpret_cast<intptr_t>(block)); }
void PlayedSound_Pause(PLAYED_SOUND* block) { STANDIN_RECORD(reinterpret_cast<intptr_t>(block)); }
void PlayedSound_Resume(PLAYED_SOUND* block) { STANDIN_RECORD(reinterpret_cast<intptr_t>(block)); }

void PlayedSound_SetVolume(PLAYED_SOUND* block, float volume) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(block), FloatWord(volume));
    g_audio.lastVolume = volume;
}

void PlayedSound_SetPitch(PLAYED_SOUND* block, float pitch) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(block), FloatWord(pitch));
    g_audio.lastPitch = pitch;
}

void PlayedSound_SetEq(PLAYED_SOUND* block, float centre) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(block), FloatWord(centre));
    g_audio.lastEq = centre;
}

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

void StandInAudio_SetCompleteInPlay(int32_t complete) { g_audio.completeInPlay = complete; }

float StandInAudio_LastFloat(const char* name) {
    if (std::strcmp(name, "PlayedSound_SetVolume") == 0) return g_audio.lastVolume;
    if (std::strcmp(name, "PlayedSound_SetPitch") == 0) return g_audio.lastPitch;
    if (std::strcmp(name, "PlayedSound_SetEq") == 0) return g_audio.lastEq;
    return 0.0f;
}

void AudioEvent_Update(float dt) {
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void AudioEvent_Reset() {
    STANDIN_RECORD();
}

void AudioObjects_Init() {
    STANDIN_RECORD();
}

void AudioObjects_UpdateMacroTimer(float dt) {
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void AudioObject_RegisterHandlers() {
    STANDIN_RECORD();
}

void AudioMacro_RegisterHandler() {
    STANDIN_RECORD();
}

void AudioSide_Init() {
    STANDIN_RECORD();
}

void AudioSide_Draw() {
    STANDIN_RECORD();
}

void SpeechCache_Init() {
    STANDIN_RECORD();
}

void SpeechCache_RegisterHandler() {
    STANDIN_RECORD();
}

void SpeechIndex_RegisterHandler() {
    STANDIN_RECORD();
}

void SpeechCache_Pump() {
    STANDIN_RECORD();
}

void SpeechStreamIndex_Build(ZQHEAPINTERFACE* heap) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(heap));
}

void SpeechVariation_Reset() {
    STANDIN_RECORD();
}

void CrowdAnimFsm_RegisterHandler() {
    STANDIN_RECORD();
}

void ConstraintScene_RegisterHandler() {
    STANDIN_RECORD();
}

void GameAudio_Init() {
    STANDIN_RECORD();
}

void GameAudio_Update(float dt) {
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void MenuMusic_Start() {
    STANDIN_RECORD();
}

void MenuMusic_Update(float dt) {
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void PlayerAccessory_JoinTeam(PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(team));
}

void PlayerAccessory_DrawRandom(PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}

void Snd_PostAnimationEvent(int32_t zero, int32_t event) { STANDIN_RECORD(zero, event); }
COURT_ACTOR* Snd_GetClapActor()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}
