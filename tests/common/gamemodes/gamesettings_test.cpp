// The options block: its defaults, the options part of the save data with the module blocks, the
// snapshot of a mode's own options, the audio mix, the controller assignments and the cheat codes.
#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "core/hash.h"

namespace {

// A module block of the part: a byte pattern of its own that it writes and takes back.
template <uint32_t Size, uint8_t Seed>
struct PATTERN_BLOCK {
    static inline uint8_t bytes[Size];
    static inline int32_t loads = 0;
    static void Save(void* d) { std::memcpy(d, bytes, Size); }
    static void Load(const void* s)
    {
        std::memcpy(bytes, s, Size);
        ++loads;
    }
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
        const GAMESETTINGS_MODULE_BLOCK blocks[] = {TutorialBlock::Block(), AudioBlock::Block(), ContentBlock::Block(),
                                                    PadBlock::Block()};
        for (int32_t i = 0; i < GAMESETTINGS_MODULE_BLOCKS; ++i) GameSettings_SetModuleBlock(i, &blocks[i]);
        const GAMESETTINGS_MODULE_BLOCK sliders = SliderBlock::Block();
        GameSettings_SetSliderBlock(&sliders);
        Fill(0);
    }
    void TearDown() override { Reset(); }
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
    for (uint32_t i = OPTION_PLAYLIST; i < GAMESETTINGS_OPTIONS_SIZE; ++i) options[i] = static_cast<uint8_t>(i * 3u);
    GameSettings_SetCheatFlag(0, 1);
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
    for (uint32_t i = OPTION_PLAYLIST; i < GAMESETTINGS_OPTIONS_SIZE; ++i) kept = kept && options[i] == static_cast<uint8_t>(i * 3u);
    EXPECT_TRUE(kept) << "the playlist survives the defaults";
}

TEST_F(GameSettingsTest, ThePartComesBackByteForByteWithItsModuleBlocks)
{
    GameSettings_SetOptionFloat(OPTION_GAME_SPEED, 0.37f);
    GameSettings_SetOptionWord(OPTION_DIFFICULTY, 3);
    GameSettings_SetCheatFlag(9, 1);
    const std::vector<uint8_t> first = Saved();
    EXPECT_EQ(Saved(), first) << "two saves of one state are identical";
    const uint32_t offsets[] = {5624, 6680, 15732, 57740};
    for (int32_t i = 0; i < GAMESETTINGS_MODULE_BLOCKS; ++i) EXPECT_EQ(GameSettings_GetModuleBlockOffset(i), offsets[i]);
    EXPECT_EQ(first[5624], TutorialBlock::bytes[0]);
    EXPECT_EQ(first[57740 + 6911], PadBlock::bytes[6911]);

    GameSettings_Init();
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
    for (uint32_t size : {0u, 100u, uint32_t(GAMESETTINGS_SIZE - 1), uint32_t(GAMESETTINGS_SIZE + 1)}) {
        std::vector<uint8_t> wrong(size + 1, 0xEE);
        EXPECT_EQ(GameSettings_Load(wrong.data(), size), 0) << size << " bytes";
    }
    EXPECT_EQ(GameSettings_Load(nullptr, GAMESETTINGS_SIZE), 0);
    EXPECT_EQ(Saved(), before) << "a refused part changes nothing";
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
        part = before;
        std::memcpy(part.data() + c.offset, &c.stored, 4);
        ASSERT_EQ(GameSettings_Load(part.data(), GAMESETTINGS_SIZE), 1);
        EXPECT_EQ(GameSettings_GetOptionWord(c.offset), c.loaded) << "offset " << c.offset << " stored " << c.stored;
    }
}

TEST_F(GameSettingsTest, ASnapshotRestoresOnceThenTheDefaults)
{
    GameSettings_SnapshotOptions();
    EXPECT_EQ(GameSettings_HasSnapshot(), 0) << "no buffer before the allocation";
    GameSettings_AllocSnapshot();
    GameSettings_SetOptionWord(OPTION_QUARTER_LENGTH, 9);
    GameSettings_SnapshotOptions();
    const std::vector<uint8_t> taken = Saved();
    const uint8_t slider = SliderBlock::bytes[100];

    GameSettings_SetOptionWord(OPTION_QUARTER_LENGTH, 2);
    Fill(70);
    GameSettings_RestoreOptions();
    EXPECT_EQ(Saved(), taken);
    EXPECT_EQ(SliderBlock::bytes[100], slider) << "the slider record comes back with the options";

    GameSettings_SetOptionWord(OPTION_QUARTER_LENGTH, 2);
    GameSettings_RestoreOptions();
    EXPECT_EQ(GameSettings_GetOptionWord(OPTION_QUARTER_LENGTH), 5) << "the second restore gives the defaults";
}

