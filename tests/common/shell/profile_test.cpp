#include "tests/common/shell/profile_fixture.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/wstr.h"
#include "tests/support/roster_teams.h"

TEST_F(ProfileTest, NoProfileGivesTheNeutralAnswers)
{
    // The answer is 0 here although slot 0 is free, so this index alone does not show that a
    // profile exists. Profile_GetSlotIndex is the call that tells a missing record apart, with
    // PROFILE_NOT_A_SLOT.
    EXPECT_EQ(Profile_GetCurrentSlotIndex(), 0);
    EXPECT_EQ(Name(nullptr), u"No Profile");
    char16_t name[PROFILE_NAME_LENGTH];
    Profile_MakeDefaultName(name);
    EXPECT_EQ(std::u16string(name), u"Player 1");
    EXPECT_EQ(Profile_GetCount(), 0);
    EXPECT_EQ(Profile_GetFirstActiveSlot(), nullptr);
    EXPECT_EQ(Profile_GetSlotIndex(nullptr), PROFILE_NOT_A_SLOT);
    PROFILE_SLOT outside{};
    EXPECT_EQ(Profile_GetSlotIndex(&outside), PROFILE_NOT_A_SLOT);
    // The wins are set to 5 so that the expected 0 can only come from the refusal of the record,
    // not from an empty field.
    outside.wins = 5;
    EXPECT_EQ(Profile_GetStat(&outside, PROFILE_STAT_WINS), 0) << "a record outside the table is no profile";
}

TEST_F(ProfileTest, DefaultNameTakesTheFirstFreeNumber)
{
    ASSERT_EQ(Profile_Create(0, u"Player 1", 0, 1), 1);
    ASSERT_EQ(Profile_Create(1, u"Player 2", 0, 1), 1);
    // The names leave a gap at 3. Counting the profiles and adding one would give "Player 4",
    // which is taken, so the number has to be found by comparing names.
    ASSERT_EQ(Profile_Create(2, u"Player 4", 0, 1), 1);
    char16_t name[PROFILE_NAME_LENGTH];
    Profile_MakeDefaultName(name);
    EXPECT_EQ(std::u16string(name), u"Player 3");
}

TEST_F(ProfileTest, BlankNames)
{
    EXPECT_EQ(Profile_IsNameNonBlank(u"   "), 0);
    EXPECT_EQ(Profile_IsNameNonBlank(u""), 0);
    EXPECT_EQ(Profile_IsNameNonBlank(nullptr), 0);
    EXPECT_EQ(Profile_IsNameNonBlank(u"Ann "), 1);
    // Create applies the same blank-name rule. The next call has a good name, so its refusal comes
    // from the slot number alone.
    EXPECT_EQ(Profile_Create(0, u"  ", 0, 1), 0);
    EXPECT_EQ(Profile_Create(14, u"Ann", 0, 1), 0) << "scratch slots are not created";
}

TEST_F(ProfileTest, CreateSetsIdNameActiveAndDefaults)
{
    // The name has 26 characters. The record keeps the first 16, ending in "th", while the copy
    // made by Profile_SetDefaults keeps 15, ending in "t".
    ASSERT_EQ(Profile_Create(3, u"A name longer than sixteen", 0, 1), 1);
    PROFILE_SLOT* r = Profile_GetSlot(3);
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->id, 0u);
    EXPECT_EQ(Name(r), u"A name longer th");
    EXPECT_EQ(GameSettings_GetActiveProfile(), r) << "the only profile becomes active";
    EXPECT_EQ(r->fields[PROFILE_FIELD_HOME_SLOT], 3);
    EXPECT_EQ(r->vip.size, VIP_BLOCK_SIZE);
    Profile_SetDefaults(r);
    EXPECT_EQ(std::u16string(r->vip.name), u"A name longer t") << "the defaults copy 15 characters of the name";
    EXPECT_EQ(r->controller[2], 1);
    // The active profile stays at slot 3 after this: only a create that finds none active sets it.
    ASSERT_EQ(Profile_Create(4, u"A name longer than sixteen", 0, 1), 1) << "a plain create accepts a name in use";
    EXPECT_EQ(GameSettings_GetActiveProfile(), r);
    EXPECT_EQ(Profile_GetCurrentSlotIndex(), 3);
}

