// Saved replays, highlight reels, still images, records received from the online service, the
// profile loads into given slots and sides, the list cursor callbacks and the modal frame.
#include "tests/common/shell/saves_fixture.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/screenshotview.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/replay/highlightexport.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/menucontroller.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/vipdownload.h"
#include "tools/saves/screenshotwriter.h"
#include "tools/replay/reelwriter.h"
#include "tools/replay/replaywriter.h"

#include <cstring>

#include "common/code/arena/fbeffects.h"
#include "common/code/menus/painter.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/titlepage.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/profile.h"
#include "tests/support/game_settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/replay/replayrecorder.h"
#include "core/hash.h"
#include "core/heap.h"
#include "tests/support/replay_recording.h"
#include "core/wstr.h"
#include "hpl/code/menus/loadingscreen.h"

namespace {

// Text ids that the tests pass to PromptsWith, to count how often a given prompt came up since the
// log was last cleared.
constexpr uint32_t kSaved = 0x58F66663u;
constexpr uint32_t kDamagedAsk = 0x65339EFDu;
constexpr uint32_t kLoadedCustom = 0x36B7993Bu;
constexpr uint32_t kNotAReel = 0xE9AADA61u;
constexpr uint32_t kChooseSlot = 0xB10C79D9u;
constexpr uint32_t kReplaceProfile = 0x32132B29u;

// Fills a buffer from a linear congruential generator on wrapping 32-bit arithmetic, so the same
// size and seed give the same bytes and a stored record can be compared with them. It takes bits
// 16 to 23 of the state because the low bits of such a generator repeat after a short period.
std::vector<uint8_t> Pattern(uint32_t size, uint32_t seed)
{
    std::vector<uint8_t> v(size);
    uint32_t x = seed * 2654435761u + 1;
    for (uint32_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        v[i] = static_cast<uint8_t>(x >> 16);
    }
    return v;
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }


// A profile record as a USR or OUS record stores it.
std::vector<uint8_t> ProfileRecord(const char16_t* name, bool withUser)
{
    PROFILE_SLOT profile{};
    profile.id = 77;
    Str_CopyBounded(profile.name, name, PROFILE_NAME_LENGTH);
    std::vector<uint8_t> payload(PROFILE_RECORD_SIZE + (withUser ? static_cast<uint32_t>(SAVE_USER_BLOCK_SIZE) : 0u), 0);
    // The slot goes to the front of the payload and the rest stays zero, including the user block
    // when there is one. PROFILE_RECORD_SIZE has to be at least the size of PROFILE_SLOT, or a
    // record without a user block would be overrun here.
    std::memcpy(payload.data(), &profile, sizeof profile);
    return payload;
}

// Fixture for the media records. It adds to SavesTest the cleanup of state that these tests share
// through global functions: the held download, the title page, the front end and the loading
// manager.
class SaveMediaTest : public SavesTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then any held download is dropped. The log is cleared last
        // so that calls made by the setup do not count in a test's checks.
        SavesTest::SetUp();
        OnlineContent_FreeDownload();
        StandIn_ClearLog();
    }
    void TearDown() override
    {
        OnlineContent_FreeDownload();
        if (TitlePage_GetInfo()->loaded) TitlePage_Unload();  // a replay that did not play brought it back
        // A replay's stop (the editor's playback left) brought the front end back.
        FrontEnd_Unload();
        FrontEnd_UnloadSync();
        // Pending loads are waited for before the base fixture is torn down, so none is still
        // running while the state under it goes away.
        Loading_WaitIdle(Loading_GetManager());
        SavesTest::TearDown();
    }
    // A new record of the type, its name accepted as offered.
    void SaveNew(int32_t type)
    {
        // The first list answers the message prompts in order, the second the name entry, where a
        // null text keeps the name on offer.
        Answers({1}, {{1, nullptr}});
        MemoryCard_SaveByType(owner, 0, nullptr, type);
    }
    // Puts the bytes in place as the held download. A stamp of 0 serves the tests that do not look
    // at the file's time.
    static void Download(const std::vector<uint8_t>& bytes, uint64_t stamp = 0)
    {
        OnlineContent_StoreDownload(bytes.data(), static_cast<uint32_t>(bytes.size()), stamp);
    }
};

