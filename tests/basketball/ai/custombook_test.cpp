// Custom playbooks: the store of two team records and the working copy, the record operations the
// editor uses, and the save image with its checks on images from a file.
#include "basketball/code/ai/custombook.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/code/standins/standin.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/strbuf.h"
#include "tools/saves/playbookimage.h"

namespace {

// Drives the playbook store from end to end: a sample description is written to image bytes, read
// into a team record or the working copy, edited, and written out again. A record points into
// itself for its names, so many checks ask whether those pointers lead into the right record after
// a read, a copy or a delete. The current index decides which playbook the calls without a record
// argument use, and it must be set before them. The working copy has to be opened before it is
// used. Records, index, heap, text pool and game settings are global, so the fixture resets them
// around each test.
std::u16string Resolved(TEXT_HANDLE h)
{
    char16_t out[64] = {};
    ZQSTRINGBUFFER buffer(out, 64);
    TextHandle_Resolve(&h, &buffer);
    return out;
}

// Copies the raw bytes of the record, its pointers and text handles included, so comparing two
// snapshots of one record also catches a changed reference that still leads to equal text.
// Snapshots of two different records would differ by their addresses alone.
std::vector<uint8_t> Snapshot(const PLAYBOOK* b)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(b);
    return std::vector<uint8_t>(p, p + sizeof(PLAYBOOK));
}

// Byte offset of set i within an image, counted from its start. The index is not checked, so
// callers keep it below PLAYBOOK_SETS.
uint32_t SetAt(int32_t i) { return PLAYBOOK_IMAGE_SETS_AT + PLAYBOOK_IMAGE_SET_BYTES * static_cast<uint32_t>(i); }
uint32_t PlayAt(int32_t i) { return PLAYBOOK_IMAGE_PLAYS_AT + PLAYBOOK_IMAGE_PLAY_BYTES * static_cast<uint32_t>(i); }

// A heap on which every allocation fails, used to make opening the working copy fail on demand.
// Free does nothing because no block was ever handed out.
class REFUSING_HEAP : public ZQHEAPINTERFACE {
public:
    REFUSING_HEAP() : ZQHEAPINTERFACE(0x52454655u) {}
    void* Alloc(uint32_t, uint32_t, uint32_t, const char16_t*, int32_t) override { return nullptr; }
    void Free(void*, const char16_t*, int32_t) override {}
};

class CustomBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // The text pool starts before the store is reset here and shuts down after the reset in
        // TearDown, so both resets run while the pool exists.
        TextPool_Init(4096, Main_GetGameHeap());
        Playbook_ResetStore();
    }
    void TearDown() override
    {
        GameSettings_SetGameType(0);
        GameSettings_SetPracticeKind(0);
        // A heap that a test handed to the store was local to the test body and is gone by now, so
        // the store must drop the pointer before the reset can use it.
        Playbook_SetHeap(nullptr);
        Playbook_ResetStore();
        TextPool_Shutdown();
        StandIn_Reset();
    }
    // Fills a team record with the sample: sets in slots 0 and 1, plays in slots 0, 1 and 3, two
    // extra plays and five entered names. A failed ASSERT leaves only this helper, and the calling
    // test carries on.
    static void LoadSample(int32_t team)
    {
        const std::vector<uint8_t> image = PlaybookImage_Write(PlaybookImage_Sample());
        const char* error = nullptr;
        ASSERT_EQ(Playbook_ReadImageInto(PLAYBOOK_Get(team), image.data(), &error), 1) << (error ? error : "");
    }
};

