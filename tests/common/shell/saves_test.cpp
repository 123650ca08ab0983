/*
 * Runs the save manager against real files in the fixture's temporary folder and checks both the
 * bytes on disk and the state that comes back. Popup and keyboard answers are scripted before the
 * call that asks for them, since saving and loading run their prompts inside that call. Round
 * trips change the live state between save and load, or import into a second slot, so that a match
 * has to come from the file. Damaged files are made with the independent writer or by altering a
 * saved one, and must leave the live state alone.
 */
#include "common/code/menus/messagebar.h"
#include "common/code/audio/customtracks.h"
#include "basketball/code/quickplays.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/game/gamerequest.h"
#include "tests/common/shell/saves_fixture.h"

#include <cstddef>
#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/shell/profile.h"
#include "basketball/code/sliders.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "core/wstr.h"
#include "tests/support/league_teams.h"
#include "basketball/code/ai/custombook.h"
#include "tools/saves/playbookimage.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "hpl/code/gamemodes/franchisesave.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/rostertransfer.h"
#include "common/code/roster/teamrec.h"
#include "tools/roster/rosterwriter.h"
#include "tools/saves/saverecordwriter.h"

namespace {

constexpr uint32_t kSaved = 0x58F66663u;
constexpr uint32_t kDamagedAsk = 0x65339EFDu;
constexpr uint32_t kWriteFailed = 0x878F8B9Fu;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Copies the word instead of casting the pointer, so any offset works whatever its alignment.
// There is no bounds check: at + 4 must not go past the end of s.
uint32_t Word(const std::string& s, size_t at)
{
    uint32_t v;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

TEST_F(SavesTest, SettingsSaveTakesFreeNamesListsAndReloads)
{
    MemoryCard_SelectDevice();
    ASSERT_EQ(MemoryCard_GetCount(), 0);
    // One popup answer and one keyboard answer. With null text the suggested name stands, which is
    // the first free one: Settings1, then Settings2 on the next save.
    Answers({1}, {{1, nullptr}});
    ASSERT_EQ(MemoryCard_SaveByType(owner, 0, nullptr, SAVE_STG), 1);
    ASSERT_TRUE(Exists("Settings1.STG"));
    std::string file = Read("Settings1.STG");
    ASSERT_EQ(file.size(), 64736u);
    EXPECT_EQ(Word(file, 4), 1u);
    // The check word covers all that follows it, padding included: 64736 - 4 = 64732 bytes.
    EXPECT_EQ(Word(file, 0), SaveRecord_Crc32(reinterpret_cast<const uint8_t*>(file.data()) + 4, 64732));
    EXPECT_EQ(PromptsWith(kSaved), 1);
    EXPECT_EQ(MemoryCard_GetCount(), 1);

    Answers({1}, {{1, nullptr}});
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_STG);
    EXPECT_TRUE(Exists("Settings2.STG"));
    EXPECT_EQ(MemoryCard_GetCount(), 2) << "a new name adds one entry";

    GameSettingsTest_Fill(5);
    // The user's camera choices travel with the options: a context type, a type's steps and flags.
    CameraSettings_Reset();
    CameraSelect_SetContextType(7);
    CameraType_GetSettings(3)[CAMERA_SETTING_ZOOM] = 8;
    CameraType_GetSettings(3)[CAMERA_SETTING_OPTION4] = 1;
    // The quick-play table travels after the options block.
    QuickPlaySlots_Set(4, QUICKPLAY_KIND_OFFENCE, 6, 4321);
    // A save under a given name needs no keyboard answer, but replacing a file takes two popup
    // answers instead of one.
    Answers({2, 1});
    ASSERT_EQ(MemoryCard_SaveByType(owner, 0, u"Settings1.STG", SAVE_STG), 1);
    EXPECT_EQ(MemoryCard_GetCount(), 2) << "an overwrite adds none";
    EXPECT_FALSE(Exists("Settings1.NEW"));
    file = Read("Settings1.STG");
    // The expected payload is put together by hand: the options block, then the quick-play table
    // at GAMESETTINGS_OPTIONS_SIZE. In the file the payload starts after the 8-byte header.
    std::vector<uint8_t> saved(GAMESETTINGS_SIZE);
    GameSettings_Save(saved.data());
    QuickPlaySlots_Save(saved.data() + GAMESETTINGS_OPTIONS_SIZE);
    EXPECT_EQ(std::memcmp(file.data() + 8, saved.data(), GAMESETTINGS_SIZE), 0);
    QuickPlaySlots_ResetAll();

    GameSettingsTest_Fill(9);
    CameraSettings_Reset();
    Answers({1});
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Settings1.STG"), 0);
    EXPECT_EQ(std::memcmp(GameSettings_GetOptions(), saved.data(), GAMESETTINGS_OPTIONS_SIZE), 0)
        << "the options block comes back byte for byte";
    EXPECT_EQ(QuickPlaySlots_Get(4, QUICKPLAY_KIND_OFFENCE, 6), 4321) << "and the quick-play table with it";
    QuickPlaySlots_ResetAll();
    const uint8_t* camera = reinterpret_cast<const uint8_t*>(file.data()) + 8 + GAMESETTINGS_SIZE;
    EXPECT_EQ(camera[0], 7) << "the normal game's camera type";
    EXPECT_EQ(camera[5], CAMERA_TYPE_COUNT);
    EXPECT_EQ(CameraSelect_GetContextType(), 7) << "the camera settings come back with the options";
    EXPECT_EQ(CameraType_GetSettings(3)[CAMERA_SETTING_ZOOM], 8);
    EXPECT_EQ(CameraType_GetSettings(3)[CAMERA_SETTING_OPTION4], 1);
    // SavesTest::TearDown has no reset call for the camera settings or the quick-play table, so
    // the test clears them to keep its values from reaching a later test.
    CameraSettings_Reset();
    EXPECT_EQ(std::u16string(UserSlot_GetRecord(USER_SLOT_SETTINGS)->baseName), u"Settings1.STG");
}

// A write cut short (the program ended, the device gave out) must not leave a short file under
// the name the next start lists and loads: the bytes take the file's name only once complete.
TEST_F(SavesTest, AWriteCutShortLeavesNoFileUnderTheName)
{
    ASSERT_EQ(MemoryCard_BootLoad(owner), 1);
    static const uint8_t bytes[16] = {};
    const SAVE_CHUNK chunk = {bytes, sizeof bytes};
    // Reports failure without writing a byte, as a device that gave out would. Cleaning up the
    // pending file is then left to MemoryCard_WriteFile.
    const MEMORYCARD_WRITER cutShort = [](ZQFILEDEVICE*, void*, TEXT_HANDLE, const SAVE_CHUNK*, int32_t, int32_t) {
        return 0;
    };
    Answers({1, 1});
    EXPECT_EQ(MemoryCard_WriteFile(cutShort, u"Cut.ROS", SAVE_ROS, 0, &chunk, 1, 1), 0) << "the failure is reported";
    EXPECT_FALSE(Exists("Cut.ROS")) << "no short file under the roster's name";
    EXPECT_FALSE(Exists("Cut.NEW")) << "and no pending file left behind";
    EXPECT_EQ(MemoryCard_WriteFile(nullptr, u"Cut.ROS", SAVE_ROS, 0, &chunk, 1, 1), 1);
    EXPECT_TRUE(Exists("Cut.ROS")) << "a whole write takes the name";
    EXPECT_FALSE(Exists("Cut.NEW"));
}

// A created team's record comes back into the roster's empty created team with its players; a
// damaged one, and a draft-class file that is not one, change nothing.
TEST_F(SavesTest, ACreatedTeamRecordLoadsIntoTheEmptyCreatedTeamAndADamagedOneIsRefused)
{
    ROSTER_WRITER writer;
    RosterWriter_BuildCreatedTeams(&writer);
    const std::vector<uint8_t> snapshot = RosterWriter_WriteSnapshot(writer.Write());
    ASSERT_EQ(Roster_LoadSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), 1), 1);
    TEAM_RECORD* source = Roster_FindTeamById(800, nullptr);
    ASSERT_NE(source, nullptr);
    // Pins down the sample's layout: team 800 is the source and 801 the empty created team to be
    // filled. The later checks rely on there being no second empty one.
    ASSERT_EQ(Roster_FindEmptyCreatedTeam(), Roster_FindTeamById(801, nullptr));
    std::vector<uint8_t> block(SAVE_TEAM_BLOCK_SIZE, 0);
    ASSERT_GT(RosterTeam_ExportBlock(block.data(), SAVE_TEAM_BLOCK_SIZE, source), 0u) << "a created team fits its record";
    std::vector<uint8_t> record = SaveRecord_Write(SAVE_TMM, block);

    std::vector<uint8_t> damaged = record;
    std::memset(damaged.data() + SAVE_HEADER_SIZE, 0x7F, 64);  // the block's head, the header kept whole
    Answers({1});
    EXPECT_EQ(MemoryCard_ApplyRecord(SAVE_TMM, damaged.data(), static_cast<uint32_t>(damaged.size()), u"Bad.TMM", 0), 0);
    ASSERT_NE(Roster_FindEmptyCreatedTeam(), nullptr) << "a refused block fills no team";
    EXPECT_EQ(Roster_FindEmptyCreatedTeam()->playerCount, 0);

    // Taken before the load, because afterwards the team is no longer empty and the lookup gives
    // null.
    TEAM_RECORD* target = Roster_FindEmptyCreatedTeam();
    EXPECT_EQ(MemoryCard_ApplyRecord(SAVE_TMM, record.data(), static_cast<uint32_t>(record.size()), u"Team.TMM", 0), 1);
    EXPECT_EQ(target->playerCount, source->playerCount) << "the saved team's players came in";
    EXPECT_EQ(target->kind, TEAM_KIND_CREATED);
    EXPECT_EQ(Roster_FindEmptyCreatedTeam(), nullptr) << "the one empty created team is taken";
    Answers({1});
    EXPECT_EQ(MemoryCard_ApplyRecord(SAVE_TMM, record.data(), static_cast<uint32_t>(record.size()), u"Team.TMM", 0), 0)
        << "no empty created team is left to take another";

    // This buffer starts with the class file's own tag, not with a save header. Bytes 4 and 5 hold
    // the version low byte first: 0x01, 0x10 gives 0x1001.
    std::vector<uint8_t> draft(Save_RoundUp32(SAVE_DCL_BLOCK_SIZE), 0);
    std::memcpy(draft.data(), "UVLG", 4);
    draft[4] = 0x01;  // version 0x1001: not a draft-class file this game reads
    draft[5] = 0x10;
    EXPECT_EQ(MemoryCard_ApplyRecord(SAVE_DCL, draft.data(), static_cast<uint32_t>(draft.size()), u"Class.DCL", 0), 0);
}