TEST_F(SaveMediaTest, ReplaySavesFromItsBufferAndPlaysBack)
{
    // The replay carries an image of its two teams; the user has teams of his own chosen.
    alignas(4) static uint8_t userTeams[2][600];
    GameSettings_SetHomeTeam(reinterpret_cast<TEAM_RECORD*>(userTeams[0]));
    GameSettings_SetAwayTeam(reinterpret_cast<TEAM_RECORD*>(userTeams[1]));
    REPLAY_RECORDING recording(SAVE_REPLAY_SIZE);
    for (int32_t i = 0; i < 5; ++i) recording.NextFrame();
    const auto* live = reinterpret_cast<const uint8_t*>(Replay_GetBlock(0));
    ASSERT_NE(live, nullptr);
    // Copied before the save, because the save works on the live block itself and the checks below
    // need its earlier bytes.
    const std::vector<uint8_t> before(live, live + SAVE_REPLAY_SIZE);
    MemoryCard_SelectDevice();
    SaveNew(SAVE_REP);
    ASSERT_TRUE(Exists("Replay1.REP"));
    std::string file = Read("Replay1.REP");
    // The flag keeps the back-out menu pushed by the load below from starting the replay's game,
    // which is why the replay can be found taken but not playing. It is cleared again before the
    // damaged replay is tried.
    LoadingScreen_GetState()->flags.fetch_or(LOADING_FINISHED);
    ASSERT_EQ(file.size(), static_cast<size_t>(SAVE_REPLAY_SIZE));
    EXPECT_EQ(MemoryCard_CheckHeader(SAVE_REPLAY_SIZE, reinterpret_cast<const uint8_t*>(file.data())), 1)
        << "the check value and format word go into the block's first 8 bytes";
    const char* why = nullptr;
    EXPECT_EQ(Replay_CheckBlock(file.data(), SAVE_REPLAY_SIZE, &why), 1) << "the file is the block in stored form: " << why;
    // The save writes the current settings into the block; everything else is as it was.
    const uint32_t settingsEnd = 52 + Replay_BlockGetSettingsSize(Replay_GetBlock(0));
    // The comparison runs in two pieces, bytes 0 to 51 and then settingsEnd to the end. The
    // settings lie between them and are left out, since the save rewrites them.
    EXPECT_EQ(std::memcmp(live, before.data(), 52), 0) << "the live block's header is as it was after the write";
    EXPECT_EQ(std::memcmp(live + settingsEnd, before.data() + settingsEnd, SAVE_REPLAY_SIZE - settingsEnd), 0)
        << "the live block's teams and buffer are as they were after the write";
    EXPECT_EQ(PromptsWith(kSaved), 1);

    StandIn_ClearLog();
    Answers({1});
    const TITLEPAGE_INFO* title = TitlePage_GetInfo();
    // The title page's counters run on from earlier use, so the checks compare against these
    // starting values and not against fixed numbers.
    const int32_t loads = title->loads, unloads = title->unloads;
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Replay1.REP"), 0);
    // The player takes the whole record and pushes its back-out menu (whose activation would
    // start the replay's game; the loading screen is busy here, so it waits).
    REPLAY_BLOCK* taken = Replay_GetSavedBlock();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(std::memcmp(taken, file.data(), SAVE_REPLAY_SIZE), 0) << "the player gets the whole record";
    EXPECT_EQ(Menu_GetTop(owner), &Replay_PlaySavedReplayBackOutMenu);
    EXPECT_EQ(Replay_IsSavedReplayPlaying(), 0);
    EXPECT_EQ(title->unloads, unloads + 1) << "the title page gives its memory up for the replay";
    EXPECT_EQ(title->loads, loads) << "the title page stays away while the replay plays";
    // The start plays the replay with the image's teams; its stop gives the user his own back,
    // not teams picked by id.
    Replay_ApplyBlockSettings(taken);
    // The image's home team is expected 52 bytes into the block's teams part. Comparing addresses
    // shows that the settings point into the replay's image and not at a copy or at the user's
    // record.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GameSettings_GetHomeTeam()), static_cast<uint8_t*>(taken->teams) + 52);
    Replay_RestoreUserSettings();
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GameSettings_GetHomeTeam()), userTeams[0]) << "the user's teams come back";
    EXPECT_EQ(reinterpret_cast<uint8_t*>(GameSettings_GetAwayTeam()), userTeams[1]);
    // The taken block belongs to the memory card's heap and is given back there. The saved-replay
    // pointer is cleared straight after, as it would otherwise still refer to freed memory when
    // the menu is popped.
    MemoryCard_GetHeap()->Free(taken, u"test", __LINE__);
    Replay_ClearSavedReplay();
    Menu_Pop(owner);
    LoadingScreen_GetState()->flags.fetch_and(~static_cast<uint32_t>(LOADING_FINISHED));

    // A whole record whose block inside is damaged (its check value made anew) is not played.
    std::string bad = file;
    bad[48] ^= 0x40;  // the buffer's offset
    // The check value fills the first 4 bytes and covers what follows them. Making it anew lets
    // the record pass the header check, so the refusal below has to come from the check of the
    // block inside.
    const uint32_t check = Crc32_OfBytes(bad.data() + 4, SAVE_REPLAY_SIZE - 4);
    std::memcpy(bad.data(), &check, 4);
    Put("Replay1.REP", Bytes(bad));
    MemoryCard_SelectDevice();
    Answers({1});
    MemoryCard_LoadByName(owner, 0, u"Replay1.REP");
    EXPECT_EQ(Replay_GetSavedBlock(), nullptr) << "the player refuses it";
    EXPECT_NE(Menu_GetTop(owner), &Replay_PlaySavedReplayBackOutMenu);
    EXPECT_EQ(title->loads, loads + 1) << "a refused replay gives the title page back";

    // Here the check value is left as it was, so the load already stops at the record's header and
    // asks about the damage. The bytes are still the good ones from the first save, as the earlier
    // damage went into a copy.
    file[5000] ^= 0x21;
    Put("Replay1.REP", Bytes(file));
    MemoryCard_SelectDevice();
    StandIn_ClearLog();
    Answers({2});
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Replay1.REP"), 6);
    EXPECT_EQ(PromptsWith(kDamagedAsk), 1);
    EXPECT_EQ(Replay_GetSavedBlock(), nullptr);
    // One load for the replay refused above and one for this one make two since the count was
    // taken.
    EXPECT_EQ(title->loads, loads + 2) << "a replay that does not play gives the title page back";
    EXPECT_EQ(LoadingScreen_IsStarted(), 1) << "and the loading screen";
}

