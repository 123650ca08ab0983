// The editor's buffers and its saved reel: a reel written by the reel writer opens with its clip
// addresses rebuilt from the sizes, every damaged field of a saved reel is refused before anything
// changes, and player references turn into offsets and back.
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/replay/replaybuffer.h"
#include "basketball/code/gamedata.h"
#include "tests/common/shell/shell_fixture.h"
#include "tools/replay/reelwriter.h"

namespace {

// Builds an event whose two values are integers. Everything starts at zero, so fields that are not
// passed have a known value when events are compared byte by byte.
REEL_EVENT Event(float time, int32_t kind, int32_t a, int32_t b, intptr_t c = 0)
{
    REEL_EVENT e{};
    e.time = time;
    e.kind = kind;
    e.a.i = a;
    e.b.i = b;
    e.c = c;
    return e;
}

// The float twin of Event: a and b hold either type, and the event's kind decides which one is
// read, as with the speed here.
REEL_EVENT FloatEvent(float time, int32_t kind, float a, float b)
{
    REEL_EVENT e{};
    e.time = time;
    e.kind = kind;
    e.a.f = a;
    e.b.f = b;
    return e;
}

// The shared reel has 300 frames, 5 s at 60 a second. Its events sit on the edges of what is
// accepted: two share the time 1.5, the sound 126 and the wipe 1 are one below the refused values,
// and a player is named by the byte offset of the second record. The sound's 77 is a plain number
// that must never be treated as a player.
REEL_WRITER_REEL SampleReel()
{
    REEL_WRITER_REEL reel;
    reel.clipFrames = {90, 150, 60};
    const intptr_t second = static_cast<intptr_t>(sizeof(GAME_PLAYER));
    reel.events = {Event(0.0f, REEL_EVENT_CAMERA, -1, 30, -1), FloatEvent(0.5f, REEL_EVENT_SPEED, 1.0f, 0.5f),
                   Event(1.5f, REEL_EVENT_CAMERA, -1, 0, second), Event(1.5f, REEL_EVENT_SOUND, 0, 126, 77),
                   Event(2.0f, REEL_EVENT_WIPE, 0, 1, 0)};
    return reel;
}

// Each test starts with a reset editor and freshly loaded buffers, and gives the buffers back
// before the state is reset.
class SavedReelTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        HighlightCreate_Reset();
        ASSERT_EQ(HighlightCreate_LoadResources(), 1);
    }
    void TearDown() override
    {
        HighlightCreate_FreeBuffers();
        HighlightCreate_Reset();
        ShellTest::TearDown();
    }
    // The saved form read where the save screen reads it, then taken apart.
    int32_t Open(const std::vector<uint8_t>& saved)
    {
        // Only the address matters in this call; the bytes there are then overwritten with the
        // reel under test. Deserialize takes no argument and works on that same place, returning 1
        // when the reel opens and 0 when it is refused.
        uint8_t* at = HighlightCreate_Serialize(1);
        EXPECT_LE(saved.size(), HighlightCreate_GetMaxSaveSize());
        std::memcpy(at, saved.data(), saved.size());
        return HighlightCreate_Deserialize();
    }
};

