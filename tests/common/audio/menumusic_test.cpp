// Menu music by context over the jukebox and the sample folder's music lists: the list and volume
// group of each context, the user-list option, the fade of the menu music level and the pause.
#include "common/code/audio/menumusic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/audio/voice.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/shell/jukebox.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/hash.h"
#include "tests/hpl/audio/music_fixture.h"

namespace {

// Each test starts with the sample lists loaded, the user-list option off and the menu music
// freshly initialised. Tests choose a context and then look at three places: the jukebox's list
// and volume group, the entry at the front of the music voice's queue, and the option words in the
// game settings.
class MenuMusic : public AudioFixture {
public:
    void SetUp() override
    {
        AudioFixture::SetUp();
        // The lists have to be there before MenuMusic_Init, which opens its voice on their format.
        // The macro is needed because a fatal assertion inside a helper returns only from that
        // helper, and SetUp would otherwise carry on without the music.
        ASSERT_NO_FATAL_FAILURE(MusicFixture_Load(this, 0xA0D10078u));
        VolumeGroups_Init();
        SetOption(MENU_MUSIC_OPTION_USER_LIST, 0);
        MenuMusic_Init();
        ASSERT_NE(MenuMusic_GetVoicePool()->head, nullptr) << "the voice opened on the lists' format";
    }
    void TearDown() override
    {
        // The music is sent to the silent context and updated once before the shutdown. The
        // options live in the global game settings, so they are zeroed for whatever test runs
        // next.
        MenuMusic_SelectContext(0);
        MenuMusic_Update(0.0f);
        MenuMusic_Shutdown();
        for (int32_t offset : {MENU_MUSIC_OPTION_USER_LIST, MENU_MUSIC_OPTION_USER_LIST_APPLIED, MENU_MUSIC_OPTION_CHANGED})
            SetOption(offset, 0);
        VolumeGroups_Shutdown();
        AudioFixture::TearDown();
    }
    // The options are a block of bytes addressed by offset. The 4-byte copy avoids casting an
    // address inside it to an int32_t pointer.
    static void SetOption(int32_t offset, int32_t v) { std::memcpy(GameSettings_GetOptions() + offset, &v, 4); }
    static int32_t Option(int32_t offset)
    {
        int32_t v;
        std::memcpy(&v, GameSettings_GetOptions() + offset, 4);
        return v;
    }
    static std::u16string List() { return Jukebox_GetContext(Jukebox_GetState()->context)->name; }
    static const AUDIO_STREAM_BANK* Bank(const char16_t* name)
    {
        // The bank is looked up by the hash of its name, and the tests compare the pointer found
        // here with the one in the voice's queue. They check that it is the same resource, not
        // just an equal one.
        return static_cast<const AUDIO_STREAM_BANK*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), RESOURCE_TYPE_AUSB, nullptr, 0}));
    }
    // The list the music voice was given last.
    const AUDIO_STREAM_BANK* Playing() const
    {
        // The pool's head is used without a test because SetUp asserts that it exists. An idle
        // voice or an empty queue gives null, so no entry that has already been played is
        // reported.
        const SOUND_VOICE* v = MenuMusic_GetVoicePool()->head;
        return v->busy && v->queue.count > 0 ? v->queue.entries[0].bank.segment.bank : nullptr;
    }
};

