// The online pre-game overlays over a real game session: the pre-game select list's rows, cursor
// and closing by input slot, the slot select's cursor, animation ring and slot requests, the
// pre-game info panel's two newest joiners and the cells the three layouts bind.
#include "common/code/online/onlinegame.h"
#include "hpl/code/overlay/onlinepregame.h"
#include "hpl/code/overlay/pregameselect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/menus/menucallback.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/standins/standin.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "gfx/material.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/game/game.h"
#include "hpl/code/overlay/teamcallbacks.h"
#include "tests/support/online_session.h"

namespace {

// One text as the sink received it. The name stays empty when the first argument is missing or is
// not a wide string.
struct SHOWN {
    uint32_t id;
    std::u16string name;  // the first argument when it is a name
};
// Filled by Record. Cell clears it before it runs a callback but leaves the result standing, so a
// test can read the name after looking at the ids.
std::vector<SHOWN> g_shown;

// Notes the texts in place of the text engine. The text object is never read, which lets the tests
// pass any address for it.
int32_t Record(ZQTEXT2*, FORMAT_ARGS* args, uint32_t id)
{
    SHOWN s{id, {}};
    // For a string the value points at the character pointer, not at the characters, hence the
    // extra dereference. The formatter is compared first because nothing else tells the type. The
    // characters are copied, so the entry does not depend on the caller's buffer.
    if (args != nullptr && args->count > 0 && Fmt_ArgEntries(args)[0].formatter == Fmt_FormatWideString)
        s.name = *static_cast<const char16_t* const*>(Fmt_ArgEntries(args)[0].value);
    g_shown.push_back(s);
    return 1;
}

// Runs the overlays on a real session with the input slots written by hand. No overlay pool is set
// up here; the test that looks for an element initializes the pool itself.
class PreGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        InputSync_Init();
        // The session is opened before OnlineGame_Begin and the select list start, and TearDown
        // shuts the list down before it closes the session, so the list does not outlive the
        // session it reads.
        test_online::Open();
        OnlineGame_Begin();
        PreGameSelect_Init();
        previous = OverlayText_SetSink(Record);
        g_shown.clear();
    }
    void TearDown() override
    {
        OverlayText_SetSink(previous);
        // Some tests end with the slot select open. Its state is global, so it is closed here or
        // the next test would begin with it open.
        if (SlotSelect_IsOpen()) SlotSelect_Close();
        PreGameSelect_Shutdown();
        test_online::Close();
        InputSync_Shutdown();
        StandIn_Reset();
    }
    // Adds the first n names, with values rising from 1000. n must not exceed the 16 names, as the
    // loop does not check it.
    static void Users(int32_t n)
    {
        static const char16_t* const kNames[] = {u"ann", u"bob", u"cy", u"dee", u"eve", u"fay", u"gus", u"hal",
                                                 u"ivy", u"jo",  u"kim", u"lu", u"max", u"ned", u"oz", u"pat"};
        for (int32_t i = 0; i < n; ++i) test_online::AddUser(kNames[i], 1000.0f + static_cast<float>(i));
    }
    // Marks the slot's input as active, which the list needs before it chooses its rows.
    static void InUse(int32_t slot) { InputSync_Get()->slots[slot].active = 1; }
    // One frame with the buttons newly pressed on the slot.
    static void Press(int32_t slot, uint32_t buttons)
    {
        // The press is set for a single update and then taken back, so the next frame does not see
        // it again. With buttons 0 this simply steps one frame, which is how the tests let the
        // list notice a change in the session.
        InputSync_Get()->slots[slot].applied.pressed = buttons;
        PreGameSelect_Update();
        InputSync_Get()->slots[slot].applied.pressed = 0;
    }
    static int32_t Cursor(int32_t slot) { return PreGameSelect_Get()->cursor[slot]; }
    static const LAYOUT_TEXT_ENTRY* TextEntry(const LAYOUT_CALLBACK_TABLE* table, NAME_HASH field)
    {
        // The table ends at the entry without a function, not at a count. A field that is not
        // bound gives null.
        for (const LAYOUT_TEXT_ENTRY* e = table->text; e->function != nullptr; ++e)
            if (e->field == field) return e;
        return nullptr;
    }
    // The ids the cell of that field shows (the names of its arguments in g_shown).
    static std::vector<uint32_t> Cell(const LAYOUT_CALLBACK_TABLE* table, NAME_HASH field)
    {
        g_shown.clear();
        const LAYOUT_TEXT_ENTRY* e = TextEntry(table, field);
        EXPECT_NE(e, nullptr) << std::hex << field;
        if (e == nullptr) return {};
        LAYOUT_TEXT_CONTEXT c{};
        // The entry's own user word goes along, as it tells a function bound to several fields
        // which cell is meant.
        c.user.word = e->user;
        c.drawRecord = &c;  // the sink never reads it
        e->function(&c);
        std::vector<uint32_t> ids;
        for (const SHOWN& s : g_shown) ids.push_back(s.id);
        return ids;
    }
    // Runs the object callback bound to the named material and returns the layer mask it leaves:
    // all bits for visible, 0 for hidden.
    static uint32_t Mark(const LAYOUT_CALLBACK_TABLE* table, const char16_t* material)
    {
        for (const LAYOUT_OBJECT_ENTRY* e = table->objects; e->function != nullptr; ++e) {
            if (std::u16string(e->object) != material) continue;
            MATERIAL m{};
            // A start value that is neither 0 nor all bits, so a callback that never writes the
            // mask cannot pass for either answer. The same value is returned when the material has
            // no entry, so the caller's comparison fails as well.
            m.layerMask = 0x12345678u;
            LAYOUT_NODE_CONTEXT c{};
            c.user.word = e->user;
            c.object = &m;
            e->function(&c);
            return m.layerMask;
        }
        ADD_FAILURE() << "no entry for the material";
        return 0x12345678u;
    }

    OVERLAY_TEXT_SINK previous = nullptr;
};

