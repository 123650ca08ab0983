/*
 * Gathers a recording side's statistics in a working copy during a game and writes them to the
 * profile at its end. VipStats_ResetSide fills the copy from the profile and marks it filled. The
 * counting functions reach it through VipStats_GetBuffer, which gives null for a side that is not
 * filled or not recording, so they then do nothing. VipStats_FinishGame stores the copy first,
 * then updates records, averages and the summary in the profile itself, reading the game's
 * counters by word index. It clears the filled mark last, so a side needs a new reset before it
 * counts again.
 */
#include "basketball/code/ai/vipstats.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/vip_local.h"
#include "basketball/code/gamestats.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/hash.h"

using namespace vip;

namespace {

// Both arrays are indexed by side, 0 or 1. A buffer means something only while its filled flag is
// set.
struct STATS_STATE {
    VIP_STATS buffers[2];
    int32_t filled[2];
};
STATS_STATE g_stats = {};

// Bubble sort, highest count first. The strict comparison keeps entries with equal counts in their
// present order, and unused entries, whose count is 0, sink behind the counted ones.
void SortByCount(VIP_COUNT_ENTRY* list, int32_t n)
{
    for (int32_t pass = 0; pass < n; ++pass) {
        for (int32_t i = 0; i + 1 < n; ++i) {
            if (list[i].count < list[i + 1].count) {
                const VIP_COUNT_ENTRY t = list[i];
                list[i] = list[i + 1];
                list[i + 1] = t;
            }
        }
    }
}

typedef void (*ADD_FN)(TEAM_AI_RECORD* team, int32_t index, float amount);
// One handler for every index; the table keeps the dispatch by index open.
constexpr ADD_FN kAdders[VIP_COLUMNS] = {
    VipStats_AddCounter, VipStats_AddCounter, VipStats_AddCounter, VipStats_AddCounter, VipStats_AddCounter,
    VipStats_AddCounter, VipStats_AddCounter, VipStats_AddCounter, VipStats_AddCounter, VipStats_AddCounter,
    VipStats_AddCounter, VipStats_AddCounter, VipStats_AddCounter, VipStats_AddCounter, VipStats_AddCounter,
    VipStats_AddCounter, VipStats_AddCounter, VipStats_AddCounter, VipStats_AddCounter,
};
static_assert(sizeof(kAdders) / sizeof(kAdders[0]) == VIP_COLUMNS);

// k is not checked here; the callers below pass constants from 0 to 5.
void AddFloat(TEAM_AI_RECORD* team, int32_t k, float amount)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s != nullptr) s->floats[k] += amount;
}

}  // namespace

VIP_STATS* VipStats_GetBuffer(const TEAM_AI_RECORD* team)
{
    const int32_t side = SideOf(team);
    // The side is tested first because it indexes the filled flags.
    if (side < 0 || !Vip_IsRecordingSide(team) || !g_stats.filled[side]) return nullptr;
    return &g_stats.buffers[side];
}

void VipStats_ResetSide(int32_t side)
{
    if (side != 0 && side != 1) return;
    // Cleared before the profile is looked at, so a side that turns out not to record keeps a
    // zeroed buffer that VipStats_GetBuffer will not hand out.
    g_stats.filled[side] = 0;
    std::memset(&g_stats.buffers[side], 0, sizeof g_stats.buffers[side]);
    TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
    VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Vip_IsRecordingSide(team)) return;
    // Counting continues from the profile's totals, not from zero; that is why
    // VipStats_StoreBuffer can overwrite the block instead of adding to it.
    std::memcpy(&g_stats.buffers[side], &r->stats, sizeof r->stats);
    g_stats.filled[side] = 1;
}

void VipStats_ResetBoth()
{
    VipStats_ResetSide(0);
    VipStats_ResetSide(1);
}

void VipStats_Shutdown() {}

void VipStats_AddStat(TEAM_AI_RECORD* team, int32_t index, float amount)
{
    // Columns 0 and 1 are running averages kept by FinishSide, so nothing may be added to them
    // here. A NaN or infinity would stick in the sum and end up in the profile.
    if (index < 2 || index >= VIP_COLUMNS || !std::isfinite(amount)) return;
    kAdders[index](team, index, amount);
}

