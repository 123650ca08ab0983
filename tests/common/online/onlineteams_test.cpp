// The online teams: users assigned in turn to empty teams, moved between them, the cursor when its
// member leaves, and the game session's events that take users out; the team club's top list and
// rank tiers.
#include "common/code/online/onlineteams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <tuple>
#include <vector>

#include "tests/common/online/online_fixture.h"

namespace {

// Sets the identifier and leaves the other fields as constructed, which is enough because the
// cases look users up by it.
ONLINEUSER User(ONLINE_ID id)
{
    ONLINEUSER u;
    u.userId = id;
    return u;
}

// Walks the team's linked list and returns the member itself, so a case can compare addresses and
// tell a returned member from a newly added one. Gives nullptr when the user is not there.
ONLINE_TEAM_MEMBER* FindIn(ONLINE_TEAM* team, ONLINE_ID id)
{
    for (ONLINE_TEAM_MEMBER* m = team->list; m != nullptr; m = m->next)
        if (m->user.IsUser(id)) return m;
    return nullptr;
}

// The manager is a plain member, and the test framework builds a new fixture for each case, so
// teams never carry over between cases. It has to go through Init before any other call.
class OnlineTeamsTest : public testing::Test {
protected:
    void SetUp() override { OnlineTeams_Init(&manager); }
    ONLINE_TEAM_MANAGER manager;
};

TEST_F(OnlineTeamsTest, FourUsersAssignedInTurnToEmptyTeamsGo0101AndKeepTheirTeamAfter)
{
    const ONLINEUSER users[4] = {User(1), User(2), User(3), User(4)};
    std::vector<int32_t> teams;
    // The users go to teams 0 and 1 by turns, giving 0, 1, 0, 1. Asking again for user 3 must
    // answer 0 without adding a second entry, which the count of 2 below confirms.
    for (const ONLINEUSER& u : users) teams.push_back(OnlineTeams_AssignUser(&manager, &u));
    EXPECT_EQ(teams, (std::vector<int32_t>{0, 1, 0, 1}));
    EXPECT_EQ(OnlineTeams_AssignUser(&manager, &users[2]), 0) << "a user in a team keeps it";
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 0)->count, 2);
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 2)->count, 0) << "team 2 is filled only by a move";
    // A move is a removal and an addition: user 1 appears in team 2 and team 0 drops from two
    // members to one.
    OnlineTeams_MoveUser(&manager, &users[0], 2);
    EXPECT_EQ(OnlineTeams_FindTeamOf(&manager, &users[0])->index, 2);
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 0)->count, 1);
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 3), nullptr);
}

TEST_F(OnlineTeamsTest, AFullTeamTakesNobodyMoreAndAMoveThereLeavesTheUserWhereItWas)
{
    // MoveUser also takes users who are in no team yet, which is the way to fill team 2, since
    // assignment passes it by.
    for (ONLINE_ID id = 1; id <= 5; ++id) {
        const ONLINEUSER u = User(id);
        OnlineTeams_MoveUser(&manager, &u, 2);
    }
    ASSERT_EQ(OnlineTeams_GetTeam(&manager, 2)->count, 5);
    const ONLINEUSER late = User(9);
    ASSERT_EQ(OnlineTeams_AssignUser(&manager, &late), 0);
    // The room in the target has to be known before the user leaves the old team. If the removal
    // came first, a refused move would leave the user in no team at all.
    OnlineTeams_MoveUser(&manager, &late, 2);
    EXPECT_EQ(OnlineTeams_FindTeamOf(&manager, &late)->index, 0) << "still in team 0";
    EXPECT_EQ(OnlineTeam_AddUser(OnlineTeams_GetTeam(&manager, 2), &late), nullptr) << "no sixth place";
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 2)->count, 5);
}

TEST_F(OnlineTeamsTest, TheCursorMovesOnWhenItsMemberLeaves)
{
    ONLINE_TEAM* team = OnlineTeams_GetTeam(&manager, 0);
    const ONLINEUSER a = User(1), b = User(2), c = User(3);
    // New members go to the head of the list, but the cursor stays on the first one added. After
    // three additions the list starts with 3 while the cursor still shows 1.
    OnlineTeam_AddUser(team, &a);
    OnlineTeam_AddUser(team, &b);
    OnlineTeam_AddUser(team, &c);
    ASSERT_TRUE(team->cursor->user.IsUser(1)) << "the first added is shown first";
    EXPECT_EQ(OnlineTeam_AddUser(team, &b), FindIn(team, 2)) << "present: returned unchanged";
    EXPECT_EQ(team->count, 3);
    // The list runs newest first: 3, 2, 1. The cursor's member 1 is the last: the cursor goes to
    // the newest.
    OnlineTeam_RemoveUser(team, &a);
    // The cursor has to be moved before its member goes away, or it would point at a place that is
    // no longer in the list.
    ASSERT_NE(team->cursor, nullptr);
    EXPECT_TRUE(team->cursor->user.IsUser(3));
    OnlineTeam_RemoveUser(team, &c);
    EXPECT_TRUE(team->cursor->user.IsUser(2)) << "the next member";
    // With the last member gone there is nothing to move on to, so the cursor must become nullptr.
    OnlineTeam_RemoveUser(team, &b);
    EXPECT_EQ(team->cursor, nullptr);
    EXPECT_EQ(team->count, 0);
}

