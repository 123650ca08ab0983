/*
 * Runs the team logic of a frame: TeamPlay_Update picks a handler by game phase, and the live
 * handler steps the offence's state machine, then the defence, the loose ball and the backcourt
 * check. Each side's state block lives in g_tp and is reached through the team record's teamPlay
 * pointer, so TeamPlay_Init has to link them before anything else here is of use. States change
 * through TeamPlay_EnterState, which runs the new state's enter step, or through Team_RunPlay,
 * which goes straight to the set-up. An offence type drawn once a possession decides whether the
 * play runner or the spacing moves the players.
 */
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "basketball/code/ai/playpractice.h"

#include <cfloat>
#include <cstring>

#include "basketball/code/ai/anklebreaker.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/ballquery.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/deadball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/injurystop.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/playchoice.h"
#include "basketball/code/ai/playrun.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/spacing.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/vipplay.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/referees.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/teamsteps.h"
#include "basketball/code/ai/timeout.h"
#include "basketball/code/ai/transition.h"
#include "basketball/code/ai/translane.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/substitutions.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/ai/bhvqueries.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/teamplayactor.h"
#include "basketball/code/ai/actormotion.h"
#include "core/random.h"

using namespace teamplay;

namespace {

enum : uint32_t {
    DRILL_FLAG_FREEZE = 0x80,
    DRILL_FLAG_OFFENCE = 0x100,
    DRILL_FLAG_OFFENCE_ANYWAY = 0x400,
    CTRL_FLAG_STAND = 0x40,
};

constexpr float kLookAhead = 2.0f;
constexpr float kChaseReach = 1066.8f;
constexpr float kHoldRelease = 13.9f;
constexpr float kSmallSideHold = 4.0f;
constexpr float kRepositionWindow = 1.2f;
// A live set-up whose holder has stood with the ball this long (its players never reach their
// slots, he is kept waiting) is given up: the motion offence plays on from the hold.
constexpr float kSetUpLimit = 6.0f;
constexpr float kStillRadius = 91.44f;  // cm: a holder who keeps within it of one spot stands
// Taken in rotation through g_tp.delayIndex, so defenders who start one after another do not all
// react at the same moment.
constexpr float kDefenderDelays[13] = {0.1f, 0.2f, 0.35f, 0.1f, 0.25f, 0.15f, 0.05f, 0.2f, 0.075f, 0.5f, 0.3f, 0.25f, 0.15f};
// Indexed by the skill level, which must be 0 to 4: level 0 reacts after half a second, the others
// after 0.3.
constexpr float kLooseBallDelays[5] = {0.5f, 0.3f, 0.3f, 0.3f, 0.3f};

// The state the whole module shares. SideIndex works out a side by subtracting the address of
// teams[0], so the blocks must stay together in this array.
struct TEAM_PLAY_BLOCK {
    TEAM_PLAY_STATE teams[2];
    int32_t offenceType[2];
    int32_t offencePossession[2];  // the event log's possession the type was drawn for
    // Not zero asks TeamPlay_Update to release the players' behaviours once the phase is no longer
    // 14.
    intptr_t restartWord;
    // Next entry of kDefenderDelays to hand out, 0 to 12.
    int32_t delayIndex;
    float looseSince;  // gameplay time the ball went loose; -1 while it is not
    int32_t entering;  // a state's enter step runs
    COURT_ACTOR* stillHolder;  // the set-up's holder, since when and where he stands
    float stillSince;
    // While the offence brings the ball out of its backcourt (state 7): each other player's spot
    // up the floor from the holder.
    int32_t backcourtActive;
    COURT_ACTOR* backcourtPlayers[TEAM_BACKCOURT_SPOTS];
    VECTOR4 backcourtSpots[TEAM_BACKCOURT_SPOTS];
    VECTOR4 stillAt;
};

// The back-court spots by list place: x across the court, and how far up the floor from the holder
// toward the attacked basket. Two outlets at the wings just ahead of him, two deep along the lines.
struct BACKCOURT_SPOT {
    float x;
    float ahead;
};
constexpr BACKCOURT_SPOT kBackcourtSpots[TEAM_BACKCOURT_SPOTS] = {
    {-426.72f, 457.2f},
    {426.72f, 457.2f},
    {-609.6f, 1066.8f},
    {609.6f, 1066.8f},
};
constexpr float kBackcourtSpotMargin = -91.44f;  // the spots stay 3 ft inside the lines


TEAM_PLAY_BLOCK g_tp;
// A value of -1 leaves the choice to the draw in DrawOffenceType.
int32_t g_offenceChoice = -1;  // kept across games: a forced offence for every computer side
// The offence draws have a stream of their own: a possession's draw moves no other random choice.
RANDOM_GENERATOR g_offenceRandom;

typedef void (*PHASE_HANDLER)();
// Indexed by the phase number; TeamPlay_Update skips a null entry, so such a phase gets the
// timeout and substitution steps but no handler.
const PHASE_HANDLER kPhaseHandlers[TEAM_PLAY_PHASES] = {
    TeamPlay_PhaseIdle,         // 0
    nullptr,                    // 1
    TeamPlay_PhaseIdle,         // 2
    nullptr,                    // 3: the game state's own warm-up step runs there
    nullptr,                    // 4
    nullptr,                    // 5
    TeamPlay_PhaseTipOffSetup,  // 6
    TeamPlay_PhaseDeadBall,     // 7
    nullptr,                    // 8
    TeamPlay_PhaseLive,         // 9
    TeamPlay_PhasePeriodBreak,  // 10
    TeamPlay_PhaseJumpBall,     // 11
    nullptr,                    // 12
    TeamPlay_PhaseStoppage,     // 13
    TeamPlay_PhaseLineUp,       // 14
    TeamPlay_PhaseIdle,         // 15
};
static_assert(sizeof(kPhaseHandlers) / sizeof(kPhaseHandlers[0]) == TEAM_PLAY_PHASES);

GAME_STATE& G() { return *Game_GetState(); }

// While this holds, TeamPlay_Update does nothing and TeamPlay_SetState refuses to change a state.
// Team_RunPlay still records its play and lines it up, but leaves the state as it was.
bool Frozen()
{
    return (Drill_IsActive() && Drill_HasFlags(DRILL_FLAG_FREEZE)) || GameType_Is7Sub4Or5() || GameType_Is7Sub3() ||
           DrillChal_IsChallenge(4);
}

void StandStill(COURT_ACTOR* player)
{
    if (player->control == nullptr) return;
    player->control->flags |= CTRL_FLAG_STAND;
    player->control->desiredSpeed = 0.0f;
    player->control->stateBits = 0;
}

// The freelance offence's spacing (run by the gameplay frame) moves the players in place of a play.
// A play the editor runs is always the play runner's, whatever offence the team plays.
bool SpacingTakesOver(TEAM_AI_RECORD* offence)
{
    return !PlayEditor_IsRunningPlay() && TeamPlay_GetOffenceType(offence) != TEAM_OFFENCE_SET_PLAYS;
}

// Gives 0 or 1 for a side whose block lies in g_tp.teams, and -1 for a null side or one not linked
// yet, which callers must test before using it as an index.
int32_t SideIndex(const TEAM_AI_RECORD* side)
{
    if (side == nullptr || side->teamPlay == nullptr) return -1;
    const ptrdiff_t i = side->teamPlay - &g_tp.teams[0];
    return i >= 0 && i < 2 ? static_cast<int32_t>(i) : -1;
}

int32_t DrawOffenceType(TEAM_AI_RECORD* side)
{
    // A forced choice comes before the game type and user checks below, and uses up no random
    // number.
    if (g_offenceChoice >= 0) return g_offenceChoice;
    // The special events, the street games, practice and the drills play no playbook.
    const int32_t type = Game_GetGameType();
    if (type == GAME_TYPE_PRACTICE || type == GAME_TYPE_SPECIAL_EVENT || type == GAME_TYPE_STREET || Drill_IsActive()) return TEAM_OFFENCE_FREELANCE;
    if (Game_GetPlayersPerSide() != 5 || TeamPlay_HasUser(side, 0)) return TEAM_OFFENCE_FREELANCE;
    const TEAM_OFFENCE_MIX& mix = TEAM_OFFENCE_MIX_DEFAULT;
    // With the default mix of 0.45 and 0.3, a draw of 0.2 gives set plays, 0.6 lies below 0.75 and
    // gives motion, and 0.9 gives freelance. The freelance share is what the other two leave.
    const float r = Rand_NextFloat(&g_offenceRandom);
    if (r < mix.setPlays) return TEAM_OFFENCE_SET_PLAYS;
    return r < mix.setPlays + mix.motion ? TEAM_OFFENCE_MOTION : TEAM_OFFENCE_FREELANCE;
}

// A play the spacing took over from is never stepped in live play: left in its set-up or run
// state, the side's holder would get none of the take-over's handling (passes, dribble moves,
// cuts around him) and stand with the ball until the shot clock forced him. Once he has brought
// it over half court the side plays on as after any take-over.
void SpacingPlaysOn(TEAM_PLAY_STATE* b)
{
    COURT_ACTOR* holder = Holder();
    // The phase is tested here because TeamPlay_SetState refuses the hold outside live play. Sides
    // of fewer than five are left in their state.
    if (Game_GetPhase() != PHASE_LIVE || holder == nullptr || holder->team != G().offence || Game_GetPlayersPerSide() != 5) return;
    if (Player_HasFootInBackcourt(holder, 0.0f) != 0) return;
    TeamPlay_EnterState(b, TEAM_STATE_HOLD);
}

// Answers whether the holder has stood too long, and moves the watch on g_tp.stillHolder as it
// does so. It therefore has to be asked frame by frame while a play is stepped; a first call just
// sets the spot and time to measure from.
bool SetUpOverdue(TEAM_AI_RECORD* offence, const TEAM_PLAY_STATE* b)
{
    if (Game_GetPhase() != PHASE_LIVE || PlayEditor_IsSession() || PlayPractice_GetTracking() || TeamPlay_HasUser(offence, 0)) return false;
    COURT_ACTOR* holder = Holder();
    const float now = Gameplay_GetTime();
    // Standing means staying on one spot: a holder who runs on the spot against a body or round a
    // small circle keeps his speed and still gets nowhere.
    if (holder == nullptr || holder->team != offence || Player_HasFootInBackcourt(holder, 0.0f) != 0 || holder != g_tp.stillHolder ||
        DistSqXZ(Pos(holder), g_tp.stillAt) > kStillRadius * kStillRadius || now - b->stateTime < 0.05f) {
        g_tp.stillHolder = holder;
        g_tp.stillSince = now;
        if (holder != nullptr) g_tp.stillAt = Pos(holder);
        return false;
    }
    // A holder marked at time 100 who keeps within the radius is overdue once the time passes 106.
    // Had he moved 95 away at 104, the count would run from 104 and end after 110.
    return now - g_tp.stillSince > kSetUpLimit;
}

// A play given up because its holder stood too long: the side plays on in the motion offence. A
// holder still in the play's pass would wait out its receiver, whom the motion offence now sends
// elsewhere, and stand on as long again; he plays on as the motion offence's handler instead.
void GiveUpPlay(TEAM_PLAY_STATE* b)
{
    TeamPlay_EnterState(b, TEAM_STATE_HOLD);
    COURT_ACTOR* holder = Holder();
    // The state is checked again because entering the hold can be refused; the holder's behaviours
    // are cleared just when the side really left the play. A player under a controller keeps his.
    if (b->state == TEAM_STATE_HOLD && holder != nullptr && !HasController(holder) && Bhv_IsPlayPassing(holder) != 0) Bhv_ClearAll(holder);
}

// The set-up's hold keeps its holder still until the slots are ready; a side that gives the
// set-up up (too long still, the shot clock low) must let him play on, or nothing ever moves him.
void ReleaseSetUpHold(const TEAM_PLAY_STATE* block)
{
    COURT_ACTOR* holder = Holder();
    // Runs for whichever block enters the hold, so it first makes sure the ball is with that
    // block's own side; the other side's holder must not lose his behaviour.
    if (holder == nullptr || HasController(holder) || TeamPlay_GetBlock(holder->team) != block) return;
    if (Bhv_IsCurrent(Bhv_GetStack(holder), &Bhv_HoldState) != 0) Bhv_ClearAll(holder);
}

bool ContactBusy(COURT_ACTOR* player)
{
    // A player pushed about in a contact move keeps his own reaction.
    return player->contact != nullptr && Mvs_IsInContactMove(player);
}

}  // namespace

