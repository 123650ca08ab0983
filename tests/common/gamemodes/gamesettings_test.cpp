// The options block: its defaults, the options part of the save data with the module blocks, the
// snapshot of a mode's own options, the audio mix, the controller assignments and the cheat codes.
#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/jukebox.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "core/numfmt.h"
#include "common/code/txt/texthandle.h"
#include "tools/roster/rosterwriter.h"
#include "tools/text/settingstexts.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "hpl/code/gamemodes/growthtrain.h"
#include "basketball/code/ai/playdata.h"
#include "tools/plays/playswriter.h"

namespace {

// A module block of the part: a byte pattern of its own that it writes and takes back.
template <uint32_t Size, uint8_t Seed>
struct PATTERN_BLOCK {
    // Static members belong to one instantiation, so the blocks with different sizes and seeds
    // share no bytes or counters. Plain static functions are needed because a module block holds
    // function pointers.
    static inline uint8_t bytes[Size];
    // Counts calls to Load, which lets a test show that a refused part never reached the modules.
    static inline int32_t loads = 0;
    static void Save(void* d) { std::memcpy(d, bytes, Size); }
    static void Load(const void* s)
    {
        std::memcpy(bytes, s, Size);
        ++loads;
    }
    // Byte i becomes i * 7 + Seed + shift, cut to eight bits. With seed 1 and shift 0 the block
    // starts 1, 8, 15; a shift of 50 makes that 51, 58, 65, so a shift that isn't a multiple of
    // 256 changes every byte.
    static void Fill(uint8_t shift)
    {
        for (uint32_t i = 0; i < Size; ++i) bytes[i] = static_cast<uint8_t>(i * 7u + Seed + shift);
    }
    static GAMESETTINGS_MODULE_BLOCK Block() { return {Size, &Save, &Load}; }
};
using TutorialBlock = PATTERN_BLOCK<1056, 1>;
using AudioBlock = PATTERN_BLOCK<9052, 2>;
using ContentBlock = PATTERN_BLOCK<42008, 3>;
using PadBlock = PATTERN_BLOCK<6912, 4>;
using SliderBlock = PATTERN_BLOCK<376, 5>;

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        // The array order is the slot order, and the slot fixes where a block lies in the saved
        // part. Swapping two entries would move their bytes and break the offset checks.
        const GAMESETTINGS_MODULE_BLOCK blocks[] = {TutorialBlock::Block(), AudioBlock::Block(), ContentBlock::Block(),
                                                    PadBlock::Block()};
        for (int32_t i = 0; i < GAMESETTINGS_MODULE_BLOCKS; ++i) GameSettings_SetModuleBlock(i, &blocks[i]);
        const GAMESETTINGS_MODULE_BLOCK sliders = SliderBlock::Block();
        // The slider block is registered apart from the four module slots, which is why the
        // snapshot test checks one of its bytes on its own instead of through Saved.
        GameSettings_SetSliderBlock(&sliders);
        Fill(0);
    }
    void TearDown() override { Reset(); }
    // Runs before and after each test, since options, blocks, snapshot and mode outlive the
    // fixture. The blocks are taken out before the options are reset. Init keeps the playlist on
    // purpose, so the bytes from OPTION_PLAYLIST to the end have to be zeroed separately.
    static void Reset()
    {
        for (int32_t i = 0; i < GAMESETTINGS_MODULE_BLOCKS; ++i) GameSettings_SetModuleBlock(i, nullptr);
        GameSettings_SetSliderBlock(nullptr);
        GameSettings_FreeSnapshot();
        GameMode_Reset();
        GameSettings_Init();
        std::memset(GameSettings_GetOptions() + OPTION_PLAYLIST, 0, static_cast<uint32_t>(GAMESETTINGS_OPTIONS_SIZE) - OPTION_PLAYLIST);
    }
    static void Fill(uint8_t shift)
    {
        TutorialBlock::Fill(shift);
        AudioBlock::Fill(shift);
        ContentBlock::Fill(shift);
        PadBlock::Fill(shift);
        SliderBlock::Fill(shift);
    }
    // The complete save image, module blocks included. Comparing two of these is the tests' way of
    // saying that nothing changed.
    static std::vector<uint8_t> Saved()
    {
        std::vector<uint8_t> part(GAMESETTINGS_SIZE);
        GameSettings_Save(part.data());
        return part;
    }
};

TEST_F(GameSettingsTest, InitSetsTheDefaultsAndKeepsThePlaylist)
{
    uint8_t* options = GameSettings_GetOptions();
    // A pattern that depends on the offset shows a shifted or partly cleared playlist as well as a
    // zeroed one.
    for (uint32_t i = OPTION_PLAYLIST; i < GAMESETTINGS_OPTIONS_SIZE; ++i) options[i] = static_cast<uint8_t>(i * 3u);
    // An unlock and a difficulty away from its default give Init something to undo; without them
    // the check of the defaults could pass on a call that did nothing.
    Cheats_SetUnlocked(0, 1);
    GameSettings_SetOptionWord(OPTION_DIFFICULTY, 4);
    GameSettings_Init();
    struct {
        uint32_t offset;
        int32_t value;
    } const words[] = {{OPTION_GAME_TYPE, 0}, {OPTION_DIFFICULTY, 1}, {OPTION_QUARTER_LENGTH, 5},
                       {OPTION_SIM_QUARTER_LENGTH, 12}, {OPTION_SEASON_LENGTH, 2}, {OPTION_PLAYERS_PER_SIDE, 5},
                       {OPTION_FOUL_OUT, 6}, {OPTION_STREET_GAME_POINT, 21}, {OPTION_STREET_WIN_BY, 2},
                       {OPTION_SHOT_CLOCK, 1}, {OPTION_TICKER + 40, 1}, {OPTION_UNLOCKS, 0}};
    for (const auto& w : words) EXPECT_EQ(GameSettings_GetOptionWord(w.offset), w.value) << "offset " << w.offset;
    EXPECT_EQ(GameSettings_GetOptionFloat(OPTION_GAME_SPEED), 0.5f);
    EXPECT_EQ(GameSettings_GetOptionFloat(OPTION_TEMPERATURE), 72.0f);
    EXPECT_EQ(GameSettings_GetMixLevel(1), 0.65f) << "mix preset 0";
    EXPECT_EQ(GameSettings_GetControllerToggle(3), 1);
    bool kept = true;
    // The result is gathered into one flag so that a failure reports once, not once for each
    // playlist byte.
    for (uint32_t i = OPTION_PLAYLIST; i < GAMESETTINGS_OPTIONS_SIZE; ++i) kept = kept && options[i] == static_cast<uint8_t>(i * 3u);
    EXPECT_TRUE(kept) << "the playlist survives the defaults";
}