TEST_F(SavesTest, ProfileRosterAndFranchiseRecordsRoundTrip)
{
    MemoryCard_SelectDevice();
    Profile_Create(0, u"Ann", 0, 1);
    Answers({1});
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_USR);
    ASSERT_TRUE(Exists("Ann.USR"));
    EXPECT_EQ(Read("Ann.USR").size(), 50944u);

    // The roster block is the roster's own snapshot, in the room of a whole roster.
    const uint32_t r = ROSTER_BUFFER_SIZE + 4u;
    ASSERT_EQ(SaveRecord_RosterBlockSize(), r);
    // A first rating of 91 marks this roster, so that RosterMark can tell it from the sample; the
    // assertion below makes sure the sample doesn't hold 91 already.
    const std::vector<uint8_t> marked = RosterImage(91);
    ASSERT_NE(RosterMark(), 91);
    {
        const std::vector<uint8_t> snapshot = RosterWriter_WriteSnapshot(marked);
        ASSERT_EQ(Roster_LoadSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), 1), 1);
    }
    // What the roster hands out as its snapshot (the load wrote its own fields into the image).
    std::vector<uint8_t> expected(r, 0);
    // The return value counts the 4-byte size word as well as the image. The rest of expected
    // stays zero, so the later comparison over r bytes also checks that the file's unused room is
    // zero.
    ASSERT_EQ(Roster_SaveSnapshot(expected.data()), marked.size() + 4);
    Answers({1}, {{1, nullptr}});
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_ROS);
    ASSERT_TRUE(Exists("Roster1.ROS"));
    std::string roster = Read("Roster1.ROS");
    EXPECT_EQ(roster.size(), Save_RoundUp32(8 + r));
    EXPECT_EQ(std::memcmp(roster.data() + 8, expected.data(), r), 0) << "the size word and the image";

    GameMode_SetType(2);
    Sliders_SetValue(7, 1, 12.5f);
    Answers({1}, {{1, nullptr}});
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_FXG);
    ASSERT_TRUE(Exists("Franchise1.FXG"));
    // Kept as the reference for the rest of the test: after the load the league blocks are saved
    // again from live state and compared with their place in this copy.
    std::string league = Read("Franchise1.FXG");
    Sliders_Reset();  // the load has to bring the saved sliders back
    EXPECT_EQ(league.size(), Save_RoundUp32(557728 + r));

    // Back to the league as written; the saved roster loads back as the current one.
    {
        const std::vector<uint8_t> snapshot = RosterWriter_WriteSnapshot(RosterImage(0));
        ASSERT_EQ(Roster_LoadSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), 1), 1);
    }
    ASSERT_NE(RosterMark(), 91);
    Answers({1});
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Roster1.ROS"), 0);
    EXPECT_EQ(RosterMark(), 91) << "the saved roster is the current one";
    EXPECT_EQ(Roster_GetImageSize(), marked.size());

    Answers({1});
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Franchise1.FXG"), 3) << "franchise mode leaves the coach's desk action";
    // Block order in the file: header, settings, camera, tuning, roster, league mode, franchise,
    // bracket (504 bytes), free record list, calendar (20484) and schedule state (12). The offsets
    // below build on this one, so a block that grows ahead of it moves them all.
    const uint32_t head = 8 + GAMESETTINGS_SIZE + SAVE_CAMERA_SIZE + SAVE_TUNING_SIZE + r;
    const uint32_t freeList = head + SAVE_LEAGUE_MODE_SIZE + SAVE_FRANCHISE_SIZE + 504;
    // The league's own blocks were loaded: saved again they are the bytes of the file.
    std::vector<uint8_t> again(SAVE_LEAGUE_MODE_SIZE);
    GameMode_SaveState(again.data());
    EXPECT_EQ(std::memcmp(again.data(), league.data() + head, SAVE_LEAGUE_MODE_SIZE), 0) << "the league-mode block";
    again.resize(SAVE_FRANCHISE_SIZE);
    Franchise_PackSaveImage(again.data());
    EXPECT_EQ(std::memcmp(again.data(), league.data() + head + SAVE_LEAGUE_MODE_SIZE, SAVE_FRANCHISE_SIZE), 0)
        << "the franchise block: its image and the records book";
    const uint32_t bracket = head + SAVE_LEAGUE_MODE_SIZE + SAVE_FRANCHISE_SIZE;
    Bracket_Save(again.data());
    EXPECT_EQ(std::memcmp(again.data(), league.data() + bracket, 504), 0) << "the bracket";
    // The season statistics' free record list came back as it was written.
    again.resize(SAVE_ROSTER_LEAGUE_SIZE);
    ASSERT_EQ(SeasonStats_SaveFreeList(again.data(), SAVE_ROSTER_LEAGUE_SIZE), SAVE_ROSTER_LEAGUE_SIZE);
    EXPECT_EQ(std::memcmp(again.data(), league.data() + freeList, SAVE_ROSTER_LEAGUE_SIZE), 0) << "the free record list";
    const uint32_t calendar = bracket + 504 + SAVE_ROSTER_LEAGUE_SIZE;
    Calendar_Save(again.data());
    EXPECT_EQ(std::memcmp(again.data(), league.data() + calendar, 20484), 0) << "the calendar";
    Schedule_SaveState(again.data());
    EXPECT_EQ(std::memcmp(again.data(), league.data() + calendar + 20484, 12), 0) << "the schedule state";
    EXPECT_EQ(std::memcmp(Sliders_GetTable(), league.data() + 8 + GAMESETTINGS_SIZE + SAVE_CAMERA_SIZE, SAVE_TUNING_SIZE), 0)
        << "the tuning block";
    EXPECT_EQ(Sliders_GetValue(7, 1), 12.5f) << "the computer side's slider as it was saved";
    EXPECT_EQ(std::u16string(UserSlot_GetRecord(4)->baseName), u"Franchise1.FXG");
    // The load returned 3 and left the menu change as an action. This call carries it out, after
    // which the desk is at the bottom of the stack and the hub on top.
    MemoryCard_AfterMenu(owner);
    EXPECT_EQ(owner->stack[0].definition, &FranchiseMenu_CoachsDesk) << "the coach's desk is the new root";
    EXPECT_EQ(Menu_GetTop(owner), FranchiseHub_ForPhase(GameMode_GetPhase())) << "it opens the phase's hub";
}

