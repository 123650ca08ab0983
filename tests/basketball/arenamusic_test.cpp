// Arena music and custom arena tracks: the clip of each type from the sample folder's banks, the
// home team's clip, the custom track list with its moment planes, its save block as save data
// hands it in, and the requests that choose between them.
#include "basketball/code/arenamusic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "common/code/audio/voice.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/jukebox.h"
#include "core/hash.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/crowdlayers.h"
#include "common/code/audio/customtracks.h"
#include "basketball/code/gamedata.h"
#include "tests/hpl/audio/music_fixture.h"

namespace {

// Loads a sample folder, silences the crowd, empties the track list and opens the arena voice, so
// each test starts with nothing playing and no custom tracks.
class ArenaMusic : public AudioFixture {
public:
    void SetUp() override
    {
        AudioFixture::SetUp();
        // With the first catalogue entry's songs, for the custom tracks.
        ASSERT_NO_FATAL_FAILURE(MusicFixture_Load(this, 0xA0D10077u, [](ARCHIVE_WRITER* w, uint32_t dram, MUSIC_FILES*) {
            std::vector<STREAM_BANK_SEGMENT_SPEC> songs(40, STREAM_BANK_SEGMENT_SPEC{800, 0.1f});
            // Stored under the hash of the jukebox's own stream name, which is how the custom
            // tracks, added with bank 0, find their songs.
            SoundWriter_AddStreamBank(w, dram, Hash_Wide(Jukebox_GetStreamName(0)),
                                      SoundWriter_StreamBank(u"arenamusic.bin", MUSICWRITER_FORMAT, songs));
        }));
        // Tests change the home team's id and kind in place; TearDown writes this copy back.
        savedTeam = *Game_GetHomeTeam();
        // A silent crowd: its layers not running (a game type without a crowd).
        GameSettings_GetRecord()->gameType = 4;
        CrowdSound_Init();
        CrowdSound_Shutdown();
        // Back to an ordinary game, because under type 4 the arena asks for no clips. The crowd
        // has been shut down by now and stays silent.
        GameSettings_GetRecord()->gameType = 0;
        CustomTracks_Clear();
        // Comes after the banks are loaded, since the voice takes its format from them.
        ArenaMusic_Start();
        ASSERT_NE(ArenaMusic_GetVoice(), nullptr) << "the voice opened on the riffs' format";
    }
    void TearDown() override
    {
        // The voice is stopped before the base class takes down the audio it plays through.
        ArenaMusic_Stop();
        CustomTracks_Clear();
        *Game_GetHomeTeam() = savedTeam;
        GameSettingsTest_BlankGame();
        AudioFixture::TearDown();
    }
    // The bank segment the voice was given last, as its segment number in `bank` (-1: none).
    static int32_t Queued(const AUDIO_STREAM_BANK* bank)
    {
        // Looks at the first queue entry alone, so it tells what is played now and not what may
        // follow it.
        const SOUND_QUEUE& q = ArenaMusic_GetVoice()->queue;
        if (q.count < 1 || q.entries[0].kind != SOUND_ENTRY_BANK || q.entries[0].bank.segment.bank != bank) return -1;
        // A segment does not carry its number, so it is found again by its start within the bank.
        for (int32_t i = 0; i < bank->segmentCount; ++i)
            if (AudioStreamBank_GetSegment(bank, i).start == q.entries[0].bank.segment.start) return i;
        return -1;
    }
    // Adds n tracks and assigns each of them to the given moments. It returns nothing because
    // ASSERT_EQ can be used just in functions without a result.
    static void Add(int32_t n, std::initializer_list<int32_t> moments)
    {
        for (int32_t i = 0; i < n; ++i) {
            int32_t index = -1;
            ASSERT_EQ(CustomTracks_Add(0, 0, 0, 0, u"track", &index), 1);
            // The index reported by the add is used, so the bits are right even when the list was
            // not empty.
            for (int32_t m : moments) CustomTracks_SetBit(m, index, 1);
        }
    }
    TEAM_RECORD savedTeam;
};

TEST_F(ArenaMusic, EachClipTypePlaysFromItsBankUnderItsGroup) {
    struct CASE {
        // groupFlag moves a clip to another volume group: type 1 plays under the music group with
        // 0 and under the clips group with 1.
        int32_t type, groupFlag;
        const VOLUME_GROUP* group;
        int32_t segment;  // -1: any of the bank's
    };
    // Types 9 and 10 share a volume group and are told apart by their fixed segments, 1 and 0. For
    // the others any segment of the right bank will do.
    const CASE cases[] = {
        {0, 0, ArenaClipsGroup(), -1},     {1, 0, ArenaMusicGroup(), -1},      {1, 1, ArenaClipsGroup(), -1},
        {3, 0, ArenaMusicGroup(), -1},     {4, 0, ArenaAnnouncerGroup(), -1},  {8, 0, MenuMusicGroup6(), -1},
        {9, 0, MenuMusicGroup5(), 1},      {10, 0, MenuMusicGroup5(), 0},      {11, 0, ArenaClipsGroup(), -1},
    };
    for (const CASE& c : cases) {
        const AUDIO_STREAM_BANK* bank = ArenaMusic_GetBank(c.type);
        // Stops here without a bank, as Queued reads its segment count.
        ASSERT_NE(bank, nullptr) << "the sample folder has clip type " << c.type;
        ArenaMusic_PlayClip(c.type, 0, c.groupFlag, 0.0f);
        const int32_t segment = Queued(bank);
        if (c.segment >= 0)
            EXPECT_EQ(segment, c.segment) << c.type;
        else
            EXPECT_GE(segment, 0) << c.type;
        EXPECT_EQ(ArenaMusic_GetVoice()->group, c.group) << c.type;
    }
    ArenaMusic_PlayClip(1, 1, 0, 0.0f);
    EXPECT_EQ(ArenaMusic_GetVoice()->queue.entries[0].bank.loop, 1) << "a looping clip repeats";
    // With a fade time of 2 s the volume must begin at 0; the target alone shows how loud the clip
    // will become.
    ArenaMusic_PlayClip(1, 0, 0, 2.0f);
    EXPECT_EQ(ArenaMusic_GetVoice()->volume, 0.0f) << "a fade-in starts from silence";
    EXPECT_FLOAT_EQ(ArenaMusic_GetVoice()->fadeTarget, 1.0f) << "towards the noted volume";
    // One type below the table, the first one past it, and one far past it.
    for (int32_t t : {-2, 12, 40}) {
        ArenaMusic_PlayClip(t, 0, 0, 0.0f);  // nothing, and nothing read past the table
    }
}

TEST_F(ArenaMusic, TheHomeTeamsClipIsItsPlaceInTheTeamTable) {
    struct CASE {
        int32_t speechId, segment;
    };
    // Ids and places do not run in step: 5 is place 3 and 31 is place 18. Id 3 lies within the
    // range but has no place, and 40 is beyond it; both give -1.
    for (const CASE& c : {CASE{1, 1}, CASE{31, 18}, CASE{0, 0}, CASE{5, 3}, CASE{3, -1}, CASE{40, -1}})
        EXPECT_EQ(ArenaMusic_TeamSegment(c.speechId), c.segment) << c.speechId;
    Game_GetHomeTeam()->teamId = 31;
    Game_GetHomeTeam()->kind = 0;
    ArenaMusic_PlayClip(ARENA_CLIP_TEAM, 0, 0, 0.0f);
    EXPECT_EQ(Queued(ArenaMusic_GetBank(ARENA_CLIP_TEAM)), 18);
    EXPECT_EQ(ArenaMusic_GetVoice()->group, ArenaAnnouncerGroup());
    // Puts a clip of another bank in the queue, so the team clip of the first half is gone and
    // cannot be mistaken for a result of the next call.
    ArenaMusic_PlayClip(0, 0, 0, 0.0f);
    Game_GetHomeTeam()->teamId = 3;
    ArenaMusic_PlayClip(ARENA_CLIP_TEAM, 0, 0, 0.0f);
    EXPECT_EQ(Queued(ArenaMusic_GetBank(ARENA_CLIP_TEAM)), -1) << "a team without a clip plays none";
}

TEST_F(ArenaMusic, ACrowdClipRequestIsPickedByTheCrowdsLoudness) {
    std::set<int32_t> played;
    // Asked five times, so that a choice that varies from call to call would have a chance to
    // show.
    for (int32_t i = 0; i < 5; ++i) {
        // The request is for type 5, but types 4, 5 and 6 are one family and the loudness picks
        // among them. The moment of -1 leaves custom tracks out of it.
        ArenaMusic_Request(5, -1, 0, 0, 0, 0.0f);
        for (int32_t t : {4, 5, 6})
            if (Queued(ArenaMusic_GetBank(t)) >= 0) played.insert(t);
    }
    EXPECT_EQ(played, (std::set<int32_t>{4})) << "a silent crowd gets the quiet call";
    GameSettings_GetRecord()->gameType = 4;
    // Playing a clip directly still works in this game type. It puts a type 0 clip in the queue,
    // which the refused request must leave there.
    ArenaMusic_PlayClip(0, 0, 0, 0.0f);
    ArenaMusic_Request(1, -1, 0, 0, 0, 0.0f);
    EXPECT_GE(Queued(ArenaMusic_GetBank(0)), 0) << "practice games ask for nothing";
    EXPECT_EQ(ArenaMusic_IsAllowed(), 0);
}

TEST_F(ArenaMusic, TracksTheUserGaveAMomentPlayThereElseTheClip) {
    // The second argument is the moment, 0 here. With an empty list the request falls back to the
    // clip type in the first.
    ArenaMusic_Request(1, 0, 0, 0, 0, 0.0f);
    EXPECT_GE(Queued(ArenaMusic_GetBank(1)), 0) << "nothing assigned: the clip plays";
    EXPECT_EQ(CustomMusic_IsPlaying(), 0);
    EXPECT_EQ(CustomTracks_IsAnyAssigned(), 0);
    // Three tracks, all given to moment 2 and to no other.
    Add(3, {2});
    EXPECT_EQ(CustomTracks_IsAnyAssigned(), 1) << "assigning tracks switches the arena to the user's music";
    ArenaMusic_Request(1, 0, 0, 0, 0, 0.0f);
    EXPECT_EQ(CustomMusic_IsPlaying(), 0) << "the entries belong to moment 2 only";
    ArenaMusic_Request(1, 2, 0, 0, 0, 0.0f);
    EXPECT_EQ(CustomMusic_IsPlaying(), 1) << "an entry of the moment plays";
    EXPECT_EQ(ArenaMusic_GetVoice()->group, ArenaMusicGroup());
    // The track counts as no longer playing from the moment the fade begins, not from its end half
    // a second later.
    ArenaMusic_StopWithFade(0.5f);
    EXPECT_EQ(CustomMusic_IsPlaying(), 0);
    ArenaMusic_Request(1, 7, 0, 0, 0, 0.0f);
    EXPECT_EQ(CustomMusic_IsPlaying(), 0) << "a moment past the three is no moment";
}

TEST_F(ArenaMusic, RemovingAnEntryMovesTheLaterOnesAndTheirBits) {
    for (int32_t i = 0; i < 5; ++i) {
        int32_t index;
        // The first value is stored as the entry's bank, so each entry can be recognised by it
        // after the list has moved.
        ASSERT_EQ(CustomTracks_Add(static_cast<uint32_t>(i), 10u + static_cast<uint32_t>(i), 0, 0, u"t", &index), 1);
        EXPECT_EQ(index, i);
    }
    CustomTracks_SetBit(0, 3, 1);  // entry 4 at moment 0
    CustomTracks_SetBit(1, 4, 1);  // entry 5 at moment 1
    CustomTracks_SetBit(2, 2, 1);  // entry 3 at moment 2, removed below
    // Each plane moves with the list: bit 3 of plane 0 goes to 2 and bit 4 of plane 1 to 3. The
    // removed entry's bit 2 in plane 2 goes round to 4, the index just freed.
    CustomTracks_Remove(2);
    ASSERT_EQ(CustomTracks_Count(), 4);
    CUSTOM_TRACK e;
    ASSERT_EQ(CustomTracks_GetEntry(2, &e), 1);
    EXPECT_EQ(e.bank, 3u) << "entry 4 moved down";
    ASSERT_EQ(CustomTracks_GetEntry(3, &e), 1);
    EXPECT_EQ(e.bank, 4u);
    EXPECT_EQ(CustomTracks_TestBit(0, 2), 1) << "its bit with it";
    EXPECT_EQ(CustomTracks_TestBit(1, 3), 1);
    EXPECT_EQ(CustomTracks_TestBit(2, 2), 0);
    EXPECT_EQ(CustomTracks_TestBit(2, 4), 1) << "the removed entry's bit ends at the freed index";
    int32_t index;
    // The new entry takes index 4, where the old bit still stands; the add has to clear it, or the
    // track would start out assigned to moment 2.
    ASSERT_EQ(CustomTracks_Add(9, 0, 0, 0, u"u", &index), 1);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(CustomTracks_TestBit(2, 4), 0) << "which the next add clears";
    // One index past the end and one below 0; the count of 5 is the four left after the removal
    // plus the entry added.
    CustomTracks_Remove(9);
    CustomTracks_Remove(-1);
    EXPECT_EQ(CustomTracks_Count(), 5) << "removing past the list does nothing";
}

TEST_F(ArenaMusic, TheListHoldsSixtyFourAndTitlesAreCutToThirtyOne) {
    const std::u16string longTitle(40, u'x');
    for (int32_t i = 0; i < CUSTOM_TRACKS; ++i)
        ASSERT_EQ(CustomTracks_Add(0, 0, 0, 0, longTitle.c_str(), nullptr), 1) << i;
    EXPECT_EQ(CustomTracks_HasRoom(), 0);
    // A value no add would give, so it shows that a failed add leaves the caller's index
    // untouched.
    int32_t index = -7;
    EXPECT_EQ(CustomTracks_Add(0, 0, 0, 0, u"one more", &index), 0) << "a 65th entry fails";
    EXPECT_EQ(index, -7);
    EXPECT_EQ(std::u16string(CustomTracks_GetTitle(0)), std::u16string(31, u'x'));
    // 64 entries of 80 bytes are 5120, and the count takes the last 4. An entry's title fills its
    // bytes 16 to 79: 31 characters and the terminator.
    EXPECT_EQ(CustomTracks_SaveSize(), 5124);
    EXPECT_EQ(CustomTracks_PlaneSaveSize(), 60);
}

TEST_F(ArenaMusic, ASavedListLoadsBackAndABadOneChangesNothing) {
    Add(3, {0, 1});
    std::vector<uint8_t> good(5124), planes(60);
    CustomTracks_Save(good.data());
    CustomTracks_SavePlanes(planes.data());
    // Emptied first, so that what is found afterwards can have come from the saved blocks alone.
    CustomTracks_Clear();
    ASSERT_EQ(CustomTracks_Load(good.data(), 5124), 1);
    ASSERT_EQ(CustomTracks_LoadPlanes(planes.data(), 60), 1);
    EXPECT_EQ(CustomTracks_Count(), 3);
    EXPECT_EQ(CustomTracks_TestBit(1, 2), 1);
    struct CASE {
        const char* what;
        uint32_t offset, value;
    };
    // 5120 is the place of the count, 80 is the bank of the second entry, and 16 is the title of
    // the first. Three entries are saved, so both of these entries are in use.
    const CASE cases[] = {
        {"a count above 64", 5120, 65},
        {"a count far above 64", 5120, 0xFFFFFFFFu},
        {"a bank past the jukebox's", 80, 25},
        {"an unterminated title", 16, 0x00780078u},
    };
    for (const CASE& c : cases) {
        std::vector<uint8_t> bad = good;
        if (c.offset == 16)
            for (uint32_t at = 16; at < 80; at += 4) std::memcpy(bad.data() + at, &c.value, 4);
        else
            std::memcpy(bad.data() + c.offset, &c.value, 4);
        const char* reason = nullptr;
        // A fourth entry that the saved block does not have: a load that replaced the list before
        // finding the fault would leave a count other than 4.
        CustomTracks_Add(0, 0, 0, 0, u"kept", nullptr);
        EXPECT_EQ(CustomTracks_Load(bad.data(), 5124, &reason), 0) << c.what;
        EXPECT_NE(reason, nullptr) << c.what;
        EXPECT_EQ(CustomTracks_Count(), 4) << c.what << ": the list stays as it was";
        // Takes the extra entry off again, so that the next case starts from three.
        CustomTracks_Remove(3);
    }
    // The sizes must match the full block exactly as saved; one byte missing from the planes is
    // enough to refuse them.
    EXPECT_EQ(CustomTracks_Load(good.data(), 5000), 0) << "a short block";
    EXPECT_EQ(CustomTracks_LoadPlanes(planes.data(), 59), 0);
}

TEST_F(ArenaMusic, TheGamesEndStopsTheVoiceAndGivesTheJukeboxItsGroup) {
    ArenaMusic_PlayClip(1, 1, 0, 0.0f);
    ArenaMusic_Stop();
    EXPECT_EQ(ArenaMusic_IsEnabled(), 0);
    EXPECT_EQ(ArenaMusic_GetVoice(), nullptr);
    EXPECT_EQ(ArenaMusic_IsPlaying(), 0);
    EXPECT_EQ(Jukebox_GetState()->volumeSource, MenuMusicGroup2());
    // The voice is gone by now, so a request to play has to be dropped before it is used.
    ArenaMusic_PlayClip(1, 1, 0, 0.0f);  // nothing after the end
    // Started once more, which leaves the arena in the state in which TearDown finds it after the
    // other tests.
    ArenaMusic_Start();
    Jukebox_SetVolumeSource(nullptr);
}

}  // namespace
