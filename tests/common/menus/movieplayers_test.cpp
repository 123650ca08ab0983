// The backdrop movie players over writer-made movie archives: the loader set starts nothing, a
// single-movie set loops its movie on both screens, a stop lets the slots fall idle, and a slot
// still busy with the last set is left alone by the next start.
#include "common/code/menus/movieplayers.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "common/code/menus/menuresources.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_fixture.h"
#include "tools/frontend/frontendwriter.h"

namespace {

// The movies' clock: one front-end frame of 1/60 s per step.
int64_t g_ticks = 0;
int64_t ReadTicks() { return g_ticks; }
void Step()
{
    g_ticks += Time_TicksPerSecond() / 60;
    Lib_Update();
    MoviePlayers_Update();
}

class MoviePlayersTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        MovieHandler_Register();
        Movie_SetTickSource(ReadTicks);
        ASSERT_EQ(Movie_StartModule(), 1);
        for (int32_t set = 0; set < MOVIE_SET_COUNT; ++set) {
            screens[set] = Definition(u"Screen");
            screens[set].movieSet = set;
        }
        ASSERT_GT(Start(&screens[MOVIE_SET_LOADER]), 0);
        ASSERT_TRUE(engine.Load(LeftArchive().WriteStatic(), MOVIE_PACKAGE_LEFT));
        ASSERT_TRUE(engine.Load(FrontEndWriter_MovieArchive(1, 4).WriteStatic(), MOVIE_PACKAGE_RIGHT));
    }
    void TearDown() override
    {
        MoviePlayers_StopAll();
        MoviePlayers_WaitIdle();
        Movie_StopModule();
        Movie_SetTickSource(nullptr);
        MovieHandler_Unregister();
        MenuFixture::TearDown();
    }
    virtual ARCHIVE_WRITER LeftArchive() { return FrontEndWriter_MovieArchive(0, 4); }
    static int32_t State(int32_t slot) { return MoviePlayer_Get(slot)->state; }
    // Front-end frames (the engine update, then the players) until the slot plays, at most n.
    static bool RunUntilPlaying(int32_t slot, int32_t n = 600)
    {
        for (int32_t i = 0; i < n; ++i) {
            Step();
            if (MoviePlayer_GetTexture(slot) != nullptr) return true;
        }
        return false;
    }

    MENU_DEFINITION screens[MOVIE_SET_COUNT]{};
    LAYOUT_TEST_ENGINE engine;
};

TEST_F(MoviePlayersTest, TheLoaderSetStartsNothing)
{
    MoviePlayers_Start(Controller());
    for (int32_t i = 0; i < 10; ++i) MoviePlayers_Update();
    for (int32_t slot = 0; slot < MOVIE_PLAYER_SLOTS; ++slot) {
        EXPECT_EQ(State(slot), MOVIE_PLAYER_IDLE) << slot;
        EXPECT_EQ(MoviePlayer_GetTexture(slot), nullptr);
    }
}

TEST_F(MoviePlayersTest, ASingleMovieSetLoopsItsMovieOnBothScreensUntilAStop)
{
    Menu_GotoRoot(Controller(), &screens[5]);
    MoviePlayers_Start(Controller());
    EXPECT_EQ(MoviePlayer_Get(0)->name, 0x70F136A7u);
    EXPECT_EQ(MoviePlayer_Get(1)->name, 0x15B2F9A2u);
    ASSERT_TRUE(RunUntilPlaying(0)) << "the left screen shows its movie";
    ASSERT_TRUE(RunUntilPlaying(1));
    EXPECT_EQ(State(2), MOVIE_PLAYER_IDLE) << "no screen starts slot 2";
    // The movie (four frames at 30 a second) ends and the same one opens again within the frame.
    const int32_t opens = MoviePlayer_Get(0)->opens;
    for (int32_t i = 0; i < 30; ++i) Step();
    EXPECT_GE(MoviePlayer_Get(0)->opens, opens + 2) << "it loops";
    EXPECT_NE(MoviePlayer_GetTexture(0), nullptr) << "and still shows a picture";
    EXPECT_EQ(MoviePlayer_Get(0)->name, 0x70F136A7u);

    MoviePlayers_StopAll();
    EXPECT_EQ(MoviePlayer_GetTexture(0), nullptr) << "a stop hides the screen at once";
    MoviePlayers_WaitIdle();
    for (int32_t i = 0; i < 30; ++i) MoviePlayers_Update();
    EXPECT_EQ(State(0), MOVIE_PLAYER_IDLE) << "with its playlist emptied the slot stays idle";
    EXPECT_EQ(State(1), MOVIE_PLAYER_IDLE);
}

