/*
 * Builds and rebuilds the practice scene around one shared settings record, g_practice.
 * PlayPractice_Start picks the attacking team and hands over to PlayPractice_Setup, which resets
 * the game, gives out the ball, places both sides, calls the play and marks the attempt as
 * running. PlayPractice_ScheduleRestart arms a timed action that runs the same set-up again, so
 * later attempts keep the team chosen at the start. The setters just store values: a new play or
 * defence shows at the next set-up, a new offence side at the next start.
 */
#include "basketball/code/ai/playpractice.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/playchoice.h"
#include "basketball/code/ai/playrun.h"
#include "basketball/code/ai/playrunner.h"
#include "basketball/code/ai/practice.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/referees.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "platform/controller.h"

namespace {

enum : int32_t { kPracticeKind = 4, kControllerSlots = 14, kRandomSets = 11 };

// Off the play: where the defenders stand when there is no real defence.
constexpr float kBenchRowZ = -1450.0f;
// Five benched defenders stand in a row along x, at -850, -750, -650, -550 and -450.
constexpr float kBenchRowX = -850.0f;
constexpr float kBenchRowStep = 100.0f;

PLAY_PRACTICE g_practice;
// Gameplay time after which the armed restart is due; written before the action is armed, because
// RestartDue reads it.
float g_restartAt;


// Expects a resolved set number. The random marker -1 would pass as a real defence, so
// PlayPractice_Setup draws the set first.
bool RealDefence(int32_t set) { return set != PLAY_PRACTICE_NO_DEFENCE && set != PLAY_PRACTICE_DEFENCE_SET; }

// Any connected controller on the defending side (1 home, 2 away).
bool PadOnDefence(const TEAM_AI_RECORD* defence)
{
    if (defence == nullptr) return false;
    const int32_t side = defence->sideIndex == 0 ? 1 : 2;
    for (int32_t slot = 0; slot < kControllerSlots; ++slot)
        if (Controller_IsConnected(slot) && GameSettings_GetControllerSide(slot) == side) return true;
    return false;
}

// Applied to both sides at set-up. The branch without a hold has to clear the flag, or a hold from
// an earlier attempt would stay on the player.
void HoldInput(COURT_ACTOR* a)
{
    CONTROL_RECORD* c = a->control;
    if (c == nullptr) return;
    if (g_practice.inputHold) {
        c->flags |= PLAY_PRACTICE_HOLD_FLAG;
        c->desiredSpeed = 0.0f;
        c->stateBits = 0;
    } else {
        c->flags &= ~static_cast<uint32_t>(PLAY_PRACTICE_HOLD_FLAG);
    }
}

PLAY_REF ChoosePlay(const TEAM_AI_RECORD* offence)
{
    // A play the user picked wins; otherwise one comes from the team's own list, and from the list
    // of all plays when that yields 0.
    if (g_practice.play != 0) return g_practice.play;
    PLAY_REF r = PlayList_PickAny(Play_GetTeamList(offence));
    return r != 0 ? r : PlayList_PickAny(PLAY_LIST_ALL);
}

int32_t RestartDue() { return Gameplay_GetTime() > g_restartAt ? 1 : 0; }

}  // namespace

void PlayPractice_Init()
{
    // Values follow the field order of PLAY_PRACTICE: no team, play 0 (pick one), the practice
    // defence, home side attacking, input free and tracking on.
    g_practice = PLAY_PRACTICE{nullptr, 0, PLAY_PRACTICE_DEFENCE_SET, 0, 0, 1, 0, 1};
    Practice_SetKind(kPracticeKind);
}

void PlayPractice_Update()
{
    if (g_practice.inputHold) Rumble_StopAll();
}

void PlayPractice_Shutdown()
{
    // Zeroing also turns tracking off, which the play runner reads to decide whether a set-up may
    // be given up or a finished play left.
    std::memset(static_cast<void*>(&g_practice), 0, sizeof g_practice);
    Practice_Clear();
}

void PlayPractice_Start()
{
    g_practice.offence = TeamAI_GetRecord(g_practice.offenceSide == 1 ? 0 : 1);
    PlayPractice_PairWithOffence(g_practice.offence);
    PlayPractice_Setup();
}