TEST_F(SavesTest, AlteredRecordIsDamagedAndCanBeDeleted)
{
    MemoryCard_SelectDevice();
    Answers({1}, {{1, nullptr}});
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_STG);
    std::string file = Read("Settings1.STG");
    // Byte 100 lies in the payload, past the 8-byte header. The check word isn't renewed, so it no
    // longer matches.
    file[100] ^= 0x5A;
    Put("Settings1.STG", Bytes(file));
    std::vector<uint8_t> sliders = SaveRecord_Write(SAVE_SLD, std::vector<uint8_t>(SAVE_TUNING_SIZE, 3));
    Put("Other.SLD", sliders);
    Put("Short.STG", std::vector<uint8_t>(64704, 0));
    // A whole record under a lower-case code: it is listed, but with type SAVE_NNN because the
    // code doesn't match.
    Put("Lower.ros", SaveRecord_Write(SAVE_ROS, RosterBlock(RosterImage(0))));
    MemoryCard_SelectDevice();
    ASSERT_EQ(MemoryCard_GetCount(), 4);
    int32_t shortIndex = MemoryCard_FindEntry(u"Short.STG");
    EXPECT_EQ(MemoryCard_IsEntryDamaged(shortIndex), 1);
    EXPECT_EQ(MemoryCard_GetEntry(MemoryCard_FindEntry(u"Lower.ros"))->type, SAVE_NNN);

    StandIn_ClearLog();
    const std::vector<uint8_t> optionsBefore(GameSettings_GetOptions(), GameSettings_GetOptions() + GAMESETTINGS_OPTIONS_SIZE);
    // Delete is the answer to the damaged-record prompt; 2 and 1 stand ready for the prompts after
    // it. The load then returns 6, and the count falls from 4 to 3.
    Answers({MEMORYCARD_DELETE_ANSWER, 2, 1});
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Settings1.STG"), 6);
    EXPECT_EQ(PromptsWith(kDamagedAsk), 1);
    EXPECT_EQ(std::memcmp(GameSettings_GetOptions(), optionsBefore.data(), GAMESETTINGS_OPTIONS_SIZE), 0)
        << "no block of a damaged record is applied";
    EXPECT_FALSE(Exists("Settings1.STG"));
    EXPECT_EQ(MemoryCard_GetCount(), 3) << "the delete re-lists";
    EXPECT_EQ(Read("Other.SLD"), std::string(sliders.begin(), sliders.end())) << "other files are left alone";
}

