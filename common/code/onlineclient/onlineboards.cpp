/*
 * Builds rows of keyed values in heap tables, sends them to the boards service and stores the
 * replies back into the rows that asked. A caller allocates the tables, opens a row, adds values
 * and closes it, one row at a time, and then sends; OnlineBoards_OnMessage later fills the read
 * rows and runs the waiting callback. Write rows and read rows hold index ranges into one shared
 * value pool, so freeing or reallocating the tables ends them all together. The OnlineStats
 * functions drive these same tables and reduce the callbacks to a single status that can be
 * polled.
 */
#include "common/code/onlineclient/onlineboards.h"

#include <cstdlib>
#include <cstring>

#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlinereplies.h"

namespace {

// On the wire a value takes 1 + 1 + 8 = 10 bytes, written field by field, so the padding of this
// struct does not travel.
struct VALUE {
    uint8_t key;
    uint8_t type;
    uint64_t value;
};

// The row owns pool entries values to values + count - 1. The count stays 0 until
// OnlineBoards_EndWrite.
struct WRITE_ROW {
    ONLINE_ID id;
    uint32_t values;  // first value's index in the pool
    uint8_t kind, board, count;
};

// Here count is the number of values asked for, and it is also the limit on what a reply may
// store. Until filled is set, the lookups treat the row as having no answer.
struct READ_ROW {
    ONLINE_ID id;
    uint64_t score;
    uint32_t rank;
    uint32_t values;
    uint8_t board, count;
    uint8_t filled;  // a reply has answered it
};

// Entry i belongs to read row i; page replies fill it, refresh replies do not.
struct NAME {
    ONLINE_ID id;
    char16_t name[ONLINE_BOARDS_NAME_UNITS];
};

// A row in the making sits at index writesUsed or readsUsed and joins the table when it is closed.
// The field rowValues counts its pool entries, which must lie side by side, so just one row can be
// open.
struct TABLES {
    WRITE_ROW* writes;
    READ_ROW* reads;
    VALUE* pool;
    NAME* names;
    uint32_t writeCapacity, readCapacity, poolCapacity, nameCapacity;
    uint32_t writesUsed, readsUsed, valuesUsed, rowValues;
    int32_t building;  // 0 none, 1 a write row, 2 a read row
    uint32_t total, rowCount;
};

struct SLOTS {
    ONLINE_CALLBACK page, refresh, write, writeMarked;
};

TABLES g_tables;
SLOTS g_slots;
uint64_t g_marked;
// Counts what found no room or no match. Neither allocating nor freeing the tables resets it.
ONLINE_BOARDS_DROPS g_drops;

bool SignedIn() { return OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN; }

void FreeTables()
{
    std::free(g_tables.writes);
    std::free(g_tables.reads);
    std::free(g_tables.pool);
    std::free(g_tables.names);
    // Resets capacities and counts along with the pointers, so lookups on freed tables find
    // nothing and a new row is refused.
    g_tables = TABLES{};
}

// Asks for at least one element, since calloc may answer null for zero elements and
// OnlineBoards_Alloc would take that for a failure.
template <typename T> T* Zeroed(uint32_t count) { return static_cast<T*>(std::calloc(count > 0 ? count : 1, sizeof(T))); }

const VALUE* FindKey(uint32_t first, uint8_t count, int32_t key)
{
    for (uint32_t i = 0; i < count && first + i < g_tables.valuesUsed; ++i)
        if (g_tables.pool[first + i].key == static_cast<uint8_t>(key)) return &g_tables.pool[first + i];
    return nullptr;
}

// The caller's buffer must suit the key: 4 bytes for the rank, 8 for the score and 8 for a pool
// value, even one whose type holds just 4.
int32_t CopyFromRow(const READ_ROW& row, int32_t key, void* out)
{
    if (out == nullptr) return 0;
    if (key == ONLINE_BOARDS_KEY_RANK) {
        std::memcpy(out, &row.rank, 4);
        return 1;
    }
    if (key == ONLINE_BOARDS_KEY_SCORE) {
        std::memcpy(out, &row.score, 8);
        return 1;
    }
    // Without this test the cast in FindKey would turn key 256 into 0 and find the wrong value.
    if (key < 0 || key > 255) return 0;
    const VALUE* v = FindKey(row.values, row.count, key);
    if (v == nullptr) return 0;
    std::memcpy(out, &v->value, 8);
    return 1;
}

// Appends a value to the pool for the row being built; past the pool it is dropped and counted.
void Append(uint8_t type, uint8_t key, uint64_t value)
{
    // building is also 0 after a refused begin, so the values a caller goes on adding for that row
    // are dropped and counted instead of landing in a neighbour's range.
    if (g_tables.pool == nullptr || g_tables.valuesUsed >= g_tables.poolCapacity || g_tables.building == 0) {
        ++g_drops.values;
        return;
    }
    g_tables.pool[g_tables.valuesUsed++] = VALUE{key, type, value};
    ++g_tables.rowValues;
}

// A null pointer gives all bits set. Type 1 copies 4 bytes and types 2 and 3 copy 8; for another
// type nothing is copied and the value is 0.
uint64_t ValueOf(uint8_t type, const void* value)
{
    if (value == nullptr) return ~0ull;
    uint64_t v = 0;
    std::memcpy(&v, value, type == 1 ? 4 : (type == 2 || type == 3 ? 8 : 0));
    return v;
}

// A read row's values as a reply gives them: at most the row's own count are kept.
void ReadValues(ONLINE_MSG_READER* r, READ_ROW* row, uint32_t count)
{
    for (uint32_t k = 0; k < count && !r->broken; ++k) {
        VALUE v = {};
        OnlineMsg_ReadU8(r, &v.key);
        OnlineMsg_ReadU8(r, &v.type);
        OnlineMsg_ReadU64(r, &v.value);
        if (r->broken) return;
        // Values are stored by position and bring their own key and type. Those that do not fit
        // are still read, because the reader has to end at the start of the next row: a row that
        // asked for 3 and gets 5 keeps three and counts two as dropped.
        if (row != nullptr && k < row->count && row->values + k < g_tables.valuesUsed)
            g_tables.pool[row->values + k] = v;
        else
            ++g_drops.values;
    }
}

// A broken reply ends with -1, but rows that were read whole before the break keep their answers.
void Finish(ONLINE_CALLBACK* slot, ONLINE_MSG_READER* r)
{
    if (r->broken) ++g_drops.replies;
    OnlineReply_Take(slot, r->broken ? -1 : 0, nullptr);
}

// Matches rows by position, since OnlineBoards_ReadPage opens them without an id and the reply
// supplies it.
void OnPage(ONLINE_MSG_READER* r)
{
    if (g_slots.page == nullptr) return;
    uint32_t n = 0;
    OnlineMsg_ReadU32(r, &g_tables.total);
    OnlineMsg_ReadU32(r, &n);
    // Cleared before the loop so that names of an earlier reply are out of reach if this one
    // breaks off.
    g_tables.rowCount = 0;
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        NAME name = {};
        bool fits = true;
        OnlineReply_ReadWide(r, name.name, ONLINE_BOARDS_NAME_UNITS, &fits);
        if (!fits) ++g_drops.names;
        // A row past the ones asked for is read into a scratch copy so that it cannot write beyond
        // the table.
        READ_ROW* row = i < g_tables.readsUsed ? &g_tables.reads[i] : nullptr;
        READ_ROW scratch = {};
        READ_ROW& into = row != nullptr ? *row : scratch;
        OnlineMsg_ReadId(r, &into.id);
        OnlineMsg_ReadU32(r, &into.rank);
        OnlineMsg_ReadU64(r, &into.score);
        // A page reply has no value count in its rows; the number of keys asked for tells how much
        // to read.
        ReadValues(r, row, row != nullptr ? row->count : 0);
        if (r->broken) break;
        if (row == nullptr) {
            ++g_drops.rows;  // more rows than were asked for
            continue;
        }
        name.id = into.id;
        // Set after the whole row was read, so a row cut short stays unanswered.
        into.filled = 1;
        g_tables.names[i] = name;
        ++g_tables.rowCount;
    }
    Finish(&g_slots.page, r);
}

