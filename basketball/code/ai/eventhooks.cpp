/*
 * Turns each play into a step of the player's form through HotCold_ApplyEvent. Baskets, assists,
 * rebounds, blocks and steals first go through EndRunsAndReport, which recomputes the team
 * statistics and then offers the event to the controller profiles; misses, lost balls and fouls
 * change form alone.
 */
#include "basketball/code/ai/eventhooks.h"

#include "basketball/code/ai/ball.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/hotcold.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/achievement.h"

namespace {

constexpr int32_t kControllerSlots = 14;

// Free throws step the form by their own kinds.
int32_t ShotForm(const BALL_RECORD* shot, int32_t freeThrow, int32_t three, int32_t two)
{
    // Tested first, so the arc flag has no say in free-throw mode. A null shot counts as a two.
    if (Game_IsFreeThrowMode()) return freeThrow;
    return shot != nullptr && (shot->flags & BALL_FLAG_BEYOND_ARC) != 0 ? three : two;
}

void EndRunsAndReport(uint32_t mask)
{
    // Comes before the report, so the achievement checks run after the team figures are
    // recomputed.
    GameStats_RecomputeTeams();
    EventHook_ReportAchievements(mask);
}

}  // namespace

void EventHook_ReportAchievements(uint32_t mask)
{
    for (int32_t slot = 0; slot < kControllerSlots; ++slot)
        if (PROFILE_SLOT* profile = GameSettings_GetControllerProfile(slot)) Achievement_Check(profile, mask);
}

void EventHook_Form1(COURT_ACTOR* actor, const BALL_RECORD* shot)
{
    EndRunsAndReport(EVENT_HOOK_MASK_BASKET);
    HotCold_ApplyEvent(actor, ShotForm(shot, HOTCOLD_EVENT_FREE_THROW_MADE, HOTCOLD_EVENT_THREE_MADE, HOTCOLD_EVENT_TWO_MADE));
}

void EventHook_Form8(COURT_ACTOR* actor, const BALL_RECORD* shot)
{
    HotCold_ApplyEvent(actor,
                       ShotForm(shot, HOTCOLD_EVENT_FREE_THROW_MISSED, HOTCOLD_EVENT_THREE_MISSED, HOTCOLD_EVENT_TWO_MISSED));
}

void EventHook_Form6(COURT_ACTOR* actor)
{
    EndRunsAndReport(EVENT_HOOK_MASK_ASSIST);
    HotCold_ApplyEvent(actor, HOTCOLD_EVENT_ASSIST);
}

void EventHook_Form3(COURT_ACTOR* actor)
{
    EndRunsAndReport(EVENT_HOOK_MASK_REBOUND);
    HotCold_ApplyEvent(actor, HOTCOLD_EVENT_REBOUND);
}

void EventHook_Form5And10(COURT_ACTOR* first, COURT_ACTOR* second)
{
    EndRunsAndReport(EVENT_HOOK_MASK_BLOCK);
    HotCold_ApplyEvent(first, HOTCOLD_EVENT_BLOCK);
    // The shooter takes the same step as a player who loses the ball.
    HotCold_ApplyEvent(second, HOTCOLD_EVENT_BLOCKED_OR_TURNOVER);
}

void EventHook_Form4(COURT_ACTOR* actor)
{
    EndRunsAndReport(EVENT_HOOK_MASK_STEAL);
    HotCold_ApplyEvent(actor, HOTCOLD_EVENT_STEAL);
}

void EventHook_Form10(COURT_ACTOR* actor) { HotCold_ApplyEvent(actor, HOTCOLD_EVENT_BLOCKED_OR_TURNOVER); }

void EventHook_Form11(COURT_ACTOR* actor) { HotCold_ApplyEvent(actor, HOTCOLD_EVENT_FOUL); }