// The editor's source is a whole saved replay: the save manager reads it into the editor, whose run
// screen then opens the playback on it with its first clip captured.
TEST_F(SaveMediaTest, ReplayLoadsIntoTheRunningEditor)
{
    std::vector<uint8_t> replay = ReplayWriter_WriteBlock(SAVE_REPLAY_SIZE, 90);
    ASSERT_EQ(replay.size(), static_cast<size_t>(SAVE_REPLAY_SIZE));
    // The first 8 bytes are left off because SaveRecord_Write puts its own check value and format
    // word there. Passing the whole block would shift the contents by 8 bytes.
    Put("Game.REP", SaveRecord_Write(SAVE_REP, std::vector<uint8_t>(replay.begin() + 8, replay.end())));
    MemoryCard_SelectDevice();
    Menu_Push(owner, &HighlightCreate_Menu);
    ASSERT_EQ(Menu_GetTop(owner), &MemoryCard_MenuLoadHighlight) << "the editor first asks for its source";
    EXPECT_EQ(HighlightCreate_IsActive(), 1);
    // Active but not running is the state in which the editor waits for its source. The load below
    // moves it on to running.
    EXPECT_EQ(HighlightCreate_IsRunning(), 0);

    Answers({1});
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Game.REP"), 0);
    // The first 8 bytes are skipped on both sides, since the record's own check value and format
    // word stand there and need not match those of the block as written.
    EXPECT_EQ(std::memcmp(HighlightCreate_GetReplayHeader() + 8, replay.data() + 8, HighlightCreate_GetHeaderSize() - 8), 0)
        << "the replay read into the editor gave its header part";
    EXPECT_EQ(Menu_GetTop(owner), &HighlightCreate_PlaybackMenu) << "the playback screen takes the load screen's place";
    EXPECT_EQ(HighlightCreate_IsRunning(), 1);
    ASSERT_EQ(HighlightCreate_GetClipCount(), 1) << "the whole source is the first clip";
    // The block was written with 90 frames, which at 60 a second make 1.5 seconds. The tolerance
    // of 0.1 allows for about 6 frames at the ends.
    EXPECT_NEAR(HighlightCreate_GetRecord()->clips[0].length, 1.5f, 0.1f) << "the replay's playable frames";
    EXPECT_EQ(std::u16string(HighlightCreate_GetRecord()->title).empty(), false);
    ASSERT_NE(Replay_GetSavedBlock(), nullptr) << "the playback opens over the saved-replay start";
    EXPECT_EQ(Replay_GetSavedBlock()->settings, HighlightCreate_GetReplayHeader() + REPLAY_BLOCK_HEADER_SIZE)
        << "lent the editor's header copy";
    Menu_GotoRoot(owner, &kSavesRoot);
    EXPECT_EQ(Replay_GetSavedBlock(), nullptr) << "the new root ends the replay before the editor";
    EXPECT_EQ(HighlightCreate_IsActive(), 0) << "leaving the run screen ends the editor";
    EXPECT_EQ(HighlightCreate_GetSourceReplay(), nullptr);
    EXPECT_EQ(HighlightCreate_GetReplayHeader(), nullptr) << "the replay header copy goes with the run";
}

