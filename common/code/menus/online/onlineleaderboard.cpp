/*
 * Turns statistics reads into rows of 71 floats and shows them in a list menu with one column
 * sheet a board. An event moves the page in g_screen, and the load that follows empties the rows,
 * reads the user's own row, then reads a page of ranks. Each result goes through the row filler,
 * which puts the columns into their slots and works out the derived figures. The list's cells and
 * the public getters read g_screen only, so the services' read can be freed as soon as the rows
 * are filled.
 */
#include "common/code/menus/online/onlineleaderboard.h"

#include "common/code/menus/frontendtemplates.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/online/onlinenav.h"
#include "common/code/menus/online/onlineplayercard.h"
#include "common/code/menus/online/onlinequickmatch.h"
#include "common/code/online/onlinematch.h"
#include "common/code/online/onlinepeers.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineboards.h"

namespace {

// Only the first `count` entries of `slots` mean something; the rest are zero, which is also the
// rank's slot, so loops must stop at the count.
struct BOARD_SLOTS {
    int32_t count;
    uint8_t slots[ONLINE_BOARD_MAX_COLUMNS];
};

// The figure slot of each of the board's columns, in the services' column order.
const BOARD_SLOTS kBoards[ONLINE_BOARD_COUNT] = {
    {27, {2, 3, 4, 5, 6, 9, 7, 26, 27, 28, 10, 11, 14, 15, 18, 19, 20, 21, 24, 8, 12, 13, 16, 17, 22, 23, 25}},
    {13, {7, 2, 3, 4, 5, 9, 10, 11, 14, 15, 18, 19, 28}},
    {6, {26, 2, 3, 4, 5, 9}},
    {6, {27, 2, 3, 4, 5, 9}},
    {7, {2, 3, 4, 5, 6, 7, 8}},
    {14, {47, 48, 49, 2, 3, 50, 51, 52, 53, 54, 55, 56, 57, 58}},
    {5, {2, 3, 4, 5, 70}},
};

// A count is there when it is above 0 once truncated.
bool Counts(float v) { return static_cast<int64_t>(v) > 0; }

// Works in place on a row whose raw slots are already filled, and must run once a row, since it
// scales s[9] itself. A ratio whose divisor does not count is skipped and keeps the 0 the row was
// cleared to.
void Derive(float* s)
{
    // The factor is 1/3600, so 7200 becomes 2.0 hours. The rates further down divide by this
    // scaled value, so it comes first.
    s[9] = s[9] * 0.00027777778f;
    s[29] = s[2] + s[3];
    // With s[2] = 6 and s[3] = 2, s[29] is 8 and s[30] is 0.75. The later slots in this block are
    // averages over the same sum.
    if (Counts(s[29])) {
        s[30] = s[2] / s[29];
        s[31] = (s[4] + s[5]) / s[29];
        for (int32_t i = 0; i < 4; ++i) s[59 + i] = s[48 + i] / s[29];
        s[63] = s[52] / s[29] / 30.48f;
        for (int32_t i = 0; i < 6; ++i) s[64 + i] = s[53 + i] / s[29];
    }
    s[32] = s[20] + s[21];
    s[33] = s[22] + s[23];
    // The two pairs are summed before dividing, so the larger one weighs more: 1 of 3 in slots 11
    // and 10 with 1 of 1 in slots 15 and 14 gives 2 / 4 = 0.5, not the mean of the two ratios.
    if (Counts(s[10] + s[14])) s[34] = (s[11] + s[15]) / (s[10] + s[14]);
    if (Counts(s[12] + s[16])) s[35] = (s[13] + s[17]) / (s[12] + s[16]);
    if (Counts(s[14])) s[36] = s[15] / s[14];
    if (Counts(s[16])) s[37] = s[17] / s[16];
    if (Counts(s[18])) s[38] = s[19] / s[18];
    // Hours played plus one: never zero for a read figure, and a row without hours still divides.
    const float g = s[9] + 1.0f;
    // Only s[9] = -1 fails this test. With 1.0 hours g is 2, so s[28] = 10 gives s[45] = 5.
    if (g != 0.0f) {
        s[45] = s[28] / g;
        s[42] = s[32] / g;
        s[43] = s[26] / g;
        s[44] = s[27] / g;
        s[46] = s[24] / g;
        s[39] = s[7] / g;
        s[40] = s[8] / g;
    }
    // Needs s[39] and s[40] from the block above; if that was skipped both are 0 and so is the
    // difference.
    s[41] = s[39] - s[40];
}

// A result is read by its row index; the user id names it in the rows the screen keeps.
struct SERVICE_READ {
    int32_t board;
    int32_t row;
};

// The FillRow reader for the services' current read; context is a SERVICE_READ that has to live
// until FillRow returns.
int32_t ReadFromService(void* context, int32_t key, int64_t* value)
{
    const SERVICE_READ* r = static_cast<const SERVICE_READ*>(context);
    if (key == ONLINE_BOARDS_KEY_RANK) {
        int32_t rank = 0;
        // The rank is fetched into a 32-bit local and widened afterwards, while the other keys are
        // read straight into the 64-bit value. The caller has to go by the return value, because
        // *value is written here even when the read gives 0.
        const int32_t ok = OnlineStats_GetValue(static_cast<uint32_t>(r->board), nullptr, static_cast<uint32_t>(r->row), key, &rank);
        *value = rank;
        return ok;
    }
    return OnlineStats_GetValue(static_cast<uint32_t>(r->board), nullptr, static_cast<uint32_t>(r->row), key, value);
}

}  // namespace