TEST_F(GameSettingsTest, ThePlaylistResetPutsTheCataloguesDefaultSongsInAndEveryOtherSongOut)
{
    // Song 30 lies beyond the 26 default places and is switched on, so the reset has to switch it
    // off. Song 3 gets a wrong list, index and id, which the reset has to replace. The other words
    // are set away from the values expected below.
    GameSettings_SetPlaylistSong(30, 7, 0, 0x1234u, 1);
    GameSettings_SetPlaylistSong(3, 9, 9, 0x99u, 0);
    GameSettings_SetPlaylistStopped(0);
    GameSettings_SetPlaylistMode(2);
    GameSettings_SetPlaylistCurrent(17);
    GameSettings_ResetPlaylist();
    for (int32_t song = 0; song < 26; ++song) {
        int32_t list, index, n, track;
        uint32_t id;
        const int32_t flag = GameSettings_GetPlaylistSong(song, &list, &index, &id);
        // Not every default place need have a stream in the catalogue. One without is expected to
        // be off, and its list, index and id are not compared.
        if (!Jukebox_FindStream(song, &n, &track)) {
            EXPECT_EQ(flag, 0) << "default song " << song << " is not in the catalogue";
            continue;
        }
        EXPECT_EQ(flag, 1) << "default song " << song;
        EXPECT_EQ(list, n);
        EXPECT_EQ(index, track);
        EXPECT_EQ(id, Jukebox_GetCheckWord(n, track)) << "the id is the catalogue's check word";
    }
    EXPECT_EQ(GameSettings_CountPlaylistSongs(), JUKEBOX_PERFORMERS) << "song 30 is out of the playlist";
    EXPECT_EQ(GameSettings_GetPlaylistInUse(), 1);
    EXPECT_EQ(GameSettings_GetPlaylistModeWord(), 1);
    EXPECT_EQ(GameSettings_GetPlaylistCurrent(), 0);
    EXPECT_EQ(GameSettings_GetPlaylistMode(), 0);
    EXPECT_EQ(GameSettings_GetPlaylistStopped(), 1) << "the start-up menu starts the music";
    // The header and songs sit where the saved image has them.
    const uint8_t* list = GameSettings_GetOptions() + OPTION_PLAYLIST;
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[10], 1);
    // The playlist starts with a 12-byte header, followed by 12 bytes per song with the flag at
    // byte 8 of each. Song 24's flag is therefore at 12 + 288 + 8 = 308.
    EXPECT_EQ(list[12 + 12 * 24 + 8], 1) << "song 24's flag";
}

TEST_F(GameSettingsTest, SongsOutsideThePlaylistReadEmptyAndTakeNothing)
{
    const std::vector<uint8_t> before(GameSettings_GetOptions(), GameSettings_GetOptions() + GAMESETTINGS_OPTIONS_SIZE);
    // One index below the range, the first one past it and one far outside. The last valid song is
    // 399, which the lines further down write and read back.
    for (const int32_t i : {-1, 400, 100000}) {
        GameSettings_SetPlaylistSong(i, 1, 1, 1u, 1);
        // The outputs start at 5, so the sum of 0 shows that the getter wrote them. Left untouched
        // they would add up to 15.
        int32_t list = 5, index = 5;
        uint32_t id = 5;
        EXPECT_EQ(GameSettings_GetPlaylistSong(i, &list, &index, &id), 0);
        EXPECT_EQ(list + index + static_cast<int32_t>(id), 0);
    }
    // The copy taken at the start covers the whole options block, so a write that landed in
    // another option would show as well.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), GameSettings_GetOptions())) << "nothing written past the block";
    GameSettings_SetPlaylistSong(399, 24, 0, 0xABCDu, 1);
    int32_t list, index;
    uint32_t id;
    EXPECT_EQ(GameSettings_GetPlaylistSong(399, &list, &index, &id), 1);
    EXPECT_EQ(id, 0xABCDu);
    GameSettings_ClearPlaylistFlags();
    EXPECT_EQ(GameSettings_CountPlaylistSongs(), 0);
    EXPECT_EQ(GameSettings_GetPlaylistSong(399, &list, &index, &id), 0);
    EXPECT_EQ(id, 0xABCDu) << "clearing the flags keeps the songs";
}

TEST_F(GameSettingsTest, TheGameReadsTheRulesFromTheBlocksOwnWords)
{
    GameSettings_Init();
    // The words at their offsets of the saved image, as the getters the game asks read them.
    struct {
        uint32_t offset;
        int32_t (*get)();
        int32_t init;
    } const words[] = {
        {228, GameSettings_GetQuarterLength, 5},    {232, GameSettings_GetPeriodLength, 12},
        {400, GameSettings_IsIntro, 1},             {412, GameSettings_IsOutOfBounds, 1},
        {416, GameSettings_IsGoaltending, 1},       {420, GameSettings_IsInboundViolation, 1},
        {424, GameSettings_IsTenSecsHalfCourt, 1},  {428, GameSettings_IsFiveSecsBackToBasket, 1},
        {440, GameSettings_IsBackcourtViolation, 1},
        {444, GameSettings_IsThreeSecsInKey, 1},    {488, GameSettings_IsGameClockRunning, 1},
        {508, GameSettings_IsAutoSwitch, 1},        {556, GameSettings_IsHalfCourt, 0},
        {560, GameSettings_IsWinnersOut, 1},        {564, GameSettings_GetHalfCourtStartingPossession, 0},
        {356, GameSettings_GetStreetGamePoint, 21}, {360, GameSettings_GetStreetWinBy, 2},
        {572, GameSettings_IsKnockout, 0},          {576, GameSettings_IsStreetBust, 0},
        {580, GameSettings_GetParticipantCount, 0}, {656, GameSettings_IsMinutesTarget, 1},
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.offset);
        EXPECT_EQ(w.get(), w.init);
        // 3 is neither an initial value in the table nor a plain true. Getting 3 back shows that
        // the getter returns the stored word itself, including for the settings that look like
        // switches.
        GameSettings_SetOptionWord(w.offset, 3);
        EXPECT_EQ(w.get(), 3) << "the getter reads the block's own word";
    }
    // No row sets double dribble directly. It reads 3 because the loop left 3 in the table's words
    // and this getter shares one of them.
    EXPECT_EQ(GameSettings_IsDoubleDribble(), 3) << "double dribble goes with the inbounder's count";
    EXPECT_EQ(GameSettings_GetShootingFoul(), 0.5f);
    GameSettings_SetOptionFloat(468, 0.25f);
    EXPECT_EQ(GameSettings_GetShootingFoul(), 0.25f);
    GameSettings_GetRecord()->situationScores[1] = 44;
    EXPECT_EQ(GameSettings_GetSituationStartScore(1), 44);
    // There are two sides, 0 and 1. An index past them reads 0 instead of the memory behind the
    // scores.
    EXPECT_EQ(GameSettings_GetSituationStartScore(2), 0) << "no third side";

    // Periods of no time would never end: a length of 0 plays one-minute periods.
    GameSettings_SetOptionWord(228, 0);
    // Negative lengths are raised to 1 in the same way as 0. The stored word may be out of range;
    // the getter is what keeps the result usable.
    GameSettings_SetOptionWord(232, -4);
    EXPECT_EQ(GameSettings_GetQuarterLength(), 1);
    EXPECT_EQ(GameSettings_GetPeriodLength(), 1);
}