// ---- Records ----

const TEAM_OFFENCE_MIX TEAM_OFFENCE_MIX_DEFAULT = {0.45f, 0.3f};

// Draws the type at the first question of a possession and repeats that answer until the event
// log's possession number changes, so the callers within one possession agree on who moves the
// players. The two sides store their numbers separately. An unknown side counts as freelance.
int32_t TeamPlay_GetOffenceType(TEAM_AI_RECORD* side)
{
    const int32_t i = SideIndex(side);
    if (i < 0) return TEAM_OFFENCE_FREELANCE;
    const int32_t possession = EventLog_GetPossession();
    if (g_tp.offencePossession[i] != possession) {
        g_tp.offencePossession[i] = possession;
        g_tp.offenceType[i] = DrawOffenceType(side);
    }
    return g_tp.offenceType[i];
}

void TeamPlay_SetOffenceChoice(int32_t type)
{
    // An unknown type is taken as -1, which turns the forcing off again.
    g_offenceChoice = type == TEAM_OFFENCE_SET_PLAYS || type == TEAM_OFFENCE_MOTION || type == TEAM_OFFENCE_FREELANCE ? type : -1;
    // Forgetting the stored possession makes the next question decide anew, so the choice takes
    // effect within the current possession.
    for (int32_t& p : g_tp.offencePossession) p = INT32_MIN;
}

