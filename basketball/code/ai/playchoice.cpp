/*
 * Decides what the offence runs next: a drawn play, a quick call, or 0 for nothing.
 * Play_ChooseForOffense is the main path; it passes through settings, small-sided, inbound and
 * late-game branches before it draws between a play for a focus player and a motion play. The
 * other choosers work on the caller's array of five players, whose index is the play slot, and
 * some reorder it so that the right man sits in the featured slot. Most draws go through a list
 * once and replace the current pick with a chance that depends on what came before, so no
 * candidate list is built. The focus is kept in the team's play block, and the mismatch search at
 * the end stands apart from the play choice.
 */
#include "basketball/code/hotcold.h"
#include "basketball/code/ai/playchoice.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/playedit/playeditor.h"

#include <algorithm>
#include <cmath>

#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/violations.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/fouls.h"
#include "basketball/code/ai/playertendency.h"
#include "basketball/code/ai/postup.h"
#include "core/maths.h"
#include "common/code/roster/ratingslots.h"

using namespace teamplay;

namespace {

// Indexed by the focus player's place in the players array; each bit is a featured slot he may
// take over. Index 1 has 0x06, bits 1 and 2, so he may be used in plays written for slot 1 or slot
// 2. Index 0 trades with nobody.
constexpr int32_t kPositionMasks[PLAY_PLAYERS] = {0x01, 0x06, 0x06, 0x18, 0x18};
constexpr float kFocusWeights[PLAY_PLAYERS] = {0.2f, 0.9f, 1.0f, 1.0f, 1.0f};  // by position id 1-5
// Indexed by the player's HotCold_GetLevel, 0 to 4; level 2 leaves the weight as it is.
constexpr float kControllerFactors[5] = {0.75f, 0.9f, 1.0f, 1.1f, 1.25f};
// Indexed by the difference in roster position between attacker and defender, capped at 4.
constexpr float kMismatchChances[5] = {0.15f, 0.15f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kPickAndRollTeams[] = {3, 10, 23, 24, 25, 26};
// The lengths of this table, the next one and the team table above are written out as numbers
// where Contains is called, so a change in size has to be made there too.
constexpr int32_t kZoneSets3[] = {2, 3, 8, 10};
constexpr int32_t kZoneSets4[] = {4, 5, 6, 7, 9, 11};
constexpr int32_t kManToMan = 1;
constexpr int32_t kTransitionSet = 21;
// Both limits are compared with z multiplied by the team's direction, so one pair serves both ends
// of the court.
constexpr float kInboundBaselineZ = 1432.56f;
constexpr float kInboundFullcourtZ = -609.6f;

float Potential(const COURT_ACTOR* a)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
    return r != nullptr ? RosterRating_GetOffense(r->rosterPlayer) : 0.0f;
}

// 0 stands for a missing record, and callers that test for a position of 2 or less count it among
// the guards.
int32_t RosterPosition(const COURT_ACTOR* a)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
    return r != nullptr && r->rosterPlayer != nullptr ? r->rosterPlayer->position : 0;
}

bool Chance(float p) { return Uniform() < p; }

int32_t Contains(const int32_t* values, int32_t count, int32_t v)
{
    for (int32_t i = 0; i < count; ++i)
        if (values[i] == v) return 1;
    return 0;
}

TEAM_AI_RECORD* DefenceOf(TEAM_AI_RECORD* team) { return team != nullptr ? team->opponent : nullptr; }

int32_t SideOf(const TEAM_AI_RECORD* team) { return team != nullptr && team->sideIndex == 1 ? 1 : 0; }

