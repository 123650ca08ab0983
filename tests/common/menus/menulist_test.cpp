// The list widget: building from descriptors, cells and number formats, navigation, actions,
// sorting, the layout and what bad data from rosters and league files does to it.
#include "common/code/menus/menulist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/menus/list3d.h"
#include "common/code/menus/liststyle.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/strbuf.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_cues.h"
#include "tools/menus/menuwriters.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/sample_list.h"

namespace {

// ---- A small roster the columns bind to ----

struct ROSTER_ROW {
    const char16_t* name;
    int32_t points;
    float share;
};

// The row count is kept apart from the rows themselves, so that a test can announce a negative, a
// huge or simply a wrong number of rows. For that reason each accessor that reads a row checks its
// index against the vector and not against rowCount.
struct ROSTER {
    std::vector<ROSTER_ROW> rows;
    int32_t rowCount = 0;  // what the row-count binding answers
    int32_t columnActions = 0;
    int32_t setActions = 0;
};
// The bindings call plain functions without a context pointer, so their data has to be reachable
// as a global. SetUp replaces it before each test.
ROSTER g_roster;

int32_t RosterRows() { return g_roster.rowCount; }
// Ids are the build row plus one, which keeps 0 free for "no such row". In the expected orders
// below, 1 is Hawks, 2 Bears, 3 Owls, 4 Foxes and 5 Elks.
uint32_t RosterRowId(int32_t row) { return static_cast<uint32_t>(row) + 1u; }
// A row without data gives the empty handle 0, which a test of bad row counts relies on.
TEXT_HANDLE RosterName(int32_t row)
{
    TEXT_HANDLE h = 0;
    if (row >= 0 && row < static_cast<int32_t>(g_roster.rows.size())) TextHandle_InitFromString(&h, g_roster.rows[row].name, -1);
    return h;
}
int32_t RosterPoints(int32_t row) { return row >= 0 && row < static_cast<int32_t>(g_roster.rows.size()) ? g_roster.rows[row].points : 0; }
float RosterShare(int32_t row) { return row >= 0 && row < static_cast<int32_t>(g_roster.rows.size()) ? g_roster.rows[row].share : 0.0f; }
TEXT_HANDLE Header(const char16_t* text)
{
    TEXT_HANDLE h = 0;
    TextHandle_InitFromString(&h, text, -1);
    return h;
}
TEXT_HANDLE HeaderPts() { return Header(u"PTS"); }
TEXT_HANDLE LabelPts() { return Header(u"Points per game"); }
void ColumnAction() { ++g_roster.columnActions; }
void SetAction() { ++g_roster.setActions; }

// A binding is a function, a word that says how many arguments it takes and from where, and the
// constants for them. LIST_ARG_ROW passes the row being asked about, so one function serves all
// rows.
const LIST_BINDING kRosterRows = {ListFn(&RosterRows), ListArgs(0), {}};
const LIST_BINDING kRosterRowId = {ListFn(&RosterRowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kRosterName = {ListFn(&RosterName), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kRosterPoints = {ListFn(&RosterPoints), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kRosterShare = {ListFn(&RosterShare), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kHeaderPts = {ListFn(&HeaderPts), ListArgs(0), {}};
const LIST_BINDING kLabelPts = {ListFn(&LabelPts), ListArgs(0), {}};
const LIST_BINDING kColumnAction = {ListFn(&ColumnAction), ListArgs(0), {}};
const LIST_BINDING kSetAction = {ListFn(&SetAction), ListArgs(0), {}};

// The rest of the column is zeroed, so each optional binding that a caller doesn't set stays null
// and counts as absent.
LIST_COLUMN Column(uint32_t format, const LIST_BINDING* value)
{
    LIST_COLUMN c{};
    c.format = format;
    c.value = value;
    return c;
}

// Columns: name (text), points (integer), share (float, format 5), the points' header only on
// the third column.
const LIST_COLUMN kName = Column(ListFormat(LIST_KIND_TEXT, 0, 1), &kRosterName);
// The only column with an action of its own. The action test moves between this one and the name
// column to tell the column's action from the set's.
const LIST_COLUMN kPoints = [] {
    LIST_COLUMN c = Column(ListFormat(LIST_KIND_INT, 0, 2), &kRosterPoints);
    c.action1 = &kColumnAction;
    return c;
}();
// The only column with a header text and a long label. It shows that one header is enough for a
// header row, and that the transposed sheet takes its labels from longLabel and not from header.
const LIST_COLUMN kShare = [] {
    LIST_COLUMN c = Column(ListFormat(LIST_KIND_FLOAT, 5, 2), &kRosterShare);
    c.header = &kHeaderPts;
    c.longLabel = &kLabelPts;
    return c;
}();
// The format is written as a raw word here so that a test can check how its fields are read: the
// lowest two hex digits are 0 and the third is 3.
const LIST_COLUMN kCentred = Column(0x000B4300u, &kRosterName);
const LIST_COLUMN kFixed60 = Column(ListFormat(LIST_KIND_TEXT, 0, 1, 60), &kRosterName);
// The tests address columns by their place in this array: 0 name, 1 points, 2 share, 3 centred, 4
// fixed width. A null ends it, so a new column belongs at the end, or the indexes in the tests
// shift.
const LIST_COLUMN* const kRosterColumns[] = {&kName, &kPoints, &kShare, &kCentred, &kFixed60, nullptr};
// An initial sort is a list of column indexes closed by LIST_SORT_END; this one names column 1,
// the points.
const int32_t kSortByPoints[] = {1, LIST_SORT_END};
const int32_t kSortByName[] = {0, LIST_SORT_END};

// Each set shares the same rows, ids and columns and differs only in its sort list and in whether
// it is transposed. A null sort leaves the rows in build order.
LIST_COLUMN_SET Set(const int32_t* sort, int32_t transposed = 0)
{
    return LIST_COLUMN_SET{nullptr, nullptr, &kRosterRows, &kRosterRowId, transposed, &kSetAction, nullptr, nullptr, sort, 0, kRosterColumns};
}
const LIST_COLUMN_SET kPlain = Set(nullptr);
const LIST_COLUMN_SET kSortedByPoints = Set(kSortByPoints);
const LIST_COLUMN_SET kSheet = Set(nullptr, 1);
const LIST_COLUMN_SET* const kPlainSets[] = {&kPlain, nullptr};
const LIST_COLUMN_SET* const kSortedSets[] = {&kSortedByPoints, nullptr};
const LIST_COLUMN_SET* const kSheetSets[] = {&kSheet, nullptr};

LIST_DESCRIPTOR Descriptor(const LIST_COLUMN_SET* const* sets, uint32_t flags)
{
    LIST_DESCRIPTOR d{};
    d.flags = flags;
    d.columnSets = sets;
    return d;
}

// A heap that refuses after a number of allocations.
class FAILING_HEAP : public ZQHEAPINTERFACE {
public:
    FAILING_HEAP() : ZQHEAPINTERFACE(0x4C495354u) {}
    int32_t allowed = 0;
    int32_t live = 0;
    void* Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file, int32_t line) override
    {
        // The count drops on refused calls too, so once the budget is used up every later call
        // fails as well. With allowed at 2, two calls succeed and the third and all after it
        // return null.
        if (allowed-- <= 0) return nullptr;
        ++live;
        return Main_GetGameHeap()->Alloc(size, alignment, mode, file, line);
    }
    void Free(void* block, const char16_t* file, int32_t line) override
    {
        // The balance of live blocks reaches 0 only if each block taken from this heap is also
        // given back to it, rather than to the game heap it forwards to.
        --live;
        Main_GetGameHeap()->Free(block, file, line);
    }
};
// The allocator binding takes no arguments, so it finds the heap through this pointer. It has to
// be set before a list is built with kFailingHeap.
FAILING_HEAP* g_failing = nullptr;
ZQHEAPINTERFACE* FailingHeap() { return g_failing; }
const LIST_BINDING kFailingHeap = {ListFn(&FailingHeap), ListArgs(0), {}};

std::u16string Resolved(TEXT_HANDLE h)
{
    char16_t out[256] = {};
    ZQSTRINGBUFFER buffer(out, 256);
    TextHandle_Resolve(&h, &buffer);
    return out;
}

// The format text's id and its arguments: integers as numbers, texts as what they resolve to.
struct FORMATTED {
    uint32_t id = 0;
    std::vector<int32_t> ints;
    std::vector<std::u16string> texts;
};
// Takes a text handle apart. A handle without a node is a static text and has only an id.
// Otherwise the first node holds the id of the format text and the nodes after it are the
// arguments, in order: 0.4567 in format 5 gives an id and the texts "4", "5" and "6".
FORMATTED Parts(TEXT_HANDLE h)
{
    FORMATTED f;
    const TEXT_NODE* n = TextHandle_GetNode(&h);
    if (n == nullptr) {
        f.id = TextHandle_GetStaticId(&h);
        return f;
    }
    // The lowest bit is cleared here but may be set in a static id, so the tests set it on both
    // sides before they compare.
    f.id = n->payload & ~1u;
    for (n = n->next; n != nullptr; n = n->next) {
        if (n->kind == TEXT_NODE_INT) f.ints.push_back(static_cast<int32_t>(n->payload));
        if (n->kind == TEXT_NODE_NESTED || n->kind == TEXT_NODE_LITERAL) {
            TEXT_HANDLE inner = n->payload;
            // The payload means different things by kind. For a literal it is the address of the
            // characters, of which one is taken; for a nested text it is itself a handle and has
            // to be resolved.
            f.texts.push_back(n->kind == TEXT_NODE_LITERAL ? std::u16string(reinterpret_cast<const char16_t*>(n->payload), 1) : Resolved(inner));
        }
    }
    return f;
}

class MenuListTest : public MenuFixture {
protected:
    // The text pool is set up before any list is built, because names and headers become text
    // nodes. The roster, the sample list and the cue counts are reset here too, since all of them
    // are shared between tests.
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        g_roster = ROSTER{};
        // Three rows share 12 points, so a sort by points also shows how ties are ordered.
        g_roster.rows = {{u"Hawks", 12, 0.25f}, {u"Bears", 30, 0.5f}, {u"Owls", 12, 0.75f}, {u"Foxes", 21, 0.1f}, {u"Elks", 12, 0.3f}};
        g_roster.rowCount = 5;
        MenuList_Reset(&list);
        SampleList() = SAMPLE_LIST_STATE{};
        MENU_CUE_BANK::Clear();
    }
    void TearDown() override
    {
        // The list still holds text handles, so it is cleared while the pool they came from
        // exists.
        MenuList_Clear(&list);
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
    // Builds without a controller, which is enough for the flat list. The default height has room
    // for all five roster rows; tests that need scrolling pass a smaller bottom.
    void Build(const LIST_DESCRIPTOR* d, float bottom = 440.0f) { MenuList_InitFromDescriptor(&list, d, nullptr, 0.0f, 640.0f, 0.0f, bottom); }
    // The ids from top to bottom as the list now shows them, which makes the effect of a sort
    // visible.
    std::vector<uint32_t> RowIds()
    {
        std::vector<uint32_t> ids;
        for (int32_t r = 0; r < list.rows; ++r) ids.push_back(MenuList_GetRowId(&list, r));
        return ids;
    }
    // Counts the plays of the cursor sound since the cue bank was last cleared, so the tests
    // expect running totals and not the sounds of the last move alone.
    static uint32_t Moves() { return MENU_CUE_BANK::Plays(u"Ambient: Menu Move Cursor"); }

    MENU_CUE_BANK cues;
    MENU_LIST list;
};

// Transposing turns the five columns into five rows, each with a label cell and a value cell. The
// label column is frozen, so the cursor opens on column 1.
TEST_F(MenuListTest, BuildCases)
{
    struct CASE {
        const char* what;
        const LIST_COLUMN_SET* const* sets;
        uint32_t flags;
        int32_t rows, columns, cursorColumn, frozen;
        bool header;
    };
    const CASE cases[] = {
        {"an initial sort on the points opens on that column", kSortedSets, LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR, 5, 5, 1, 0, true},
        {"a plain set opens on its first column", kPlainSets, LIST_DESC_ROW_CURSOR, 5, 5, 0, 0, true},
        {"a transposed set of five columns: five rows of two cells", kSheetSets, LIST_DESC_ROW_CURSOR, 5, 2, 1, 1, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const LIST_DESCRIPTOR d = Descriptor(c.sets, c.flags);
        Build(&d);
        EXPECT_EQ(list.rows, c.rows);
        EXPECT_EQ(list.columns, c.columns);
        EXPECT_EQ(list.cursorColumn, c.cursorColumn);
        EXPECT_EQ(list.frozenColumns, c.frozen);
        EXPECT_EQ((list.flags & MENU_LIST_HEADER) != 0, c.header) << "a header text only on the third column still makes a header row";
        MenuList_Clear(&list);
    }
    // The sorted build: points ascending, equal points in build order.
    const LIST_DESCRIPTOR sorted = Descriptor(kSortedSets, LIST_DESC_ROW_CURSOR);
    Build(&sorted);
    // The points are 12, 30, 12, 21 and 12, so ids 1, 3 and 5 come first as ties, then 4 with 21
    // and 2 with 30.
    EXPECT_EQ(RowIds(), (std::vector<uint32_t>{1, 3, 5, 4, 2}));
    EXPECT_NE(list.flags & MENU_LIST_SORTED, 0u);
    // The sheet's labels come from the long labels, the values from the columns.
    MenuList_Clear(&list);
    const LIST_DESCRIPTOR sheet = Descriptor(kSheetSets, LIST_DESC_ROW_CURSOR);
    Build(&sheet);
    // Row 2 of the sheet is the third column of the set, kShare. Its header would have read "PTS".
    EXPECT_EQ(Resolved(MenuList_GetCell(&list, 2, 0)->text), u"Points per game");
    EXPECT_EQ(MenuList_GetCell(&list, 2, 1)->column, &kShare);
}

TEST_F(MenuListTest, FixedWidthsAndTheCentredFormatWord)
{
    const LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR);
    Build(&d);
    const LIST_CELL* centred = MenuList_GetCell(&list, 0, 3);
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->column->format & 15u, 0u) << "kind 0, a text";
    EXPECT_EQ((centred->column->format >> 4) & 15u, 0u);
    EXPECT_EQ((centred->column->format >> 8) & 15u, 3u) << "centred";
    // The column index counts from 0, so 3 is kCentred and 4 is kFixed60.
    EXPECT_FLOAT_EQ(MenuList_GetColumnWidth(&list, 3), 180.0f);
    EXPECT_FLOAT_EQ(MenuList_GetColumnWidth(&list, 4), 60.0f) << "fixed 60, no margins";
    EXPECT_FLOAT_EQ(MenuList_GetColumnWidth(&list, 5), 0.0f) << "past the columns";
}

TEST_F(MenuListTest, RefreshKeepsTheCursorClampedToTheRowsLeft)
{
    const LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR);
    Build(&d);
    MenuList_SetCursor(&list, 4);
    MenuList_SetCursorColumn(&list, 2);
    // Only the binding's answer changes; the list still has five rows until the refresh asks
    // again.
    g_roster.rowCount = 2;
    MenuList_Refresh(&list);
    EXPECT_EQ(list.rows, 2);
    EXPECT_EQ(list.cursorRow, 1) << "on the new last row";
    EXPECT_EQ(list.cursorColumn, 2);
    // With descriptor flag 0x100 the cursor column goes back to the first scrolled column.
    const LIST_DESCRIPTOR keepNot = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR | LIST_DESC_KEEP_NO_CURSOR);
    MenuList_Clear(&list);
    g_roster.rowCount = 5;
    Build(&keepNot);
    MenuList_SetCursor(&list, 4);
    MenuList_SetCursorColumn(&list, 2);
    g_roster.rowCount = 2;
    MenuList_Refresh(&list);
    EXPECT_EQ(list.cursorRow, 1);
    // Nothing is frozen in this set, so the first scrolled column is 0. The flag affects the
    // column only: the row is clamped to 1 as before.
    EXPECT_EQ(list.cursorColumn, 0);
}

// Format 0 cuts the fraction, so 7.9 gives 7. Format 1 multiplies by a hundred, 0.25 to 25, and
// format 3 by four, 10 to 40. The sign in format 3 lies in the choice of text, as -10 also passes
// 40. Format 8 passes 3 for both 3.3 and 3.2 and again tells them apart by the text.
TEST_F(MenuListTest, NumberFormats)
{
    struct CASE {
        int32_t format;
        float value;
        uint32_t id;
        std::vector<int32_t> ints;
        std::vector<std::u16string> texts;
    };
    const CASE cases[] = {
        {5, 0.4567f, 0x79E9FEF8u, {}, {u"4", u"5", u"6"}},
        {5, 1.0f, 0x83725620u, {}, {}},
        {5, -0.2f, 0x19C62A02u, {}, {}},
        {8, 3.3f, 0x41E414B2u, {3}, {}},
        {8, 3.2f, 0x103CDAF2u, {3}, {}},
        {0, 7.9f, 0x103CDAF2u, {7}, {}},
        {1, 0.25f, 0xFA9E8D70u, {25}, {}},
        {3, 10.0f, 0x47AD2BE1u, {40}, {}},
        {3, -10.0f, 0x4051D6EEu, {40}, {}},
        {12, 5.0f, 0x13DB3C54u, {}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " value " << c.value);
        TEXT_HANDLE h = MenuList_FormatNumber(c.format, c.value);
        const FORMATTED f = Parts(h);
        // Setting the lowest bit on both sides lets a static id and the id from a node compare
        // equal.
        EXPECT_EQ(f.id | 1u, c.id | 1u);
        EXPECT_EQ(f.ints, c.ints);
        EXPECT_EQ(f.texts, c.texts);
        // A number with arguments is a chain of nodes from the pool, so the caller has to release
        // the handle it was given.
        TextHandle_Release(&h);
    }
}

// Descending is the exact mirror of ascending, ties included. A sort that kept ties in build order
// both ways would give 2, 4, 1, 3, 5 instead of 2, 4, 5, 3, 1.
TEST_F(MenuListTest, EqualKeysKeepBuildOrderAscendingAndReverseDescending)
{
    const LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR);
    Build(&d);
    MenuList_SortByColumn(&list, 1, 0);
    EXPECT_EQ(RowIds(), (std::vector<uint32_t>{1, 3, 5, 4, 2})) << "twelve points thrice, in build order";
    MenuList_SortByColumn(&list, 1, 1);
    EXPECT_EQ(RowIds(), (std::vector<uint32_t>{2, 4, 5, 3, 1})) << "and reversed descending";
    // Equal texts: one name for every row.
    for (ROSTER_ROW& r : g_roster.rows) r.name = u"Same";
    // The names were changed in the roster only; the refresh makes the list read them again before
    // the sort compares them.
    MenuList_Refresh(&list);
    MenuList_SortByColumn(&list, 0, 0);
    EXPECT_EQ(RowIds(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    MenuList_SortByColumn(&list, 0, 1);
    EXPECT_EQ(RowIds(), (std::vector<uint32_t>{5, 4, 3, 2, 1}));
    // A negative column flips the direction; out of range changes nothing.
    MenuList_SortByColumn(&list, -1, 1);
    // Column -1 with descending set means column 1 ascending, hence the same order as the first
    // sort of this test. Column 0 can't be flipped this way, since it has no negative.
    EXPECT_EQ(RowIds(), (std::vector<uint32_t>{1, 3, 5, 4, 2}));
    MenuList_SortByColumn(&list, 9, 0);
    // Column 9 is past the five columns, so the sort column stays at 1.
    EXPECT_EQ(list.sortColumn, 1);
}

TEST_F(MenuListTest, TheSameHeaderTwiceSortsDescendingThenAscending)
{
    const LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR);
    Build(&d);
    MenuList_SetCursor(&list, 3);
    MenuList_SetCursorColumn(&list, 1);
    // A first sort by a column goes descending and a repeat on the same column turns it round. The
    // cursor stood on row 3 and goes back to the top with the sort.
    MenuList_SortByCursorColumn(&list);
    EXPECT_EQ(list.sortDescending, 1);
    EXPECT_EQ(MenuList_GetRowId(&list, 0), 2u) << "thirty points first";
    EXPECT_EQ(list.cursorRow, 0);
    MenuList_SortByCursorColumn(&list);
    EXPECT_EQ(list.sortDescending, 0);
    // Ascending, the row with thirty points is the last of the five.
    EXPECT_EQ(MenuList_GetRowId(&list, 4), 2u);
    // The header of the sort column carries the direction.
    MenuList_SetCursorColumn(&list, 2);
    // The sort has to move to column 2 because it is the only one with a header text to decorate.
    MenuList_SortByCursorColumn(&list);
    TEXT_HANDLE h = MenuList_GetHeaderText(&list, 2);
    const FORMATTED decorated = Parts(h);
    EXPECT_EQ(decorated.id | 1u, 0x530A8C8Du) << "style 0 decorates headers";
    // The header text is handed over to the caller, who releases it after taking it apart.
    TextHandle_Release(&h);
}

TEST_F(MenuListTest, CursorMovesAndTheirSounds)
{
    const LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR);
    Build(&d);
    MenuList_CursorUp(&list);
    EXPECT_EQ(list.cursorRow, 0);
    EXPECT_EQ(Moves(), 0u) << "up on row 0 stays silent";
    MenuList_CursorDown(&list);
    MenuList_CursorDown(&list);
    EXPECT_EQ(list.cursorRow, 2);
    EXPECT_EQ(Moves(), 2u);
    // From row 2 only two of the five moves have somewhere to go, to rows 3 and 4. That makes four
    // sounds in total, with three silent moves at the end.
    for (int32_t i = 0; i < 5; ++i) MenuList_CursorDown(&list);
    EXPECT_EQ(list.cursorRow, 4);
    EXPECT_EQ(Moves(), 4u) << "down on the last row stays silent";
    // The second argument asks for the sound. Both calls move the cursor, from column 0 to 2, but
    // the total only rises from 4 to 5.
    MenuList_CursorRight(&list, 1);
    MenuList_CursorRight(&list, 0);
    EXPECT_EQ(list.cursorColumn, 2);
    EXPECT_EQ(Moves(), 5u) << "only the move asked to sound";
    // Locked rows do not move.
    MenuList_SetLocked(&list, 1);
    MenuList_CursorUp(&list);
    EXPECT_EQ(list.cursorRow, 4);
}

TEST_F(MenuListTest, WithoutARowCursorUpAndDownScrollAndTheWheelSoundsEvenAtTheTop)
{
    // The row count has to be set before the build, which is when the sample list is asked for it.
    // Sixty rows don't fit into a height of 200, so there is something to scroll.
    SampleList().rows = 60;
    Build(&kSampleListDescriptor, 200.0f);
    ASSERT_LT(list.visibleRows, 60);
    // A positive amount scrolls towards the top. One unit is three rows: the later call with -1
    // takes the top row from 0 to 3 and the cursor row with it.
    MenuList_ScrollBy(&list, 1.0f);
    EXPECT_EQ(list.topRow, 0);
    EXPECT_EQ(Moves(), 1u) << "a row-cursor list plays the move even at its top";
    MenuList_ScrollBy(&list, -1.0f);
    EXPECT_EQ(list.topRow, 3);
    EXPECT_EQ(list.cursorRow, 3);
    // Without a row cursor the rows scroll.
    MenuList_SetRowCursor(&list, 0);
    // Both cursors are switched off, so that up and down no longer have a cursor to move.
    MenuList_SetCellCursor(&list, 0);
    MenuList_CursorDown(&list);
    // One step scrolls by one row, not by the three of the wheel. The cursor row keeps its old
    // value of 3 meanwhile, and two steps up then bring the top row from 4 to 2.
    EXPECT_EQ(list.topRow, 4);
    EXPECT_EQ(list.cursorRow, 3);
    MenuList_CursorUp(&list);
    MenuList_CursorUp(&list);
    EXPECT_EQ(list.topRow, 2);
}

TEST_F(MenuListTest, OneColumnSetDoesNotRebuildOnNextOrPrevious)
{
    const LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR);
    Build(&d);
    // The address of the cells stands in for "not rebuilt": the switch has to return 0 and leave
    // the same block in place.
    LIST_CELL* before = list.cells;
    EXPECT_EQ(MenuList_NextColumnSet(&list), 0);
    EXPECT_EQ(MenuList_PrevColumnSet(&list), 0);
    EXPECT_EQ(list.cells, before) << "not rebuilt";
    // Three sets wrap both ways.
    MenuList_Clear(&list);
    Build(&kSampleListDescriptor);
    // The sample has three sets. Previous from set 0 wraps to 2, and next from 2 wraps back to 0.
    EXPECT_EQ(MenuList_PrevColumnSet(&list), 1);
    EXPECT_EQ(MenuList_GetColumnSetIndex(&list), 2);
    EXPECT_EQ(MenuList_NextColumnSet(&list), 1);
    EXPECT_EQ(MenuList_GetColumnSetIndex(&list), 0);
    // Each of the two switches calls the refreshed binding once; the first build doesn't.
    EXPECT_EQ(SampleList().refreshed, 2);
}

