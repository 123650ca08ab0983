/*
 * Drives the recorder through its public calls and compares the resulting blocks, buffers and
 * frames with layouts worked out by hand. The recorder's state is global, so the fixture clears it
 * around every test; Start and Frame then fill the active block, and Stored turns it into the byte
 * form that Replay_CheckBlock accepts and Replay_UnpackBlock resolves again. A stored block is
 * checked before it is unpacked, because the check reads the packed form. Other tests build blocks
 * in their own memory or take them from the replay writer, and pass them to the same check, apply
 * and start functions.
 */
#include "common/code/replay/replayrecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/roster/rosterpair.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/hash.h"
#include "core/heapmutex.h"
#include "basketball/code/gamedata.h"
#include "tools/replay/replaywriter.h"

namespace {

constexpr uint16_t kId = ReplayStreamId('t', 'r');
// Only the id is set. The frames in these tests therefore hold just what the tests themselves
// write under this stream.
REPLAY_STREAM g_stream = {kId, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The cut hook is a plain function with no context argument, so what it receives has to be kept in
// a global. SetUp empties it, or cuts seen by an earlier test would be counted again.
std::vector<int32_t> g_cuts;
void SeeCut(int32_t frames) { g_cuts.push_back(frames); }

// The size is rounded up to a multiple of 4, as the settings occupy it inside a block: 10 bytes
// would take (10 + 3) & ~3 = 12. The expected offsets below are sums of the 52-byte header, this
// value and Teams().
uint32_t Settings() { return (static_cast<uint32_t>(GameSettings_GetSaveSize()) + 3u) & ~3u; }
// The roster image of the game's teams every block carries.
uint32_t Teams() { return Roster_GetTeamPairImageSize(Game_GetHomeTeam(), Game_GetAwayTeam(), GameSettings_GetArena()); }

class ReplayRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        g_cuts.clear();
        // Clearing comes before the hook and the stream are set, so that both belong to the fresh
        // recorder state.
        Replay_ClearRecorder();
        Replay_SetCutHook(SeeCut);
        Replay_AddRecordedStream(&g_stream);
    }
    void TearDown() override
    {
        Replay_ShutdownRecorder();
        Replay_SetCutHook(nullptr);
        StandIn_Reset();
    }
    // A started recorder over `size` bytes with recording resumed.
    void Start(int32_t size = 262144)
    {
        // SetUp has already added the stream. Adding it again serves the test that clears the
        // recorder between rounds, and a repeat does not count twice: the first test still finds
        // one required stream.
        Replay_AddRecordedStream(&g_stream);
        // A failed ASSERT in a helper leaves only the helper, so the calling test would carry on
        // without a recorder.
        ASSERT_EQ(Replay_InitRecorder(size, Main_GetGameHeap()), 1);
        Replay_ResumeRecording(REPLAY_SUSPEND_PLAY_STOPPED);
    }
    // The payload is a byte count and must not exceed the 16 bytes of the local array. The default
    // of 5 is no multiple of 4, so ordinary frames also exercise the padding of a record.
    void Frame(uint32_t tag, uint32_t payload = 5)
    {
        Replay_BeginFrame(tag, 1.0f / 60.0f);
        const uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        Replay_WriteState(&g_stream, bytes, payload);
        Replay_EndFrame();
    }
    // The active block packed to its stored form with its format word and check value.
    std::vector<uint8_t> Stored()
    {
        REPLAY_BLOCK* block = Replay_GetBlock(0);
        Replay_PackBlock(block, 1, 1);
        block->format = REPLAY_BLOCK_FORMAT;
        // The check value covers everything after its own four bytes, including the format word at
        // offset 4. It must therefore be computed last, once the block is packed and the format is
        // set.
        block->check = Crc32_OfBytes(reinterpret_cast<uint8_t*>(block) + 4, block->totalSize - 4);
        std::vector<uint8_t> out(reinterpret_cast<uint8_t*>(block), reinterpret_cast<uint8_t*>(block) + block->totalSize);
        // Packing works on the live block itself. Unpacking it after the copy gives the caller a
        // recorder whose frames can still be walked and compared with the stored bytes.
        Replay_UnpackBlock(block, 1);
        return out;
    }
};

