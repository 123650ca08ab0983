#include "basketball/code/ai/vipstats.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/vip_local.h"

using namespace vip;

namespace {

struct STATS_STATE {
    VIP_STATS buffers[2];
    int32_t filled[2];
};
STATS_STATE g_stats = {};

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

void AddFloat(TEAM_AI_RECORD* team, int32_t k, float amount)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s != nullptr) s->floats[k] += amount;
}

}  // namespace

VIP_STATS* VipStats_GetBuffer(const TEAM_AI_RECORD* team)
{
    const int32_t side = SideOf(team);
    if (side < 0 || !Vip_IsRecordingSide(team) || !g_stats.filled[side]) return nullptr;
    return &g_stats.buffers[side];
}

void VipStats_ResetSide(int32_t side)
{
    if (side != 0 && side != 1) return;
    g_stats.filled[side] = 0;
    std::memset(&g_stats.buffers[side], 0, sizeof g_stats.buffers[side]);
    TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
    VIP_BLOCK* r = RecordOf(team);
    if (r == nullptr || !Vip_IsRecordingSide(team)) return;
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
    if (index < 2 || index >= VIP_COLUMNS || !std::isfinite(amount)) return;
    kAdders[index](team, index, amount);
}

void VipStats_AddCounter(TEAM_AI_RECORD* team, int32_t index, float amount)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s != nullptr && index >= 2 && index < VIP_COLUMNS) s->columns[index] += amount;
}

void VipStats_CountEvent(TEAM_AI_RECORD* team, int32_t kind)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s == nullptr || kind < 0 || kind > 3) return;
    if (s->events[kind] < 32767) ++s->events[kind];
}

void VipStats_CountF0(TEAM_AI_RECORD* team) { AddFloat(team, 0, 1.0f); }
void VipStats_CountF1(TEAM_AI_RECORD* team) { AddFloat(team, 1, 1.0f); }
void VipStats_CountF2(TEAM_AI_RECORD* team) { AddFloat(team, 2, 1.0f); }
void VipStats_CountF3(TEAM_AI_RECORD* team) { AddFloat(team, 3, 1.0f); }
void VipStats_CountF4(TEAM_AI_RECORD* team) { AddFloat(team, 4, 1.0f); }
void VipStats_CountF5(TEAM_AI_RECORD* team) { AddFloat(team, 5, 1.0f); }
void VipStats_UncountF5(TEAM_AI_RECORD* team) { AddFloat(team, 5, -1.0f); }

void VipStats_CountDribbleMove(TEAM_AI_RECORD* team, int32_t kind)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s != nullptr) Vip_CountByte(s->dribbleMoves, 5, kind);
}

void VipStats_CountHandling(TEAM_AI_RECORD* team, int32_t kind, COURT_ACTOR* player)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s == nullptr || kind < 0 || kind > 3) return;
    Vip_CountByte(s->handling, 4, kind);
    if (player == nullptr) return;
    VIP_BLOCK* own = RecordOf(TeamOf(player));
    if (own != nullptr) Vip_CountByte(own->holdMoves[Vip_GetStyleClass(player)], 4, kind);
}

void VipStats_CountId(VIP_COUNT_ENTRY* list, int32_t n, uint32_t id, int32_t dropWhenFull)
{
    if (list == nullptr || n <= 0 || id == 0) return;
    for (int32_t i = 0; i < n; ++i) {
        if (list[i].id != id) continue;
        if (list[i].count >= 254) {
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
    SortByCount(list, n);
    list[n - 1] = VIP_COUNT_ENTRY{id, 1, {}};
    SortByCount(list, n);
}

void VipStats_CountCall(TEAM_AI_RECORD* team, int32_t list, uint32_t id)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    if (s == nullptr) return;
    VipStats_CountId(list == VIPSTATS_LIST_A ? s->callsA : s->callsB, VIP_CALLS, id, 0);
}

void VipStats_StoreBuffer(TEAM_AI_RECORD* team)
{
    VIP_STATS* s = VipStats_GetBuffer(team);
    VIP_BLOCK* r = RecordOf(team);
    if (s != nullptr && r != nullptr) std::memcpy(&r->stats, s, sizeof *s);
}