TEST_F(ProfileTest, KeyboardCreateRefusesBlankAndUsedNames)
{
    ASSERT_EQ(Profile_Create(0, u"Ann", 0, 1), 1);
    // The last argument allows cancelling, so a single refusal ends the call with 0. The first
    // logged argument of the popup tells the reasons apart: a used name and a blank one give
    // different values.
    TextEditScript_Start({{1, u"Ann"}});
    EXPECT_EQ(Profile_CreateWithKeyboard(1, nullptr, 0, 1), 0);
    EXPECT_EQ(StandIn_CountOf("PopupScript_Seen"), 1u);
    EXPECT_EQ(static_cast<uint32_t>(StandIn_GetCall(StandIn_IndexOf("PopupScript_Seen"))->args[0]), 0x48E7B441u);

    // The log is emptied first, or the lookup below could find the popup of the previous call.
    StandIn_ClearLog();
    // Two entries are needed: the blank name is refused, the keyboard opens again and takes the
    // second entry, which is the name slot 1 ends up with.
    TextEditScript_Start({{1, u"  "}, {1, u"Bob"}});
    EXPECT_EQ(Profile_CreateWithKeyboard(1, nullptr, 0, 0), 1) << "without cancel the keyboard opens again";
    EXPECT_EQ(static_cast<uint32_t>(StandIn_GetCall(StandIn_IndexOf("PopupScript_Seen"))->args[0]), 0x7693E377u);
    EXPECT_EQ(Name(Profile_GetSlot(1)), u"Bob");

    // An answer of 2 from the keyboard drops the typed text, so slot 2 stays free although "Cid"
    // is neither blank nor in use.
    TextEditScript_Start({{2, u"Cid"}});
    EXPECT_EQ(Profile_CreateWithKeyboard(2, nullptr, 0, 1), 0);
    EXPECT_EQ(Profile_GetSlot(2), nullptr);
}

TEST_F(ProfileTest, ReleasingASlotFreesItAndClearsTheActiveProfileWithoutChoosingAnother)
{
    Profile_Create(0, u"Ann", 0, 1);
    Profile_Create(2, u"Bob", 0, 1);
    PROFILE_SLOT* ann = Profile_GetSlot(0);
    PROFILE_SLOT* bob = Profile_GetSlot(2);
    ASSERT_EQ(GameSettings_GetActiveProfile(), ann);
    Profile_ReleaseSlot(bob);
    EXPECT_EQ(Profile_GetSlot(2), nullptr);
    EXPECT_EQ(GameSettings_GetActiveProfile(), ann) << "another slot's release keeps the active profile";
    Profile_ReleaseSlot(ann);
    EXPECT_EQ(Profile_GetSlot(0), nullptr);
    EXPECT_EQ(GameSettings_GetActiveProfile(), nullptr) << "no other profile is made active";
    // A record outside the table and a null pointer are both accepted and change nothing.
    PROFILE_SLOT outside{};
    Profile_ReleaseSlot(&outside);
    Profile_ReleaseSlot(nullptr);
    EXPECT_EQ(Profile_GetCount(), 0);
}

TEST_F(ProfileTest, DeleteAndMoveFollowTheActiveProfileRules)
{
    Profile_Create(0, u"Ann", 0, 1);
    Profile_Create(2, u"Bob", 0, 1);
    // The second argument is the force flag. With it the active profile goes too, and the activity
    // passes to the first slot still in use, here slot 2.
    Profile_Delete(0, 0);
    EXPECT_NE(Profile_GetSlot(0), nullptr) << "the active profile is not deleted without force";
    Profile_Delete(0, 1);
    EXPECT_EQ(Profile_GetSlot(0), nullptr);
    EXPECT_EQ(GameSettings_GetActiveProfile(), Profile_GetSlot(2));

    Profile_Create(5, u"Cid", 0, 1);
    Profile_Move(5, 2);
    EXPECT_NE(Profile_GetSlot(5), nullptr) << "a move onto a slot in use does nothing";
    EXPECT_EQ(Name(Profile_GetSlot(2)), u"Bob");
    uint32_t id = Profile_GetSlot(2)->id;
    // Bob is active in slot 2 when he moves to 7. The active pointer does not follow him but goes
    // to Cid in slot 5, the first one left; Profile_Swap behaves differently and keeps the same
    // profile active.
    Profile_Move(2, 7);
    EXPECT_EQ(Profile_GetSlot(2), nullptr);
    ASSERT_NE(Profile_GetSlot(7), nullptr);
    EXPECT_EQ(Profile_GetSlot(7)->id, id);
    EXPECT_EQ(GameSettings_GetActiveProfile(), Profile_GetSlot(5)) << "moving the active one activates the first left";
}