// Boards count from 1 and the table from 0. For a board outside the range *slots is left as it
// was, so a caller must go by the count before using the pointer.
int32_t OnlineLeaderboard_GetSlots(int32_t board, const uint8_t** slots)
{
    if (board < 1 || board > ONLINE_BOARD_COUNT) return 0;
    if (slots != nullptr) *slots = kBoards[board - 1].slots;
    return kBoards[board - 1].count;
}

void OnlineLeaderboard_FillRow(float* s, int32_t board, ONLINE_BOARD_READER read, void* context)
{
    if (s == nullptr) return;
    // Clearing first gives a column the reader cannot supply the value 0, which is what the
    // divisor tests in Derive rely on.
    for (int32_t i = 0; i < ONLINE_BOARD_SLOTS; ++i) s[i] = 0.0f;
    if (read == nullptr) return;
    int64_t v = 0;
    if (read(context, ONLINE_BOARDS_KEY_RANK, &v)) s[0] = static_cast<float>(v);
    v = 0;
    // A float holds whole numbers exactly only up to 16777216, so a larger figure may be rounded
    // here: 16777217 is stored as 16777216.
    if (read(context, ONLINE_BOARDS_KEY_SCORE, &v)) s[1] = static_cast<float>(v);
    uint16_t columns[ONLINE_BOARD_MAX_COLUMNS] = {};
    const uint8_t* slots = nullptr;
    const int32_t listed = OnlineBoards_GetColumns(board, columns);
    // The shorter of the two lists wins, so neither the column ids nor the slots are read past
    // their end. For an unknown board the slot count is 0, the loop does not run and `slots` stays
    // null unused.
    const int32_t count = listed < OnlineLeaderboard_GetSlots(board, &slots) ? listed : OnlineLeaderboard_GetSlots(board, &slots);
    for (int32_t i = 0; i < count; ++i) {
        // Reset for each column, so that a value from the column before cannot carry over.
        v = 0;
        if (read(context, columns[i], &v)) s[slots[i]] = static_cast<float>(v);
    }
    // Board 7's last column arrives as a sum and is kept as an average: 100 with s[2] = 3 and s[3]
    // = 1 becomes 25. TierText later reads the tier from this average.
    if (board == 7 && s[2] + s[3] > 0.0f) s[70] = s[70] / (s[2] + s[3]);
    Derive(s);
}

// Must be called before the services' read is freed. resultIndex counts from 0 within that read
// and is not the screen's row number.
void OnlineLeaderboard_ComputeRow(float* slots, int32_t resultIndex, uint64_t user, int32_t board)
{
    (void)user;
    SERVICE_READ r{board, resultIndex};
    OnlineLeaderboard_FillRow(slots, board, ReadFromService, &r);
}

// A total of 0 also keeps NextPage from moving until a load has reported a real total.
void OnlineLeaderboard_ResetPage(ONLINE_BOARD_PAGE* page)
{
    if (page != nullptr) *page = ONLINE_BOARD_PAGE{1, 1, 0};
}

int32_t OnlineLeaderboard_NextPage(ONLINE_BOARD_PAGE* p)
{
    // Compares the last rank of the present page with the total. With 45 ranks the page goes 1,
    // 21, 41 and stops, as 60 >= 45; with exactly 40 it stops at 21, so no empty page follows.
    if (p == nullptr || p->firstRank + ONLINE_BOARD_PAGE_RANKS - 1 >= p->total) return 0;
    p->firstRank += ONLINE_BOARD_PAGE_RANKS;
    return 1;
}

int32_t OnlineLeaderboard_PreviousPage(ONLINE_BOARD_PAGE* p)
{
    if (p == nullptr || p->firstRank <= 1) return 0;
    p->firstRank -= ONLINE_BOARD_PAGE_RANKS;
    // Matters for a first rank that is not on a page boundary: 15 would become -5 and is set to 1.
    if (p->firstRank < 1) p->firstRank = 1;
    return 1;
}

