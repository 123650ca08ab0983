/*
 * Answers three kinds of director value through tables of columns, each column pairing a kind with
 * the getter that fills it. A getter writes its out value and returns the setter's result, or
 * returns 0 when it has no value to give. The getters ignore their arguments and read the game
 * settings or the director's last event 210, and the one function seen outside hands out the
 * entries of all three tables.
 */
#include "basketball/code/director/venuekinds.h"

#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/kindcolumns.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"

using namespace dirkinds;

namespace {

// The settings' arena; no value while none is chosen (downloaded settings may hold none).
int32_t ArenaId(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const ARENA_RECORD* arena = GameSettings_GetArena();
    return arena != nullptr ? DirValue_SetInt(out, arena->arenaId) : 0;
}
int32_t One(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFloat(out, 1.0f); }
// Fills the 169 column of kind 170, so that column answers with no value.
int32_t Never(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE*) { return 0; }
int32_t ZeroFloat(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFloat(out, 0.0f); }

int32_t CreditCode(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, GameDirector_LastEvent210Code()); }
int32_t CreditPlayer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetPlayer(out, GameDirector_LastEvent210Player());
}

const std::array<DIRECTOR_COLUMN, 4> k170 = {Object(1, &ArenaId), Object(0, &One), Object(169, &Never), kEnd};
const std::array<DIRECTOR_COLUMN, 5> k169 = {Object(DIRECTOR_KIND_VECTOR, &ZeroFloat), Object(DIRECTOR_KIND_VECTOR, &ZeroFloat),
                                             Object(DIRECTOR_KIND_VECTOR, &ZeroFloat), Object(DIRECTOR_KIND_VECTOR, &ZeroFloat), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k178 = {Object(1, &CreditCode), Object(151, &CreditPlayer), kEnd};
// The sizes include the closing kEnd, hence the subtraction: 3, 4 and 2 real columns.
static_assert(k170.size() - 1 == 3 && k169.size() - 1 == 4 && k178.size() - 1 == 2);

const DIRVALUE_KIND_ENTRY kKinds[] = {Entry(170, k170), Entry(169, k169), Entry(178, k178)};

}  // namespace

const DIRVALUE_KIND_ENTRY* VenueKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