TEST_F(CustomBook, AnImageReadIntoTheOtherTeamIsTheSamePlaybookOnItsOwnBuffers)
{
    LoadSample(0);
    // The size query and the write take no record; they work on the current playbook, so the index
    // has to be set first.
    Playbook_SetCurrentIndex(0);
    std::vector<uint8_t> image(Playbook_GetImageSize());
    Playbook_WriteImage(image.data());
    ASSERT_EQ(Playbook_ReadImageInto(PLAYBOOK_Get(1), image.data()), 1);

    const PLAYBOOK* a = PLAYBOOK_Get(0);
    PLAYBOOK* b = PLAYBOOK_Get(1);
    EXPECT_EQ(b->setCount, 2);
    EXPECT_EQ(b->playCount, 3);
    EXPECT_EQ(b->extraCount, 2);
    ASSERT_EQ(b->nameCount, 5);
    for (int32_t i = 0; i < b->nameCount; ++i) {
        // The two records lie at different addresses, so the pointers themselves must differ. What
        // has to match is the distance from the start of each record: a name 100 bytes into a must
        // be 100 bytes into b. A plain byte copy would leave b pointing into a.
        const uintptr_t offsetA = reinterpret_cast<uintptr_t>(a->names[i]) - reinterpret_cast<uintptr_t>(a);
        const uintptr_t offsetB = reinterpret_cast<uintptr_t>(b->names[i]) - reinterpret_cast<uintptr_t>(b);
        EXPECT_EQ(offsetA, offsetB) << "entered name " << i << " leads to the same buffer of the new record";
    }
    // The loop runs over all the slots and not just the two in use, since an empty set must also
    // name its own buffer.
    for (int32_t i = 0; i < PLAYBOOK_SETS; ++i) {
        EXPECT_EQ(b->sets[i].set.name, b->sets[i].nameBuffer) << "set " << i << " names its own buffer";
        EXPECT_EQ(std::u16string(b->sets[i].nameBuffer), std::u16string(a->sets[i].nameBuffer));
        EXPECT_EQ(std::memcmp(b->sets[i].set.spots, a->sets[i].set.spots, sizeof a->sets[i].set.spots), 0);
    }
    for (int32_t i = 0; i < PLAYBOOK_PLAYS; ++i) {
        EXPECT_EQ(b->plays[i].name, b->plays[i].nameBuffer) << "play " << i << " names its own buffer";
        EXPECT_EQ(b->plays[i].wordCount, a->plays[i].wordCount);
        // Only the words in use are compared, four bytes each; what lies behind wordCount is not
        // part of the play.
        EXPECT_EQ(std::memcmp(b->plays[i].words, a->plays[i].words, 4u * static_cast<uint32_t>(a->plays[i].wordCount)), 0);
        EXPECT_EQ(b->plays[i].set, a->plays[i].set);
    }
    EXPECT_EQ(Resolved(b->sets[1].set.text), u"Wide Spread") << "texts are rebuilt from the names";
    EXPECT_EQ(Resolved(b->plays[3].text), u"Wing Rescreen");
    EXPECT_EQ(b->plays[2].text, 0u) << "an empty slot keeps a null text";
}

TEST_F(CustomBook, TheImageStoresReferencesRelativeAndLeavesTheRecordAlone)
{
    LoadSample(1);
    Playbook_SetCurrentIndex(1);
    const std::vector<uint8_t> before = Snapshot(PLAYBOOK_Get(1));
    std::vector<uint8_t> image(Playbook_GetImageSize());
    Playbook_WriteImage(image.data());
    // Writing has to turn pointers into offsets in the image only. If it converted them in place,
    // the live record would be left with unusable names.
    EXPECT_EQ(Snapshot(PLAYBOOK_Get(1)), before);
    // A stored reference is the distance from its own field to the target, plus 1, which leaves 0
    // free to mean null. This field is at offset 0 and the buffer 56 bytes into set 0, hence
    // SetAt(0) + 56 + 1. The next entry is at offset 4, so its distance is 4 less.
    EXPECT_EQ(PlaybookImage_GetWord(image, 0), SetAt(0) + 56u + 1u) << "the first entered name: set 0's buffer";
    EXPECT_EQ(PlaybookImage_GetWord(image, 4), PlayAt(0) + 2084u - 4u + 1u);
    EXPECT_EQ(PlaybookImage_GetWord(image, 5 * 4), 0u) << "unused entries are null";
    // The name reference is the first word of the set, so its distance is 56 wherever the set
    // lies, stored as 57. Slot 3 is empty in the sample and still carries it. Plays follow the
    // same rule with 2084 + 1.
    EXPECT_EQ(PlaybookImage_GetWord(image, SetAt(3)), 57u);
    EXPECT_EQ(PlaybookImage_GetWord(image, PlayAt(23)), 2085u);
}

