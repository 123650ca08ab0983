/*
 * Serves statistics from a list of rows in memory, found by the two words of a user key. A test
 * adds a row before setting its values, because a value for an unknown key is dropped. Releasing
 * the query is only counted and leaves the rows in place.
 */
#include "common/code/standins/onlinestats.h"

#include <string>
#include <vector>

#include "common/code/standins/standin.h"

namespace {

struct ROW {
    ONLINE_USER_KEY key;
    std::u16string name;
    // The arrays are one longer than the highest ids, so columns 1 to 7 and sub-values 1 to 6
    // index directly and element 0 goes unused.
    int64_t values[8];
    int64_t subValues[8][7];
};

struct LOOPBACK {
    int32_t status = 0;
    int32_t releases = 0;
    std::vector<ROW> rows;
};
LOOPBACK g_loopback;

ROW* Find(const ONLINE_USER_KEY* key)
{
    if (key == nullptr) return nullptr;
    // The first match wins, so a second row added under the same key is never reached.
    for (ROW& r : g_loopback.rows)
        if (r.key.words[0] == key->words[0] && r.key.words[1] == key->words[1]) return &r;
    return nullptr;
}

}  // namespace

int32_t OnlineStatsQuery_GetStatus()
{
    STANDIN_RECORD();
    return g_loopback.status;
}

int32_t OnlineStatsQuery_HasRow(const ONLINE_USER_KEY* key) { return Find(key) != nullptr ? 1 : 0; }

const char16_t* OnlineStatsQuery_GetUserName(const ONLINE_USER_KEY* key)
{
    const ROW* r = Find(key);
    // The text belongs to the row: adding rows or clearing the table can invalidate the pointer.
    return r != nullptr ? r->name.c_str() : nullptr;
}

int64_t OnlineStatsQuery_GetValue(const ONLINE_USER_KEY* key, int32_t column)
{
    const ROW* r = Find(key);
    return r != nullptr && column >= 1 && column <= 7 ? r->values[column] : 0;
}

int64_t OnlineStatsQuery_GetSubValue(const ONLINE_USER_KEY* key, int32_t column, int32_t sub)
{
    const ROW* r = Find(key);
    return r != nullptr && column >= 1 && column <= 7 && sub >= 1 && sub <= 6 ? r->subValues[column][sub] : 0;
}

void OnlineStatsQuery_Release()
{
    STANDIN_RECORD();
    ++g_loopback.releases;
}

void OnlineStatsStandIn_Clear() { g_loopback = LOOPBACK{}; }
void OnlineStatsStandIn_SetStatus(int32_t status) { g_loopback.status = status; }

void OnlineStatsStandIn_AddRow(const ONLINE_USER_KEY& key, const char16_t* name)
{
    // The braces zero all values, so a column never set reads 0, the same as a missing row.
    ROW r{};
    r.key = key;
    r.name = name != nullptr ? name : u"";
    g_loopback.rows.push_back(r);
}

void OnlineStatsStandIn_SetValue(const ONLINE_USER_KEY& key, int32_t column, int64_t value)
{
    if (ROW* r = Find(&key); r != nullptr && column >= 1 && column <= 7) r->values[column] = value;
}

void OnlineStatsStandIn_SetSubValue(const ONLINE_USER_KEY& key, int32_t column, int32_t sub, int64_t value)
{
    if (ROW* r = Find(&key); r != nullptr && column >= 1 && column <= 7 && sub >= 1 && sub <= 6) r->subValues[column][sub] = value;
}

int32_t OnlineStatsStandIn_GetReleaseCount() { return g_loopback.releases; }
