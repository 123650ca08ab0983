/*
 * Simulates and draws rain, splashes and gusts of wind, and records splashes and gusts for replay.
 * Init settles rain, wind, drops and textures; each update then ages the splashes, may start a
 * gust and writes the records, and drawing works from a clock. A drop is never moved: its place is
 * worked out from a fixed start, its velocity and the clock, so the same code draws live play and
 * replay. Replay has its own clock, splash pool and gust ring, which the stream callbacks fill, so
 * the live ones stay as they are.
 */
#include "common/code/arena/weather.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/gamemath.h"
#include "common/code/arena/effects.h"
#include "common/code/arena/lensflare.h"
#include "common/code/display/display.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterreloc.h"
#include "core/random.h"
#include "gfx/prim.h"
#include "gfx/view.h"
#include "zqresource/resource.h"

namespace {

WEATHER_STATE g_weather;

constexpr float kTwoPi = 6.28318530718f;
// Angles count 65536 to the full turn, so a degree is about 182 units.
constexpr int32_t kUnitsPerDegree = 182;
// One unit inside half the wrap period on each axis.
constexpr float kBoxHalf[3] = {700.0f - 1.0f, 350.0f - 1.0f, 700.0f - 1.0f};
constexpr float kWrapPeriod[3] = {1400.0f, 700.0f, 1400.0f};
constexpr float kFallLow = -1500.0f, kFallHigh = -1300.0f;
// About 35 degrees of slant at a wind strength of 1 (6372 / 182).
constexpr int32_t kSlantPerStrength = 6372;
constexpr float kSideWidth = 0.6f;
constexpr float kFogAmount = 0.4f + 0.9f * (1.0f - 0.4f);
constexpr float kFogStart = 4000.0f, kFogEnd = 40000.0f;
constexpr float kNightShade = 0.3f;
constexpr float kLifePerSecond = 300.0f;
constexpr float kGustChance = 0.3f;
constexpr float kGustSpeed = 1000.0f;  // times the wind strength: a front crosses at 800 units a second
constexpr float kGustOffset = 10000.0f;
constexpr float kMinFootSpeedSquared = 100.0f;
constexpr float kStreakMargin = 0.1f;  // of the viewport's width beyond each edge

// One frame of a splash kind's life: the age window, the size at its ends and the alpha at its
// ends and middle.
struct SPLASH_FRAME {
    float t0, t1;
    float size0, size1;
    float alpha0, alphaMid, alpha1;
};
struct SPLASH_KIND {
    const char* textures;
    int32_t frames;
    SPLASH_FRAME timeline[3];
};
constexpr SPLASH_KIND kSplashKinds[WEATHER_SPLASH_KINDS] = {
    // texture set, frames: t0, t1, size0, size1, alpha0, alphaMid, alpha1
    {"splash_rain", 3, {{0.0f, 0.5f, 40, 100, 0.5f, 0.25f, 0}, {0.0f, 0.75f, 60, 30, 0.6f, 0.3f, 0}, {0.5f, 1.0f, 40, 20, 0, 0.5f, 0}}},
    {"splash_rain", 3, {{0.0f, 0.5f, 40, 100, 0, 0, 0}, {0.0f, 0.75f, 60, 30, 0.6f, 0.3f, 0}, {0.5f, 1.0f, 40, 20, 0, 0.5f, 0}}},
    {"splash_ball", 2, {{0.0f, 0.5f, 60, 40, 0.6f, 0.3f, 0}, {0.0f, 1.0f, 60, 20, 0, 0.6f, 0}, {}}},
};

float AngleRadians(int32_t angle) { return static_cast<float>(angle) * (kTwoPi / 65536.0f); }
float Uniform(float low, float high) { return low + (high - low) * Rand_NextFloat(Rand_GetGlobal()); }

// Reads the drop scale and the wind strength and direction, so these must be set first. The fall
// speed is negative, which makes y point down and the sideways part point along the wind's
// heading; each drop strays a few degrees from both angles. The streak is the velocity turned
// round and cut to a fixed length, so it runs from the head back up the path.
void MakeDrop(WEATHER_DROP* d)
{
    d->position = VECTOR4{Uniform(-kBoxHalf[0], kBoxHalf[0]) * g_weather.dropScale, Uniform(-kBoxHalf[1], kBoxHalf[1]),
                          Uniform(-kBoxHalf[2], kBoxHalf[2]) * g_weather.dropScale, 1.0f};
    const float v = Uniform(kFallLow, kFallHigh);
    // Slanted in the x-y plane by the wind, then turned about y towards the wind's heading.
    const int32_t slant = static_cast<int32_t>(kSlantPerStrength * g_weather.windStrength) + Rand_IntRange(-4, 4) * kUnitsPerDegree;
    const float a = AngleRadians(slant);
    const float x1 = -v * std::sin(a), y1 = v * std::cos(a);
    const float b = -AngleRadians(g_weather.windDirection + Rand_IntRange(-4, 4) * kUnitsPerDegree);
    d->velocity = VECTOR4{x1 * std::cos(b), y1, -x1 * std::sin(b), 0.0f};
    const float length = std::sqrt(d->velocity.x * d->velocity.x + d->velocity.y * d->velocity.y + d->velocity.z * d->velocity.z);
    const float k = length > 0.0f ? -WEATHER_STREAK_LENGTH / length : 0.0f;
    d->streak = VECTOR4{d->velocity.x * k, d->velocity.y * k, d->velocity.z * k, 0.0f};
}

bool SplashTexturesFound()
{
    for (int32_t n : g_weather.splashFrameCounts)
        if (n > 0) return true;
    return false;
}

// Returns a slot in every case: a dead one if there is one, else the live splash with the least
// life left, which the caller overwrites.
WEATHER_SPLASH* TakeSplash()
{
    WEATHER_SPLASH* least = &g_weather.splashes[0];
    for (WEATHER_SPLASH& s : g_weather.splashes) {
        if (s.life <= 0) return &s;
        if (s.life < least->life) least = &s;
    }
    return least;
}

int16_t Whole(float v)
{
    // Clamped first, because converting a float outside the 16-bit range is undefined.
    const float c = v < -32768.0f ? -32768.0f : (v > 32767.0f ? 32767.0f : v);
    return static_cast<int16_t>(c);
}

// Into the drop box round the eye by 16-bit truncation of the period.
float Wrap(float v, float period)
{
    // One period becomes 65536 steps and the low 16 bits, read as signed, give a place from minus
    // half a period up to half. With a period of 1400, 750 scales to 35108, which reads as -30428
    // and comes back as about -650. The remainder by 2 to the 32nd keeps the integer conversion in
    // range without touching those bits; a value that is not finite gives 0.
    const double scaled = static_cast<double>(v) * 65536.0 / period;
    const int64_t whole = std::isfinite(scaled) ? static_cast<int64_t>(std::fmod(scaled, 4294967296.0)) : 0;
    return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(whole) & 0xFFFFu))) * period / 65536.0f;
}