TEST_F(ProfileTest, PlayTimeCarriesOnceAndFormats)
{
    Profile_Create(0, u"Ann", 0, 1);
    PROFILE_SLOT* r = Profile_GetSlot(0);
    // Two steps of 0.6 make 1.2: one whole second is carried into playSeconds and about 0.2 stays
    // in the fraction, hence the tolerance.
    Profile_AddPlayTime(r, 0.6f);
    Profile_AddPlayTime(r, 0.6f);
    EXPECT_EQ(r->playSeconds, 1);
    EXPECT_NEAR(r->playFraction, 0.2f, 1e-5f);
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds. The parts are not padded with
    // zeros, so the text is 1:2:5.
    r->playSeconds = 3725;
    AddDatabase({{0x1EC2F045u, u"{0}:{1}:{2}"}}, 1, "playtime");
    TEXT_HANDLE t = 0;
    Profile_FormatPlayTime(&t, r);
    EXPECT_EQ(Resolve(t), u"1:2:5");
    TextHandle_Release(&t);
}

TEST_F(ProfileTest, WinRatioWaitsForAGame)
{
    Profile_Create(0, u"Ann", 0, 1);
    PROFILE_SLOT* r = Profile_GetSlot(0);
    // With no wins and no losses there is nothing to divide by, so the old ratio must survive the
    // update. Later 3 / (3 + 1) gives 0.75, which a float holds exactly, so plain equality will
    // do.
    r->winRatio = 0.25f;
    Profile_UpdateWinRatio(r);
    EXPECT_EQ(r->winRatio, 0.25f);
    Profile_SetStat(r, PROFILE_STAT_WINS, 3);
    Profile_SetStat(r, PROFILE_STAT_LOSSES, 1);
    Profile_UpdateWinRatio(r);
    EXPECT_EQ(r->winRatio, 0.75f);
}

TEST_F(ProfileTest, ExportImportKeepsTheRecordAndRenewsAUsedId)
{
    Profile_Create(0, u"Ann", 0, 1);
    PROFILE_SLOT* r = Profile_GetSlot(0);
    r->wins = 9;
    r->achievements[3] = 1;
    r->unlocks[100] = 7;
    r->vip.stats.gamesWon = 4;
    r->vip.stats.teamRecords[2].value = 31;
    r->unused0 = 0x1234;
    // The buffer starts as zeros while the source word is 0x1234, so a 0 there after the export
    // shows that the word was left out.
    std::vector<uint8_t> bytes(sizeof(PROFILE_SLOT), 0);
    auto* exported = reinterpret_cast<PROFILE_SLOT*>(bytes.data());
    ASSERT_EQ(Profile_ExportRecord(exported, 0, 0), 1);
    EXPECT_EQ(exported->unused0, 0) << "the word at 492 is not copied";

    // Ann is still in slot 0 with the same id, which forces the new one. The values checked below
    // lie in different parts of the record, so a block missed by either copy shows up.
    EXPECT_EQ(Profile_ImportNamed(exported, 3, u"Ann"), 3);
    PROFILE_SLOT* b = Profile_GetSlot(3);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->id, r->id) << "an imported id already in use gets a new one";
    EXPECT_NE(b->id, 0u);
    EXPECT_EQ(b->wins, 9);
    EXPECT_EQ(b->achievements[3], 1);
    EXPECT_EQ(b->unlocks[100], 7);
    EXPECT_EQ(b->vip.stats.gamesWon, 4);
    EXPECT_EQ(b->vip.stats.teamRecords[2].value, 31);
    EXPECT_EQ(Name(b), u"Ann");
}