// Checks the index again because it can be called directly. A direct caller must see to it that
// the amount is finite.
void VipStats_AddCounter(TEAM_AI_RECORD* team, int32_t index, float amount)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s != nullptr && index >= 2 && index < VIP_COLUMNS) s->columns[index] += amount;
}

void VipStats_CountEvent(TEAM_AI_RECORD* team, int32_t kind)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s == nullptr || kind < 0 || kind > 3) return;
    // Stops at 32767, the largest signed 16-bit value, instead of wrapping.
    if (s->events[kind] < 32767) ++s->events[kind];
}

void VipStats_CountF0(TEAM_AI_RECORD* team) { AddFloat(team, 0, 1.0f); }
void VipStats_CountF1(TEAM_AI_RECORD* team) { AddFloat(team, 1, 1.0f); }
void VipStats_CountF2(TEAM_AI_RECORD* team) { AddFloat(team, 2, 1.0f); }
void VipStats_CountF3(TEAM_AI_RECORD* team) { AddFloat(team, 3, 1.0f); }
void VipStats_CountF4(TEAM_AI_RECORD* team) { AddFloat(team, 4, 1.0f); }
void VipStats_CountF5(TEAM_AI_RECORD* team) { AddFloat(team, 5, 1.0f); }
// Takes back one VipStats_CountF5. Nothing holds the value at zero, so it belongs after a matching
// count.
void VipStats_UncountF5(TEAM_AI_RECORD* team) { AddFloat(team, 5, -1.0f); }

void VipStats_CountDribbleMove(TEAM_AI_RECORD* team, int32_t kind)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s != nullptr) Vip_CountByte(s->dribbleMoves, 5, kind);
}

// Counts twice: in the buffer of the given team, and in the profile block of the player's own
// team, in the row for his style class. The second count goes straight to the block, so it does
// not wait for the game's end, but it is reached only when the given team has a buffer.
void VipStats_CountHandling(TEAM_AI_RECORD* team, int32_t kind, COURT_ACTOR* player)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s == nullptr || kind < 0 || kind > 3) return;
    Vip_CountByte(s->handling, 4, kind);
    if (player == nullptr) return;
    VIP_BLOCK* own = RecordOf(TeamOf(player));
    if (own != nullptr) Vip_CountByte(own->holdMoves[Vip_GetStyleClass(player)], 4, kind);
}

// Id 0 marks a free entry and so cannot be counted. A known id goes up by one, a new id takes the
// first free entry, and in a full list it either replaces the last entry or is dropped.
void VipStats_CountId(VIP_COUNT_ENTRY* list, int32_t n, uint32_t id, int32_t dropWhenFull)
{
    if (list == nullptr || n <= 0 || id == 0) return;
    for (int32_t i = 0; i < n; ++i) {
        if (list[i].id != id) continue;
        if (list[i].count >= 254) {
            // Halving keeps the order of the ids while making room in the byte: 254, 100 and 1
            // become 127, 50 and 0. The call that triggers it adds nothing itself, and an entry
            // halved to 0 keeps its id and its place.
            for (int32_t k = 0; k < n; ++k) list[k].count = static_cast<uint8_t>(list[k].count >> 1);
        } else {
            ++list[i].count;
        }
        SortByCount(list, n);
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (list[i].id != 0) continue;
        list[i] = VIP_COUNT_ENTRY{id, 1, {}};
        SortByCount(list, n);
        return;
    }
    if (dropWhenFull) return;
    // Sorted first so that the entry overwritten is one with the lowest count.
    SortByCount(list, n);
    list[n - 1] = VIP_COUNT_ENTRY{id, 1, {}};
    SortByCount(list, n);
}

void VipStats_CountCall(TEAM_AI_RECORD* team, int32_t list, uint32_t id)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s == nullptr) return;
    // A list value other than VIPSTATS_LIST_A counts in callsB. The final 0 lets a new call push
    // out the least used one.
    VipStats_CountId(list == VIPSTATS_LIST_A ? s->callsA : s->callsB, VIP_CALLS, id, 0);
}

void VipStats_StoreBuffer(TEAM_AI_RECORD* team)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    VIP_BLOCK* r = RecordOf(team);
    if (s != nullptr && r != nullptr) std::memcpy(&r->stats, s, sizeof *s);
}

// ---- The game's end ----