int32_t OnlineLeaderboard_NextBoard(ONLINE_BOARD_PAGE* p)
{
    if (p == nullptr) return 0;
    // Board 7 wraps to 1, and a board outside the range also lands on 1. The old total stays until
    // LoadPage clears it.
    p->board = p->board >= 1 && p->board < ONLINE_BOARD_COUNT ? p->board + 1 : 1;
    p->firstRank = 1;
    return 1;
}

int32_t OnlineLeaderboard_PreviousBoard(ONLINE_BOARD_PAGE* p)
{
    if (p == nullptr) return 0;
    // The mirror of NextBoard: board 1 wraps to 7, and a board outside the range lands on 7.
    p->board = p->board > 1 && p->board <= ONLINE_BOARD_COUNT ? p->board - 1 : ONLINE_BOARD_COUNT;
    p->firstRank = 1;
    return 1;
}

// A return of 150 for 150 asked gives 100, the row table less one place; with the 20 the screen
// asks for, the table's limit never comes into play.
int32_t OnlineLeaderboard_ResultsTaken(int32_t returned, int32_t asked)
{
    int32_t n = returned < asked ? returned : asked;
    if (n > ONLINE_BOARD_ROWS - 1) n = ONLINE_BOARD_ROWS - 1;
    return n > 0 ? n : 0;
}

// ---- The screen ----
namespace {

// The name has room for 16 characters and the closing zero. An empty name together with id 0 marks
// the user's own row, which NameText replaces with the account's name.
struct SCREEN_ROW {
    char16_t name[17];
    uint64_t id;
    float figures[ONLINE_BOARD_SLOTS];
};
// Entries of `row` from `rows` on are leftovers and must not be shown; setting `rows` to 0 is how
// the table is emptied.
struct SCREEN_STATE {
    ONLINE_BOARD_PAGE page = {1, 1, 0};
    int32_t rows = 0;
    int32_t readResult = 0;
    // Set by LoadPage and taken back by the next Frame, which then settles the list once.
    int32_t firstFrame = 0;
    SCREEN_ROW row[ONLINE_BOARD_ROWS] = {};
};
SCREEN_STATE g_screen;

constexpr uint32_t kOwnRowColour = 0xFF4040F8u;
constexpr int32_t kHintSlot = 12;

// A row added with its name (cut to 16 characters) and id; -1 when the table is full.
int32_t AddRow(const char16_t* name, uint64_t id)
{
    if (g_screen.rows >= ONLINE_BOARD_ROWS) return -1;
    SCREEN_ROW& r = g_screen.row[g_screen.rows];
    // Clearing the whole row removes the figures of an earlier load and also supplies the name's
    // closing zero, which the copy loop below does not write.
    r = SCREEN_ROW{};
    for (int32_t i = 0; name != nullptr && i < 16 && name[i] != 0; ++i) r.name[i] = name[i];
    r.id = id;
    return g_screen.rows++;
}

int32_t StatsRunning(void*) { return OnlineStats_IsRunning(); }

// The board's columns, asked for with the rank and the 64-bit figure.
void AskColumns(int32_t board)
{
    // Two places more than the columns need, for the rank and score keys added at the end.
    uint16_t columns[ONLINE_BOARD_MAX_COLUMNS + 2] = {};
    const int32_t n = OnlineBoards_GetColumns(board, columns);
    // With the full 27 columns the two keys land at 27 and 28, the last places of the array; a
    // larger count would write past it.
    const int32_t count = n < 0 ? 0 : n > ONLINE_BOARD_MAX_COLUMNS ? ONLINE_BOARD_MAX_COLUMNS : n;
    // The keys are negative (-1 and -2) and become 65535 and 65534 in the 16-bit column list.
    columns[count] = static_cast<uint16_t>(ONLINE_BOARDS_KEY_RANK);
    columns[count + 1] = static_cast<uint16_t>(ONLINE_BOARDS_KEY_SCORE);
    OnlineStats_AddRow(static_cast<uint32_t>(board), static_cast<uint16_t>(count + 2), columns);
}

// May be null, so its callers test the result before they touch the list.
MENU_LIST* List(MENU_CONTROLLER* c) { return Menu_GetList(c, 0); }

// Brings the list in line with g_screen after its rows or board changed; LoadPage calls it before
// the reads, to show the emptied table, and again after them.
void Rebuild(MENU_CONTROLLER* c)
{
    MENU_LIST* list = List(c);
    if (list == nullptr) return;
    // Column sets count from 0 and boards from 1, so board 3 shows set 2.
    if (MenuList_GetColumnSetIndex(list) != g_screen.page.board - 1) MenuList_SelectColumnSet(list, g_screen.page.board - 1);
    MenuList_RefreshFocused(c);
    if (list->rows > 0) MenuList_SetCellColour(list, 0, 1, kOwnRowColour);
}

// ---- Cells ----
const SCREEN_ROW* Row(uint32_t row) { return row < static_cast<uint32_t>(g_screen.rows) ? &g_screen.row[row] : nullptr; }
uint32_t Rows() { return static_cast<uint32_t>(g_screen.rows); }
// The id is simply the index in load order, so the cell functions bound to LIST_ARG_ROW_ID can
// index g_screen.row with it.
uint32_t RowId(uint32_t row) { return row; }
// The single bounds check for figures. A negative row or slot from GetRowFigure arrives as a huge
// unsigned number, -1 as 4294967295, and gives 0 like one past the end.
float Figure(uint32_t row, uint32_t slot)
{
    const SCREEN_ROW* r = Row(row);
    return r != nullptr && slot < static_cast<uint32_t>(ONLINE_BOARD_SLOTS) ? r->figures[slot] : 0.0f;
}
TEXT_HANDLE RankText(uint32_t row)
{
    const float rank = Figure(row, 0);
    // A rank of 0 means no rank was read, as the slots start at 0, so the cell stays blank instead
    // of showing a number.
    return rank == 0.0f ? MenuList_TextBlank(0) : MenuList_FormatNumber(0, rank);
}
TEXT_HANDLE NameText(uint32_t row)
{
    TEXT_HANDLE out;
    const SCREEN_ROW* r = Row(row);
    // The user's own row (no name, no id) reads as the signed-in user's name.
    const char16_t* own = r != nullptr && r->name[0] == 0 && r->id == 0 ? OnlineAccount_GetUserName() : nullptr;
    // Without an account name the row's own empty name is used; a row outside the table leaves the
    // handle as it was constructed.
    if (r != nullptr) TextHandle_MakeFromString(&out, own != nullptr ? own : r->name, -1);
    return out;
}
// Reads slot 6 itself, whatever slot the sheet entry names. The sign comes from the chosen format
// text and the number is passed without it: -12 gives the minus form with 12.
TEXT_HANDLE ChangeText(uint32_t row)
{
    const float change = Figure(row, 6);
    if (change == 0.0f) return TEXT_HANDLE(OnlineLeaderboard_Text(ONLINELB_ZERO));
    TEXT_HANDLE format(OnlineLeaderboard_Text(change < 0.0f ? ONLINELB_MINUS : ONLINELB_PLUS));
    TEXT_HANDLE number = MenuList_FormatNumber(0, change < 0.0f ? -change : change);
    TEXT_HANDLE out;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&number);
    return out;
}
TEXT_HANDLE TierText(uint32_t row, uint32_t slot) { return OnlineRank_GetTierText(Figure(row, slot)); }
// Takes the board from 0, as the sheets count it; the remainder keeps the text index within the
// seven names.
TEXT_HANDLE BoardTitle(uint32_t board) { return TEXT_HANDLE(OnlineLeaderboard_Text(ONLINELB_BOARD_NAME + (board % ONLINE_BOARD_COUNT))); }

