/*
 * Starts sounds by number from a table the caller owns and keeps their volume, pause state and end
 * events in step with the engine. GameSound_Play looks up the entry, writes starts that replays
 * need to the stream, runs the prepare hook and hands over to GameSound_PlayDef, which creates the
 * engine sound and fills the caller's handle. GameSound_OnEvent detaches that handle when the
 * sound ends. The table, listener callbacks, pause depth and replay channel share g_sound, so
 * GameSound_Init has to run before sounds are defined or played.
 */
#include "common/code/audio/gamesound.h"

#include <cmath>
#include <cstring>

#include "common/code/audio/voice.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/audio/customtracks.h"
#include "common/code/replay/replayrecorder.h"
#include "core/systime.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/audio/menumusic.h"
#include "core/maths.h"

namespace {

struct GAME_SOUND_STATE {
    GAME_SOUND_DEF* table;
    int32_t count;
    LISTENER_POSITION_CALLBACK position;
    LISTENER_HEADING_CALLBACK heading;
    // Number of open pauses: audio is held when this goes from 0 to 1 and released when it returns
    // to 0.
    int32_t pauseDepth;
    // Set while a replay record is being played, so that GameSound_Play does not write the same
    // start to the stream again.
    int32_t replaying;
    // Bit i stands for voice i, so the mask has room for voice indexes 0 to 63.
    uint64_t heldByPause;  // engine voices the pause held
    REPLAY_STREAM channel;
};

GAME_SOUND_STATE g_sound;

// A nonzero backwards value or a missing payload plays nothing. The sound starts without a handle
// or end callback, so nobody can steer it later.
void ReplayStart(REPLAY_BUFFER*, const void* payload, const void*, float backwards) {
    if (backwards != 0.0f || payload == nullptr) return;
    GAME_SOUND_REPLAY_RECORD r;
    std::memcpy(&r, payload, sizeof r);
    g_sound.replaying = 1;
    GameSound_Play(r.number, nullptr, r.volume, nullptr, 0, -1);
    g_sound.replaying = 0;
}

// Every engine sound playing now stops where it is; the resume goes on with just those.
void HoldEngineSounds() {
    for (int32_t i = 0; i < static_cast<int32_t>(SND_VOICE_COUNT); ++i) {
        SND_VOICE* v = Snd_GetVoice(i);
        // Voices already on hold are passed over, so the resume does not wake a sound that
        // SoundHandle_Pause had stopped earlier.
        if (v == nullptr || !v->inUse || !v->head || v->hold) continue;
        Snd_Hold(v);
        g_sound.heldByPause |= uint64_t{1} << i;
    }
}

void ReleaseEngineSounds() {
    for (int32_t i = 0; i < static_cast<int32_t>(SND_VOICE_COUNT); ++i) {
        if ((g_sound.heldByPause & (uint64_t{1} << i)) == 0) continue;
        SND_VOICE* v = Snd_GetVoice(i);
        // A voice whose sound ended during the pause is no longer in use and is left alone.
        if (v != nullptr && v->inUse && v->head) Snd_Unhold(v);
    }
    g_sound.heldByPause = 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Volume groups

void VolumeGroup_InitValue(VOLUME_GROUP* node, const VOLUME_GROUP* parent, float gain) {
    node->kind = 0;
    node->gain = gain;
    node->parent = parent;
}

// The gain is read through the pointer at each VolumeGroup_Apply, so the float must outlive the
// node, and changing it needs no further call.
void VolumeGroup_InitLinked(VOLUME_GROUP* node, const float* gain, const VOLUME_GROUP* parent) {
    node->kind = 1;
    node->linked = gain;
    node->parent = parent;
}

void VolumeGroup_SetGain(VOLUME_GROUP* node, float gain) {
    // A linked node is skipped because its union holds a pointer, which a write to gain would
    // destroy.
    if (node != nullptr && node->kind == 0) node->gain = gain;
}

float VolumeGroup_Apply(const VOLUME_GROUP* group, float volume) {
    float p = volume;
    for (const VOLUME_GROUP* g = group; g != nullptr; g = g->parent) {
        if (g->kind == 0)
            p *= g->gain;
        else if (g->kind == 1 && g->linked != nullptr)
            p *= *g->linked;
    }
    // Volume 0.5 through gains 0.5 and 1.0 gives 0.25, and the root lifts that to 0.5. Other
    // values pass unchanged, which also keeps negative products away from sqrt.
    return p > 0.0f && p < 1.0f ? std::sqrt(p) : p;
}

float VolumeGroup_ApplyClamped(const VOLUME_GROUP* group, float volume) {
    return Math_Clamp01(VolumeGroup_Apply(group, volume));
}

const VOLUME_GROUP* VolumeGroup_ForCategory(int32_t category) {
    switch (category) {
    case 0: return ArenaAnnouncerGroup();
    case 1:
    case 2: return ArenaMasterGroup();
    case 3: return DirectorGroup2();
    case 4: return EffectsMasterGroup();
    case 5:
    case 6:
    case 7:
    case 8: return EffectsGroup1();
    case 9: return EffectsGroup4();
    case 10:
    case 11:
    case 12: return ArenaEffectsGroup();
    default: return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// The game sound table

void GameSound_Init(GAME_SOUND_DEF* table, int32_t count, LISTENER_POSITION_CALLBACK position,
                    LISTENER_HEADING_CALLBACK heading) {
    // The channel lives inside g_sound, so a repeated init must unlink it before the next line
    // wipes its links.
    if (g_sound.channel.next != nullptr) ReplayStream_Unregister(&g_sound.channel);
    g_sound = GAME_SOUND_STATE{};
    Voice_ClearFades();
    Snd_SetMasterVolume(1.0f);
    g_sound.table = table;
    // A null table or a count of zero or less leaves 0 here, and GameSound_GetDef then returns
    // null for any number.
    g_sound.count = table != nullptr && count > 0 ? count : 0;
    g_sound.position = position;
    g_sound.heading = heading;
    // The caller's table is wiped in place, so sounds have to be defined after this call.
    for (int32_t i = 0; i < g_sound.count; ++i) table[i] = GAME_SOUND_DEF{};
    g_sound.pauseDepth = 0;
    g_sound.channel.id = GAME_SOUND_REPLAY_ID;
    g_sound.channel.play = ReplayStart;
    ReplayStream_Register(&g_sound.channel, 0);
}

void GameSound_Shutdown() {
    Voice_ClearFades();
    ReplayStream_Unregister(&g_sound.channel);
}

void GameSound_Define(int32_t number, const SOUND_RESOURCE* sound, int32_t loop, const VOLUME_GROUP* group,
                      GAME_SOUND_PREPARE prepare, int32_t prepareUser, const char16_t* name, int32_t output) {
    GAME_SOUND_DEF* d = GameSound_GetDef(number);
    if (d == nullptr) return;
    // A null sound still fills the entry but leaves it disabled.
    d->enabled = sound != nullptr ? 1 : 0;
    d->index = number;
    d->output = output;
    d->loop = loop;
    d->prepare = prepare;
    d->prepareUser = prepareUser;
    d->group = group;
    d->sound = sound;
    // The copy stops after 63 characters to keep room for the terminator; a null name is stored as
    // an empty one.
    int32_t n = 0;
    if (name != nullptr)
        for (; n < GAME_SOUND_NAME_LENGTH - 1 && name[n] != 0; ++n) d->name[n] = name[n];
    d->name[n] = 0;
}

void GameSound_Undefine(int32_t number) {
    GAME_SOUND_DEF* d = GameSound_GetDef(number);
    if (d == nullptr) return;
    d->enabled = 0;
    // GameSound_Play runs the hook before GameSound_PlayDef looks at enabled, so the hook has to
    // be cleared as well.
    d->prepare = nullptr;
}

GAME_SOUND_DEF* GameSound_GetDef(int32_t number) {
    return number >= 0 && number < g_sound.count ? &g_sound.table[number] : nullptr;
}

int32_t GameSound_Count() { return g_sound.count; }

int32_t GameSound_PlayDef(GAME_SOUND_DEF* def, float volume, float pan, float frontBack, float octaves,
                          SOUND_HANDLE* handle, GAME_SOUND_END end, int32_t endUser, int32_t outputBus) {
    if (def == nullptr) return 0;
    if (!def->enabled) {
        // The end callback runs at once, so a caller waiting for a disabled sound to finish can go
        // on.
        if (end != nullptr) end(endUser);
        return 0;
    }
    const float v = Math_Clamp01(VolumeGroup_Apply(def->group, volume));
    // Pan and frontBack arrive as 0 to 1 and become -1 to 1: 0.5 gives 0 and 0.25 gives -0.5.
    const float p = 2.0f * pan - 1.0f;
    const float fb = 2.0f * frontBack - 1.0f;
    if (def->sound == nullptr) return 0;
    SOUND s = Snd_Create(def->sound, 0, outputBus, def->loop ? 1 : 0);
    if (s == nullptr) return 0;
    Snd_Pause(s);
    const bool stereo = Snd_CountVoices(s) == 2;
    // The two voices of a stereo sound go to opposite sides, and the pan argument is not used for
    // it.
    if (stereo) {
        Snd_SetHeadPan(s, -1.0f);
        Snd_SetHeadPan(Snd_NextVoice(s), 1.0f);
    }
    // A looping sound keeps the Snd_Pause state from above until SoundHandle_Stop lifts it;
    // SoundHandle_Pause works with Snd_Hold instead.
    if (!def->loop) Snd_Resume(s);
    // The handle's address comes back in GameSound_OnEvent, so the handle must stay where it is
    // while the sound plays.
    Snd_SetCallback(s, GameSound_OnEvent, handle);
    if (!stereo) Snd_SetPan(s, p);
    Snd_SetAuxLevel(s, Audio_IsSurround() ? fb : 1.0f);
    Snd_SetVolume(s, v);
    Snd_SetPitch(s, octaves);
    if (def->output == 0) Snd_SetSendLevel(s, 0, 1.0f);
    if (handle != nullptr) {
        handle->sound = s;
        handle->end = end;
        handle->endUser = endUser;
        handle->group = def->group;
        // This is the requested volume, before the group gains and the clamp.
        handle->volume = volume;
        handle->playing = 1;
        handle->loop = def->loop;
    }
    Snd_Play(s);
    return 1;
}

void GameSound_OnEvent(SOUND, int32_t code, void* user) {
    SOUND_HANDLE* h = static_cast<SOUND_HANDLE*>(user);
    // Code 0 leaves the handle alone; any other code counts as the end of the sound.
    if (code == 0 || h == nullptr) return;
    // The sound is gone: the handle no longer reaches it.
    h->sound = nullptr;
    if (h->end == nullptr) return;
    // Cleared before the callback, so that a callback starting a new sound on the same handle does
    // not lose its playing flag afterwards.
    h->playing = 0;
    h->end(h->endUser);
}

int32_t GameSound_Play(int32_t number, SOUND_HANDLE* handle, float volume, GAME_SOUND_END end, int32_t endUser,
                       int32_t outputBus) {
    GAME_SOUND_DEF* d = GameSound_GetDef(number);
    if (d == nullptr) return 0;
    if (!g_sound.replaying && GameQuery_IsReplayedSound(number)) {
        GAME_SOUND_REPLAY_RECORD r{number, volume};
        Replay_WriteRecord(&g_sound.channel, &r, static_cast<uint32_t>(sizeof r));
    }
    float frontBack = 0.5f;
    // GameSound_PlayDef turns 0.0, 0.5 and 1.0 into -1, 0 and 1. A number that both queries accept
    // counts as front, since that test comes last.
    if (GameQuery_IsRearSound(number)) frontBack = 0.0f;
    if (GameQuery_IsFrontSound(number)) frontBack = 1.0f;
    d->index = number;
    // The hook runs before the entry is read for playing, so changes it makes to the definition
    // still affect this start.
    if (d->prepare != nullptr) d->prepare(number, d->prepareUser);
    return GameSound_PlayDef(d, volume, 0.5f, frontBack, 0.0f, handle, end, endUser, outputBus);
}

void AudioFade_Update(float dt) { Voice_UpdateFades(dt); }

void GameSound_UpdateFrame(float dt) {
    VolumeGroups_Update(dt);
    GameSound_Update(dt);
}

void GameSound_Update(float dt) {
    AudioFade_Update(dt);
    Voice_UpdateAll(dt);
}

void GameSound_ListenerPosition(VECTOR4* out) {
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    if (g_sound.position != nullptr) g_sound.position(out);
}

void GameSound_ListenerForward(VECTOR4* out) {
    const ANGLE16 heading = g_sound.heading != nullptr ? g_sound.heading() : 0;
    // A full turn is 65536 units: heading 0 looks along +z, and 16384, a quarter turn, along +x.
    const float a = static_cast<float>(heading) * (6.2831855f / 65536.0f);
    *out = VECTOR4{std::sin(a), 0.0f, std::cos(a), 0.0f};
}

// ---------------------------------------------------------------------------------------------
// Handles

void SoundHandle_SetVolume(SOUND_HANDLE* h, float volume) {
    h->volume = volume;
    if (h->sound != nullptr) Snd_SetVolume(h->sound, Math_Clamp01(VolumeGroup_Apply(h->group, volume)));
}

void SoundHandle_SetPitch(SOUND_HANDLE* h, float cents) {
    if (h->sound != nullptr) Snd_SetPitch(h->sound, Audio_CentsToOctaves(cents));
}

void SoundHandle_SetEffectLevel(SOUND_HANDLE* h, float level) {
    if (h->sound != nullptr) Snd_SetEq(h->sound, 0, level, AUDIO_EFFECT_FLOOR);
}

void SoundHandle_Stop(SOUND_HANDLE* h) {
    if (h->sound != nullptr) {
        SOUND s = h->sound;
        // Lifts the pause GameSound_PlayDef left on a looping sound before letting it go.
        if (h->loop) Snd_Resume(s);
        Snd_Release(s);
        h->sound = nullptr;
    }
    h->playing = 0;
}

void SoundHandle_Pause(SOUND_HANDLE* h) {
    if (h->sound != nullptr) Snd_Hold(h->sound);
}

void SoundHandle_Resume(SOUND_HANDLE* h) {
    if (h->sound != nullptr) Snd_Unhold(h->sound);
}

int32_t SoundHandle_IsPlaying(const SOUND_HANDLE* h) { return h->playing; }

// ---------------------------------------------------------------------------------------------
// The pause of all game audio

void Audio_PauseAll() {
    if (++g_sound.pauseDepth != 1 || !MenuMusic_IsPausable()) return;
    Voice_PauseAll();
    MenuMusic_Pause();
    GameQuery_MuteCommentary();
    CustomMusic_Pause();
    HoldEngineSounds();
}

void Audio_ResumeAll() {
    // A resume without an open pause is ignored, so the depth cannot fall below zero.
    if (g_sound.pauseDepth <= 0) return;
    // After two pauses the first resume goes from 2 to 1 and the audio stays held; the second
    // reaches 0 and releases it.
    if (--g_sound.pauseDepth != 0 || !MenuMusic_IsPausable()) return;
    Voice_ResumeAll();
    CustomMusic_Resume();
    GameQuery_RestoreCommentary();
    MenuMusic_Resume();
    ReleaseEngineSounds();
}

// Ends the pause at any depth at once; resumes that arrive later are ignored by the depth check in
// Audio_ResumeAll.
void Audio_ResetPause() {
    if (g_sound.pauseDepth != 0) {
        Voice_ResumeAll();
        MenuMusic_Resume();
        CustomMusic_Resume();
        ReleaseEngineSounds();
    }
    g_sound.pauseDepth = 0;
}

int32_t Audio_IsPaused() { return g_sound.pauseDepth > 0 ? 1 : 0; }
int32_t Audio_PauseDepth() { return g_sound.pauseDepth; }
int32_t Audio_IsSurround() { return Sys_GetSettings()->audioMode > 1 ? 1 : 0; }

// The factor is 1/1200: 1200 cents give 1 octave and -600 give -0.5.
float Audio_CentsToOctaves(float cents) { return cents * 0.00083333335f; }
