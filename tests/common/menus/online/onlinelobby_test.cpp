// The online lobby's entries and row popups, and the game options' two screens over one set of
// rows, on the real menu engine.
#include "common/code/menus/online/onlinelobby.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/online/onlinemenu.h"
#include "tests/support/menu_fixture.h"

namespace {

// Builds lobby entries by hand, gives them to the lobby as whole lists and checks what the two row
// lists, the row options and the selected entry make of them. The users list counts every entry
// kept, the challenges list those with a challenge word set. The lobby keeps its entries and
// selection between calls, so the fixture resets it and the online menu state before and after
// each test. The last test puts its own rows under the two game options screens and calls their
// handlers directly.
ONLINE_LOBBY_ENTRY Entry(uint64_t user, const char16_t* name, int32_t challenge)
{
    ONLINE_LOBBY_ENTRY e{};
    e.userId = user;
    // The offset keeps the game id different from the user id, and non-zero even for user 0.
    e.gameId = user + 0x1300000000000000ull;
    // The copy stops at the end of the name's room; a shorter name is ended by the zeroes that e
    // starts with.
    for (int32_t i = 0; name[i] != 0 && i < ONLINE_LOBBY_NAME_UNITS; ++i) e.name[i] = name[i];
    e.challenge = challenge;
    return e;
}

class OnlineLobbyTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_GT(Start(&root), 0);
        OnlineMenu_ResetState();
        OnlineLobby_Reset();
    }
    void TearDown() override
    {
        OnlineLobby_Reset();
        OnlineMenu_ResetState();
        MenuFixture::TearDown();
    }
    MENU_DEFINITION root = Definition(u"Root");
};

TEST_F(OnlineLobbyTest, AnEmptyIdOrTheUsersListOpensNoPopup)
{
    // Room for the longest answer, the four options of a challenge; the returned count says how
    // many were written.
    int32_t values[4] = {};
    const ONLINE_LOBBY_ENTRY challenge = Entry(1001, u"Player 1", 1);
    const ONLINE_LOBBY_ENTRY user = Entry(1002, u"Player 2", 0);
    // Its name, game id and challenge word are all set, so the zero user id alone makes this entry
    // empty.
    const ONLINE_LOBBY_ENTRY empty = Entry(0, u"Nobody", 1);
    const struct {
        int32_t list;
        const ONLINE_LOBBY_ENTRY* entry;
        std::vector<int32_t> options;
    } cases[] = {
        {ONLINE_LOBBY_LIST_CHALLENGES, &challenge, {0, 1, 2, 3}},  // accept, view options, user actions, cancel
        {ONLINE_LOBBY_LIST_CHALLENGES, &user, {2, 3}},             // no game options to accept or view
        {ONLINE_LOBBY_LIST_CHALLENGES, &empty, {}},
        {ONLINE_LOBBY_LIST_USERS, &challenge, {}},
        {ONLINE_LOBBY_LIST_CHALLENGES, nullptr, {}},
    };
    for (const auto& c : cases) {
        const int32_t n = OnlineLobby_RowOptions(c.list, c.entry, values);
        EXPECT_EQ(std::vector<int32_t>(values, values + n), c.options);
    }
    // The primary button on an empty entry leaves nothing selected.
    const ONLINE_LOBBY_ENTRY entries[] = {empty};
    OnlineLobby_SetEntries(entries, 1);
    OnlineLobby_SelectRow(nullptr, ONLINE_LOBBY_LIST_CHALLENGES, Controller(), 0);
    EXPECT_EQ(OnlineLobby_GetSelected()->userId, 0u);
}

TEST_F(OnlineLobbyTest, TheRemovedWordFollowsTheSelectedEntryOnly)
{
    const ONLINE_LOBBY_ENTRY a = Entry(1001, u"Player 1", 1), b = Entry(1002, u"Player 2", 1);
    const ONLINE_LOBBY_ENTRY both[] = {a, b}, onlyA[] = {a}, onlyB[] = {b};
    OnlineLobby_SetEntries(both, 2);
    // No popup can run here: the row is taken as the selected entry and the popup answers nothing.
    OnlineLobby_SelectRow(nullptr, ONLINE_LOBBY_LIST_CHALLENGES, Controller(), 1);
    // The selection stands although the popup gave no answer, and the steps below depend on it
    // being user 1002.
    ASSERT_EQ(OnlineLobby_GetSelected()->userId, 1002u);
    OnlineLobby_SetEntries(onlyA, 1);
    EXPECT_EQ(OnlineLobby_WasSelectedRemoved(), 1) << "the selected entry left the lobby";
    OnlineLobby_SetEntries(both, 2);
    EXPECT_EQ(OnlineLobby_WasSelectedRemoved(), 0) << "it came back";
    // Entry b moves from row 1 to row 0 here, so the selected entry has to be matched by its id
    // and not by its row.
    OnlineLobby_SetEntries(onlyB, 1);
    EXPECT_EQ(OnlineLobby_WasSelectedRemoved(), 0) << "another entry's removal clears the word";
    EXPECT_EQ(OnlineLobby_GetEntryCount(ONLINE_LOBBY_LIST_CHALLENGES), 1);
}