PRIM_DESC BlendDesc(TEXTURE_RECORD* texture)
{
    PRIM_DESC d = Prim_OverlayDesc(texture);
    d.renderState9 = 4;  // tested against the scene
    return d;
}

void DrawStreaks(float clock, int32_t replay)
{
    CAMERA_VIEW* view = View_Current();
    if (view == nullptr) return;
    // A gust at the eye pushes the tails up to 30 units against the wind, so the streaks lean
    // further while it passes.
    const float g = -30.0f * Weather_GetWindWeight(&g_weather.eye, replay);
    const VECTOR4 push{g_weather.windCos * g, 0.0f, g_weather.windSin * g, 0.0f};
    const VECTOR4 side{g_weather.side.x * kSideWidth, g_weather.side.y * kSideWidth, g_weather.side.z * kSideWidth, 0.0f};
    const float margin = kStreakMargin * (view->viewport[4] - view->viewport[0]);
    PRIM_DESC desc = BlendDesc(g_weather.streakTexture);
    desc.colour = 0x40FFFFFFu;
    PRIM_QUADS quads;
    PrimQuads_Begin(&quads, Prim_GetMaterial(&desc, 0), nullptr);
    for (int32_t i = 0; i < g_weather.dropCount; ++i) {
        const WEATHER_DROP& d = g_weather.drops[i];
        const float q[3] = {Wrap(d.position.x + d.velocity.x * clock, kWrapPeriod[0]),
                            Wrap(d.position.y + d.velocity.y * clock, kWrapPeriod[1]),
                            Wrap(d.position.z + d.velocity.z * clock, kWrapPeriod[2])};
        // The eye is added after the wrap, so the box of drops goes with the camera.
        const VECTOR4 head{g_weather.eye.x + q[0], g_weather.eye.y + q[1], g_weather.eye.z + q[2], 1.0f};
        if (!Effects_IsPointVisible(view, &head, margin, nullptr)) continue;
        // Counts visible drops, including those that get no vertices below.
        ++g_weather.streaksDrawn;
        PRIM_VERTEX* v = PrimQuads_Next(&quads);
        if (v == nullptr) continue;  // outside a frame, or the list full
        const VECTOR4 tail{head.x + d.streak.x + push.x, head.y + d.streak.y, head.z + d.streak.z + push.z, 1.0f};
        // The quad runs head, head side, tail side, tail; its width lies along the camera's side
        // axis, so it faces the view.
        v[0] = {head.x, head.y, head.z, WEATHER_STREAK_HEAD, 0.0f, 0.0f};
        v[1] = {head.x + side.x, head.y + side.y, head.z + side.z, WEATHER_STREAK_HEAD, 1.0f, 0.0f};
        v[2] = {tail.x + side.x, tail.y + side.y, tail.z + side.z, WEATHER_STREAK_TAIL, 1.0f, 1.0f};
        v[3] = {tail.x, tail.y, tail.z, WEATHER_STREAK_TAIL, 0.0f, 1.0f};
    }
    PrimQuads_End(&quads);
}