TEST_F(GameSettingsTest, ThePartComesBackByteForByteWithItsModuleBlocks)
{
    GameSettings_SetOptionFloat(OPTION_GAME_SPEED, 0.37f);
    GameSettings_SetOptionWord(OPTION_DIFFICULTY, 3);
    Cheats_SetUnlocked(9, 1);
    const std::vector<uint8_t> first = Saved();
    EXPECT_EQ(Saved(), first) << "two saves of one state are identical";
    // Each offset is the one before it plus the size of the block there: 5624 + 1056 = 6680, +
    // 9052 = 15732, + 42008 = 57740. A block that changes size moves those behind it and makes
    // older saves unreadable at these positions.
    const uint32_t offsets[] = {5624, 6680, 15732, 57740};
    for (int32_t i = 0; i < GAMESETTINGS_MODULE_BLOCKS; ++i) EXPECT_EQ(GameSettings_GetModuleBlockOffset(i), offsets[i]);
    EXPECT_EQ(first[5624], TutorialBlock::bytes[0]);
    // The last byte of the last block, which shows that the block was written to its full size and
    // not just begun.
    EXPECT_EQ(first[57740 + 6911], PadBlock::bytes[6911]);

    GameSettings_Init();
    // Both the options and the module bytes are changed before loading, so the comparison can hold
    // only if the load brings each of them back.
    Fill(50);
    ASSERT_EQ(GameSettings_Load(first.data(), GAMESETTINGS_SIZE), 1);
    EXPECT_EQ(Saved(), first) << "options and module blocks as they were saved";
    EXPECT_EQ(GameSettings_GetOptionFloat(OPTION_GAME_SPEED), 0.37f);
}

TEST_F(GameSettingsTest, BadPartsAreRefusedAndOutOfRangeWordsClamped)
{
    const std::vector<uint8_t> before = Saved();
    std::vector<uint8_t> part = before;
    const int32_t loads = PadBlock::loads;
    // The size must match exactly: one byte short and one byte over are both refused, along with
    // an empty part.
    for (uint32_t size : {0u, 100u, uint32_t(GAMESETTINGS_SIZE - 1), uint32_t(GAMESETTINGS_SIZE + 1)}) {
        // One byte longer than claimed, so that the vector is not empty and data() has an element
        // behind it even for size 0.
        std::vector<uint8_t> wrong(size + 1, 0xEE);
        EXPECT_EQ(GameSettings_Load(wrong.data(), size), 0) << size << " bytes";
    }
    EXPECT_EQ(GameSettings_Load(nullptr, GAMESETTINGS_SIZE), 0);
    EXPECT_EQ(Saved(), before) << "a refused part changes nothing";
    // The refusal comes before a module sees its bytes. Had the options been refused after a
    // module was loaded, the two would no longer belong together.
    EXPECT_EQ(PadBlock::loads, loads);

    struct {
        uint32_t offset;
        int32_t stored;
        int32_t loaded;
    } const cases[] = {
        {OPTION_DIFFICULTY, 9, 4}, {OPTION_DIFFICULTY, -3, 0}, {OPTION_PLAYERS_PER_SIDE, 0, 1},
        {OPTION_PLAYERS_PER_SIDE, 12, 5}, {OPTION_QUARTER_LENGTH, 0, 1}, {OPTION_SUB_TYPE, 6, 5},
        {OPTION_SUB_TYPE, -1, 0}, {OPTION_MIX_PRESET, 7, 4}, {OPTION_SEASON_LENGTH, 3, 2},
    };
    for (const auto& c : cases) {
        // Starts again from the good part, so that one word at a time is out of range.
        part = before;
        // The options block lies at the start of the part, so an option's offset is also its
        // offset in the part.
        std::memcpy(part.data() + c.offset, &c.stored, 4);
        ASSERT_EQ(GameSettings_Load(part.data(), GAMESETTINGS_SIZE), 1);
        EXPECT_EQ(GameSettings_GetOptionWord(c.offset), c.loaded) << "offset " << c.offset << " stored " << c.stored;
    }
}

TEST_F(GameSettingsTest, ASnapshotRestoresOnceThenTheDefaults)
{
    // Taking a snapshot before the buffer is allocated does nothing, and HasSnapshot stays 0. A
    // mode that wants its options back must call AllocSnapshot first.
    GameSettings_SnapshotOptions();
    EXPECT_EQ(GameSettings_HasSnapshot(), 0) << "no buffer before the allocation";
    GameSettings_AllocSnapshot();
    GameSettings_SetOptionWord(OPTION_QUARTER_LENGTH, 9);
    GameSettings_SnapshotOptions();
    const std::vector<uint8_t> taken = Saved();
    // With seed 5 and shift 0, byte 100 is 705 cut to eight bits, 193. After Fill(70) it is 7, so
    // a slider block left out of the restore would be noticed.
    const uint8_t slider = SliderBlock::bytes[100];

    GameSettings_SetOptionWord(OPTION_QUARTER_LENGTH, 2);
    Fill(70);
    GameSettings_RestoreOptions();
    EXPECT_EQ(Saved(), taken);
    EXPECT_EQ(SliderBlock::bytes[100], slider) << "the slider record comes back with the options";

    GameSettings_SetOptionWord(OPTION_QUARTER_LENGTH, 2);
    // The first restore used the snapshot up. Restoring again is allowed but falls back to the
    // defaults: the quarter length becomes 5, neither the 9 of the snapshot nor the 2 just set.
    GameSettings_RestoreOptions();
    EXPECT_EQ(GameSettings_GetOptionWord(OPTION_QUARTER_LENGTH), 5) << "the second restore gives the defaults";
}