TEST_F(ReplayRecorderTest, TheBufferIsWhatTheHeaderSettingsAndTeamsLeave)
{
    // The game's teams alone, and with an arena and named teams: the image is of one size.
    ARENA_RECORD arena{};
    // The second round gives the home team a name and sets an arena, yet all expectations stay the
    // same: the block reserves the same space for the image whatever the teams contain.
    for (const bool named : {false, true}) {
        char16_t name[] = u"Harbour City";
        Game_GetHomeTeam()->name1 = named ? name : nullptr;
        GameSettings_SetArena(named ? &arena : nullptr);
        Start(REPLAY_MEMORY_SIZE);
        const uint32_t rounded = Teams();
        ASSERT_GT(rounded, 0u) << "the game always has a home team";
        REPLAY_BLOCK* block = Replay_GetBlock(0);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(Replay_BlockGetBufferSize(block), REPLAY_MEMORY_SIZE - 52u - Settings() - rounded) << named;
        EXPECT_EQ(Replay_BlockGetTeamsSize(block), rounded);
        EXPECT_EQ(reinterpret_cast<uint8_t*>(Replay_BlockGetSettings(block)), reinterpret_cast<uint8_t*>(block) + 52);
        EXPECT_EQ(reinterpret_cast<uint8_t*>(block->buffer),
                  reinterpret_cast<uint8_t*>(block) + 52 + Settings() + rounded);
        EXPECT_EQ(Replay_GetLiveBufferSize(), Replay_BlockGetBufferSize(block));
        EXPECT_EQ(ReplayBuffer_GetRequiredCount(block->buffer), 1) << "each recorded stream is required";
        Replay_ShutdownRecorder();
        // The name and the arena are locals of this test, and the name lives for one round only,
        // so the global team and settings must let go of both pointers here.
        Game_GetHomeTeam()->name1 = nullptr;
        GameSettings_SetArena(nullptr);
    }
    // This leaves 135 bytes for the buffer, one less than the smallest accepted size. After the
    // refusal the recorder must look empty: no memory size, no buffer, and enabling has no effect.
    const auto tooSmall = static_cast<int32_t>(52 + Settings() + Teams() + 135);
    EXPECT_EQ(Replay_InitRecorder(tooSmall, Main_GetGameHeap()), 0) << "a buffer under 136 bytes is refused";
    EXPECT_EQ(Replay_GetMemorySize(), 0u);
    EXPECT_EQ(Replay_GetBuffer(0), nullptr);
    Replay_EnableRecording();
    EXPECT_EQ(Replay_IsRecordingEnabled(), 0) << "no block, no recording";
}

TEST_F(ReplayRecorderTest, RecordingResumesOnlyWhenNoSuspendReasonIsLeft)
{
    // Each case gives a list of reasons, of which only reason 3 is withdrawn. {3, 3} shows that
    // reasons form a set and not a count, since one resume lifts both; {0, 3} shows that reason 0
    // holds recording back like the others.
    const struct {
        std::vector<int32_t> suspend;
        int32_t enabled;
    } cases[] = {{{3}, 1}, {{3, 1}, 0}, {{3, 3}, 1}, {{0, 3}, 0}};
    for (const auto& c : cases) {
        Start();
        for (int32_t r : c.suspend) Replay_SuspendRecording(r);
        EXPECT_EQ(Replay_IsRecordingEnabled(), 0);
        Replay_ResumeRecording(3);
        EXPECT_EQ(Replay_IsRecordingEnabled(), c.enabled) << c.suspend.size() << " reasons, the first " << c.suspend[0];
        Replay_ShutdownRecorder();
        // Cases two and four end with a reason still in force. Without the clear it would carry
        // over and keep the next round suspended.
        Replay_ClearRecorder();
    }
}