TEST_F(MenuListTest, ActionsRunDescriptorSetAndColumnAndRefreshWhenAsked)
{
    LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR | LIST_DESC_REFRESH_AFTER_ACTION);
    // The sample's counter is borrowed to see whether a refresh followed the action.
    d.refreshed = &sample_list::kRefreshed;
    Build(&d);
    MenuList_SetCursorColumn(&list, 1);
    EXPECT_EQ(MenuList_HasAction1(&list), 1);
    EXPECT_EQ(MenuList_HasAction2(&list), 0);
    // One call runs the action of the set and then has the cursor column's action counted as well,
    // so both counters stand at 1.
    EXPECT_EQ(MenuList_RunAction1(&list), 1);
    EXPECT_EQ(g_roster.setActions, 1);
    EXPECT_EQ(g_roster.columnActions, 1) << "the points column's own action";
    EXPECT_EQ(SampleList().refreshed, 1) << "refreshed after the action";
    EXPECT_EQ(MenuList_RunAction2(&list), 0) << "nothing bound";
    MenuList_SetCursorColumn(&list, 0);
    MenuList_RunAction1(&list);
    EXPECT_EQ(g_roster.columnActions, 1) << "the name column has none";
}

TEST_F(MenuListTest, TheCellCursorHighlightsTheWholeRowAndColumn)
{
    const LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR | LIST_DESC_COLUMN_CURSOR);
    Build(&d);
    // Asking for a row cursor and a column cursor together is what turns the cell cursor on.
    ASSERT_NE(list.flags & MENU_LIST_CELL_CURSOR, 0u);
    MenuList_SetCursor(&list, 2);
    MenuList_SetCursorColumn(&list, 1);
    for (int32_t r = 0; r < list.rows; ++r) {
        for (int32_t c = 0; c < list.columns; ++c) {
            // The highlight is a cross and not a single cell: with the cursor at 2,1 it covers
            // nine of the 25 cells, five in the row and five in the column with one shared. The
            // list is focused after a build without being told.
            EXPECT_EQ(MenuList_IsCellHighlighted(&list, r, c), r == 2 || c == 1 ? 1 : 0) << r << "," << c;
        }
    }
    MenuList_SetFocused(&list, 0);
    EXPECT_EQ(MenuList_IsCellHighlighted(&list, 2, 1), 0) << "only a focused list highlights";
}