// Score A: potential plus a jump bonus; B: the post score of players with a usable post game.
float ScoreA(COURT_ACTOR* p) { return Potential(p) + (Math_ClampFloat(static_cast<float>(Rating(p, 15)), 50.0f, 100.0f) - 50.0f) * 0.004f; }
// Slot 3 under 60 gives -1, which Play_BestPlayer reads as no candidate. The bonus from slot 15 is
// whole-number division and runs from 0 to 10: 75 gives 250 / 50 = 5, while 74 gives 240 / 50 = 4.
float ScoreB(COURT_ACTOR* p)
{
    if (Rating(p, 3) < 60) return -1.0f;
    const int32_t jump = static_cast<int32_t>(Math_ClampFloat(static_cast<float>(Rating(p, 15)), 50.0f, 100.0f));
    return static_cast<float>(Rating(p, 13) + (jump * 10 - 500) / 50);
}

// score picks the measure: 0 for ScoreA, 1 for ScoreB, anything else for the shooter rating. Their
// scales differ, so a threshold only makes sense for its own measure. A tie keeps the player who
// comes first in the team list.
COURT_ACTOR* Play_BestPlayer(TEAM_AI_RECORD* team, int32_t score, float threshold)
{
    COURT_ACTOR* best = nullptr;
    float bestScore = -1.0e30f;
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = NextOnTeam(a)) {
        const float s = score == 0 ? ScoreA(a) : (score == 1 ? ScoreB(a) : Play_ShooterRating(a));
        if (score == 1 && s < 0.0f) continue;
        if (s > bestScore) {
            bestScore = s;
            best = a;
        }
    }
    return best != nullptr && bestScore >= threshold ? best : nullptr;
}

// PLAY_PLAYERS means not found; callers have to test for it before they index with the result.
int32_t IndexOf(COURT_ACTOR** players, const COURT_ACTOR* p)
{
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i)
        if (players != nullptr && p != nullptr && players[i] == p) return i;
    return PLAY_PLAYERS;
}

void SetFocus(TEAM_AI_RECORD* team, COURT_ACTOR* focus, int32_t argument)
{
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    if (b == nullptr) return;
    b->focusPlayer = focus;
    b->playArgument = argument;
}

PLAY_REF QuickForBest(TEAM_AI_RECORD* team)
{
    COURT_ACTOR* best = Play_BestPlayer(team, 0, -1.0e30f);
    SetFocus(team, best, static_cast<int32_t>(reinterpret_cast<intptr_t>(best)));
    // A best player at position 1 or 2 gets the isolation call, the others the post-up for a big
    // man.
    return RosterPosition(best) <= 2 ? PLAY_QUICK_CALL(1) : PLAY_QUICK_CALL(5);
}

// Widens the search in steps: the given list, then all plays, then a random play from all of them.
// The last step uses the predicate that accepts everything, so its play may not suit the defence
// and the focus need not be in its featured slot.
PLAY_REF FocusPlayOr31(COURT_ACTOR** players, COURT_ACTOR* focus, int32_t list, int32_t mode)
{
    PLAY_REF r = Play_ChooseFocusPlay(players, focus, list, mode);
    if (r == 0 && list != PLAY_LIST_ALL) r = Play_ChooseFocusPlay(players, focus, PLAY_LIST_ALL, mode);
    return r != 0 ? r : PlayList_PickAny(PLAY_LIST_ALL);
}

// The late-game offence mode's call, or 0.
PLAY_REF Situational(TEAM_AI_RECORD* team, COURT_ACTOR** players)
{
    switch (Strategy_GetOffenseMode(team)) {
    case 2:
    case 5: return QuickForBest(team);
    case 3: {
        // With 15 seconds or less there is no time for a drawn play, so the best player gets a
        // quick call.
        if (Ctrl_GetPossessionTimeLeft() <= 15.0f) return QuickForBest(team);
        COURT_ACTOR* a = Play_BestPlayer(team, 0, -1.0e30f);
        COURT_ACTOR* post = Play_BestPlayer(team, 1, 80.0f);
        // A post player must score 80 or more on ScoreB to be considered, and even then he is used
        // only half the time; otherwise the best player overall gets mode 1, isolation and pick
        // plays.
        if (post != nullptr && (Rand_GlobalNext64() & 1u) != 0) {
            SetFocus(team, post, 0);
            return FocusPlayOr31(players, post, PLAY_LIST_ALL, 2);
        }
        SetFocus(team, a, 0);
        return FocusPlayOr31(players, a, PLAY_LIST_ALL, 1);
    }
    case 4: {
        // Mode 4 looks for a three for the best shooter, but in the last 10 seconds it leaves the
        // offence to play freely.
        if (Ctrl_GetPossessionTimeLeft() <= 10.0f) return PLAY_QUICK_CALL(4);
        COURT_ACTOR* shooter = Play_BestPlayer(team, 2, -1.0e30f);
        SetFocus(team, shooter, 0);
        return FocusPlayOr31(players, shooter, PLAY_LIST_ALL, 3);
    }
    default: return 0;
    }
}

}  // namespace