TEST_F(ReplayRecorderTest, ASuspensionMidFrameDiscardsItAndAsksForACut)
{
    Start();
    Frame(1);
    REPLAY_BUFFER* b = Replay_GetBuffer(0);
    ASSERT_EQ(Replay_BeginFrame(2, 1.0f / 60.0f), 1);
    EXPECT_NE(Replay_WriteState(&g_stream, "abcd", 4), nullptr);
    // Frame 2 is open and already holds a record when the suspension arrives. It is dropped whole,
    // so the last frame is 1 again and no reader meets a frame that stops halfway.
    Replay_SuspendRecording(REPLAY_SUSPEND_WIPE);
    EXPECT_EQ(b->openFrame, nullptr) << "the half-written frame is gone";
    EXPECT_EQ(b->lastFrame->tag, 1u);
    EXPECT_EQ(g_cuts, std::vector<int32_t>{1}) << "the first snapshot after the pause is a cut";
    EXPECT_EQ(Replay_WriteRecord(&g_stream, "x", 1), nullptr) << "writers refuse while not in progress";
    EXPECT_EQ(Replay_EndFrame(), 0);
    EXPECT_EQ(Replay_BeginFrame(3, 1.0f / 60.0f), 0) << "nothing opens while suspended";
    Replay_ResumeRecording(REPLAY_SUSPEND_WIPE);
    EXPECT_EQ(Replay_BeginFrame(4, 1.0f / 60.0f), 1);
    // An event of zero bytes still gets a record, so a non-null result here shows that writers are
    // accepted again after the resume.
    EXPECT_NE(Replay_ReserveEvent(&g_stream, 0), nullptr);
    Replay_EndFrame();
    EXPECT_EQ(b->lastFrame->tag, 4u);
    // Tag 2 was discarded and tag 3 never opened, so frame 4 must link straight back to frame 1.
    EXPECT_EQ(b->lastFrame->previous->tag, 1u);
}

TEST_F(ReplayRecorderTest, NoStoredByteComesFromWhatTheMemoryHeldBefore)
{
    // The same recording over memory that held 0xCD and over memory that held 0x5A stores the
    // same bytes: padding, reserved header words and unused space are all cleared.
    std::vector<uint8_t> stored[2];
    const uint8_t fills[2] = {0xCD, 0x5A};
    for (int32_t k = 0; k < 2; ++k) {
        // The block is built from one byte into the vector, so its start has to be rounded up. The
        // vector is 64 bytes larger than the image and buffer together, which covers both the
        // offset and the 8 extra bytes passed as the size.
        std::vector<uint8_t> memory(Teams() + 65536 + 64, fills[k]);
        REPLAY_BLOCK* block = Replay_BuildBlock(memory.data() + 1, Teams() + 65536 + 8);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) & 3u, 0u) << "the start is rounded up to 4";
        REPLAY_BUFFER* b = block->buffer;
        for (uint32_t f = 1; f <= 20; ++f) {
            ReplayBuffer_BeginFrame(b, f, 0.1f);
            ReplayBuffer_Write(b, kId, REPLAY_KIND_STATE, "abcde", 5);  // three padding bytes
            ReplayBuffer_EndFrame(b);
        }
        Replay_PackBlock(block, 0, 1);
        EXPECT_EQ(block->zero28, 0u);
        EXPECT_EQ(block->zero36, 0u);
        const auto* bytes = reinterpret_cast<const uint8_t*>(block);
        // Copied out before the memory goes away at the end of the round. The two rounds may use
        // different addresses, so equal bytes also require that a packed block contains no
        // absolute pointer.
        stored[k].assign(bytes, bytes + block->totalSize);
    }
    EXPECT_EQ(stored[0], stored[1]);
}

TEST_F(ReplayRecorderTest, AStoredBlockIsCheckedFieldByFieldBeforeAnythingResolves)
{
    Start();
    for (uint32_t f = 1; f <= 30; ++f) Frame(f);
    const std::vector<uint8_t> good = Stored();
    const auto size = static_cast<uint32_t>(good.size());
    const char* why = nullptr;
    ASSERT_EQ(Replay_CheckBlock(good.data(), size, &why), 1) << why;
    // Each fault overwrites one 32-bit word of a good block. The offsets up to 48 fall in the
    // 52-byte header, while the last one lies 16 bytes into the buffer, behind the settings and
    // teams.
    const struct {
        const char* what;
        uint32_t offset;
        uint32_t value;
        bool recheck;  // the check value made anew after the change
    } faults[] = {
        {"a check value that does not match", 0, 0x12345678u, false},
        {"format word 2", 4, 2, true},
        {"a total size other than the file's", 8, size - 4, true},
        {"settings of another size", 12, 8, true},
        {"a settings offset", 16, 9, true},
        {"a teams offset without teams", 24, 5, true},
        {"a buffer area offset", 32, 4, true},
        {"a buffer offset", 48, 1, true},
        {"a buffer size", 44, 1000, true},
        {"a damaged buffer", 52 + Settings() + Teams() + 16, 0xFFFF0000u, true},
    };
    for (const auto& f : faults) {
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + f.offset, &f.value, 4);
        // With a stale check value a block could be refused for that alone, and the case would
        // prove nothing about its own field. The first case is the exception, since the check
        // value is what it damages.
        if (f.recheck) {
            const uint32_t check = Crc32_OfBytes(bad.data() + 4, size - 4);
            std::memcpy(bad.data(), &check, 4);
        }
        const std::vector<uint8_t> copy = bad;
        // Reset for each case, or the message left by the previous refusal would satisfy the test
        // for a reason.
        why = nullptr;
        EXPECT_EQ(Replay_CheckBlock(bad.data(), size, &why), 0) << f.what;
        EXPECT_NE(why, nullptr) << f.what;
        EXPECT_EQ(bad, copy) << f.what << ": nothing changes";
    }
    // The header still gives the full size while the caller offers four bytes less. The null third
    // argument shows that the reason is optional.
    EXPECT_EQ(Replay_CheckBlock(good.data(), size - 4, nullptr), 0) << "a short file";
}