TEST_F(SavedReelTest, ASavedReelOpensWithItsClipAddressesRebuiltFromTheSizes)
{
    REEL_WRITER_REEL reel = SampleReel();
    ASSERT_EQ(Open(ReelWriter_WriteSaved(reel, true)), 1);
    HIGHLIGHTCREATE_STATE* s = HighlightCreate_State();
    const REEL_RECORD* r = HighlightCreate_GetRecord();
    ASSERT_EQ(HighlightCreate_GetClipCount(), 3);
    // Tracks lie back to back from the start of the clip area, so each address is the one before
    // plus its size. The starts add up the same way: 90, 150 and 60 frames give 0, 1.5 and 4.0 s,
    // ending at 5.0.
    uint8_t* expected = HighlightCreate_GetClipBuffer();
    float length = 0.0f;
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(reinterpret_cast<uint8_t*>(r->clips[i].track), expected) << "clip " << i << " follows the one before";
        EXPECT_FLOAT_EQ(r->clips[i].start, length);
        EXPECT_EQ(r->clips[i].size, ReelWriter_Track(reel.clipFrames[i]).size());
        expected += r->clips[i].size;
        length += r->clips[i].length;
    }
    EXPECT_EQ(s->clipEnd, expected);
    EXPECT_FLOAT_EQ(s->reelLength, 5.0f);
    // A null track marks the first unused clip slot.
    EXPECT_EQ(r->clips[3].track, nullptr);
    ASSERT_EQ(r->eventCount, 5);
    // A byte comparison also shows that opening leaves player references as offsets. Turning them
    // into addresses is a separate step.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(std::memcmp(&r->events[i], &reel.events[i], sizeof(REEL_EVENT)), 0) << i;
    EXPECT_EQ(std::u16string(r->title), u"Sample Reel");
    EXPECT_EQ(std::u16string(r->author), u"Sample Author");
    EXPECT_EQ(s->editMode, HC_MODE_TIMELINE);
    EXPECT_NE(s->flags & HC_FLAG_LOADED, 0u);
    // The tracks in the clip area are whole replay tracks in their stored form.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(ReplayBuffer_CheckStored(r->clips[i].track, r->clips[i].size, nullptr), 1);
}

// With no clips the end of the clip data must fall on the start of the clip area, so that the
// first clip added goes there.
TEST_F(SavedReelTest, ASavedReelWithoutClipsOpensEmpty)
{
    REEL_WRITER_REEL reel;
    ASSERT_EQ(Open(ReelWriter_WriteSaved(reel, false)), 1);
    EXPECT_EQ(HighlightCreate_GetClipCount(), 0);
    EXPECT_EQ(HighlightCreate_State()->reelLength, 0.0f);
    EXPECT_EQ(HighlightCreate_State()->clipEnd, HighlightCreate_GetClipBuffer());
}

TEST_F(SavedReelTest, SavingWritesTheRecordAndHeaderJustBelowTheClipArea)
{
    ASSERT_EQ(Open(ReelWriter_WriteSaved(SampleReel(), true)), 1);
    const uint32_t header = HighlightCreate_GetHeaderSize();
    uint8_t* at = HighlightCreate_Serialize(0);
    // Record, header and clip area form one unbroken block. Putting the first two directly below
    // the tracks lets the whole reel be saved from one address without moving the tracks.
    ASSERT_EQ(at, HighlightCreate_GetClipBuffer() - header - REEL_RECORD_SIZE);
    EXPECT_EQ(HighlightCreate_GetMaxSaveSize(), header + REEL_RECORD_SIZE + REEL_CLIP_AREA_SIZE);
    const REEL_RECORD* saved = reinterpret_cast<const REEL_RECORD*>(at);
    // The data size counts only the bytes in use, while the maximum save size covers the entire
    // clip area.
    EXPECT_EQ(saved->dataSize, static_cast<uint32_t>(HighlightCreate_State()->clipEnd - HighlightCreate_GetClipBuffer()));
    EXPECT_EQ(saved->headerSize, header);
    EXPECT_EQ(std::memcmp(at + REEL_RECORD_SIZE, HighlightCreate_GetReplayHeader(), header), 0);
    // What was saved opens again to the same reel.
    std::vector<uint8_t> copy(at, at + HighlightCreate_GetMaxSaveSize());
    // The reel is copied out first because Open writes to the very place it was saved in.
    ASSERT_EQ(Open(copy), 1);
    EXPECT_EQ(HighlightCreate_GetClipCount(), 3);
    EXPECT_EQ(HighlightCreate_GetRecord()->eventCount, 5);
}