// The program's whole round: a reel made on a replay, a camera change, a sticker and a freeze
// put on it, saved as a record of the editor's saved size and opened again with its clips and
// events as they were.
TEST_F(SaveMediaTest, HighlightReelsSaveWholeAndOpenInTheEditor)
{
    std::vector<uint8_t> replay = ReplayWriter_WriteBlock(SAVE_REPLAY_SIZE, 120);
    Put("Game.REP", SaveRecord_Write(SAVE_REP, std::vector<uint8_t>(replay.begin() + 8, replay.end())));
    MemoryCard_SelectDevice();
    Menu_Push(owner, &HighlightCreate_Menu);
    Answers({1});
    ASSERT_EQ(MemoryCard_LoadByName(owner, 0, u"Game.REP"), 0);
    ASSERT_EQ(HighlightCreate_GetClipCount(), 1);
    REEL_RECORD* reel = HighlightCreate_GetRecord();
    // The reel time is set by hand to choose where the next event lands. The source has 120
    // frames, or 2 seconds at 60 a second, so both 0.5 and 1.0 fall inside the clip.
    HighlightCreate_State()->reelTime = 0.5f;
    // The steered player is what the camera event stores as its reference. Player 3 is used
    // because player 0 would have offset 0, which could not be told from an empty field in the
    // saved file.
    HighlightCreate_State()->steering.player = reinterpret_cast<intptr_t>(GameData_GetPlayers() + 3);
    HighlightCreate_InsertCamera(1, 1);
    ASSERT_EQ(HighlightCreate_PaletteAction(owner, HC_CELL_STICKER), 1);
    HighlightCreate_State()->reelTime = 1.0f;
    ASSERT_EQ(HighlightCreate_PaletteAction(owner, HC_CELL_FREEZE), 1);
    ASSERT_EQ(reel->eventCount, 3);
    // A copy by value, taken before the finish step. It is the reference for the record after the
    // save and again after the reel is opened from its file.
    const REEL_RECORD made = *reel;
    const int32_t camera = made.events[0].kind == REEL_EVENT_CAMERA ? 0 : 1;  // a sticker goes before it
    ASSERT_EQ(made.events[camera].kind, REEL_EVENT_CAMERA);
    EXPECT_EQ(made.events[camera].c, reinterpret_cast<intptr_t>(GameData_GetPlayers() + 3));

    Answers({0, 1, 1});  // save (not a picture), then the saving message
    ASSERT_EQ(HighlightCreate_PaletteAction(owner, HC_CELL_FINISH), 1);
    EXPECT_EQ(Menu_GetTop(owner), &MemoryCard_MenuSaveCreatedHighlight);
    EXPECT_EQ(HighlightCreate_IsSaving(), 1);
    // The question before a created highlight is saved takes the save screen's pad only.
    Menu_SetPad(owner, POPUP_SCRIPT_SLOT);
    StandIn_ClearLog();  // the replay's game under the editor filled it
    Answers({1});  // no
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_HCR);
    EXPECT_FALSE(Exists("Reel1.HCR")) << "not saved without a yes";
    EXPECT_EQ(PromptsWith(SCREENSHOT_TEXT_SAVE_QUESTION), 1);
    // In this question 2 means yes, where the 1 above meant no. The 1 after it answers the message
    // that follows, and the name on offer is kept.
    Answers({2, 1}, {{1, nullptr}});
    MemoryCard_SaveByType(owner, 0, nullptr, SAVE_HCR);
    ASSERT_TRUE(Exists("Reel1.HCR"));
    std::string file = Read("Reel1.HCR");
    EXPECT_EQ(file.size(), static_cast<size_t>(HighlightCreate_GetMaxSaveSize())) << "a reel is stored at the editor's saved size";
    REEL_RECORD stored;
    // Copied out with memcpy because the string's bytes need not be aligned for a REEL_RECORD. The
    // record stands at the start of the file.
    std::memcpy(&stored, file.data(), sizeof stored);
    // An address would mean nothing in a later run, so the file holds the distance from the start
    // of the player array: for player 3, three times the size of a GAME_PLAYER.
    EXPECT_EQ(stored.events[camera].c, static_cast<intptr_t>(3 * sizeof(GAME_PLAYER))) << "a player is stored as its offset";
    Menu_Pop(owner);
    EXPECT_EQ(Menu_GetTop(owner), &HighlightCreate_PlaybackMenu);
    EXPECT_EQ(HighlightCreate_IsSaving(), 0) << "back on the timeline";
    // The save turns the references into offsets, and the editor goes on using the same record, so
    // they have to be addresses again by the time the timeline is back.
    EXPECT_EQ(reel->events[camera].c, made.events[camera].c) << "the reference is an address again";
    Menu_GotoRoot(owner, &kSavesRoot);
    ASSERT_EQ(HighlightCreate_IsActive(), 0);

    MemoryCard_SelectDevice();
    Answers({1});
    // A result of 1 means the opening is still to come. The editor's screen appears with
    // MemoryCard_AfterMenu, so checking the top menu before that call would be too early.
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Reel1.HCR"), 1) << "the reel opens after the menu";
    MemoryCard_AfterMenu(owner);
    EXPECT_EQ(Menu_GetTop(owner), &HighlightCreate_PlaybackMenu);
    EXPECT_EQ(HighlightCreate_IsViewOnly(), 0) << "a reel made here opens for editing";
    ASSERT_EQ(HighlightCreate_GetClipCount(), 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(reel->clips[0].track), HighlightCreate_GetClipBuffer())
        << "the clip's address is rebuilt from the sizes";
    EXPECT_EQ(reel->clips[0].size, made.clips[0].size);
    EXPECT_FLOAT_EQ(reel->clips[0].length, made.clips[0].length);
    // The count is asserted before the loop so that the events are compared one for one. The byte
    // comparison also covers the player reference, which matches because the player array is still
    // at the same address.
    ASSERT_EQ(reel->eventCount, made.eventCount);
    for (int32_t i = 0; i < made.eventCount; ++i)
        EXPECT_EQ(std::memcmp(&reel->events[i], &made.events[i], sizeof(REEL_EVENT)), 0) << "event " << i;
    EXPECT_NEAR(ReplayBuffer_GetDuration(reel->clips[0].track), made.clips[0].length, 1e-4f) << "the clip plays";
    Menu_GotoRoot(owner, &kSavesRoot);
}

TEST_F(SaveMediaTest, ReelReadIntoACallersBuffer)
{
    // Pattern bytes with no real reel in them are enough, as this load hands the record's bytes
    // over and does not open them as a reel.
    std::vector<uint8_t> reel = Pattern(SAVE_REEL_SIZE, 4);
    Put("Mine.HCR", reel);
    Put("Other.SLD", SaveRecord_Write(SAVE_SLD, std::vector<uint8_t>(SAVE_TUNING_SIZE, 1)));
    MemoryCard_SelectDevice();
    std::vector<uint8_t> out(SAVE_REEL_SIZE, 0);
    uint32_t size = 0;
    int32_t reelIndex = MemoryCard_FindEntry(u"Mine.HCR");
    int32_t otherIndex = MemoryCard_FindEntry(u"Other.SLD");
    // A null buffer and an index equal to the count, one past the last entry, both give 0. No
    // answer is scripted for either, as no prompt is expected.
    EXPECT_EQ(MemoryCard_LoadReelInto(reelIndex, nullptr, &size), 0);
    EXPECT_EQ(MemoryCard_LoadReelInto(MemoryCard_GetCount(), out.data(), &size), 0);
    Answers({1});
    EXPECT_EQ(MemoryCard_LoadReelInto(otherIndex, out.data(), &size), 0);
    EXPECT_EQ(PromptsWith(kNotAReel), 1);
    Answers({1});
    ASSERT_EQ(MemoryCard_LoadReelInto(reelIndex, out.data(), &size), 1);
    EXPECT_EQ(size, static_cast<uint32_t>(SAVE_REEL_SIZE));
    EXPECT_EQ(out, reel);
    EXPECT_EQ(PromptsWith(kLoadedCustom), 1);
}