TEST_F(OnlineLobbyTest, EntriesPastTheListAreDroppedAndNamesEnded)
{
    std::vector<ONLINE_LOBBY_ENTRY> many;
    // Five more entries than the list holds, with the challenge word set on the odd ones, so half
    // of those kept are challenges.
    for (int32_t i = 0; i < ONLINE_LOBBY_ENTRIES_MAX + 5; ++i) many.push_back(Entry(2000u + static_cast<uint64_t>(i), u"Name", i % 2));
    // Every byte is filled, so no unit of the name is zero, the last one included; the lobby has
    // to end its own copy.
    std::memset(many[0].name, 'x', sizeof many[0].name);  // a name that runs past its room
    OnlineLobby_SetEntries(many.data(), static_cast<int32_t>(many.size()));
    EXPECT_EQ(OnlineLobby_GetEntryCount(ONLINE_LOBBY_LIST_USERS), ONLINE_LOBBY_ENTRIES_MAX);
    EXPECT_EQ(OnlineLobby_GetEntryCount(ONLINE_LOBBY_LIST_CHALLENGES), ONLINE_LOBBY_ENTRIES_MAX / 2);
    EXPECT_EQ(OnlineLobby_GetEntry(ONLINE_LOBBY_LIST_USERS, 0)->name[ONLINE_LOBBY_NAME_UNITS - 1], 0);
    EXPECT_EQ(OnlineLobby_GetEntry(ONLINE_LOBBY_LIST_USERS, ONLINE_LOBBY_ENTRIES_MAX), nullptr);
    EXPECT_EQ(OnlineLobby_GetEntry(ONLINE_LOBBY_LIST_CHALLENGES, -1), nullptr);
    // A null array with a count of 3 is taken as an empty list, and the entries held before are
    // gone.
    OnlineLobby_SetEntries(nullptr, 3);
    EXPECT_EQ(OnlineLobby_GetEntryCount(ONLINE_LOBBY_LIST_USERS), 0);
}

int32_t g_steps = 0;
// A row handler that counts its calls, so the test can tell whether a screen passed a change on.
// It ignores its argument, which lets the test call it with null.
int32_t Step(MENU_ENTRY_STATE*)
{
    ++g_steps;
    return 1;
}

TEST_F(OnlineLobbyTest, TheReadOnlyTwinShowsTheSameRowsAndChangesNone)
{
    std::vector<MENU_ENTRY> rows(ONLINE_SETTINGS_ROWS);
    for (MENU_ENTRY& e : rows) e.increase = e.decrease = Step;
    // The screens use these rows until the call with null at the end, which must come before the
    // vector goes.
    OnlineGameOptions_SetRows(rows.data());
    ONLINE_GAME_SETTINGS* s = OnlineSettings_GetCurrent();
    // The current settings are shared by the whole program, so they are copied here and put back
    // once the screens are checked.
    const ONLINE_GAME_SETTINGS saved = *s;
    s->lists[0] = 0, s->lists[1] = 0, s->lists[2] = 1;  // a street game
    for (const MENU_DEFINITION* screen : {&OnlineGameOptions, &OnlineGameOptions_ReadOnly}) {
        ASSERT_EQ(screen->entryCount, ONLINE_SETTINGS_ROWS);
        // The third word hides the first seven of these rows. Row 31 must stay shown, so a
        // callback that hid everything would fail.
        for (int32_t r : {1, 5, 6, 7, 10, 11, 12, 31}) {
            MENU_ENTRY_STATE state{};
            // The entry pointer is the only field set: the callback gets no row number, and the
            // flags start at zero, so a hidden bit can only come from the callback.
            state.entry = &screen->entries[r];
            screen->entries[r].stateCallback(Controller(), &state);
            EXPECT_EQ((state.flags & MENU_ENTRY_HIDDEN) != 0, r != 31) << "row " << r << (screen == &OnlineGameOptions ? " of the options" : " of the read-only twin");
        }
    }
    g_steps = 0;
    OnlineGameOptions.entries[4].increase(nullptr);
    EXPECT_EQ(g_steps, 1) << "the game options change their rows";
    // The 0 shows that the twin has handlers of its own, since Step would have returned 1 and
    // raised the count.
    EXPECT_EQ(OnlineGameOptions_ReadOnly.entries[4].increase(nullptr), 0);
    EXPECT_EQ(OnlineGameOptions_ReadOnly.entries[4].decrease(nullptr), 0);
    EXPECT_EQ(g_steps, 1) << "the read-only twin changes none";
    *s = saved;
    OnlineGameOptions_SetRows(nullptr);
}

}  // namespace