namespace {

const int32_t* Words(const GAME_STAT_RECORD* s) { return reinterpret_cast<const int32_t*>(s); }

// Reads a stat record as an array of 32-bit words. A null record or an index past its end gives 0,
// so the callers need no checks of their own.
int32_t Word(const GAME_STAT_RECORD* s, int32_t w)
{
    return s != nullptr && w >= 0 && w < static_cast<int32_t>(sizeof(GAME_STAT_RECORD) / 4) ? Words(s)[w] : 0;
}

// Each period's block starts 16 words after the last: period 1 is word 16, period 5 is word 80.
// Word 0 holds the whole game's points.
int32_t PeriodPoints(const GAME_STAT_RECORD* s, int32_t period) { return Word(s, 16 * period); }

// The capacity includes the terminator. The rest is filled with zeros, so no old text stays behind
// in the profile; null text gives an empty string.
void CopyText(char16_t* out, int32_t capacity, const char16_t* text)
{
    int32_t i = 0;
    for (; text != nullptr && i < capacity - 1 && text[i] != 0; ++i) out[i] = text[i];
    for (; i < capacity; ++i) out[i] = 0;
}

// Writes three digits with leading zeros into a 16-character field: 7 becomes 007, 1234 becomes
// 234, and a negative value becomes 000.
void NumberText(char16_t* out, int32_t value)
{
    const int32_t v = value < 0 ? 0 : value % 1000;
    out[0] = static_cast<char16_t>(u'0' + v / 100);
    out[1] = static_cast<char16_t>(u'0' + (v / 10) % 10);
    out[2] = static_cast<char16_t>(u'0' + v % 10);
    for (int32_t i = 3; i < 16; ++i) out[i] = 0;
}

void PlayerName(char16_t* out, const PLAYER_RECORD* p)
{
    CopyText(out, 64, p != nullptr ? p->firstName : nullptr);
    int32_t n = 0;
    while (n < 63 && out[n] != 0) ++n;
    // The space goes in only after a first name and only where at least one more letter and the
    // terminator still fit.
    if (n > 0 && n < 62) out[n++] = u' ';
    const char16_t* last = p != nullptr ? p->lastName : nullptr;
    for (int32_t i = 0; last != nullptr && last[i] != 0 && n < 63; ++i) out[n++] = last[i];
    for (; n < 64; ++n) out[n] = 0;
}

struct OPPONENT {
    char16_t number[16];
    char16_t name[16];
    int16_t team;
};

OPPONENT OpponentOf(TEAM_AI_RECORD* team)
{
    OPPONENT o = {};
    TEAM_RECORD* t = team->opponent != nullptr ? TeamAI_GetGameTeam(team->opponent) : nullptr;
    if (t == nullptr) return o;
    NumberText(o.number, t->teamNumber);
    CopyText(o.name, 16, t->name1);
    o.team = static_cast<int16_t>(t->teamNumber);
    return o;
}

// Replaces a record only when beaten, so a tie keeps the earlier game. In categories 3 and 7 the
// lower value wins and a stored 0 means no record yet: with 80 stored, 75 replaces it and 80 does
// not.
void SetTeamRecord(VIP_STATS* s, TEAM_AI_RECORD* team, int32_t value, int32_t category)
{
    VIP_TEAM_RECORD& r = s->teamRecords[category];
    const bool lower = category == 3 || category == 7;
    const int32_t v = value < 0 ? 0 : (value > 65535 ? 65535 : value);
    const bool wins = lower ? (r.value == 0 || v < r.value) : v > r.value;
    if (!wins) return;
    const OPPONENT o = OpponentOf(team);
    r.value = static_cast<uint16_t>(v);
    std::memcpy(r.opponentNumber, o.number, sizeof r.opponentNumber);
    std::memcpy(r.opponentName, o.name, sizeof r.opponentName);
    r.opponentTeam = o.team;
    r.difficulty = GameSettings_GetRecord()->difficulty;
    r.quarterLength = static_cast<int32_t>(Game_GetPeriodLength() / 60.0f);
}

void SetPlayerRecord(VIP_STATS* s, TEAM_AI_RECORD* team, int32_t value, COURT_ACTOR* player, int32_t category)
{
    VIP_PLAYER_RECORD& r = s->playerRecords[category];
    const int32_t v = value < 0 ? 0 : (value > 65535 ? 65535 : value);
    // A new record starts at 0, so a player with nothing in a category never enters it.
    if (v <= r.value) return;
    const OPPONENT o = OpponentOf(team);
    const PLAYER_RECORD* p = Actor_GetRosterPlayer(player);
    r.value = static_cast<uint16_t>(v);
    std::memcpy(r.opponentNumber, o.number, sizeof r.opponentNumber);
    std::memcpy(r.opponentName, o.name, sizeof r.opponentName);
    r.opponentTeam = o.team;
    PlayerName(r.playerName, p);
    r.rosterBits = static_cast<uint8_t>(p != nullptr ? (p->word48 >> 7) & 0x7Fu : 0);
    r.rosterByte109 = p != nullptr ? p->position : 0;
    r.playerId = static_cast<int16_t>(p != nullptr ? p->playerId : 0);
    r.difficulty = GameSettings_GetRecord()->difficulty;
    r.quarterLength = static_cast<int32_t>(Game_GetPeriodLength() / 60.0f);
}

int32_t TeamPoints(const TEAM_AI_RECORD* team) { return team != nullptr ? Word(team->counters, 0) : 0; }

void EachPlayer(TEAM_AI_RECORD* team, void (*fn)(TEAM_AI_RECORD*, COURT_ACTOR*, VIP_STATS*), VIP_STATS* s)
{
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) fn(team, a, s);
    for (COURT_ACTOR* a = team->bench; a != nullptr; a = Actor_NextSameSide(a)) fn(team, a, s);
}