TEST_F(ProfileTest, ImportAfterCurrentParksTheOccupant)
{
    Profile_Create(0, u"Ann", 0, 1);
    uint32_t annId = Profile_GetSlot(0)->id;
    PROFILE_SLOT source{};
    Str_CopyBounded(source.name, u"Opp", PROFILE_NAME_LENGTH);
    source.id = 77;
    // The import takes the current slot, 0, and its occupant is parked in slot 17. The source has
    // no wins, so the 3 read back comes from the third argument.
    PROFILE_SLOT* r = Profile_ImportAfterCurrent(&source, u"Opp", 3, -1);
    ASSERT_EQ(r, Profile_GetSlot(0));
    EXPECT_EQ(r->id, 77u);
    EXPECT_EQ(r->wins, 3);
    ASSERT_NE(Profile_GetSlot(17), nullptr);
    EXPECT_EQ(Profile_GetSlot(17)->id, annId);
    // Undo reverses both steps: Ann returns to slot 0 with her id, and the imported slot index
    // goes back to -1, meaning none is pending.
    Profile_UndoPendingImport();
    ASSERT_NE(Profile_GetSlot(0), nullptr);
    EXPECT_EQ(Profile_GetSlot(0)->id, annId) << "undo brings the parked profile back";
    EXPECT_EQ(Profile_GetImportedSlotIndex(), -1);
}

TEST_F(ProfileTest, SwapKeepsWhichProfileIsActive)
{
    Profile_Create(0, u"Ann", 0, 1);
    Profile_Create(1, u"Bob", 0, 1);
    uint32_t ann = Profile_GetSlot(0)->id;
    uint32_t bob = Profile_GetSlot(1)->id;
    ASSERT_EQ(GameSettings_GetActiveProfile(), Profile_GetSlot(0));
    // The records change places, so the active pointer has to move from slot 0 to slot 1 to stay
    // with Ann. A swap of a slot with itself, or with index 18, returns 0.
    ASSERT_EQ(Profile_Swap(0, 1), 1);
    EXPECT_EQ(Profile_GetSlot(0)->id, bob);
    EXPECT_EQ(Profile_GetSlot(1)->id, ann);
    EXPECT_EQ(Name(Profile_GetSlot(1)), u"Ann");
    EXPECT_EQ(GameSettings_GetActiveProfile(), Profile_GetSlot(1)) << "the active profile follows its record";
    EXPECT_EQ(Profile_Swap(0, 0), 0);
    EXPECT_EQ(Profile_Swap(0, 18), 0);
}

TEST_F(ProfileTest, ControllerSettingsMirrorTheAssignment)
{
    Profile_Create(0, u"Ann", 0, 1);
    GameSettings_SetControllerOptionB(0, 4);
    GameSettings_SetPlayerLock(0, 9);
    Profile_StoreControllerSettings(0);
    PROFILE_SLOT* r = Profile_GetSlot(0);
    EXPECT_EQ(r->controller[0], 4);
    EXPECT_EQ(r->controller[3], 9);
    // The live lock is cleared first, so the 9 read afterwards can only have come from the record.
    GameSettings_SetPlayerLock(0, 0);
    Profile_ApplyControllerSettings(0);
    EXPECT_EQ(GameSettings_GetPlayerLock(0), 9);
}

TEST_F(ProfileTest, AchievementsUnlocksAndBits)
{
    Profile_Create(0, u"Ann", 0, 1);
    PROFILE_SLOT* r = Profile_GetSlot(0);
    Profile_SetAchievement(r, 39, 1);
    // Index 40 adds nothing to the count, which ends at 2 after three calls; 39 is the last index
    // that counts.
    Profile_SetAchievement(r, 40, 1);
    Profile_SetAchievement(r, 2, 1);
    EXPECT_EQ(Profile_CountAchievements(r), 2);
    // The words of the two sets alternate. Bit 33 of set 1 falls in word (33 / 32) * 2 + 1 = 3, as
    // bit 33 mod 32 = 1, which is the value 2; bit 33 of set 0 would be in word 2.
    Profile_SetBit(r, 1, 33, 1);
    EXPECT_EQ(r->bitSets[3], 2u) << "bit b of set s is bit b mod 32 of word (b / 32) * 2 + s";
    EXPECT_EQ(Profile_TestBit(r, 1, 33), 1);
    EXPECT_EQ(Profile_TestBit(r, 0, 33), 0);
}