int32_t TeamPlay_GetOffenceChoice() { return g_offenceChoice; }

COURT_ACTOR* TeamPlay_GetDesignatedPlayer(TEAM_AI_RECORD* side)
{
    const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(side);
    return b != nullptr ? b->designated : nullptr;
}

void TeamPlay_InitRecord(TEAM_PLAY_STATE* block)
{
    // Treats the block as TEAM_PLAY_WORDS 32-bit words: all get the marker, then the listed ones
    // are zeroed. The list goes by position, so a field added, removed or resized shifts what it
    // clears. Words neither listed nor set below keep the marker.
    uint32_t* w = reinterpret_cast<uint32_t*>(block);
    for (int32_t i = 0; i < TEAM_PLAY_WORDS; ++i) w[i] = TEAM_PLAY_MARKER;
    const int32_t zeroWords[] = {0, 1, 3, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 43, 44, 45, 47, 49, 50, 51, 52};
    for (int32_t i : zeroWords) w[i] = 0;
    // Must come after the fills above, which would overwrite it; the lowest float puts the time
    // before any game time.
    block->markedSubTime = -FLT_MAX;
    block->spare48 = 1;
    block->specialValue = 0.5f;
}

// Null for no team, and null as well for a team TeamPlay_Init has not linked; the queries below
// turn that into 0.
TEAM_PLAY_STATE* TeamPlay_GetBlock(const TEAM_AI_RECORD* team)
{
    if (team == nullptr) return nullptr;
    return team->teamPlay;
}

int32_t TeamAI_GetPlayCode(const COURT_ACTOR* actor)
{
    const TEAM_PLAY_STATE* b = actor != nullptr ? TeamPlay_GetBlock(actor->team) : nullptr;
    return b != nullptr ? b->playId : 0;
}

int32_t TeamPlay_GetPlayState(const TEAM_AI_RECORD* team)
{
    const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    return b != nullptr ? b->state : 0;
}

TEAM_PLAY_STATE* TeamPlay_OffenceBlock() { return TeamPlay_GetBlock(G().offence); }
// The defence is found as the opponent of the side on offence, so without an offence there is no
// defence block either.
TEAM_PLAY_STATE* TeamPlay_DefenceBlock()
{
    TEAM_AI_RECORD* o = G().offence;
    return o != nullptr ? TeamPlay_GetBlock(o->opponent) : nullptr;
}

intptr_t TeamPlay_GetRestartWord() { return g_tp.restartWord; }
void TeamPlay_SetRestartWord(intptr_t word) { g_tp.restartWord = word; }

// ---- Hooks ----

void TeamPlay_Init()
{
    // The blocks are filled and linked before the steps further down, which reach them through the
    // team records.
    for (int32_t side = 0; side < 2; ++side) {
        TeamPlay_InitRecord(&g_tp.teams[side]);
        TeamAI_GetRecord(side)->teamPlay = &g_tp.teams[side];
    }
    g_tp.restartWord = 0;
    g_tp.looseSince = -1.0f;
    TeamPlayActors_Reset();
    g_tp.stillHolder = nullptr;
    g_tp.stillSince = 0.0f;
    g_tp.backcourtActive = 0;
    for (int32_t side = 0; side < 2; ++side) {
        g_tp.offenceType[side] = TEAM_OFFENCE_FREELANCE;
        // No possession number is expected to equal INT32_MIN, so the first question about each
        // side makes a draw.
        g_tp.offencePossession[side] = INT32_MIN;
    }
    // Seeded from the game's random state as it stands, without drawing from it.
    const RANDOM_GENERATOR* global = Rand_GetGlobal();
    const uint64_t mixed = global->words[global->first] ^ (global->words[global->second] >> 17) ^ 0x7EA3C0DEull;
    // Folds the upper 32 bits into the lower ones before the cast, so that they count towards the
    // seed instead of being cut off.
    Rand_Seed(&g_offenceRandom, static_cast<uint32_t>(mixed ^ (mixed >> 32)));
    TeamPlay_SetSkipFlag(0);
    Subs_ResetFlags();
    DeadBall_ClearTimers();
    PlayRun_Reset();
    TeamTendency_ClearSavedOption();
    Defense_Init();
    TeamPlay_UpdateUserFlags();
    Transition_Reset();
    ShotRole_Clear();
    for (TEAM_PLAY_STATE& b : g_tp.teams) b.specialValue = 0.5f;
    TeamPlay_ChooseBallHandler(TeamAI_GetHomeRecord());
    TeamPlay_ChooseBallHandler(TeamAI_GetAwayRecord());
    g_tp.delayIndex = 0;
}

void TeamPlay_Shutdown() { Defense_Shutdown(); }

void TeamPlay_RestartBehaviours()
{
    // A huddle or walk-off still standing breaks up: everyone is released for the restart.
    Stoppage_End();
}

void TeamTimers_Init() { Rumble_StopAll(); }

void TeamTimers_Update() { Strategy_RefreshState(); }

void Control_EndTimeout() { Game_SetEndTimeout(); }

// Steps one frame. Outside the special game types it serves a pending restart, then timeouts and
// substitutions, and last the handler of the phase. The special types get no handler: they have
// their roster substitutions applied and their phase 15 turned straight into live play.
void TeamPlay_Update()
{
    if (Frozen()) return;
    const int32_t phase = Game_GetPhase();
    if (!GameType_Is4OtherOr7Sub5()) {
        if (phase != PHASE_LIVE) Timeout_ClearLiveTimer();
        // Phase 14 is left out so that a word set earlier waits until the line-up is over. The
        // word is cleared before the release, so a request is served once.
        if (g_tp.restartWord != 0 && phase != 14) {
            g_tp.restartWord = 0;
            TeamPlay_RestartBehaviours();
        }
        Team_ConsiderTimeout();
        Subs_Tick();
        // Read again rather than taken from above, so that a phase changed by the timeout or
        // substitution step gets its own handler in this frame.
        const int32_t p = Game_GetPhase();
        if (p >= 0 && p < TEAM_PLAY_PHASES && kPhaseHandlers[p] != nullptr) kPhaseHandlers[p]();
        return;
    }
    if (phase == 11 && Subs_ApplyBothRosterOnly()) TeamPlay_RestartBehaviours();
    if (phase == 15) {
        Game_SetPhase(PHASE_LIVE);
        TeamPlay_RestartBehaviours();
    }
    Subs_ApplyBothRosterOnly();
}