TEST_F(OnlineTeamsTest, AConsoleRemovedTakesItsUsersOutAndConsolesClearedEmptiesAll)
{
    ONLINECONSOLE console;
    const ONLINEUSER_FIELDS f1 = {0, 0, u"One", 11}, f2 = {0, 1, u"Two", 12};
    ASSERT_NE(ONLINECONSOLE_AddUser(&console, &f1), nullptr);
    ASSERT_NE(ONLINECONSOLE_AddUser(&console, &f2), nullptr);
    // Assignment by turns puts the console's two users in different teams, so removing the console
    // has to search more than one team.
    for (int32_t i = 0; i < console.GetUserCount(); ++i) OnlineTeams_AssignUser(&manager, console.GetUser(i));
    const ONLINEUSER other = User(30);
    OnlineTeams_AssignUser(&manager, &other);
    // The event carries the console's address as an integer. The console still holds its users at
    // this point, and the lookups below rely on that: the event changes the teams, not the
    // console.
    manager.OnNotify(CONSOLE_REMOVED, reinterpret_cast<uintptr_t>(&console));
    EXPECT_EQ(OnlineTeams_FindTeamOf(&manager, console.GetUser(0)), nullptr);
    EXPECT_EQ(OnlineTeams_FindTeamOf(&manager, console.GetUser(1)), nullptr);
    EXPECT_NE(OnlineTeams_FindTeamOf(&manager, &other), nullptr) << "another console's user stays";
    // This event comes with 0 in place of an address, and the teams must stay as they are.
    manager.OnNotify(USER_ADDED, 0);
    EXPECT_NE(OnlineTeams_FindTeamOf(&manager, &other), nullptr) << "other events change nothing";
    manager.OnNotify(CONSOLES_CLEARED, 0);
    for (int32_t i = 0; i < ONLINE_TEAMS; ++i) EXPECT_EQ(OnlineTeams_GetTeam(&manager, i)->count, 0);
    EXPECT_EQ(OnlineTeams_GetTeam(&manager, 2)->index, 2) << "the teams keep their indexes";
}

TEST(TeamClubTest, TheTopListKeepsTenAndTheRankTiersFollowThePoints)
{
    // The club's list is kept outside the test, so it is emptied before the first entry and again
    // at the end.
    TeamClub_Reset();
    ONLINE_TOP_ENTRY e = {};
    // Identifiers 100 to 111 arrive in order. The tenth, 109, is the last one kept; 110 and 111
    // are turned away and push nobody out.
    for (uint32_t i = 0; i < 12; ++i) {
        e.id = 100 + i;
        TeamClub_OnEntry(0, &e);
    }
    // A null entry must not be read or counted: the list stays at ten.
    TeamClub_OnEntry(0, nullptr);
    EXPECT_EQ(TeamClub_GetEntryCount(), TEAM_CLUB_ENTRIES_MAX);
    EXPECT_EQ(TeamClub_IsListed(109), 1);
    EXPECT_EQ(TeamClub_IsListed(110), 0) << "past the ten";
    EXPECT_EQ(TeamClub_GetEntry(10), nullptr);
    // The lower bounds are exclusive: 5001 points give tier 2 but 5000 give 3, and 501 give 5 but
    // 500 give 6. With 0 points the flag decides between tiers 1 and 0.
    const std::tuple<int32_t, int32_t, int32_t> tiers[] = {{0, 1, 1},    {0, 0, 0},   {5001, 0, 2}, {5000, 0, 3},
                                                          {3001, 0, 3}, {1001, 0, 4}, {501, 0, 5},  {500, 0, 6},
                                                          {1, 0, 6}};
    for (const auto& [points, flag, tier] : tiers) {
        EXPECT_EQ(TeamClub_RankTier(points, flag), tier) << points;
        // The texts of neighbouring tiers lie two apart, so tier 3 uses the base plus 6.
        EXPECT_EQ(TeamClub_RankText(points, flag), TEAM_CLUB_RANK_TEXT + 2u * static_cast<uint32_t>(tier)) << points;
    }
    TeamClub_Reset();
    EXPECT_EQ(TeamClub_RequestTop(), -1) << "no weekly notice: nothing asked";
}

