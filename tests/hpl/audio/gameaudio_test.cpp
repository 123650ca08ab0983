// The game's audio plan: the bank sets and their cues over the sample folder's sounds, the
// variant each play takes, the shouts' names, the crowd archives' names and the lifecycle masks.
#include "hpl/code/audio/gameaudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/code/animation/actor.h"
#include "common/code/audio/audioevent.h"
#include "common/code/audio/gamesound.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "core/hash.h"
#include "tests/common/audio/audio_fixture.h"
#include "tests/support/cue_probe.h"
#include "tests/support/macro_bank.h"
#include "tools/sound/gameaudiowriter.h"

namespace {

// Builds the front-end and arena archives in memory, loads them into the audio registry and starts
// the game audio over them. The tests then start and end games, switch bank masks and play cues,
// and read the outcome mostly from the sound definition table, which is indexed by sound number. A
// bank set's cue links such a number to the name its sounds are found by. Definitions, masks and
// variant counters are program-wide state, so the fixture sets them up and takes them down around
// each test.
constexpr NAME_HASH kFrontEnd = 0xA0D10001u, kArena = 0xA0D10002u;

// The sample folder's front-end and arena sounds in the engine's registry; the game audio
// started as the program starts it.
class GameAudio : public AudioFixture {
public:
    // The order matters: the macro handler is registered before an archive is loaded, and
    // GameAudio_Init runs last because the definitions it enables point at sounds that must
    // already be in the registry.
    void SetUp() override {
        AudioFixture::SetUp();
        AudioEvent_Init();
        AudioMacro_RegisterHandler();
        // Each pass uses a writer of its own, so the two archives stay separate and are loaded
        // under different package hashes.
        for (int32_t part = 0; part < 2; ++part) {
            ARCHIVE_WRITER w;
            const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
            const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
            if (part == 0)
                GameAudioWriter_FrontEnd(&w, dram, sram);
            else
                GameAudioWriter_Arena(&w, dram, sram, 0);
            LoadArchive(part == 0 ? "frontend.iff" : "arena.iff", w.WriteStatic(), part == 0 ? kFrontEnd : kArena);
        }
        GameAudio_Init();
    }
    // Sounds are released while the game audio and the registry still exist. The settings are
    // blanked because a test may have changed the shared game record, and the macro handler
    // outlasts the base fixture's teardown.
    void TearDown() override {
        Snd_ReleaseAll();
        GameAudio_Shutdown();
        GameSettingsTest_BlankGame();
        AudioFixture::TearDown();
        AudioMacro_UnregisterHandler();
    }
    // Takes the variant's number counted from 1, as the tests speak of it, and passes on an index
    // counted from 0: Variant(name, 1) asks for index 0.
    static const SOUND_RESOURCE* Variant(const char16_t* name, int32_t n) { return GameAudio_FindVariant(n - 1, name); }
};

TEST_F(GameAudio, TheProgramsStartDefinesTheFrontEndAndAGameTheArenaAndTheCrowd) {
    EXPECT_EQ(GameAudio_GetBankMask(), 2u);
    EXPECT_EQ(GameSound_GetDef(88)->enabled, 1) << "menu-statistics-out";
    EXPECT_EQ(GameSound_GetDef(82)->enabled, 1) << "the score ticker";
    EXPECT_EQ(GameSound_GetDef(43)->enabled, 0) << "no arena in the front end";
    GameAudio_StartGame();
    EXPECT_EQ(GameAudio_GetBankMask(), 4u) << "an indoor arena";
    // These are set indices, not mask bits: under mask 4 the cues of sets 0, 2 and 4 must all be
    // defined.
    for (int32_t set : {0, 2, 4}) {
        const GAME_AUDIO_BANK_SET* s = GameAudio_GetBankSet(set);
        for (int32_t i = 0; i < s->count; ++i) {
            const GAME_SOUND_DEF* d = GameSound_GetDef(s->cues[i].sound);
            EXPECT_EQ(d->enabled, 1) << std::string(s->cues[i].name, s->cues[i].name + std::char_traits<char16_t>::length(s->cues[i].name));
            EXPECT_EQ(d->sound, Variant(s->cues[i].name, 1)) << "the first variant";
            EXPECT_EQ(d->loop, s->cues[i].loop);
        }
    }
    // Sound 88 was enabled in the front end, so 0 here shows that starting a game also undefines
    // what the new mask leaves out.
    EXPECT_EQ(GameSound_GetDef(88)->enabled, 0);
    GameAudio_EndGame();
    EXPECT_EQ(GameAudio_GetBankMask(), 2u);
    ARENA_RECORD outdoor{};
    outdoor.kind = 4;
    // The record keeps only a pointer, and it is set before GameAudio_StartGame because that call
    // chooses the mask from the arena's kind.
    GameSettings_GetRecord()->arena = &outdoor;
    GameAudio_StartGame();
    EXPECT_EQ(GameAudio_GetBankMask(), 8u) << "an arena of kinds 3 to 5";
}

TEST_F(GameAudio, ACueOfThreeVariantsPlaysTwoThreeOneTwoAndARestoreRepeatsTheLast) {
    GameAudio_StartGame();
    const char16_t* name = u"crowd-idle-loop-front";
    std::vector<const SOUND_RESOURCE*> played;
    // The definition starts on variant 1 and a play moves it on, so after the first play it holds
    // variant 2, then 3, then back to 1, then 2.
    for (int32_t i = 0; i < 4; ++i) {
        SOUND_HANDLE h{};
        ASSERT_EQ(GameSound_Play(43, &h, 1.0f, nullptr, 0, -1), 1);
        played.push_back(GameSound_GetDef(43)->sound);
        SoundHandle_Stop(&h);
    }
    EXPECT_EQ(played, (std::vector<const SOUND_RESOURCE*>{Variant(name, 2), Variant(name, 3), Variant(name, 1), Variant(name, 2)}));
    EXPECT_EQ(GameAudio_CurrentVariant(name, 43), Variant(name, 2));
    // The restore steps back from 2 to 1, so the following play moves on to 2 again; without it
    // that play would give 3.
    EXPECT_EQ(GameAudio_RestoreVariant(name, 43), Variant(name, 1)) << "the variant before the last play";
    GameSound_Play(43, nullptr, 1.0f, nullptr, 0, -1);
    EXPECT_EQ(GameSound_GetDef(43)->sound, Variant(name, 2)) << "the next play repeats the last play's variant";
    GameAudio_StartGame();
    EXPECT_EQ(GameAudio_VariantCounter(43), 0) << "every game starts the rotation afresh";
}

TEST_F(GameAudio, FromMaskFourToEightTheSharedCuesAreUndefinedAndDefinedAgain) {
    GameAudio_SwitchBankSet(4);
    EXPECT_EQ(GameSound_GetDef(43)->prepareUser, 2) << "the indoor set's cue";
    // This play moves the cue to variant 2, so finding variant 1 after the switch proves a new
    // definition and not one left untouched.
    GameSound_Play(43, nullptr, 1.0f, nullptr, 0, -1);
    EXPECT_EQ(GameSound_GetDef(43)->sound, Variant(u"crowd-idle-loop-front", 2));
    GameAudio_SwitchBankSet(8);
    EXPECT_EQ(GameSound_GetDef(43)->prepareUser, 3) << "the dunk contest's set defined it again";
    EXPECT_EQ(GameSound_GetDef(43)->sound, Variant(u"crowd-idle-loop-front", 1)) << "from its first variant";
    EXPECT_EQ(GameSound_GetDef(62)->enabled, 1) << "the crowd's reactions stay";
    EXPECT_EQ(GameSound_GetDef(82)->enabled, 1);
    GameAudio_SwitchBankSet(1);
    for (int32_t n : {43, 62, 82, 88}) EXPECT_EQ(GameSound_GetDef(n)->enabled, 0) << n;
}

TEST_F(GameAudio, TheNumberSetsPlaceTheCrowdAndKeepTwoSoundsOutOfReplays) {
    EXPECT_EQ(GameAudio_IsReplayedSound(65), 0);
    EXPECT_EQ(GameAudio_IsReplayedSound(82), 0);
    EXPECT_EQ(GameAudio_IsReplayedSound(64), 1);
    EXPECT_EQ(GameAudio_IsFrontSound(65), 1);
    EXPECT_EQ(GameAudio_IsRearSound(65), 0);
    EXPECT_EQ(GameAudio_IsRearSound(66), 1);
    EXPECT_EQ(GameAudio_IsFrontSound(59), 0);
    EXPECT_EQ(std::u16string(GameAudio_CrowdArchiveName(2, 0)), u"cwd-cheer-sml-front_inside.iff");
    EXPECT_EQ(std::u16string(GameAudio_CrowdArchiveName(11, 1)), u"cwd-freethrow-rear_dunkcontest.iff");
    // An index past the names gives null, so the pointer itself is compared; building a string
    // from it would be undefined.
    EXPECT_EQ(GameAudio_CrowdArchiveName(18, 0), nullptr);
    EXPECT_EQ(std::u16string(GameAudio_CrowdName(12)), u"wooo");
}

TEST_F(GameAudio, ShoutsTakeTheVoiceTypesSuffixAndNoneOutsideTheFourTypes) {
    // Voice types 0 and 1 share the suffix _p01, 2 and 3 share _p00. Shouts run from 0 to 5, so 6
    // and -1 give null, as does voice type 4 with a valid shout.
    const struct {
        int32_t shout, voice;
        const char16_t* cue;
    } cases[] = {{0, 0, u"wooo_p01"}, {1, 1, u"nooo_p01"}, {2, 2, u"yeah_p00"}, {5, 3, u"yell4_p00"},
                 {3, 4, nullptr},     {6, 0, nullptr},     {-1, 0, nullptr}};
    for (const auto& c : cases) {
        const char16_t* cue = GameAudio_ShoutCueName(c.shout, c.voice);
        if (c.cue == nullptr) {
            EXPECT_EQ(cue, nullptr) << c.shout << " " << c.voice;
        } else {
            ASSERT_NE(cue, nullptr);
            EXPECT_EQ(std::u16string(cue), c.cue);
        }
    }
    PLAYER_RECORD player{};
    player.word136 = 0x35u;  // voice type 5
    COURT_ACTOR actor{};
    actor.kind = ACTOR_KIND_PLAYER;
    // The actor holds its owner as an integer address, so later changes to the player's word are
    // seen through the same actor.
    actor.owner = reinterpret_cast<intptr_t>(&player);
    EXPECT_EQ(GameAudio_VoiceType(&actor), 5);
    LOADED_MACRO_BANK shouts({SilentMacro(u"nooo_p00", 2, 5.0f)});  // as the animation audio archive holds it
    ASSERT_TRUE(shouts.ok);
    AudioEvent_StopAll();
    Cue_Init();
    GameAudio_PlayShoutForActor(&actor, 1);
    EXPECT_EQ(CueSlotsBusy(), 0) << "voice type 5 has no shouts";
    // The low digit gives the voice type: 0x32 is type 2, whose suffix makes shout 1 "nooo_p00",
    // the one macro loaded here.
    player.word136 = 0x32u;
    GameAudio_PlayShoutForActor(&actor, 1);
    EXPECT_EQ(CuesPlaying(u"nooo_p00"), 1);
    AudioEvent_StopAll();
    Cue_Init();
    GameAudio_PlayShout(1, nullptr);
}

TEST_F(GameAudio, ThePauseMutesTheCommentaryOutputAndTheResumeRestoresIt) {
    Audio_PauseAll();
    EXPECT_EQ(Audio_IsPaused(), 1);
    Audio_ResumeAll();
    EXPECT_EQ(Audio_IsPaused(), 0);
    EXPECT_EQ(GameAudio_CommentaryOutput(), 0);
    EXPECT_EQ(GameAudio_NoOutput(), -1);
    // Two pauses without a resume between them check that the game's start clears the paused state
    // however often it was asked for.
    Audio_PauseAll();
    Audio_PauseAll();
    GameAudio_StartGame();
    EXPECT_EQ(Audio_IsPaused(), 0) << "a game starts with no pause";
}

TEST_F(GameAudio, TheSampleFolderHoldsEveryNameTheCuesAndShoutsAreBoundBy) {
    for (int32_t set = 0; set < GAME_AUDIO_BANK_SETS; ++set) {
        const GAME_AUDIO_BANK_SET* s = GameAudio_GetBankSet(set);
        for (int32_t i = 0; i < s->count; ++i)
            EXPECT_EQ(GameAudio_HasVariant(0, s->cues[i].name), 1) << set << "/" << i;
    }
    for (int32_t shout = 0; shout < GAME_AUDIO_SHOUTS; ++shout) {
        // Voice types 0 and 2 are enough, since between them they give both suffixes.
        for (int32_t voice : {0, 2}) {
            const std::u16string cue = GameAudio_ShoutCueName(shout, voice);
            const std::vector<std::u16string> written = GameAudioWriter_ShoutCues();
            EXPECT_NE(std::find(written.begin(), written.end(), cue), written.end());
        }
    }
}

// The court's triggers play their cues from the game's animation-audio bank: each cue is a macro
// there, and the sound it plays is loaded with it or with the arena's.
TEST_F(GameAudio, TheGamesBankHoldsEveryCourtCueAndTheSoundItPlays) {
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
    GameAudioWriter_AnimAudio(&w, dram, sram, 0);
    // The bank's cues can be found as macros only because SetUp has registered the macro handler
    // by now.
    LoadArchive("animaudio000.iff", w.WriteStatic(), 0xA0D10003u);
    for (const GAMEAUDIO_CUE_SPEC& c : GameAudioWriter_CourtCues()) {
        const std::u16string spec = c.name;
        // A name holds the cue and its sound as "cue|sound". Without a bar, find gives npos and
        // bar + 1 wraps to 0, so both halves would be the whole name.
        const size_t bar = spec.find(u'|');
        const std::u16string cue = spec.substr(0, bar), sound = spec.substr(bar + 1);
        EXPECT_NE(AudioMacro_Find(Hash_WideNoCase(cue.c_str())), nullptr) << std::string(cue.begin(), cue.end());
        EXPECT_NE(Variant(sound.c_str(), 1), nullptr) << std::string(sound.begin(), sound.end());
    }
}

}  // namespace