TEST_F(GameSettingsTest, EditingALevelMakesTheCustomMix)
{
    // Changing one level under a preset copies the levels now playing into the custom row, changes
    // the one and selects the custom preset. Without the copy the other levels would jump to
    // whatever the custom row held before.
    GameSettings_SetMixLevel(3, 0.25f);
    EXPECT_EQ(GameSettings_GetOptionWord(OPTION_MIX_PRESET), GAMESETTINGS_MIX_CUSTOM);
    EXPECT_EQ(GameSettings_GetCustomMix()[3], 0.25f);
    EXPECT_EQ(GameSettings_GetCustomMix()[1], 0.65f) << "the other ten current levels";
    GameSettings_SetOptionWord(OPTION_MIX_PRESET, 2);
    // Setting the preset word alone is followed by this call, which puts the preset's levels into
    // use.
    GameSettings_ApplyAudioMix();
    EXPECT_EQ(GameSettings_GetMixLevel(5), 1.0f);
    EXPECT_EQ(GameSettings_GetCustomMix()[3], 0.25f) << "applying a preset leaves the custom row";
}

TEST_F(GameSettingsTest, ControllerSlotsHoldTheirWordsAndOutOfRangeSlotsNothing)
{
    // An address that is stored and compared but must not be read through, because there is no
    // profile behind it. Code under test that looked into the profile would crash here.
    auto* profile = reinterpret_cast<PROFILE_SLOT*>(0x1000);
    GameSettings_SetControllerProfile(2, profile);
    // Slots 2 and 9 get the profile and only slot 9 gets a side, so the count of 2 covers a slot
    // of either sort.
    GameSettings_SetControllerProfile(9, profile);
    GameSettings_GetController(9)->side = 1;
    GameSettings_SetPlayerLock(4, 3);
    GameSettings_SetStickReference(13, 1);
    // Slots run from 0 to 13. Index 14 is one past the end and -1 one before the start; both
    // writes are dropped, and reading them gives 0 or null.
    GameSettings_SetPlayerLock(14, 3);
    GameSettings_SetControllerProfile(-1, profile);
    EXPECT_EQ(GameSettings_GetPlayerLock(14), 0);
    EXPECT_EQ(GameSettings_GetControllerProfile(-1), nullptr);
    EXPECT_EQ(GameSettings_CountSlotsWithProfile(), 2) << "with or without a side";
    GameSettings_ClearPlayerLocks();
    EXPECT_EQ(GameSettings_GetPlayerLock(4), 0);
    EXPECT_EQ(GameSettings_GetStickReference(13), 1);
    // The two arguments choose separately what is cleared: the first the profiles, the second the
    // sides. This call drops the sides and leaves both profiles, and the one with (1, 0) then
    // removes the profiles.
    GameSettings_ClearControllerSlots(0, 1);
    EXPECT_EQ(GameSettings_GetController(9)->side, 0);
    EXPECT_EQ(GameSettings_CountSlotsWithProfile(), 2);
    GameSettings_ClearControllerSlots(1, 0);
    EXPECT_EQ(GameSettings_CountSlotsWithProfile(), 0);
    EXPECT_EQ(GameSettings_GetControllerColor(0), 0xFF095FADu);
    EXPECT_EQ(GameSettings_GetControllerColor(15), 0xFFFF0038u);
}

// The codes behind the table's hashes.
const char16_t* const kCodes[CHEAT_ENTRIES] = {u"Legends1", u"Rookies2", u"Coaches3", u"Streetball4", u"Throwback5",
                                               u"Holiday6", nullptr, nullptr, nullptr, u"SuperPick9", u"RedWhiteBlue",
                                               nullptr, nullptr, u"Mascots13", u"Courtside14"};

TEST_F(GameSettingsTest, CodesMatchInTheModesTheirEntryAllows)
{
    struct {
        int32_t entry;
        int32_t mode;
        int32_t match;
    } const cases[] = {
        {0, LEAGUE_MODE_NONE, 1},      {0, LEAGUE_MODE_FRANCHISE, 0}, {4, LEAGUE_MODE_FRANCHISE, 1},
        {4, LEAGUE_MODE_PLAYOFFS, 1},  {4, LEAGUE_MODE_TOURNAMENT, 0}, {10, LEAGUE_MODE_ONLINE, 0},
        {13, LEAGUE_MODE_NONE, 1},     {14, LEAGUE_MODE_NONE, 0},     {9, LEAGUE_MODE_NONE, 1},
    };
    for (const auto& c : cases) {
        GameMode_SetType(c.mode);
        EXPECT_EQ(Cheats_MatchCode(c.entry, kCodes[c.entry]), c.match) << "entry " << c.entry << " in mode " << c.mode;
    }
    GameMode_SetType(LEAGUE_MODE_NONE);
    EXPECT_EQ(Cheats_MatchCode(0, u"legends1"), 0) << "the hash is of the text as typed";
    EXPECT_EQ(Cheats_MatchCode(0, nullptr), 0);
    const std::u16string longText(5000, u'x');
    EXPECT_EQ(Cheats_MatchCode(0, longText.c_str()), 0) << "a text of any length";
    // These entries can't be opened by typing. They are tried against the whole list, so a text
    // that belongs to another entry must not open them either.
    for (int32_t entry : {6, 7, 8, 11, 12, 14}) {
        for (const char16_t* code : kCodes) {
            if (code == nullptr) continue;
            EXPECT_EQ(Cheats_MatchCode(entry, code), 0) << "entry " << entry;
        }
        EXPECT_EQ(Cheats_MatchCode(entry, u""), 0) << "entry " << entry;
    }
}

TEST_F(GameSettingsTest, ACodeUnlocksOnceAndThenReportsItIsUnlocked)
{
    // Starts at -2, so that the -1 after an invalid code must have been written by a call.
    int32_t entry = -2;
    EXPECT_EQ(Cheats_EnterCode(u"", &entry), CHEAT_ENTER_NOTHING);
    EXPECT_EQ(Cheats_EnterCode(u"Nothing", &entry), CHEAT_ENTER_INVALID);
    EXPECT_EQ(entry, -1);
    EXPECT_EQ(Cheats_EnterCode(kCodes[2], &entry), CHEAT_ENTER_UNLOCKED);
    EXPECT_EQ(entry, 2);
    EXPECT_EQ(Cheats_IsUnlocked(2), 1);
    const std::vector<uint8_t> unlocked = Saved();
    // The second try finds the entry and reports it, but must not toggle the flag back or touch
    // other saved bytes, which the comparison with the earlier image shows.
    EXPECT_EQ(Cheats_EnterCode(kCodes[2], &entry), CHEAT_ENTER_ALREADY);
    EXPECT_EQ(Saved(), unlocked) << "typing it again changes nothing";
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    // An entry whose mode rule fails counts as an invalid code, so the player gets the same answer
    // as for a mistyped text and the flag stays clear.
    EXPECT_EQ(Cheats_EnterCode(kCodes[3], &entry), CHEAT_ENTER_INVALID) << "not while a franchise runs";
    EXPECT_EQ(Cheats_IsUnlocked(3), 0);
}