// The club photos: an archive in the photo buffer, saved and restored as one block, its weekly
// photos found by "week" and the week's number.
class TeamClubPhotoTest : public OnlineResourceTest {
protected:
    // The club is reset before the base fixture takes down the resource system that its archive
    // was loaded into.
    void TearDown() override
    {
        TeamClub_Reset();
        OnlineResourceTest::TearDown();
    }
    // An archive of photos "week1" to "weekN", photo i holding the bytes i + 1, i + 2, ...
    static std::vector<uint8_t> Archive(int32_t weeks)
    {
        ARCHIVE_WRITER w;
        const uint32_t block = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        for (int32_t i = 0; i < weeks; ++i) {
            // The names count from 1 while GetPhoto counts from 0, so photo 0 is "week1". The
            // resource is found by the hash of this name, so the spelling has to match exactly.
            const std::string name = "week" + std::to_string(i + 1);
            std::vector<uint8_t> photo(64);
            // The first byte tells the photos apart: photo 0 starts with 1 and photo 2 with 3.
            for (size_t b = 0; b < photo.size(); ++b) photo[b] = static_cast<uint8_t>(i + 1 + b);
            w.SetData(w.AddResource(Hash_Narrow(name.c_str()), TEAM_CLUB_PHOTO_TYPE), block, photo);
        }
        return w.WriteStatic();
    }
    // Lays out a saved block: the header, a 4-byte count of the archive's bytes, then the archive,
    // with zeros up to the full save size. The header holds a counting pattern from 0xA0 so that a
    // lost or shifted header shows when the block is saved again. The archive has to fit into the
    // space left after the count.
    static std::vector<uint8_t> Block(const std::vector<uint8_t>& archive)
    {
        std::vector<uint8_t> block(TeamClub_SaveSize());
        for (int32_t i = 0; i < TEAM_CLUB_PHOTO_HEADER; ++i) block[i] = static_cast<uint8_t>(0xA0 + i);
        const uint32_t used = static_cast<uint32_t>(archive.size());
        std::memcpy(block.data() + TEAM_CLUB_PHOTO_HEADER, &used, 4);
        std::memcpy(block.data() + TEAM_CLUB_PHOTO_HEADER + 4, archive.data(), archive.size());
        return block;
    }
};

TEST_F(TeamClubPhotoTest, ARestoredArchiveGivesEachWeeksPhotoAndSavesBackTheSameBlock)
{
    ASSERT_EQ(TeamClub_SaveSize(), 2560020u);
    const std::vector<uint8_t> block = Block(Archive(3));
    // The 0x55 fill reveals whether a save without a buffer writes anything.
    std::vector<uint8_t> saved(TeamClub_SaveSize(), 0x55);
    TeamClub_SavePhotos(saved.data());
    TeamClub_RestorePhotos(block.data());
    EXPECT_EQ(saved[0], 0x55) << "without a buffer nothing is saved";
    EXPECT_EQ(TeamClub_IsLoaded(), 0) << "or restored";

    ASSERT_EQ(TeamClub_AllocPhotoBuffer(), 1);
    TeamClub_RestorePhotos(block.data());
    ASSERT_EQ(TeamClub_IsLoaded(), 1);
    for (int32_t i = 0; i < 3; ++i) {
        const uint8_t* photo = static_cast<const uint8_t*>(TeamClub_GetPhoto(i));
        ASSERT_NE(photo, nullptr) << "week" << i + 1;
        EXPECT_EQ(photo[0], i + 1) << "photo 0 is the resource week1";
    }
    EXPECT_EQ(TeamClub_GetPhoto(3), nullptr) << "no fourth week";
    ONLINE_TOP_ENTRY e = {};
    // The clubs take places 0 and 1 in the order they arrive, so 701 is in place 1 and gets the
    // photo named "week2".
    for (uint32_t i = 0; i < 2; ++i) {
        e.id = 700 + i;
        TeamClub_OnEntry(0, &e);
    }
    EXPECT_EQ(TeamClub_GetPhotoOf(701), TeamClub_GetPhoto(1)) << "a listed club's photo is its place's week";
    EXPECT_EQ(TeamClub_GetPhotoOf(999), nullptr);

    TeamClub_SavePhotos(saved.data());
    // The whole block is compared, including the zeros after the archive, so a save that stopped
    // at the used size would leave 0x55 bytes and fail.
    EXPECT_EQ(saved, block) << "header, used size and buffer saved as they were restored";

    // A second archive replaces the first.
    TeamClub_RestorePhotos(Block(Archive(1)).data());
    // The block passed in was a temporary and no longer exists here, so the photo has to come from
    // the club's own buffer.
    EXPECT_NE(TeamClub_GetPhoto(0), nullptr);
    EXPECT_EQ(TeamClub_GetPhoto(1), nullptr);

    TeamClub_FreePhotoBuffer();
    EXPECT_EQ(TeamClub_IsLoaded(), 0) << "freeing the buffer unloads its archive";
    EXPECT_EQ(TeamClub_GetPhoto(0), nullptr);
}

}  // namespace