TEST_F(ReplayRecorderTest, APackedBlockUnpackedAtAnotherAddressHoldsTheSameFrames)
{
    Start();
    // Payloads grow from 1 to 12 bytes, so the records cover every remainder of 4 and differ in
    // size from frame to frame.
    for (uint32_t f = 1; f <= 12; ++f) Frame(f, f);
    const std::vector<uint8_t> stored = Stored();
    // The copy starts three words in, which keeps it aligned to 4 but puts it at another address
    // than the live block. The four extra words cover that shift and any bytes lost in the
    // division.
    std::vector<uint32_t> elsewhere(stored.size() / 4 + 4);
    auto* moved = reinterpret_cast<REPLAY_BLOCK*>(elsewhere.data() + 3);
    std::memcpy(moved, stored.data(), stored.size());
    Replay_UnpackBlock(moved, 0);
    REPLAY_BUFFER* here = Replay_GetBuffer(0);
    REPLAY_BUFFER* there = moved->buffer;
    ASSERT_EQ(reinterpret_cast<uint8_t*>(there), reinterpret_cast<uint8_t*>(moved) + 52 + Settings() + Teams());
    EXPECT_EQ(ReplayBuffer_GetDuration(there), ReplayBuffer_GetDuration(here));
    REPLAY_FRAME* a = here->firstFrame;
    REPLAY_FRAME* b = there->firstFrame;
    // Both lists are followed through their own next links, so a link resolved against the wrong
    // base shows up as a differing tag. The whole record is then compared, header and padding
    // included.
    for (int32_t i = 0; i < 12; ++i, a = a->next, b = b->next) {
        ASSERT_EQ(a->tag, b->tag);
        REPLAY_RECORD* ra = ReplayBuffer_FindInFrame(here, a, kId);
        REPLAY_RECORD* rb = ReplayBuffer_FindInFrame(there, b, kId);
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(std::memcmp(ra, rb, ReplayRecord_GetSize(ra)), 0);
    }
}

TEST_F(ReplayRecorderTest, TheLiveBufferDetachesAndComesBackEmpty)
{
    Start();
    Frame(1);
    // Detaching hands out the address of the buffer, not of the block, which is why it is compared
    // with Replay_GetBuffer(0) after attaching. The same memory returns, but frame 1 is gone.
    uint8_t* memory = Replay_DetachLiveBuffer();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(Replay_GetBlock(0), nullptr) << "no block while the live buffer is detached";
    EXPECT_EQ(Replay_IsRecordingEnabled(), 0);
    EXPECT_EQ(Replay_DetachLiveBuffer(), nullptr) << "once";
    EXPECT_EQ(Replay_AttachLiveBuffer(), 1);
    ASSERT_NE(Replay_GetBlock(0), nullptr);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(Replay_GetBuffer(0)), memory);
    EXPECT_EQ(ReplayBuffer_GetDuration(Replay_GetBuffer(0)), 0.0f) << "reset";
    EXPECT_EQ(Replay_AttachLiveBuffer(), 1) << "already attached";
    REPLAY_BLOCK other = {};
    EXPECT_EQ(Replay_UninstallBlock(&other), 0) << "only the active block uninstalls";
    EXPECT_EQ(Replay_UninstallBlock(Replay_GetBlock(0)), 0) << "the live block is not a saved one";
}

}  // namespace

