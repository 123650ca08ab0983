/*
 * Tells whether speech exists for a given player and line number, and offers the answer as
 * director columns. A player value enters as kind 235 or 234, is relabelled by View until it
 * reaches 231, 232 or 233, and there each Check column asks about one fixed line. Check goes
 * through Director_HasPlayerLine, which supplies the commentary's own lookup to
 * Director_HasPlayerLineIn.
 */
#include "basketball/code/director/linekinds.h"

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/director/kindcolumns.h"
#include "common/code/audio/speech/speechindex.h"
#include "common/code/roster/rosterrecords.h"

using namespace dirkinds;

namespace {

const PLAYER_RECORD* PlayerOf(const DIRECTOR_VALUE* o) { return Ref<PLAYER_RECORD>(o); }

// A null player yields no value here, so the lookup ends before a table of line checks is reached.
template <uint32_t Kind> int32_t View(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    return PlayerOf(o) != nullptr ? DirValue_CopyAs(out, o, Kind) : 0;
}

// No player gives no value, which differs from the integer 0 for a player without the line.
template <int32_t Line> int32_t Check(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const PLAYER_RECORD* p = PlayerOf(o);
    return p != nullptr ? DirValue_SetInt(out, Director_HasPlayerLine(Line, p)) : 0;
}

const std::array<DIRECTOR_COLUMN, 3> k235 = {Object(231, &View<231>), Object(234, &View<234>), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k234 = {Object(232, &View<232>), Object(233, &View<233>), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k231 = {Object(1, &Check<19980>), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k232 = {Object(1, &Check<42106>), Object(1, &Check<42103>), Object(1, &Check<42112>),
                                             Object(1, &Check<42108>), kEnd};
const std::array<DIRECTOR_COLUMN, 9> k233 = {Object(1, &Check<42008>), Object(1, &Check<42009>), Object(1, &Check<42020>),
                                             Object(1, &Check<42021>), Object(1, &Check<42024>), Object(1, &Check<42028>),
                                             Object(1, &Check<42011>), Object(1, &Check<42031>), kEnd};
static_assert(k235.size() - 1 == 2 && k234.size() - 1 == 2 && k231.size() - 1 == 1 && k232.size() - 1 == 4 && k233.size() - 1 == 8);

const DIRVALUE_KIND_ENTRY kKinds[] = {Entry(235, k235), Entry(234, k234), Entry(231, k231), Entry(232, k232), Entry(233, k233)};

}  // namespace

int32_t Director_HasPlayerLineIn(SPEECH_LOOKUP* lookup, int32_t line, const PLAYER_RECORD* player)
{
    const int32_t type = Game_GetGameType();
    if (type == GAME_TYPE_PRACTICE || type == GAME_TYPE_SPECIAL_EVENT || type == GAME_TYPE_STREET) return 0;
    if (lookup == nullptr || player == nullptr) return 0;
    const int32_t id = player->headId;
    // The line is searched under 0 first and under 1 only if that fails; a hit in either gives 1.
    return lookup->Find(line, 0, id, nullptr) || lookup->Find(line, 1, id, nullptr) ? 1 : 0;
}

int32_t Director_HasPlayerLine(int32_t line, const PLAYER_RECORD* player)
{
    // With a nonzero off state the answer is 0 and the lookup is not fetched.
    return Commentary_GetOffState() == 0 ? Director_HasPlayerLineIn(Commentary_GetAggregate(), line, player) : 0;
}

const DIRVALUE_KIND_ENTRY* LineKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