TEST_F(SaveMediaTest, DownloadedRecordsAreSavedAsTheyCame)
{
    const std::vector<uint8_t> roster = RosterBlock(RosterImage(93));
    // The file holds the payload and its 8-byte header, rounded up to a multiple of 32. A payload
    // of 100 bytes, for example, would make 108 and be stored as 128.
    const uint32_t fileSize = Save_RoundUp32(static_cast<uint32_t>(roster.size()) + 8);
    std::vector<uint8_t> received = SaveRecord_WriteDownload(SAVE_SRO, roster);
    received.resize(roster.size() + 8);  // as the service hands it over: the check value covers what it holds
    MemoryCard_SelectDevice();

    // A download whose own header fails is refused quietly.
    std::vector<uint8_t> bad = received;
    // The flipped bit lies behind the header and the check value is not made anew, so the two no
    // longer agree.
    bad[40] ^= 1;
    Download(bad);
    SaveNew(SAVE_SRO);
    // SaveNew returns nothing, so the refusal is read from the empty list and from the absence of
    // the saved message.
    EXPECT_EQ(MemoryCard_GetCount(), 0);
    EXPECT_EQ(PromptsWith(kSaved), 0);

    Download(received);
    StandIn_ClearLog();
    SaveNew(SAVE_SRO);
    ASSERT_TRUE(Exists("Shared Roster1.SRO"));
    std::string file = Read("Shared Roster1.SRO");
    ASSERT_EQ(file.size(), fileSize);
    // The received check value covered the bytes without padding. The save pads the record to 32
    // bytes and has to compute the value again over the longer size, or loading the file would
    // report damage.
    EXPECT_EQ(MemoryCard_CheckHeader(fileSize, reinterpret_cast<const uint8_t*>(file.data())), 1)
        << "the check value covers the padding the loader reads";
    EXPECT_EQ(std::memcmp(file.data() + 8, roster.data(), roster.size()), 0);
    EXPECT_EQ(Menu_IsNestedFlow(owner), 0) << "a top-level menu stays where it is after an S-type save";

    // With the download held, a roster save writes the download, not the loaded roster.
    SaveNew(SAVE_ROS);
    ASSERT_TRUE(Exists("Roster1.ROS"));
    EXPECT_EQ(Read("Roster1.ROS"), file);

    // A list load while a download is held hands the record to the online service.
    StandIn_ClearLog();
    Answers({1});
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Shared Roster1.SRO"), 0);
    // The image was built with mark 93, so a loaded roster with any other mark shows that this one
    // was not applied.
    EXPECT_NE(RosterMark(), 93) << "the record went to the online service, not to the roster";
    ASSERT_EQ(OnlineContent_GetDownloadSize(), fileSize);
    EXPECT_EQ(std::memcmp(OnlineContent_GetDownload(), file.data(), fileSize), 0) << "the whole record, header and all";

    // With the download gone, the same call on the same file takes the other path and loads the
    // roster. The held download alone decides between the two.
    OnlineContent_FreeDownload();
    Answers({1});
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Shared Roster1.SRO"), 0);
    EXPECT_EQ(RosterMark(), 93) << "SRO loads like ROS";
}

TEST_F(SaveMediaTest, DownloadedReelKeepsItsTimeStampAndIsReleased)
{
    std::vector<uint8_t> reel = Pattern(300000, 5);
    // The stamp is 3000000 seconds exactly, so it also survives a file system that keeps times in
    // whole seconds.
    const TIME_MS stamp = 3000000000ull;  // a whole second, some weeks after 2000
    Download(reel, stamp);
    MemoryCard_SelectDevice();
    SaveNew(SAVE_DHL);
    ASSERT_TRUE(Exists("Download1.DHL"));
    EXPECT_EQ(Bytes(Read("Download1.DHL")), reel) << "stored as received, at its size";
    EXPECT_EQ(OnlineContent_HasDownload(), 0) << "the download is let go";
    EXPECT_EQ(Menu_GetTop(owner), &kSavesRoot) << "the saves' screen is popped";
    // The list is read again so that the entry's time comes from the file on the device.
    MemoryCard_Refresh();
    const SAVE_ENTRY* e = MemoryCard_GetEntry(MemoryCard_FindEntry(u"Download1.DHL"));
    ASSERT_NE(e, nullptr);
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. The shift binds tighter than the bitwise or, so no further parentheses are
    // needed.
    EXPECT_EQ(e->timeLow | static_cast<TIME_MS>(e->timeHigh) << 32, stamp) << "the file carries the download's time";

    StandIn_ClearLog();
    SaveNew(SAVE_DHL);
    EXPECT_EQ(MemoryCard_GetCount(), 1) << "no download, no record";

    // A downloaded reel opens in the editor for watching.
    REEL_WRITER_REEL sample;
    sample.clipFrames = {30};
    Put("Watch.DHL", ReelWriter_WriteSaved(sample, false));
    MemoryCard_SelectDevice();
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Watch.DHL"), 1);
    MemoryCard_AfterMenu(owner);
    EXPECT_EQ(HighlightCreate_IsViewOnly(), 1);
    EXPECT_EQ(Menu_GetTop(owner), &HighlightCreate_PlaybackMenu);
    EXPECT_EQ(HighlightCreate_GetClipCount(), 1);
    Menu_GotoRoot(owner, &kSavesRoot);
}