// ---- Pre-game select ----

TEST_F(PreGameTest, AHostWithThreeUsersMovesOverFourRowsAndJumpsToTheLastRow)
{
    // The host has 12 rows: the host row, ten user rows and the last row. With three users, rows 0
    // to 3 are in use, and the cursor passes over the empty rows 4 to 10 in both directions.
    test_online::SetHost(1);
    Users(3);
    // Without this the list would open but choose no row table, and the segment checks below read
    // that table.
    InUse(0);
    PreGameSelect_Open(0);
    EXPECT_EQ(PreGameSelect_RowCount(), 12);
    EXPECT_EQ(PreGameSelect_LastUserRow(), 3) << "a = n + 1 = 4 rows before the last";
    EXPECT_EQ(PreGameSelect_Get()->rowTable[0], PREGAMESELECT_HOST_SEGMENT);
    EXPECT_EQ(PreGameSelect_Get()->rowTable[11], PREGAMESELECT_LAST_SEGMENT);
    Press(0, PREGAMESELECT_BUTTON_UP);
    EXPECT_EQ(Cursor(0), 0) << "up from the first row stays";
    for (int32_t i = 1; i <= 3; ++i) {
        Press(0, PREGAMESELECT_BUTTON_DOWN);
        EXPECT_EQ(Cursor(0), i);
    }
    Press(0, PREGAMESELECT_BUTTON_DOWN);
    EXPECT_EQ(Cursor(0), 11) << "down from row a - 1 jumps to the last row";
    Press(0, PREGAMESELECT_BUTTON_DOWN);
    EXPECT_EQ(Cursor(0), 11) << "nothing below the last row";
    Press(0, PREGAMESELECT_BUTTON_UP);
    EXPECT_EQ(Cursor(0), 3) << "up from the last row returns to row a - 1";
}

// The cursor is an index into a table that changes with the host role, so it has to shift with it.
// Row 2 without the host row is the third user; with the host row on top the same user is row 3.
TEST_F(PreGameTest, TheCursorKeepsItsRowWhenTheHostChanges)
{
    Users(4);
    InUse(0);
    PreGameSelect_Open(0);
    EXPECT_EQ(PreGameSelect_RowCount(), 11);
    Press(0, PREGAMESELECT_BUTTON_DOWN);
    Press(0, PREGAMESELECT_BUTTON_DOWN);
    ASSERT_EQ(Cursor(0), 2);
    test_online::SetHost(1);
    // No button is pressed: the update alone notices the new host and moves the cursor.
    Press(0, 0);
    EXPECT_EQ(Cursor(0), 3) << "becoming the host adds a row at the top";
    EXPECT_EQ(PreGameSelect_Get()->rowTable[3], PREGAMESELECT_USER_SEGMENTS[2]) << "the same row stays highlighted";
    EXPECT_EQ(PreGameSelect_Get()->host, 1);
    test_online::SetHost(0);
    Press(0, 0);
    EXPECT_EQ(Cursor(0), 2) << "and losing it takes the row away";
    EXPECT_EQ(PreGameSelect_Get()->rowTable[2], PREGAMESELECT_USER_SEGMENTS[2]);
}