// ---- States ----

void TeamPlay_SetState(TEAM_PLAY_STATE* block, int32_t oldState, int32_t newState)
{
    if (block == nullptr || Frozen()) return;
    if (newState == TEAM_STATE_HOLD && Game_GetPhase() != PHASE_LIVE) return;
    if (oldState == TEAM_STATE_TRANSITION) EVT_TeamPlayCall();
    // The backcourt spots belong to the offence's state 7 and are dropped as it moves elsewhere; a
    // change on the defence's block must not take them away.
    if (newState != TEAM_STATE_BACKCOURT && block == TeamPlay_OffenceBlock()) g_tp.backcourtActive = 0;
    block->state = newState;
    // A count, not a flag, so that nested entries work. Bhv_TeamReplanStep, which the backcourt
    // enter step calls, returns while it is above zero; otherwise it could start a play in the
    // middle of this change.
    ++g_tp.entering;
    switch (newState) {
    case TEAM_STATE_WAIT_BALL:
        if (block == TeamPlay_OffenceBlock()) PlayRun_Reset();
        break;
    case TEAM_STATE_TRANSITION: Transition_Enter(); break;
    case TEAM_STATE_SET_UP:
        block->playSubState = 0;
        block->playSubStateTime = Gameplay_GetTime();
        break;
    case TEAM_STATE_BACKCOURT: TeamPlay_StartState7(); break;
    case TEAM_STATE_HOLD: ReleaseSetUpHold(block); break;
    default: break;
    }
    --g_tp.entering;
    // Cleared last on every accepted change, so a caller who wants the hold to wait for a release
    // has to set it after entering, as the timed wait does.
    block->hold = 0;
}

void TeamPlay_EnterState(TEAM_PLAY_STATE* block, int32_t newState)
{
    if (block == nullptr) return;
    TeamPlay_SetState(block, block->state, newState);
    // Repeats the refusals of TeamPlay_SetState so that a refused change does not restart the
    // state's time; the two tests must be kept alike. The time is set after the enter step, which
    // still sees the old one.
    if (!Frozen() && !(newState == TEAM_STATE_HOLD && Game_GetPhase() != PHASE_LIVE)) block->stateTime = Gameplay_GetTime();
}

// Makes the given play the offence's and starts its set-up, with 0 standing for no particular
// play. A play by number must be callable unless the editor is in session, and loses its forced
// mark. Returns 0 when there is no block or the play is refused.
int64_t Team_RunPlay(int32_t play, int32_t forced)
{
    TEAM_AI_RECORD* offence = G().offence;
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(offence);
    if (b == nullptr) return 0;
    if (play != 0 && !PlayEditor_IsSession()) {
        if (!Play_IsCallable(static_cast<PLAY_REF>(play))) return 0;
        forced = 0;
    }
    // Written after the refusals above, so a play that cannot be called leaves the current one as
    // it was.
    b->playId = play;
    b->playForced = forced;
    b->inboundPlayLink = nullptr;
    b->playScratch[0] = 0;
    b->playScratch[1] = 0;
    if (!Frozen()) {
        if (b->state == TEAM_STATE_TRANSITION) EVT_TeamPlayCall();
        b->state = TEAM_STATE_SET_UP;
        b->playSubState = 0;
        b->playSubStateTime = Gameplay_GetTime();
        b->hold = 0;
    }
    b->stateTime = Gameplay_GetTime();
    const uint32_t low = static_cast<uint32_t>(PlayRun_LineUp(offence));
    // Bit 32 marks success and the low half carries the line-up's result, so a result of 0 still
    // returns a value other than 0. The cast to 32 unsigned bits above keeps a negative result out
    // of the upper half: -1 comes back as 0x1FFFFFFFF.
    return static_cast<int64_t>((1ull << 32) | low);
}

int32_t TeamPlay_HasUser(const TEAM_AI_RECORD* team, int32_t unlockedOnly)
{
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr; a = NextOnTeam(a)) {
        if (!HasController(a)) continue;
        // With unlockedOnly set, a user-controlled player whose control flags are not 0 does not
        // count and the search goes on. Without it, the first player with a controller is enough.
        if (!unlockedOnly || !Ctrl_IsUserControlled(a->control) || a->control->flags == 0) return 1;
    }
    return 0;
}

void TeamPlay_UpdateUserFlags()
{
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_PLAY_STATE& b = g_tp.teams[side];
        // Both bits are cleared first and one of them set again from the players now on court, so
        // the flag follows a user who has left the side. Call this again when control changes
        // hands.
        b.flags &= ~(TEAM_PLAY_HAS_USER | TEAM_PLAY_SPECIAL_TEST);
        if (TeamPlay_HasUser(TeamAI_GetRecord(side), 0)) b.flags |= TEAM_PLAY_HAS_USER;
    }
    Defense_AssignPositionMatchups(TeamAI_GetHomeRecord());
    Defense_AssignPositionMatchups(TeamAI_GetAwayRecord());
}

// ---- Offence ----

int32_t TeamPlay_RunsSetPlay(TEAM_AI_RECORD* offence) { return PlayPractice_GetTracking() || !SpacingTakesOver(offence) ? 1 : 0; }

// Tells whether the play runner rather than the spacing moves this side at the moment.
int32_t TeamPlay_IsSetPlayInCharge(TEAM_AI_RECORD* team)
{
    const int32_t state = TeamPlay_GetPlayState(team);
    if (state != TEAM_STATE_SET_UP && state != TEAM_STATE_RUN_PLAY) return 0;
    // The inbound always steps its play; in live play a side whose spacing takes over never does.
    return Game_GetPhase() != PHASE_LIVE || TeamPlay_RunsSetPlay(team) != 0 ? 1 : 0;
}