TEST_F(MenuMusic, EachContextSetsTheJukeboxsListAndGroup)
{
    struct CASE {
        int32_t context;
        const char16_t* list;  // null: the jukebox stopped
        const VOLUME_GROUP* group;
        const char16_t* bank;  // what plays
    };
    // The rows run in order with no reset between them, so each one also checks the change from
    // the context before. Contexts 5 and 6 share a list but not a volume group, and so do 9 and 8.
    // Context 2 gets UserList here because no front end music has been prepared.
    const CASE cases[] = {
        {7, u"DunkContestMusic", EventMusicGroup(), u"dcmusic"},
        {5, u"StreetMusic", StreetMusicGroup(), u"jukeboxmusic"},
        {6, u"StreetMusic", EventMusicGroup(), u"jukeboxmusic"},
        {9, u"QuickGameLoading", EventMusicGroup(), u"loadm"},
        {8, u"QuickGameLoading", MenuMusicGroup3(), u"loadm"},
        {3, nullptr, ArenaMusicGroup(), nullptr},
        {2, u"UserList", MenuMusicGroup(), nullptr},  // an empty playlist plays nothing
        {12, u"UserList", MenuMusicGroup(), nullptr},
        {0, nullptr, MenuMusicGroup(), nullptr},
    };
    for (const CASE& c : cases) {
        MenuMusic_SetContext(c.context);
        EXPECT_EQ(MenuMusic_GetContext(), c.context);
        EXPECT_EQ(Jukebox_GetState()->volumeSource, c.group) << c.context;
        // A null list means that the context stops the jukebox. The name is not compared then,
        // since no particular list is expected.
        if (c.list != nullptr) {
            EXPECT_EQ(List(), std::u16string(c.list)) << c.context;
        }
        EXPECT_EQ(Jukebox_IsPlaying(), c.bank != nullptr ? 1 : 0) << c.context;
        if (c.bank != nullptr) {
            EXPECT_EQ(Playing(), Bank(c.bank)) << c.context;
        }
    }
    // The last row left context 0 in force, and that is what this line asks about.
    EXPECT_EQ(MenuMusic_IsEventContext(), 0);
    MenuMusic_SetContext(7);
    EXPECT_EQ(MenuMusic_IsEventContext(), 1);
    EXPECT_EQ(MenuMusic_IsNotContext1(), 1);
}

TEST_F(MenuMusic, TheUserListOptionSwapsTheStreetAndEventListsAtTheNextUpdate)
{
    MenuMusic_SetContext(5);
    EXPECT_EQ(List(), u"StreetMusic");
    // SetUp leaves the option at 0, so the three toggles make it 1, 0 and 1. The list follows at
    // the update and not at the toggle.
    for (const char16_t* expected : {u"UserList", u"StreetMusic", u"UserList"}) {
        EXPECT_EQ(MenuMusic_ToggleUserListSetting(0, 0), 1);
        MenuMusic_Update(1.0f / 60.0f);
        EXPECT_EQ(List(), std::u16string(expected));
        EXPECT_EQ(Option(MENU_MUSIC_OPTION_CHANGED), 1) << "the application changed something";
        EXPECT_EQ(Option(MENU_MUSIC_OPTION_USER_LIST_APPLIED), MenuMusic_GetUserListSetting());
        // The flag is cleared so that the next pass sees only the change made by its own update.
        SetOption(MENU_MUSIC_OPTION_CHANGED, 0);
    }
    // After an odd number of toggles the option is still on, and the checks of contexts 6 and 7
    // depend on that.
    MenuMusic_SetContext(6);
    EXPECT_EQ(List(), u"UserList") << "the event context follows the option too";
    MenuMusic_SetContext(7);
    EXPECT_EQ(List(), u"DunkContestMusic") << "context 7 always plays its own list";
    MenuMusic_Update(1.0f / 60.0f);
    EXPECT_EQ(Option(MENU_MUSIC_OPTION_CHANGED), 0) << "an unchanged option changes nothing";
}

TEST_F(MenuMusic, AFadeLowersTheMenuMusicLevelLinearlyAndHoldsIt)
{
    MenuMusic_FadeTo(1.0f, 0.0f, 2.0f);
    EXPECT_EQ(MenuMusic_GetContext(), 8);
    // The level after t seconds is 1 - t / 2, so steps of half a second give 0.75, 0.5, 0.25 and
    // 0. The two extra steps run past the end and check that the level does not go below the
    // target.
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f};
    for (float level : expected) {
        MenuMusic_Update(0.5f);
        EXPECT_NEAR(MenuMusicGroup3()->gain, level, 1e-6f);
    }
    // The target is 1.0, yet the gain stays at 0. A duration of 0 is therefore no way to jump to a
    // level at once.
    MenuMusic_FadeTo(0.0f, 1.0f, 0.0f);
    MenuMusic_Update(0.5f);
    EXPECT_NEAR(MenuMusicGroup3()->gain, 0.0f, 1e-6f) << "a fade of no time moves nothing";
}

