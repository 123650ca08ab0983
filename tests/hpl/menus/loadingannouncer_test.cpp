// The tip-off's announcer over the sample "loading_audio.iff" on the null sound device: each team
// line is read whole into a clip of its own and queued on the announcer's voice, a team without a
// take of its own gets the side's, and the clips go back at the loading screen's stop.
#include <gtest/gtest.h>

#include "common/code/audio/speech/speechindex.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/menus/loadinganimation.h"
#include "tests/common/audio/audio_fixture.h"
#include "tools/loading/loadingwriter.h"
#include "tools/sound/speechwriter.h"

namespace {

class LoadingAnnouncerTest : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        SpeechIndex_RegisterHandler();
        std::vector<uint8_t> lines;
        const std::vector<uint8_t> archive = LoadingWriter_AudioArchive(&lines);
        ASSERT_TRUE(Archive_SaveFile(tmp / "loading_audio.bin", lines));
        LoadArchive("loading_audio.iff", archive, 0xCE417985u);
        LoadingAnimation_Clear();
        home.teamNumber = 3;
        away.teamNumber = 40;  // past the league's teams: no take of its own
        LoadingAnimation_GetState()->team[0] = &home;
        LoadingAnimation_GetState()->team[1] = &away;
    }
    void TearDown() override
    {
        Announcer_Stop();
        Announcer_ReleaseClips();
        LoadingAnimation_Clear();
        SpeechIndex_UnregisterHandler();
        AudioFixture::TearDown();
    }
    TEAM_RECORD home{}, away{};
};

TEST_F(LoadingAnnouncerTest, TheTeamLinesAreReadIntoClipsAndSpokenAfterTheStartDelay)
{
    Announcer_Start();
    const LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    ASSERT_EQ(a->announcerActive, 1) << "the bank, its index and a voice";
    EXPECT_EQ(a->announcerState, 0);
    for (int32_t kind = 0; kind < 4; ++kind) EXPECT_EQ(Announcer_QueueTeamLine(kind, kind >= 2 ? 1 : 0), 1) << kind;
    EXPECT_EQ(Announcer_ClipCount(), 4);
    EXPECT_NEAR(a->speechLength, 4 * LOADINGWRITER_LINE_SECONDS, 0.05f);
    Announcer_SetMarker(1);
    EXPECT_NEAR(a->marker[1], a->speechLength - 6.5f, 1e-4f);
    // The start delay runs out, then the queue is spoken.
    Announcer_Update(4.9f);
    EXPECT_EQ(a->announcerState, 0);
    Announcer_Update(0.2f);
    EXPECT_EQ(a->announcerState, 2) << "speaking";
    Announcer_Stop();
    EXPECT_EQ(a->announcerState, 3);
    EXPECT_EQ(Announcer_ClipCount(), 4) << "held until the loading screen stops";
    Announcer_ReleaseClips();
    EXPECT_EQ(Announcer_ClipCount(), 0);
}

TEST_F(LoadingAnnouncerTest, LinesWithoutATakeOrASlotQueueNothing)
{
    Announcer_Start();
    ASSERT_EQ(LoadingAnimation_GetState()->announcerActive, 1);
    struct CASE {
        int32_t line, variant, queued;
        const char* what;
    } cases[] = {
        {65116, 0, 0, "no variant"},
        {65116, 32, 0, "a take the line does not have"},
        {12345, 1, 0, "a line the index does not have"},
        {65116, 601, 1, "the away side's take"},
        {65228, -1, 1, "a random take of the line's"},
    };
    for (const CASE& c : cases) EXPECT_EQ(Announcer_QueueLine(c.line, c.variant), c.queued) << c.what;
    // A random take is always one the line lists, whatever the draw.
    for (int32_t draw = 0; draw < 8; ++draw) {
        Announcer_Start();  // a fresh start lets the clips go
        ASSERT_EQ(Announcer_QueueLine(65227, -1), 1) << draw;
    }
    // Ten clips at most are held at a time.
    while (Announcer_ClipCount() < 10) ASSERT_EQ(Announcer_QueueLine(65160, 5), 1);
    EXPECT_EQ(Announcer_QueueLine(65160, 5), 0);
    EXPECT_EQ(Announcer_QueueTeamLine(4, 0), 0) << "kinds are 0 to 3";
}

TEST_F(LoadingAnnouncerTest, WithoutItsPackageTheAnnouncerIsFinishedFromTheStart)
{
    for (NAME_HASH package : loaded) Resource_UnloadRootContext(Resource_GetGlobal(), package);
    loaded.clear();
    Announcer_Start();
    const LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    EXPECT_EQ(a->announcerActive, 0);
    EXPECT_EQ(a->announcerState, 3);
    EXPECT_EQ(Announcer_QueueTeamLine(0, 1), 0);
    Announcer_SetMarker(0);
    EXPECT_FLOAT_EQ(a->marker[0], -6.5f) << "a marker of no speech";
}

}  // namespace