TEST_F(CustomBook, NewSetsAndPlaysTakeFreeSlotsUntilFullAndNamesKeepThirtyOneUnits)
{
    PLAYBOOK* b = PLAYBOOK_Get(0);
    int32_t slot = -1;
    for (int32_t i = 0; i < PLAYBOOK_SETS; ++i) {
        PLAYBOOK_SET* s = Playbook_NewSet(b, &slot);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(slot, i);
        EXPECT_EQ(std::u16string(s->nameBuffer), u"New Set");
    }
    EXPECT_EQ(Playbook_NewSet(b, &slot), nullptr) << "six sets fill the playbook";
    EXPECT_EQ(b->setCount, PLAYBOOK_SETS);
    PLAY_DATA* p = Playbook_NewPlay(b, &slot);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::u16string(p->nameBuffer), u"New Play");

    const std::u16string longName = u"A Very Long Play Name Of Forty Units Long!";
    // The text has 42 units and the buffer 32, so the first 31 are kept, up to and including the
    // space after "Forty", and the last place holds the terminator. The text handle is built from
    // the shortened name too.
    Playbook_SetName(p->nameBuffer, &p->text, longName.c_str());
    EXPECT_EQ(std::u16string(p->nameBuffer), longName.substr(0, 31));
    EXPECT_EQ(p->nameBuffer[31], 0);
    EXPECT_EQ(Resolved(p->text), longName.substr(0, 31));
}

TEST_F(CustomBook, DeletingASetDeletesItsPlaysAndDeletingAPlayKeepsItsSet)
{
    LoadSample(0);
    PLAYBOOK* b = PLAYBOOK_Get(0);
    Playbook_DeletePlay(b, &b->plays[1]);
    EXPECT_EQ(b->playCount, 2);
    EXPECT_NE(Playbook_GetCustomSet(b, 1), nullptr) << "the set of a deleted play stays";
    EXPECT_EQ(Playbook_GetCustomPlay(b, 1), nullptr);

    // Play 0 is built on custom set 0 and must go with it, or it would refer to a set no longer in
    // use. The play count drops from 2 to 1, leaving play 3.
    Playbook_DeleteSet(b, &b->sets[0].set);
    EXPECT_EQ(b->setCount, 1);
    EXPECT_EQ(Playbook_GetCustomSet(b, 0), nullptr);
    EXPECT_EQ(Playbook_GetCustomPlay(b, 0), nullptr) << "the play built on the set went with it";
    EXPECT_NE(Playbook_GetCustomPlay(b, 3), nullptr) << "a play on a built-in set stays";
    EXPECT_EQ(b->playCount, 1);
    // An emptied slot must still name its own buffer, because the image stores that reference for
    // empty sets as well.
    EXPECT_EQ(b->sets[0].set.name, b->sets[0].nameBuffer);
}

TEST_F(CustomBook, PlayOrderRunsThroughCustomPlaysThenTheExtraList)
{
    LoadSample(0);
    const PLAYBOOK* b = PLAYBOOK_Get(0);
    std::vector<PLAY_REF> order;
    // A reference of 0 ends the walk. The limit of 10 stops the test from running forever if the
    // order ever looped; five plays are expected.
    for (PLAY_REF r = Playbook_GetTeamFirstPlay(0); r != 0 && order.size() < 10; r = Playbook_GetTeamNextPlay(0, r))
        order.push_back(r);
    // Slot 2 is empty and is skipped, so the walk goes from custom play 1 straight to 3 and then
    // into the extra list.
    const std::vector<PLAY_REF> expected = {PlayRef_Make(PLAY_SOURCE_CUSTOM, 0), PlayRef_Make(PLAY_SOURCE_CUSTOM, 1),
                                            PlayRef_Make(PLAY_SOURCE_CUSTOM, 3), b->extra[0], b->extra[1]};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Playbook_GetTeamFirstPlay(2), 0u) << "only teams 0 and 1 have playbooks";

    PLAYBOOK* c = PLAYBOOK_Get(1);
    int32_t slot;
    Playbook_NewPlay(c, &slot);
    EXPECT_EQ(Playbook_GetNextPlay(c, PlayRef_Make(PLAY_SOURCE_CUSTOM, slot)), 0u)
        << "after the last custom play with no extra plays comes nothing";
}