// ---- Predicates ----

int32_t PlayValidate::IsUsable(const PLAY_DATA*) const { return 1; }
int32_t PlayValidateUsage::IsUsable(const PLAY_DATA* play) const { return Play_IsUsableAgainstDefence(play); }
// The type test comes on top of the defence test, so a pick by type also respects the play's
// defence requirement.
int32_t PlayValidateType::IsUsable(const PLAY_DATA* play) const
{
    return PlayValidateUsage::IsUsable(play) && play->type == type ? 1 : 0;
}

int32_t Play_IsUsableAgainstDefence(const PLAY_DATA* play)
{
    if (play == nullptr) return 0;
    GAME_STATE* g = Game_GetState();
    TEAM_AI_RECORD* defence = g != nullptr && g->offence != nullptr ? g->offence->opponent : nullptr;
    const int32_t set = Defense_GetSet(defence);
    // 0 suits any defence, 1 needs a set that is not a zone, 2 needs a zone, and 3 and 4 need a
    // set from their own table. An unknown requirement makes the play unusable.
    switch (play->defenceRequirement) {
    case 0: return 1;
    case 1: return DefenseSet_IsZone(set) ? 0 : 1;
    case 2: return DefenseSet_IsZone(set) ? 1 : 0;
    case 3: return Contains(kZoneSets3, 4, set);
    case 4: return Contains(kZoneSets4, 6, set);
    default: return 0;
    }
}

int32_t Play_IsNotUsable(const PLAY_DATA* play) { return Play_IsUsableAgainstDefence(play) ? 0 : 1; }

int32_t Play_IsCallable(PLAY_REF ref)
{
    if (ref == 0) return 0;
    const bool inboundPhase = Game_GetPhase() == PHASE_DEAD_BALL;
    // Quick calls return before the five-a-side test below, so they stay callable in smaller
    // games, but not during a dead ball.
    if (PlayRef_IsQuick(ref)) return inboundPhase ? 0 : 1;
    const PLAY_DATA* play = Play_Get(ref);
    if (play == nullptr) return 0;
    // Must match both ways: inbound plays only in a dead ball, other plays only outside it. A play
    // editor session lifts this rule.
    if (!PlayEditor_IsSession() && (Play_IsInboundPlay(play) != 0) != inboundPhase) return 0;
    return Game_GetPlayersPerSide() == 5 ? 1 : 0;
}

// ---- List picks ----

PLAY_REF PlayList_PickRandom(int32_t list, const PlayValidate& predicate)
{
    PLAY_REF pick = 0;
    int32_t n = 0;
    int32_t guard = 0;
    // The guard ends the walk after PLAY_BUILTIN_ENTRIES steps, even if the list links back on
    // itself.
    for (PLAY_REF r = PlayList_GetFirst(list); r != 0 && guard < PLAY_BUILTIN_ENTRIES; r = PlayList_GetNext(list, r), ++guard) {
        const PLAY_DATA* p = Play_Get(r);
        if (p == nullptr || !predicate.IsUsable(p)) continue;
        ++n;
        // The n-th usable play replaces the pick with chance 1/n, which leaves all of them equally
        // likely. With three plays the first survives with 1/2 * 2/3 = 1/3.
        if (Chance(1.0f / static_cast<float>(n))) pick = r;
    }
    return pick;
}