// Each reply row overwrites the read row of its board and id (the next in order when they match):
// a row the service leaves out stays unanswered, and one nobody asked for is dropped and counted.
// A row's values past those asked for are skipped.
void OnRefresh(ONLINE_MSG_READER* r)
{
    if (g_slots.refresh == nullptr) return;
    uint8_t n = 0;
    OnlineMsg_ReadU8(r, &n);
    for (uint32_t i = 0; i < n && !r->broken; ++i) {
        READ_ROW got = {};
        uint8_t k = 0;
        OnlineMsg_ReadU8(r, &got.board);
        OnlineMsg_ReadId(r, &got.id);
        OnlineMsg_ReadU32(r, &got.rank);
        OnlineMsg_ReadU64(r, &got.score);
        OnlineMsg_ReadU8(r, &k);
        // The same position is tried first and the search is the fallback. If rows A, B and C were
        // asked for and the reply holds A and C, the second reply row does not match B, and the
        // search finds C at index 2.
        READ_ROW* row = i < g_tables.readsUsed && g_tables.reads[i].board == got.board && g_tables.reads[i].id == got.id
                            ? &g_tables.reads[i] : nullptr;
        if (row == nullptr) {
            const int32_t found = OnlineBoards_FindRow(got.board, &got.id);
            row = found >= 0 ? &g_tables.reads[found] : nullptr;
        }
        ReadValues(r, row, k);
        if (r->broken) break;
        if (row == nullptr) {
            ++g_drops.rows;
            continue;
        }
        // Rank and score wait in the local copy until the row's values are read, so a row that
        // breaks off does not become filled.
        row->rank = got.rank;
        row->score = got.score;
        row->filled = 1;
    }
    Finish(&g_slots.refresh, r);
}