// The same pending save is offered to MemoryCard_Update twice: before the manager is interactive
// nothing may be written, afterwards one call has to write the file and clear the pending state.
TEST_F(SavesTest, AutosaveWritesPendingSlotsOnceInteractive)
{
    GameMode_SetType(2);
    GameSettings_GetRecord()->simpleFranchise = 1;
    MemoryCard_SelectDevice();
    // Slot 5 gives the name of the file; state 1 on the roster slot marks a change that still has
    // to be saved.
    UserSlot_Set(5, 0, 0, u"Season.RFG", u"Season", 0);
    UserSlot_SetState(USER_SLOT_ROSTER, 1);
    MemoryCard_Update(owner);
    EXPECT_FALSE(Exists("Season.RFG")) << "nothing before the start-up load";
    MemoryCard_SetInteractive(1);
    MessageBar_Init();
    MemoryCard_Update(owner);
    ASSERT_TRUE(Exists("Season.RFG"));
    EXPECT_EQ(Read("Season.RFG").size(), Save_RoundUp32(557728 + SaveRecord_RosterBlockSize()));
    EXPECT_NE(MessageBar_GetFirstQueued(), nullptr) << "the save's notice waits on the message bar";
    Notice_ClearQueue();
    EXPECT_EQ(MessageBar_GetFirstQueued(), nullptr);
    MessageBar_Shutdown();
    EXPECT_EQ(UserSlot_ActiveCount(), 0);
    EXPECT_EQ(PromptsWith(kSaved), 0) << "autosaves are quiet";
}

// An autosave stores zero in one option word and leaves the live one alone. The test first sets
// the live word to a value other than zero, otherwise the stored zero would prove nothing.
TEST_F(SavesTest, AutosavedSettingsStoreTheOptionWordAsZero)
{
    MemoryCard_SelectDevice();
    MemoryCard_SetInteractive(1);
    uint8_t* options = GameSettings_GetOptions();
    const uint32_t live = 0x12345678u;
    std::memcpy(options + SAVE_AUTOSAVE_OPTION_OFFSET, &live, 4);
    UserSlot_Set(USER_SLOT_SETTINGS, 0, 0, u"Settings1.STG", u"Settings1", 0);
    UserSlot_Set(USER_SLOT_SLIDERS, 0, 0, u"Sliders1.SLD", u"Sliders1", 0);
    UserSlot_Activate(USER_SLOT_SLIDERS);
    UserSlot_Activate(USER_SLOT_SETTINGS);
    MemoryCard_Update(owner);
    ASSERT_TRUE(Exists("Settings1.STG"));
    ASSERT_TRUE(Exists("Sliders1.SLD"));
    // The options block starts the payload, so the word's place in the file is its offset in the
    // options plus the 8 header bytes.
    EXPECT_EQ(Word(Read("Settings1.STG"), 8 + SAVE_AUTOSAVE_OPTION_OFFSET), 0u);
    uint32_t after;
    std::memcpy(&after, options + SAVE_AUTOSAVE_OPTION_OFFSET, 4);
    EXPECT_EQ(after, live) << "the live value is restored";
}