PLAY_REF PlayList_PickAny(int32_t list) { return PlayList_PickRandom(list, PlayValidate()); }
PLAY_REF PlayList_PickMotion(int32_t list) { return PlayList_PickRandom(list, PlayValidateType(PLAY_TYPE_MOTION)); }

// ---- Ratings ----

float Play_ShooterRating(COURT_ACTOR* player)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(player);
    float rating = r != nullptr ? static_cast<float>(AI_GetRatingShotThree(r)) : 0.0f;
    // Only ratings above 70 get the bonus of up to 20, so there is a step at that point: 70 stays
    // 70, but 71 with slot 15 at 99 becomes 91.
    if (rating > 70.0f) rating += (Math_ClampFloat(static_cast<float>(Rating(player, 15)), 50.0f, 99.0f) - 50.0f) * 20.0f / 49.0f;
    return rating;
}

// Share of the focus weight that goes to pick plays. It follows the side now on offence, not a
// team passed in; without a game the number is -1 and the low share applies.
float Play_PickAndRollFactor()
{
    GAME_STATE* g = Game_GetState();
    const TEAM_RECORD* t = g != nullptr ? TeamAI_GetGameTeam(g->offence) : nullptr;
    const int32_t number = t != nullptr ? t->teamNumber : -1;
    return Contains(kPickAndRollTeams, 6, number) ? 0.6f : 0.15f;
}

int32_t Play_GetTeamList(const TEAM_AI_RECORD* team)
{
    const int32_t setting = GameSettings_GetRecord()->playbook[SideOf(team)];
    // A setting outside the lists becomes -1, which is no list; Play_ChooseForOffense falls back
    // to PLAY_LIST_ALL when a list yields nothing.
    return setting >= 0 && setting < PLAY_LIST_COUNT ? setting : -1;
}

// ---- Focus ----

float Play_FocusWeight(COURT_ACTOR* player)
{
    float w = Potential(player);
    COURT_ACTOR* defender = Defense_FindMatchedPlayer(player);
    // A matched player of the same team says nothing about the matchup, so he is ignored.
    if (defender != nullptr && defender->team != player->team) {
        static const RESPONSE_RAMP kLow = {0.35f, 0.5f, 1.1f, 1.05f};
        static const RESPONSE_RAMP kHigh = {0.5f, 0.75f, 1.05f, 1.0f};
        const float v = RosterPlayer_GetDefenceValue(defender);
        w *= v < 0.5f ? AI_EvalRamp(&kLow, v) : AI_EvalRamp(&kHigh, v);
    }
    const int32_t kind = HotCold_GetLevel(Actor_GetRosterPlayer(player));
    w *= kind >= 0 && kind < 5 ? kControllerFactors[kind] : 1.0f;
    // The cap comes before the power and so limits the result to about 1.77. The sixth power
    // spreads players apart: 0.9 gives about 0.53 and 0.8 about 0.26, so a small edge doubles the
    // weight.
    if (w > 1.1f) w = 1.1f;
    return std::pow(w, 6.0f);
}