TEST_F(SaveMediaTest, StillImageIsCopiedInChunksAndViewed)
{
    std::vector<uint8_t> image = ScreenshotWriter_Write(400, 375, 7, 9);  // more than two chunks of the copy
    // Guards the premise of the test: a smaller image would need fewer chunks, and the loop that
    // copies the later ones would go untested.
    ASSERT_GT(image.size(), 600000u);
    Put("still.bin", image);
    HIGHLIGHT_EXPORT* job = HighlightExport_Create();  // as the editor's picture export leaves it
    ASSERT_NE(job, nullptr);
    // The still's name is set by hand in the export job, which is where
    // HighlightCreate_GetStillFileName finds it. No picture is actually exported.
    Str_CopyBounded(job->lastStill, u"SAVES:still.bin", 64);
    ASSERT_NE(HighlightCreate_GetStillFileName(), nullptr);
    MemoryCard_SelectDevice();
    SaveNew(SAVE_SNP);
    ASSERT_TRUE(Exists("Still1.SNP"));
    EXPECT_EQ(Bytes(Read("Still1.SNP")), image) << "a byte copy at the source's size";
    EXPECT_EQ(PromptsWith(kSaved), 1);

    Answers({1});
    EXPECT_EQ(MemoryCard_LoadByName(owner, 0, u"Still1.SNP"), 2) << "the viewer's menu follows";
    const SCREENSHOT_VIEW_INFO* viewed = Screenshot_GetViewInfo();
    EXPECT_EQ(viewed->width, 400u) << "the whole file, from its first byte, reached the viewer";
    EXPECT_EQ(viewed->height, 375u);
    // The 9 is the last value given to the writer. It is read from the image's trailer, so finding
    // it shows that the end of the file arrived as well as the start.
    EXPECT_EQ(viewed->trailer[1], 9u);
    StandIn_ClearLog();
    MemoryCard_AfterMenu(owner);
    EXPECT_EQ(Menu_GetTop(owner), &HighlightScreenshot_ViewerMenu);
    EXPECT_EQ(viewed->textureReady, 1) << "entering the viewer makes the picture's texture";
    Menu_Pop(owner);
    EXPECT_EQ(viewed->textureReady, 0) << "leaving it lets the picture go";
    Menu_GotoRoot(owner, &kSavesRoot);

    // The export still offers a name but no file stands behind it, so the save must fail on
    // opening its source and leave no half-made record in the list.
    Str_CopyBounded(job->lastStill, u"SAVES:missing.bin", 64);
    int32_t count = MemoryCard_GetCount();
    SaveNew(SAVE_SNP);
    EXPECT_EQ(MemoryCard_GetCount(), count) << "no source, no record";
    HighlightExport_Destroy();
    EXPECT_EQ(HighlightCreate_GetStillFileName(), nullptr) << "no export, no picture to save";
}

TEST_F(SaveMediaTest, TypedOusLoadPicksASlot)
{
    VipProfile_InstallSaveSlots();  // the program's start-up fills the save data's VIP slot
    Put("Guest.OUS", SaveRecord_Write(SAVE_OUS, ProfileRecord(u"Guest", false)));
    // MemoryCard_LoadTypedOus takes no menu, so the owner has to be registered beforehand.
    MemoryCard_SetOwner(owner);
    MemoryCard_SelectDevice();
    int32_t index = MemoryCard_FindEntry(u"Guest.OUS");
    ASSERT_GE(index, 0);
    Answers({1});
    EXPECT_EQ(MemoryCard_LoadTypedOus(index), 1);
    ASSERT_EQ(Profile_IsSlotActive(0), 1) << "the first free slot";
    EXPECT_EQ(std::u16string(Profile_GetSlot(0)->name), u"Guest") << "named after the file";
    EXPECT_EQ(Profile_IsImported(Profile_GetSlot(0)), 1) << "marked as a VIP profile";

    // Every slot in use: the user picks the slot to replace, then confirms.
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) {
        // Names the slots Pa, Pb, Pc and so on, so a slot's number can be told from its name: slot
        // 2 is Pc and slot 3 is Pd. Slot 0 already holds Guest and is renamed, which leaves no
        // Guest behind to be mistaken for the new import.
        char16_t name[8] = {u'P', static_cast<char16_t>(u'a' + i), 0};
        if (!Profile_IsSlotActive(i)) ASSERT_EQ(Profile_Create(i, name, 0, 1), 1);
        else Profile_SetName(Profile_GetSlot(i), name);
    }
    MemoryCard_SetInteractive(1);
    StandIn_ClearLog();
    // The answers go to the load prompt, the slot choice and the confirmation in that order. The
    // choice counts from 0, so 3 picks the fourth slot, and 2 confirms the replacement.
    Answers({1, 3, 2});
    EXPECT_EQ(MemoryCard_LoadTypedOus(index), 1);
    EXPECT_EQ(PromptsWith(kChooseSlot), 1);
    EXPECT_EQ(PromptsWith(kReplaceProfile), 1);
    EXPECT_EQ(std::u16string(Profile_GetSlot(3)->name), u"Guest") << "the chosen slot replaced";
    EXPECT_EQ(std::u16string(Profile_GetSlot(2)->name), u"Pc");

    StandIn_ClearLog();
    Answers({1, -1});
    // The import above left Guest in slot 3. Giving it another name makes an unwanted import
    // visible in the checks that follow.
    Profile_SetName(Profile_GetSlot(3), u"Pd");
    EXPECT_EQ(MemoryCard_LoadTypedOus(index), 0) << "a cancelled choice imports nothing";
    EXPECT_EQ(std::u16string(Profile_GetSlot(3)->name), u"Pd");
    StandIn_ClearLog();
    // The same choice of slot 3 as before, but 1 at the confirmation declines it.
    Answers({1, 3, 1});
    EXPECT_EQ(MemoryCard_LoadTypedOus(index), 0) << "declining the replacement imports nothing";
    EXPECT_EQ(std::u16string(Profile_GetSlot(3)->name), u"Pd");
}