void DrawSplashes(const WEATHER_SPLASH* pool)
{
    const PRIM_DESC desc = BlendDesc(nullptr);
    for (int32_t i = 0; i < WEATHER_SPLASHES; ++i) {
        const WEATHER_SPLASH& s = pool[i];
        if (s.life <= 0) continue;
        // Runs from 0 for a new splash to 1 at the end of its life.
        const float age = 1.0f - static_cast<float>(s.life) / static_cast<float>(WEATHER_SPLASH_LIFE);
        // The two low bits of the heading carry the splash kind, and the value 3 falls back to
        // kind 0. As an angle those bits are far below a degree.
        int32_t kind = s.heading & 3;
        if (kind == 3) kind = 0;
        // Flat on the floor, turned about y by the heading.
        const float h = AngleRadians(s.heading);
        const MATRIX4 flat{{{std::cos(h), 0.0f, -std::sin(h), 0.0f}, {std::sin(h), 0.0f, std::cos(h), 0.0f}, {0, 1, 0, 0}, {0, 0, 0, 1}}};
        const VECTOR4 at{static_cast<float>(s.x), 1.0f, static_cast<float>(s.z), 1.0f};
        const SPLASH_KIND& k = kSplashKinds[kind];
        // Limited by the textures that were found as well as by the table, so a missing texture
        // drops the later frames. The limit also keeps the loop off the empty third entry of the
        // last kind, where the division by t1 - t0 would be by zero.
        const int32_t frames = k.frames < g_weather.splashFrameCounts[kind] ? k.frames : g_weather.splashFrameCounts[kind];
        for (int32_t f = 0; f < frames; ++f) {
            const SPLASH_FRAME& e = k.timeline[f];
            // Windows overlap, so one splash can draw several sprites: the first kind at age 0.6
            // draws its second and third frames.
            if (age < e.t0 || age > e.t1) continue;
            const float t = (age - e.t0) / (e.t1 - e.t0);
            const float size = e.size0 + (e.size1 - e.size0) * t;
            // The alpha goes in two straight pieces through the middle value. First kind, first
            // frame, age 0.25: t is 0.5, the size 70, the alpha 0.25, and the byte below 63 + 1 =
            // 64.
            const float alpha = t <= 0.5f ? e.alpha0 + (e.alphaMid - e.alpha0) * 2.0f * t
                                          : e.alphaMid + (e.alpha1 - e.alphaMid) * (2.0f * t - 1.0f);
            const uint32_t a = static_cast<uint32_t>(253.0f * alpha) + 1u;
            Sprite_DrawBillboard(&flat, (a & 0xFFu) << 24 | 0xFFFFFFu, &desc, &at, size, g_weather.splashFrames[kind][f], 0);
            ++g_weather.splashSpritesDrawn;
        }
    }
}