TEST_F(MoviePlayersTest, ASlotStillBusyWithTheLastSetIsLeftAlone)
{
    Menu_GotoRoot(Controller(), &screens[5]);
    MoviePlayers_Start(Controller());
    ASSERT_TRUE(RunUntilPlaying(0));
    Menu_GotoRoot(Controller(), &screens[7]);
    MoviePlayers_Start(Controller());
    EXPECT_EQ(MoviePlayer_Get(0)->name, 0x70F136A7u) << "only idle slots start";
    EXPECT_EQ(MoviePlayer_Get(1)->name, 0x15B2F9A2u);
}

// The input step starts the players every frame: the last set's movie is stopped and the new
// screen's set plays in its place; a screen of the loader set is left with no movie.
TEST_F(MoviePlayersTest, AnotherSetsScreenStopsTheLastSetsMovieAndPlaysItsOwn)
{
    Menu_GotoRoot(Controller(), &screens[5]);
    MoviePlayers_Start(Controller());
    ASSERT_TRUE(RunUntilPlaying(0));
    const NAME_HASH wanted = MoviePlayers_GetSet(0, 7)[0];
    ASSERT_NE(wanted, MoviePlayer_Get(0)->name);
    Menu_GotoRoot(Controller(), &screens[7]);
    bool changed = false;
    for (int32_t i = 0; i < 600 && !changed; ++i) {
        MoviePlayers_Start(Controller());
        Step();
        changed = MoviePlayer_Get(0)->name == wanted && MoviePlayer_GetTexture(0) != nullptr;
    }
    EXPECT_TRUE(changed) << "the left screen plays the new set's first movie";

    Menu_GotoRoot(Controller(), &screens[MOVIE_SET_LOADER]);
    for (int32_t i = 0; i < 10; ++i) {
        MoviePlayers_Start(Controller());
        Step();
    }
    for (int32_t slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(State(slot), MOVIE_PLAYER_IDLE) << "the loader screen shows no movie, slot " << slot;
        EXPECT_EQ(MoviePlayer_GetTexture(slot), nullptr);
    }
}

// A left archive whose movie claims more bytes than the archive gives it (a damaged file).
class DamagedMovieTest : public MoviePlayersTest {
protected:
    ARCHIVE_WRITER LeftArchive() override
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        std::vector<uint8_t> movie = FrontEndWriter_MovieResource(0x70F136A7u, 4);
        const uint32_t claimed = static_cast<uint32_t>(movie.size()) * 4u;
        std::memcpy(movie.data(), &claimed, 4);
        w.SetData(w.AddResource(0x70F136A7u, MOVIE_RESOURCE_TYPE), dram, movie);
        return w;
    }
};

TEST_F(DamagedMovieTest, AMovieCountingPastItsResourceLeavesItsSlotIdleAndTheOtherScreenPlays)
{
    Menu_GotoRoot(Controller(), &screens[5]);
    MoviePlayers_Start(Controller());
    ASSERT_TRUE(RunUntilPlaying(1)) << "the right screen's movie is sound";
    for (int32_t i = 0; i < 30; ++i) Step();
    EXPECT_EQ(MoviePlayer_GetTexture(0), nullptr) << "nothing is read past the left movie's bytes";
    EXPECT_NE(State(0), MOVIE_PLAYER_READY);
}

}  // namespace