TEST_F(SavesTest, AutosaveOptionOffWritesNothing)
{
    // Turned on by the fixture's SetUp. With it off, neither a slot's save nor a raw save may
    // reach the disk.
    GameSettings_GetRecord()->userSlotSwitch = 0;
    MemoryCard_SelectDevice();
    MemoryCard_SetInteractive(1);
    UserSlot_Set(USER_SLOT_SETTINGS, 0, 0, u"Settings1.STG", u"Settings1", 1);
    char16_t name[] = u"Raw.PAM";
    std::vector<uint8_t> raw(32, 0);
    // The struct keeps pointers to name and raw, so both locals must outlive the update that
    // handles it.
    USER_RAW_SAVE rawSave = {SAVE_PAM, name, raw.data(), 32, 0, 0, 0};
    UserSlot_SetRawSave(&rawSave);
    MessageBar_Init();
    MemoryCard_Update(owner);
    EXPECT_FALSE(Exists("Settings1.STG"));
    EXPECT_FALSE(Exists("Raw.PAM"));
    EXPECT_EQ(MessageBar_GetFirstQueued(), nullptr) << "no notice";
    MessageBar_Shutdown();
    EXPECT_EQ(UserSlot_GetRawSave(), nullptr) << "the raw save is dropped";
}

// Changes a scattering of fields, saves slot 0, imports the file into slot 1 and compares both
// slots byte for byte, so a field that the record loses shows up even if no check names it.
TEST_F(SavesTest, ExportedProfileImportsEqualButForItsIdAndUnusedWords)
{
    MemoryCard_SelectDevice();
    Profile_Create(0, u"Ann", 0, 1);
    PROFILE_SLOT* a = Profile_GetSlot(0);
    a->wins = 12;
    a->playSeconds = 999;
    a->achievements[7] = 1;
    a->unlocks[300] = 4;
    a->playlist[10].value = 77;
    a->vip.stats.gamesWon = 3;
    a->vip.stats.playerRecords[4].date = 123456;
    a->vip.stats.summary.sides[1].leaderValues[2] = 5;
    a->flags = 0x80000001u;
    a->unused0 = 1;
    a->unused1 = 2;
    Answers({1});
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_USR);
    ASSERT_TRUE(Exists("Ann.USR"));
    Answers({1});
    // Slot 0 is still in use, so the import goes to slot 1, and since slot 0 holds the saved id
    // the imported profile has to get another.
    ASSERT_EQ(MemoryCard_LoadTypedUsr(MemoryCard_FindEntry(u"Ann.USR")), 1);
    PROFILE_SLOT* b = Profile_GetSlot(1);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->id, a->id) << "the id was in use";
    std::vector<uint8_t> x(sizeof(PROFILE_SLOT)), y(sizeof(PROFILE_SLOT));
    std::memcpy(x.data(), a, sizeof *a);
    std::memcpy(y.data(), b, sizeof *b);
    // What is zeroed in these copies is exempt from the comparison. A new field takes part by
    // default, so one that isn't meant to survive the file has to be added here.
    for (std::vector<uint8_t>* v : {&x, &y}) {
        auto* r = reinterpret_cast<PROFILE_SLOT*>(v->data());
        r->id = 0;
        r->unused0 = 0;
        r->unused1 = 0;
        std::memset(r->vip.stats.spare0, 0, sizeof r->vip.stats.spare0);
        r->vip.stats.spare1 = 0;
        std::memset(r->vip.stats.spare2, 0, sizeof r->vip.stats.spare2);
        for (VIP_TEAM_RECORD& rec : r->vip.stats.teamRecords) std::memset(rec.spare, 0, sizeof rec.spare);
        std::memset(r->vip.stats.spare3, 0, sizeof r->vip.stats.spare3);
        for (VIP_SIDE_SUMMARY& rec : r->vip.stats.summary.sides) rec.spare = rec.spare2[0] = rec.spare2[1] = 0;
    }
    EXPECT_EQ(x, y);
}

// What the dunk contest, the play editor and the VIP screens keep in a profile comes back from
// its save file: the learnt dunks, the walkthrough word and the favourite team.
TEST_F(SavesTest, TheDunkBookTheEditorsWordAndTheFavouriteTeamSurviveTheSaveFile)
{
    MemoryCard_SelectDevice();
    ASSERT_EQ(Profile_Create(0, u"Ann", 0, 1), 1);
    PROFILE_SLOT* a = Profile_GetSlot(0);
    const TEAM_RECORD* favourite = TeamList_GetNth(1, 1);
    ASSERT_NE(favourite, nullptr);
    // Entries far apart, so a mix-up of positions would show. The count over the whole book below
    // also rules out that entries nobody learnt come back set.
    const int32_t learnt[] = {0, 137, 399};
    for (int32_t e : learnt) Profile_SetDunkBookEntry(a, e, 1);
    Profile_SetPlayEditorHint(a, -1);
    Profile_SetField(a, PROFILE_FIELD_FAVOURITE, favourite->teamNumber);
    Answers({1});
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_USR);
    ASSERT_TRUE(Exists("Ann.USR"));
    Profile_Reset(a);
    ASSERT_EQ(Profile_GetFavouriteTeam(a), nullptr);
    Answers({1});
    ASSERT_EQ(MemoryCard_LoadTypedUsr(MemoryCard_FindEntry(u"Ann.USR")), 1);
    const PROFILE_SLOT* b = Profile_GetSlot(1);
    ASSERT_NE(b, nullptr);
    int32_t count = 0;
    for (int32_t e = 0; e < PROFILE_DUNK_BOOK_ENTRIES; ++e) count += Profile_GetDunkBookEntry(b, e);
    EXPECT_EQ(count, 3);
    for (int32_t e : learnt) EXPECT_EQ(Profile_GetDunkBookEntry(b, e), 1) << e;
    EXPECT_EQ(Profile_GetPlayEditorHint(b), -1) << "the declined walkthrough stays declined";
    // The profile keeps a team number, not a pointer. The lookup gives the same record here
    // because the same roster is still loaded.
    EXPECT_EQ(Profile_GetFavouriteTeam(b), favourite);
}