TEST_F(GameSettingsTest, UnlockFlagsSurviveAResetThroughTheBackup)
{
    for (int32_t entry = 0; entry < CHEAT_ENTRIES; ++entry) Cheats_SetUnlocked(entry, 1);
    Cheats_SetToggle(1);
    // Stored word and effective unlock are two things for entry 11: the setter writes the word,
    // yet the query answers 0. A backup that went through the query would lose the word, so it is
    // read directly at 768.
    EXPECT_EQ(Cheats_IsUnlocked(11), 0) << "entry 11 unlocks nothing";
    EXPECT_EQ(GameSettings_GetOptionWord(768), 1) << "though its word is stored";
    GameSettings_BackupUnlocks();
    // Init clears the unlocks, as the check after it shows, so the backup must be taken before it
    // and restored after it.
    GameSettings_Init();
    EXPECT_EQ(Cheats_IsUnlocked(0), 0);
    GameSettings_RestoreUnlocks();
    for (int32_t entry = 0; entry < CHEAT_ENTRIES; ++entry) {
        EXPECT_EQ(Cheats_IsUnlocked(entry), entry == 11 ? 0 : 1) << "entry " << entry;
    }
    EXPECT_EQ(GameSettings_GetOptionWord(768), 1) << "entry 11's word is carried too";
    EXPECT_EQ(Cheats_GetToggle(), 1);
    // The switch depends on its entry. Left on without it, the ball would stay in use after its
    // unlock was taken away.
    Cheats_SetUnlocked(CHEAT_ALT_BALL, 0);
    EXPECT_EQ(Cheats_GetToggle(), 0) << "clearing the ball's entry turns its switch off";
}

}  // namespace

// ---- The game selections ----

namespace {

// A roster whose teams carry the given ids, each with an arena of its own.
void LoadTeams(const std::vector<uint16_t>& ids)
{
    // Builds a roster in memory and loads it as a snapshot. The caller owns the result until
    // Roster_Shutdown, which the fixture's TearDown calls, so a test that loads twice has to shut
    // down in between.
    ROSTER_WRITER w;
    const int32_t n = static_cast<int32_t>(ids.size());
    w.SetCount(ROSTER_TABLE_TEAMS, n);
    w.SetCount(ROSTER_TABLE_ARENAS, n);
    for (int32_t t = 0; t < n; ++t) {
        w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t)->teamId = ids[t];
        // Byte 160 of a team record is its reference to an arena. Team t gets arena t, so a test
        // can name the expected arena by the team's index.
        w.RefRecord(ROSTER_TABLE_TEAMS, t, 160, ROSTER_TABLE_ARENAS, t);
    }
    Roster_Init();
    std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
    ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
}

// There is no SetUp, so a test that depends on particular settings calls Init or Clear itself.
// Settings are cleared before the roster is shut down because the record points at teams and
// arenas in it.
class GameSelectionsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        GameSettings_Clear();
        Roster_Shutdown();
    }
};

TEST_F(GameSelectionsTest, ResetAllPicksTheTeamsByIdAndTheHomeArena)
{
    struct {
        std::vector<uint16_t> ids;
        int32_t home, away;  // roster indices the defaults land on
    } const cases[] = {
        {{1, 2, 3, 15, 4, 9, 5}, 6, 3},  // by id, wherever the teams stand
        {{7, 8, 9}, 0, 1},               // no such ids: the roster's first two teams
        {{5}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids.size());
        LoadTeams(c.ids);
        // Set away from their defaults, so the checks below show that ResetAll clears more than
        // the teams.
        GameSettings_GetRecord()->difficulty = 4;
        GameSettings_GetRecord()->practiceSelections[2] = 9;
        GameSettings_ResetAll();
        const GAME_SETTINGS* s = GameSettings_GetRecord();
        EXPECT_EQ(s->homeTeam, Roster_GetTeam(c.home));
        EXPECT_EQ(s->awayTeam, Roster_GetTeam(c.away));
        EXPECT_EQ(GameSettings_GetDefaultHomeTeam(), s->homeTeam);
        EXPECT_EQ(GameSettings_GetDefaultAwayTeam(), s->awayTeam);
        ASSERT_NE(s->arena, nullptr);
        EXPECT_EQ(s->arena, Roster_GetRecord60(c.home)) << "the home team's arena";
        EXPECT_EQ(s->difficulty, 1);
        EXPECT_EQ(GameSettings_GetPracticeSelection(2), 0);
        // The next case loads a roster of its own, and the pointers compared above end with this
        // one.
        Roster_Shutdown();
    }
}

// Kinds in roster order: league, locked kind 9, a created team out of use, league, a created team
// in use, kind 13 (never listed).
TEST_F(GameSelectionsTest, TeamListsWalkTheRosterByTheKindTable)
{
    GameSettings_Init();
    LoadTeams({1, 2, 3, 4, 5, 6});
    // Mask bits stand for groups of kinds: bit 0 lists kind 0, here teams 0 and 3, bit 2 the
    // created teams and bit 15 kind 9.
    const uint32_t kinds[] = {0, 9, 3, 0, 4, 13};
    TEAM_RECORD* t[6];
    for (int32_t i = 0; i < 6; ++i) {
        t[i] = Roster_GetTeam(i);
        t[i]->kind = kinds[i];
    }
    // The mark puts the created team at index 4 in use. The one at index 2 stays unmarked and out
    // of the lists.
    t[4]->assignmentMark = 1;

    EXPECT_EQ(TeamList_First(1), t[0]);
    EXPECT_EQ(TeamList_Count(1), 2);
    EXPECT_EQ(TeamList_GetNth(1, 1), t[3]);
    // Reading by index ends with null, while Next and Prev go round. A loop that steps with Next
    // must therefore stop on its starting team, not on null.
    EXPECT_EQ(TeamList_GetNth(1, 2), nullptr) << "past the last: none, so a walk up n ends";
    EXPECT_EQ(TeamList_GetNth(1, -1), nullptr);
    EXPECT_EQ(TeamList_IndexOf(1, t[3]), 1);
    EXPECT_EQ(TeamList_IndexOf(1, t[1]), -1);
    EXPECT_EQ(TeamList_Next(t[3], 1), t[0]) << "round the end";
    EXPECT_EQ(TeamList_Prev(t[0], 1), t[3]);
    // An empty mask matches no team, so the step returns where it began instead of searching
    // without end.
    EXPECT_EQ(TeamList_Next(t[1], 0), t[1]) << "mask 0: the team itself";

    EXPECT_EQ(TeamList_Count(0x4), 1) << "a created team only while in use";
    EXPECT_EQ(TeamList_First(0x4), t[4]);
    EXPECT_EQ(TeamList_Next(t[4], 0x4), t[4]) << "the only match steps onto itself";
    // With every bit set, teams 0, 3 and 4 remain. Team 1 is locked, team 2 is out of use and team
    // 5 has a kind that no list takes.
    EXPECT_EQ(TeamList_Count(~0u), 3) << "kind 13 and the locked kind are never listed";

    EXPECT_EQ(TeamList_Count(0x8000), 0);
    EXPECT_EQ(TeamList_First(0x8000), nullptr);
    EXPECT_EQ(TeamList_GetNth(0x8000, 0), nullptr);
    EXPECT_EQ(GameSettings_GetUnlockedKindMask() & 0x8000u, 0u);
    // Entry 0 opens kind 9. The lock is looked up when a list is walked, so the same mask that
    // gave no team above now gives one, with the roster unchanged.
    Cheats_SetUnlocked(0, 1);
    EXPECT_EQ(TeamList_Count(0x8000), 1) << "its code entered, kind 9 is listed";
    // In the unlocked mask team 0 comes first and team 1 second, hence index 1; before the code
    // the same team had no place in that list.
    EXPECT_EQ(TeamList_IndexOf(GameSettings_GetUnlockedKindMask(), t[1]), 1);
    GameSettings_Init();
    Roster_Shutdown();
    EXPECT_EQ(TeamList_First(1), nullptr) << "no roster: no team";
    EXPECT_EQ(TeamList_Count(1), 0);
}