// Steps the offence's state once. The usual path is waiting for the ball, a transition if one was
// asked for, the set-up and the running play, with the hold as the way out when a play is given
// up. Team_RunPlay(0, 0) leads back to the set-up from several states. The chase for a loose ball
// follows whatever the state was.
void TeamPlay_RunOffence()
{
    TEAM_AI_RECORD* offence = G().offence;
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(offence);
    if (b == nullptr) return;
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr; a = NextOnTeam(a)) {
        if (HasController(a) || Excluded(a) || a == Holder() || MoveLocked(a)) continue;
        // Limited to a computer player without the ball whose behaviour stack is empty, so a
        // behaviour already running is not replaced.
        if (Bhv_GetTop(Bhv_GetStack(a)) == nullptr && a->moveState != nullptr && Gameplay_GetTime() - a->moveState->previousTime < kRepositionWindow) Bhv_StartReposition(a);
    }
    switch (b->state) {
    case TEAM_STATE_WAIT_BALL:
        if (Holder() != nullptr) {
            // The flag chooses a transition over a new set-up and is used up either way once
            // somebody has the ball.
            if ((b->flags & TEAM_PLAY_REEVALUATE) != 0) {
                TeamPlay_EnterState(b, TEAM_STATE_TRANSITION);
            } else {
                Team_RunPlay(0, 0);
            }
            b->flags &= ~TEAM_PLAY_REEVALUATE;
        }
        break;
    case TEAM_STATE_TRANSITION:
        if (Transition_Update(offence) == 0) Team_RunPlay(0, 0);
        break;
    case TEAM_STATE_SET_UP:
        // A plan handed over here takes the frame, and neither the play runner nor the spacing
        // steps the side.
        if (Vip_RunHandedPlan(offence)) break;
        if (TeamPlay_RunsSetPlay(offence)) {
            PlayRun_UpdateSetUp(offence);
            // The update may have moved the play on, so the state is tested again; a play that has
            // just left its set-up must not be given up as a stuck one.
            if (b->state == TEAM_STATE_SET_UP && SetUpOverdue(offence, b)) GiveUpPlay(b);
        } else {
            SpacingPlaysOn(b);
        }
        break;
    case TEAM_STATE_RUN_PLAY:
        // A running play whose holder stands with the ball as long is given up the same way: a
        // step waiting on a teammate who never comes held him there until the shot clock forced him.
        if (TeamPlay_RunsSetPlay(offence)) {
            PlayRun_UpdatePlay(offence);
            if (b->state == TEAM_STATE_RUN_PLAY && SetUpOverdue(offence, b)) GiveUpPlay(b);
        } else {
            SpacingPlaysOn(b);
        }
        break;
    case TEAM_STATE_TIMED_WAIT:
        b->waitSeconds += TimerRoot_LastFrameTime();
        if (b->waitMode == 1) {
            // Mode 1 waits for the whistle's deadline to pass and then holds; any other mode calls
            // a play at once. The hold mark below follows the entry because entering clears it.
            if (G().whistle.deadline < Gameplay_GetTime()) {
                TeamPlay_EnterState(b, TEAM_STATE_HOLD);
                b->hold = 1;
            }
        } else {
            Team_RunPlay(0, 0);
        }
        break;
    case TEAM_STATE_HOLD:
        if (b->hold != 0) {
            // At 15 seconds left a held side starts a play as soon as the runner allows it. At
            // 13.5 the mark is dropped instead and no play is called here, so the side stays in
            // the hold and plays on.
            if (Ctrl_GetPossessionTimeLeft() < kHoldRelease) {
                b->hold = 0;
            } else if (PlayRun_CanRelease()) {
                Team_RunPlay(0, 0);
            }
        }
        // The state is tested again because the release above may have started a play already.
        // Sides of fewer than five leave the hold after 4 seconds, with or without the mark.
        if (b->state == TEAM_STATE_HOLD && Game_GetPlayersPerSide() < 5 && Gameplay_GetTime() - b->stateTime > kSmallSideHold) Team_RunPlay(0, 0);
        break;
    case TEAM_STATE_BACKCOURT: TeamPlay_UpdateState7(); break;
    default: break;
    }
    TeamPlay_ChaseLooseBall();
}

// Picks the offence's best rated player near the place the ball is predicted to reach in 2
// seconds, or null when nobody should go.
COURT_ACTOR* TeamPlay_FindLooseBallChaser()
{
    BALL_RECORD* ball = GameBall();
    TEAM_AI_RECORD* offence = G().offence;
    if (ball == nullptr || offence == nullptr) return nullptr;
    VECTOR4 ahead{};
    VECTOR4 velocity{};
    Ball_PredictPosition(ball, &ahead, kLookAhead, &velocity);
    // A ball that stays on the court is the loose-ball reaction's; the chase goes after balls
    // headed off it.
    if (Play_IsOnCourt(&ahead, 0.0f)) return nullptr;
    COURT_ACTOR* best = nullptr;
    int32_t bestRating = -1;
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr; a = NextOnTeam(a)) {
        // One teammate in move kind 0x0e or in a blocking state calls off the whole search, even
        // if a candidate was found before him. The test stands ahead of the others so that
        // distance or control cannot hide him.
        if (MoveKind(a) == 0x0e || Bhv_IsInBlockingState(a)) return nullptr;
        if (MoveLocked(a)) continue;
        if (HasController(a) && a->control->flags == 0) continue;
        if (DistSqXZ(Pos(a), ahead) > kChaseReach * kChaseReach) continue;
        const int32_t r = Rating(a, 19);
        // Starting from -1 lets a rating of 0 win; of equals, the first in the list is kept.
        if (r > bestRating) {
            bestRating = r;
            best = a;
        }
    }
    return best;
}

void TeamPlay_ChaseLooseBall()
{
    BALL_RECORD* ball = GameBall();
    if (ball == nullptr || !(ball->state == BALL_STATE_LOOSE || ball->state == BALL_STATE_KNOCKED)) return;
    COURT_ACTOR* last = ball->lastHolder;
    // The offence does not chase a ball last held by a player of another team. No last holder, or
    // one who is not a player, does not stop the chase.
    if (last != nullptr && last->kind == ACTOR_KIND_PLAYER && last->team != G().offence) return;
    COURT_ACTOR* chaser = TeamPlay_FindLooseBallChaser();
    if (chaser != nullptr) Intent_PostChaseLooseBall(chaser);
}

// ---- Defence ----

void TeamPlay_RunDefence()
{
    TEAM_AI_RECORD* offence = G().offence;
    if (offence == nullptr) return;
    TEAM_AI_RECORD* defence = offence->opponent;
    Defense_UpdateTeam(defence);
    TEAM_PLAY_STATE* db = TeamPlay_GetBlock(defence);
    // The side enters its own state again, which renews its stateTime each time; the time the
    // defence has spent in a state does not add up here.
    if (db != nullptr && db->state != 0) TeamPlay_EnterState(db, db->state);
    if (Holder() == nullptr && db != nullptr) db->designated = nullptr;
    for (COURT_ACTOR* a = defence != nullptr ? defence->onCourt : nullptr; a != nullptr; a = NextOnTeam(a)) {
        if (Excluded(a) || ContactBusy(a) || Bhv_IsRunningDefence(a)) continue;
        if (Game_GetPhase() == PHASE_DEAD_BALL) {
            StandStill(a);
        } else {
            TeamPlay_StartDefender(a, 0);
        }
    }
}