TEST_F(PreGameTest, ThePrimaryButtonClosesOnlyOnTheLastRowAndClearsTheEndRequest)
{
    Users(1);
    InUse(0);
    PreGameSelect_Open(0);
    // A marker value, used to tell a press that does nothing from one that closes: it must survive
    // the press on the user row and be 0 after the close on the last row.
    Game_SetEndRequest(3);
    Press(0, Menu_GetPrimaryButtonMask());
    EXPECT_EQ(PreGameSelect_Get()->open[0], 1) << "a user row does nothing";
    EXPECT_EQ(Game_GetEndRequest(), 3);
    Press(0, PREGAMESELECT_BUTTON_DOWN);
    Press(0, PREGAMESELECT_BUTTON_DOWN);
    ASSERT_EQ(Cursor(0), PreGameSelect_RowCount() - 1);
    Press(0, Menu_GetPrimaryButtonMask());
    EXPECT_EQ(PreGameSelect_Get()->open[0], 0);
    EXPECT_EQ(Game_GetEndRequest(), 0);
}

TEST_F(PreGameTest, TheSecondaryButtonAndTheCloseButtonCloseFromAnyRow)
{
    Users(2);
    // The list is opened anew for each button, because the press before has closed it. One step
    // down leaves the cursor short of the last row, where the primary button would not close.
    for (const uint32_t button : {Menu_GetSecondaryButtonMask(), static_cast<uint32_t>(PREGAMESELECT_BUTTON_CLOSE)}) {
        InUse(0);
        PreGameSelect_Open(0);
        Press(0, PREGAMESELECT_BUTTON_DOWN);
        Press(0, button);
        EXPECT_EQ(PreGameSelect_Get()->open[0], 0) << std::hex << button;
    }
}

// An update steps both open lists, but Press fills in the buttons of one slot and clears them
// again, so the other slot sees no press in that frame.
TEST_F(PreGameTest, TwoPadsKeepTheirOwnCursors)
{
    Users(3);
    InUse(0);
    InUse(1);
    PreGameSelect_Open(0);
    PreGameSelect_Open(1);
    Press(0, PREGAMESELECT_BUTTON_DOWN);
    Press(0, PREGAMESELECT_BUTTON_DOWN);
    Press(1, PREGAMESELECT_BUTTON_DOWN);
    EXPECT_EQ(Cursor(0), 2);
    EXPECT_EQ(Cursor(1), 1);
    Press(0, Menu_GetSecondaryButtonMask());
    EXPECT_EQ(PreGameSelect_Get()->open[0], 0);
    EXPECT_EQ(PreGameSelect_Get()->open[1], 1) << "the other pad's list stays open";
}

// The pause path hands any of the fourteen input slots over; only ten have a flag and a cursor.
TEST_F(PreGameTest, SlotsOutsideTheTenAreRefused)
{
    const PREGAMESELECT_STATE before = *PreGameSelect_Get();
    // Takes the values on both sides of the valid range 0 to 9, the last of the fourteen input
    // slots, the first number past those and one far outside.
    for (const int32_t slot : {-1, 10, 13, 14, 1000}) {
        PreGameSelect_Open(slot);
        PreGameSelect_Close(slot);
    }
    EXPECT_EQ(std::memcmp(&before, PreGameSelect_Get(), sizeof before), 0) << "no flag or cursor past the table";
}

// Fourteen users do not fit the ten user rows, so the last user row is held at 9, two below the
// row count of 11. Unclamped, the cursor would run on past the end of the row table.
TEST_F(PreGameTest, ASessionWithMoreUsersThanRowsKeepsTheCursorInTheRowTable)
{
    Users(14);
    InUse(0);
    PreGameSelect_Open(0);
    EXPECT_EQ(PreGameSelect_LastUserRow(), PreGameSelect_RowCount() - 2);
    // More presses than there are rows, so the cursor surely reaches the last row and has to stay
    // there for the rest.
    for (int32_t i = 0; i < 20; ++i) {
        Press(0, PREGAMESELECT_BUTTON_DOWN);
        EXPECT_LT(Cursor(0), PreGameSelect_RowCount());
    }
    EXPECT_EQ(Cursor(0), PreGameSelect_RowCount() - 1);
}