COURT_ACTOR* Play_ChooseFocus(TEAM_AI_RECORD* team, int32_t late)
{
    COURT_ACTOR* who[PLAY_PLAYERS] = {};
    float weight[PLAY_PLAYERS] = {};
    for (int32_t id = 1; id <= PLAY_PLAYERS; ++id) {
        COURT_ACTOR* p = TeamAI_FindPlayerById(team, id);
        who[id - 1] = p;
        weight[id - 1] = p != nullptr ? Play_FocusWeight(p) * AI_GetUsageValue(p) * kFocusWeights[id - 1] : 0.0f;
    }
    // Highest first; ties keep the position order.
    for (int32_t i = 1; i < PLAY_PLAYERS; ++i)
        for (int32_t j = i; j > 0 && weight[j] > weight[j - 1]; --j) {
            // Weights and players are parallel arrays and must move together.
            std::swap(weight[j], weight[j - 1]);
            std::swap(who[j], who[j - 1]);
        }
    // Late in a close game the choice narrows to two players, because a factor of 0 drops the
    // third. Weights of 0.6, 0.3 and 0.1 give chances of 60, 30 and 10 percent normally, but about
    // 86, 14 and 0 percent late.
    static const float kLate[3] = {0.75f, 0.25f, 0.0f};
    COURT_ACTOR* pick = nullptr;
    float sum = 0.0f;
    for (int32_t i = 0; i < 3; ++i) {
        const float w = late ? weight[i] * kLate[i] : weight[i];
        if (who[i] == nullptr || w <= 0.0f) continue;
        sum += w;
        // Replacing the pick with chance w / sum so far gives each player his share of the final
        // total. The result stays null if no weight is above zero.
        if (Uniform() < w / sum) pick = who[i];
    }
    return pick;
}

// Weighs the play types for the focus, draws one fitting play per type, then draws among the
// types. It returns 0 when nothing fits, and on success it may swap two entries of players.
PLAY_REF Play_ChooseFocusPlay(COURT_ACTOR** players, COURT_ACTOR* focus, int32_t list, int32_t mode)
{
    if (focus == nullptr) return 0;
    // Pick plays are open only to a focus with potential of 0.8 or more; d is what remains for the
    // other types.
    const float c = Potential(focus) >= 0.8f ? Play_PickAndRollFactor() : 0.0f;
    const float d = 1.0f - c;
    const int32_t i = IndexOf(players, focus);
    // The floor of 1 keeps s at 2 or more, so the divisions below cannot hit zero.
    const float r1 = static_cast<float>(std::max(Rating(focus, 27), 1));
    const float r2 = static_cast<float>(std::max(Rating(focus, 28), 1));
    const float s = r1 + r2;
    float w[PLAY_TYPE_COUNT] = {};
    auto t = [&](int32_t k) { return AI_GetPlayTendency(focus, k); };
    switch (mode) {
    case 0:
        w[PLAY_TYPE_ISOLATION] = t(1) * d;
        w[PLAY_TYPE_LOW_POST] = t(2) * d * r1 / s;
        w[PLAY_TYPE_HIGH_POST] = t(2) * d * r2 / s;
        w[PLAY_TYPE_THREE] = t(3) * d;
        w[PLAY_TYPE_SHOT] = t(4) * d;
        // Slots 27 and 28 split the pick share between roll and pop: with c at 0.6 and ratings of
        // 90 and 30, roll gets 0.45 and pop 0.15.
        w[PLAY_TYPE_PICK_AND_ROLL] = c * r1 / s;
        w[PLAY_TYPE_PICK_AND_POP] = c * r2 / s;
        break;
    case 1:
        w[PLAY_TYPE_ISOLATION] = t(1) * d;
        w[PLAY_TYPE_PICK_AND_ROLL] = 0.5f * c * r1 / s;
        w[PLAY_TYPE_PICK_AND_POP] = 0.5f * c * r2 / s;
        break;
    case 2:
        w[PLAY_TYPE_LOW_POST] = r1 / s;
        w[PLAY_TYPE_HIGH_POST] = r2 / s;
        break;
    case 3: w[PLAY_TYPE_THREE] = 1.0f; break;
    default: break;
    }
    // A uniform pick within each type.
    PLAY_REF byType[PLAY_TYPE_COUNT] = {};
    int32_t counts[PLAY_TYPE_COUNT] = {};
    // A focus who is not in players gets an empty mask, so no play outside the two pick types can
    // match him.
    const int32_t mask = i < PLAY_PLAYERS ? kPositionMasks[i] : 0;
    int32_t guard = 0;
    for (PLAY_REF r = PlayList_GetFirst(list); r != 0 && guard < PLAY_BUILTIN_ENTRIES; r = PlayList_GetNext(list, r), ++guard) {
        const PLAY_DATA* p = Play_Get(r);
        // Motion plays have no focus and are drawn elsewhere. The upper limit on type protects the
        // arrays indexed by it below.
        if (p == nullptr || !Play_IsUsableAgainstDefence(p) || p->type == PLAY_TYPE_MOTION || p->type >= PLAY_TYPE_COUNT) continue;
        if (p->type == PLAY_TYPE_PICK_AND_ROLL || p->type == PLAY_TYPE_PICK_AND_POP) {
            // A pick play involves two men, so the focus must already sit in one of its two slots
            // and the man in the other needs potential of 0.8 as well.
            if (i != p->slotA && i != p->slotB) continue;
            const int32_t partner = i == p->slotA ? p->slotB : p->slotA;
            if (partner < 0 || partner >= PLAY_PLAYERS || players == nullptr || Potential(players[partner]) < 0.8f) continue;
        } else {
            if (p->slotA < 0 || p->slotA >= PLAY_PLAYERS || (mask & (1 << p->slotA)) == 0) continue;
        }
        ++counts[p->type];
        if (Chance(1.0f / static_cast<float>(counts[p->type]))) byType[p->type] = r;
    }
    PLAY_REF pick = 0;
    float sum = 0.0f;
    for (int32_t k = 0; k < PLAY_TYPE_COUNT; ++k) {
        // A type without a fitting play adds nothing to the sum, so its share goes to the
        // remaining types.
        if (byType[k] == 0 || w[k] <= 0.0f) continue;
        sum += w[k];
        if (Uniform() < w[k] / sum) pick = byType[k];
    }
    const PLAY_DATA* p = Play_Get(pick);
    // Puts the focus into the play's featured slot by trading places with the man there. Pick
    // plays are left out because their partner was checked against the present seating.
    if (p != nullptr && players != nullptr && i < PLAY_PLAYERS && p->type != PLAY_TYPE_PICK_AND_ROLL && p->type != PLAY_TYPE_PICK_AND_POP &&
        p->slotA != i && p->slotA >= 0 && p->slotA < PLAY_PLAYERS)
        std::swap(players[i], players[p->slotA]);
    return pick;
}