// Makes sure a player is defending, and on request lets him start late. The delay is for a player
// who was not defending already, so asking again does not slow one who is.
void TeamPlay_StartDefender(COURT_ACTOR* player, int32_t delayed)
{
    if (player == nullptr || Excluded(player) || ContactBusy(player)) return;
    // Can still be true here: ContactBusy lets a player in a contact move through when his contact
    // is null.
    const bool busy = Mvs_IsInContactMove(player) != 0;
    const int32_t wasRunning = Bhv_EnsureDefence(player);
    if (delayed && !busy && !wasRunning) {
        float delay;
        if (player == G().lastContactPlayer) {
            delay = 0.3f;
        } else {
            delay = kDefenderDelays[g_tp.delayIndex];
            g_tp.delayIndex = (g_tp.delayIndex + 1) % 13;
            // The first table entry of 0.1 becomes 0.15 seconds, or 0.2 when one of the tested
            // move bits is set. The player of the last contact gets a flat 0.3 and uses up no
            // entry.
            delay *= (player->moveState != nullptr && (player->moveState->moveWords[0] & 0x70u) != 0) ? 2.0f : 1.5f;
        }
        Bhv_StartDefenceDelayed(player, delay);
    }
    if (Game_GetPhase() == PHASE_DEAD_BALL && !Bhv_IsRunningDefence(player)) StandStill(player);
}

void TeamPlay_StartDefenders()
{
    TEAM_AI_RECORD* offence = G().offence;
    for (COURT_ACTOR* a = offence != nullptr && offence->opponent != nullptr ? offence->opponent->onCourt : nullptr; a != nullptr; a = NextOnTeam(a))
        TeamPlay_StartDefender(a, 0);
}

void TeamPlay_LooseBallReaction()
{
    BALL_RECORD* ball = GameBall();
    if (ball == nullptr) return;
    const bool loose = ball->state == BALL_STATE_NEW || ball->state == BALL_STATE_CONTACT || ball->state == BALL_STATE_LOOSE;
    if (!loose) {
        // Forgetting the start time here makes the next loose ball wait out its full delay.
        g_tp.looseSince = -1.0f;
        return;
    }
    // Set in the first frame the ball is loose and then kept. At skill level 0 a ball loose since
    // time 50 draws the players from 50.5 on, at each call until it is no longer loose.
    if (g_tp.looseSince < 0.0f) g_tp.looseSince = Gameplay_GetTime();
    if (Gameplay_GetTime() - g_tp.looseSince < kLooseBallDelays[Game_GetSkillLevel()]) return;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Bhv_StartLooseBallReaction(a);
}

// Replaces the normal live frame in the one-on-one setting. With a holder, he gets the one-on-one
// behaviour and the three nearest opponents guard him; without one, all players on court go for a
// loose ball or guard.
void TeamPlay_OneOnOneFrame()
{
    COURT_ACTOR* holder = Holder();
    TEAM_AI_RECORD* offence = G().offence;
    TEAM_AI_RECORD* defence = offence != nullptr ? offence->opponent : nullptr;
    if (holder != nullptr) {
        Bhv_StartOneOnOne(holder);
        COURT_ACTOR* nearest[3] = {nullptr, nullptr, nullptr};
        float d[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
        for (COURT_ACTOR* a = holder->team != nullptr && holder->team->opponent != nullptr ? holder->team->opponent->onCourt : nullptr; a != nullptr; a = NextOnTeam(a)) {
            // Distances are squared: a player with a controller ranks as if he stood about 316
            // away, wherever he is, so a computer defender closer than that comes first.
            float s = HasController(a) ? 100000.0f : DistSqXZ(Pos(a), Pos(holder));
            for (int32_t k = 0; k < 3; ++k) {
                if (s < d[k]) {
                    // Shifts the farther ones down a place before the new one goes in, from the
                    // end so that none is overwritten. With 4, 9 and 16 stored, a 6 leaves 4, 6
                    // and 9.
                    for (int32_t j = 2; j > k; --j) {
                        d[j] = d[j - 1];
                        nearest[j] = nearest[j - 1];
                    }
                    d[k] = s;
                    nearest[k] = a;
                    break;
                }
            }
        }
        // Passed on by rank: the nearest gets 0, the second 0.4 and the third 0.8.
        const float distances[3] = {0.0f, 0.4f, 0.8f};
        for (int32_t k = 0; k < 3; ++k)
            if (nearest[k] != nullptr) Bhv_StartGuard(nearest[k], distances[k]);
        Defense_UpdateTeam(defence);
        return;
    }
    BALL_RECORD* ball = GameBall();
    const bool loose = ball != nullptr && (ball->state == BALL_STATE_NEW || ball->state == BALL_STATE_CONTACT || ball->state == BALL_STATE_LOOSE);
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (loose) {
            Bhv_StartLooseBallReaction(a);
        } else {
            Bhv_StartGuard(a, 0.0f);
        }
    }
}

// Puts a side into the backcourt state when its holder is still in his own half. Once the side is
// in that state it returns early, and TeamPlay_UpdateState7 takes over.
void TeamPlay_CheckBackcourtRestart()
{
    COURT_ACTOR* holder = Holder();
    if (holder == nullptr) return;
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(holder->team);
    if (b == nullptr || b->state == TEAM_STATE_BACKCOURT) return;
    if (Bhv_IsHoldingBall(holder)) return;
    // A set-up that brings the ball up from the backcourt is not restarted every frame.
    if ((b->state == TEAM_STATE_SET_UP || b->state == TEAM_STATE_RUN_PLAY) && TeamPlay_GetOffenceType(holder->team) != TEAM_OFFENCE_FREELANCE) return;
    // Multiplied by the direction of attack, so the attacked half is positive for both sides: with
    // a direction of -1, a z of 300 becomes -300 and counts as the backcourt.
    const float z = Pos(holder).z * static_cast<float>(Direction(holder->team));
    if (z <= 0.0f || Player_HasFootInBackcourt(holder, 0.0f)) TeamPlay_EnterState(b, TEAM_STATE_BACKCOURT);
}

void TeamPlay_StartState7()
{
    TEAM_AI_RECORD* offence = G().offence;
    if (offence == nullptr) return;
    COURT_ACTOR* holder = Holder();
    // The spots come before the posts, so Offence_GetBackcourtSpot already has an answer when the
    // teammates' steps are posted.
    TeamPlay_BuildBackcourtSpots(offence, holder);
    if (holder != nullptr) Bhv_TeamReplanStep();
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr; a = NextOnTeam(a))
        if (a != holder) Intent_PostTeamPlayStep(a);
}