// The dunk book is one bit an entry of bit set 0; set 1 and the bits past 399 stay as they are, and
// an entry outside the book is neither read nor written.
TEST_F(ProfileTest, TheDunkBookKeepsABitAnEntryInTheFirstBitSet)
{
    ASSERT_EQ(Profile_Create(0, u"Ann", 0, 1), 1);
    PROFILE_SLOT* r = Profile_GetSlot(0);
    struct CASE {
        int32_t entry;
        int32_t value;
        int32_t reads;
        int32_t word;   // the bit-set word that holds it
        uint32_t mask;  // its bit there
    } const cases[] = {
        {0, 1, 1, 0, 1u},
        {9, 7, 1, 0, 1u << 9},             // any nonzero value learns
        {33, 1, 1, 2, 2u},                 // word (33 / 32) * 2 + 0
        {399, 1, 1, 24, 1u << 15},         // the last entry
        {-1, 1, 0, 0, 0u},
        {PROFILE_DUNK_BOOK_ENTRIES, 1, 0, 24, 0u},
    };
    // Entry 399 falls in word (399 / 32) * 2 = 24 at bit 399 - 384 = 15. The entry just past the
    // book would land in the same word at bit 16, so its row watches word 24 for a write that
    // passes the range check.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.entry);
        // Cleared on each pass, so that the OR over the other words below sees only what this
        // entry wrote.
        std::memset(r->bitSets, 0, sizeof r->bitSets);
        Profile_SetDunkBookEntry(r, c.entry, c.value);
        EXPECT_EQ(Profile_GetDunkBookEntry(r, c.entry), c.reads);
        EXPECT_EQ(r->bitSets[c.word], c.mask);
        uint32_t others = 0;
        for (int32_t w = 0; w < 100; ++w) others |= w == c.word ? 0u : r->bitSets[w];
        EXPECT_EQ(others, 0u) << "no other word changes";
        Profile_SetDunkBookEntry(r, c.entry, 0);
        EXPECT_EQ(Profile_GetDunkBookEntry(r, c.entry), 0) << "0 forgets it";
    }
    // This is bit 9 of word 1, beside the book's bit 9 in word 0. Mixing up the sets would make
    // entry 9 read as learnt.
    Profile_SetBit(r, 1, 9, 1);
    EXPECT_EQ(Profile_GetDunkBookEntry(r, 9), 0) << "the second set is not the book";
    EXPECT_EQ(Profile_GetDunkBookEntry(nullptr, 9), 0);
    // Nothing can be read back here; the call only has to return without touching the null record.
    Profile_SetDunkBookEntry(nullptr, 9, 1);
}

// A new profile offers the play editor's walkthrough (its word has bit 0 clear); the word is the
// field at 624 and goes with the record when it moves.
TEST_F(ProfileTest, ThePlayEditorsWordStartsClearAndMovesWithTheProfile)
{
    ASSERT_EQ(Profile_Create(0, u"Ann", 0, 1), 1);
    PROFILE_SLOT* r = Profile_GetSlot(0);
    EXPECT_EQ(Profile_GetPlayEditorHint(r) & 1, 0) << "a first-time user";
    // -1 sets every bit, so a store that kept only bit 0 would fail the comparison.
    Profile_SetPlayEditorHint(r, -1);
    EXPECT_EQ(r->fields[PROFILE_FIELD_PLAY_EDITOR_HINT], -1);
    // Pins the byte position of the field inside the record: the array's offset plus 4 bytes for
    // each field before it. A member added or resized ahead of it breaks this.
    EXPECT_EQ(static_cast<int32_t>(offsetof(PROFILE_SLOT, fields) + 4 * PROFILE_FIELD_PLAY_EDITOR_HINT), 624);
    Profile_SetDunkBookEntry(r, 42, 1);
    // After the move r still points at slot 0, so the record is fetched again from slot 5.
    Profile_Move(0, 5);
    PROFILE_SLOT* moved = Profile_GetSlot(5);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(Profile_GetPlayEditorHint(moved), -1);
    EXPECT_EQ(Profile_GetDunkBookEntry(moved, 42), 1);
    Profile_Reset(moved);
    EXPECT_EQ(Profile_GetPlayEditorHint(moved), 0) << "a reset offers the walkthrough again";
    EXPECT_EQ(Profile_GetDunkBookEntry(moved, 42), 0);
    EXPECT_EQ(Profile_GetPlayEditorHint(nullptr), 0);
    Profile_SetPlayEditorHint(nullptr, -1);
}