TEST_F(GameSettingsTest, EditingALevelMakesTheCustomMix)
{
    GameSettings_SetMixLevel(3, 0.25f);
    EXPECT_EQ(GameSettings_GetOptionWord(OPTION_MIX_PRESET), GAMESETTINGS_MIX_CUSTOM);
    EXPECT_EQ(GameSettings_GetCustomMix()[3], 0.25f);
    EXPECT_EQ(GameSettings_GetCustomMix()[1], 0.65f) << "the other ten current levels";
    GameSettings_SetOptionWord(OPTION_MIX_PRESET, 2);
    GameSettings_ApplyAudioMix();
    EXPECT_EQ(GameSettings_GetMixLevel(5), 1.0f);
    EXPECT_EQ(GameSettings_GetCustomMix()[3], 0.25f) << "applying a preset leaves the custom row";
}

TEST_F(GameSettingsTest, ControllerSlotsHoldTheirWordsAndOutOfRangeSlotsNothing)
{
    auto* profile = reinterpret_cast<PROFILE_SLOT*>(0x1000);
    GameSettings_SetControllerProfile(2, profile);
    GameSettings_SetControllerProfile(9, profile);
    GameSettings_GetController(9)->side = 1;
    GameSettings_SetPlayerLock(4, 3);
    GameSettings_SetStickReference(13, 1);
    GameSettings_SetPlayerLock(14, 3);
    GameSettings_SetControllerProfile(-1, profile);
    EXPECT_EQ(GameSettings_GetPlayerLock(14), 0);
    EXPECT_EQ(GameSettings_GetControllerProfile(-1), nullptr);
    EXPECT_EQ(GameSettings_CountSlotsWithProfile(), 2) << "with or without a side";
    GameSettings_ClearPlayerLocks();
    EXPECT_EQ(GameSettings_GetPlayerLock(4), 0);
    EXPECT_EQ(GameSettings_GetStickReference(13), 1);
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
    int32_t entry = -2;
    EXPECT_EQ(Cheats_EnterCode(u"", &entry), CHEAT_ENTER_NOTHING);
    EXPECT_EQ(Cheats_EnterCode(u"Nothing", &entry), CHEAT_ENTER_INVALID);
    EXPECT_EQ(entry, -1);
    EXPECT_EQ(Cheats_EnterCode(kCodes[2], &entry), CHEAT_ENTER_UNLOCKED);
    EXPECT_EQ(entry, 2);
    EXPECT_EQ(GameSettings_GetCheatFlag(2), 1);
    const std::vector<uint8_t> unlocked = Saved();
    EXPECT_EQ(Cheats_EnterCode(kCodes[2], &entry), CHEAT_ENTER_ALREADY);
    EXPECT_EQ(Saved(), unlocked) << "typing it again changes nothing";
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    EXPECT_EQ(Cheats_EnterCode(kCodes[3], &entry), CHEAT_ENTER_INVALID) << "not while a franchise runs";
    EXPECT_EQ(GameSettings_GetCheatFlag(3), 0);
}

TEST_F(GameSettingsTest, UnlockFlagsSurviveAResetThroughTheBackup)
{
    for (int32_t entry = 0; entry < CHEAT_ENTRIES; ++entry) GameSettings_SetCheatFlag(entry, 1);
    GameSettings_SetAltBallSwitch(1);
    EXPECT_EQ(GameSettings_GetCheatFlag(11), 0) << "entry 11 unlocks nothing";
    EXPECT_EQ(GameSettings_GetOptionWord(768), 1) << "though its word is stored";
    GameSettings_BackupUnlocks();
    GameSettings_Init();
    EXPECT_EQ(GameSettings_GetCheatFlag(0), 0);
    GameSettings_RestoreUnlocks();
    for (int32_t entry = 0; entry < CHEAT_ENTRIES; ++entry) {
        EXPECT_EQ(GameSettings_GetCheatFlag(entry), entry == 11 ? 0 : 1) << "entry " << entry;
    }
    EXPECT_EQ(GameSettings_GetOptionWord(768), 1) << "entry 11's word is carried too";
    EXPECT_EQ(GameSettings_GetAltBallSwitch(), 1);
    GameSettings_SetCheatFlag(CHEAT_ALT_BALL, 0);
    EXPECT_EQ(GameSettings_GetAltBallSwitch(), 0) << "clearing the ball's entry turns its switch off";
}

}  // namespace