// A loaded block's regional words reach the formats the texts use: clock and separators here.
TEST_F(GameSelectionsTest, TheRegionalWordsOfALoadedPartSetTheDisplayFormats)
{
    GameSettings_Init();
    int32_t* regional = GameSettings_GetRegionalWords();
    regional[3] = 1;
    regional[4] = 1;
    std::vector<uint8_t> part(static_cast<size_t>(GameSettings_GetSaveSize()));
    GameSettings_Save(part.data());
    // The words go back to 0 and are applied, so the formats are the default ones before the load.
    // The change seen afterwards must come from the load itself, as nothing else applies the
    // words.
    regional[3] = regional[4] = 0;
    GameSettings_ApplyDisplayFormats();
    EXPECT_EQ(std::u16string(Fmt_GetLocale()->patternShortTime), u"h:mm tt");
    ASSERT_EQ(GameSettings_Load(part.data(), static_cast<uint32_t>(part.size())), 1);
    EXPECT_EQ(GameSettings_GetClock(), 1);
    EXPECT_EQ(std::u16string(Fmt_GetLocale()->patternShortTime), u"H:mm");
    EXPECT_EQ(Fmt_GetLocale()->decimalPoint, u',');
    GameSettings_Init();
    // The number and time formats are shared by the whole program, so they are put back for the
    // tests that follow.
    GameSettings_ApplyDisplayFormats();
    EXPECT_EQ(Fmt_GetLocale()->decimalPoint, u'.');
}

TEST_F(GameSelectionsTest, PlaybooksWrapAndStoredValuesStayInRange)
{
    GameSettings_Clear();
    // Playbooks run from 0 to 31 and wrap: back from 0 gives 31, forward from 31 gives 0. The
    // returned 1 reports that the step was made.
    EXPECT_EQ(GameSettings_PrevHomePlaybook(), 1);
    EXPECT_EQ(GameSettings_GetHomePlaybook(), 31) << "0 down is the custom playbook";
    EXPECT_EQ(GameSettings_NextHomePlaybook(), 1);
    EXPECT_EQ(GameSettings_GetHomePlaybook(), 0);
    // Written into the record directly, past the setter's limits. The getter reads 77 as 31, and
    // the next step starts from that 31 and wraps to 0 instead of going on to 78.
    GameSettings_GetRecord()->playbook[1] = 77;
    EXPECT_EQ(GameSettings_GetAwayPlaybook(), 31);
    GameSettings_NextAwayPlaybook();
    EXPECT_EQ(GameSettings_GetAwayPlaybook(), 0);
    GameSettings_SetAwayPlaybook(-3);
    EXPECT_EQ(GameSettings_GetAwayPlaybook(), 0);
    EXPECT_EQ(GameSettings_GetPlaybookMax(), 31);
    EXPECT_EQ(GameSettings_GetPlaybookMin(), 0);
}

// The names follow the selected index: a team play list's own name, the custom text for 31, and
// an index stored out of range names the playbook it is read as.
TEST_F(GameSelectionsTest, PlaybookNamesAreTheSelectedPlaybooksNames)
{
    const std::vector<uint8_t> plays = Plays_SampleFile();
    // The names come out of the loaded playbook, so it must be in place before a name is asked for
    // and is released again within the test.
    ASSERT_EQ(Playbook_Load(plays.data(), static_cast<uint32_t>(plays.size())), 1);
    GameSettings_Clear();
    GameSettings_SetHomePlaybook(4);
    GameSettings_GetRecord()->playbook[1] = 77;
    TEXT_HANDLE home, away;
    EXPECT_EQ(GameSettings_GetHomePlaybookName(&home)->word, PlayList_GetName(4).word);
    // Shows that neighbouring lists have different names; otherwise the check above would also
    // pass with an index that is off by one.
    EXPECT_NE(home.word, PlayList_GetName(5).word);
    EXPECT_EQ(GameSettings_GetAwayPlaybookName(&away)->word, static_cast<uint32_t>(PLAYBOOK_TEXT_CUSTOM)) << "77 reads as 31";
    GameSettings_PrevHomePlaybook();
    EXPECT_EQ(GameSettings_GetHomePlaybookName(&home)->word, PlayList_GetName(3).word);
    Playbook_Release();
    EXPECT_EQ(GameSettings_GetHomePlaybookName(&home)->word, 0u) << "no playbook loaded: no list name";
    // The custom playbook's name is a fixed text and needs no playbook file, so it survives the
    // release while a list's name becomes 0.
    EXPECT_EQ(GameSettings_GetAwayPlaybookName(&away)->word, static_cast<uint32_t>(PLAYBOOK_TEXT_CUSTOM));
    GameSettings_Init();
}

