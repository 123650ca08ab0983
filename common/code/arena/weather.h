// Rain, wind gusts and splashes of the outdoor courts. With the weather option on, a fixed box of
// falling streaks wraps round the camera, footsteps and the ball lay short-lived splashes on the
// floor and the sky is fogged; the wind's gusts run in every outdoor game (they sway the trees).
// Splashes and gusts are recorded so that replays show them again.
#pragma once

#include <cstdint>

#include "common/code/replay/replaybuffer.h"
#include "core/hash.h"
#include "core/maths.h"

struct CAMERA_VIEW;
struct TEXTURE_RECORD;

enum : int32_t {
    WEATHER_DROPS = 850,  // 250 + 0.8 x (1000 - 250)
    WEATHER_SPLASHES = 32,
    WEATHER_GUSTS = 6,
    WEATHER_SPLASH_KINDS = 3,
    WEATHER_SPLASH_FRAMES = 4,
    WEATHER_SPLASH_LIFE = 225,
    WEATHER_SPLASH_STREAM = 0x6C57,
    WEATHER_GUST_STREAM = 0x6757,
};
constexpr float WEATHER_WIND_STRENGTH = 0.8f;
constexpr float WEATHER_STREAK_LENGTH = 50.0f;
constexpr uint32_t WEATHER_STREAK_HEAD = 0xA0848484u;
constexpr uint32_t WEATHER_STREAK_TAIL = 0x80585858u;
constexpr uint32_t WEATHER_RAIN_FOG = 0xFF808086u;
constexpr NAME_HASH WEATHER_STREAK_TEXTURE = 0x8CA7B8BCu;

struct WEATHER_DROP {
    VECTOR4 position;  // in the drop box, relative to the eye
    VECTOR4 streak;    // 50 units back along the velocity
    VECTOR4 velocity;
};

// Also the replay record's layout.
struct WEATHER_SPLASH {
    int16_t life;     // 225 when made, 0 free
    int16_t x, z;     // whole units
    int16_t heading;  // a 16-bit angle; its low two bits the kind (3 counts as 0)
};
static_assert(sizeof(WEATHER_SPLASH) == 8);

struct WEATHER_GUST {
    float start;  // effects clock, seconds
    float amplitude;
    float duration;  // seconds
};
static_assert(sizeof(WEATHER_GUST) == 12);

struct WEATHER_STATE {
    int32_t rain;
    float windStrength;
    int32_t windDirection;  // 16-bit angle units
    float windCos, windSin;
    uint32_t fogColour;
    float fog[3];  // amount, start and end distance
    VECTOR4 eye;   // captured at each draw
    VECTOR4 side;  // the view's right vector
    float dropScale;
    int32_t dropCount;
    WEATHER_DROP drops[WEATHER_DROPS];
    WEATHER_SPLASH splashes[WEATHER_SPLASHES];
    WEATHER_GUST gusts[WEATHER_GUSTS];
    int32_t gustIndex;
    WEATHER_SPLASH replaySplashes[WEATHER_SPLASHES];
    WEATHER_GUST replayGusts[WEATHER_GUSTS];
    float replayClock;
    TEXTURE_RECORD* splashFrames[WEATHER_SPLASH_KINDS][WEATHER_SPLASH_FRAMES];
    int32_t splashFrameCounts[WEATHER_SPLASH_KINDS];
    TEXTURE_RECORD* streakTexture;
    REPLAY_STREAM splashStream;
    REPLAY_STREAM gustStream;
    int32_t splashLinked, gustLinked;
    // What the last draw drew.
    int32_t streaksDrawn;
    int32_t splashSpritesDrawn;
};

const WEATHER_STATE* Weather_GetState();
void Weather_Init();
void Weather_Update(float dt);
void Weather_Draw();
void Weather_DrawReplay();
void Weather_Shutdown();
void Weather_AddBallSplash(const VECTOR4* position);
// A footstep's splash: only while it rains and the foot moves faster than 10 units a second;
// `flag` (the step of a landing or a cut) picks the splash without its first ring.
void Weather_AddFootSplash(const VECTOR4* position, const VECTOR4* velocity, int32_t flag);
void Weather_ApplyFog(CAMERA_VIEW* view);
uint32_t Weather_GetFogColour();
float Weather_GetWindWeight(const VECTOR4* position, int32_t replay);
float Weather_GetClock(int32_t replay);
// The replay streams' playback (records as stored: clock, count, splashes; clock, gusts).
void Weather_PlaySplashRecord(const void* earlier, const void* later, float blend);
void Weather_PlayGustRecord(const void* record);
int32_t Weather_CheckSplashRecord(const void* payload, uint32_t size);
int32_t Weather_CheckGustRecord(const void* payload, uint32_t size);