// The first three values go to ListFormat as number formats. Those from 100 on never reach it:
// BuildSheets uses them to choose a text function for the cell.
enum : uint8_t { kWhole = 0, kPercent = 1, kDecimal = 4, kRank = 100, kName, kChange, kTier };
// The slot picks both the figure and the header text, except in a kChange column, which has a
// fixed slot and header.
struct SHEET_COLUMN {
    uint8_t slot;
    uint8_t format;
};
// Each sheet's columns after the rank and the name.
const SHEET_COLUMN kSheet1[] = {{29, kWhole},   {30, kPercent}, {31, kPercent}, {6, kChange},   {7, kWhole},    {8, kWhole},
                                {34, kPercent}, {35, kPercent}, {36, kPercent}, {37, kPercent}, {38, kPercent}, {32, kWhole},
                                {33, kWhole},   {28, kWhole},   {26, kWhole},   {27, kWhole},   {24, kWhole},   {9, kDecimal},
                                {39, kDecimal}, {40, kDecimal}, {41, kDecimal}, {45, kDecimal}, {42, kDecimal}, {43, kDecimal},
                                {44, kDecimal}, {46, kDecimal}};
const SHEET_COLUMN kSheet2[] = {{29, kWhole},   {7, kWhole},    {30, kPercent}, {31, kPercent}, {9, kDecimal},
                                {34, kPercent}, {36, kPercent}, {38, kPercent}, {28, kWhole}};
const SHEET_COLUMN kSheet3[] = {{29, kWhole}, {26, kWhole}, {30, kPercent}, {31, kPercent}, {9, kDecimal}};
const SHEET_COLUMN kSheet4[] = {{29, kWhole}, {27, kWhole}, {30, kPercent}, {31, kPercent}, {9, kDecimal}};
const SHEET_COLUMN kSheet5[] = {{29, kWhole}, {30, kPercent}, {31, kPercent}, {6, kChange}};
const SHEET_COLUMN kSheet6[] = {{29, kWhole},   {30, kPercent}, {47, kDecimal}, {62, kDecimal}, {59, kDecimal},
                                {60, kDecimal}, {61, kDecimal}, {63, kDecimal}, {64, kDecimal}, {65, kDecimal},
                                {66, kDecimal}, {67, kDecimal}, {69, kDecimal}};