// Each fault of a saved reel is refused with the record left as it was.
TEST_F(SavedReelTest, DamagedSavedReelsAreRefusedBeforeAnythingChanges)
{
    const uint32_t header = static_cast<uint32_t>(ReelWriter_HeaderPart().size());
    struct CASE {
        const char* name;
        std::function<void(REEL_RECORD*, std::vector<uint8_t>*)> damage;
    };
    // This is the offset just past the last player of both sides. It is a whole number of records,
    // so only the upper limit can refuse it; the offset 3 in the row after it tests the alignment
    // instead.
    const intptr_t players = static_cast<intptr_t>(2 * GAMEDATA_SIDE_PLAYERS * sizeof(GAME_PLAYER));
    // Each row damages one thing in a reel that otherwise opens. The record is handed over as a
    // separate copy that is written back over the start of the bytes, so a row changing the bytes
    // directly must aim beyond the record or its change is lost.
    const CASE cases[] = {
        {"more than 400 events", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->eventCount = 401; }},
        {"a negative event count", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->eventCount = -1; }},
        {"a kind past 10", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->events[1].kind = 11; }},
        {"an empty slot inside the count", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->events[2].kind = 0; }},
        {"clips summing past 8 MiB", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->clips[1].size = REEL_CLIP_AREA_SIZE; }},
        {"30 clips", [](REEL_RECORD* r, std::vector<uint8_t>*) {
             // Filling every slot leaves no null track to end the list. The address 1 only serves
             // as a value that is not null, and sizes of 200 add up to a mere 6000 bytes, far
             // below the area's limit.
             for (auto& c : r->clips) c.track = reinterpret_cast<REPLAY_BUFFER*>(1), c.size = 200;
         }},
        {"a player offset past the array", [players](REEL_RECORD* r, std::vector<uint8_t>*) { r->events[2].c = players; }},
        {"a player offset inside a record", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->events[2].c = 3; }},
        {"sticker 10", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->events[1] = Event(0.5f, REEL_EVENT_STICKER, 10, 0); }},
        {"wipe 2", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->events[4].b.i = 2; }},
        {"sound 127", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->events[3].b.i = 127; }},
        {"camera 55", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->events[0].b.i = 55; }},
        {"speed 0", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->events[1].b.f = 0.0f; }},
        {"a time out of order", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->events[4].time = 1.0f; }},
        {"a time that is no number", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->events[4].time = NAN; }},
        {"another header size", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->headerSize += 4; }},
        {"an intro that does not exist", [](REEL_RECORD* r, std::vector<uint8_t>*) { r->intro = 1; }},
        {"a damaged track", [header](REEL_RECORD* r, std::vector<uint8_t>* bytes) {
             // The second track starts after the record, the header and the first clip. One
             // flipped bit there, with all sizes in the record still right, can only be found by
             // checking the track itself.
             const uint32_t second = REEL_RECORD_SIZE + header + r->clips[0].size;
             (*bytes)[second + 4] ^= 0x40;  // the track's data end
         }},
        {"a header part of another settings size", [](REEL_RECORD*, std::vector<uint8_t>* bytes) {
             (*bytes)[REEL_RECORD_SIZE + 12] ^= 4;
         }},
    };
    // The sound reel is written once and copied for every row, so damage never adds up from one
    // row to the next.
    const std::vector<uint8_t> good = ReelWriter_WriteSaved(SampleReel(), true);
    for (const CASE& c : cases) {
        std::vector<uint8_t> bytes = good;
        REEL_RECORD r;
        std::memcpy(&r, bytes.data(), sizeof r);
        c.damage(&r, &bytes);
        std::memcpy(bytes.data(), &r, sizeof r);
        HighlightCreate_Reset();
        ASSERT_EQ(HighlightCreate_LoadResources(), 1);
        REEL_RECORD* live = HighlightCreate_GetRecord();
        // The live record gets a recognisable content, three events and zeros elsewhere, so that
        // even a partly copied record would show in the comparison below.
        std::memset(live, 0, sizeof *live);
        live->eventCount = 3;
        const REEL_RECORD before = *live;
        const char* why = nullptr;
        // The check is called directly to see its reason, then Open sends the same bytes through
        // the normal path. There the refusal must come before the record or the loaded flag is
        // touched.
        EXPECT_EQ(HighlightCreate_CheckSaved(bytes.data(), static_cast<uint32_t>(bytes.size()), header, &why), 0) << c.name;
        EXPECT_NE(why, nullptr) << c.name << " is refused with a reason";
        EXPECT_EQ(Open(bytes), 0) << c.name;
        EXPECT_EQ(std::memcmp(live, &before, sizeof before), 0) << c.name << " changes nothing";
        EXPECT_EQ(HighlightCreate_State()->flags & HC_FLAG_LOADED, 0u) << c.name;
    }
}