// Leaves the state alone while the offence's holder dribbles fast. Otherwise it enters the state
// again, which measures the spots from where he is now.
void TeamPlay_UpdateState7()
{
    TEAM_AI_RECORD* offence = G().offence;
    COURT_ACTOR* holder = Holder();
    if (holder != nullptr && holder->team == offence && Mvs_IsDribbleFast(holder)) return;
    g_tp.backcourtActive = 0;
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(offence);
    TeamPlay_EnterState(b, TEAM_STATE_BACKCOURT);
    // The entry above is finished and the count back at its old value, so this call, unlike the
    // one inside the enter step, can start the side's set-up.
    Bhv_TeamReplanStep();
}

// Hands the spots out in the order of the team list, leaving out the holder. They stay switched
// off when the ball is not with this offence.
void TeamPlay_BuildBackcourtSpots(TEAM_AI_RECORD* offence, COURT_ACTOR* holder)
{
    g_tp.backcourtActive = 0;
    if (offence == nullptr || holder == nullptr || holder->team != offence) return;
    const VECTOR4 at = Pos(holder);
    const float direction = static_cast<float>(Direction(offence));
    int32_t n = 0;
    for (COURT_ACTOR* a = offence->onCourt; a != nullptr && n < TEAM_BACKCOURT_SPOTS; a = NextOnTeam(a)) {
        if (a == holder) continue;
        // With a direction of 1 and the holder at z -900, the wing outlets lie at -442.8 and the
        // deep spots at 166.8. For the other direction the steps are subtracted, before the clamp
        // to the court.
        VECTOR4 spot{kBackcourtSpots[n].x, 0.0f, at.z + direction * kBackcourtSpots[n].ahead, 1.0f};
        Play_ClampToCourt(&spot, kBackcourtSpotMargin);
        g_tp.backcourtPlayers[n] = a;
        g_tp.backcourtSpots[n] = spot;
        ++n;
    }
    // Places left over on a small side are emptied, so a player from an earlier build is not found
    // there with an old spot.
    for (int32_t k = n; k < TEAM_BACKCOURT_SPOTS; ++k) g_tp.backcourtPlayers[k] = nullptr;
    g_tp.backcourtActive = 1;
}

int32_t Offence_GetBackcourtSpot(const COURT_ACTOR* player, VECTOR4* out)
{
    if (!g_tp.backcourtActive || player == nullptr) return 0;
    for (int32_t k = 0; k < TEAM_BACKCOURT_SPOTS; ++k) {
        if (g_tp.backcourtPlayers[k] != player) continue;
        // A null out is allowed for a caller who just wants to know whether the player has a spot.
        if (out != nullptr) *out = g_tp.backcourtSpots[k];
        return 1;
    }
    return 0;
}

void Bhv_TeamReplanStep()
{
    // A computer side of set plays or the motion offence brings the ball out of its backcourt
    // through its set-up, as the freelance spacing's backcourt rule does for a freelance side;
    // otherwise the holder's backcourt step, started again every frame, would hold him still.
    if (g_tp.entering != 0 || Game_GetPhase() != PHASE_LIVE) return;
    TEAM_AI_RECORD* offence = G().offence;
    COURT_ACTOR* holder = Holder();
    if (holder == nullptr || holder->team != offence || HasController(holder)) return;
    if (TeamPlay_GetPlayState(offence) != TEAM_STATE_BACKCOURT || TeamPlay_GetOffenceType(offence) == TEAM_OFFENCE_FREELANCE) return;
    Team_RunPlay(0, 0);
}

// ---- Phase handlers ----

void TeamPlay_PhaseIdle() {}

// Strategy comes first so that offence and defence act on its result in the same frame, and the
// backcourt check last so that it sees the state the offence has ended in.
void TeamPlay_PhaseLive()
{
    if (GameSettings_GetWords()->oneOnOneWord != 0) {
        TeamPlay_OneOnOneFrame();
        return;
    }
    const float dt = TimerRoot_LastFrameTime();
    Timeout_AddLiveTime(dt);
    g_tp.teams[0].sinceTimeout += dt;
    g_tp.teams[1].sinceTimeout += dt;
    Strategy_Update();
    // An active drill lets the offence run when flag 0x100 is reported and 0x400 is not. The
    // defence runs below in either case.
    const bool drillBlocks = Drill_IsActive() && (!Drill_HasFlags(DRILL_FLAG_OFFENCE) || Drill_HasFlags(DRILL_FLAG_OFFENCE_ANYWAY));
    if (!drillBlocks && !(Game_GetGameType() == 4 && GameSettings_GetPracticeKind() == 2)) TeamPlay_RunOffence();
    TeamPlay_RunDefence();
    if (!GameType_Is4OtherOr7Sub5()) TeamPlay_LooseBallReaction();
    TeamPlay_CheckBackcourtRestart();
}

// Sets the inbound up in one frame and steps it in the later ones, with Inbound_IsSetUp telling
// the two apart. The play runner is stepped here as well, whatever the side's offence type.
void TeamPlay_PhaseDeadBall()
{
    TEAM_PLAY_STATE* ob = TeamPlay_OffenceBlock();
    TEAM_AI_RECORD* offence = G().offence;
    if (ob == nullptr) return;
    // Cleared so that, once somebody has the ball, the wait state below calls a play and does not
    // go into a transition.
    ob->flags &= ~TEAM_PLAY_REEVALUATE;
    TEAM_AI_RECORD* defence = offence->opponent;
    if (G().inboundState == 3) {
        for (COURT_ACTOR* a = defence != nullptr ? defence->onCourt : nullptr; a != nullptr; a = NextOnTeam(a))
            if (a != Ctrl_GetInbounder() && a != Inbound_GetFetcher()) TeamPlay_StartDefender(a, 0);
    }
    Defense_UpdateTeam(defence);
    if (!Inbound_IsSetUp()) {
        // A substitution to come holds the inbound back: the players keep what they do meanwhile.
        if (Ctrl_IsSubstitutionPending()) return;
        TeamPlay_RestartBehaviours();
        // Behaviours are released and the old play dropped before the inbound places the players;
        // done afterwards, that would undo their new tasks.
        TeamPlay_EnterState(ob, TEAM_STATE_WAIT_BALL);
        Defense_ClearSet(defence);
        Defense_ClearPlayState(defence);
        Defense_StartPossession(defence);
        TeamPlay_RunPendingStrategy();
        Inbound_SetUp(offence, 0);
        Inbound_PlacePlayers(offence);
        EVT_InboundSetUp();
        return;
    }
    Inbound_Update();
    Subs_ClearDoneMark();
    if (ob->state == TEAM_STATE_SET_UP) PlayRun_UpdateSetUp(offence);
    // A separate test and not an else, so a set-up that finishes above has its play stepped in the
    // same frame.
    if (ob->state == TEAM_STATE_RUN_PLAY) PlayRun_UpdatePlay(offence);
}