// ---- Choices ----

PLAY_REF Play_ChooseSmallSided(COURT_ACTOR** players, int32_t count)
{
    // Each test draws a new random number. With three or more a side, call 3 comes up 1/3 of the
    // time and calls 0, 2 and 1 come up 2/9 each; with two a side, those three get 1/3 each.
    if (count > 2 && Rand_GlobalNext64() % 3u == 0) return PLAY_QUICK_CALL(3);
    if (Rand_GlobalNext64() % 3u == 0) return PLAY_QUICK_CALL(0);
    if ((Rand_GlobalNext64() & 1u) != 0) return PLAY_QUICK_CALL(2);
    // The isolation call moves a random player to the front, possibly the one already there. The
    // count test also guards the modulo against zero.
    if (players != nullptr && count > 0) std::swap(players[0], players[Rand_GlobalNext64() % static_cast<uint64_t>(count)]);
    return PLAY_QUICK_CALL(1);
}

PLAY_REF Play_ChooseInbound(TEAM_AI_RECORD* team, COURT_ACTOR** players)
{
    GAME_STATE* g = Game_GetState();
    if (team == nullptr || g == nullptr) return 0;
    const float z = static_cast<float>(Direction(team)) * Inbound_GetStandSpot().z;
    // Chooses the group of inbound plays by where the ball comes in: beyond the upper limit,
    // behind the lower one, or in between.
    const int32_t set = z > kInboundBaselineZ ? 21 : (z < kInboundFullcourtZ ? 23 : 22);
    const bool quick = Strategy_GetOffenseMode(team) == 4;
    PLAY_REF pick = 0;
    int32_t n = 0;
    for (int32_t i = 1; i < PLAY_BUILTIN_ENTRIES; ++i) {
        const PLAY_DATA* p = Play_Get(PlayRef_Make(0, i));
        if (p == nullptr || p->set != PlayRef_Make(0, set)) continue;
        // Quick hits are used only in offence mode 4, and that mode uses nothing else.
        if ((p->type == PLAY_TYPE_QUICK_HIT) != quick) continue;
        ++n;
        if (Chance(1.0f / static_cast<float>(n))) pick = PlayRef_Make(0, i);
    }
    const PLAY_DATA* p = Play_Get(pick);
    if (quick && p != nullptr && players != nullptr) {
        // The best shooters take the featured slots; the rest keep team order.
        COURT_ACTOR* order[PLAY_PLAYERS] = {};
        int32_t count = 0;
        for (COURT_ACTOR* a = team->onCourt; a != nullptr && count < PLAY_PLAYERS; a = NextOnTeam(a)) order[count++] = a;
        // The sort has to be stable so that equal shooters keep their team order.
        std::stable_sort(order, order + count, [](COURT_ACTOR* x, COURT_ACTOR* y) { return Play_ShooterRating(x) > Play_ShooterRating(y); });
        COURT_ACTOR* seated[PLAY_PLAYERS] = {};
        bool used[PLAY_PLAYERS] = {};
        if (p->slotA >= 0 && p->slotA < PLAY_PLAYERS && count > 0) {
            seated[p->slotA] = order[0];
            used[0] = true;
        }
        // If both slots are the same, the seat is already taken and the second shooter is placed
        // with the rest below.
        if (p->slotB >= 0 && p->slotB < PLAY_PLAYERS && count > 1 && seated[p->slotB] == nullptr) {
            seated[p->slotB] = order[1];
            used[1] = true;
        }
        int32_t next = 0;
        for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) {
            bool taken = false;
            for (int32_t k = 0; k < count; ++k) taken = taken || (used[k] && order[k] == a);
            if (taken) continue;
            while (next < PLAY_PLAYERS && seated[next] != nullptr) ++next;
            if (next < PLAY_PLAYERS) seated[next] = a;
        }
        // Overwrites the whole array, so with fewer than five on court the seats left over become
        // null.
        for (int32_t k = 0; k < PLAY_PLAYERS; ++k) players[k] = seated[k];
    }
    return pick;
}