void OnCode(ONLINE_CALLBACK* slot, ONLINE_MSG_READER* r)
{
    if (*slot == nullptr) return;
    uint32_t code = 0;
    OnlineMsg_ReadU32(r, &code);
    if (r->broken) ++g_drops.replies;
    OnlineReply_Take(slot, r->broken ? -1 : static_cast<int32_t>(code), nullptr);
}

void WriteRows(ONLINE_MSG_WRITER* w)
{
    // The cast loses nothing, because OnlineBoards_BeginWrite refuses a row once 255 are in use.
    OnlineMsg_WriteU8(w, static_cast<int32_t>(g_tables.writesUsed));
    for (uint32_t i = 0; i < g_tables.writesUsed; ++i) {
        const WRITE_ROW& row = g_tables.writes[i];
        OnlineMsg_WriteU16(w, row.kind);
        // A row of another kind is sent as its kind alone, but it still counts in the leading
        // byte.
        if (row.kind != 1 && row.kind != 2) continue;
        OnlineMsg_WriteU8(w, row.board);
        OnlineMsg_WriteId(w, &row.id);
        OnlineMsg_WriteU8(w, row.count);
        for (uint32_t k = 0; k < row.count; ++k) {
            const VALUE& v = g_tables.pool[row.values + k];
            OnlineMsg_WriteU8(w, v.key);
            OnlineMsg_WriteU8(w, v.type);
            OnlineMsg_WriteU64(w, v.value);
        }
    }
}

// Sized for the worst case: a write row's head is 2 + 1 + 8 + 1 = 12 bytes, and 16 covers the 8 +
// 4 + 1 = 13 that OnlineBoards_WriteMarked puts in front. Two write rows with six values and no
// read rows give 16 + 24 + 60 = 100 bytes, of which at most 97 are used.
uint8_t* Scratch(uint32_t* size)
{
    // Rows of up to 255 values of 10 bytes each: the largest message these tables make.
    *size = 16 + (g_tables.writesUsed + g_tables.readsUsed) * 12 + g_tables.valuesUsed * 10;
    return static_cast<uint8_t*>(std::malloc(*size));
}

// The writer is a plain function pointer, so the lambdas passed here cannot capture and get their
// data through context. The buffer is freed as soon as OnlineReply_Send returns, so the send must
// be done with the bytes by then.
int32_t SendBuilt(uint8_t type, ONLINE_CALLBACK* slot, ONLINE_CALLBACK callback, void (*write)(ONLINE_MSG_WRITER*, const void*),
                  const void* context)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    uint32_t size = 0;
    uint8_t* buffer = Scratch(&size);
    if (buffer == nullptr) return 0;
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(buffer, size);
    write(&w, context);
    if (slot != nullptr) *slot = callback;
    const int32_t sent = OnlineReply_Send(ONLINE_BOARDS_SERVICE, type, 0, w, buffer);
    std::free(buffer);
    return sent;
}