TEST_F(SavesTest, AFailedWriteShowsTheDeviceErrorNotTheSavedMessage)
{
    MemoryCard_SelectDevice();
    // A folder under the save's own name makes the write fail. The name is typed out below so that
    // the save aims at it and doesn't move on to a free number.
    data.MakeFolder("Hoopworks/HoopGame/Saves/Settings1.STG");
    Answers({1}, {{1, u"Settings1"}});
    StandIn_ClearLog();
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_STG);
    EXPECT_EQ(PromptsWith(kSaved), 0);
    EXPECT_GE(PromptsWith(kWriteFailed) + PromptsWith(0x86E79F27u), 1);
}

TEST_F(SavesTest, NamesOutsideTheCharacterSetNeverReachTheDevice)
{
    MemoryCard_SelectDevice();
    // A slash would turn the name into a path into a folder called Bad. The character is dropped,
    // not replaced, so the save goes on as BadName.
    Answers({1}, {{1, u"Bad/Name"}});
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_STG);
    EXPECT_FALSE(Exists("Bad/Name.STG"));
    EXPECT_TRUE(Exists("BadName.STG")) << "the keyboard types none of the save names' forbidden characters";
    EXPECT_EQ(MemoryCard_GetCount(), 1);
}

TEST_F(SavesTest, AccentedNamesListBoxedAndStillLoad)
{
    std::vector<uint8_t> sliders = SaveRecord_Write(SAVE_SLD, std::vector<uint8_t>(SAVE_TUNING_SIZE, 9));
    // C3 A9 is the UTF-8 form of an accented e, a character outside the save names' set. The list
    // shows it as |BOX|, which is no name on disk, so the load below goes by the entry's index.
    Put("Caf\xC3\xA9.SLD", sliders);
    MemoryCard_SelectDevice();
    ASSERT_EQ(MemoryCard_GetCount(), 1);
    EXPECT_EQ(std::u16string(MemoryCard_GetEntry(0)->name), u"Caf|BOX|.SLD");
    Answers({1});
    EXPECT_EQ(MemoryCard_LoadEntry(0, 0), 1) << "the device's own name opens the file";
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(Sliders_GetTable())[0], 9) << "the tuning block was loaded";
}

// A slider file whose values are not numbers (a damaged or hand-made file) is refused whole: the
// sliders the game plays with stay as they were.
TEST_F(SavesTest, ASliderFileOfNonNumbersIsRefusedAndTheSlidersStay)
{
    Sliders_SetValue(5, 0, 2.0f);
    // Four 0xFF bytes read as a float are NaN. The writer gives the record its proper size and
    // check word, so it is the values that get it refused.
    Put("Broken.SLD", SaveRecord_Write(SAVE_SLD, std::vector<uint8_t>(SAVE_TUNING_SIZE, 0xFF)));
    MemoryCard_SelectDevice();
    ASSERT_EQ(MemoryCard_GetCount(), 1);
    Answers({1});
    EXPECT_NE(MemoryCard_LoadEntry(0, 0), 1) << "the load reports the refusal";
    EXPECT_EQ(Sliders_GetValue(5, 0), 2.0f);
    EXPECT_EQ(Sliders_GetValue(46, 0), -1.0f);
}

// Leaving a league mode puts back the roster saved with the user's roster slot; with the slot empty
// the load reports that nothing was loaded.
TEST_F(SavesTest, LeavingAModeLoadsTheRosterOfTheUsersRosterSlot)
{
    MemoryCard_SelectDevice();
    {
        const std::vector<uint8_t> snapshot = RosterWriter_WriteSnapshot(RosterImage(91));
        ASSERT_EQ(Roster_LoadSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), 1), 1);
    }
    Answers({1}, {{1, nullptr}});
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_ROS);
    ASSERT_TRUE(Exists("Roster1.ROS"));
    {
        const std::vector<uint8_t> snapshot = RosterWriter_WriteSnapshot(RosterImage(0));
        ASSERT_EQ(Roster_LoadSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), 1), 1);
    }
    ASSERT_NE(RosterMark(), 91);
    UserSlot_Clear(USER_SLOT_ROSTER);
    EXPECT_EQ(MemoryCard_LoadUserTableEntry(owner), 0) << "an empty slot loads nothing";
    UserSlot_Set(USER_SLOT_ROSTER, 0, 0, u"Roster1.ROS", u"Roster1", 1);
    Answers({1});
    GameMode_RestoreRoster(owner);
    EXPECT_EQ(RosterMark(), 91) << "the user's own roster is the current one again";
}

TEST_F(SavesTest, ManyLongNamesStopAtThePool)
{
    // Counting from 1000 keeps the number at four digits, so each name is 60 + 4 + 4 = 68
    // characters long and all 300 differ.
    for (int32_t i = 0; i < 300; ++i) {
        std::string name = std::string(60, 'A') + std::to_string(1000 + i) + ".SLD";
        // No content at all: 0 bytes is less than the 384 of a slider record, so whatever entries
        // are listed must count as damaged.
        Put(name, {});
    }
    MemoryCard_SelectDevice();
    EXPECT_GT(MemoryCard_GetCount(), 0);
    // Bounds instead of an exact count: the 300 files must neither empty the list nor push it past
    // 256 entries.
    EXPECT_LE(MemoryCard_GetCount(), 256);
    for (int32_t i = 0; i < MemoryCard_GetCount(); ++i) EXPECT_EQ(MemoryCard_IsEntryDamaged(i), 1);
}