void UpdatePlayer(TEAM_AI_RECORD* team, COURT_ACTOR* a, VIP_STATS* s)
{
    const GAME_STAT_RECORD* g = Player_GetGameStats(Actor_GetRosterPlayer(a));
    if (g == nullptr) return;
    SetPlayerRecord(s, team, Word(g, 0), a, 0);
    // The five periods compete for one record, so the best single period remains. The halves below
    // do the same in category 2, and period 5 belongs to neither half.
    for (int32_t p = 1; p <= 5; ++p) SetPlayerRecord(s, team, PeriodPoints(g, p), a, 1);
    SetPlayerRecord(s, team, PeriodPoints(g, 1) + PeriodPoints(g, 2), a, 2);
    SetPlayerRecord(s, team, PeriodPoints(g, 3) + PeriodPoints(g, 4), a, 2);
    SetPlayerRecord(s, team, Word(g, 5), a, 3);
    SetPlayerRecord(s, team, Word(g, 111), a, 4);
    SetPlayerRecord(s, team, Word(g, 108), a, 5);
    SetPlayerRecord(s, team, Word(g, 109), a, 6);
    SetPlayerRecord(s, team, Word(g, 96) + Word(g, 97), a, 7);
    SetPlayerRecord(s, team, Word(g, 96), a, 8);
}

struct LEADERS {
    const COURT_ACTOR* actor[3];
    int32_t value[3];
};

void WriteSideSummary(VIP_SIDE_SUMMARY* out, TEAM_AI_RECORD* team)
{
    std::memset(out, 0, sizeof *out);
    if (team == nullptr) return;
    TEAM_RECORD* t = TeamAI_GetGameTeam(team);
    CopyText(out->teamName, 64, t != nullptr ? t->name1 : nullptr);
    for (int32_t p = 1; p <= 5; ++p) {
        const int32_t v = PeriodPoints(team->counters, p);
        out->points[p - 1] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
    LEADERS l = {};
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (COURT_ACTOR* a = pass == 0 ? team->onCourt : team->bench; a != nullptr; a = Actor_NextSameSide(a)) {
            const GAME_STAT_RECORD* g = Player_GetGameStats(Actor_GetRosterPlayer(a));
            if (g == nullptr) continue;
            const int32_t v[3] = {Word(g, 0), Word(g, 96) + Word(g, 97), Word(g, 111)};
            for (int32_t k = 0; k < 3; ++k) {
                // On a tie the later player takes the lead, and the bench is walked after the
                // court: with 20 points each, the bench player is named. The first player with
                // stats is taken whatever his value, so a leader is named even at 0.
                if (l.actor[k] == nullptr || v[k] >= l.value[k]) {
                    l.actor[k] = a;
                    l.value[k] = v[k];
                }
            }
        }
    }
    for (int32_t k = 0; k < 3; ++k) {
        if (l.actor[k] != nullptr) PlayerName(out->leaderNames[k], Actor_GetRosterPlayer(l.actor[k]));
        out->leaderValues[k] = l.value[k];
    }
}

