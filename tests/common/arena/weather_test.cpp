// Rain, gusts and splashes on an outdoor court: the weather option makes it rain there and only
// there, footsteps and the ball leave splashes that age away, the pool of 32 gives up its oldest,
// the streaks draw round the camera, gusts start with or without rain, and the replay records
// bring splashes and gusts back; stored records of a wrong size are refused.
#include "common/code/arena/weather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/arena/effects.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "gfx/devobj.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "tests/common/arena/arenafx_fixture.h"
#include "tests/support/engine_resources.h"
#include "tests/support/game_settings.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenafxwriter.h"
#include "zqresource/context.h"

namespace {

// Starts the weather through the effects driver and reads the result from the weather state. Start
// fills the game settings and then runs Effects_Init; the tests move time with Effects_Update and
// draw with Effects_Draw or Weather_DrawReplay. Tests that need rain or splash pictures call
// LoadTextures before Start. TearDown stops the effects before their textures are unloaded, and
// unloads the textures before their handler goes.
class WeatherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        Rand_GlobalSeed(1);  // as the program's start seeds the shared generator
        DEVICE_OBJECT_PUSHER none{};
        DeviceObject_SetPusher(&none);
        Texture_RegisterResourceHandler(Resource_GetGlobal());
        View_ModuleInit();
        GameSettingsTest_Reset();
        // Rain is expected on a court of kind 3 and not on one of kind 0.
        outdoor.kind = 3;
        indoor.kind = 0;
        ArenaFxTest_MakeView(&view, VECTOR4{0.0f, 300.0f, -1200.0f, 1.0f}, VECTOR4{0.0f, 0.0f, 0.0f, 1.0f});
    }
    void TearDown() override
    {
        Effects_Shutdown();
        textures.Unload();
        Texture_UnregisterResourceHandler();
        GameSettingsTest_Reset();
        View_ModuleShutdown();
    }
    void LoadTextures() { textures.Load(ArenaFxWriter_AddWeatherTextures); }
    // The driver (and with it the weather) started on an arena with the weather option given.
    void Start(ARENA_RECORD* arena, int32_t weather, int32_t night = 0)
    {
        // The settings must be complete before Effects_Init, because the weather state it builds
        // has to reflect them.
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->arena = arena;
        s->weather = weather;
        s->timeOfDay = night;
        Effects_Init();
    }
    // A slot whose life is 0 or less counts as free.
    static int32_t LiveSplashes()
    {
        int32_t n = 0;
        for (const WEATHER_SPLASH& s : Weather_GetState()->splashes) n += s.life > 0;
        return n;
    }

    ARENA_RECORD outdoor{}, indoor{};
    alignas(16) CAMERA_VIEW view;
    ARENAFX_TEXTURES textures{0x5A5A0F2Bu};
};