TEST_F(SavesTest, StartUpLoadTakesTheLastOfEachTypeAndTheUsersRecords)
{
    Put("First.ROS", SaveRecord_Write(SAVE_ROS, RosterBlock(RosterImage(91))));
    Put("Second.ROS", SaveRecord_Write(SAVE_ROS, RosterBlock(RosterImage(92))));
    PROFILE_SLOT user{};
    Str_CopyBounded(user.name, u"Bob", PROFILE_NAME_LENGTH);
    user.id = 42;
    // The profile comes first and the user block after it stays zero. The slot is copied in as raw
    // bytes, so the payload has to be at least as large as PROFILE_SLOT.
    std::vector<uint8_t> payload(static_cast<uint32_t>(PROFILE_RECORD_SIZE) + SAVE_USER_BLOCK_SIZE, 0);
    std::memcpy(payload.data(), &user, sizeof user);
    Put("Bob.USR", SaveRecord_Write(SAVE_USR, payload));
    EXPECT_EQ(MemoryCard_BootLoad(owner), 1);
    EXPECT_EQ(MemoryCard_IsInteractive(), 1);
    EXPECT_EQ(MemoryCard_BootLoad(owner), 0);
    // The test relies on no listing order: it finds the last roster itself and derives the
    // expected mark from its name, 91 for First.ROS and 92 for Second.ROS.
    const SAVE_ENTRY* last = nullptr;
    for (int32_t i = 0; i < MemoryCard_GetCount(); ++i)
        if (MemoryCard_GetEntry(i)->type == SAVE_ROS) last = MemoryCard_GetEntry(i);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(RosterMark(), std::u16string(last->fileName) == u"First.ROS" ? 91 : 92) << "the last listed roster is loaded";
    ASSERT_NE(Profile_GetSlot(0), nullptr);
    EXPECT_EQ(std::u16string(Profile_GetSlot(0)->name), u"Bob");
    EXPECT_EQ(GameSettings_GetActiveProfile(), Profile_GetSlot(0));
}

}  // namespace

// With every profile slot in use the fourteen names and the last row come in pages of nine names:
// each slot and the last row can be reached, and the page row goes on round to the first page.
TEST_F(SavesTest, ThePromptForASlotToReplaceReachesEveryProfileInPages)
{
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) {
        const std::u16string name = u"P" + std::u16string(1, static_cast<char16_t>(u'a' + i));
        ASSERT_EQ(Profile_Create(i, name.c_str(), 0, 1), 1);
    }
    MemoryCard_SetInteractive(1);
    // Answers from 0 up name a slot, -2 turns the page and -1 is the last row. Page one holds
    // slots 0 to 8, so 12 and 13 need one turn; two turns lead round to page one again, where 3 is
    // found. After a slot, 2 confirms and 1 declines, which gives -1.
    struct CASE {
        std::vector<int32_t> answers;
        int32_t slot;
    } cases[] = {
        {{4, 2}, 4},
        {{-2, 12, 2}, 12},
        {{-2, 13, 2}, 13},
        {{-2, -2, 3, 2}, 3},
        {{-2, -1}, -1},
        {{7, 1}, -1},  // the profile is kept
    };
    for (const CASE& c : cases) {
        Answers(c.answers);
        EXPECT_EQ(MemoryCard_PromptProfileSlot(u"x"), c.slot) << c.answers.size() << " answers";
        EXPECT_EQ(PopupScript().next, c.answers.size()) << "every answer was asked for";
    }
}

namespace {

// The league's state goes out with a franchise record on the card and comes back into a league
// that was reset: its teams, typed name and seed, the season schedule with its settled game, the
// calendar.
TEST_F(SavesTest, ALeagueSavedToTheCardComesBackIntoAResetLeague)
{
    MemoryCard_SelectDevice();
    GameMode_Reset();
    Calendar_Clear();
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    // The first two teams are swapped, so a load that just filled them in roster order would be
    // noticed.
    GameMode_SetTeam(0, Roster_GetTeam(1));
    GameMode_SetTeam(1, Roster_GetTeam(0));
    GameMode_StoreTypedName(Roster_GetTeam(1), u"Owls");
    GameMode_SetSeedTeam(Roster_GetTeam(0), 3);
    Schedule_LoadTemplate(0, Schedule_GetTemplateCount(0));
    ASSERT_EQ(Schedule_GetCount(), ROSTER_SAMPLE_LONG_SEASON) << "the sample roster's long season";
    SCHEDULE_GAME* first = Schedule_GetFirstGame();
    Roster_SetByteA(first, 0, 99);
    first->flags |= SCHEDULE_FLAG_FINAL;
    // Called for its effect: it moves the cursor past the settled first game, and that cursor of 1
    // has to come back from the file.
    Schedule_GetNextUnplayedDate();
    Calendar_AddEvent(CALENDAR_EVENT_INJURY_STEP, 0, first->date, 0);
    Answers({1}, {{1, nullptr}});
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_FXG);
    ASSERT_TRUE(Exists("Franchise1.FXG"));

    // Clears mode, calendar and schedule, so the values checked below have to come from the
    // record.
    GameMode_Reset();
    Calendar_Clear();
    Schedule_LoadTemplate(3, 0);
    Answers({1});
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Franchise1.FXG"), 3);
    EXPECT_EQ(GameMode_GetType(), LEAGUE_MODE_FRANCHISE);
    EXPECT_EQ(GameMode_GetTeam(0), Roster_GetTeam(1));
    EXPECT_EQ(std::u16string(GameMode_GetTeamNameBuffer(Roster_GetTeam(1))), u"Owls");
    EXPECT_EQ(GameMode_GetSeedTeam(3), Roster_GetTeam(0));
    EXPECT_EQ(Schedule_GetCount(), ROSTER_SAMPLE_LONG_SEASON);
    EXPECT_EQ(Schedule_GetCursor(), 1);
    EXPECT_EQ(Roster_SumFirstFive(Schedule_GetFirstGame()), 99) << "the entries travel in the roster image";
    EXPECT_EQ(Calendar_GetCount(), 1);
    // SavesTest::TearDown resets the game mode but has no call for the calendar or the schedule,
    // so they are cleared here.
    GameMode_Reset();
    Calendar_Clear();
    Schedule_LoadTemplate(3, 0);
}

}  // namespace