// The order matters: the buffer is stored first, and from then on the work is done on the
// profile's block, since a later store would wipe out the new records.
void FinishSide(TEAM_AI_RECORD* team)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    VIP_BLOCK* r = RecordOf(team);
    if (s == nullptr || r == nullptr) return;
    ++r->lineups[0];
    VipStats_StoreBuffer(team);
    VIP_STATS* st = &r->stats;
    TEAM_RECORD* own = TeamAI_GetGameTeam(team);
    // The last argument makes a full list keep its teams, so a new team name is not added.
    if (own != nullptr && own->name1 != nullptr && own->name1[0] != 0)
        VipStats_CountId(st->chosenTeams, VIP_CHOSEN_TEAMS, Hash_WideNoCase(own->name1), 1);
    const GAME_STAT_RECORD* c = team->counters;
    const int32_t points = TeamPoints(team), allowed = TeamPoints(team->opponent);
    SetTeamRecord(st, team, points, 0);
    for (int32_t p = 1; p <= 5; ++p) SetTeamRecord(st, team, PeriodPoints(c, p), 1);
    SetTeamRecord(st, team, PeriodPoints(c, 1) + PeriodPoints(c, 2), 2);
    SetTeamRecord(st, team, PeriodPoints(c, 3) + PeriodPoints(c, 4), 2);
    SetTeamRecord(st, team, allowed, 3);
    SetTeamRecord(st, team, points > allowed ? points - allowed : 0, 4);
    SetTeamRecord(st, team, Word(c, 5), 5);
    SetTeamRecord(st, team, Word(c, 111), 6);
    SetTeamRecord(st, team, Word(c, 112), 7);
    SetTeamRecord(st, team, Word(c, 108), 8);
    SetTeamRecord(st, team, Word(c, 109), 9);
    SetTeamRecord(st, team, Word(c, 96) + Word(c, 97), 10);
    SetTeamRecord(st, team, Word(c, 96), 11);
    // The games before this one, read before the result is counted. With 3 games averaging 600 and
    // a period length of 720, column 0 becomes (3 * 600 + 720) / 4 = 630.
    const float g = static_cast<float>(st->gamesWon) + static_cast<float>(st->gamesLost);
    if (points > allowed) ++st->gamesWon; else ++st->gamesLost;
    st->columns[0] = (g * st->columns[0] + Game_GetPeriodLength()) / (g + 1.0f);
    st->columns[1] = (g * st->columns[1] + static_cast<float>(GameSettings_GetRecord()->difficulty)) / (g + 1.0f);
    EachPlayer(team, UpdatePlayer, st);
    VIP_GAME_SUMMARY& sum = st->summary;
    GAME_STATE* gs = Game_GetState();
    sum.flags = (gs != nullptr && gs->period < 5 ? 1u : 0u) | (team->sideIndex == 0 ? 2u : 0u);
    sum.quarterLength = static_cast<int32_t>(Game_GetPeriodLength() / 60.0f);
    sum.difficulty = GameSettings_GetRecord()->difficulty;
    sum.teamValues[0] = Word(c, 3) + Word(c, 5);
    sum.teamValues[1] = Word(c, 4) + Word(c, 6);
    sum.teamValues[2] = Word(c, 5);
    sum.teamValues[3] = Word(c, 6);
    const VIP_BLOCK* other = RecordOf(team->opponent);
    CopyText(sum.opponentProfile, 64, other != nullptr ? other->name : nullptr);
    WriteSideSummary(&sum.sides[0], TeamAI_GetHomeRecord());
    WriteSideSummary(&sum.sides[1], TeamAI_GetAwayRecord());
    sum.shotCount = 0;
    // A second VipStats_FinishGame finds no buffer and returns early, so the result is not counted
    // twice.
    g_stats.filled[team->sideIndex] = 0;  // a game is stored once
}

}  // namespace

void VipStats_FinishGame()
{
    FinishSide(TeamAI_GetHomeRecord());
    FinishSide(TeamAI_GetAwayRecord());
}