TEST_F(WeatherTest, ItRainsOnlyOnAnOutdoorCourtWithTheWeatherOptionAndTheFogDarkensAtNight)
{
    ASSERT_NO_FATAL_FAILURE(LoadTextures());
    struct CASE {
        const char* what;
        bool outdoorCourt;
        int32_t weather, night;
        int32_t rain;
        uint32_t fog;
    };
    // Night changes the fog and not the rain: the low three bytes fall from 80 80 86 to 26 26 28
    // hex while the top byte stays FF. Without rain the colour is plain 0.
    const CASE cases[] = {
        {"outdoor, rain option", true, 1, 0, 1, 0xFF808086u},
        {"outdoor, rain option, night", true, 1, 1, 1, 0xFF262628u},
        {"outdoor, dry", true, 0, 0, 0, 0u},
        {"indoor, rain option", false, 1, 0, 0, 0u},
    };
    for (const CASE& c : cases) {
        Start(c.outdoorCourt ? &outdoor : &indoor, c.weather, c.night);
        const WEATHER_STATE* w = Weather_GetState();
        EXPECT_EQ(w->rain, c.rain) << c.what;
        EXPECT_EQ(Weather_GetFogColour(), c.fog) << c.what;
        EXPECT_EQ(w->dropCount, c.rain ? WEATHER_DROPS : 0) << c.what;
        // The wind is checked in the dry cases too, since gusts need it without rain.
        EXPECT_FLOAT_EQ(w->windStrength, 0.8f);
        EXPECT_GE(w->windDirection, 0);
        EXPECT_LE(w->windDirection, 65536);
        if (c.rain) {
            EXPECT_EQ(w->splashFrameCounts[0], ARENAFX_WRITER_RAIN_SPLASH_FRAMES);
            // Index 2 is also the kind that a ball splash carries in its heading.
            EXPECT_EQ(w->splashFrameCounts[2], ARENAFX_WRITER_BALL_SPLASH_FRAMES);
            EXPECT_NE(w->streakTexture, nullptr);
            for (const WEATHER_DROP& d : w->drops) {
                const float speed = std::sqrt(d.velocity.x * d.velocity.x + d.velocity.y * d.velocity.y + d.velocity.z * d.velocity.z);
                // Half a unit either way allows for rounding in the square root and the stored
                // components.
                EXPECT_GE(speed, 1300.0f - 0.5f);
                EXPECT_LE(speed, 1500.0f + 0.5f);
                // A drop of speed 1400 must fall faster than 1120, which leaves at most 840 for
                // the sideways part (0.6 of the speed).
                EXPECT_LT(d.velocity.y, -0.8f * speed) << "falling, slanted by the wind";
                const float streak = std::sqrt(d.streak.x * d.streak.x + d.streak.y * d.streak.y + d.streak.z * d.streak.z);
                EXPECT_NEAR(streak, WEATHER_STREAK_LENGTH, 1e-2f);
                EXPECT_GT(d.streak.y, 0.0f) << "the streak trails upwards";
            }
            // The fog is applied to a copy, so the fixture's view reaches the next case unchanged.
            alignas(16) CAMERA_VIEW fogged = view;
            Weather_ApplyFog(&fogged);
            EXPECT_EQ(fogged.range.colour, c.fog);
            EXPECT_FLOAT_EQ(fogged.range.value, 0.94f);
            EXPECT_FLOAT_EQ(fogged.range.start, 4000.0f);
            EXPECT_FLOAT_EQ(fogged.range.end, 40000.0f);
        }
        // Each case starts from a stopped driver. After the last one TearDown shuts it down again,
        // so a second shutdown has to be harmless.
        Effects_Shutdown();
    }
}

TEST_F(WeatherTest, FootstepsAndTheBallLeaveSplashesThatAgeAwayAndTheOldestGivesWay)
{
    ASSERT_NO_FATAL_FAILURE(LoadTextures());
    Start(&outdoor, 1);
    const WEATHER_STATE* w = Weather_GetState();
    const VECTOR4 at{123.7f, 0.0f, -456.2f, 1.0f};
    const VECTOR4 slow{6.0f, 0.0f, 8.0f, 0.0f};  // exactly 10 units a second: no splash
    // The speed is the root of 36 + 64, so the limit itself still counts as too slow.
    Weather_AddFootSplash(&at, &slow, 0);
    EXPECT_EQ(LiveSplashes(), 0);
    const VECTOR4 run{0.0f, 0.0f, 300.0f, 0.0f};
    Weather_AddFootSplash(&at, &run, 0);
    Weather_AddFootSplash(&at, &run, 1);
    Weather_AddBallSplash(&at);
    ASSERT_EQ(LiveSplashes(), 3);
    EXPECT_EQ(w->splashes[0].life, WEATHER_SPLASH_LIFE);
    // Positions are stored as whole numbers cut toward zero: 123.7 becomes 123 and -456.2 becomes
    // -456, where rounding down would give -457.
    EXPECT_EQ(w->splashes[0].x, 123);
    EXPECT_EQ(w->splashes[0].z, -456);
    // The low two bits of the heading hold the kind of splash, so they are masked out here. The
    // ball's heading is compared whole, because nothing but its kind is set.
    EXPECT_EQ(w->splashes[0].heading & 3, 1) << "a plain step";
    EXPECT_EQ(w->splashes[1].heading & 3, 0) << "a flagged step";
    EXPECT_EQ(w->splashes[2].heading, 2) << "the ball's";
    // A splash lives 0.75 s.
    Effects_Update(0.5f);
    // Losing 150 in half a second is 300 a second. The full 0.75 s therefore takes 225, which
    // empties all three splashes.
    EXPECT_EQ(w->splashes[0].life, WEATHER_SPLASH_LIFE - 150);
    Effects_Update(0.25f);
    EXPECT_EQ(LiveSplashes(), 0);
    // A full pool gives up the splash with the least life.
    for (int32_t i = 0; i < WEATHER_SPLASHES; ++i) {
        const VECTOR4 p{static_cast<float>(i), 0.0f, 0.0f, 1.0f};
        Weather_AddBallSplash(&p);
        // At 300 a second each pass costs about 3 life. The whole loop lasts 0.32 s, well under a
        // splash's 0.75 s, so none has died when the pool is full.
        Effects_Update(0.01f);  // each older than the next
    }
    ASSERT_EQ(LiveSplashes(), WEATHER_SPLASHES);
    const VECTOR4 last{999.0f, 0.0f, 0.0f, 1.0f};
    Weather_AddBallSplash(&last);
    EXPECT_EQ(w->splashes[0].x, 999) << "the 33rd replaced the first, the oldest";
    EXPECT_EQ(w->splashes[0].life, WEATHER_SPLASH_LIFE);
    // The neighbouring slot still holds its own splash, so one new splash displaces just one old
    // one.
    EXPECT_EQ(w->splashes[1].x, 1);
}