const SHEET_COLUMN kSheet7[] = {{29, kWhole}, {30, kPercent}, {31, kPercent}, {70, kTier}, {2, kWhole}, {3, kWhole}};
struct SHEET {
    const SHEET_COLUMN* columns;
    int32_t count;
};
// The counts are written by hand and must follow the arrays above: a count too high reads past the
// array, one too low drops columns.
const SHEET kSheets[ONLINE_BOARD_COUNT] = {{kSheet1, 26}, {kSheet2, 9}, {kSheet3, 5}, {kSheet4, 5},
                                           {kSheet5, 4},  {kSheet6, 13}, {kSheet7, 6}};
// Board 1 fills this exactly: rank, name and 26 sheet columns. One more there would be left out by
// the loop in BuildSheets until this number grows.
constexpr int32_t kMaxSheetColumns = 28;

// The parts point at one another: a column at its value and header, the set at the title and the
// list. A built sheet must therefore stay where it is; a copy would still point into the first
// one.
struct BUILT_SHEET {
    LIST_BINDING values[kMaxSheetColumns];
    LIST_BINDING headers[kMaxSheetColumns];
    LIST_COLUMN columns[kMaxSheetColumns];
    const LIST_COLUMN* list[kMaxSheetColumns + 1];
    LIST_BINDING title;
    LIST_COLUMN_SET set;
};
BUILT_SHEET g_built[ONLINE_BOARD_COUNT];
const LIST_BINDING kRows = {ListFn(&Rows), ListArgs(0), {}};
const LIST_BINDING kRowId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_COLUMN_SET* g_sets[ONLINE_BOARD_COUNT + 1];

LIST_BINDING HeaderOf(uint32_t id) { return LIST_BINDING{ListFn(&Binding_TextFromId), ListArgs(1, LIST_ARG_CONSTANT), {id, 0, 0, 0}}; }

// Fills g_built and g_sets from the sheet tables, for each board the rank and name columns first
// and then the sheet's own.
const LIST_COLUMN_SET* const* BuildSheets()
{
    for (int32_t b = 0; b < ONLINE_BOARD_COUNT; ++b) {
        BUILT_SHEET& s = g_built[b];
        int32_t n = 0;
        const auto add = [&](uint8_t slot, uint8_t format) {
            uint32_t kind = LIST_KIND_FLOAT, number = format;
            // A constant sits at the position of the argument it feeds: the first place is a
            // filler for the row id, the second is Figure's slot.
            LIST_BINDING value = {ListFn(&Figure), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), {0, slot, 0, 0}};
            // The default header, which the rank, name and change columns replace. Slot 29 gives
            // text index 19 + 29 = 48, so the id is ONLINELB_TEXT_FIRST + 96.
            uint32_t header = OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + slot);
            if (format == kRank) {
                kind = LIST_KIND_TEXT, number = 0;
                value = LIST_BINDING{ListFn(&RankText), ListArgs(1, LIST_ARG_ROW_ID), {}};
                header = OnlineLeaderboard_Text(ONLINELB_RANK_HEADER);
            } else if (format == kName) {
                kind = LIST_KIND_TEXT, number = 0;
                value = LIST_BINDING{ListFn(&NameText), ListArgs(1, LIST_ARG_ROW_ID), {}};
                header = OnlineLeaderboard_Text(ONLINELB_NAME_HEADER);
            } else if (format == kTier) {
                // A tier column keeps the header of its slot; only the value changes from a number
                // to a text.
                kind = LIST_KIND_TEXT, number = 0;
                value = LIST_BINDING{ListFn(&TierText), ListArgs(2, LIST_ARG_ROW_ID, LIST_ARG_CONSTANT), {0, slot, 0, 0}};
            } else if (format == kChange) {
                kind = LIST_KIND_TEXT, number = 0;
                value = LIST_BINDING{ListFn(&ChangeText), ListArgs(1, LIST_ARG_ROW_ID), {}};
                header = OnlineLeaderboard_Text(ONLINELB_CHANGE_HEADER);
            }
            s.values[n] = value;
            s.headers[n] = HeaderOf(header);
            s.columns[n] = LIST_COLUMN{ListFormat(kind, number, 0), &s.values[n], nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, n < 2 ? 1 : 0, 0.0f, &s.headers[n], nullptr, nullptr};
            s.list[n] = &s.columns[n];
            ++n;
        };
        add(0, kRank);
        add(0, kName);
        for (int32_t i = 0; i < kSheets[b].count && n < kMaxSheetColumns; ++i) add(kSheets[b].columns[i].slot, kSheets[b].columns[i].format);
        // The column list ends with a null entry, which is why it has one place more than the
        // columns.
        s.list[n] = nullptr;
        s.title = LIST_BINDING{ListFn(&BoardTitle), ListArgs(1, LIST_ARG_CONSTANT), {static_cast<uint32_t>(b), 0, 0, 0}};
        s.set = LIST_COLUMN_SET{&s.title, nullptr, &kRows, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, s.list};
        g_sets[b] = &s.set;
    }
    g_sets[ONLINE_BOARD_COUNT] = nullptr;
    return g_sets;
}
// Runs while the program's globals are set up. These are initialised from top to bottom within a
// source file, so this must stay above kList, which takes the pointer's value.
const LIST_COLUMN_SET* const* const kSets = BuildSheets();
constexpr uint32_t kListFlags = LIST_DESC_HEADER | LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR | LIST_DESC_HBAR | LIST_DESC_ACCENT;
const LIST_DESCRIPTOR kList = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kListFlags, 0, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
const LIST_PLACEMENT kPlacement[] = {{&kList, 40.0f, 600.0f, 110.0f, 400.0f}, {nullptr, 0, 0, 0, 0}};