void Draw(float clock, int32_t replay)
{
    g_weather.streaksDrawn = g_weather.splashSpritesDrawn = 0;
    // Done even without rain, so the stored eye and side follow the current view.
    if (CAMERA_VIEW* view = View_Current()) View_GetCameraAxes(view, &g_weather.eye, nullptr, nullptr, &g_weather.side);
    if (!g_weather.rain) return;
    DrawStreaks(clock, replay);
    DrawSplashes(replay ? g_weather.replaySplashes : g_weather.splashes);
}

void PlaySplashes(REPLAY_BUFFER*, const void* a, const void* b, float blend) { Weather_PlaySplashRecord(a, b, blend); }
void PlayGusts(REPLAY_BUFFER*, const void* a, const void*, float) { Weather_PlayGustRecord(a); }

// The record is the clock, a count byte and the live splashes at 8 bytes each: three of them make
// 5 + 24 = 29 bytes. The count must fit a byte, and the pool must not change between counting and
// copying. If no space can be reserved, this update has no splash record.
void Record()
{
    if (g_weather.splashLinked) {
        uint8_t live = 0;
        for (const WEATHER_SPLASH& s : g_weather.splashes) live = static_cast<uint8_t>(live + (s.life > 0 ? 1 : 0));
        if (auto* out = static_cast<uint8_t*>(Replay_ReserveRecord(&g_weather.splashStream, 5u + 8u * live))) {
            const float clock = Effects_GetClock();
            std::memcpy(out, &clock, 4);
            out[4] = live;
            uint32_t at = 5;
            for (const WEATHER_SPLASH& s : g_weather.splashes)
                if (s.life > 0) {
                    std::memcpy(out + at, &s, sizeof s);
                    at += sizeof s;
                }
        }
    }
}

}  // namespace

const WEATHER_STATE* Weather_GetState() { return &g_weather; }

void Weather_Init()
{
    Weather_Shutdown();
    const GAME_SETTINGS* settings = GameSettings_GetRecord();
    // Rain implies that the settings exist, which is why the block below reads them without
    // another test.
    g_weather.rain = settings != nullptr && settings->arena != nullptr && Arena_IsOutdoorKind(settings->arena) && settings->weather == 1 ? 1 : 0;
    g_weather.windStrength = WEATHER_WIND_STRENGTH;
    // The wind is set up with or without rain, as the wind weight can be asked for in both cases.
    g_weather.windDirection = static_cast<int32_t>(static_cast<uint32_t>(Rand_Next64(Rand_GetGlobal())) % 65537u);
    g_weather.windCos = std::cos(AngleRadians(g_weather.windDirection));
    g_weather.windSin = std::sin(AngleRadians(g_weather.windDirection));
    if (g_weather.rain) {
        g_weather.dropScale = 0.75f * Display_GetAspectRatio();
        g_weather.dropCount = WEATHER_DROPS;
        for (WEATHER_DROP& d : g_weather.drops) MakeDrop(&d);
        for (int32_t k = 0; k < WEATHER_SPLASH_KINDS; ++k)
            g_weather.splashFrameCounts[k] = Texture_FindNumberedSet(kSplashKinds[k].textures, g_weather.splashFrames[k], WEATHER_SPLASH_FRAMES);
        g_weather.streakTexture = Texture_FindByHash(WEATHER_STREAK_TEXTURE);
        uint32_t fog = WEATHER_RAIN_FOG;
        if (settings->timeOfDay == 1) {
            uint32_t shaded = 0xFF000000u;
            // Each colour channel is scaled on its own and the alpha stays full: a channel of 200
            // becomes 60.
            for (int32_t shift : {16, 8, 0})
                shaded |= static_cast<uint32_t>(static_cast<float>((fog >> shift) & 0xFFu) * kNightShade) << shift;
            fog = shaded;
        }
        g_weather.fogColour = fog;
        g_weather.fog[0] = kFogAmount;
        g_weather.fog[1] = kFogStart;
        g_weather.fog[2] = kFogEnd;
    }
    // The id and callbacks are filled in before the stream is registered. Both streams are
    // registered whatever the weather.
    g_weather.splashStream.id = WEATHER_SPLASH_STREAM;
    g_weather.splashStream.play = PlaySplashes;
    g_weather.splashStream.check = Weather_CheckSplashRecord;
    g_weather.splashLinked = ReplayStream_Register(&g_weather.splashStream, 0);
    g_weather.gustStream.id = WEATHER_GUST_STREAM;
    g_weather.gustStream.play = PlayGusts;
    g_weather.gustStream.check = Weather_CheckGustRecord;
    g_weather.gustLinked = ReplayStream_Register(&g_weather.gustStream, 0);
}