namespace {

// Whose block a saved replay plays decides what is checked: a lent one must already be in memory
// form (addresses, a buffer to play, this build's settings); a taken one must be a whole stored
// block. A refused start pushes nothing and takes nothing.
TEST_F(ReplayRecorderTest, ASavedReplayStartChecksTheBlockByWhoseItIs)
{
    std::vector<uint32_t> memory((Teams() + 65536) / 4);
    REPLAY_BLOCK* made = Replay_BuildBlock(memory.data(), Teams() + 65536);
    ASSERT_NE(made, nullptr);
    // Only the header is copied; its pointers still lead into `memory`. Each case can spoil its
    // own copy while the settings and buffer behind it stay intact.
    REPLAY_BLOCK playable = *made;
    if (playable.teamsSize == 0) playable.teams = nullptr;  // no roster image: no teams part
    struct CASE {
        const char* what;
        void (*spoil)(REPLAY_BLOCK*);
        REPLAY_SAVED_OWNERSHIP ownership;
    } const kCases[] = {
        {"a lent block in stored form", [](REPLAY_BLOCK* b) { b->format = REPLAY_BLOCK_FORMAT; }, REPLAY_SAVED_LENT},
        {"a lent block without a buffer", [](REPLAY_BLOCK* b) { b->buffer = nullptr; }, REPLAY_SAVED_LENT},
        {"a lent block without settings", [](REPLAY_BLOCK* b) { b->settings = nullptr; }, REPLAY_SAVED_LENT},
        {"a lent block of other settings", [](REPLAY_BLOCK* b) { b->settingsSize += 4; }, REPLAY_SAVED_LENT},
        {"a lent block with teams of no size", [](REPLAY_BLOCK* b) { b->teams = b->settings; b->teamsSize = 0; }, REPLAY_SAVED_LENT},
        {"a taken block in memory form", [](REPLAY_BLOCK*) {}, REPLAY_SAVED_TAKEN},
    };
    for (const CASE& c : kCases) {
        REPLAY_BLOCK block = playable;
        c.spoil(&block);
        MENU_CONTROLLER controller{};
        EXPECT_EQ(Replay_StartSavedReplay(&controller, &block, Main_GetGameHeap(), nullptr, 0, c.ownership), 0) << c.what;
        EXPECT_EQ(controller.depth, 0) << c.what << ": nothing pushed";
        EXPECT_EQ(Replay_GetSavedBlock(), nullptr) << c.what << ": nothing taken";
    }
}

// Applying a saved replay puts the teams and arena of its roster image in force (the recorded
// game's names, ids and players); a block whose image has a reference astray is refused by the
// loader's check, and even applied unchecked it leaves the user's own teams and arena.
TEST_F(ReplayRecorderTest, ASavedReplayPutsTheRecordedTeamsAndArenaInForce)
{
    const std::vector<uint8_t> file = ReplayWriter_WriteBlockWithTeams(6000, 30);
    ASSERT_FALSE(file.empty());
    const auto size = static_cast<uint32_t>(file.size());
    const char* why = nullptr;
    ASSERT_EQ(Replay_CheckBlock(file.data(), size, &why), 1) << why;
    // The test puts its own locals in force, so the user's pointers are kept and given back at the
    // end, before those locals go out of scope.
    TEAM_RECORD* userHome = GameSettings_GetHomeTeam();
    TEAM_RECORD* userAway = GameSettings_GetAwayTeam();
    ARENA_RECORD* userArena = GameSettings_GetArena();
    TEAM_RECORD mine[2] = {};
    ARENA_RECORD myArena{};
    const uint32_t teamsAt = 52 + Settings();
    for (const bool damaged : {false, true}) {
        // Each round works on a fresh copy of the file, held in 32-bit words so that it is aligned
        // for use as a block.
        std::vector<uint32_t> memory(size / 4);
        auto* bytes = reinterpret_cast<uint8_t*>(memory.data());
        std::memcpy(bytes, file.data(), size);
        if (damaged) {
            const uint32_t astray = 0x00100000u;  // the home team a megabyte on
            std::memcpy(bytes + teamsAt + 8, &astray, 4);
            std::vector<uint8_t> resealed(bytes, bytes + size);
            // The check value is made anew, so the refusal has to come from the roster image
            // check, as the expected message confirms. The writer reseals a vector, hence the copy
            // out and back.
            ReplayWriter_Reseal(&resealed);
            std::memcpy(bytes, resealed.data(), size);
            why = nullptr;
            EXPECT_EQ(Replay_CheckBlock(bytes, size, &why), 0);
            EXPECT_STREQ(why, "the saved replay's roster image is damaged");
        }
        // Both rounds start from teams and an arena known to the test. The damaged round can then
        // show that they stayed, and the good round that they were replaced.
        GameSettings_SetHomeTeam(&mine[0]);
        GameSettings_SetAwayTeam(&mine[1]);
        GameSettings_SetArena(&myArena);
        auto* block = reinterpret_cast<REPLAY_BLOCK*>(bytes);
        Replay_ApplyBlockSettings(block);
        if (damaged) {
            EXPECT_EQ(GameSettings_GetHomeTeam(), &mine[0]) << "a damaged image gives no teams";
            EXPECT_EQ(GameSettings_GetAwayTeam(), &mine[1]);
            EXPECT_EQ(GameSettings_GetArena(), &myArena);
            continue;
        }
        TEAM_RECORD* home = GameSettings_GetHomeTeam();
        TEAM_RECORD* away = GameSettings_GetAwayTeam();
        // The home record begins 52 bytes into the image and the away record follows its 572
        // bytes, at 624. Comparing addresses proves that the settings point into the block itself.
        ASSERT_EQ(reinterpret_cast<uint8_t*>(home), static_cast<uint8_t*>(block->teams) + 52);
        ASSERT_EQ(reinterpret_cast<uint8_t*>(away), static_cast<uint8_t*>(block->teams) + 52 + 572);
        EXPECT_EQ(home->teamId, 5);
        EXPECT_EQ(std::u16string(home->name1), u"Harbour City");
        EXPECT_EQ(away->teamId, 15);
        EXPECT_EQ(std::u16string(away->name2), u"PNV");
        ASSERT_EQ(home->playerCount, 3);
        EXPECT_EQ(std::u16string(home->players[2]->lastName), u"Baptiste");
        // The lineup must refer to the same player record as the roster list, so the pointers are
        // compared and not the contents.
        EXPECT_EQ(home->lineup[0][0], home->players[2]);
        // The created player's face record comes with him: the block's own copy of it.
        const uint8_t* face = home->players[1]->extension;
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face >= bytes && face + PLAYER_EXTENSION_SIZE <= bytes + size);
        REPLAY_WRITER_TEAMS sample;
        ReplayWriter_SampleTeams(&sample);
        EXPECT_EQ(std::memcmp(face, sample.faces[0], PLAYER_EXTENSION_SIZE), 0);
        ASSERT_NE(GameSettings_GetArena(), nullptr);
        EXPECT_EQ(GameSettings_GetArena()->arenaId, 7);
        EXPECT_EQ(std::u16string(GameSettings_GetArena()->strings[0]), u"Harbour Arena");
        EXPECT_EQ(home->arena, GameSettings_GetArena());
    }
    GameSettings_SetHomeTeam(userHome);
    GameSettings_SetAwayTeam(userAway);
    GameSettings_SetArena(userArena);
}