// ---- Events ----
void Open(MENU_CONTROLLER*)
{
    g_screen.rows = 0;
    g_screen.readResult = 0;
    OnlineLeaderboard_ResetPage(&g_screen.page);
}
void Exit(MENU_CONTROLLER*) { g_screen.rows = 0; }
// The common way into a load, for the ready event and for each board or page move. The result is
// not passed on, because Frame picks its banner from the rows that are there.
void Load(MENU_CONTROLLER* c)
{
    OnlineMenu_SetController(c);
    g_screen.readResult = 0;
    OnlineLeaderboard_LoadPage(c);
}
void Frame(MENU_CONTROLLER* c)
{
    MENU_LIST* list = List(c);
    if (list != nullptr && MenuList_GetColumnSetIndex(list) != g_screen.page.board - 1) MenuList_SelectColumnSet(list, g_screen.page.board - 1);
    // Done once a load and not on each frame; otherwise the cursor would jump back to the top
    // whenever the user moved it.
    if (g_screen.firstFrame) {
        g_screen.firstFrame = 0;
        Rebuild(c);
        if (list != nullptr) {
            MenuList_SetCursor(list, 0);
            list->flags &= ~MENU_LIST_SORTED;
        }
    }
    const ONLINE_BOARD_PAGE& p = g_screen.page;
    // One row is just the user's own, so the range is shown only from two rows on.
    if (g_screen.rows > 1) {
        TEXT_HANDLE format(OnlineLeaderboard_Text(ONLINELB_RANGE));
        TEXT_HANDLE first = MenuList_FormatNumber(0, static_cast<float>(p.firstRank));
        // The user's own row counts in `rows` but not in the range: first rank 21 with 21 rows
        // gives 21 + 21 - 2 = 40.
        TEXT_HANDLE last = MenuList_FormatNumber(0, static_cast<float>(p.firstRank + g_screen.rows - 2));
        TEXT_HANDLE total = MenuList_FormatNumber(0, static_cast<float>(p.total));
        TEXT_HANDLE out;
        TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&first), TextArg(&last), TextArg(&total)}};
        TextHandle_MakeFormatted(&out, &format, args);
        Menu_SetBanner2Text(c, out);
        // These texts are made anew each frame, so they are released each frame, after the banner
        // call that uses them.
        TextHandle_Release(&out);
        TextHandle_Release(&first);
        TextHandle_Release(&last);
        TextHandle_Release(&total);
        // Mode 2 needs more than one page of ranks: a total of 20 gives 1, a total of 21 gives 2.
        Menu_SetBanner2Mode(c, p.total > ONLINE_BOARD_PAGE_RANKS ? 2 : 1);
    } else {
        Menu_SetBanner2Text(c, TEXT_HANDLE(OnlineLeaderboard_Text(ONLINELB_NO_RESULTS)));
    }
    // A quick match over the screen has its own hint here.
    const uint32_t hint = OnlineQuickMatch_IsActive() ? OnlineNav_Text(ONLINENAV_QUICK_MATCH_HINT) : OnlineLeaderboard_Text(ONLINELB_BOARD_HINT);
    Menu_SetPageText(c, kHintSlot, TEXT_HANDLE(hint));
    Menu_SetPageText(c, 9, TEXT_HANDLE());
    Menu_SetPageText(c, 18, TEXT_HANDLE(OnlineLeaderboard_Text(ONLINELB_PREVIOUS_HINT)));
    Menu_SetPageText(c, 17, TEXT_HANDLE(OnlineLeaderboard_Text(ONLINELB_NEXT_HINT)));
}
// The board moves and the list shows its sheet (the frame keeps the two together whatever the list
// engine did with the event itself).
void NextBoard(MENU_CONTROLLER* c)
{
    if (OnlineLeaderboard_NextBoard(&g_screen.page)) Load(c);
}
void PreviousBoard(MENU_CONTROLLER* c)
{
    if (OnlineLeaderboard_PreviousBoard(&g_screen.page)) Load(c);
}
void NextPage(MENU_CONTROLLER* c)
{
    // The load depends on the move, so asking for more at the last page costs no new read.
    if (OnlineLeaderboard_NextPage(&g_screen.page)) Load(c);
}
void PreviousPage(MENU_CONTROLLER* c)
{
    if (OnlineLeaderboard_PreviousPage(&g_screen.page)) Load(c);
}
void Card(MENU_CONTROLLER* c)
{
    MENU_LIST* list = List(c);
    if (list == nullptr || g_screen.rows == 0) return;
    const int32_t row = MenuList_GetCursor(list);
    // The cursor belongs to the list and the rows to g_screen, so the index is checked again
    // before the row is used.
    if (row < 0 || row >= g_screen.rows) return;
    if (OnlinePlayerCard_SetTarget(g_screen.row[row].id, g_screen.row[row].name)) OnlinePlayerCard_Open(c);
}
void Lost(MENU_CONTROLLER* c) { OnlineMenu_OnServiceRequirementFailed(c); }

