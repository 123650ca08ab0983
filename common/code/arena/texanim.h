// The arena's texture-animation effects and the jumbotron movie. Every scene of the stadium
// archive whose name begins with "tfx_" (flame blasts over the baskets, a car driving up at the
// street court) is an effect laid over the arena scene: played on request with a delay, a count
// of passes or endlessly, its start cue fired as it starts, recorded into the stadium's replay
// record and blended back from it. The jumbotron shows a flip-book of numbered textures on the
// arena's two screen materials at 30 frames a second.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MODEL_INSTANCE;
struct MATERIAL;
struct TEXTURE_RECORD;

enum : int32_t {
    TEXANIM_START_CUES = 3,
    JUMBOTRON_MAX_FRAMES = 179,
    JUMBOTRON_SCREENS = 2,
};
constexpr float JUMBOTRON_FRAME_SECONDS = 1.0f / 30.0f;
constexpr NAME_HASH JUMBOTRON_DEFAULT_PACKAGE = 0x4743E164u;
constexpr NAME_HASH JUMBOTRON_DEFAULT_TEXTURE = 0xE48E9A13u;
constexpr NAME_HASH JUMBOTRON_SCREEN_MATERIALS[JUMBOTRON_SCREENS] = {0xE1159985u, 0x06DC42FDu};
constexpr NAME_HASH JUMBOTRON_SCREEN_SLOT = 0xB6E7AE40u;  // "BaseSampler"

struct TEXANIM_EFFECT {
    MODEL_INSTANCE* animation;  // a "tfx_" scene bound over the arena scene
    int32_t shown;              // applied this frame
    float shownTime;
    int32_t playing;
    float time;   // the play position, seconds
    float speed;  // play rate
    int32_t held;
    int32_t looping;
    int32_t loopsLeft;
    float delay;  // seconds before the position advances
};
static_assert(sizeof(TEXANIM_EFFECT) == 40);

struct TEXANIM_SET {
    MODEL_INSTANCE* arena;
    TEXANIM_EFFECT* effects;  // from the game heap
    int32_t count;
    float accumulated;  // seconds since the last replay record
};

// The effects' replay record: the accumulated time, then per effect its play state.
struct TEXANIM_RECORD_ENTRY {
    int32_t playing;
    float time;
    float speed;
};
static_assert(sizeof(TEXANIM_RECORD_ENTRY) == 12);

struct TEXANIM_START_CUE {
    const char16_t* animation;
    const char16_t* cue;
};
extern const TEXANIM_START_CUE TEXANIM_START_CUE_TABLE[TEXANIM_START_CUES];

const TEXANIM_SET* TexAnim_GetSet();
void TexAnim_Init(MODEL_INSTANCE* arena);
void TexAnim_Shutdown();
void TexAnim_Update(float dt);
void TexAnim_Play(const char16_t* name, int32_t loops, float delay, float speed);
void TexAnim_PlayLooping(const char16_t* name, float delay, float speed);
void TexAnim_Stop(const char16_t* name);
// 1 while a counted play runs and will not end within the next frame step.
int32_t TexAnim_IsPlaying(const char16_t* name);
uint32_t TexAnim_GetRecordSize();
void TexAnim_WriteRecord(void* out);
void TexAnim_ApplyRecords(const void* previous, const void* next, float blend);

struct JUMBOTRON_STATE {
    int32_t on;
    int32_t frameCount;
    int32_t frame;
    float accumulator;
    TEXTURE_RECORD* frames[JUMBOTRON_MAX_FRAMES];
    TEXTURE_RECORD* defaultTexture;
    MATERIAL* screens[JUMBOTRON_SCREENS];
    TEXTURE_RECORD* bound;  // what the screens show
};
const JUMBOTRON_STATE* Jumbotron_GetState();
void Jumbotron_Init();
// From the stadium's unload: forgets the screens and the frames.
void Jumbotron_Shutdown();
void Jumbotron_SetMovie(int32_t on, int32_t force);
void Jumbotron_Update(float dt);