// The rows are templates, a board with the keys wanted from it; OnlineStats_ReadRows turns them
// into real read rows, one for each id.
struct STATS {
    int32_t status;
    struct ROW {
        uint32_t board;
        uint16_t count;
        uint16_t keys[ONLINE_STATS_KEYS_MAX];
    } rows[ONLINE_STATS_ROWS_MAX];
    uint32_t rowCount;
};
STATS g_stats;

void StatsDone(int32_t code, void*) { g_stats.status = code == 0 ? ONLINE_STATS_IDLE : ONLINE_STATS_FAILED; }

int32_t StatsSent(int32_t sent)
{
    // A request refused on sending already reported itself failed through the callback, or never ran.
    if (!sent) g_stats.status = ONLINE_STATS_FAILED;
    else if (g_stats.status != ONLINE_STATS_FAILED) g_stats.status = ONLINE_STATS_RUNNING;
    return sent;
}

}  // namespace

// Discards the old tables with any rows not yet sent. The pool is sized for the larger side and
// shared by both: 10 write rows and 4 read rows give 70 * 10 = 700 values in all.
void OnlineBoards_Alloc(uint32_t writeRows, uint32_t readRows)
{
    FreeTables();
    g_tables.writeCapacity = writeRows;
    g_tables.readCapacity = readRows;
    g_tables.nameCapacity = readRows;
    g_tables.poolCapacity = ONLINE_BOARDS_VALUES_PER_ROW * (writeRows > readRows ? writeRows : readRows);
    g_tables.writes = Zeroed<WRITE_ROW>(writeRows);
    g_tables.reads = Zeroed<READ_ROW>(readRows);
    g_tables.pool = Zeroed<VALUE>(g_tables.poolCapacity);
    g_tables.names = Zeroed<NAME>(readRows);
    // All four tables exist or none does, so the null test on one table in the begin functions is
    // enough.
    if (g_tables.writes == nullptr || g_tables.reads == nullptr || g_tables.pool == nullptr || g_tables.names == nullptr) FreeTables();
}

int32_t OnlineBoards_Free()
{
    FreeTables();
    // Emptying the slots drops the waiting callbacks uncalled and makes a late reply be ignored,
    // as the parsers return at once on an empty slot.
    g_slots = SLOTS{};
    return 0;
}

// Returns the index the row will have once it is closed, or -1. The row does not count until then:
// a second begin without an end reuses the same index and leaves the earlier values in the pool,
// owned by no row.
int32_t OnlineBoards_BeginWrite(uint8_t kind, const ONLINE_ID* id, uint8_t board)
{
    // A write message counts its rows in one byte: a 256th row could never be sent with the others.
    if (g_tables.writes == nullptr || g_tables.writesUsed >= g_tables.writeCapacity || g_tables.writesUsed >= 255) {
        ++g_drops.rows;
        g_tables.building = 0;
        return -1;
    }
    WRITE_ROW& row = g_tables.writes[g_tables.writesUsed];
    row = WRITE_ROW{id != nullptr ? *id : 0, g_tables.valuesUsed, kind, board, 0};
    g_tables.rowValues = 0;
    g_tables.building = 1;
    return static_cast<int32_t>(g_tables.writesUsed);
}

// Serves both kinds of row. For a read row just the key and type are sent, so the value is a
// placeholder until a reply overwrites it.
void OnlineBoards_AddValue(uint8_t type, uint8_t key, const void* value)
{
    if (g_tables.rowValues >= 255) {  // a row's count is one byte
        ++g_drops.values;
        return;
    }
    Append(type, key, ValueOf(type, value));
}

// Closes a write row only; after a refused begin or with a read row open it does nothing.
void OnlineBoards_EndWrite()
{
    if (g_tables.building != 1) return;
    g_tables.writes[g_tables.writesUsed++].count = static_cast<uint8_t>(g_tables.rowValues);
    g_tables.building = 0;
}