void Weather_Shutdown()
{
    // The stream records lie inside g_weather, so they have to leave the replay's list before the
    // state is cleared. The flags keep this from touching a stream that was not linked, as on the
    // first init.
    if (g_weather.splashLinked) ReplayStream_Unregister(&g_weather.splashStream);
    if (g_weather.gustLinked) ReplayStream_Unregister(&g_weather.gustStream);
    g_weather = WEATHER_STATE{};
}

void Weather_Update(float dt)
{
    if (SplashTexturesFound()) {
        // Whole units only: a step of 0.025 seconds takes 7 of the 7.5.
        const int32_t loss = static_cast<int32_t>(dt * kLifePerSecond);
        for (WEATHER_SPLASH& s : g_weather.splashes)
            if (s.life > 0) s.life = static_cast<int16_t>(s.life - loss < 0 ? 0 : s.life - loss);
    }
    const float clock = Effects_GetClock();
    const WEATHER_GUST& current = g_weather.gusts[g_weather.gustIndex];
    const float late = clock - (current.start + current.duration);
    // A new gust can begin only after the newest has run out, and the chance per update grows with
    // the wait: 0.3 after one second, 0.6 after two, certain from about 3.3.
    if (late > 0.0f && Rand_NextFloat(Rand_GetGlobal()) < kGustChance * late) {
        // The new gust replaces the oldest in the ring. The others stay, because a front may still
        // be on its way to a distant point after its time at the source is over.
        g_weather.gustIndex = (g_weather.gustIndex + 1) % WEATHER_GUSTS;
        WEATHER_GUST& g = g_weather.gusts[g_weather.gustIndex];
        g.start = clock;
        g.amplitude = 0.5f + 0.5f * Rand_NextFloat(Rand_GetGlobal());
        // With an amplitude of 0.5 to 1 this gives 2 to 10 seconds; stronger gusts tend to last
        // longer.
        g.duration = g.amplitude * (6.0f * Rand_NextFloat(Rand_GetGlobal()) + 4.0f);
        if (g_weather.gustLinked)
            if (auto* out = static_cast<uint8_t*>(Replay_ReserveEvent(&g_weather.gustStream, 4u + sizeof g_weather.gusts))) {
                std::memcpy(out, &clock, 4);
                std::memcpy(out + 4, g_weather.gusts, sizeof g_weather.gusts);
            }
    }
    Record();
}

void Weather_Draw() { Draw(Effects_GetClock(), 0); }
void Weather_DrawReplay() { Draw(g_weather.replayClock, 1); }

// The heading of 2 selects the ball splash by its low bits and leaves the sprite practically
// unturned.
void Weather_AddBallSplash(const VECTOR4* position)
{
    if (position == nullptr) return;
    WEATHER_SPLASH* s = TakeSplash();
    *s = WEATHER_SPLASH{WEATHER_SPLASH_LIFE, Whole(position->x), Whole(position->z), 2};
}

void Weather_AddFootSplash(const VECTOR4* position, const VECTOR4* velocity, int32_t flag)
{
    if (!g_weather.rain || position == nullptr || velocity == nullptr) return;
    // Feet at 10 units a second or slower make no splash; written as a negated test, it also turns
    // away a speed that is not a number.
    if (!(velocity->x * velocity->x + velocity->y * velocity->y + velocity->z * velocity->z > kMinFootSpeedSquared)) return;
    const int32_t h = Math_Atan2ToAngle(velocity->x, velocity->z);
    // Setting the low bits to 3 and negating leaves 1 in them, or 0 when the flag takes off one
    // more: for an h of 0, -8191 gives kind 1 and -8192 kind 0. The cut to 16 bits drops whole
    // turns, so neither the angle nor the kind changes.
    const int32_t stored = -((h + 8191) | 3) - (flag ? 1 : 0);
    WEATHER_SPLASH* s = TakeSplash();
    *s = WEATHER_SPLASH{WEATHER_SPLASH_LIFE, Whole(position->x), Whole(position->z), static_cast<int16_t>(stored)};
}