// The open flag and the cursor do not depend on the input being in use; the row table does. The
// press still moves the cursor to 1 although no row is highlighted.
TEST_F(PreGameTest, ASlotNotInUseKeepsItsFlagButMovesNothingVisible)
{
    Users(3);
    InputSync_Get()->slots[2].active = 0;
    PreGameSelect_Open(2);
    EXPECT_EQ(PreGameSelect_Get()->open[2], 1);
    EXPECT_EQ(PreGameSelect_Get()->rowTable, nullptr) << "the rows are chosen once the slot's input is in use";
    Press(2, PREGAMESELECT_BUTTON_DOWN);
    EXPECT_EQ(Cursor(2), 1);
}

TEST_F(PreGameTest, TheListsCellsShowNamesCaptionsAndCheckMarks)
{
    Users(2);
    // A user with an empty name still takes up a row and gets the text for the unnamed.
    test_online::AddUser(u"", 1000.0f);
    // The entry belongs to the first user and goes before the session's name "ann". Its last
    // argument is the flag that the check mark shows.
    test_online::SetNameEntry(0, u"Ann the First", 1);
    test_online::SetHost(1);
    const LAYOUT_CALLBACK_TABLE* t = PreGameSelect_GetBindTable();
    EXPECT_EQ(Cell(t, PREGAMESELECT_NAME_FIELDS[0]), std::vector<uint32_t>{PREGAMESELECT_TEXT_NAMED});
    Cell(t, PREGAMESELECT_NAME_FIELDS[0]);
    EXPECT_EQ(g_shown[0].name, u"Ann the First") << "the client's entry";
    Cell(t, PREGAMESELECT_NAME_FIELDS[1]);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].id, PREGAMESELECT_TEXT_NAMED);
    EXPECT_EQ(g_shown[0].name, u"bob") << "without an entry of the client, the session's name";
    EXPECT_EQ(Cell(t, PREGAMESELECT_NAME_FIELDS[2]), std::vector<uint32_t>{PREGAMESELECT_TEXT_UNNAMED}) << "a user without a name";
    EXPECT_TRUE(Cell(t, PREGAMESELECT_NAME_FIELDS[3]).empty()) << "nothing for a row past the users";
    EXPECT_EQ(Cell(t, PREGAMESELECT_TITLE_CAPTION), std::vector<uint32_t>{PREGAMESELECT_TEXT_TITLE});
    EXPECT_EQ(Cell(t, PREGAMESELECT_HOST_CAPTION), std::vector<uint32_t>{PREGAMESELECT_TEXT_HOST});
    EXPECT_TRUE(Cell(t, PREGAMESELECT_SELECTION_CAPTION).empty());
    // The selection caption and the first column caption have a text once the player selection has
    // begun; before that the selection caption's cell stays empty.
    PlayerSelect_Begin();
    EXPECT_EQ(Cell(t, PREGAMESELECT_SELECTION_CAPTION), std::vector<uint32_t>{PREGAMESELECT_TEXT_SELECTION});
    EXPECT_EQ(Cell(t, PREGAMESELECT_COLUMN_CAPTIONS[0]), std::vector<uint32_t>{PREGAMESELECT_TEXT_COLUMN});
    EXPECT_TRUE(Cell(t, PREGAMESELECT_COLUMN_CAPTIONS[1]).empty());
    // The material without a number belongs to row 0, and the number in the other names is the
    // row. Row 0 has the client's entry with its flag, row 1 has just the session's name, and row
    // 9 has no user.
    EXPECT_EQ(Mark(t, u"check_mark_mat"), 0xFFFFFFFFu) << "the entry's flag is set";
    EXPECT_EQ(Mark(t, u"check_mark_mat1"), 0u) << "the session's name carries no flag";
    EXPECT_EQ(Mark(t, u"check_mark_mat9"), 0u) << "no user";
}

