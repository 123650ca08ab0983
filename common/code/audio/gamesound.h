// The game's layer for one-shot and looping sounds played from loaded sound resources: volume
// group chains with their square-root curve, the numbered game sound table (each start written
// to the replay stream so that replays sound the same), handles on playing sounds, the counted
// pause of all game audio and the listener queries.
#pragma once

#include <cstdint>

#include "audio/voicepool.h"
#include "core/maths.h"

struct SOUND_RESOURCE;

// A node of a volume group chain: kind 0 its own gain, kind 1 a gain read through a pointer,
// any other kind 1.0; the gains multiply up to the root.
struct VOLUME_GROUP {
    int32_t kind;
    union {
        float gain;
        const float* linked;
    };
    const VOLUME_GROUP* parent;
};

void VolumeGroup_InitValue(VOLUME_GROUP* node, const VOLUME_GROUP* parent, float gain);
void VolumeGroup_InitLinked(VOLUME_GROUP* node, const float* gain, const VOLUME_GROUP* parent);
void VolumeGroup_SetGain(VOLUME_GROUP* node, float gain);
// The volume through the chain: the product of the gains times the volume, then its square root
// when strictly between 0 and 1.
float VolumeGroup_Apply(const VOLUME_GROUP* group, float volume);
float VolumeGroup_ApplyClamped(const VOLUME_GROUP* group, float volume);
// The group of an audio category 0 to 12; null for any other.
const VOLUME_GROUP* VolumeGroup_ForCategory(int32_t category);

enum : int32_t { GAME_SOUND_NAME_LENGTH = 64 };

typedef void (*GAME_SOUND_PREPARE)(int32_t number, int32_t user);
typedef void (*GAME_SOUND_END)(int32_t user);

struct GAME_SOUND_DEF {
    int32_t enabled;
    int32_t index;
    int32_t output;
    int32_t loop;
    GAME_SOUND_PREPARE prepare;
    int32_t prepareUser;
    const VOLUME_GROUP* group;
    const SOUND_RESOURCE* sound;
    char16_t name[GAME_SOUND_NAME_LENGTH];
};

struct SOUND_HANDLE {
    SOUND sound;
    GAME_SOUND_END end;
    int32_t endUser;
    const VOLUME_GROUP* group;
    float volume;
    int32_t playing;
    int32_t loop;
};

typedef void (*LISTENER_POSITION_CALLBACK)(VECTOR4* out);
typedef ANGLE16 (*LISTENER_HEADING_CALLBACK)();

void GameSound_Init(GAME_SOUND_DEF* table, int32_t count, LISTENER_POSITION_CALLBACK position,
                    LISTENER_HEADING_CALLBACK heading);
void GameSound_Shutdown();
void GameSound_Define(int32_t number, const SOUND_RESOURCE* sound, int32_t loop, const VOLUME_GROUP* group,
                      GAME_SOUND_PREPARE prepare, int32_t prepareUser, const char16_t* name, int32_t output);
void GameSound_Undefine(int32_t number);
// Null for a number outside the table.
GAME_SOUND_DEF* GameSound_GetDef(int32_t number);
int32_t GameSound_Count();
int32_t GameSound_Play(int32_t number, SOUND_HANDLE* handle, float volume, GAME_SOUND_END end, int32_t endUser,
                       int32_t outputBus);
int32_t GameSound_PlayDef(GAME_SOUND_DEF* def, float volume, float pan, float frontBack, float octaves,
                          SOUND_HANDLE* handle, GAME_SOUND_END end, int32_t endUser, int32_t outputBus);
void GameSound_OnEvent(SOUND sound, int32_t code, void* handle);
void GameSound_Update(float dt);
// A frame of the game's sound: the volume groups' fades, then the sounds (the menus' own loops run it).
void GameSound_UpdateFrame(float dt);
void AudioFade_Update(float dt);
void GameSound_ListenerPosition(VECTOR4* out);
void GameSound_ListenerForward(VECTOR4* out);

void SoundHandle_SetVolume(SOUND_HANDLE* handle, float volume);
void SoundHandle_SetPitch(SOUND_HANDLE* handle, float cents);
void SoundHandle_SetEffectLevel(SOUND_HANDLE* handle, float level);
void SoundHandle_Stop(SOUND_HANDLE* handle);
void SoundHandle_Pause(SOUND_HANDLE* handle);
void SoundHandle_Resume(SOUND_HANDLE* handle);
int32_t SoundHandle_IsPlaying(const SOUND_HANDLE* handle);

void Audio_PauseAll();
void Audio_ResumeAll();
void Audio_ResetPause();
int32_t Audio_IsPaused();
int32_t Audio_IsSurround();
int32_t Audio_PauseDepth();

// An effect level is the centre of the voice's filter (0: none), with this floor.
constexpr float AUDIO_EFFECT_FLOOR = -20.0f;

float Audio_CentsToOctaves(float cents);

// The replay stream id of the game sound starts ("Aa").
constexpr uint16_t GAME_SOUND_REPLAY_ID = static_cast<uint16_t>('A' | ('a' << 8));
struct GAME_SOUND_REPLAY_RECORD {
    int32_t number;
    float volume;
};
static_assert(sizeof(GAME_SOUND_REPLAY_RECORD) == 8);