void TeamPlay_PhaseTipOffSetup()
{
    // Game set-up: each side takes up its own defence for the opening possession.
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
        // A side that has a set keeps it, so the default is not chosen again as this phase
        // repeats.
        if (Defense_GetSet(team) != DEFSET_NONE) continue;
        Defense_ClearSet(team);
        Defense_SetDefaultSet(team);
    }
    COURT_ACTOR* jumpers[2] = {G().jumpBall.homeJumper, G().jumpBall.awayJumper};
    for (int32_t side = 0; side < 2; ++side) {
        if (jumpers[side] != nullptr) continue;
        TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
        // A jumper already named is kept. Five on five takes the player found under 5; other sizes
        // take the highest rating 15, the first in the list among equals.
        if (Game_IsFiveOnFive()) {
            jumpers[side] = TeamAI_FindPlayerById(team, 5);
        } else {
            float best = -FLT_MAX;
            for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) {
                const float jump = static_cast<float>(Rating(a, 15));
                if (jump > best) {
                    best = jump;
                    jumpers[side] = a;
                }
            }
        }
        COURT_ACTOR* j = jumpers[side];
        if (j != nullptr && !HasController(j)) {
            for (COURT_ACTOR* u = team->onCourt; u != nullptr; u = NextOnTeam(u)) {
                if (HasController(u) && u->control->flags == 0) {
                    // A user elsewhere on the side is moved to the jumper, so he can contest the
                    // tip himself. One swap is enough, hence the break.
                    Ctrl_SwapUserControl(u, j);
                    break;
                }
            }
        }
    }
    BALL_RECORD* ball = GameBall();
    if (ball != nullptr) {
        // A ball in the referee's hands is left there, since he is the one to toss it.
        if (ball->holder != nullptr && ball->holder->kind != ACTOR_KIND_REFEREE) Ball_Release(ball, BALL_STATE_DROPPED);
        if (ball->state == BALL_STATE_NEW || ball->state == BALL_STATE_CONTACT || ball->state == BALL_STATE_DROPPED) {
            for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
                if (a == jumpers[0] || a == jumpers[1]) {
                    Bhv_StartJumpBall(a);
                } else {
                    Bhv_StartJumpCircle(a);
                }
                Mvs_StandActor(a);
                if (a->moveState != nullptr) a->moveState->moveFlags &= ~0x200ull;
            }
            Intent_ClearKindAll(INTENT_JUMPBALL_TOSS);
            Intent_ClearKindAll(INTENT_BASKET_MADE);
            Game_SetUpJumpBallToss();
            for (TEAM_PLAY_STATE& b : g_tp.teams) TeamPlay_EnterState(&b, b.state);
        } else if (ball->state == BALL_STATE_HELD && G().phaseTime > 4.0f) {
            for (COURT_ACTOR* j : jumpers)
                if (j != nullptr && !Bhv_IsInJumpBall(j)) Bhv_StartJumpBall(j);
        }
    }
    for (TEAM_PLAY_STATE& b : g_tp.teams) {
        b.flags &= ~TEAM_PLAY_REEVALUATE;
        if (b.state == TEAM_STATE_TRANSITION) TeamPlay_EnterState(&b, TEAM_STATE_TRANSITION);
    }
}

void TeamPlay_PhaseJumpBall()
{
    for (TEAM_PLAY_STATE& b : g_tp.teams) {
        b.flags &= ~TEAM_PLAY_REEVALUATE;
        // Entering the transition again keeps its start time fresh, so the wait for the toss does
        // not count as transition time.
        if (b.state == TEAM_STATE_TRANSITION) TeamPlay_EnterState(&b, TEAM_STATE_TRANSITION);
    }
}

void TeamPlay_PhaseStoppage()
{
    Bhv_StartInjuryStoppage();
    for (TEAM_PLAY_STATE& b : g_tp.teams) b.flags &= ~TEAM_PLAY_REEVALUATE;
}

// Ends a requested line-up by releasing the players and moving on to free throws or a dead ball.
// Without a request, or when the game mode forbids it, the phase goes on.
void TeamPlay_PhaseLineUp()
{
    if (!Game_IsLineUpRequested() || !GameMode_SpecialModeAllowsAction(1)) return;
    TeamPlay_RestartBehaviours();
    EVT_FreeThrowSetUp();
    GameHold_Set();
    // Back to the free throws when the timeout was taken during them (the shooter and the lane
    // take their spots again); the opening jump's flag is no request for one.
    if (Game_IsFreeThrowTimeout()) {
        Game_SetPhase(PHASE_FREE_THROWS);
        COURT_ACTOR* last = nullptr;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            VECTOR4 spot{};
            DeadBall_PlacePlayer(a, 0, &spot);
            last = a;
        }
        // TeamPlay_Update just tests the word for being other than 0, and any player's address
        // will do. Its next frame, now out of phase 14, releases the behaviours once more; the
        // dead ball below asks for no second release.
        g_tp.restartWord = reinterpret_cast<intptr_t>(last);
    } else {
        Game_SetPhase(PHASE_DEAD_BALL);
        g_tp.restartWord = 0;
    }
}

// Runs in each frame of the break; setting the counts to 0 again does no harm.
void TeamPlay_PhasePeriodBreak()
{
    g_tp.teams[0].timeoutsCalled = 0;
    g_tp.teams[1].timeoutsCalled = 0;
}

// ---- Two-player plays ----

namespace {

constexpr int32_t kTeamModePlayCalled = 5;
constexpr int32_t kTeamModePlayRunning = 6;
constexpr int32_t kTeamWordPlayKind = 1;

}  // namespace

// Gives the called play's kind, 1 to 5, while the side's control record is in mode 5 or 6. Another
// mode, a missing record or a kind outside that range gives 0, so 0 can be read as no two-player
// play.
int32_t TeamPlay_GetPlayKind(const TEAM_AI_RECORD* side)
{
    const TEAM_CONTROL_RECORD* r = side != nullptr ? side->control : nullptr;
    if (r == nullptr || (r->mode != kTeamModePlayCalled && r->mode != kTeamModePlayRunning)) return 0;
    const int32_t kind = r->words[kTeamWordPlayKind];
    return kind >= 1 && kind <= 5 ? kind : 0;
}

// Names the ball handler, who may be null, and clears the play's two scratch words; the play
// number and the state stay as they are.
void TeamPlay_ResetPlayRecord(TEAM_AI_RECORD* side, COURT_ACTOR* primary)
{
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(side);
    if (b == nullptr) return;
    b->ballHandler = primary;
    b->playScratch[0] = 0;
    b->playScratch[1] = 0;
}