void Weather_ApplyFog(CAMERA_VIEW* view)
{
    if (view == nullptr || !g_weather.rain) return;
    View_SetRange(view, g_weather.fogColour, g_weather.fog[0], g_weather.fog[1], g_weather.fog[2]);
}

uint32_t Weather_GetFogColour() { return g_weather.rain ? g_weather.fogColour : 0u; }

float Weather_GetWindWeight(const VECTOR4* p, int32_t replay)
{
    if (p == nullptr) return 0.0f;
    const float c = Weather_GetClock(replay);
    const WEATHER_GUST* ring = replay ? g_weather.replayGusts : g_weather.gusts;
    const float travel = (g_weather.windCos * p->x + g_weather.windSin * p->z + kGustOffset) / (kGustSpeed * g_weather.windStrength);
    for (int32_t i = 0; i < WEATHER_GUSTS; ++i) {
        const WEATHER_GUST& g = ring[i];
        const float b = (c - g.start) - travel;
        // Passes over gusts that have not arrived or have gone by, and unused slots, whose
        // duration is 0. The first match in ring order decides the result.
        if (!(b >= 0.0f && b <= g.duration) || !(g.duration > 0.0f)) continue;
        // The passing gust is spread over half a turn, so it swells from 0 and dies back to 0,
        // with a ripple on top. Halfway through, the sine is 1 and the ripple 0, so an amplitude
        // of 0.8 gives 0.72.
        const float f = AngleRadians(static_cast<int32_t>(32768.0f * b / g.duration));
        const float s = std::sin(f);
        float m = 0.9f * s * s + 0.1f * std::sin(4.0f * f);
        m = m < 0.0f ? 0.0f : (m > 1.0f ? 1.0f : m);
        return g.amplitude * m;
    }
    return 0.0f;
}

float Weather_GetClock(int32_t replay) { return replay ? g_weather.replayClock : Effects_GetClock(); }

int32_t Weather_CheckSplashRecord(const void* payload, uint32_t size)
{
    if (payload == nullptr || size < 5) return 0;
    // The ring keeps records in whole words: up to three bytes of padding follow the splashes.
    const uint8_t count = static_cast<const uint8_t*>(payload)[4];
    const uint32_t need = 5u + 8u * count;
    // Three splashes need 29 bytes, so sizes from 29 to 32 pass. The play function is given no
    // size and depends on this check.
    return count <= WEATHER_SPLASHES && size >= need && size <= ((need + 3u) & ~3u) ? 1 : 0;
}

int32_t Weather_CheckGustRecord(const void* payload, uint32_t size)
{
    return payload != nullptr && size == 4u + sizeof(WEATHER_GUST) * WEATHER_GUSTS ? 1 : 0;
}

void Weather_PlaySplashRecord(const void* earlier, const void* later, float blend)
{
    if (earlier == nullptr) return;
    const auto* a = static_cast<const uint8_t*>(earlier);
    float ca, cb;
    std::memcpy(&ca, a, 4);
    std::memcpy(&cb, later != nullptr ? static_cast<const uint8_t*>(later) : a, 4);
    // Only the clock is blended, which moves the rain and the gusts smoothly between records; the
    // splashes are those of the earlier record. Without a later record the clock stays at the
    // earlier one.
    g_weather.replayClock = ca + (cb - ca) * blend;
    const uint8_t count = a[4] <= WEATHER_SPLASHES ? a[4] : static_cast<uint8_t>(WEATHER_SPLASHES);
    // Slots beyond the count get a life of 0, which drawing skips.
    std::memset(g_weather.replaySplashes, 0, sizeof g_weather.replaySplashes);
    std::memcpy(g_weather.replaySplashes, a + 5, sizeof(WEATHER_SPLASH) * count);
}

void Weather_PlayGustRecord(const void* record)
{
    if (record == nullptr) return;
    // Skips the clock at the front of the record; replay time comes from the splash records.
    std::memcpy(g_weather.replayGusts, static_cast<const uint8_t*>(record) + 4, sizeof g_weather.replayGusts);
}