TEST_F(WeatherTest, StreaksAndSplashesDrawRoundTheCameraOnlyWhileItRains)
{
    ASSERT_NO_FATAL_FAILURE(LoadTextures());
    Start(&outdoor, 1);
    const VECTOR4 at{0.0f, 0.0f, 0.0f, 1.0f};
    Weather_AddBallSplash(&at);
    // A tenth of a second ages the splash but leaves it alive for the draw.
    Effects_Update(0.1f);
    Effects_Draw();
    const WEATHER_STATE* w = Weather_GetState();
    // Both limits are loose because the drops' places are random: some must be in view, but not
    // the whole set.
    EXPECT_GT(w->streaksDrawn, 20) << "the box round the eye, in front of it";
    EXPECT_LT(w->streaksDrawn, WEATHER_DROPS) << "not those behind";
    EXPECT_EQ(w->splashSpritesDrawn, 2) << "the ball splash's two frames at its age";
    EXPECT_FLOAT_EQ(w->eye.z, -1200.0f);
    Effects_Shutdown();
    Start(&outdoor, 0);
    // The splash is offered on the dry court as well, so the zero sprite count below is not merely
    // for want of a request.
    Weather_AddBallSplash(&at);
    Effects_Update(0.1f);
    Effects_Draw();
    // The pointer was taken before the restart, so the state must stay at the same address through
    // Effects_Shutdown and Effects_Init.
    EXPECT_EQ(w->streaksDrawn, 0);
    EXPECT_EQ(w->splashSpritesDrawn, 0);
}

TEST_F(WeatherTest, GustsStartWithoutRainAndSweepAcrossTheCourt)
{
    // No textures are loaded here, as a dry court starts without them.
    Start(&outdoor, 0);
    const WEATHER_STATE* w = Weather_GetState();
    int32_t frames = 0;
    // A duration of 0 marks a ring slot that has held no gust yet. The limit of 6000 frames at a
    // thirtieth of a second gives a gust 200 seconds to appear.
    while (w->gusts[w->gustIndex].duration == 0.0f && frames < 6000) {
        Effects_Update(1.0f / 30.0f);
        ++frames;
    }
    ASSERT_LT(frames, 6000) << "a gust started on a dry court";
    const int32_t slot = w->gustIndex;
    // The gust is copied because the ring may reuse its slot while the loop below is still
    // running.
    const WEATHER_GUST g = w->gusts[slot];
    EXPECT_GE(g.amplitude, 0.5f);
    EXPECT_LE(g.amplitude, 1.0f);
    // The duration scales with the strength: a gust of amplitude 0.5 lasts 1 to 5 seconds, one of
    // amplitude 1 lasts 2 to 10.
    EXPECT_GE(g.duration, 2.0f * g.amplitude);
    EXPECT_LE(g.duration, 10.0f * g.amplitude);
    // The front reaches a point (10000 + its distance along the wind) / 800 seconds after the start.
    const VECTOR4 centre{0, 0, 0, 1};
    // The centre lies at distance 0 along the wind, so the front needs 10000 / 800 = 12.5 seconds
    // to reach it.
    const float arrival = g.start + 10000.0f / 800.0f;
    float peak = 0.0f;
    // The local time moves in the same 0.1 s steps as the effects clock, and the loop runs until a
    // second after the gust has passed.
    for (float t = Effects_GetClock(); t < arrival + g.duration + 1.0f; t += 0.1f) {
        Effects_Update(0.1f);
        const float weight = Weather_GetWindWeight(&centre, 0);
        EXPECT_GE(weight, 0.0f);
        EXPECT_LE(weight, g.amplitude + 1e-5f);
        // The margin of 0.2 s is two steps, which keeps rounding in the summed clock from failing
        // a sample close to the front.
        if (Effects_GetClock() < arrival - 0.2f) {
            EXPECT_EQ(weight, 0.0f) << "before the front";
        }
        peak = weight > peak ? weight : peak;
        // A changed start means the slot now holds another gust, and the limits taken from g no
        // longer describe it.
        if (w->gusts[slot].start != g.start) break;  // the ring came round to its slot again
    }
    // Samples are 0.1 s apart and may miss the true top, so 30 percent of the amplitude is enough.
    EXPECT_GT(peak, 0.3f * g.amplitude);
}