const MENU_ACTION kOpen[] = {MenuAction_Call(Open), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(Exit), MenuAction_End()};
const MENU_ACTION kReady[] = {MenuAction_Call(Load), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kNextBoard[] = {MenuAction_Call(NextBoard), MenuAction_End()};
const MENU_ACTION kPreviousBoard[] = {MenuAction_Call(PreviousBoard), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(NextPage), MenuAction_End()};
const MENU_ACTION kPrevious[] = {MenuAction_Call(PreviousPage), MenuAction_End()};
const MENU_ACTION kCard[] = {MenuAction_Call(Card), MenuAction_End()};
const MENU_ACTION kLost[] = {MenuAction_Call(Lost), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {{MENU_EVENT_ENTER, kOpen},    {MENU_EVENT_EXIT, kExit},          {MENU_EVENT_READY, kReady},
                                   {MENU_EVENT_FRAME, kFrame},   {MENU_EVENT_PREVIOUS, kNextBoard}, {MENU_EVENT_NEXT, kPreviousBoard},
                                   {MENU_EVENT_INCREASE, kNext}, {MENU_EVENT_DECREASE, kPrevious}, {MENU_EVENT_BUTTON_8000, kCard},
                                   {MENU_EVENT_SELECT, kCard},
                                   {39, kLost},                  {0, nullptr}};
const int32_t kRequirements[] = {3, 0};

}  // namespace

// The page is the shared online spreadsheet template and keeps the template's callbacks.
const MENU_DEFINITION OnlineLeaderboard_Menu = {
    nullptr, u"OnlineLeaderboard_Menu", kEvents, Menu_ListMenuHandler, ONLINE_SECTION_MAIN, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, kRequirements, nullptr, nullptr, kPlacement, u"online_spreadsheet", OnlineTemplates_GetDescriptor(1), &ONLINENAV_NAVIGATION, 0, 0,
    MENU_DEF_BASE | MENU_DEF_BACK | MENU_DEF_SELECT, 0};

// Fills rows that already exist: the caller adds them first, as nothing is written at or past
// g_screen.rows. The order is prepare, ask for the columns, read, wait, copy, free.
int32_t OnlineLeaderboard_ReadUsers(int32_t first, const uint64_t* users, int32_t count, int32_t board)
{
    // A `first` of -1, AddRow's answer for a full table, is turned away here before a read starts.
    if (users == nullptr || count <= 0 || first < 0 || board < 1 || board > ONLINE_BOARD_COUNT) return 0;
    // Users past this limit are not read, and the answer can still be 1.
    if (count > static_cast<int32_t>(ONLINE_STATS_ROWS_MAX)) count = static_cast<int32_t>(ONLINE_STATS_ROWS_MAX);
    OnlineStats_Prepare(static_cast<uint32_t>(count), ONLINE_STATS_KEYS_MAX);
    AskColumns(board);
    ONLINE_ID ids[ONLINE_STATS_ROWS_MAX] = {};
    for (int32_t i = 0; i < count; ++i) ids[i] = users[i] != 0 ? users[i] : OnlineAccount_GetUserId();
    if (!OnlineStats_ReadRows(static_cast<uint32_t>(count), ids)) return 0;
    if (OnlineStats_IsRunning() && (!OnlineMatch_Wait(nullptr, StatsRunning, nullptr) || OnlineStats_GetStatus() == ONLINE_STATS_FAILED)) {
        OnlineBoards_Free();
        return 0;
    }
    for (int32_t i = 0; i < count && first + i < g_screen.rows; ++i) {
        if (!OnlineBoards_HasAnswer(static_cast<uint8_t>(board), &ids[i])) continue;
        // The result is looked up by id and not taken to be at index i. A user without an answer
        // or a result keeps the figures the row already had, zeros for a newly added one.
        SERVICE_READ r{board, OnlineBoards_FindRow(static_cast<uint8_t>(board), &ids[i])};
        if (r.row < 0) continue;
        OnlineLeaderboard_FillRow(g_screen.row[first + i].figures, board, ReadFromService, &r);
    }
    OnlineBoards_Free();
    return 1;
}

// Makes two reads one after the other through the same services' state, so the first is finished
// before the second is prepared.
int32_t OnlineLeaderboard_LoadPage(MENU_CONTROLLER* c)
{
    ONLINE_BOARD_PAGE& p = g_screen.page;
    // The title and the column set both use board - 1, so the board has to be in range before
    // either is touched.
    if (p.board < 1 || p.board > ONLINE_BOARD_COUNT) p.board = 1;
    Menu_SetTitleText(c, TEXT_HANDLE(OnlineLeaderboard_Text(ONLINELB_BOARD_NAME + static_cast<uint32_t>(p.board - 1))));
    // The old page is emptied and the list rebuilt before the reads, so its rows are not shown
    // under the new board's title during the wait.
    g_screen.rows = 0;
    p.total = 0;
    g_screen.firstFrame = 1;
    Rebuild(c);
    // The user's own row first.
    const uint64_t self = 0;
    const int32_t own = AddRow(u"", 0);
    // If this read fails, the empty row added for it is taken out again, and the ranks are still
    // asked for.
    if (!OnlineLeaderboard_ReadUsers(own, &self, 1, p.board)) g_screen.rows = 0;
    // Then the page of ranks.
    OnlineStats_Prepare(ONLINE_BOARD_PAGE_RANKS, ONLINE_STATS_KEYS_MAX);
    AskColumns(p.board);
    int32_t ok = OnlineStats_ReadPage(static_cast<uint32_t>(p.board), nullptr, static_cast<uint32_t>(p.firstRank), ONLINE_BOARD_PAGE_RANKS);
    if (ok && OnlineStats_IsRunning()) ok = OnlineMatch_Wait(nullptr, StatsRunning, nullptr);
    // On failure the total stays 0, so NextPage will not move, and the user's own row stays if it
    // was read.
    if (!ok || OnlineStats_GetStatus() == ONLINE_STATS_FAILED) {
        OnlineBoards_Free();
        Rebuild(c);
        return 0;
    }
    const uint32_t total = OnlineBoards_GetTotal();
    // Limits the unsigned total to what the page can hold: 3000000000 becomes 2147483647, where a
    // plain cast could turn negative and stop NextPage at once.
    p.total = total > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(total);
    const int32_t taken = OnlineLeaderboard_ResultsTaken(static_cast<int32_t>(OnlineBoards_GetRowCount()), ONLINE_BOARD_PAGE_RANKS);
    for (int32_t i = 0; i < taken; ++i) {
        const int32_t row = AddRow(OnlineBoards_GetName(static_cast<uint32_t>(i)), OnlineBoards_GetNameEntry(static_cast<uint32_t>(i)));
        if (row < 0) break;
        // The figures are read by result index i, not by row: after the user's own row, result 0
        // fills row 1.
        OnlineLeaderboard_ComputeRow(g_screen.row[row].figures, i, g_screen.row[row].id, p.board);
    }
    // Names, ids and figures are copied into g_screen by now; the services' rows must not be read
    // after this.
    OnlineBoards_Free();
    g_screen.readResult = 1;
    Rebuild(c);
    if (MENU_LIST* list = List(c)) MenuList_SetCursor(list, 0);
    return 1;
}

// Points at the live state, so what it shows changes with later moves and loads.
const ONLINE_BOARD_PAGE* OnlineLeaderboard_GetPage() { return &g_screen.page; }
int32_t OnlineLeaderboard_GetRowCount() { return g_screen.rows; }
// The name lies in the row table and is overwritten by a later load; a caller that needs it longer
// must copy it.
const char16_t* OnlineLeaderboard_GetRowName(int32_t row) { return row >= 0 && row < g_screen.rows ? g_screen.row[row].name : u""; }
uint64_t OnlineLeaderboard_GetRowId(int32_t row) { return row >= 0 && row < g_screen.rows ? g_screen.row[row].id : 0; }
float OnlineLeaderboard_GetRowFigure(int32_t row, int32_t slot) { return Figure(static_cast<uint32_t>(row), static_cast<uint32_t>(slot)); }
