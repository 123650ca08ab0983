/*
 * Carries one statistics request at a time from a caller to the popup engine and back. Setup
 * stores the caller's lists in g_request; the shared item's Start sends the query, Poll watches
 * its status and Finish copies the answers out, then clears the request. The steps share nothing
 * but g_request, so a second Setup replaces the first.
 */
#include "hpl/code/overlay/onlinestatsread.h"

#include "common/code/menus/popup.h"
#include "common/code/onlineclient/onlineboards.h"
#include "common/code/overlay2/waititems.h"

namespace {

constexpr float kMinimumSeconds = 1.0f;
constexpr float kLimitSeconds = 30.0f;
constexpr int32_t kStatusBusy = ONLINE_STATS_RUNNING;
constexpr uint16_t kSubValues = 6;

// keys, records and names run in parallel: entry i of each belongs to user i.
struct REQUEST {
    int32_t state;  // 0 idle, 1 requested, 2 started
    int32_t users;
    const ONLINE_ID* keys;
    ONLINE_STATS_RECORD** records;
    const int32_t* columns;
    int32_t columnCount;
    char16_t (*names)[ONLINESTATS_NAME_CHARS];
    int32_t status;  // the query's status the poll last read
};
REQUEST g_request;

int64_t Value(const ONLINE_ID* key, int32_t column, int32_t sub)
{
    int64_t value = 0;
    OnlineStats_GetValue(static_cast<uint32_t>(column), key, 0, sub, &value);
    return value;
}

// Sub-values 1 to 5 pass through a float on their way to an integer.
int32_t Count(const ONLINE_ID* key, int32_t column, int32_t sub)
{
    // A float holds every whole number only up to 16777216, so 16777217 comes back as 16777216.
    return static_cast<int32_t>(static_cast<float>(Value(key, column, sub)));
}

// This bound keeps FillColumn's index, column - 1, within the record's seven slots.
bool Requested(int32_t column) { return column >= 1 && column <= ONLINESTATS_COLUMNS; }

// The user's row: any requested column the service answered for the user.
const char16_t* RowName(const ONLINE_ID* key, bool* found)
{
    *found = false;
    // The first answered column in request order supplies the name. A row without a name gives an
    // empty string and still counts as found; null means that no requested column was answered.
    for (int32_t c = 0; c < g_request.columnCount; ++c) {
        const int32_t column = g_request.columns[c];
        if (!Requested(column) || !OnlineBoards_HasAnswer(static_cast<uint8_t>(column), key)) continue;
        *found = true;
        const int32_t row = OnlineBoards_FindRow(static_cast<uint8_t>(column), key);
        const char16_t* name = OnlineBoards_GetName(static_cast<uint32_t>(row));
        return name != nullptr ? name : u"";
    }
    return nullptr;
}

void FillColumn(ONLINE_STATS_RECORD* r, const ONLINE_ID* key, int32_t column)
{
    r->columns[column - 1] = static_cast<uint32_t>(Value(key, column, ONLINE_BOARDS_KEY_SCORE));
    if (column == 1) {
        // Whole division drops the remainder: 7300 is stored as 20.
        r->column1Time = static_cast<uint16_t>(Value(key, 1, 6) / 360);
        for (int32_t s = 0; s < 5; ++s) r->column1Counts[s] = static_cast<uint16_t>(Count(key, 1, s + 1));
    } else if (column == 5) {
        for (int32_t s = 0; s < 5; ++s) r->column5Counts[s] = static_cast<uint16_t>(Count(key, 5, s + 1));
    } else if (column == 7) {
        const int32_t a = Count(key, 7, 1), b = Count(key, 7, 2);
        r->column7Counts[0] = static_cast<uint16_t>(a);
        r->column7Counts[1] = static_cast<uint16_t>(b);
        int64_t average = Value(key, 7, 5);
        // Sub-value 5 is divided by the sum of the two counts: 900 with counts 20 and 10 gives 30.
        // With a sum of 0 it is stored undivided.
        if (a + b != 0) average /= a + b;
        r->average = static_cast<uint32_t>(average);
    }
}

void CopyName(char16_t* out, const char16_t* name)
{
    // A null name ends the loop at once and leaves an empty string; longer names are cut to 16
    // characters.
    int32_t i = 0;
    for (; name != nullptr && name[i] != 0 && i < ONLINESTATS_NAME_CHARS - 1; ++i) out[i] = name[i];
    out[i] = 0;
}

// One staging row per requested column (its board) with the six sub-value keys, read for every user.
void SendRequest()
{
    static constexpr uint16_t kKeys[kSubValues] = {1, 2, 3, 4, 5, 6};
    uint32_t columns = 0;
    // Only columns that get a row below are counted: 4 users with columns 1, 5 and 9 prepare 4 * 2
    // = 8, as 9 is out of range.
    for (int32_t c = 0; c < g_request.columnCount; ++c) columns += Requested(g_request.columns[c]) ? 1u : 0u;
    OnlineStats_Prepare(static_cast<uint32_t>(g_request.users) * columns, kSubValues);
    for (int32_t c = 0; c < g_request.columnCount; ++c)
        if (Requested(g_request.columns[c])) OnlineStats_AddRow(static_cast<uint32_t>(g_request.columns[c]), kSubValues, kKeys);
    OnlineStats_ReadRows(static_cast<uint32_t>(g_request.users), g_request.keys);
}

void Start(POPUP_DIALOG* popup, POPUP_DIALOG*)
{
    g_request.state = 2;
    SendRequest();
    if (popup != nullptr) popup->currentState = 2;
}

int32_t Poll(POPUP_DIALOG* popup, float)
{
    g_request.status = OnlineStats_GetStatus();
    // The status is kept in g_request because Finish decides by it whether there is anything to
    // copy.
    if (g_request.status == kStatusBusy) return 1;
    if (popup != nullptr) popup->currentState = g_request.status == 0 ? 3 : 2;
    return 0;
}

void Finish(POPUP_DIALOG* popup)
{
    const bool filled = g_request.status == 0;
    if (filled) {
        for (int32_t i = 0; i < g_request.users; ++i) {
            const ONLINE_ID* key = g_request.keys != nullptr ? &g_request.keys[i] : nullptr;
            ONLINE_STATS_RECORD* record = g_request.records != nullptr ? g_request.records[i] : nullptr;
            if (key == nullptr) continue;
            if (g_request.names != nullptr) {
                bool found = false;
                const char16_t* name = RowName(key, &found);
                // When names were asked for, a user without an answered row is skipped whole and
                // the record keeps its contents. Without a names list there is no such test.
                if (!found) continue;
                CopyName(g_request.names[i], name);
            }
            if (record == nullptr) continue;
            for (int32_t c = 0; c < g_request.columnCount; ++c) {
                const int32_t column = g_request.columns[c];
                if (Requested(column)) FillColumn(record, key, column);  // others have no slot
            }
        }
    }
    if (popup != nullptr) popup->currentState = filled ? 3 : 2;
    // The reset comes after the copying, which still reads the query's answers. Clearing g_request
    // then drops the caller's lists and returns the state to idle.
    OnlineStats_Reset();
    g_request = REQUEST{};
}

void Nothing(POPUP_DIALOG*) {}

MENU_ITEM MakeItem()
{
    MENU_ITEM item = WaitItem_Make(ONLINESTATS_ITEM_INDEX, ONLINESTATS_LABEL, 1, kMinimumSeconds, kLimitSeconds, Start, Poll, Finish);
    item.done = Nothing;
    return item;
}

const MENU_ITEM g_item = MakeItem();

}  // namespace

void OnlineStatsRead_Setup(int32_t users, const ONLINE_ID* keys, ONLINE_STATS_RECORD** records, const int32_t* columns,
                           int32_t columnCount, char16_t (*names)[ONLINESTATS_NAME_CHARS])
{
    g_request = REQUEST{};
    // A negative count becomes 0, since SendRequest casts it to unsigned, where -1 would turn into
    // a huge number. A null column list likewise counts as 0 columns, so the loops do not touch
    // it.
    g_request.users = users > 0 ? users : 0;
    g_request.keys = keys;
    g_request.records = records;
    g_request.columns = columns;
    g_request.columnCount = columns != nullptr && columnCount > 0 ? columnCount : 0;
    g_request.names = names;
    g_request.state = 1;
}

const MENU_ITEM* OnlineStatsRead_GetItem() { return &g_item; }
int32_t OnlineStatsRead_GetState() { return g_request.state; }