// Unlike write rows, these are not limited to 255 here; OnlineBoards_Refresh cuts the number when
// it sends. A null id is stored as 0.
int32_t OnlineBoards_BeginRead(const ONLINE_ID* id, uint8_t board)
{
    if (g_tables.reads == nullptr || g_tables.readsUsed >= g_tables.readCapacity) {
        ++g_drops.rows;
        g_tables.building = 0;
        return -1;
    }
    READ_ROW& row = g_tables.reads[g_tables.readsUsed];
    row = READ_ROW{id != nullptr ? *id : 0, 0, 0, g_tables.valuesUsed, board, 0, 0};
    g_tables.rowValues = 0;
    g_tables.building = 2;
    return static_cast<int32_t>(g_tables.readsUsed);
}

void OnlineBoards_EndRead()
{
    if (g_tables.building != 2) return;
    g_tables.reads[g_tables.readsUsed++].count = static_cast<uint8_t>(g_tables.rowValues);
    g_tables.building = 0;
}

// Also finds rows that have no answer yet, so callers check filled themselves. The first match
// wins when a board and id were added twice.
int32_t OnlineBoards_FindRow(uint8_t board, const ONLINE_ID* id)
{
    for (uint32_t i = 0; id != nullptr && i < g_tables.readsUsed; ++i)
        if (g_tables.reads[i].board == board && g_tables.reads[i].id == *id) return static_cast<int32_t>(i);
    return -1;
}

int32_t OnlineBoards_FindValue(uint8_t board, const ONLINE_ID* id, int32_t key, void* out)
{
    const int32_t row = OnlineBoards_FindRow(board, id);
    return row >= 0 && g_tables.reads[row].filled ? CopyFromRow(g_tables.reads[row], key, out) : 0;
}

int32_t OnlineBoards_HasAnswer(uint8_t board, const ONLINE_ID* id)
{
    const int32_t row = OnlineBoards_FindRow(board, id);
    return row >= 0 && g_tables.reads[row].filled ? 1 : 0;
}

// The total and the row count belong to the whole page, so for those two keys the row is not
// looked at. Both need 4 bytes in out.
int32_t OnlineBoards_GetValue(uint32_t row, int32_t key, void* out)
{
    if (out == nullptr) return 0;
    if (key == ONLINE_BOARDS_KEY_TOTAL || key == ONLINE_BOARDS_KEY_ROWS) {
        std::memcpy(out, key == ONLINE_BOARDS_KEY_TOTAL ? &g_tables.total : &g_tables.rowCount, 4);
        return 1;
    }
    return row < g_tables.readsUsed && g_tables.reads[row].filled ? CopyFromRow(g_tables.reads[row], key, out) : 0;
}

// The pointer reaches into the names table and dies with the next OnlineBoards_Alloc,
// OnlineBoards_Free or OnlineBoards_ReadPage.
const char16_t* OnlineBoards_GetName(uint32_t row) { return row < g_tables.rowCount ? g_tables.names[row].name : nullptr; }
ONLINE_ID OnlineBoards_GetNameEntry(uint32_t row) { return row < g_tables.rowCount ? g_tables.names[row].id : 0; }
uint32_t OnlineBoards_GetTotal() { return g_tables.total; }
uint32_t OnlineBoards_GetRowCount() { return g_tables.rowCount; }
uint32_t OnlineBoards_GetReadRowsUsed() { return g_tables.readsUsed; }
ONLINE_BOARDS_DROPS OnlineBoards_GetDrops() { return g_drops; }

int32_t OnlineBoards_ReadPage(uint8_t board, const ONLINE_ID* id, uint32_t value, uint32_t rows, uint8_t keyCount,
                              const uint8_t* keys, ONLINE_CALLBACK callback)
{
    if (!OnlineReply_MayRequest(callback)) return 0;
    // A second page frees the tables of the first before it allocates its own.
    OnlineBoards_Alloc(g_tables.writeCapacity, rows);
    for (uint32_t i = 0; i < rows; ++i) {
        // Fails at the first row when the allocation failed; the request is still sent.
        if (OnlineBoards_BeginRead(nullptr, board) < 0) break;
        // Reserves one pool entry for a key, which gives the reply its place to store. Going
        // straight to Append is enough here, since a keyCount of one byte cannot pass 255.
        for (uint32_t k = 0; k < keyCount; ++k) Append(2, keys != nullptr ? keys[k] : 0, 0);
        OnlineBoards_EndRead();
    }
    uint8_t payload[22 + 255];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU8(&w, board);
    OnlineMsg_WriteId(&w, id);
    OnlineMsg_WriteU32(&w, value);
    OnlineMsg_WriteU32(&w, rows);
    OnlineMsg_WriteU8(&w, keyCount);
    OnlineMsg_WriteBytes(&w, keys, keyCount);
    g_slots.page = callback;
    return OnlineReply_Send(ONLINE_BOARDS_SERVICE, ONLINE_BOARDS_READ_PAGE, 0, w, payload);
}

