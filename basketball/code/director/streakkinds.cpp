/*
 * Builds the column table of director kind 152, which answers questions about one player by
 * counting over the play log. One Streak getter is instantiated per shot-filter row, and two
 * rebound getters follow that walk the rebound nodes with tests defined here. A getter returns 0,
 * meaning no value, for an empty player or when the log reports no success; otherwise it stores
 * the count as an integer.
 */
#include "basketball/code/director/streakkinds.h"

#include <utility>

#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/director/kindcolumns.h"
#include "basketball/code/director/playlog.h"
#include "common/code/menus/eventstore.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/gamedata.h"

using namespace dirkinds;

namespace {

constexpr int32_t kShare = 6;  // the last rebounds a share is taken of

const PLAYER_RECORD* PlayerOf(const DIRECTOR_VALUE* o) { return Ref<PLAYER_RECORD>(o); }
const TEAM_RECORD* TeamOf(const PLAYER_RECORD* p)
{
    // The side comes from a bit in the player's own record, set for away, so no team list is
    // searched.
    return (p->word32 & GAME_PLAYER_SIDE_MASK) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

template <int32_t Row> int32_t Streak(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return 0;
    int32_t success = 0;
    const int32_t n = PlayLog_CountFiltered(Row, p, TeamOf(p), &success);
    return success ? DirValue_SetInt(out, n) : 0;
}

const REBOUND_RECORD* ReboundOf(const EVENT_NODE* node)
{
    if (node == nullptr || node->type != EVENT_REBOUND_RECORD || node->payload[0] == nullptr) return nullptr;
    // A payload smaller than the record would be read past its end, so such a node does not count
    // as a rebound.
    if (EventStore_GetPayloadSize(EVENT_REBOUND_RECORD, 0) < sizeof(REBOUND_RECORD)) return nullptr;
    return static_cast<const REBOUND_RECORD*>(node->payload[0]);
}

// The walk's two tests over the rebound nodes: his own, and the first of a teammate.
struct REBOUNDER {
    const PLAYER_RECORD* player;
    const TEAM_RECORD* team;
    int32_t left;  // the share's nodes still to pass
};
int32_t IsHis(const EVENT_NODE* node, void* data)
{
    const REBOUND_RECORD* r = ReboundOf(node);
    return r != nullptr && r->player == static_cast<REBOUNDER*>(data)->player ? 1 : 0;
}
int32_t IsTeammates(const EVENT_NODE* node, void* data)
{
    const REBOUNDER* who = static_cast<REBOUNDER*>(data);
    const REBOUND_RECORD* r = ReboundOf(node);
    return r != nullptr && r->player != nullptr && r->player != who->player && TeamOf(r->player) == who->team ? 1 : 0;
}
// Uses up the counter: from 6 it answers 1 on the sixth call, so every walk needs a fresh
// REBOUNDER.
int32_t SixthNode(const EVENT_NODE*, void* data) { return --static_cast<REBOUNDER*>(data)->left <= 0 ? 1 : 0; }

template <bool Share> int32_t Rebounds(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    if (p == nullptr) return 0;
    REBOUNDER who{p, TeamOf(p), kShare};
    int32_t success = 0;
    const int32_t n = PlayLog_Walk(EVENT_REBOUND_RECORD, &IsHis, &who, Share ? &SixthNode : &IsTeammates, &who, &success);
    return success ? DirValue_SetInt(out, n) : 0;
}

template <size_t... I> std::array<DIRECTOR_COLUMN, sizeof...(I) + 3> Columns(std::index_sequence<I...>)
{
    return {Object(1, &Streak<static_cast<int32_t>(I)>)..., Object(1, &Rebounds<false>), Object(1, &Rebounds<true>), kEnd};
}

const auto k152 = Columns(std::make_index_sequence<PLAYLOG_PLAYER_ROWS>{});
// The end marker is not counted: 41 filter rows plus two rebound columns make 43.
static_assert(k152.size() - 1 == 43);

const DIRVALUE_KIND_ENTRY kKinds[] = {Entry(152, k152)};

}  // namespace

const DIRVALUE_KIND_ENTRY* StreakKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