TEST(ReplayWriterTest, TheWrittenBlocksPassTheLoadersChecksAndPlay)
{
    StandIn_Reset();
    const uint32_t settings = Settings();
    // Room is what remains for the buffer. The second case has 1200 bytes for 120 frames, or 10 a
    // frame, which is less than a tag and two links need, so not all frames can fit and the block
    // must still pass and have a duration.
    const struct {
        uint32_t room, frames;
    } cases[] = {{6000, 40}, {1200, 120}};
    for (const auto& c : cases) {
        std::vector<uint8_t> block = ReplayWriter_WriteBlock(52 + settings + Teams() + c.room, c.frames);
        ASSERT_EQ(block.size(), 52 + settings + Teams() + c.room);
        const char* why = nullptr;
        ASSERT_EQ(Replay_CheckBlock(block.data(), static_cast<uint32_t>(block.size()), &why), 1) << why;
        auto* b = reinterpret_cast<REPLAY_BLOCK*>(block.data());
        Replay_UnpackBlock(b, 0);
        EXPECT_GT(ReplayBuffer_GetDuration(b->buffer), 0.0f) << c.frames;
    }
    // 100 bytes is under the 136 a buffer needs, and the writer reports this with an empty vector.
    EXPECT_TRUE(ReplayWriter_WriteBlock(52 + settings + Teams() + 100, 4).empty()) << "no room for a buffer";
    StandIn_Reset();
}

}  // namespace
