// The outdoor court's ambience over the sample folder's banks: the arena's own track or the bank
// of its kind, looping on the ambience voice; the scene's loop starts an arena's own track again;
// nothing outside the special-event game types.
#include "common/code/arena/outdoorambience.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/hpl/audio/music_fixture.h"
#include "tests/support/game_settings.h"

namespace {

class OutdoorAmbience : public AudioFixture {
public:
    void SetUp() override
    {
        AudioFixture::SetUp();
        // The game record is blanked before the arena and the game type are put in, since blanking
        // it later would wipe them out again.
        GameSettingsTest_BlankGame();
        ASSERT_NO_FATAL_FAILURE(MusicFixture_Load(this, 0xA3B1E0C5u));
        // A zeroed record would ask for track 0, which is a real track, so "no track" has to be
        // set explicitly.
        arena.ambienceTrack = OUTDOOR_AMBIENCE_NO_TRACK;
        GameSettings_GetRecord()->arena = &arena;
        // 7 is one of the special-event types for which the ambience plays. The test of the other
        // games replaces it with types that stay silent.
        GameSettings_GetRecord()->gameType = 7;
    }
    void TearDown() override
    {
        // The ambience stops while the banks and the audio engine are still there. The game record
        // then drops its pointer to this fixture's arena, and the base class goes last.
        OutdoorAmbience_Stop();
        GameSettingsTest_BlankGame();
        AudioFixture::TearDown();
    }
    static const AUDIO_STREAM_BANK* Bank(NAME_HASH name)
    {
        return static_cast<const AUDIO_STREAM_BANK*>(
            Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, RESOURCE_TYPE_AUSB, nullptr, 0}));
    }
    // The segment of `name`'s bank the voice plays, looping (-1: none, or another bank's).
    static int32_t Playing(NAME_HASH name)
    {
        const SOUND_VOICE* v = OutdoorAmbience_GetVoice();
        const AUDIO_STREAM_BANK* bank = Bank(name);
        // Exactly one queued entry is accepted, and it must come from a bank. An idle voice, or
        // one with a second entry waiting, gives -1.
        if (!v->busy || v->queue.count != 1 || v->queue.entries[0].kind != SOUND_ENTRY_BANK) return -1;
        const auto& e = v->queue.entries[0].bank;
        if (e.segment.bank != bank || e.loop != 1) return -1;
        // The queued entry holds a copy of the segment's data and not its number, so the number is
        // found by comparing start positions within the bank.
        for (int32_t i = 0; i < bank->segmentCount; ++i)
            if (AudioStreamBank_GetSegment(bank, i).start == e.segment.start) return i;
        return -1;
    }
    ARENA_RECORD arena{};
};

TEST_F(OutdoorAmbience, TheArenasOwnTrackOrTheBankOfItsKindLoopsOnTheVoice)
{
    // Track is a byte read as signed: 0xFF is -1 and 0x80 is -128, and both mean that the arena
    // has no track of its own. Tracks 0 and 1 exist in the forced bank and win over the kind,
    // while 2 is past its end. Without a usable track, kinds 3 and 4 take the outdoor bank and
    // kind 0 the default one.
    struct CASE {
        uint8_t kind;
        uint8_t track;
        NAME_HASH bank;
        int32_t segment;
        int32_t forced;
    } const cases[] = {
        {3, 1, OUTDOOR_AMBIENCE_FORCED_BANK, 1, 1},
        {0, 0, OUTDOOR_AMBIENCE_FORCED_BANK, 0, 1},
        {3, 2, OUTDOOR_AMBIENCE_OUTDOOR_BANK, 0, 0},   // past the bank's tracks: the kind's bank
        {4, 0xFF, OUTDOOR_AMBIENCE_OUTDOOR_BANK, 0, 0},
        {0, 0xFF, OUTDOOR_AMBIENCE_DEFAULT_BANK, 0, 0},
        {0, 0x80, OUTDOOR_AMBIENCE_DEFAULT_BANK, 0, 0},  // a negative track
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " track " << int(c.track));
        arena.kind = c.kind;
        arena.ambienceTrack = c.track;
        OutdoorAmbience_Start();
        EXPECT_EQ(OutdoorAmbience_IsActive(), 1);
        EXPECT_EQ(OutdoorAmbience_GetBank(), Bank(c.bank));
        EXPECT_EQ(OutdoorAmbience_IsTrackForced(), c.forced);
        EXPECT_EQ(Playing(c.bank), c.segment);
        EXPECT_EQ(OutdoorAmbience_GetVoice()->group, Audio_GetAmbienceVolumeGroup());
        // Each case stops the voice before the next one starts, so a bank left over from the case
        // before cannot satisfy the checks.
        OutdoorAmbience_Stop();
        EXPECT_EQ(OutdoorAmbience_IsActive(), 0);
        EXPECT_EQ(OutdoorAmbience_GetVoice()->channels, 0) << "the voice is released";
    }
}

TEST_F(OutdoorAmbience, NothingPlaysOutsideTheSpecialEventGames)
{
    // The arena here is kind 0 without a track, which does play the default bank under game type
    // 7. The silence can therefore only come from the game type.
    for (int32_t type : {0, 1, 4, 6, 9}) {
        GameSettings_GetRecord()->gameType = type;
        OutdoorAmbience_Start();
        EXPECT_EQ(OutdoorAmbience_IsActive(), 0) << type;
        EXPECT_EQ(OutdoorAmbience_GetVoice()->busy, 0) << type;
        // The scene's loop may wrap while no ambience is running, and that must not start one.
        OutdoorAmbience_Resync();
        EXPECT_EQ(OutdoorAmbience_GetVoice()->busy, 0) << type;
    }
}

// The scene's loop wrapped: an arena's own track starts from its beginning again; the bank of a
// kind plays on.
TEST_F(OutdoorAmbience, TheScenesLoopRestartsOnlyAnArenasOwnTrack)
{
    for (const uint8_t track : {uint8_t{1}, OUTDOOR_AMBIENCE_NO_TRACK}) {
        SCOPED_TRACE(testing::Message() << "track " << int(track));
        arena.kind = 3;
        arena.ambienceTrack = track;
        OutdoorAmbience_Start();
        const SOUND_VOICE* v = OutdoorAmbience_GetVoice();
        ASSERT_EQ(v->busy, 1);
        // Six steps move the voice off its beginning. With elapsed still at 0, a restart could not
        // be told from playing on.
        for (int32_t i = 0; i < 6; ++i) Step();
        const float before = v->elapsed;
        ASSERT_GT(before, 0.0f) << "the ambience plays";
        OutdoorAmbience_Resync();
        EXPECT_EQ(v->busy, 1);
        if (track == 1) {
            EXPECT_LT(v->elapsed, before) << "from the start again";
            EXPECT_EQ(Playing(OUTDOOR_AMBIENCE_FORCED_BANK), 1);
        } else {
            // Exact equality is right here, as no step runs between the two readings. Any
            // difference would mean that the resync touched the voice.
            EXPECT_EQ(v->elapsed, before) << "the kind's bank plays on";
        }
        OutdoorAmbience_Stop();
    }
}

}  // namespace
