/*
 * Puts at most one game notice into the message list after a basket, a possession change or one
 * further event. These three entry points share a path: check that the game type takes notices and
 * no drill runs, clear column 0, then post. The game-point test reads live scores and the street
 * settings and feeds them to one pure rule, either for the two sides or, in a knockout, for the
 * shooter against the best other player.
 */
#include "basketball/code/statstore.h"
#include "basketball/code/fouls.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamenotice.h"
#include "basketball/code/statmsg.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/drill.h"

namespace {

constexpr int32_t kStatPoints = 29;
constexpr uint8_t kNoticeSeconds = 255;
constexpr int32_t kMaxFreeForAll = 16;

int32_t g_gamePointEnabled = 1;

int32_t Type() { return GameSettings_GetRecord()->gameType; }
int32_t SubType() { return GameSettings_GetRecord()->subType; }

// A null actor, or one without a game player record, counts as 0 points, so callers need no check
// of their own.
int32_t PlayerPoints(const COURT_ACTOR* a)
{
    PLAYER_GAME_RECORD* r = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    return r != nullptr ? static_cast<int32_t>(StatStore_GetPlayerStat(r->rosterPlayer, kStatPoints, 0)) : 0;
}

int32_t SidePoints(const TEAM_AI_RECORD* side)
{
    return side == TeamAI_GetAwayRecord() ? Game_GetAwayPoints() : Game_GetHomePoints();
}

// Every player for himself: the shooter against the best of the others.
int32_t FreeForAllGamePoint(int32_t value, int32_t target, int32_t margin)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    const COURT_ACTOR* shooter = ball != nullptr ? ball->shooter : nullptr;
    // With no shooter, or a shooter that isn't a player, nobody can be at game point.
    if (shooter == nullptr || shooter->kind != ACTOR_KIND_PLAYER) return 0;
    const COURT_ACTOR* players[kMaxFreeForAll];
    int32_t n = 0;
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    // The home side gives just its first on-court player; the others are looked up on the away
    // side by ids from 1 up to count - 1, ending at the first id not found.
    if (home != nullptr && home->onCourt != nullptr) players[n++] = home->onCourt;
    // A count from the options past the players reads only the players there are.
    const int32_t count = GameSettings_GetParticipantCount();
    for (int32_t id = 1; away != nullptr && id < count && n < kMaxFreeForAll; ++id) {
        COURT_ACTOR* a = TeamAI_FindPlayerById(away, id);
        if (a == nullptr) break;
        players[n++] = a;
    }
    int32_t best = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (players[i] == shooter) continue;
        const int32_t p = PlayerPoints(players[i]);
        if (p > best) best = p;
    }
    return GameNotice_WinsWithNextBasket(PlayerPoints(shooter), value, best, target, margin);
}

// Notices stay until cleared: the longest display time the store keeps, shown once.
void Post(int32_t notice)
{
    const STAT_MESSAGE_PACKED packed = {static_cast<uint8_t>(notice), 0, 0, 1, 0, kNoticeSeconds, 0, 0};
    StatMsg_AddPacked(&packed);
}

// The notices' common gate, then no drill running.
bool MayPost() { return GameNotice_IsNoticeGame() && !Drill_IsActive(); }

}  // namespace

void GameNotice_SetGamePointEnabled(int32_t enabled) { g_gamePointEnabled = enabled; }
int32_t GameNotice_IsGamePointEnabled() { return g_gamePointEnabled; }

// With target 21, margin 2 and a basket worth 2: 19 against 18 gives 1 (21 points, lead 3), while
// 19 against 20 gives 0 (lead 1). Past the target, 22 against 21 still gives 1 because the margin
// isn't reached yet, but 24 against 21 gives 0, as that game is already won.
int32_t GameNotice_WinsWithNextBasket(int32_t points, int32_t value, int32_t opponent, int32_t target, int32_t margin)
{
    const int32_t after = points + value;
    return after >= target && after - opponent >= margin && (target >= points || points - opponent < margin) ? 1 : 0;
}

int32_t GameNotice_IsGamePoint()
{
    const int32_t value = Game_GetTwoPointValue();
    const int32_t target = GameSettings_GetStreetGamePoint();
    const int32_t margin = GameSettings_GetStreetWinBy();
    // The knockout branch comes first, so the game-point switch has no effect on it.
    if (GameSettings_IsKnockout()) return FreeForAllGamePoint(value, target, margin);
    const GAME_STATE* s = Game_GetState();
    if (s == nullptr || s->offence == nullptr || !g_gamePointEnabled) return 0;
    return GameNotice_WinsWithNextBasket(SidePoints(s->offence), value, SidePoints(s->defence), target, margin);
}

int32_t GameNotice_IsHolderNotice()
{
    if (!GameSettings_IsHolderNoticeOn()) return 0;
    const int32_t type = Type(), sub = SubType();
    if (!(type == 8 || (type == 7 && sub != 3 && sub != 4 && sub != 5))) return 0;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    return holder != nullptr && Game_NeedsTakeBack(holder, Actor_GetPossessedBall(holder)) ? 1 : 0;
}

int32_t GameNotice_IsNoticeGame()
{
    const int32_t type = Type(), sub = SubType();
    return type == 8 || (type == 7 && sub != 3 && sub != 4 && sub != 5) ? 1 : 0;
}

void GameNotice_AfterBasket()
{
    if (!MayPost()) return;
    StatMsg_RemoveColumn0All();
    if (GameNotice_IsGamePoint()) Post(GAME_NOTICE_GAME_POINT);
    if (GameNotice_IsHolderNotice()) {
        // The holder notice replaces a game-point notice posted just above; without this second
        // clear both would be in the list.
        StatMsg_RemoveColumn0All();
        Post(GAME_NOTICE_HOLDER);
    }
}

void GameNotice_AfterPossession()
{
    if (!MayPost()) return;
    StatMsg_RemoveColumn0All();
    if (GameNotice_IsGamePoint()) Post(GAME_NOTICE_GAME_POINT);
}

void GameNotice_AtEvent()
{
    if (!MayPost()) return;
    StatMsg_RemoveColumn0All();
    Post(GAME_NOTICE_EVENT);
}

// Unlike the posting calls, this doesn't ask about drills, so low entries can be cleared while one
// runs.
void GameNotice_ClearLow()
{
    if (GameNotice_IsNoticeGame()) StatMsg_RemoveColumn0UpTo(1);
}