TEST_F(WeatherTest, ReplayRecordsBringSplashesAndGustsBackAndWrongSizesAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(LoadTextures());
    Start(&outdoor, 1);
    struct SIZE_CASE {
        uint8_t count;
        uint32_t size;
        int32_t ok;
    };
    // A record is 5 bytes and 8 more for each splash, and its size may be rounded up to a multiple
    // of 4. Two splashes take 21 bytes, or 24 padded; 20 is too short and 25 too long. A count of
    // 33 is refused even at its matching size, because the pool holds 32.
    for (const SIZE_CASE& c : {SIZE_CASE{0, 5, 1}, SIZE_CASE{0, 8, 1}, SIZE_CASE{2, 21, 1}, SIZE_CASE{2, 24, 1},
                               SIZE_CASE{2, 20, 0}, SIZE_CASE{2, 25, 0}, SIZE_CASE{33, 5 + 8 * 33, 0}, SIZE_CASE{255, 5, 0}}) {
        // The buffer has at least 5 bytes so that the count at offset 4 can be written.
        std::vector<uint8_t> r(c.size < 5 ? 5 : c.size, 0);
        r[4] = c.count;
        EXPECT_EQ(Weather_CheckSplashRecord(r.data(), c.size), c.ok) << int(c.count) << " splashes in " << c.size;
    }
    EXPECT_EQ(Weather_CheckSplashRecord(nullptr, 5), 0);
    std::vector<uint8_t> gustBytes(76, 0);
    EXPECT_EQ(Weather_CheckGustRecord(gustBytes.data(), 76), 1);
    // The gust record has one exact size, without the padding that splash records may have.
    EXPECT_EQ(Weather_CheckGustRecord(gustBytes.data(), 75), 0);

    // Two splash records: the clock blends, the earlier record's splashes show.
    auto record = [](float clock, const std::vector<WEATHER_SPLASH>& s) {
        std::vector<uint8_t> r(5 + 8 * s.size());
        std::memcpy(r.data(), &clock, 4);
        r[4] = static_cast<uint8_t>(s.size());
        // The splashes are copied as raw 8-byte structures, starting at the unaligned offset 5.
        std::memcpy(r.data() + 5, s.data(), 8 * s.size());
        return r;
    };
    const std::vector<uint8_t> a = record(10.0f, {{200, 5, 6, 2}, {100, -7, 8, 1}}), b = record(10.5f, {{190, 5, 6, 2}});
    // Halfway between 10.0 and 10.5 the clock reads 10.25. The first splash keeps life 200 from
    // the earlier record and is not blended toward the 190 of the later one.
    Weather_PlaySplashRecord(a.data(), b.data(), 0.5f);
    const WEATHER_STATE* w = Weather_GetState();
    EXPECT_FLOAT_EQ(Weather_GetClock(1), 10.25f);
    EXPECT_EQ(w->replaySplashes[0].life, 200);
    EXPECT_EQ(w->replaySplashes[1].x, -7);
    // The record has two splashes, so the slot after them must be empty.
    EXPECT_EQ(w->replaySplashes[2].life, 0);
    // This test adds no live splash, so the sprites drawn must come from the replay records.
    Weather_DrawReplay();
    EXPECT_GT(w->splashSpritesDrawn, 0);
    // The gust record fills the replay ring.
    const WEATHER_GUST gust{10.0f, 0.75f, 5.0f};
    // The gusts begin after the record's first 4 bytes. This one starts at 10 s with amplitude
    // 0.75 and lasts 5 s.
    std::memcpy(gustBytes.data() + 4, &gust, sizeof gust);
    Weather_PlayGustRecord(gustBytes.data());
    EXPECT_FLOAT_EQ(w->replayGusts[0].amplitude, 0.75f);
    const VECTOR4 centre{0, 0, 0, 1};
    // The front would reach the centre at 10 + 12.5 = 22.5 s, while the replay clock stands at
    // 10.25 s. The last argument, 1, selects the replay gusts and clock.
    EXPECT_EQ(Weather_GetWindWeight(&centre, 1), 0.0f) << "10.25 s: the front is still far off";
}

}  // namespace