TEST_F(CustomBook, TheExtraListHoldsTwentyAndRemovesOnlyEntriesInUse)
{
    PLAYBOOK* b = PLAYBOOK_Get(0);
    for (int32_t i = 1; i <= PLAYBOOK_EXTRA_PLAYS; ++i) EXPECT_EQ(Playbook_AddExtraPlay(b, PlayRef_Make(0, i)), 1);
    EXPECT_EQ(Playbook_AddExtraPlay(b, PlayRef_Make(0, 99)), 0);
    EXPECT_EQ(b->extraCount, PLAYBOOK_EXTRA_PLAYS);
    // Removal closes the gap and returns the new count. With references 1 to 20 in the list,
    // taking out index 0 moves 2 to the front and leaves 19 entries.
    EXPECT_EQ(Playbook_RemoveExtraPlay(b, 0), 19);
    EXPECT_EQ(b->extra[0], PlayRef_Make(0, 2));
    EXPECT_EQ(b->extra[19], 0u) << "the freed last entry is cleared";
    // Index 19 lies inside the array but equals the count, so it holds no entry in use; the count
    // comes back unchanged.
    EXPECT_EQ(Playbook_RemoveExtraPlay(b, 19), 19) << "an index at the count changes nothing";
    EXPECT_EQ(Playbook_RemoveExtraPlay(b, 25), 19);
    EXPECT_EQ(Playbook_GetExtraPlayName(b, 20), nullptr);
}

TEST_F(CustomBook, EnteredNamesAreNotedOnceAndForgottenInOrder)
{
    PLAYBOOK* b = PLAYBOOK_Get(0);
    EXPECT_EQ(Playbook_NoteName(b, b->plays[4].nameBuffer), 0);
    EXPECT_EQ(Playbook_NoteName(b, b->sets[2].nameBuffer), 1);
    EXPECT_EQ(Playbook_NoteName(b, b->plays[4].nameBuffer), 0) << "a name is listed once";
    EXPECT_EQ(Playbook_NoteName(b, b->plays[0].nameBuffer), 2);
    // The list was plays[4], sets[2], plays[0]. Forgetting the first moves the others down one
    // place in the same order and nulls the place left at the end.
    Playbook_ForgetName(b, b->plays[4].nameBuffer);
    ASSERT_EQ(b->nameCount, 2);
    EXPECT_EQ(b->names[0], b->sets[2].nameBuffer);
    EXPECT_EQ(b->names[1], b->plays[0].nameBuffer);
    EXPECT_EQ(b->names[2], nullptr);
}

TEST_F(CustomBook, TheWorkingCopyStartsFromTheCurrentTeamAndARefusedHeapLeavesTeamZero)
{
    LoadSample(1);
    Playbook_SetCurrentIndex(1);
    // Taken before the copy is opened, so the comparison after closing shows whether its memory
    // was returned.
    const uint32_t live = Main_GetGameHeap()->GetAllocatedCount();
    Playbook_OpenWorkingCopy();
    Playbook_UseWorkingCopy();
    ASSERT_EQ(Playbook_GetCurrentIndex(), PLAYBOOK_WORKING_COPY);
    PLAYBOOK* w = PLAYBOOK_Get(-1);
    ASSERT_NE(w, PLAYBOOK_Get(0));
    EXPECT_EQ(w->playCount, 3);
    EXPECT_EQ(w->names[0], w->sets[0].nameBuffer) << "entered names re-based into the copy";
    EXPECT_EQ(Playbook_GetCustomPlay(0), &w->plays[0]) << "the current playbook is the copy";
    Playbook_CopyWorkingToTeam(0);
    EXPECT_EQ(PLAYBOOK_Get(0)->playCount, 3);
    // Neither team is empty any more: team 1 was loaded at the start and team 0 has just received
    // the working copy.
    EXPECT_EQ(Playbook_FindEmptyTeam(), -1);
    Playbook_CloseWorkingCopy();
    EXPECT_EQ(Main_GetGameHeap()->GetAllocatedCount(), live) << "closing gives the copy back";

    REFUSING_HEAP refusing;
    // The store keeps using this heap after the call, so the object must outlive the two calls
    // below that need it.
    Playbook_SetHeap(&refusing);
    Playbook_SetCurrentIndex(-1);
    Playbook_OpenWorkingCopy();
    Playbook_UseWorkingCopy();
    EXPECT_EQ(Playbook_GetCurrentIndex(), 0) << "without a copy the editor works on team record 0";
    // With no copy allocated, index -1 falls back to team record 0, so callers still get a usable
    // record instead of null.
    EXPECT_EQ(PLAYBOOK_Get(-1), PLAYBOOK_Get(0));
}

