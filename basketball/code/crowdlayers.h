// The arena crowd's sound: nine looping layers on the crowd channels whose levels and pitches
// follow the game's excitement once a frame, timed envelopes that swell, dip or hush them, the
// cheers (pairs of one-shot sounds) that reactions start over them, the roar, and the director
// commands that ask for reactions. Only in full-crowd games and while the highlight-reel editor
// is closed.
#pragma once

#include <cstdint>

#include "common/code/audio/gamesound.h"
#include "common/code/content/crowdsound.h"

enum : int32_t {
    CROWD_LAYERS = 9,
    CROWD_CHEERS = 16,
    CROWD_REACTION_TYPES = 7,
    CROWD_ENVELOPE_POINTS = 6,
    CROWD_NO_LAYER = 18,  // an envelope built without a layer's level
};

// An envelope handed to the crowd channels: the channels' own curve of {time, value} points.
// Started in curve mode, the first point's value becomes the row's output and the last point's
// its base value.

// Flags of an envelope table entry.
enum : int32_t {
    CROWD_ENV_TIME = 1,   // apply the time function to the time
    CROWD_ENV_VALUE = 2,  // apply the value function to the value
    CROWD_ENV_ADD = 4,    // add the excitement to the value
    CROWD_ENV_SCALE = 8,  // multiply the value by the layer's output level
};

struct CROWD_ENVELOPE_ENTRY {
    float time;
    float value;
    int32_t flags;
};

typedef float (*CROWD_ENVELOPE_FN)(float x);

struct CROWD_ENVELOPE_TABLE {
    CROWD_ENVELOPE_FN timeFn;
    CROWD_ENVELOPE_FN valueFn;
    int32_t count;
    CROWD_ENVELOPE_ENTRY entries[CROWD_ENVELOPE_POINTS];
};

// The envelope tables of the swells, dips, presets, the roar and the shot hush.
enum CROWD_TABLE : int32_t {
    CROWD_T1, CROWD_T2, CROWD_T3, CROWD_T4, CROWD_T7, CROWD_T8, CROWD_T9, CROWD_T10, CROWD_T11, CROWD_T13,
    CROWD_T14, CROWD_T16, CROWD_T17, CROWD_T18, CROWD_T19, CROWD_T20, CROWD_T21, CROWD_T22,
    CROWD_TABLE_COUNT
};
const CROWD_ENVELOPE_TABLE* CrowdSound_GetTable(int32_t table);

// One cheer: a kind's primary sound and its partner.
struct CROWD_CHEER {
    SOUND_HANDLE first;
    SOUND_HANDLE second;
    int32_t firstLive;   // the first handle holds a sound that began
    int32_t secondLive;
    int32_t started;
    int32_t fading;
    float fadeProgress;
    float fadeDuration;
    float age;
    float level;
    int32_t kind;  // 1 to 8
    CROWD_CHEER* next;
};

struct CROWD_SOUND_STATE {
    int32_t active;
    CROWD_SOUND_CHANNEL* layers;
    CROWD_CHEER* cheerHead;
    CROWD_CHEER* cheerTail;
    int32_t longReaction;
    float p;
    float q;
    float strength;
    float lastCheerTime;
    int32_t lastCheerKind;
    float reactionTimers[CROWD_REACTION_TYPES];
    float duck;  // the speech duck ramp; kept across games
    CROWD_CURVE envelopes[CROWD_LAYERS][3];  // the one running on each layer's row
};

CROWD_SOUND_STATE* CrowdSound_GetState();

// Not practice (4), not game type 8, and not game type 7 unless its sub-type is 4.
int32_t CrowdSound_IsFullCrowdGame();

void CrowdSound_Init();
void CrowdSound_Shutdown();
void CrowdSound_Update(float dt);
// The crowd's step for a menu that runs in place of the game's frame: the crowd keeps moving and,
// outside game type 4, keeps its sound.
void Crowd_Update(float dt);
void CrowdSound_UpdateMood(float dt);
void CrowdSound_UpdatePitch();
int32_t CrowdSound_IsActive();
void CrowdSound_PauseLayers();
void CrowdSound_ResumeLayers();

// Slew-limited: up by at most 0.02 a call, down by at most 4 % of the current level a call.
void CrowdSound_SetLayerLevel(int32_t layer, float level);
void CrowdSound_SetLayerPitch(int32_t layer, float cents);
// The row-0 base value, the level the channels last applied, and its square root; 0 while inactive.
float CrowdSound_GetLayerTarget(int32_t layer);
float CrowdSound_GetLayerOutput(int32_t layer);
float CrowdSound_GetLayerLoudness(int32_t layer);

void CrowdSound_PresetTeamReaction();
void CrowdSound_PresetDip();
void CrowdSound_PresetRise();
void CrowdSound_PresetLongDip();
void CrowdSound_PresetRiseInPlay();
void CrowdSound_ShotHush();

void CrowdSound_BuildEnvelope(CROWD_CURVE* out, const CROWD_ENVELOPE_TABLE* table, int32_t layer);
// Starts a copy of the envelope on a layer's row in curve mode.
void CrowdSound_StartEnvelope(int32_t layer, int32_t row, const CROWD_CURVE* envelope);

// ---- Reactions and cheers ----
// Reaction types 0 to 5 with a strength 0 to 1.
void CrowdSound_React(int32_t type, float strength);
void CrowdSound_Roar();
// The arena's crowd cues of the game events (1 to 9: the period's end, the home or the away side
// defending a restart, a home basket, the home or the away side gaining the ball, a home finish,
// the winner): each cue that the crowd answers is one reaction of a type and strength.
enum : int32_t { CROWD_CUES = 10 };
void CrowdSound_PlayCue(int32_t cue);
int32_t CrowdCheer_Start(int32_t kind, float level);
// (Re)plays one cheer sound of a game sound slot into the handle; 1 when it began.
int32_t CrowdCheer_PlaySound(SOUND_HANDLE* handle, int32_t slot, float level, int32_t user);
void CrowdCheer_Update(float dt);
// A cheer sound ended or was released: the user value names the record and which of its sounds.
void CrowdCheer_OnSoundEvent(int32_t user);
int32_t CrowdSound_IsSlotAvailable(int32_t slot);
// Clears the 16 records (at init); releases every cheer's sounds and frees the records.
void CrowdCheer_ClearAll();
void CrowdCheer_ReleaseAll();
const CROWD_CHEER* CrowdCheer_GetRecord(int32_t index);
int32_t CrowdSound_CountCheers();
int32_t CrowdSound_RecentBigCheer();
int32_t CrowdSound_RecentFlatCheer();
int32_t CrowdSound_RecentTypeThreeCheer();
float CrowdSound_GetReactionTimer(int32_t type);

// ---- Director commands ----
// 237 to 241: a reaction of type 1, 3, 4, 5 or 2 with the percent word.
void CrowdCmd_ReactCheer(uint32_t percent);
void CrowdCmd_ReactAah(uint32_t percent);
void CrowdCmd_ReactBoo(uint32_t percent);
void CrowdCmd_ReactBooLong(uint32_t percent);
void CrowdCmd_ReactBigCheer(uint32_t percent);
// 243: the crowd duck from, to, seconds.
void CrowdCmd_Duck(float from, float to, float seconds);
// 244: nothing.
void CrowdCmd_Nothing(uint32_t a, uint32_t b);