// A screen that draws a cell itself gets the cell's look on its own text object: the alignment
// by the format's code, the rectangle as its limits, the colour and outline of the highlight.
TEST_F(MenuListTest, ACellsGameTextTakesItsAlignmentRectangleAndHighlight)
{
    const LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR);
    Build(&d);
    MenuList_SetFocused(&list, 1);
    MenuList_SetCursor(&list, 1);
    LIST_CELL* centred = MenuList_GetCell(&list, 0, 3);
    LIST_CELL* left = MenuList_GetCell(&list, 0, 0);
    ASSERT_NE(centred, nullptr);
    ASSERT_NE(left, nullptr);
    // Two colours that differ are written straight into the cell, so the result shows which of
    // them was taken.
    centred->colour = 0xFF102030u;
    centred->highlightColour = 0xFFA0B0C0u;
    struct CASE {
        LIST_CELL* cell;
        int32_t row, mode, alignment;
        uint32_t colour;
    };
    const CASE cases[] = {
        {centred, 0, 0, 2, 0xFF102030u},
        {centred, 1, 1, 2, 0xFFA0B0C0u},  // the cursor's row
        {left, 0, 0, 0, left->colour},
    };
    for (const CASE& c : cases) {
        // The cell comes from row 0 in every case. Whether it takes its highlight colour follows
        // from the context row and the mode set here, not from where the cell lies, so a caller
        // has to set the context first.
        list.contextRow = c.row;
        list.contextColumn = 3;
        GAMETEXT t;
        MenuList_SetupCellGameText(&t, &list, c.cell, 100.0f, 50.0f, 30.0f, 180.0f, c.mode);
        EXPECT_EQ(t.alignment, c.alignment) << c.row;
        EXPECT_EQ(t.colour, c.colour) << c.row;
        EXPECT_EQ(t.printMode, c.mode);
        EXPECT_FLOAT_EQ(t.left, 100.0f);
        // The rectangle is given as a corner, a height and a width: 100 plus the width of 180
        // gives the right limit.
        EXPECT_FLOAT_EQ(t.right, 280.0f);
        EXPECT_FLOAT_EQ(t.bottom - t.top, 30.0f);
        EXPECT_FLOAT_EQ(t.pen[0], 100.0f);
        EXPECT_FLOAT_EQ(t.pen[1], t.top);
        EXPECT_FLOAT_EQ(t.pen[2], 20.0f);
    }
    GAMETEXT untouched;
    // A null cell and a null text object are each passed once. The first must leave the text as it
    // was constructed; the second only has to return, as do the two null calls at the end.
    MenuList_SetupCellGameText(&untouched, &list, nullptr, 0.0f, 0.0f, 10.0f, 10.0f, 1);
    MenuList_SetupCellGameText(nullptr, &list, left, 0.0f, 0.0f, 10.0f, 10.0f, 1);
    EXPECT_EQ(untouched.printMode, 0) << "no cell: nothing set";
    GameText_SetFromHandle(&untouched, nullptr);
    GameText_SetFromHandle(nullptr, &left->text);
}

