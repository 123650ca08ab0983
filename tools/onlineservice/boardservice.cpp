// The loopback service's ranked games (service 7), notices (15), leaderboards (17) and the users'
// last dates online (20/10): three
// notices, a ranking and top list of the sample players, one leaderboard of five players, and
// statistics for any user (made up from the board, the key and the user's number until a game's
// result writes them).
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/code/onlineclient/onlineboards.h"
#include "common/code/onlineclient/onlinemsg.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/onlineclient/onlineranked.h"
#include "tools/onlineservice/onlineservice.h"

namespace {

// A reply under construction. w points into the buffer of bytes, so bytes must be declared first,
// and a copied WRITER would still write into the original's buffer. Send passes on only what was
// written, up to w.at, and an untouched WRITER sends an empty payload.
struct WRITER {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(65536);
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    void Send(PEER* p, uint8_t service, uint8_t type) { Reply(p, service, type, bytes.data(), static_cast<uint32_t>(w.at - bytes.data())); }
};

// Users 1001 and 2001 both become "Player 1", as only the last three digits count. Copying char by
// char into UTF-16 works because the digits are ASCII.
std::u16string PlayerName(uint64_t user) { return u"Player " + [](uint64_t n) {
    std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}(user % 1000u); }

// ---- Notices ----

struct NOTICE {
    // Notice() writes the fields to the reply in this order, and the rows of kNotices fill them by
    // position, so a field moved here must move in both places.
    uint32_t id, pending;
    const char16_t* text;
    uint8_t insert, flagB, answered, flagD, count;
    uint32_t value;
};
const NOTICE kNotices[] = {
    {NOTICE_WEEKLY_TOP, 0, u"This week's top ten", 0, 0, 0, 0, 10, 0},
    {3, 7, u"A new online season starts", 1, 0, 0, 0, 0, 3},
    {4, 0, u"Voice chat is on", 1, 1, 0, 1, 0, 0},
};

void Notice(PEER* p, ONLINE_MSG_READER* r)
{
    uint32_t id = 0;
    OnlineMsg_ReadU32(r, &id);
    // An id that isn't in the table is still answered: the id comes back with an empty text and
    // zeros.
    NOTICE n = {id, 0, u"", 0, 0, 0, 0, 0, 0};
    for (const NOTICE& k : kNotices)
        if (k.id == id) n = k;
    WRITER out;
    OnlineMsg_WriteU32(&out.w, n.id);
    OnlineMsg_WriteU32(&out.w, n.pending);
    OnlineMsg_WriteWideString(&out.w, n.text);
    for (uint8_t b : {n.insert, n.flagB, n.answered, n.flagD, n.count}) OnlineMsg_WriteU8(&out.w, b);
    OnlineMsg_WriteU32(&out.w, n.value);
    out.Send(p, ONLINE_NOTICE_SERVICE, ONLINE_NOTICE_REQUEST);
}

// ---- Ranked games ----

void WriteRanking(ONLINE_MSG_WRITER* w, uint64_t user, uint32_t rank)
{
    // The figures derive from the rank alone: rank 3 gives 7 wins, 3 losses and a last word of
    // 1470.
    OnlineMsg_WriteU64(w, user);
    OnlineMsg_WriteU32(w, rank);
    OnlineMsg_WriteWideString(w, PlayerName(user).c_str());
    OnlineMsg_WriteU32(w, 10 - rank);  // wins
    OnlineMsg_WriteU32(w, rank);       // losses
    for (int32_t i = 0; i < 4; ++i) OnlineMsg_WriteU16(w, i);
    OnlineMsg_WriteU32(w, 1500 - 10 * rank);
}

// The results the games reported: the game, its two sides' users and its three values (the
// points of home and away and the periods played).
struct RESULT {
    uint64_t game, first, second;
    float values[3];
};
// Held in memory for the life of the process, in order of arrival; the size after an append is the
// number shown in the log.
std::vector<RESULT> g_results;

void Ranked(PEER* p, uint8_t type, ONLINE_MSG_READER* r)
{
    // One reply is shared by all the cases: a break leads to the Send at the end, which echoes the
    // request's type.
    WRITER out;
    uint32_t board = 0, first = 0, count = 0;
    uint64_t id = 0;
    uint8_t kind = 0;
    switch (type) {
        case ONLINE_RANKED_GET:
            // The board doesn't affect the answer, but it must be read to bring the reader to the
            // user's id.
            OnlineMsg_ReadU32(r, &board);
            OnlineMsg_ReadU64(r, &id);
            WriteRanking(&out.w, id, 1);
            break;
        case ONLINE_RANKED_LIST:
            OnlineMsg_ReadU32(r, &board);
            OnlineMsg_ReadU8(r, &kind);
            OnlineMsg_ReadU64(r, &id);
            OnlineMsg_ReadU32(r, &first);
            OnlineMsg_ReadU32(r, &count);
            OnlineMsg_WriteU32(&out.w, 3);
            // The first word is the full size of the list, the second the rows that follow. A
            // request for 2 rows from 0 gets 3, 2, then users 1001 and 1002 at ranks 1 and 2.
            OnlineMsg_WriteU32(&out.w, count < 3 ? count : 3);
            for (uint32_t i = 0; i < count && i < 3; ++i) WriteRanking(&out.w, 1001 + i, first + i + 1);
            break;
        case ONLINE_RANKED_REPORT: {  // an empty reply: the result is taken and kept
            RESULT result = {};
            OnlineMsg_ReadU64(r, &result.game);
            OnlineMsg_ReadU64(r, &result.first);
            OnlineMsg_ReadU64(r, &result.second);
            for (float& v : result.values) {
                // The floats travel as 32-bit words; copying the bits keeps the value, where a
                // cast would convert the integer.
                uint32_t bits = 0;
                OnlineMsg_ReadU32(r, &bits);
                std::memcpy(&v, &bits, sizeof v);
            }
            // One check after the last read covers the whole report, since nothing is stored
            // before it. The break still reaches the Send, so a refused report gets an empty reply
            // too.
            if (r->broken) {
                Service_Log("result refused: cut short");
                break;
            }
            g_results.push_back(result);
            Service_Log("result %u: game %llx, user %llu against %llu, %d-%d after %d periods", static_cast<unsigned>(g_results.size()),
                        static_cast<unsigned long long>(result.game), static_cast<unsigned long long>(result.first),
                        static_cast<unsigned long long>(result.second), static_cast<int>(result.values[0]),
                        static_cast<int>(result.values[1]), static_cast<int>(result.values[2]));
            break;
        }
        case ONLINE_RANKED_PAIRS:
            // The count is of pairs, not of users: 1 is followed by the records of both sides.
            OnlineMsg_WriteU32(&out.w, 1);
            for (uint64_t user : {1001ull, 1002ull}) {
                OnlineMsg_WriteU8(&out.w, 0);
                OnlineMsg_WriteU64(&out.w, user);
                OnlineMsg_WriteU32(&out.w, 0);
                OnlineMsg_WriteWideString(&out.w, PlayerName(user).c_str());
                OnlineMsg_WriteU16(&out.w, 0);
                OnlineMsg_WriteU32(&out.w, 0);
                OnlineMsg_WriteWideString(&out.w, u"");
            }
            break;
        case ONLINE_RANKED_TOP:
            OnlineMsg_ReadU32(r, &board);
            OnlineMsg_ReadU32(r, &first);
            OnlineMsg_ReadU32(r, &count);
            // With first 9 and count 20 this sends nine rows: users 1010 to 1018 at ranks 10 to
            // 18. The number after the name starts at 100 on every request and falls to 92 at the
            // ninth row.
            OnlineMsg_WriteU32(&out.w, count < 9 ? count : 9);
            for (uint32_t i = 0; i < count && i < 9; ++i) {
                OnlineMsg_WriteU64(&out.w, 1001 + first + i);
                OnlineMsg_WriteU32(&out.w, first + i + 1);
                OnlineMsg_WriteWideString(&out.w, PlayerName(1001 + first + i).c_str());
                OnlineMsg_WriteU32(&out.w, 100 - i);
                for (int32_t h = 0; h < 3; ++h) OnlineMsg_WriteU16(&out.w, h);
                OnlineMsg_WriteU32(&out.w, 0);
            }
            break;
        // Returning here, not breaking, is what skips the Send.
        default: return;  // 7/3 registers the game: no reply
    }
    out.Send(p, ONLINE_RANKED_SERVICE, type);
}

// ---- Leaderboards ----

struct ROW {
    // The score is set when a row is first written; values are held by key, so a later write of
    // the same key replaces the earlier one.
    uint64_t score;
    std::map<uint8_t, uint64_t> values;
};
// Filled by TakeRows and read through Score and Value, so a write shows up in later pages and
// refreshes until the process ends.
std::map<std::pair<uint8_t, uint64_t>, ROW> g_rows;  // written rows by board and user

uint64_t Score(uint8_t board, uint64_t user)
{
    // Uses find because operator[] would add an empty row with score 0 and hide the made-up score.
    // Unwritten, board 2 and user 1003 score 203.
    const auto at = g_rows.find({board, user});
    return at != g_rows.end() ? at->second.score : board * 100u + user % 1000u;
}

uint64_t Value(uint8_t board, uint64_t user, uint8_t key)
{
    const auto at = g_rows.find({board, user});
    // A written row may lack the key asked for, and then the made-up value stands in: board 2,
    // user 1003, key 4 gives 20 + 4 + 3000 = 3024.
    if (at != g_rows.end() && at->second.values.count(key)) return at->second.values.at(key);
    return board * 10u + key + (user % 1000u) * 1000u;
}

void WriteValues(ONLINE_MSG_WRITER* w, uint8_t board, uint64_t user, const std::vector<uint8_t>& keys)
{
    // Ten bytes a value: the key, the byte 2 and the 64-bit value, in the order the keys were
    // asked for. The number of values isn't written here; Refresh puts it ahead itself.
    for (uint8_t key : keys) {
        OnlineMsg_WriteU8(w, key);
        OnlineMsg_WriteU8(w, 2);
        OnlineMsg_WriteU64(w, Value(board, user, key));
    }
}

void Page(PEER* p, ONLINE_MSG_READER* r)
{
    uint8_t board = 0, k = 0;
    uint64_t id = 0;
    uint32_t value = 0, rows = 0;
    OnlineMsg_ReadU8(r, &board);
    OnlineMsg_ReadU64(r, &id);
    // The page always starts at player 1. The id and this value are read only to reach the row
    // count and the keys behind them.
    OnlineMsg_ReadU32(r, &value);
    OnlineMsg_ReadU32(r, &rows);
    OnlineMsg_ReadU8(r, &k);
    // Sized before the read because ReadBytes fills the buffer in place; k is a byte, so 255 keys
    // at most.
    std::vector<uint8_t> keys(k);
    OnlineMsg_ReadBytes(r, keys.data(), k);
    constexpr uint32_t kPlayers = 5;  // the one leaderboard: players 1 to 5
    const uint32_t n = rows < kPlayers ? rows : kPlayers;
    WRITER out;
    // The board's full size goes out even when fewer rows were asked for: a request for 2 rows
    // gets 5, then 2, then two rows.
    OnlineMsg_WriteU32(&out.w, kPlayers);
    OnlineMsg_WriteU32(&out.w, n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint64_t user = 1001 + i;
        OnlineMsg_WriteWideString(&out.w, PlayerName(user).c_str());
        OnlineMsg_WriteU64(&out.w, user);
        OnlineMsg_WriteU32(&out.w, i + 1);
        OnlineMsg_WriteU64(&out.w, Score(board, user));
        WriteValues(&out.w, board, user, keys);
    }
    out.Send(p, ONLINE_BOARDS_SERVICE, ONLINE_BOARDS_READ_PAGE);
}

void Refresh(PEER* p, ONLINE_MSG_READER* r)
{
    uint8_t rows = 0;
    OnlineMsg_ReadU8(r, &rows);
    WRITER out;
    // Remembers where the count byte lies, as the number of rows answered is known only after the
    // loop. The address stays good because the buffer of bytes is never resized.
    uint8_t* count = out.w.at;
    uint8_t answered = 0;
    OnlineMsg_WriteU8(&out.w, 0);
    for (uint32_t i = 0; i < rows && !r->broken; ++i) {
        uint8_t board = 0, k = 0;
        uint64_t user = 0;
        OnlineMsg_ReadU8(r, &board);
        OnlineMsg_ReadU64(r, &user);
        OnlineMsg_ReadU8(r, &k);
        std::vector<uint8_t> keys;
        // Here a key comes with a type byte, unlike the bare keys of a page request. The loop adds
        // exactly k keys, so the k written to the reply matches the values behind it.
        for (uint32_t j = 0; j < k; ++j) {
            uint8_t key = 0, type = 0;
            OnlineMsg_ReadU8(r, &key);
            OnlineMsg_ReadU8(r, &type);
            keys.push_back(key);
        }
        // Skipped only after the row's keys are read, so the reader stands at the next row. Rows
        // for 1001, 7 and 1002 give a count of 2.
        if (user < 1000) continue;  // not a user of the service: left out
        ++answered;
        OnlineMsg_WriteU8(&out.w, board);
        OnlineMsg_WriteU64(&out.w, user);
        OnlineMsg_WriteU32(&out.w, static_cast<uint32_t>(user % 1000u));
        OnlineMsg_WriteU64(&out.w, Score(board, user));
        OnlineMsg_WriteU8(&out.w, k);
        WriteValues(&out.w, board, user, keys);
    }
    *count = answered;
    out.Send(p, ONLINE_BOARDS_SERVICE, ONLINE_BOARDS_REFRESH);
}

// Written rows of kinds 1 and 2 keep their values; 1 when the rows were whole.
bool TakeRows(ONLINE_MSG_READER* r)
{
    uint8_t rows = 0;
    OnlineMsg_ReadU8(r, &rows);
    for (uint32_t i = 0; i < rows && !r->broken; ++i) {
        uint16_t kind = 0;
        OnlineMsg_ReadU16(r, &kind);
        if (kind != 1 && kind != 2) continue;
        uint8_t board = 0, k = 0;
        uint64_t user = 0;
        OnlineMsg_ReadU8(r, &board);
        OnlineMsg_ReadU64(r, &user);
        OnlineMsg_ReadU8(r, &k);
        ROW& row = g_rows[{board, user}];
        // An empty row is new, so it starts with the same made-up score that Score() gives for an
        // unwritten one; the values written below don't change it.
        if (row.values.empty()) row.score = board * 100u + user % 1000u;
        for (uint32_t j = 0; j < k && !r->broken; ++j) {
            uint8_t key = 0, type = 0;
            uint64_t value = 0;
            OnlineMsg_ReadU8(r, &key);
            OnlineMsg_ReadU8(r, &type);
            OnlineMsg_ReadU64(r, &value);
            row.values[key] = value;
        }
    }
    // Rows are stored as they are read, so a false result doesn't undo the ones taken before the
    // message broke off.
    return !r->broken;
}

void Write(PEER* p, uint8_t type, ONLINE_MSG_READER* r)
{
    // A marked write has a 64-bit and a 32-bit word ahead of its rows; unless they are consumed,
    // TakeRows would take their first byte for the row count.
    if (type == ONLINE_BOARDS_WRITE_MARKED) {
        uint64_t marked = 0;
        uint32_t word = 0;
        OnlineMsg_ReadU64(r, &marked);
        OnlineMsg_ReadU32(r, &word);
    }
    // The reply is four bytes: all zero on success, 1 in the first when the rows were cut short.
    uint8_t code[4] = {};
    if (!TakeRows(r)) code[0] = 1;
    Reply(p, ONLINE_BOARDS_SERVICE, type, code, sizeof code);
}

// ---- The users' last dates online (20/10): each user was last seen on 28 Feb 2008, at noon ----

void UserDates(PEER* p, ONLINE_MSG_READER* r)
{
    uint32_t count = 0;
    OnlineMsg_ReadU32(r, &count);
    WRITER out;
    // The ids are collected first because the reply opens with their number, which can be lower
    // than the one announced: a count of 5 with three whole ids behind it is answered with 3.
    std::vector<uint64_t> users;
    for (uint32_t i = 0; i < count && i < 1024 && !r->broken; ++i) {
        uint64_t user = 0;
        OnlineMsg_ReadU64(r, &user);
        // Checked again after the read, so that an id cut off by the end of the message isn't
        // listed.
        if (!r->broken) users.push_back(user);
    }
    OnlineMsg_WriteU32(&out.w, static_cast<uint32_t>(users.size()));
    const ONLINE_DATE date = {2008, 2, 28};
    const ONLINE_TIME time = {12, 0, 0, 0};
    for (uint64_t user : users) {
        OnlineMsg_WriteU64(&out.w, user);
        OnlineMsg_WriteDate(&out.w, &date);
        OnlineMsg_WriteTime(&out.w, &time);
    }
    out.Send(p, 20, 10);
}

}  // namespace

void BoardService_Handle(PEER* p, uint8_t service, uint8_t type, const uint8_t* payload, uint32_t length)
{
    // Handlers share this one reader by pointer and take the fields in message order from the
    // start of the payload.
    ONLINE_MSG_READER r = OnlineMsg_Reader(payload, length);
    // Tested on service and type together: other types of service 20 fall through and get no
    // reply, like any pair not matched below.
    if (service == 20 && type == 10) {
        UserDates(p, &r);
    } else if (service == ONLINE_NOTICE_SERVICE) {
        if (type == ONLINE_NOTICE_REQUEST) Notice(p, &r);
    } else if (service == ONLINE_RANKED_SERVICE) {
        // Passed on whatever the type, since Ranked sorts out the types it doesn't answer.
        Ranked(p, type, &r);
    } else if (service == ONLINE_BOARDS_SERVICE) {
        if (type == ONLINE_BOARDS_READ_PAGE) Page(p, &r);
        else if (type == ONLINE_BOARDS_REFRESH) Refresh(p, &r);
        else if (type == ONLINE_BOARDS_WRITE || type == ONLINE_BOARDS_WRITE_MARKED) Write(p, type, &r);
    }
}