// The custom playbook's record: saved from the current playbook, loaded into the team the user
// picks; a damaged image on the card is refused and both team playbooks stay as they were.
TEST_F(SavesTest, ACustomPlaybookSavedToTheCardLoadsIntoThePickedTeamAndADamagedOneIsRefused)
{
    MemoryCard_SelectDevice();
    Playbook_ResetStore();
    const std::vector<uint8_t> image = PlaybookImage_Write(PlaybookImage_Sample());
    ASSERT_EQ(Playbook_ReadImageInto(PLAYBOOK_Get(0), image.data()), 1);
    Playbook_SetCurrentIndex(0);
    Answers({1}, {{1, nullptr}});
    ASSERT_EQ(MemoryCard_SaveByType(owner, 0, nullptr, SAVE_CPB), 1);
    ASSERT_EQ(MemoryCard_GetCount(), 1);
    // Takes the name from the list instead of assuming one. Turning it into a narrow string
    // character by character works for plain ASCII names.
    const std::u16string name = MemoryCard_GetEntry(0)->fileName;
    const std::string file = Read(std::string(name.begin(), name.end()));
    ASSERT_EQ(file.size(), Save_RoundUp32(8 + PLAYBOOK_IMAGE_SIZE));
    EXPECT_EQ(std::memcmp(file.data() + 8, image.data(), 120), 0) << "the entered names as the image stores them";

    // Three answers for the prompts of the load, the choice of team among them; here the record
    // ends up in playbook 1.
    Answers({1, 1, 1});
    MemoryCard_LoadByName(owner, 0, name.c_str());
    const PLAYBOOK* second = PLAYBOOK_Get(1);
    EXPECT_EQ(second->playCount, 3) << "the second team's playbook took the record";
    EXPECT_EQ(std::u16string(second->plays[3].name), u"Wing Rescreen");
    EXPECT_EQ(Playbook_GetCurrentIndex(), 1);

    PLAYBOOK_IMAGE damaged = PlaybookImage_Sample();
    // The play count is the one field changed, and the record around it gets a proper header, so
    // the image's own check has to refuse it.
    damaged.playCount = 40;
    Put("Damaged.CPB", SaveRecord_Write(SAVE_CPB, PlaybookImage_Write(damaged)));
    // Both playbooks start empty, so a count of 0 afterwards shows that neither was filled.
    Playbook_ResetStore();
    Answers({1, 1, 1});
    MemoryCard_LoadByName(owner, 0, u"Damaged.CPB");
    EXPECT_EQ(PLAYBOOK_Get(0)->playCount, 0);
    EXPECT_EQ(PLAYBOOK_Get(1)->playCount, 0) << "a refused image changes no playbook";
    Playbook_ResetStore();
}

// The custom arena tracks go to the card as one record (the list, then its arena moments) and come
// back as they were; a record whose list the tracks refuse keeps the program's own, and since the
// card no longer holds what the program has, the settings' save becomes due.
TEST_F(SavesTest, TheCustomTracksSavedToTheCardComeBackAndARefusedListMakesTheSettingsSaveDue)
{
    MemoryCard_SelectDevice();
    int32_t index = -1;
    ASSERT_EQ(CustomTracks_Add(2, 5, 7, 1500, u"Warm-Up Song", &index), 1);
    CustomTracks_SetBit(1, index, 1);
    Answers({1}, {{1, nullptr}});
    ASSERT_EQ(MemoryCard_SaveByType(owner, 0, nullptr, SAVE_PAM), 1);
    ASSERT_EQ(MemoryCard_GetCount(), 1);
    const std::u16string name = MemoryCard_GetEntry(0)->fileName;

    CustomTracks_Clear();
    // Marks the settings slot as having nothing to save, so a state of 1 later on must come from a
    // load.
    UserSlot_SetState(0, 0);
    Answers({1, 1, 1});
    MemoryCard_LoadByName(owner, 0, name.c_str());
    ASSERT_EQ(CustomTracks_Count(), 1);
    CUSTOM_TRACK track{};
    ASSERT_EQ(CustomTracks_GetEntry(0, &track), 1);
    EXPECT_EQ(track.bank, 2u);
    EXPECT_EQ(track.key1, 5u);
    EXPECT_EQ(track.startMs, 1500u);
    EXPECT_EQ(std::u16string(track.title), u"Warm-Up Song");
    EXPECT_EQ(CustomTracks_TestBit(1, 0), 1) << "its arena moment came back with it";
    EXPECT_EQ(CustomTracks_TestBit(0, 0), 0);
    EXPECT_EQ(UserSlot_GetState(0), 0) << "a record taken whole leaves nothing to save";

    std::vector<uint8_t> damaged(SAVE_PAM_A_SIZE + SAVE_PAM_B_SIZE, 0);
    // One above the capacity is the smallest count that can't fit. It is written straight into the
    // raw list at the field's offset, since CustomTracks_Add isn't used to build this record.
    const uint32_t tooMany = CUSTOM_TRACKS + 1;
    std::memcpy(damaged.data() + offsetof(CUSTOM_TRACK_LIST, count), &tooMany, 4);
    Put("Damaged.PAM", SaveRecord_Write(SAVE_PAM, damaged));
    Answers({1, 1, 1});
    MemoryCard_LoadByName(owner, 0, u"Damaged.PAM");
    // The track from the good record is still loaded here, so a partly applied list would show as
    // a changed count or title.
    EXPECT_EQ(CustomTracks_Count(), 1) << "a refused list changes nothing";
    EXPECT_EQ(std::u16string(CustomTracks_GetTitle(0)), u"Warm-Up Song");
    EXPECT_EQ(UserSlot_GetState(0), 1) << "the card's record no longer matches: the settings' save is due";
    CustomTracks_Clear();
}