TEST_F(MenuListTest, LayoutBarsAndSides)
{
    // All rows fit: no bar, but style 0 reserves its width on the right.
    const LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR);
    Build(&d);
    EXPECT_EQ(list.visibleRows, 5);
    EXPECT_EQ(list.vbarShown, 0);
    // The right side gives up 2 and the bar's 15 even though no bar is shown, so the columns keep
    // their places when the rows outgrow the list.
    EXPECT_FLOAT_EQ(list.contentRight, 640.0f - 2.0f - 15.0f);
    // Style 1 keeps its bar on the left.
    MenuList_Clear(&list);
    SampleList().rows = 60;
    LIST_DESCRIPTOR left = kSampleListDescriptor;
    // The style index lives in the descriptor's flags from LIST_DESC_STYLE_SHIFT up. The change is
    // made on a copy, as the sample descriptor is shared by other tests.
    left.flags |= 1u << LIST_DESC_STYLE_SHIFT;
    Build(&left, 200.0f);
    EXPECT_EQ(list.styleIndex, 1);
    EXPECT_EQ(list.vbarShown, 1);
    EXPECT_FLOAT_EQ(list.contentLeft, 15.0f);
    // A row that ends exactly at the content bottom does not fit.
    MenuList_Clear(&list);
    SampleList().rows = 10;
    const float rowHeight = ListStyle_Get(0)->rowHeight, gap = ListStyle_Get(0)->rowGap;
    // The bottom is placed where the third row ends: three row heights and the two gaps between
    // them. The third row touches the limit, so only two count as visible.
    MenuList_InitFromDescriptor(&list, &kSampleListDescriptor, nullptr, 0.0f, 640.0f, 0.0f, 4.0f + 3 * rowHeight + 2 * gap);
    EXPECT_EQ(list.visibleRows, 2);
}