// The bounds are exclusive and tried in table order: 49.9 lies below 50 and takes the first class,
// 50 itself falls through to the second, and 80 is below neither, so nothing is shown. There is no
// lower bound, so -5 also takes the first.
TEST_F(PreGameTest, AValueTakesTheFirstClassWhoseBoundExceedsIt)
{
    static const ONLINE_VALUE_CLASS kClasses[] = {{0x1001u, 7u, 50.0f}, {0x2001u, 7u, 80.0f}};
    OnlineClient_SetValueClasses(kClasses, 2);
    const struct {
        float value;
        std::vector<uint32_t> shown;
    } cases[] = {{-5.0f, {0x1001u}}, {49.9f, {0x1001u}}, {50.0f, {0x2001u}}, {79.0f, {0x2001u}}, {80.0f, {}}, {1e9f, {}}};
    for (const auto& c : cases) {
        // Cleared by hand, since this test calls the text function directly and not through Cell.
        g_shown.clear();
        Text_SetValueClassText(reinterpret_cast<ZQTEXT2*>(&g_shown), c.value);  // the sink never reads it
        std::vector<uint32_t> ids;
        for (const SHOWN& s : g_shown) ids.push_back(s.id);
        EXPECT_EQ(ids, c.shown) << c.value;
    }
}

// ---- Slot select ----

TEST_F(PreGameTest, BackFromPositionOneWrapsToTenAndForwardFromTenWrapsToOne)
{
    // Opening queues the opening animation before any update has run, which is why the count is
    // already 1.
    SlotSelect_Open(0);
    ASSERT_EQ(SlotSelect_IsOpen(), 1);
    EXPECT_EQ(SlotSelect_Get()->count, 1);
    EXPECT_EQ(SlotSelect_Get()->queue[0], SLOTSELECT_OPEN_ANIMATION);
    // The buttons are written straight into the slot and SlotSelect_Update is called without the
    // list. The press stays set until the next line that writes it, so there must be just one
    // update for each press.
    InputSync_Get()->slots[0].applied.pressed = 0x400u;
    SlotSelect_Update();
    EXPECT_EQ(SlotSelect_Get()->row, 4);
    EXPECT_EQ(SlotSelect_Get()->group, 1) << "position 10";
    // The update played the opening animation from index 0 and queued the move at index 1. Played
    // entries keep their place in the array, so the indexes go on rising while the count stays at
    // 1.
    EXPECT_EQ(SlotSelect_Get()->queue[1], SLOTSELECT_WRAP_BACK);
    InputSync_Get()->slots[0].applied.pressed = 0x800u;
    SlotSelect_Update();
    EXPECT_EQ(SlotSelect_Get()->row, 0);
    EXPECT_EQ(SlotSelect_Get()->group, 0) << "position 1";
    EXPECT_EQ(SlotSelect_Get()->queue[2], SLOTSELECT_WRAP_FORWARD);
    EXPECT_EQ(SlotSelect_Get()->count, 1) << "one animation starts a frame";
}