TEST_F(MenuMusic, AContextSetWhileTheGameAudioIsPausedLeavesTheJukeboxPaused)
{
    MenuMusic_SetContext(7);
    ASSERT_EQ(Jukebox_IsPlaying(), 1);
    Audio_PauseAll();
    EXPECT_EQ(Jukebox_GetState()->state, JUKEBOX_PAUSED);
    // The new context replaces the list during the pause but must not start it. The resume below
    // then starts the music without another call to set the context.
    MenuMusic_SetContext(5);
    EXPECT_EQ(Jukebox_IsPlaying(), 0) << "still paused";
    Audio_ResumeAll();
    EXPECT_EQ(Jukebox_IsPlaying(), 1) << "an event context resumes with the game audio";
    MenuMusic_SetContext(2);
    Audio_PauseAll();
    Audio_ResumeAll();
    EXPECT_EQ(MenuMusic_IsPausable(), 1);
}

// The front end's music: prepared with the front end's archives, it is what the menus play while
// the user's playlist is empty, and it sounds on the null device's clock as the frames go by;
// its release stops it and the menus are silent again.
TEST_F(MenuMusic, TheMenusPlayTheFrontEndMusicWhileTheUserHasNoPlaylist)
{
    // The context is chosen before the music is prepared, so the checks after
    // FrontEndMusic_Prepare show that it switches a menu that is already waiting.
    MenuMusic_SetContext(2);
    ASSERT_EQ(Jukebox_IsPlaying(), 0) << "nothing prepared, an empty playlist: silence";
    FrontEndMusic_Prepare();
    ASSERT_EQ(FrontEndMusic_IsPrepared(), 1);
    EXPECT_EQ(List(), u"Frontend") << "the menus that waited for it take it up at once";
    ASSERT_EQ(Jukebox_IsPlaying(), 1);
    EXPECT_EQ(Playing(), Bank(u"jukeboxmusic"));
    // Preparations are not counted: after these two, the single release further down is enough to
    // end the prepared state.
    FrontEndMusic_Prepare();
    EXPECT_EQ(Jukebox_IsPlaying(), 1) << "a second preparation changes nothing";

    std::vector<float> mix;
    // The jukebox is already running, so the time is measured as a difference: 60 frames of 1/60 s
    // make 1 s, or 1000 ms.
    const float elapsed = Jukebox_GetElapsed();
    for (int32_t i = 0; i < 60; ++i) {
        Step(1.0f / 60.0f, &mix);
        MenuMusic_Update(1.0f / 60.0f);
    }
    EXPECT_NEAR(Jukebox_GetElapsed() - elapsed, 1000.0f, 0.1f) << "a second of frames, in milliseconds";
    EXPECT_GT(Peak(mix), 0.01f) << "the null device mixed the music";

    MenuMusic_SetContext(1);
    EXPECT_EQ(List(), u"UserList") << "the jukebox screen edits the user's own list, empty or not";
    MenuMusic_SetContext(2);
    EXPECT_EQ(List(), u"Frontend");
    FrontEndMusic_Release();
    EXPECT_EQ(FrontEndMusic_IsPrepared(), 0);
    EXPECT_EQ(Jukebox_IsPlaying(), 0) << "the release stops it";
    // Releasing twice must do no harm, and choosing context 2 again must not bring the released
    // music back.
    FrontEndMusic_Release();
    MenuMusic_SetContext(2);
    EXPECT_EQ(Jukebox_IsPlaying(), 0) << "and the menus are silent again";
}

}  // namespace