TEST_F(MenuListTest, ThePopupShowsFromHalfASecondAndIsGoneAfterThreeAndAHalf)
{
    const struct {
        float t, opacity;
    } cases[] = {{0.0f, 0.0f}, {0.49f, 0.0f}, {0.75f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {3.0f, 1.0f}, {3.25f, 0.5f}, {3.5f, 0.0f}, {5.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(ListPopup_Opacity(c.t), c.opacity, 1e-5f) << c.t;
}

TEST_F(MenuListTest, BadRowCountsBindingsAndIndexesGiveEmptyAnswers)
{
    // A count beyond LIST_MAX_ROWS is refused as a whole and not cut down to the limit, so one row
    // too many gives an empty list.
    const struct {
        int32_t rows;
        int32_t expected;
    } counts[] = {{-5, 0}, {0, 0}, {1 << 30, 0}, {LIST_MAX_ROWS + 1, 0}, {3, 3}};
    const LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR);
    for (const auto& c : counts) {
        g_roster.rowCount = c.rows;
        Build(&d);
        EXPECT_EQ(list.rows, c.expected) << c.rows;
        EXPECT_EQ(list.cursorRow, 0);
        MenuList_Clear(&list);
    }
    g_roster.rowCount = 3;  // more rows than the roster: the bindings answer empty values
    // The count still says three rows while only one has data. The list builds all three, and rows
    // 1 and 2 get the empty values of the accessors.
    g_roster.rows.resize(1);
    Build(&d);
    // Row 3 and column 5 are the first indexes past the end, where a check that is off by one
    // would show.
    EXPECT_EQ(MenuList_GetCell(&list, 3, 0), nullptr);
    EXPECT_EQ(MenuList_GetCell(&list, 0, 5), nullptr);
    EXPECT_EQ(MenuList_GetCell(&list, -1, 0), nullptr);
    EXPECT_EQ(MenuList_GetRowId(&list, 7), 0u);
    EXPECT_EQ(MenuList_GetCell(&list, 2, 0)->text, 0u);
    // A null binding gives the zero of its kind: 0, an empty text, 0.0 or "not run".
    EXPECT_EQ(MenuList_CallBinding(&list, nullptr), 0u);
    EXPECT_EQ(MenuList_CallTextBinding(&list, nullptr), 0u);
    EXPECT_EQ(MenuList_CallFloatBinding(&list, nullptr), 0.0f);
    EXPECT_EQ(MenuList_CallActionBinding(&list, nullptr), 0);
    // The number of arguments is stored from bit 16 up, so this word claims five.
    const LIST_BINDING five = {ListFn(&RosterRows), 5u << 16, {}};
    EXPECT_EQ(MenuList_CallActionBinding(&list, &five), 0) << "more than four arguments is absent";
    // The generic bindings: a constant through the identity, a text id as its static text.
    const LIST_BINDING identity = {ListFn(&Binding_Identity), ListArgs(1, LIST_ARG_CONSTANT), {77u}};
    EXPECT_EQ(MenuList_CallBinding(&list, &identity), 77u);
    const LIST_BINDING text = {ListFn(&Binding_TextFromId), ListArgs(1, LIST_ARG_CONSTANT), {0x660B4D8Cu}};
    // The binding sets the lowest bit, which marks the word as a static text: an id ending in 8C
    // comes back ending in 8D.
    EXPECT_EQ(MenuList_CallTextBinding(&list, &text), 0x660B4D8Du);
    // Source 10 on a list without rows gives 0.
    MenuList_Clear(&list);
    // The plus sign turns the lambda into a plain function pointer, the form the other bindings
    // give to ListFn.
    const LIST_BINDING rowId = {ListFn(+[](uint32_t id) { return id + 1000u; }), ListArgs(1, LIST_ARG_ROW_ID), {}};
    // The function is still called on an empty list, with an id of 0; a call that was skipped
    // would give 0 and not 1000.
    EXPECT_EQ(MenuList_CallBinding(&list, &rowId), 1000u);
}

TEST_F(MenuListTest, AnAllocationFailureLeavesTheListEmpty)
{
    FAILING_HEAP heap;
    g_failing = &heap;
    LIST_DESCRIPTOR d = Descriptor(kPlainSets, LIST_DESC_ROW_CURSOR);
    d.allocator = &kFailingHeap;
    // Each budget makes the build fail at a different allocation, from the first to the sixth.
    // Whatever had been allocated by then, the list has to end up without rows or cells.
    for (int32_t allowed = 0; allowed < 6; ++allowed) {
        heap.allowed = allowed;
        Build(&d);
        EXPECT_EQ(list.rows, 0) << allowed;
        EXPECT_EQ(list.cells, nullptr);
        // Drawing and moving the cursor have to cope with a list that never got its cells.
        MenuList_Draw(&list);
        MenuList_CursorDown(&list);
        MenuList_Clear(&list);
        EXPECT_EQ(heap.live, 0) << "everything went back to its heap";
    }
    heap.allowed = 100;
    // The same list object builds normally after six failed attempts, so a failure leaves nothing
    // behind that blocks the next build.
    Build(&d);
    EXPECT_EQ(list.rows, 5);
    // The list is cleared here and not left to TearDown, because the heap its blocks came from is
    // a local of this test and is gone by then.
    MenuList_Clear(&list);
    EXPECT_EQ(heap.live, 0);
    g_failing = nullptr;
}

}  // namespace

namespace {

// The 3D view takes its frame time from a controller, so this fixture starts a page before each
// test. The definition is a member and therefore outlasts the page that was started from it.
class MenuList3DTest : public MenuListTest {
protected:
    void SetUp() override
    {
        MenuListTest::SetUp();
        ASSERT_GE(Start(&root), 0);
    }
    MENU_DEFINITION root = Definition(u"Root");
};

TEST_F(MenuList3DTest, TheWaveMovesToTheNewRowAndSettlesWithin21Frames)
{
    SampleList().rows = 12;
    LIST_DESCRIPTOR d = kSampleListDescriptor;
    d.flags |= LIST_DESC_ACCENT;
    MenuList_InitFromDescriptor(&list, &d, Controller(), 0.0f, 640.0f, 0.0f, 440.0f);
    ASSERT_EQ(list.view3d.enabled, 1);
    // The frame time is fixed by hand, which makes the number of frames below exact.
    Controller()->frameTime = 1.0f / 60.0f;
    // Thirty steps let the movement of the opening finish, so that what follows measures the
    // change of row alone.
    for (int32_t i = 0; i < 30; ++i) MenuList3D_Animate(&list);
    MenuList_CursorDown(&list);
    int32_t settledAt = -1;
    for (int32_t frame = 1; frame <= 30 && settledAt < 0; ++frame) {
        MenuList3D_Animate(&list);
        if (list.view3d.rowBlend == 0.0f) settledAt = frame;
        // While the wave runs, previousRow names the row it comes from; once settled it takes the
        // value of the new row.
        if (frame == 1) {
            EXPECT_EQ(list.view3d.previousRow, 0);
            EXPECT_EQ(list.view3d.row, 1);
        }
    }
    // The blend starts at 1 and is multiplied by 0.8 each frame. After 20 frames it is about
    // 0.0115, still above the limit; after 21 it is about 0.0092 and becomes exactly 0, so the
    // test can compare with 0.0f.
    EXPECT_EQ(settledAt, 21) << "0.8 a frame, then 0 below 0.01";
    EXPECT_EQ(list.view3d.previousRow, 1);
    // Settled, the pitches swell the cursor row and keep their sum.
    float pitch[LIST_3D_MAX_ROWS];
    const int32_t g = MenuList3D_RowPitches(&list, pitch, LIST_3D_MAX_ROWS);
    // Row 4 is read below, so at least five pitches are needed.
    ASSERT_GT(g, 4);
    const float base = MenuList_GetRowHeight(&list, 0) + ListStyle_Get(0)->rowGap;
    float sum = 0.0f;
    for (int32_t r = 0; r < g; ++r) sum += pitch[r];
    // What the cursor row gains the other rows give up, so the rows together take the same height
    // as in the flat list.
    EXPECT_NEAR(sum, base * static_cast<float>(g), 1e-3f);
    EXPECT_GT(pitch[1], pitch[0]);
    EXPECT_GT(pitch[1], pitch[4]);
}

TEST_F(MenuList3DTest, StylesOneAndTwoNeverTakeThe3DPath)
{
    for (uint32_t style : {0u, 1u, 2u}) {
        LIST_DESCRIPTOR d = kSampleListDescriptor;
        // The accent flag is set for every style, which leaves the style as the only reason for
        // the 3D view to be on or off.
        d.flags |= LIST_DESC_ACCENT | (style << LIST_DESC_STYLE_SHIFT);
        MenuList_InitFromDescriptor(&list, &d, Controller(), 0.0f, 640.0f, 0.0f, 440.0f);
        EXPECT_EQ(list.view3d.enabled, style == 0 ? 1 : 0) << style;
        EXPECT_EQ(MenuList3D_Draw(&list), 0) << "no cell plates loaded here, or not a 3D style: drawn flat";
        MenuList_Clear(&list);
    }
}

}  // namespace

namespace {

// The 3D path over the sample's cell plates.
class MenuList3DDrawTest : public MenuList3DTest {
protected:
    // The base fixture starts the page first, then the archive with the cell plates is loaded.
    // With the plates in place MenuList3D_Draw returns 1 for style 0, where the tests without them
    // get 0.
    void SetUp() override
    {
        MenuList3DTest::SetUp();
        ASSERT_TRUE(engine.Load(MenuSample_ListScenesArchive(), 0x715B0001u));
    }
    LAYOUT_TEST_ENGINE engine;
};

TEST_F(MenuList3DDrawTest, CompactModeDrawsTheSecondOfSixColumnsWhiteAndEveryOtherCellBlack)
{
    // Two column descriptors take turns in six places. Columns 1, 3 and 5 are the same descriptor,
    // so only the position can make column 1 stand out.
    const LIST_COLUMN* const six[] = {&kName, &kPoints, &kName, &kPoints, &kName, &kPoints, nullptr};
    const LIST_COLUMN_SET set = {nullptr, nullptr, &kRosterRows, &kRosterRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, six};
    const LIST_COLUMN_SET* const sets[] = {&set, nullptr};
    LIST_DESCRIPTOR d = Descriptor(sets, LIST_DESC_ROW_CURSOR);
    MenuList_InitFromDescriptor(&list, &d, Controller(), 0.0f, 640.0f, 0.0f, 440.0f);
    ASSERT_EQ(list.view3d.enabled, 1);
    EXPECT_EQ(MenuList3D_Draw(&list), 1) << "style 0 with its plates loaded draws in 3D";
    EXPECT_EQ(MenuList_GetCell(&list, 0, 0)->colour, ListStyle_Get(0)->cellColour) << "not compact: the cells keep their colours";
    MenuList_Clear(&list);
    // Compact: style index bits non-zero; index 3 has no built-in record, so style 0 draws it.
    d.flags |= 3u << LIST_DESC_STYLE_SHIFT;
    MenuList_InitFromDescriptor(&list, &d, Controller(), 0.0f, 640.0f, 0.0f, 440.0f);
    ASSERT_EQ(list.view3d.enabled, 1);
    ASSERT_EQ(MenuList3D_Draw(&list), 1);
    // More than two columns and rows have to be visible, or the loop might not meet a black cell
    // on both sides of the white one.
    ASSERT_GT(list.visibleColumns, 2);
    ASSERT_GT(list.visibleRows, 2);
    for (int32_t r = 0; r < list.visibleRows; ++r) {
        for (int32_t c = 0; c < list.visibleColumns; ++c) {
            const LIST_CELL* cell = MenuList_GetCell(&list, r, c);
            EXPECT_EQ(cell->colour, c == 1 ? 0xFFFFFFFFu : 0xFF000000u) << r << "," << c;
            // The highlight colour is set to match, so the cursor row's text looks like that of
            // the other rows.
            EXPECT_EQ(cell->highlightColour, cell->colour);
        }
    }
}

}  // namespace

namespace {

TEST_F(MenuList3DTest, TheBannersShowTheSetTitleEveryFrameWithoutKeepingAReferenceEachTime)
{
    static const LIST_BINDING title = {ListFn(+[]() { return Header(u"Season leaders"); }), ListArgs(0), {}};
    // The set is a copy of kPlain with a title added; the second set in the list is kPlain itself,
    // which makes two for the banner mode.
    LIST_COLUMN_SET set = kPlain;
    set.title = &title;
    const LIST_COLUMN_SET* const sets[] = {&set, &kPlain, nullptr};
    const LIST_DESCRIPTOR d = Descriptor(sets, LIST_DESC_ROW_CURSOR);
    // The free nodes are counted before the list exists, so that the check at the end covers its
    // cells and the banner as well.
    const uint32_t before = TextPool_FreeCount();
    MenuList_InitFromDescriptor(&list, &d, Controller(), 0.0f, 640.0f, 0.0f, 440.0f);
    // The title binding builds a new text each time it is called. One reference kept per frame
    // would leave 300 texts in the pool by the end.
    for (int32_t frame = 0; frame < 300; ++frame) MenuList_Update(&list, Controller());
    EXPECT_EQ(Resolved(*Menu_GetBannerText(Controller())), u"Season leaders");
    EXPECT_EQ(Menu_GetBannerMode(Controller()), 2) << "the mode is the number of column sets";
    // The banner holds a text of its own, so it has to be emptied too before the pool can be full
    // again.
    Menu_SetBannerText(Controller(), 0);
    MenuList_Clear(&list);
    EXPECT_EQ(TextPool_FreeCount(), before) << "every node went back to the pool";
}

}  // namespace

namespace {

// Both ends belong to the band: 0.3 and 1.33 show it, 0.29 and 1.34 don't.
TEST(MenuList3DFigures, TheLongLabelBandShowsFromPointThreeToOnePointThreeThreeSeconds)
{
    const struct {
        float t;
        int32_t shown;
    } cases[] = {{0.0f, 0}, {0.29f, 0}, {0.3f, 1}, {1.0f, 1}, {1.33f, 1}, {1.34f, 0}, {3.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(MenuList3D_BandShown(c.t), c.shown) << c.t;
}

TEST(MenuList3DFigures, TheHorizontalSlidersDotSitsAtTheEndsForTheFirstAndLastColumns)
{
    float dot = 0.0f, at = 0.0f;
    MenuList3D_HorizontalDot(400.0f, 1600.0f, 0, 12, &dot, &at);
    // The dot is to the slider as the slider is to the content: 400 * 400 / 1600 is 100. The first
    // column puts it at 24.
    EXPECT_FLOAT_EQ(dot, 100.0f);
    EXPECT_FLOAT_EQ(at, 24.0f);
    MenuList3D_HorizontalDot(400.0f, 1600.0f, 11, 12, &dot, &at);
    // The last column is a case of its own, at 281. The formula for the columns between would give
    // 11 * 264 / 12 + 24, or 266, and stop short of the end.
    EXPECT_FLOAT_EQ(at, 400.0f - 100.0f - 19.0f);
    MenuList3D_HorizontalDot(400.0f, 1600.0f, 6, 12, &dot, &at);
    // Halfway along, 6 * 264 / 12 + 24 gives 156.
    EXPECT_FLOAT_EQ(at, 6.0f * (400.0f - 100.0f - 36.0f) / 12.0f + 24.0f);
    MenuList3D_HorizontalDot(100.0f, 100000.0f, 3, 12, &dot, &at);
    // The proportion alone would be 100 * 100 / 100000, or 0.1, far too small to see.
    EXPECT_FLOAT_EQ(dot, 25.0f) << "at least 25";
    MenuList3D_HorizontalDot(100.0f, 0.0f, 3, 12, &dot, &at);
    EXPECT_FLOAT_EQ(dot, 0.0f) << "no columns: no dot, no division";
}

}  // namespace