PLAY_REF Play_ChooseForOffense(TEAM_AI_RECORD* team, COURT_ACTOR** players)
{
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    if (b == nullptr) return 0;
    // Cleared before any return, so a result without a focus does not leave the previous one in
    // place.
    b->focusPlayer = nullptr;
    const int32_t perSide = Game_GetPlayersPerSide();
    if (GameSettings_GetWords()->teamPlayOff != 0 || perSide <= 1) return 0;
    if (perSide < 5) return Play_ChooseSmallSided(players, perSide);
    if ((b->flags & (TEAM_PLAY_HAS_USER | TEAM_PLAY_SPECIAL_TEST)) != 0 && CoachSettings_GetOption(SideOf(team), 5) != 0) return 0;
    // Tested before the late-game modes, because a dead ball needs an inbound play whatever the
    // mode; Play_ChooseInbound takes the mode into account itself.
    if (Game_GetPhase() == PHASE_DEAD_BALL) return Play_ChooseInbound(team, players);
    const PLAY_REF situational = Situational(team, players);
    if (situational != 0) return situational;
    // h is the chance that a play is called at all, and bias the chance that it is one for a focus
    // player. At h = 0.5 outside the late game, that makes 50 percent no play, 35 percent focus
    // and 15 percent the motion branch.
    float h = GameSettings_GetWords()->playFrequency[SideOf(team)];
    float bias = 0.7f;
    bool late = false;
    GAME_STATE* g = Game_GetState();
    if (g->period >= 4 && Game_GetScoreMargin(team) < 10 && g->gameClock.time < 420.0f) {
        static const RESPONSE_RAMP kLate = {120.0f, 420.0f, 1.0f, 0.6f};
        // The maximum means the late game can only raise the team's own frequency, never lower it.
        h = std::max(h, AI_EvalRamp(&kLate, g->gameClock.time));
        bias = 1.0f;
        late = true;
    }
    if (!Chance(h)) return 0;
    const int32_t list = Play_GetTeamList(team);
    if (Chance(bias)) {
        COURT_ACTOR* focus = Play_ChooseFocus(team, late ? 1 : 0);
        if (focus == nullptr) return PlayList_PickAny(PLAY_LIST_ALL);
        b->focusPlayer = focus;
        return FocusPlayOr31(players, focus, list, 0);
    }
    COURT_ACTOR* holder = Holder();
    // A 5 percent chance of a direct attack by the holder, provided he is in the attacking half,
    // not posting up, and the defence is not in set 21.
    if ((Gameplay_GetOptionsByte() & 0x04u) == 0 && Defense_GetSet(DefenceOf(team)) != kTransitionSet && perSide >= 3 && Chance(0.05f) &&
        holder != nullptr && Court_PlayerIsInOffensiveZone(holder, 121.92f) && !Bhv_IsInPostPlay(holder) &&
        Pos(holder).z * static_cast<float>(Direction(team)) > 0.0f)
        return PLAY_QUICK_CALL(3);
    // Motion plays from the team's list come first, then those from all lists, both checked
    // against the defence; the last resort is any play, unchecked.
    PLAY_REF r = PlayList_PickMotion(list);
    if (r == 0) r = PlayList_PickMotion(PLAY_LIST_ALL);
    return r != 0 ? r : PlayList_PickAny(PLAY_LIST_ALL);
}