TEST_F(CustomBook, ReadingInsideTheEditorGoesToTheCurrentPlaybookAndOutsideAsksFirst)
{
    const std::vector<uint8_t> image = PlaybookImage_Write(PlaybookImage_Sample());
    // No popup can run here: the question is cancelled and nothing changes.
    const std::vector<uint8_t> before = Snapshot(PLAYBOOK_Get(0));
    const char* error = nullptr;
    EXPECT_EQ(Playbook_ReadImage(image.data(), &error), 0);
    EXPECT_EQ(Snapshot(PLAYBOOK_Get(0)), before);
    EXPECT_EQ(PLAYBOOK_Get(1)->playCount, 0);

    // Together these two settings put the game in an editor session. Setting the practice kind
    // back to 0 further down is enough to leave it again.
    GameSettings_SetGameType(4);
    GameSettings_SetPracticeKind(5);
    Playbook_SetCurrentIndex(0);
    Playbook_OpenWorkingCopy();
    Playbook_UseWorkingCopy();
    EXPECT_EQ(Playbook_ReadImage(image.data()), 1);
    EXPECT_EQ(PLAYBOOK_Get(-1)->playCount, 3);
    EXPECT_EQ(PLAYBOOK_Get(0)->playCount, 0) << "inside the editor the working copy takes it";
    // Inside the editor the choice is already made: the call succeeds and the working copy stays
    // current.
    EXPECT_EQ(Playbook_ChooseTeamForEditor(), 1);
    EXPECT_EQ(Playbook_GetCurrentIndex(), PLAYBOOK_WORKING_COPY);

    // In a session the play code reaches the custom sets and plays by reference.
    const PLAY_SET* set = Set_Get(PlayRef_Make(PLAY_SOURCE_CUSTOM, 1));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(std::u16string(set->name), u"Wide Spread");
    EXPECT_EQ(Play_Get(PlayRef_Make(PLAY_SOURCE_CUSTOM, 2)), nullptr) << "an empty slot is no play";
    // The slot number is past the last of the 24 plays, so the lookup must refuse it instead of
    // reading behind the array.
    EXPECT_EQ(Play_Get(PlayRef_Make(PLAY_SOURCE_CUSTOM, 40)), nullptr);
    GameSettings_SetPracticeKind(0);
    EXPECT_EQ(Set_Get(PlayRef_Make(PLAY_SOURCE_CUSTOM, 1)), nullptr) << "outside a session custom sets do not resolve";
}