// The favourite team is the league team whose number the field at 664 holds (its low 16 bits);
// a profile created with a team keeps that team's number.
TEST_F(ProfileTest, TheFavouriteTeamIsTheListedTeamOfTheFieldsNumber)
{
    ASSERT_TRUE(RosterTest_LoadBlankTeams(4));
    // The teams get the numbers 20 to 23, away from their places 0 to 3, so that a place stored
    // instead of a number is noticed.
    for (int32_t i = 0; i < 4; ++i) Roster_GetTeam(i)->teamNumber = static_cast<uint16_t>(20 + i);
    Roster_GetTeam(3)->kind = 13;  // no league team
    ASSERT_EQ(Profile_Create(0, u"Ann", 2, 1), 1);
    PROFILE_SLOT* r = Profile_GetSlot(0);
    EXPECT_EQ(Profile_GetField(r, PROFILE_FIELD_FAVOURITE), 22) << "the number of the list's team 2, not its place";
    EXPECT_EQ(Profile_GetFavouriteTeam(r), Roster_GetTeam(2));
    struct CASE {
        int32_t field;
        int32_t team;  // -1: none
    } const cases[] = {
        {21, 1}, {0x10000 | 20, 0}, {0, -1}, {23, -1} /* not listed */, {99, -1},
    };
    // In 0x10000 | 20 only the low 16 bits count, giving 20 and so team 0. Number 23 does belong
    // to team 3, but its kind keeps it off the list.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.field);
        Profile_SetField(r, PROFILE_FIELD_FAVOURITE, c.field);
        EXPECT_EQ(Profile_GetFavouriteTeam(r), c.team < 0 ? nullptr : Roster_GetTeam(c.team));
    }
    EXPECT_EQ(Profile_GetFavouriteTeam(nullptr), nullptr);
    ASSERT_EQ(Profile_Create(1, u"Bob", 9, 1), 1);
    EXPECT_EQ(Profile_GetField(Profile_GetSlot(1), PROFILE_FIELD_FAVOURITE), 0) << "a team the list lacks is none";
    // The roster was loaded by this test, and ProfileTest's own TearDown has no step for it.
    Roster_Shutdown();
}

TEST_F(ProfileTest, LoadedRecordsAreChecked)
{
    PROFILE_SLOT r{};
    EXPECT_EQ(Profile_IsRecordSound(&r), 1);
    // The loop fills the whole array, including the last element at index 16, which has to hold
    // the terminator.
    for (char16_t& c : r.name) c = u'A';
    EXPECT_EQ(Profile_IsRecordSound(&r), 0) << "an unterminated name";
    // Ending the name again leaves the avatar as the only reason for the next refusal.
    r.name[16] = 0;
    r.avatar = 1000;
    EXPECT_EQ(Profile_IsRecordSound(&r), 0) << "an avatar number out of range";
}

TEST_F(ProfileTest, AllowsStatsByGameTypeOutsideDemos)
{
    // Indexed by game type: types 3, 4, 7 and 8 keep no profile statistics. The loop bound has to
    // match the number of entries.
    const int32_t allowed[] = {1, 1, 1, 0, 0, 1, 1, 0, 0};
    for (int32_t type = 0; type < 9; ++type) {
        GameSettings_SetGameType(type);
        EXPECT_EQ(Game_AllowsProfileStats(), allowed[type]) << "type " << type;
    }
}