TEST_F(SavedReelTest, AnUnterminatedTitleOrAuthorIsCutToTheField)
{
    std::vector<uint8_t> bytes = ReelWriter_WriteSaved(SampleReel(), false);
    REEL_RECORD r;
    std::memcpy(&r, bytes.data(), sizeof r);
    // Filling the whole field leaves no terminator. Opening must then give up the last character
    // for one, leaving REEL_TEXT_CHARS - 1 letters; otherwise reading the text would run on past
    // the field.
    for (char16_t& ch : r.titleText) ch = u'T';
    for (char16_t& ch : r.authorText) ch = u'A';
    std::memcpy(bytes.data(), &r, sizeof r);
    ASSERT_EQ(Open(bytes), 1);
    EXPECT_EQ(std::u16string(HighlightCreate_GetRecord()->title), std::u16string(REEL_TEXT_CHARS - 1, u'T'));
    EXPECT_EQ(std::u16string(HighlightCreate_GetRecord()->author), std::u16string(REEL_TEXT_CHARS - 1, u'A'));
}

TEST_F(SavedReelTest, PlayerReferencesBecomeOffsetsAndBackForCamerasAndWipesOnly)
{
    // Opening leaves the references as offsets, so the copy taken next is the stored form that the
    // round trip must reproduce.
    ASSERT_EQ(Open(ReelWriter_WriteSaved(SampleReel(), false)), 1);
    REEL_RECORD* r = HighlightCreate_GetRecord();
    const REEL_RECORD stored = *r;
    HighlightCreate_ReferencesToAddresses();
    // An offset becomes an address by adding the start of the player array. The values meaning
    // nobody, -1 for a camera and 0 for a wipe, have to pass through unchanged, or they would turn
    // into addresses that look real.
    const intptr_t base = reinterpret_cast<intptr_t>(GameData_GetPlayers());
    EXPECT_EQ(r->events[0].c, -1) << "a camera that follows nobody";
    EXPECT_EQ(r->events[2].c, base + static_cast<intptr_t>(sizeof(GAME_PLAYER))) << "the second player's record";
    EXPECT_EQ(r->events[3].c, 77) << "a sound's field c is no reference";
    EXPECT_EQ(r->events[4].c, 0) << "a wipe naming nobody";
    // Converting back subtracts the same start, and the whole event array must match byte for
    // byte, unused slots included.
    HighlightCreate_ReferencesToOffsets();
    EXPECT_EQ(std::memcmp(r->events, stored.events, sizeof stored.events), 0);
}

TEST_F(SavedReelTest, FreeingTheBuffersWhileRunningKeepsTheReplayHeaderCopy)
{
    // The state decides how much is freed. While the editor runs, the source replay and the header
    // check go but the header stays at the same address, so pointers to it remain good.
    HighlightCreate_State()->editorState = HC_STATE_RUNNING;
    uint8_t* header = HighlightCreate_GetReplayHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(HighlightCreate_FreeBuffers(), 1);
    EXPECT_EQ(HighlightCreate_GetReplayHeader(), header);
    EXPECT_EQ(HighlightCreate_GetSourceReplay(), nullptr);
    EXPECT_EQ(HighlightCreate_GetReplayHeaderCheck(), nullptr);
    EXPECT_EQ(HighlightCreate_State()->editorState, HC_STATE_RUNNING);
    // Out of the running state the same call frees the header as well and drops the editor back to
    // waiting, so the resources must be loaded again before use.
    HighlightCreate_State()->editorState = HC_STATE_READY;
    HighlightCreate_FreeBuffers();
    EXPECT_EQ(HighlightCreate_GetReplayHeader(), nullptr);
    EXPECT_EQ(HighlightCreate_State()->editorState, HC_STATE_WAITING);
}

}  // namespace