TEST_F(SaveMediaTest, ProfileRecordsLoadIntoSlotsAndSides)
{
    LoadedProfile_Init();
    Put("Ann.USR", SaveRecord_Write(SAVE_USR, ProfileRecord(u"Ann", true)));
    MemoryCard_SelectDevice();
    ASSERT_EQ(MemoryCard_LoadProfileByPort(owner, 0, u"Ann.USR", LOADED_PROFILE_AWAY), 1);
    PROFILE_SLOT* away = LoadedProfile_Find(LOADED_PROFILE_AWAY);
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(Name(away), u"Ann");
    EXPECT_EQ(Profile_GetCount(), 0) << "a side's profile takes no user slot";
    EXPECT_EQ(GameSettings_GetActiveProfile(), nullptr) << "nor becomes the active profile";
    // Checked before any user slot is loaded, since the load into slot 2 further down sets this
    // flag.
    EXPECT_EQ(DirectorCooldown_GetTable()->loaded, 0) << "nor reads the cooldowns of the user block";

    EXPECT_EQ(MemoryCard_LoadProfileByPort(owner, 0, u"Nobody.USR", LOADED_PROFILE_HOME), 0);
    EXPECT_EQ(LoadedProfile_Find(LOADED_PROFILE_HOME), nullptr) << "a failed load leaves the side free";

    ASSERT_EQ(MemoryCard_LoadProfileRecord(owner, 2, u"Ann.USR"), 1);
    EXPECT_TRUE(Profile_IsSlotActive(2));
    EXPECT_EQ(Name(Profile_GetSlot(2)), u"Ann");
    EXPECT_EQ(DirectorCooldown_GetTable()->loaded, 1) << "a user slot's profile reads the cooldowns";
    ASSERT_EQ(MemoryCard_LoadProfileFile(u"Annie", 5, owner, SAVE_USR, -1, u"Ann.USR"), 1);
    EXPECT_EQ(Name(Profile_GetSlot(5)), u"Annie") << "the given profile name wins";
    // With no record name given, the profile name leads to the record: Ann finds Ann.USR.
    EXPECT_EQ(MemoryCard_LoadProfileFile(u"Ann", 6, owner, SAVE_USR, -1, nullptr), 1) << "the profile's own record";
    Answers({1});
    // The named record exists but is a USR while an OUS is asked for. The load has to fail before
    // it touches slot 7.
    EXPECT_EQ(MemoryCard_LoadProfileFile(u"Ann", 7, owner, SAVE_OUS, -1, u"Ann.USR"), 0) << "a record of another type";
    EXPECT_FALSE(Profile_IsSlotActive(7));
}

TEST_F(SaveMediaTest, CursorCallbacksFindTheProfilesRecord)
{
    Put("Alpha.STG", SaveRecord_Write(SAVE_STG, std::vector<uint8_t>(static_cast<uint32_t>(GAMESETTINGS_SIZE) + SAVE_CAMERA_SIZE, 0)));
    Put("SEASON.USR", SaveRecord_Write(SAVE_USR, ProfileRecord(u"Season", true)));
    MemoryCard_SelectDevice();
    MENU_PAGE* page = Menu_GetPage(owner, 0);
    ASSERT_NE(page, nullptr);
    page->listCount = 1;
    MENU_LIST& list = page->lists[0];
    // Three rows match the two records plus the row for a new record. The list is set up by hand
    // because the root menu's page brings none that fits.
    ASSERT_EQ(MenuList_InitGrid(&list, owner, 3, 1), 1);
    list.flags = MENU_LIST_FOCUSED | MENU_LIST_ROW_CURSOR;

    MemoryCard_CursorToProfile(owner);
    EXPECT_EQ(list.cursorRow, 0) << "no profile, nothing moves";
    // Bit 0 of the flags is set when the callback places the cursor. It tells an untouched list
    // from one whose cursor was placed on row 0.
    EXPECT_EQ(list.flags & 0x1u, 0u);

    ASSERT_EQ(Profile_Create(0, u"Season", 0, 1), 1);
    Profile_SetSaveTarget(Profile_GetSlot(0));
    MemoryCard_CursorToProfile(owner);
    EXPECT_EQ(list.cursorRow, MemoryCard_FindEntry(u"SEASON.USR")) << "letters compared case-folded";
    EXPECT_NE(list.flags & 0x1u, 0u);

    Profile_SetName(Profile_GetSlot(0), u"Winter");
    StandIn_ClearLog();
    // Row and flag are put back so that the next check can see whether the callback changed either
    // of them.
    list.cursorRow = 0;
    list.flags &= ~0x1u;
    MemoryCard_CursorToProfileIfListed(owner);
    EXPECT_EQ(list.cursorRow, 0);
    EXPECT_EQ(list.flags & 0x1u, 0u);
    // For a profile without a record the two callbacks differ: the one above leaves the cursor
    // alone, this one goes to row 2, just after the two records.
    MemoryCard_CursorToProfile(owner);
    EXPECT_EQ(list.cursorRow, MemoryCard_GetCount()) << "the new-record row";

    StandIn_ClearLog();
    MemoryCard_ListEntered(owner);
    EXPECT_EQ(TextHandle_GetStaticId(&list.title), 0x660B4D8Du);
}

// The real painter of a popup, its draws noted in the call log.
class NotingPainter : public DIALOG_PAINTER {
public:
    // Not owned. It must be set before the popup makes its first call, as the overrides forward to
    // it without a null check.
    DIALOG_PAINTER* real = nullptr;
    void Open(POPUP_DIALOG* p, const POPUP_RECT* rect) override { real->Open(p, rect); }
    void Draw(POPUP_DIALOG* p) override
    {
        // Noted before the real draw, so the entry stands ahead of whatever that draw puts in the
        // log.
        StandIn_Record("PopupPainter_Draw");
        real->Draw(p);
    }
    void OnFinished(POPUP_DIALOG* p) override { real->OnFinished(p); }
    void Refresh(POPUP_DIALOG* p) override { real->Refresh(p); }
    void Update(POPUP_DIALOG* p, float seconds) override { real->Update(p, seconds); }
    void CursorUp(POPUP_DIALOG* p) override { real->CursorUp(p); }
    void CursorDown(POPUP_DIALOG* p) override { real->CursorDown(p); }
    void OnPointerHit(POPUP_DIALOG* p) override { real->OnPointerHit(p); }
    void OnChoose(POPUP_DIALOG* p) override { real->OnChoose(p); }
};

