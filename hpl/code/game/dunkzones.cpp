/*
 * Turns made dunks near one arena point into a sound cue, with one cue playing at a time. The
 * game-start call clears the state and arms it. Each update then takes a scorer from the contest's
 * move or from the event log's latest basket, and plays the cue if he is in the zone. Game end
 * zeroes everything, which also disarms the update.
 */
#include "hpl/code/game/dunkzones.h"

#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/director/eventkinds.h"
#include "common/code/arena/stadium.h"
#include "common/code/audio/audioevent.h"
#include "common/code/content/contentutil.h"
#include "common/code/content/cue.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/dunkmove.h"

namespace {

DUNK_ZONES_STATE g_zones;

// Handed to Cue_Play as its callback; while the pointer it clears is still set, the update starts
// no other cue.
void SoundDone(void* data)
{
    if (data == &g_zones) g_zones.sound = nullptr;
}

bool InZone(const COURT_ACTOR* scorer)
{
    VECTOR4 at;
    if (Actor_GetPosition(scorer, &at) == nullptr) return false;
    // Height is left out, so a dunker in the air counts by his ground position: dx 180 and dz 240
    // give 300, still inside.
    const float dx = at.x - g_zones.zone.x, dz = at.z - g_zones.zone.z;
    return std::sqrt(dx * dx + dz * dz) <= DUNK_ZONE_RADIUS;
}

}  // namespace

const DUNK_ZONES_STATE* StadiumDunkZones_GetState() { return &g_zones; }

void StadiumDunkZones_InitGame()
{
    StadiumDunkZones_EndGame();
    const int32_t type = GameSettings_GetGameType();
    if (type != 7 && type != 8) return;
    g_zones.active = Stadium_GetDunkZonePoint(&g_zones.zone) ? 1 : 0;
    // A basket logged before the start is not the zone's.
    if (const GAME_EVENT* basket = EventLog_FindLatestOfType(EVENT_BASKET)) {
        g_zones.basket = basket;
        g_zones.basketTime = basket->realTime;
    }
}

void StadiumDunkZones_UpdateSound()
{
    if (!g_zones.active) return;
    // A contest's dunk is made by its move, not by a basket of play: its made flag going up counts.
    const DUNK_MOVE_STATE* move = DunkMove_Get();
    const int32_t moveMade = move != nullptr && move->made != 0 && move->dunker != nullptr ? 1 : 0;
    // Only the step from 0 to 1 arms pending, so a flag that stays up for many frames counts as
    // one dunk.
    if (moveMade && !g_zones.moveMade) g_zones.pending = move->dunker;
    g_zones.moveMade = moveMade;
    // The made flag goes up at the release; the cue waits until the dunker reaches the zone, and
    // lapses when his move ends outside it.
    COURT_ACTOR* scorer = nullptr;
    if (g_zones.pending != nullptr && InZone(g_zones.pending)) {
        scorer = g_zones.pending;
        g_zones.pending = nullptr;
    } else if (g_zones.pending != nullptr && !DunkMove_IsInMove(g_zones.pending)) {
        g_zones.pending = nullptr;
    }
    const GAME_EVENT* basket = EventLog_FindLatestOfType(EVENT_BASKET);
    if (scorer == nullptr && basket != nullptr && (basket != g_zones.basket || basket->realTime != g_zones.basketTime)) {
        COURT_ACTOR* shooter = Player_FindActorByRoster(basket->player1);
        if (shooter != nullptr && Mvs_IsInDunkMove(shooter)) scorer = shooter;
    }
    // Recorded whatever the outcome, so a basket scored outside the zone or during a playing cue
    // is not tried again next frame.
    if (basket != nullptr) {
        g_zones.basket = basket;
        g_zones.basketTime = basket->realTime;
    }
    if (scorer == nullptr || !InZone(scorer) || g_zones.sound != nullptr) return;
    NAME_HASH hash;
    Name_HashNoCase(&hash, DUNK_ZONE_CUE);
    g_zones.sound = Cue_Play(&g_zones.zone, nullptr, hash, 0.0f, nullptr, nullptr, SoundDone, &g_zones);
    if (g_zones.sound != nullptr) ++g_zones.plays;
}

void StadiumDunkZones_EndGame()
{
    if (g_zones.sound != nullptr) AudioEvent_Stop(g_zones.sound);
    g_zones = DUNK_ZONES_STATE{};
}