// Asks for the read rows as they stand, without clearing earlier answers, so an old value can be
// read until the reply replaces it.
int32_t OnlineBoards_Refresh(ONLINE_CALLBACK callback)
{
    return SendBuilt(ONLINE_BOARDS_REFRESH, &g_slots.refresh, callback, [](ONLINE_MSG_WRITER* w, const void*) {
        // The count is one byte, so of 300 rows the first 255 are asked for and the rest keep
        // their state.
        const uint32_t rows = g_tables.readsUsed < 255 ? g_tables.readsUsed : 255;
        OnlineMsg_WriteU8(w, static_cast<int32_t>(rows));
        for (uint32_t i = 0; i < rows; ++i) {
            const READ_ROW& row = g_tables.reads[i];
            OnlineMsg_WriteU8(w, row.board);
            OnlineMsg_WriteId(w, &row.id);
            OnlineMsg_WriteU8(w, row.count);
            for (uint32_t k = 0; k < row.count; ++k) {
                OnlineMsg_WriteU8(w, g_tables.pool[row.values + k].key);
                OnlineMsg_WriteU8(w, g_tables.pool[row.values + k].type);
            }
        }
    }, nullptr);
}

// The rows stay in the table after sending, so a second call sends them again unless the tables
// were freed or allocated anew.
int32_t OnlineBoards_Write(ONLINE_CALLBACK callback)
{
    return SendBuilt(ONLINE_BOARDS_WRITE, &g_slots.write, callback, [](ONLINE_MSG_WRITER* w, const void*) { WriteRows(w); }, nullptr);
}

// Remembers the value for OnlineBoards_WriteMarked, even if the send then fails. The payload is 8
// + 2 + 2 + 8 = 20 bytes, and no callback waits for an answer.
int32_t OnlineBoards_Mark(uint64_t value, uint16_t word)
{
    if (!SignedIn()) return 0;
    g_marked = value;
    uint8_t payload[20];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    const ONLINE_ID user = OnlineAccount_GetUserId();
    OnlineMsg_WriteU64(&w, value);
    OnlineMsg_WriteU16(&w, word);
    OnlineMsg_WriteU16(&w, 1);
    OnlineMsg_WriteId(&w, &user);
    return OnlineReply_Send(ONLINE_BOARDS_SERVICE, ONLINE_BOARDS_MARK, 0, w, payload);
}

// The context may live on this stack frame because SendBuilt runs the writer before it returns.
// Without rows a zero count is written in their place.
int32_t OnlineBoards_WriteMarked(uint32_t word, int32_t withRows, ONLINE_CALLBACK callback)
{
    struct CONTEXT {
        uint32_t word;
        int32_t withRows;
    } context = {word, withRows};
    return SendBuilt(ONLINE_BOARDS_WRITE_MARKED, &g_slots.writeMarked, callback, [](ONLINE_MSG_WRITER* w, const void* c) {
        const CONTEXT* x = static_cast<const CONTEXT*>(c);
        OnlineMsg_WriteU64(w, g_marked);
        OnlineMsg_WriteU32(w, x->word);
        if (x->withRows) WriteRows(w);
        else OnlineMsg_WriteU8(w, 0);
    }, &context);
}

void OnlineBoards_OnMessage(const ONLINE_MESSAGE* m)
{
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    switch (m->type) {
        case ONLINE_BOARDS_READ_PAGE: OnPage(&r); break;
        case ONLINE_BOARDS_REFRESH: OnRefresh(&r); break;
        case ONLINE_BOARDS_WRITE: OnCode(&g_slots.write, &r); break;
        case ONLINE_BOARDS_WRITE_MARKED: OnCode(&g_slots.writeMarked, &r); break;
        default: break;
    }
}

void OnlineStats_Reset()
{
    g_stats = STATS{};
    OnlineBoards_Free();
}