// What the saves' modal frame drew in each of three frames under a real message popup.
struct MODAL_FRAME_SEEN {
    NotingPainter painter;
    int32_t frame = 0;
    int32_t ownerDraws[3] = {};
    int32_t popupDraws[3] = {};
    // Positions in the call log, with -1 for a draw that was not seen.
    int32_t ownerDraw = -1, lastPopupDraw = -1;
    int32_t ownerDrawInScene = 0;
    uint32_t scenes = 0;
};

// The frame callback captures nothing, so it reaches its state through this global. The painter
// inside it also has to stay in place while the popup points to it.
MODAL_FRAME_SEEN g_modalSeen;

// Scans the whole log and keeps the last match, so a later draw wins over an earlier one. Gives -1
// when the name does not occur.
int32_t LastIndexOf(const char* name)
{
    int32_t last = -1;
    for (uint32_t i = 0; i < StandIn_CallCount(); ++i) {
        if (std::string(StandIn_GetCall(i)->name) == name) last = static_cast<int32_t>(i);
    }
    return last;
}

TEST_F(SaveMediaTest, ModalFrameDrawsTheOwnerThenThePromptAlone)
{
    MemoryCard_SetOwner(owner);
    g_modalSeen = MODAL_FRAME_SEEN{};
    // The blocking call's frame: the saves' modal frame itself, with the checking window shown
    // over the first; false after the third (the engine quitting closes the popup).
    Popup_SetFrameFunction([](MENU_CONTROLLER* menu) {
        MODAL_FRAME_SEEN& s = g_modalSeen;
        // The painter is swapped here and not before the call, because the popup exists only once
        // Popup_ShowMessage is running.
        if (s.frame == 0) {
            s.painter.real = menu->popup->painter;
            menu->popup->painter = &s.painter;
            MemoryCard_ShowChecking();
        }
        // Cleared at the start of a frame so that the draw counts below belong to that frame
        // alone.
        StandIn_ClearLog();
        const uint32_t scenesBefore = FrameBufferEffect_GetState()->scenes;
        MemoryCard_ModalFrame();
        s.ownerDraws[s.frame] = OwnerEvents(MENU_EVENT_DRAW);
        s.popupDraws[s.frame] = static_cast<int32_t>(StandIn_CountOf("PopupPainter_Draw"));
        if (s.frame == 0) {
            s.scenes = FrameBufferEffect_GetState()->scenes - scenesBefore;
            s.ownerDraw = OwnerEventIndex(MENU_EVENT_DRAW);
            if (s.ownerDraw >= 0) s.ownerDrawInScene = static_cast<int32_t>(StandIn_GetCall(s.ownerDraw)->args[2]);
        }
        if (s.frame == 2) {
            // Both positions are read again from the third frame's log. Comparing a position from
            // the first frame with one from the third would mean nothing, as the log is cleared in
            // between.
            s.ownerDraw = OwnerEventIndex(MENU_EVENT_DRAW);
            s.lastPopupDraw = LastIndexOf("PopupPainter_Draw");
        }
        // The real painter goes back before the popup closes.
        if (++s.frame == 3) menu->popup->painter = s.painter.real;
        return s.frame < 3;
    });
    // Blocks and runs the callback above until it returns false, so the three frames are over when
    // the checks below read their results.
    EXPECT_EQ(Popup_ShowMessage(owner, TEXT_HANDLE{0x06FEC967u}, -1), -1) << "closed by the engine quitting";
    PopupScript_Start({});
    const MODAL_FRAME_SEEN& s = g_modalSeen;
    ASSERT_EQ(s.frame, 3);
    EXPECT_EQ(s.ownerDraws[0], 1) << "the owner's screen is drawn under the popup";
    EXPECT_EQ(s.popupDraws[0], 1) << "only with the owner, not alone, while the checking window fades";
    EXPECT_EQ(s.scenes, 1u) << "the modal frame brackets its drawing with the frame-buffer effects once";
    EXPECT_EQ(s.ownerDrawInScene, 1) << "the owner's screen is drawn inside the effects' scene";
    EXPECT_EQ(FrameBufferEffect_IsInScene(), 0);
    EXPECT_EQ(s.ownerDraws[2], 1);
    // One draw comes with the owner's screen and a second one alone on top of it, which is why the
    // last popup draw must stand after the owner's draw in the log.
    EXPECT_EQ(s.popupDraws[2], 2) << "the faded frame shows the prompt alone after the owner's screen";
    EXPECT_GT(s.lastPopupDraw, s.ownerDraw);
    EXPECT_EQ(Menu_HasPopup(owner), 0) << "the popup is unlinked";
}

TEST_F(SaveMediaTest, ListReadShowsTheSavingWindowWhileTheEditorRuns)
{
    Menu_Push(owner, &HighlightCreate_Menu);  // the editor waits for its source
    MessageBox_CloseNotice();
    // Resets the last notice's text id, so the id read after the device is selected can only come
    // from that read of the list.
    MenuPopups_Init();  // no notice shown yet
    MemoryCard_SelectDevice();
    EXPECT_EQ(MessageBox_GetLastNoticeTextId(), 0xDAD0B879u) << "the saving window showed during the read";
    EXPECT_EQ(MessageBox_IsNoticeOpen(), 0) << "and closed with it";

    HighlightCreate_State()->editMode = HC_MODE_SAVING;  // as the palette's finish leaves it
    MenuPopups_Init();
    MemoryCard_Refresh();
    EXPECT_EQ(MessageBox_GetLastNoticeTextId(), 0u) << "the editor's own save shows no window";
    Menu_GotoRoot(owner, &kSavesRoot);
}

}  // namespace