// A position is 5 * group + row + 1, so row 0 of group 1 is 6 and row 4 of group 0 is 5. The name
// holds the direction and both positions: 6 to 5 is up_6_5, 2 to 3 is down_2_3. The two steps
// between 1 and 10 have animations of their own, as their direction is the opposite of what the
// numbers suggest.
TEST_F(PreGameTest, AMoveNamesItsAnimationByWayAndPositions)
{
    const struct {
        int32_t oldRow, oldGroup, newRow, newGroup;
        NAME_HASH animation;
    } cases[] = {
        {0, 1, 4, 0, Hash_WideNoCase(u"up_6_5")},   {4, 0, 0, 1, Hash_WideNoCase(u"down_5_6")},
        {1, 0, 2, 0, Hash_WideNoCase(u"down_2_3")}, {3, 1, 2, 1, Hash_WideNoCase(u"up_9_8")},
        {4, 1, 0, 0, SLOTSELECT_WRAP_FORWARD},      {0, 0, 4, 1, SLOTSELECT_WRAP_BACK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotSelect_MoveAnimation(c.oldRow, c.oldGroup, c.newRow, c.newGroup), c.animation)
            << c.oldRow << "," << c.oldGroup << " to " << c.newRow << "," << c.newGroup;
    EXPECT_EQ(SlotSelect_Position(0, 0), 1);
    EXPECT_EQ(SlotSelect_Position(4, 1), 10);
}

TEST_F(PreGameTest, AThirteenthQueuedAnimationIsDropped)
{
    SlotSelect_Open(0);  // the opening animation is the first
    // Starts at 1 because the opening animation already holds one place. The loop fills the rest,
    // and the push after it must return 0.
    for (int32_t i = 1; i < SLOTSELECT_QUEUE; ++i) EXPECT_EQ(SlotSelect_PushAnimation(0x100u + static_cast<uint32_t>(i)), 1);
    EXPECT_EQ(SlotSelect_PushAnimation(0xDEADu), 0);
    EXPECT_EQ(SlotSelect_Get()->count, SLOTSELECT_QUEUE);
    // A dropped animation must not have overwritten one that still waits, so the whole array is
    // searched for it.
    for (const NAME_HASH h : SlotSelect_Get()->queue) EXPECT_NE(h, 0xDEADu);
    // The update frees the oldest place, index 0, and the next push lands there.
    SlotSelect_Update();  // plays the oldest: room for one more
    EXPECT_EQ(SlotSelect_PushAnimation(0xBEEFu), 1);
    EXPECT_EQ(SlotSelect_Get()->queue[0], 0xBEEFu) << "the ring wraps";
}

// Follows one slot request through both overlays: the side, the row, the request, a frame passed
// on by the list, and the close.
TEST_F(PreGameTest, ThePrimaryButtonAsksForTheSlotAndTheCloseButtonCloses)
{
    PreGameSelect_Open(0);
    SlotSelect_Open(0);
    InputSync_Get()->slots[0].applied.pressed = 0x1000u;
    SlotSelect_Update();
    EXPECT_EQ(SlotSelect_Get()->side, 1) << "the side buttons switch the column";
    // One step down moves to row 1, so the primary button then asks for team 1, slot 1, group 0.
    InputSync_Get()->slots[0].applied.pressed = 0x800u;
    SlotSelect_Update();
    InputSync_Get()->slots[0].applied.pressed = Menu_GetPrimaryButtonMask();
    SlotSelect_Update();
    EXPECT_EQ(PlayerSelect_IsTaken(1, 1, 0), 1) << "this console took the away side's second slot";
    EXPECT_EQ(PlayerSelect_IsLocalCursorOn(1, 1, 0), 1);
    // While the slot select is open the list's slots are not stepped.
    InputSync_Get()->slots[0].applied.pressed = PREGAMESELECT_BUTTON_DOWN;
    // The list's own update is called here. It hands the frame to the open slot select, so the
    // press moves that row from 1 to 2 and leaves the list's cursor at 0.
    PreGameSelect_Update();
    EXPECT_EQ(Cursor(0), 0);
    EXPECT_EQ(SlotSelect_Get()->row, 2) << "the list forwarded the frame to the slot select";
    InputSync_Get()->slots[0].applied.pressed = PREGAMESELECT_BUTTON_CLOSE;
    SlotSelect_Update();
    EXPECT_EQ(SlotSelect_IsOpen(), 0);
    // The row was 2 at the close. Had the press still counted, slot 2 would now be taken and the
    // cursor would have left slot 1.
    InputSync_Get()->slots[0].applied.pressed = Menu_GetPrimaryButtonMask();
    SlotSelect_Update();
    EXPECT_EQ(PlayerSelect_IsTaken(1, 2, 0), 0) << "a closed slot select ignores its buttons";
    EXPECT_EQ(PlayerSelect_IsLocalCursorOn(1, 1, 0), 1);
}

// Closing stops the element, which plays out before it goes back to the pool: opening again at
// once must start a new one rather than take the ending one, which would never show again.
TEST_F(PreGameTest, TheSlotSelectOpenedAgainWhileItsElementPlaysOutStartsANewOne)
{
    Overlay_Init(nullptr);
    SlotSelect_Open(1);
    OVERLAY_ELEMENT* first = Overlay_Find(1, SLOTSELECT_LAYOUT);
    ASSERT_NE(first, nullptr);
    // The element has no time limit, so it stays until the close stops it.
    EXPECT_EQ(first->lifetime, OVERLAY_UNLIMITED);
    SlotSelect_Close();
    EXPECT_EQ(OverlayElem_IsEnding(first), 1);
    SlotSelect_Open(1);
    // The ending element and the new one share layout and first argument; the search has to give
    // the one that is not ending.
    OVERLAY_ELEMENT* second = Overlay_Find(1, SLOTSELECT_LAYOUT);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(OverlayElem_IsEnding(second), 0);
    SlotSelect_Close();
    Overlay_Reset();
}

// The same press is made twice. The first does nothing because no player selection runs, and the
// second opens the slot select for input slot 0.
TEST_F(PreGameTest, TheListOpensTheSlotSelectOnlyWhileThePlayerSelectionRuns)
{
    InUse(0);
    PreGameSelect_Open(0);
    Press(0, PREGAMESELECT_BUTTON_OPEN_SLOTS);
    EXPECT_EQ(SlotSelect_IsOpen(), 0);
    PlayerSelect_Begin();
    Press(0, PREGAMESELECT_BUTTON_OPEN_SLOTS);
    EXPECT_EQ(SlotSelect_IsOpen(), 1);
    EXPECT_EQ(SlotSelect_Get()->argument, 0);
}

TEST_F(PreGameTest, TheSlotCellsShowHoldersPlayersAndSideMarkers)
{
    Users(1);
    // A console holds a slot and the cell shows that console's primary user, so the local console
    // needs one to be shown as "ann".
    OnlineSession_GetLocalConsole(test_online::Session())->primaryUserIndex = 0;  // ann
    const ONLINECONSOLE* bob = test_online::JoinConsole(u"bob", 1000.0f);
    ASSERT_NE(bob, nullptr);
    OnlineSession_SetActive(test_online::Session());
    // Applies a finished choice for a console directly, without buttons. The console is identified
    // by its address, so a choice can be made for the remote one too.
    const auto take = [](const ONLINECONSOLE* console, int32_t team, int32_t slot, int32_t alternate) {
        PLAYERSELECT_CHOICE choice = {};
        choice.team = static_cast<uint8_t>(team);
        choice.slot = static_cast<uint8_t>(slot);
        choice.alternate = static_cast<uint8_t>(alternate);
        choice.console = *console->GetAddress();
        choice.selected = 1;
        PlayerSelect_ApplyChoice(&choice);
    };
    // Bob holds the away side's third slot in group 0 and the local console the home side's fifth
    // in group 1, so both groups and both sides have a holder to show.
    take(bob, 1, 2, 0);
    take(OnlineSession_GetLocalConsole(test_online::Session()), 0, 4, 1);
    SlotSelect_Open(0);
    const LAYOUT_CALLBACK_TABLE* t = SlotSelect_GetBindTable();
    // The field name takes the kind of cell, the side and the slot. Kind 0 is the group-0 name and
    // kind 1 the position. Kind 2 is the group-1 name, or a number text while nobody holds that
    // slot.
    EXPECT_EQ(Cell(t, SlotSelect_FieldName(0, 1, 2)), std::vector<uint32_t>{PREGAMEINFO_TEXT_NAME});
    Cell(t, SlotSelect_FieldName(0, 1, 2));
    EXPECT_EQ(g_shown[0].name, u"bob");
    // Without a holder the line-up player's name, read from whatever game data the process holds.
    const TEAM_RECORD* away = OverlayTeam_OfSide(1);
    const PLAYER_RECORD* player = away != nullptr ? away->lineup[0][3] : nullptr;
    const std::vector<uint32_t> lineup = Cell(t, SlotSelect_FieldName(0, 1, 3));
    if (player == nullptr) {
        EXPECT_TRUE(lineup.empty()) << "no holder and no line-up player";
    } else {
        EXPECT_EQ(lineup, std::vector<uint32_t>{PREGAMEINFO_TEXT_NAME});
        EXPECT_EQ(g_shown[0].name, PlayerName_FormatFullPlain(player));
    }
    EXPECT_EQ(Cell(t, SlotSelect_FieldName(1, 0, 3)), std::vector<uint32_t>{SLOTSELECT_TEXT_POSITIONS[3]});
    EXPECT_EQ(Cell(t, SlotSelect_FieldName(2, 0, 3)), std::vector<uint32_t>{SLOTSELECT_TEXT_NUMBER});
    Cell(t, SlotSelect_FieldName(2, 0, 4));
    EXPECT_EQ(g_shown[0].name, u"ann") << "a group-1 holder";
    // Side 0 is the home side and lights the right-hand materials; the left-hand ones are hidden
    // until the side changes.
    EXPECT_EQ(Mark(t, u"selection_borderR_mat"), 0xFFFFFFFFu) << "the cursor starts on the home side";
    EXPECT_EQ(Mark(t, u"selection_windowL_mat"), 0u);
    // The icon number counts from 1, so player_icon3 belongs to line-up index 2. It is checked
    // just when that player is missing.
    if (away == nullptr || away->lineup[0][2] == nullptr) {
        EXPECT_EQ(Mark(t, u"player_icon3"), 0u) << "no player: the portrait is hidden";
    }
}

// ---- Pre-game info ----

TEST_F(PreGameTest, AThirdJoinerPushesTheOldestRecordOut)
{
    // The monitor has to follow the session before anybody joins, since the records are filled
    // from its notices.
    PreGameInfo_Start();
    EXPECT_EQ(PreGameInfo_IsActive(), 1);
    EXPECT_EQ(test_online::Session()->GetObserverCount(), 1) << "the monitor follows the session";
    EXPECT_EQ(PreGameInfo_GetRecord(0)->valid, 0);
    {
        // The joiner's name is copied: it may leave the session while the panel still shows it.
        std::u16string first = u"first";
        test_online::JoinConsole(first.c_str(), 1200.0f);
        first = u"XXXXX";
    }
    test_online::JoinConsole(u"second", 1500.0f);
    test_online::JoinConsole(nullptr, 0.0f);  // a console without a user changes nothing
    // Record 0 is the newest joiner and record 1 the one before. The console without a user came
    // last, yet it neither takes a record nor shifts the others.
    EXPECT_EQ(std::u16string(PreGameInfo_GetRecord(0)->name), u"second");
    EXPECT_EQ(std::u16string(PreGameInfo_GetRecord(1)->name), u"first");
    test_online::JoinConsole(u"third", 900.0f);
    // The new joiner moves "second" to record 1 together with its rating, and "first" drops out.
    EXPECT_EQ(std::u16string(PreGameInfo_GetRecord(0)->name), u"third");
    EXPECT_FLOAT_EQ(PreGameInfo_GetRecord(0)->rating, 900.0f);
    EXPECT_EQ(std::u16string(PreGameInfo_GetRecord(1)->name), u"second");
    EXPECT_FLOAT_EQ(PreGameInfo_GetRecord(1)->rating, 1500.0f);
    EXPECT_EQ(PreGameInfo_GetRecord(2), nullptr);
    PreGameInfo_GetMonitor()->OnNotify(USER_ADDED, 0);  // other events are ignored
    PreGameInfo_GetMonitor()->OnNotify(CONSOLE_ADDED, 0);
    EXPECT_EQ(std::u16string(PreGameInfo_GetRecord(0)->name), u"third");
    // Takes the monitor off the session while the session is still open; TearDown closes it
    // afterwards.
    PreGameInfo_Stop();
    EXPECT_EQ(PreGameInfo_IsActive(), 0);
    EXPECT_EQ(test_online::Session()->GetObserverCount(), 0);
}

// Fields 0 to 2 are record 0's name, label and value class, field 3 starts the same three for
// record 1, and fields 6 to 8 describe the session.
TEST_F(PreGameTest, ThePanelsCellsShowTheJoinersAndTheSession)
{
    static const ONLINE_VALUE_CLASS kBands[] = {{0x1001u, 0u, 1000.0f}, {0x2001u, 0u, 2000.0f}};
    OnlineClient_SetValueClasses(kBands, 2);
    PreGameInfo_Start();
    const LAYOUT_CALLBACK_TABLE* t = PreGameInfo_GetBindTable();
    // Read before anybody has joined, so the cell has to check the valid flag and not show an
    // empty name.
    EXPECT_TRUE(Cell(t, PREGAMEINFO_FIELDS[0]).empty()) << "nothing for a record not yet valid";
    test_online::JoinConsole(u"second", 1500.0f);
    EXPECT_EQ(Cell(t, PREGAMEINFO_FIELDS[0]), std::vector<uint32_t>{PREGAMEINFO_TEXT_NAME});
    EXPECT_EQ(Cell(t, PREGAMEINFO_FIELDS[1]), std::vector<uint32_t>{PREGAMEINFO_TEXT_LABEL});
    // 1500 is not below the first bound of 1000 but is below 2000, so the second class gives the
    // text.
    EXPECT_EQ(Cell(t, PREGAMEINFO_FIELDS[2]), std::vector<uint32_t>{0x2001u}) << "1500 lies in the second band";
    EXPECT_TRUE(Cell(t, PREGAMEINFO_FIELDS[3]).empty()) << "record 1 not yet valid";
    EXPECT_EQ(Cell(t, PREGAMEINFO_FIELDS[6]), std::vector<uint32_t>{PREGAMEINFO_TEXT_SESSION});
    EXPECT_EQ(Cell(t, PREGAMEINFO_FIELDS[7]), std::vector<uint32_t>{PREGAMEINFO_TEXT_CONSOLES});
    EXPECT_EQ(Cell(t, PREGAMEINFO_FIELDS[8]), std::vector<uint32_t>{PREGAMEINFO_TEXT_LABEL});
    PreGameInfo_Stop();
}

}  // namespace