void PlayPractice_Setup()
{
    TEAM_AI_RECORD* offence = g_practice.offence;
    // Without two teams the set-up stops before the game is reset or anything is placed.
    if (offence == nullptr || offence->opponent == nullptr) return;
    TEAM_AI_RECORD* defence = offence->opponent;
    GameState_ResetForRestart();

    // The offence attacks toward positive z whichever side it is, so the set's spots can be used
    // below without turning them.
    if (offence->gameState != nullptr) offence->gameState->attackDirection = 1;
    if (defence->gameState != nullptr) defence->gameState->attackDirection = -1;
    PlayPractice_PairWithOffence(offence);

    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball != nullptr) {
        // The ball leaves its old holder before it is attached to the first player in the
        // offence's on-court list.
        if (ball->holder != nullptr) Ball_Release(ball, 8);
        if (offence->onCourt != nullptr) Ball_AttachToPlayer(ball, offence->onCourt);
    }

    const PLAY_REF play = ChoosePlay(offence);
    // A connected pad on the defending side needs defenders to play with. The change is stored, so
    // later attempts draw a random set too.
    if ((g_practice.defence == PLAY_PRACTICE_NO_DEFENCE || g_practice.defence == PLAY_PRACTICE_DEFENCE_SET) && PadOnDefence(defence))
        g_practice.defence = PLAY_PRACTICE_RANDOM_DEFENCE;
    const int32_t set = g_practice.defence < 0 ? PlayPractice_RandomDefence() : g_practice.defence;

    const PLAY_SET* spots = Set_Get(Play_GetSet(Play_Get(play)));
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        // Position ids count from 1 and slots from 0: id 1 takes spot 0 and id 5 takes spot 4.
        const int32_t slot = Defense_GetPositionId(a) - 1;
        if (spots != nullptr && slot >= 0 && slot < PLAY_PLAYERS) Motion_PlaceActor(a, 1, spots->spots[slot][0], spots->spots[slot][1]);
        HoldInput(a);
    }

    // This also clears the play in the shared run instance, so it has to come before Team_RunPlay
    // below.
    PlayRun_ResetForTeam(defence);
    // The set is assigned and the team updated before the loop asks for matchups and guard spots.
    Defense_SetSet(defence, set, 0, 1);
    Defense_UpdateTeam(defence);
    float x = kBenchRowX;
    for (COURT_ACTOR* a = defence->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        if (RealDefence(set)) {
            GUARD_TARGET spot;
            Defense_ComputeSpot(&spot, a, Defense_GetMatchup(a));
            Motion_PlaceActor(a, 1, spot.position.x, spot.position.z);
            // Both branches write bit 0, so a player benched in one attempt loses it when the next
            // one has a real defence.
            a->flags &= ~1u;
            Actor_NotePlaceWritten();
        } else {
            Motion_PlaceActor(a, 1, x, kBenchRowZ);
            x += kBenchRowStep;
            a->flags |= 1u;
            Actor_NotePlaceWritten();
        }
        HoldInput(a);
    }
    // A real defence plays in full; otherwise the side keeps the settings' own count.
    GameSettings_GetWords()->hiddenCounts[defence->sideIndex == 0 ? 0 : 1] = RealDefence(set) ? 0 : GAME_SETTINGS_WORDS{}.hiddenCounts[0];

    Team_RunPlay(static_cast<int32_t>(play), 1);
    Game_SetPhase(PHASE_READY);
    g_practice.result = PLAY_PRACTICE_RUNNING;
}

// Second := the offence, first := its opponent; the change of possession then leaves the
// offence first (attacking).
void PlayPractice_PairWithOffence(TEAM_AI_RECORD* offence)
{
    GAME_STATE* g = Game_GetState();
    g->defence = offence;
    g->offence = offence != nullptr ? offence->opponent : nullptr;
    Game_SwitchPossession();
}

void PlayPractice_ScheduleRestart(float delay)
{
    g_restartAt = Gameplay_GetTime() + delay;
    // The action calls the set-up and not PlayPractice_Start, so the offence team is not chosen
    // again.
    Whistle_Arm(RestartDue, PlayPractice_Setup, nullptr, 0);
    Game_SetPhase(PHASE_WHISTLE);
}

// The remainder runs from 0 to 10: a draw of 21 gives set 11 and a draw of 22 gives set 1.
int32_t PlayPractice_RandomDefence() { return 1 + static_cast<int32_t>(Rand_GlobalNext64() % kRandomSets); }

void PlayPractice_SetPlay(PLAY_REF play) { g_practice.play = play; }
PLAY_REF PlayPractice_GetPlay() { return g_practice.play; }
void PlayPractice_SetDefence(int32_t set) { g_practice.defence = set; }
int32_t PlayPractice_GetDefence() { return g_practice.defence; }
void PlayPractice_SetOffenceSide(int32_t side) { g_practice.offenceSide = side; }
int32_t PlayPractice_GetOffenceSide() { return g_practice.offenceSide; }
void PlayPractice_SetInputHold(int32_t hold) { g_practice.inputHold = hold; }
int32_t PlayPractice_GetInputHold() { return g_practice.inputHold; }
void PlayPractice_SetMenuWord(int32_t value) { g_practice.menuWord = value; }
int32_t PlayPractice_GetMenuWord() { return g_practice.menuWord; }
int32_t PlayPractice_GetTracking() { return g_practice.tracking; }
int32_t PlayPractice_GetResult() { return g_practice.result; }
void PlayPractice_SetResult(int32_t result) { g_practice.result = result; }
TEAM_AI_RECORD* PlayPractice_GetOffenceTeam() { return g_practice.offence; }