TEST_F(GameSelectionsTest, ArenaListsKeepTheKindsOfTheirMask)
{
    // Kinds in list order; kind 16 counts as kind 3, kind 15 and 20 never match.
    const uint8_t kinds[] = {0, 3, 16, 15, 9, 20, 3, 17};
    ROSTER_WRITER w;
    const int32_t n = static_cast<int32_t>(sizeof(kinds));
    w.SetCount(ROSTER_TABLE_ARENAS, n);
    // Only the kind is set. The record's position is its identity in this test, and the cases
    // below name the matches by it.
    for (int32_t a = 0; a < n; ++a) w.As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, a)->kind = kinds[a];
    Roster_Init();
    std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
    ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));

    struct {
        uint32_t mask;
        std::vector<int32_t> records;  // the matching records in walk order
    } const cases[] = {
        {0x8, {1, 2, 6}},
        {0x800 | 0x8000, {4, 7}},
        {0x1, {0}},
        {0xFFFFFFFFu, {0, 1, 2, 4, 6, 7}},
        {0x200, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        const int32_t count = static_cast<int32_t>(c.records.size());
        EXPECT_EQ(ArenaList_Count(c.mask), count);
        for (int32_t i = 0; i < count; ++i) EXPECT_EQ(ArenaList_GetNth(c.mask, i), Roster_GetRecord60(c.records[i]));
        // With no match there is nothing to wrap to, so null is the answer. Callers must be ready
        // for it even though a list with matches returns a record for the indices just past either
        // end.
        if (count == 0) {
            EXPECT_EQ(ArenaList_GetNth(c.mask, 0), nullptr);
        } else {
            // This differs from the team lists, where an index past the end gives null. A loop
            // over arenas has to stop at ArenaList_Count.
            EXPECT_EQ(ArenaList_GetNth(c.mask, count), Roster_GetRecord60(c.records[0])) << "past the end wraps";
            EXPECT_EQ(ArenaList_GetNth(c.mask, -1), Roster_GetRecord60(c.records[count - 1]));
        }
    }
    EXPECT_EQ(ArenaList_MatchesKind(nullptr, ~0u), 0);
}

TEST_F(GameSelectionsTest, TheSettingsTextsAreInTheSampleTables)
{
    for (bool german : {false, true}) {
        std::vector<TEXT_TABLE_ROW> rows;
        SettingsTexts_AddSample(&rows, german);
        auto has = [&](uint32_t id) {
            for (const TEXT_TABLE_ROW& r : rows)
                if (r.id == id) return true;
            return false;
        };
        // Goes one level past each end of 0 to 4, so that a difficulty out of range still gets a
        // name from the tables, in both languages.
        for (int32_t level = -1; level <= 5; ++level) {
            TEXT_HANDLE t;
            GameSettings_GetDifficultyText(&t, level);
            EXPECT_TRUE(has(TextHandle_GetStaticId(&t))) << "difficulty " << level << " has its name";
        }
        // Includes the entries that can't be opened by a code; they need a name and a description
        // like the others.
        for (int32_t entry = 0; entry < CHEAT_ENTRIES; ++entry) {
            TEXT_HANDLE name, description;
            Cheats_GetName(&name, entry);
            Cheats_GetDescription(&description, entry);
            EXPECT_TRUE(has(TextHandle_GetStaticId(&name)) && has(TextHandle_GetStaticId(&description))) << entry;
        }
        EXPECT_TRUE(has(GAMESETTINGS_TEXT_CONTROLLER_NUMBER));
    }
    TEXT_HANDLE low, high;
    GameSettings_GetDifficultyText(&low, -7);
    GameSettings_GetDifficultyText(&high, 0);
    EXPECT_EQ(TextHandle_GetStaticId(&low), TextHandle_GetStaticId(&high)) << "a level below 0 reads as level 0";
}

TEST_F(GameSelectionsTest, TheArenaStepsRoundTheRosterList)
{
    LoadTeams({1, 2, 3});
    // Starts on the last of three arenas, so one step forward has to wrap to the first and one
    // step back has to wrap to the last again.
    GameSettings_SetArena(Roster_GetRecord60(2));
    EXPECT_EQ(GameSettings_NextArena(), 1);
    EXPECT_EQ(GameSettings_GetArena(), Roster_GetRecord60(0));
    EXPECT_EQ(GameSettings_PrevArena(), 1);
    EXPECT_EQ(GameSettings_GetArena(), Roster_GetRecord60(2));
}

}  // namespace

// ---- Rule presets ----

namespace {

// The presets write straight into the shared settings record, so it is put back to its defaults
// both before and after a test.
class RulePresetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettings_Init();
    }
    void TearDown() override
    {
        StandIn_Reset();
        GameSettings_Init();
    }
};

TEST_F(RulePresetTest, TheRulesSwitchAndTheGameTypeSetTheRuleWords)
{
    // One row is one situation and the words the preset must leave behind. Rules off clears the
    // clock, the violations and the foul limit but keeps out of bounds; a drill challenge drops
    // out of bounds too although the rules are on, and so does training on growth row 1, unlike
    // row 0.
    struct CASE {
        const char* name;
        int32_t rules, type, subType, growthRow, drillChallenge;
        int32_t shotClock, outOfBounds, backcourt, goaltending, tenSeconds, foulOut, fatigue;
        float charging, strength460;
    } const cases[] = {
        {"full rules", 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 6, 1, 0.5f, 0.5f},
        {"rules off", 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0.0f, 0.0f},
        {"street with rules", 1, 7, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0.0f, 0.0f},
        {"training", 1, 8, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0.0f, 1.0f},
        {"training on growth row 1", 1, 8, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f},
        {"drill challenge", 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0.0f, 1.0f},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        GameSettings_Init();
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->rules = c.rules;
        s->gameType = c.type;
        s->subType = c.subType;
        // Difficulty and speed start away from the preset's values, so the checks for 1 and 0.5
        // can't pass by default.
        s->difficulty = 3;
        s->gameSpeed = 0.9f;
        // The training row is the one a training was set up on.
        PLAYER_RECORD trainee{};
        GrowthTrain_Reset();
        ASSERT_EQ(GrowthTrain_Setup(c.growthRow, &trainee, 0), 1);
        Drill_End();
        // Written a second time because the training setup and Drill_End come in between. The
        // preset must see the row's rules and types whatever those calls left in the record.
        s->rules = c.rules;
        s->gameType = c.type;
        s->subType = c.subType;
        // Set in each round, also to 0, since a challenge left active by an earlier row would
        // change the preset of the next.
        DrillChal_SetActive(c.drillChallenge);
        GameSettings_ApplyRulePreset();
        EXPECT_EQ(s->difficulty, 1) << "every preset plays at difficulty 1";
        EXPECT_EQ(s->gameSpeed, 0.5f);
        EXPECT_EQ(s->shotClock, c.shotClock);
        EXPECT_EQ(s->outOfBounds, c.outOfBounds);
        EXPECT_EQ(s->backcourtViolation, c.backcourt);
        EXPECT_EQ(s->goaltending, c.goaltending);
        EXPECT_EQ(s->tenSecsHalfCourt, c.tenSeconds);
        EXPECT_EQ(s->foulOut, c.foulOut);
        EXPECT_EQ(s->fatigue, c.fatigue);
        // Injuries follow fatigue in every row, so they share its column.
        EXPECT_EQ(s->injuries, c.fatigue);
        // Five foul strengths move together and share one column. The shooting move foul has its
        // own, because it goes to 1.0 in training and drills while the others go to 0.
        for (float strength : {s->charging, s->blocking, s->reachingFoul, s->shootingFoul, s->looseBall}) {
            EXPECT_EQ(strength, c.charging);
        }
        EXPECT_EQ(s->shootingMoveFoul, c.strength460);
    }
    DrillChal_Reset();  // the session outlives the check
}