// ---- Mismatches ----

namespace {

// Finds the attacker with the largest edge over his matched defender, by size or by ratings. It
// applies only against set 1, since other sets give null.
COURT_ACTOR* Mismatch(TEAM_AI_RECORD* team, bool size, float* chance)
{
    // Set before the first return, so a caller who finds no mismatch reads 0.
    if (chance != nullptr) *chance = 0.0f;
    if (Defense_GetSet(DefenceOf(team)) != kManToMan) return nullptr;
    COURT_ACTOR* best = nullptr;
    COURT_ACTOR* bestDefender = nullptr;
    // An edge must exceed 20 to count. For ratings, an attacker with 90 and 80 scores 85; a
    // defender with 60 in slot 10 and 70 in slot 21 scores 39 + 24.5 = 63.5, so the edge of 21.5
    // qualifies.
    float bestMargin = 20.0f;
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = NextOnTeam(a)) {
        COURT_ACTOR* d = Defense_FindMatchedPlayer(a);
        if (d == nullptr) continue;
        const float margin = size ? Mvs_GetSizeValue(a, 1) - Mvs_GetSizeValue(d, 0)
                                  : 0.5f * static_cast<float>(Rating(a, 6)) + 0.5f * static_cast<float>(Rating(a, 21)) -
                                        (0.65f * static_cast<float>(Rating(d, 10)) + 0.35f * static_cast<float>(Rating(d, 21)));
        if (margin > bestMargin) {
            bestMargin = margin;
            best = a;
            bestDefender = d;
        }
    }
    if (best != nullptr && chance != nullptr) {
        // Positions 1 and 3 give a gap of 2 and a chance of 1.0, while equal or neighbouring
        // positions give 0.15. The cap keeps the index inside the table.
        const int32_t gap = std::min(std::abs(RosterPosition(best) - RosterPosition(bestDefender)), 4);
        *chance = kMismatchChances[gap];
    }
    return best;
}

}  // namespace

COURT_ACTOR* Play_FindSizeMismatch(TEAM_AI_RECORD* team, float* chance) { return Mismatch(team, true, chance); }
COURT_ACTOR* Play_FindSkillMismatch(TEAM_AI_RECORD* team, float* chance) { return Mismatch(team, false, chance); }
