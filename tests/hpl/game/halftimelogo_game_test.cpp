// The halftime sponsor logo in a game started by the game module over the sample folder: the
// director's actions load it from the halftime data set, open it with the sponsor's wipe, show it
// in place of the arena, pick its camera, close it and let the set go.
#include "common/code/arena/halftimelogo.h"

#include <gtest/gtest.h>

#include "host/os/os.h"

#include "common/code/arena/courtfloor.h"
#include "common/code/director/functions.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/replay/replayrecorder.h"
#include "gfx/model.h"
#include "hpl/code/game/gamedataset.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/overlay/banneroverlay.h"
#include "tests/support/game_fixture.h"
#include "tests/support/played_frame.h"
#include "tools/game/halftimelogowriter.h"

namespace {

using LOAD = void (*)(const char16_t*, const char16_t*);
using NAMED = void (*)(const char16_t*);
using ACTION = void (*)();
using CONDITION = int32_t (*)();

// Looks up the director's table entry for the id and casts its untyped function pointer to FN. The
// compiler can't check that cast, so FN must match the real signature of the function behind the
// id; LOAD, NAMED, ACTION and CONDITION cover the ids used here.
template <typename FN> FN Action(uint32_t id) { return reinterpret_cast<FN>(Director_GetFunction(id)->first); }

// Drives the logo through the director's numbered actions and steps the game by hand, so state
// moves on only when a test runs frames.
class HalftimeLogoGameTest : public InAGameTest {
protected:
    // Game frames at 60 a second while the condition holds (the set's archive loads on the file
    // thread).
    template <typename PRED> bool FramesWhile(PRED holds, int32_t limit = 3000)
    {
        MENU_CONTROLLER frames{};
        frames.frameTime = 1.0f / 60.0f;
        // The condition is tested before each frame, so one that is already false runs no frame at
        // all. The default limit of 3000 frames is 50 seconds of game time.
        for (int32_t f = 0; f < limit && holds(); ++f) {
            Lib_Update();
            Game_MenuUpdate(&frames);
            // The first 120 frames, two seconds of game time, run at full speed; after that each
            // frame sleeps a millisecond, so that a slow load gets real time and doesn't use up
            // the limit.
            if (f >= 120) Os_SleepMicroseconds(1000);
        }
        // Asks once more, so the result is false when the limit ran out with the condition still
        // holding. The predicate must therefore be harmless to call again.
        return !holds();
    }
    static uint32_t DrawOneFrame(void (*draw)() = Game_DrawScene) { return PlayedFrame_Primitives(draw); }
    // Action 92 answers 1 until the logo is ready, and also when no load is under way, so a load
    // that fails ends only at the frame limit and returns false.
    bool LoadLogo()
    {
        Action<LOAD>(91)(HALFTIMELOGO_SET, HALFTIMELOGO_SCENE);
        return FramesWhile([] { return Action<CONDITION>(92)() == 1; });
    }
};

TEST_F(HalftimeLogoGameTest, TheDirectorLoadsOpensShowsAndClosesTheSponsorLogo)
{
    const HALFTIME_LOGO_STATE* s = Halftime_GetLogo();
    EXPECT_EQ(s->state, HALFTIME_IDLE) << "a game starts without a logo";
    ASSERT_TRUE(LoadLogo());
    ASSERT_EQ(Halftime_IsLoaded(), 1);
    ASSERT_NE(s->scene, nullptr) << "the logo scene found in the halftime set";
    EXPECT_GT(GameDataSet_GetState()->holders, 0) << "the set is held while the logo may show";

    struct CAMERA_CASE {
        const char16_t* name;
        int32_t index;
    };
    // Recording is turned on first, so that the 0 expected after the start can only come from the
    // start itself.
    Replay_EnableRecording();
    Action<ACTION>(93)();
    ASSERT_EQ(s->state, HALFTIME_OPENING);
    EXPECT_EQ(s->camera, 0) << "the start takes the first camera";
    EXPECT_EQ(Halftime_IsOpeningTransitionPlaying(), 1) << "the sponsor wipe of the sample folder opens it";
    EXPECT_EQ(Replay_IsRecordingEnabled(), 0) << "nothing of the logo goes into a replay";
    EXPECT_EQ(BannerOverlay_IsFree(), 0) << "the league banner waits";
    EXPECT_EQ(Halftime_IsSequenceActive(), 0) << "the arena still draws under the opening wipe";
    for (const CAMERA_CASE& c : {CAMERA_CASE{HALFTIMELOGO_CAMERAS[1], 1}, CAMERA_CASE{u"no_such_camera", -1},
                                 CAMERA_CASE{nullptr, -1}, CAMERA_CASE{HALFTIMELOGO_CAMERAS[0], 0}}) {
        Action<NAMED>(95)(c.name);
        EXPECT_EQ(s->camera, c.index) << (c.name != nullptr ? "named" : "no name");
    }
    // The loop ends on camera 0; this leaves the second camera picked for the frames drawn below.
    Action<NAMED>(95)(HALFTIMELOGO_CAMERAS[1]);

    ASSERT_TRUE(FramesWhile([s] { return s->state == HALFTIME_OPENING; }, 600)) << "the wipe plays to its end";
    ASSERT_EQ(s->state, HALFTIME_SHOWING);
    EXPECT_EQ(Halftime_IsOpeningTransitionPlaying(), 0) << "the opening wipe has gone";
    const float before = s->scene->time;
    // Stops at the first frame that changes the time, ten at most. A step backwards would end the
    // wait too, which is why the next check asks for a greater value.
    ASSERT_TRUE(FramesWhile([s, before] { return s->scene->time == before; }, 10));
    EXPECT_GT(s->scene->time, before) << "the logo plays on its own timeline while shown";

    // The game's scene draw skips the arena and the device draws the logo from its camera.
    const uint32_t floors = Floor_GetState()->floorDraws;
    EXPECT_GT(DrawOneFrame(Halftime_Draw), 0u) << "the logo's own draw reaches the device";
    DrawOneFrame();
    EXPECT_EQ(Floor_GetState()->floorDraws, floors) << "no floor behind the logo";

    Action<ACTION>(94)();
    EXPECT_EQ(s->state, HALFTIME_CLOSING);
    EXPECT_EQ(Replay_IsRecordingEnabled(), 1) << "recording comes back";
    EXPECT_EQ(BannerOverlay_IsFree(), 1) << "and the banner";
    EXPECT_EQ(GameDataSet_GetState()->holders, 0) << "the set is let go";
    EXPECT_EQ(Halftime_IsSequenceActive(), 1) << "the logo stays under the closing wipe";
    ASSERT_TRUE(FramesWhile([s] { return s->state == HALFTIME_CLOSING; }, 600));
    EXPECT_EQ(s->state, HALFTIME_IDLE);
    EXPECT_EQ(s->scene, nullptr) << "the closed logo is forgotten";
    // The count is taken afresh after the closing wipe, since its frames are not part of this
    // check; a single scene draw must then add exactly one floor.
    const uint32_t idle = Floor_GetState()->floorDraws;
    DrawOneFrame();
    EXPECT_EQ(Floor_GetState()->floorDraws, idle + 1) << "the arena draws again";
}

TEST_F(HalftimeLogoGameTest, StartAndEndOutsideTheirStatesChangeNothing)
{
    const HALFTIME_LOGO_STATE* s = Halftime_GetLogo();
    Action<ACTION>(93)();
    EXPECT_EQ(s->state, HALFTIME_IDLE) << "no start without a logo";
    Action<ACTION>(94)();
    EXPECT_EQ(s->state, HALFTIME_IDLE) << "no end while idle";
    // Action 90 is checked straight after the call, with no frames run in between, unlike the load
    // through 91.
    Action<LOAD>(90)(u"no_such_package", HALFTIMELOGO_SCENE);
    EXPECT_EQ(s->state, HALFTIME_IDLE) << "a direct load that finds nothing leaves the state";
    EXPECT_EQ(Action<CONDITION>(92)(), 1);

    ASSERT_TRUE(LoadLogo());
    // An end before the start closes without ever showing, and leaves recording as it was.
    Replay_DisableRecording();
    Action<ACTION>(94)();
    EXPECT_EQ(s->state, HALFTIME_CLOSING);
    EXPECT_EQ(Replay_IsRecordingEnabled(), 0) << "the logo never turned recording off, so it does not turn it on";
    Action<ACTION>(94)();
    EXPECT_EQ(s->state, HALFTIME_CLOSING) << "a second end does nothing";
    Replay_EnableRecording();
}

TEST_F(HalftimeLogoGameTest, TheGameUnloadLetsTheLoadedLogoGo)
{
    ASSERT_TRUE(LoadLogo());
    Action<ACTION>(93)();
    // No frame runs after the start, so the unload meets the logo while it is still opening and
    // must bring it to idle without a closing wipe.
    Game_Unload();
    EXPECT_EQ(Halftime_GetLogo()->state, HALFTIME_IDLE);
    EXPECT_EQ(Halftime_GetLogo()->scene, nullptr);
    EXPECT_EQ(Halftime_GetLogo()->holdsSet, 0);
}

}  // namespace