TEST_F(RulePresetTest, PracticeKindsGetTheirPresetsAndKindThreeNone)
{
    struct CASE {
        int32_t kind;
        int32_t halfCourt, practiceSwitch, shotClock, playersPerSide, coaching696;
    } const cases[] = {
        {0, 0, 1, 1, 3, 2},  // live rules, the practice switch on
        {1, 0, 0, 0, 3, 2},  // full court: no clock, the court's rules
        {2, 1, 0, 0, 5, 2},  // half court, five a side
        {3, 0, 0, 1, 3, 2},  // no preset
        {4, 0, 0, 1, 3, 1},  // coaching words on, the preset ends there
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.kind);
        GameSettings_Init();
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 4;
        s->practiceKind = c.kind;
        // Three a side differs from the default 5, so the rows show which kinds write the word:
        // kind 2 sets it to 5 and the rest leave the 3.
        s->playersPerSide = 3;
        s->practiceSwitch = 0;
        // A player lock is left over on purpose. Kinds 0 to 2 clear it and kinds 3 and 4 keep it,
        // which tells a preset that ran in full from one that stopped early or did nothing.
        GameSettings_SetPlayerLock(2, 4);
        GameSettings_ApplyRulePreset();
        EXPECT_EQ(s->halfCourt, c.halfCourt);
        EXPECT_EQ(s->practiceSwitch, c.practiceSwitch);
        EXPECT_EQ(s->shotClock, c.shotClock);
        EXPECT_EQ(s->playersPerSide, c.playersPerSide);
        EXPECT_EQ(s->coachOptions[2], c.coaching696);
        EXPECT_EQ(GameSettings_GetPlayerLock(2), c.kind <= 2 ? 0 : 4) << "the presets clear the player locks";
    }
    // Goes on with the record as the kind 4 round left it, so the coaching switch is set to 1
    // explicitly before the preset has to clear it.
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 7;
    s->subType = 3;
    s->coachingSwitch = 1;
    GameSettings_ApplyRulePreset();
    EXPECT_EQ(s->coachingSwitch, 0) << "the three-point shootout plays without the coaching switch";
}

}  // namespace

namespace {

// A roster of one team numbered `number` whose home list holds uniforms of the given kinds, and
// an away list of one kind-0 uniform.
void LoadUniforms(uint16_t number, const std::vector<uint8_t>& homeKinds)
{
    // The uniform table holds the home list first and the one away uniform behind it, hence n + 1
    // records. The uniforms belong to the team through the shared number, not through a reference.
    ROSTER_WRITER w;
    const int32_t n = static_cast<int32_t>(homeKinds.size());
    w.SetCount(ROSTER_TABLE_TEAMS, 1);
    w.SetCount(ROSTER_TABLE_UNIFORMS, n + 1);
    w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, 0)->teamNumber = number;
    // Runs to n inclusive: the records below n are home uniforms with the given kinds in their
    // locked field, and record n is the away one with kind 0.
    for (int32_t i = 0; i <= n; ++i) {
        UNIFORM_RECORD* u = w.As<UNIFORM_RECORD>(ROSTER_TABLE_UNIFORMS, i);
        u->teamNumber = number;
        u->away = i == n ? 1 : 0;
        u->locked = i == n ? 0 : homeKinds[i];
    }
    Roster_Init();
    std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
    ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
}

TEST_F(RulePresetTest, UniformStepsSkipLockedUniformsUntilTheirCodeIsEntered)
{
    // Kinds 0, 1, 0 and 7 leave uniforms 0 and 2 to choose from. A step skips what is locked and
    // goes round the end, so forward from 0 gives 2 and forward from 2 passes 3 and comes back to
    // 0.
    LoadUniforms(12, {0, 1, 0, 7});
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->homeTeam = Roster_GetTeam(0);
    s->awayTeam = Roster_GetTeam(0);
    GameSettings_ResetHomeUniform();
    EXPECT_EQ(s->homeUniform, 0) << "the first available uniform";
    EXPECT_EQ(GameSettings_NextHomeUniform(), 1);
    EXPECT_EQ(s->homeUniform, 2) << "kind 1 is locked";
    EXPECT_EQ(GameSettings_NextHomeUniform(), 1);
    EXPECT_EQ(s->homeUniform, 0) << "kind 7 never, round the end";
    EXPECT_EQ(GameSettings_PrevHomeUniform(), 1);
    EXPECT_EQ(s->homeUniform, 2);
    EXPECT_EQ(GameSettings_CountAvailableHomeUniforms(s->homeTeam), 2);
    // Entry 4 opens kind 1. Back from uniform 2 now stops at 1 instead of 0, and the count goes
    // from 2 to 3, with kind 7 still left out.
    Cheats_SetUnlocked(4, 1);
    EXPECT_EQ(GameSettings_PrevHomeUniform(), 1);
    EXPECT_EQ(s->homeUniform, 1) << "kind 1 once its code is entered";
    EXPECT_EQ(GameSettings_CountAvailableHomeUniforms(s->homeTeam), 3);
    EXPECT_EQ(GameSettings_CountAvailableAwayUniforms(s->awayTeam), 1);
    GameSettings_NextAwayUniform();
    EXPECT_EQ(s->awayUniform, 0) << "a list of one stays on it";
    // This fixture's TearDown does not shut the roster down, so the test does it. Clearing the
    // settings afterwards drops the team pointers that would otherwise outlive the roster.
    Roster_Shutdown();
    GameSettings_Clear();
}

TEST_F(RulePresetTest, AKindTwoUniformNumbered28StaysLocked)
{
    // Entry 5 opens kind 2, as number 27 shows. The refusal of number 28 is then an exception of
    // its own, not a lock the code could lift.
    Cheats_SetUnlocked(5, 1);
    UNIFORM_RECORD u{};
    u.locked = 2;
    u.teamNumber = 27;
    EXPECT_EQ(GameSettings_IsUniformAvailable(&u), 1);
    u.teamNumber = 28;
    EXPECT_EQ(GameSettings_IsUniformAvailable(&u), 0);
    // The number is changed to 1 as well, so the refusal comes from kind 6 and not from the rule
    // for number 28.
    u.locked = 6;
    u.teamNumber = 1;
    EXPECT_EQ(GameSettings_IsUniformAvailable(&u), 0);
    EXPECT_EQ(GameSettings_IsUniformAvailable(nullptr), 0);
}

}  // namespace