// Images from a save folder or a download that break the format: each is refused with its
// reason, and the record it was meant for is left as it was.
TEST_F(CustomBook, ImagesOutsideTheFormatAreRefusedBeforeAnyReferenceIsResolved)
{
    const PLAYBOOK_IMAGE sample = PlaybookImage_Sample();
    // Each damage runs on the description before it is written and on the image after (empty then).
    struct CASE {
        const char* what;
        void (*damage)(PLAYBOOK_IMAGE* book, std::vector<uint8_t>* image);
    };
    const CASE cases[] = {
        {"31 entered names", [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) { b->nameCount = 31; }},
        {"a negative name count", [](PLAYBOOK_IMAGE*, std::vector<uint8_t>* i) { PlaybookImage_SetWord(i, 120, 0xfffffffeu); }},
        {"7 sets", [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) { b->setCount = 7; }},
        {"25 plays", [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) { b->playCount = 25; }},
        {"21 extra plays", [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) { b->extraCount = 21; }},
        {"an entered name outside the record",
         [](PLAYBOOK_IMAGE*, std::vector<uint8_t>* i) { PlaybookImage_SetWord(i, 4, 0x7ffffff0u); }},
        {"an entered name before the record",
         [](PLAYBOOK_IMAGE*, std::vector<uint8_t>* i) { PlaybookImage_SetWord(i, 8, 0x80000001u); }},
        {"an entered name inside a play's words",
         [](PLAYBOOK_IMAGE*, std::vector<uint8_t>* i) { PlaybookImage_SetWord(i, 0, PlayAt(0) + 40u + 1u); }},
        {"an entered name twice", [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) { b->names = {0, 6, 0}; }},
        {"a set name on another buffer",
         [](PLAYBOOK_IMAGE*, std::vector<uint8_t>* i) { PlaybookImage_SetWord(i, SetAt(1), 57u + 120u); }},
        {"a play name outside the record",
         [](PLAYBOOK_IMAGE*, std::vector<uint8_t>* i) { PlaybookImage_SetWord(i, PlayAt(5), 0x40000000u); }},
        {"a name without its terminator",
         [](PLAYBOOK_IMAGE*, std::vector<uint8_t>* i) {
             // On the first of its two runs the image is still empty and indexing it would be out
             // of bounds.
             if (i->empty()) return;
             // Puts a nonzero byte into each of the 32 units of the name, so no terminator is
             // left. Play slot 2 is empty in the sample, so names are checked in unused slots too.
             for (uint32_t k = 0; k < 32; ++k) (*i)[PlayAt(2) + 2084u + 2u * k] = 'x';
         }},
        {"513 words", [](PLAYBOOK_IMAGE*, std::vector<uint8_t>* i) { PlaybookImage_SetWord(i, PlayAt(0) + 32u, 513u); }},
        {"a word count in an empty slot",
         [](PLAYBOOK_IMAGE*, std::vector<uint8_t>* i) { PlaybookImage_SetWord(i, PlayAt(20) + 32u, 0x10000u); }},
        {"a step past its words",
         [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) { b->plays[0].play.words.resize(b->plays[0].play.words.size() - 1); }},
        {"a path of three segments",
         [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) {
             // The word after the move instruction is the segment count, here 3.
             b->plays[1].play.words = {PlayInstr_Pack(PLAY_MOVE, 0.0f, 0, 7, 7, 0), 3u, 0, 0, 0, 0, 0, 0, PLAY_END};
         }},
        {"a play on a custom set not in use",
         [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) { b->plays[0].play.set = PlayRef_Make(PLAY_SOURCE_CUSTOM, 4); }},
        {"a play on a set of another source",
         [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) { b->plays[0].play.set = PlayRef_Make(PLAY_SOURCE_SCRATCH, 0); }},
        {"a featured slot of 5", [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) { b->plays[2].play.slotA = 5; }},
        {"a set's ball slot of 9", [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) { b->sets[1].ballSlot = 9; }},
        {"an extra play that is custom",
         [](PLAYBOOK_IMAGE* b, std::vector<uint8_t>*) { b->extra[1] = PlayRef_Make(PLAY_SOURCE_CUSTOM, 0); }},
    };
    // The record starts out filled, so a refused read that had cleared or partly overwritten it
    // would show in the snapshot.
    LoadSample(0);
    for (const CASE& c : cases) {
        PLAYBOOK_IMAGE book = sample;
        std::vector<uint8_t> image;
        c.damage(&book, &image);
        image = PlaybookImage_Write(book);
        // Damage to bytes has to come after the write, which would otherwise replace them. Damage
        // to the description runs a second time here without effect: the play shortened by one
        // word loses another in book, but the image is already made.
        c.damage(&book, &image);
        const std::vector<uint8_t> before = Snapshot(PLAYBOOK_Get(0));
        const char* error = nullptr;
        EXPECT_EQ(Playbook_ReadImageInto(PLAYBOOK_Get(0), image.data(), &error), 0) << c.what << " is refused";
        EXPECT_NE(error, nullptr) << c.what << " names its reason";
        EXPECT_EQ(Snapshot(PLAYBOOK_Get(0)), before) << c.what << " leaves the record as it was";
    }
    // The undamaged sample must pass, otherwise the refusals above could all come from a fault in
    // the sample and prove nothing about the damages.
    EXPECT_EQ(Playbook_CheckImage(PlaybookImage_Write(sample).data()), 1) << "the sample itself is sound";
}

}  // namespace