// Has to come before OnlineStats_AddRow, as it empties the templates. The row number must cover
// templates times ids for OnlineStats_ReadRows.
void OnlineStats_Prepare(uint32_t rows, uint32_t columns)
{
    g_stats = STATS{};
    (void)columns;  // the pool holds 70 values a row, more than any statistics row asks for
    OnlineBoards_Alloc(rows, rows);
}

// Copies the keys, so the caller's array may go away afterwards. They are cut to one byte when a
// request is built.
int32_t OnlineStats_AddRow(uint32_t board, uint16_t count, const uint16_t* keys)
{
    if (g_stats.rowCount >= ONLINE_STATS_ROWS_MAX || count > ONLINE_STATS_KEYS_MAX) {
        ++g_drops.rows;
        return 0;
    }
    STATS::ROW& row = g_stats.rows[g_stats.rowCount++];
    row.board = board;
    row.count = count;
    for (uint16_t i = 0; i < count; ++i) row.keys[i] = keys[i];
    return 1;
}

// Makes a read row for each pairing of template and id, all ids of the first board before the
// next: 2 templates and 3 ids need 6 rows. Pairings beyond the capacity are skipped and counted.
// Rows of an earlier call stay in the table and are asked for again.
int32_t OnlineStats_ReadRows(uint32_t count, const ONLINE_ID* ids)
{
    for (uint32_t s = 0; s < g_stats.rowCount; ++s) {
        const STATS::ROW& row = g_stats.rows[s];
        for (uint32_t i = 0; i < count && ids != nullptr; ++i) {
            if (OnlineBoards_BeginRead(&ids[i], static_cast<uint8_t>(row.board)) < 0) continue;
            for (uint16_t k = 0; k < row.count; ++k) OnlineBoards_AddValue(2, static_cast<uint8_t>(row.keys[k]), nullptr);
            OnlineBoards_EndRead();
        }
    }
    // Set before the send: StatsSent leaves a FAILED status alone, so one left by an earlier
    // request would otherwise pass for this one's.
    g_stats.status = ONLINE_STATS_RUNNING;
    return StatsSent(OnlineBoards_Refresh(StatsDone));
}

// Takes its keys from the first template alone and asks for none if there is no template. The
// tables are allocated anew for count rows.
int32_t OnlineStats_ReadPage(uint32_t board, const ONLINE_ID* id, uint32_t first, uint32_t count)
{
    uint8_t keys[ONLINE_STATS_KEYS_MAX] = {};
    const uint16_t n = g_stats.rowCount > 0 ? g_stats.rows[0].count : 0;
    for (uint16_t k = 0; k < n; ++k) keys[k] = static_cast<uint8_t>(g_stats.rows[0].keys[k]);
    g_stats.status = ONLINE_STATS_RUNNING;
    return StatsSent(OnlineBoards_ReadPage(static_cast<uint8_t>(board), id, first, count, static_cast<uint8_t>(n), keys, StatsDone));
}

int32_t OnlineStats_Write()
{
    g_stats.status = ONLINE_STATS_RUNNING;
    return StatsSent(OnlineBoards_Write(StatsDone));
}

int32_t OnlineStats_Mark(uint64_t value, uint16_t word)
{
    const int32_t sent = OnlineBoards_Mark(value, word);
    // No reply is awaited, so the status goes straight to its end state.
    g_stats.status = sent ? ONLINE_STATS_IDLE : ONLINE_STATS_FAILED;
    return sent;
}

int32_t OnlineStats_WriteMarked(uint32_t word, int32_t withRows)
{
    g_stats.status = ONLINE_STATS_RUNNING;
    return StatsSent(OnlineBoards_WriteMarked(word, withRows, StatsDone));
}

int32_t OnlineStats_GetStatus() { return g_stats.status; }
int32_t OnlineStats_IsRunning() { return g_stats.status == ONLINE_STATS_RUNNING ? 1 : 0; }

// With an id the row is found by board and id and the row argument is ignored; without one the row
// index decides and the board is ignored.
int32_t OnlineStats_GetValue(uint32_t board, const ONLINE_ID* id, uint32_t row, int32_t key, void* out)
{
    return id != nullptr ? OnlineBoards_FindValue(static_cast<uint8_t>(board), id, key, out) : OnlineBoards_GetValue(row, key, out);
}
