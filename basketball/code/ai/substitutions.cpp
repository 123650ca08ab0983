/*
 * Carries out player changes: a change is queued per court slot, collected into pairs of leaving
 * actor and entering player, and executed by trading players between court and bench actors.
 * Subs_Tick drives it; when the ball is dead, Subs_Dispatch raises a request and Subs_Update moves
 * the team's subsFlags through requested, counting, execute and waiting, one stage a call, with
 * the away side held until the home side is through. Subs_ExecuteNow, Subs_ExecuteSingle and the
 * roster-only calls skip those stages. The pairs must stand in the block's executed list before
 * Subs_Execute runs, which empties it at the end. Both teams share the presentation flags in
 * g_subs.
 */
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/playedit/playeditor.h"

#include <cstring>
#include <utility>

#include "basketball/code/courtrecorder.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/referees.h"
#include "basketball/code/ai/deadball.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/subscoach.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamreact.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/fouls.h"
#include "common/code/animation/anmactor.h"
#include "common/code/director/sequence.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/shell/gamequeries.h"

using namespace teamplay;

namespace {

// Several separate sets of numbers share this enum, so a value means something only against its
// own source: 7 is the dead-ball phase from Game_GetPhase and also a step of the restart word.
enum : int32_t {
    PHASE_SUBS_DEAD_BALL = 7,
    PHASE_SUBS_PERIOD_BREAK = 10,
    PHASE_SUBS_JUMP_BALL = 11,
    PHASE_SUBS_INJURY = 13,
    PHASE_SUBS_LINE_UP = 14,
    RESTART_INJURY_TEAM = 4,
    RESTART_INJURY_TEAM_DONE = 5,
    RESTART_INJURY_OPPONENT = 7,
    RESTART_INJURY_DONE = 8,
    EMOTION_LEAVING = 17,
    EMOTION_ENTERING = 20,
    PRACTICE_GAME_TYPE = 4,
    PRACTICE_KIND_PLAY = 4,
};

// The two CTRL flags are bits of control->flags, while MOVE_FLAG_EXCHANGED is a bit of
// moveState->moveFlags; they must not be mixed.
enum : uint32_t {
    CTRL_FLAG_HOLD_STILL = 0x2,
    CTRL_FLAG_AIMING = 0x20,
    MOVE_FLAG_EXCHANGED = 0x40000,
};

// Half the width in x of the keep-in box set at a bench change, so the box runs from -1000 to
// 1000.
constexpr float kKeepInHalfWidth = 1000.0f;
constexpr float kBehaviourCooldownCleared = -100.0f;
constexpr float kVolumePause = 3.0f;
constexpr uint32_t kMessageOverlay = 597058183u;
// While one of these director groups is busy, Subs_IsBlocked holds a team in its waiting stage.
constexpr int32_t kBusyGroups[4] = {8, 5, 9, 3};
// This group is in kBusyGroups too, but Subs_Execute tests it alone, right after it has posted the
// substitution cue.
constexpr int32_t kCueGroup = 3;

// The flags of the substitution presentation.
struct SUBS_FLAGS {
    int32_t pending;   // a substitution is being shown
    int32_t ready;     // the presentation may go on
    int32_t sequence;  // a substitution sequence runs
    int32_t doneMark;  // a substitution happened with the inbound set up in a dead ball
};
// Ready starts at 1, the same state Subs_ResetFlags restores, so that the first change is not held
// back in Subs_Dispatch.
SUBS_FLAGS g_subs = {0, 1, 0, 0};

GAME_STATE& G() { return *Game_GetState(); }

// Null when there is no player or he has no game record, so callers can chain it and test once.
PLAYER_GAME_RECORD* RecordOf(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr; }

// Finds the team by comparing its block with the one given, since the functions here are handed
// the block alone. Null when neither side owns it.
TEAM_AI_RECORD* TeamOf(const TEAM_PLAY_STATE* block)
{
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* t = TeamAI_GetRecord(side);
        if (t != nullptr && TeamPlay_GetBlock(t) == block) return t;
    }
    return nullptr;
}

// Walks the roster through the team's own iterator functions; a team without them answers false,
// which is why Ctrl_QueueSubstitution tests firstPlayer before it asks.
bool IsRosterOf(const TEAM_AI_RECORD* team, const PLAYER_RECORD* player)
{
    if (team == nullptr || player == nullptr || team->firstPlayer == nullptr || team->nextPlayer == nullptr) return false;
    for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr; p = team->nextPlayer(p))
        if (p == player) return true;
    return false;
}

bool OnCourt(const PLAYER_RECORD* player)
{
    const PLAYER_GAME_RECORD* r = RecordOf(player);
    return r != nullptr && GamePlayer_IsOnCourt(r);
}

int32_t Slots() { return Game_GetPlayersPerSide(); }

bool SpecialGameType()
{
    const int32_t type = Game_GetGameType();
    return type == 7 || type == 8;
}

// Where this is false, in game types 7 and 8 and in practice of kind 2, a change leaves the
// inbound as it stands.
bool InboundReplaced()
{
    return !SpecialGameType() && !(Game_GetGameType() == PRACTICE_GAME_TYPE && GameSettings_GetPracticeKind() == 2);
}

// A referee who holds the ball administers the restart; the inbound is not set up again under him.
bool RefereeAdministers()
{
    BALL_RECORD* b = GameBall();
    return b != nullptr && b->holder != nullptr && b->holder->kind == ACTOR_KIND_REFEREE;
}

void SetUpInboundAgain()
{
    // Outside the dead-ball phase, or with no inbound set up, there is nothing to redo. The reset
    // comes first so that the new set-up starts from the line-up now on the court.
    if (Game_GetPhase() != PHASE_SUBS_DEAD_BALL || !Inbound_IsSetUp() || RefereeAdministers()) return;
    Inbound_Reset();
    Inbound_SetUp(G().offence, 0);
}

// Substitutions wait for a dead ball: an inbound to be thrown, a break, a jump-ball or free-throw
// line-up, an injury stoppage or a line-up before a restart. While the injury itself is pending
// its player stays down: the stoppage changes him through the injury path when it ends.
bool BallDeadForSubstitutions()
{
    switch (Game_GetPhase()) {
    case PHASE_SUBS_DEAD_BALL:
    case PHASE_SUBS_PERIOD_BREAK:
    case PHASE_SUBS_JUMP_BALL:
    case PHASE_SUBS_LINE_UP: return true;
    case PHASE_SUBS_INJURY: return Injury_IsPending() == 0;
    default: return false;
    }
}

// A free-throw shooter finishes his free throws first, unless he is hurt. Queued himself (off,
// or into another slot) he waits as well: moved to another court actor he would leave the line
// to a team-mate while he took that actor's lane spot, and nobody would shoot.
COURT_ACTOR* ProtectedPlayer(const TEAM_AI_RECORD* team)
{
    // The call's player counts as the shooter only while a free throw is left and he belongs to
    // this team, so the opponent's changes are not held up by him.
    COURT_ACTOR* shooter = G().call.player;
    if (Game_GetFreeThrowsLeft() >= 1 && shooter != nullptr && shooter->team == team && shooter != Injury_GetInjuredActor())
        return shooter;
    return nullptr;
}

// The queued change of slot s waits for the protected shooter: it takes his place, or it brings
// him into another slot.
bool WaitsForShooter(TEAM_AI_RECORD* team, int32_t s, const PLAYER_RECORD* entering, COURT_ACTOR* held)
{
    return held != nullptr && (TeamAI_FindPlayerById(team, s) == held || entering == Actor_GetRosterPlayer(held));
}

// The block has a queued change that can be carried out now.
bool HasChangeToMake(const TEAM_PLAY_STATE* block, TEAM_AI_RECORD* team)
{
    // Changes that wait for the shooter do not count. Otherwise Subs_Dispatch would raise a
    // request in each frame of the free throws, and Subs_CollectPending would find nothing to
    // carry out.
    if (block->queuedCount <= 0) return false;
    COURT_ACTOR* held = ProtectedPlayer(team);
    for (int32_t s = 1; s <= Slots(); ++s)
        if (block->queued[s - 1] != nullptr && !WaitsForShooter(team, s, block->queued[s - 1], held)) return true;
    return false;
}

void ReleaseHeldBall(COURT_ACTOR* a, int32_t state)
{
    if (a != nullptr && a->heldProps != nullptr) Ball_Release(a->heldProps, state);
}

// Who arrives in a place: his animation starts afresh from the move state's facing, he stands,
// his model is refreshed, his collision volumes rest a moment, and a player who went down
// injured stays down on the bench side of the change.
void Arrive(COURT_ACTOR* a, bool refreshModel)
{
    if (a == nullptr) return;
    Anm_ResetActorMotion(a->motion);
    // The facing is read from the move state, so a caller that trades move states must do so
    // before calling Arrive.
    if (a->motion != nullptr && a->moveState != nullptr) a->motion->current.facing = static_cast<ANGLE16>(a->moveState->desiredFacing);
    Mvs_StandActor(a);
    if (refreshModel) Actor_SetModelResetRequest(a);
    if (a->motion != nullptr && a->motion->teleport != 0) Mvs_StandActor(a);
    Contact_PauseVolumes(a->contact, kVolumePause);
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
    if (r != nullptr && r->injuryState == INJURY_STATE_INJURED) {
        const INJURY_TYPE_ROW* type = Injury_GetTypeRow(r->injuryType);
        // An injury type that lets the player continue leaves his state alone; with continues at 0
        // he goes from injured to carried, so a second arrival does not pass this test again.
        if (type != nullptr && type->continues == 0) r->injuryState = INJURY_STATE_CARRIED;
    }
}

// The player going off leaves his dead-ball errand (fetching the ball, handing it over) on the
// court: carried to the bench, it had him pick the ball up from his seat, and the inbound waited
// for it for the rest of the game. The inbound sends someone on the court for it instead.
void DropErrands(COURT_ACTOR* a)
{
    BHV_STACK* st = a != nullptr ? Bhv_GetStack(a) : nullptr;
    if (st == nullptr) return;
    for (int32_t i = 0; i < st->depth; ++i) {
        if (st->frames[i].state != &Bhv_FetchBall && st->frames[i].state != &Bhv_HandBallTo) continue;
        // The scan ends with the first match, because the pop changes the very stack it is
        // walking.
        Bhv_PopTo(a, i);
        return;
    }
}

void ClearAiming(COURT_ACTOR* a)
{
    if (a != nullptr && a->control != nullptr) a->control->flags &= ~CTRL_FLAG_AIMING;
}

// Lists the players now on the court in the team's actor order. Unused entries are null, so a
// short or missing team gives a list that Listed can still search.
int32_t ListRoster(const TEAM_AI_RECORD* team, PLAYER_RECORD* out[EVENT_LOG_NOTICE_WORDS])
{
    for (int32_t i = 0; i < EVENT_LOG_NOTICE_WORDS; ++i) out[i] = nullptr;
    int32_t n = 0;
    for (COURT_ACTOR* a = team != nullptr ? team->onCourt : nullptr; a != nullptr && n < EVENT_LOG_NOTICE_WORDS; a = NextOnTeam(a))
        out[n++] = Actor_GetRosterPlayer(a);
    return n;
}

bool Listed(PLAYER_RECORD* const list[EVENT_LOG_NOTICE_WORDS], const PLAYER_RECORD* p)
{
    // Null entries are skipped, so a null player is not reported as listed in a part-filled list.
    for (int32_t i = 0; i < EVENT_LOG_NOTICE_WORDS; ++i)
        if (list[i] != nullptr && list[i] == p) return true;
    return false;
}

// One pair of the executed list: the entering player takes the leaving actor's place.
void ExecutePair(TEAM_AI_RECORD* team, const SUBS_PAIR& pair)
{
    COURT_ACTOR* p = pair.leaving;
    PLAYER_RECORD* e = pair.entering;
    // The last test also ends a trade of two slots. With A in slot 1 and B in slot 2, queued the
    // other way round, the first pair swaps both players; when the second pair comes, A already
    // plays in slot 2 and nothing more is done.
    if (p == nullptr || e == nullptr || Actor_GetRosterPlayer(p) == e) return;
    PLAYER_GAME_RECORD* er = RecordOf(e);
    // The entering player's actor is looked up now and not when the pairs were collected, since an
    // earlier pair of the same list may have moved him.
    COURT_ACTOR* l = er != nullptr ? er->actor : nullptr;
    // Balls are let go before the players change actors, so that a ball does not go along to the
    // bench or to another place on the court.
    ReleaseHeldBall(p, BALL_STATE_LOOSE);
    ReleaseHeldBall(l, BALL_STATE_LOOSE);
    const int32_t phase = Game_GetPhase();
    // Three cases follow: the entering player is already on the court, he sits on the bench with
    // an actor of his own, or no bench actor plays him and he is assigned straight to the court
    // actor.
    if (l != nullptr && OnCourt(e) && l->kind == ACTOR_KIND_PLAYER) {
        // A change of slots on the court: the two actors keep their places and trade players.
        Actor_SwapPlayers(p, l);
        Arrive(l, true);
    } else {
        // The floor's length, not the court's: a baseline inbounder and a fetcher after a ball
        // beyond the baseline stand outside the lines for the rest of the dead ball.
        const float m = CONTACT_FLOOR_HALF_Z;
        Contact_SetKeepInBox(-kKeepInHalfWidth, kKeepInHalfWidth, -m, m);
        if (l != nullptr && l->kind == ACTOR_KIND_BENCH) {
            Actor_SubstitutePlayer(p, l);
        } else {
            // No bench actor plays him: the leaving player's record only loses the court.
            if (PLAYER_GAME_RECORD* pr = Actor_GetGamePlayer(p)) GamePlayer_ClearOnCourt(pr);
            Actor_AssignPlayer(p, e);
        }
        ClearAiming(p);
        ClearAiming(l);
        // The picture jumps here from one player to another, so the replay is told of a cut.
        Replay_MarkCut(1);
        if (l != nullptr) Anm_ResetActorMotion(l->motion);
        // The court actor keeps its behaviour; only in a dead ball does the newcomer start from
        // the bench actor's own.
        if (phase == PHASE_SUBS_DEAD_BALL && l != nullptr) {
            Subs_SwapBehaviour(l, p);
            // After the swap above, the bench actor holds the behaviours the court actor had, so
            // the errand is looked for on him and not on the newcomer.
            DropErrands(l);
        }
        if (l != nullptr) Mvs_ReactPlayer(0, EMOTION_LEAVING, l);
    }
    Arrive(p, true);
    // In a dead ball the newcomer of the side without the ball is told to hold still; the offence
    // is placed by the inbound instead.
    if (phase == PHASE_SUBS_DEAD_BALL && team != nullptr && team != G().offence && p->control != nullptr) p->control->flags |= CTRL_FLAG_HOLD_STILL;
}

}  // namespace

// ---- The queue ----

int32_t Ctrl_QueueSubstitution(TEAM_PLAY_STATE* block, int32_t slot, PLAYER_RECORD* player)
{
    // Slots count from 1 and the array from 0: with five a side, slots 1 to 5 use entries 0 to 4,
    // and slot 6 is refused.
    if (block == nullptr || player == nullptr || slot < 1 || slot > Slots()) return 0;
    TEAM_AI_RECORD* team = TeamOf(block);
    if (team != nullptr && team->firstPlayer != nullptr && !IsRosterOf(team, player)) return 0;
    // A taken slot is not overwritten: the caller must dequeue it first. The loop below keeps a
    // player from being queued into two slots, which would have him replace two men.
    if (block->queued[slot - 1] != nullptr) return 0;
    for (int32_t s = 0; s < Slots(); ++s)
        if (block->queued[s] == player) return 0;
    block->queued[slot - 1] = player;
    ++block->queuedCount;
    return 1;
}

// Sets the mark for the next change and begins no stage, so Ctrl_IsSubstitutionPending, which
// reads subsFlags, does not answer to it.
void Ctrl_SetSubstitutionPending(TEAM_AI_RECORD* team) { Subs_SetMark(TeamPlay_GetBlock(team), 1); }

// An empty slot returns 0 before the count is touched, which keeps queuedCount equal to the number
// of filled entries.
int32_t Subs_Dequeue(TEAM_PLAY_STATE* block, int32_t slot)
{
    if (block == nullptr || slot < 1 || slot > 5 || block->queued[slot - 1] == nullptr) return 0;
    block->queued[slot - 1] = nullptr;
    --block->queuedCount;
    return 1;
}

// Drops the waiting changes along with the force word and the mark. Stage bits and pairs already
// collected stay, so a change under way still finishes.
void Subs_ClearQueue(TEAM_PLAY_STATE* block)
{
    if (block == nullptr) return;
    for (PLAYER_RECORD*& q : block->queued) q = nullptr;
    block->queuedCount = 0;
    block->subsForce = 0;
    block->markNextSub = 0;
}

// Clears the queue only if it was forced, and returns 1 when it did.
int32_t Subs_ClearIfForced(TEAM_PLAY_STATE* block)
{
    if (block == nullptr || block->subsForce == 0) return 0;
    Subs_ClearQueue(block);
    return 1;
}

void Subs_SetMark(TEAM_PLAY_STATE* block, int32_t value)
{
    if (block != nullptr) block->markNextSub = value;
}

int32_t Subs_GetMark(const TEAM_PLAY_STATE* block) { return block != nullptr ? block->markNextSub : 0; }

// ---- Queries ----

int32_t Ctrl_IsSubstitutionPending()
{
    // Counts a team as pending in each of its stages, including the wait after the players have
    // already changed.
    for (int32_t side = 0; side < 2; ++side) {
        const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(TeamAI_GetRecord(side));
        if (b != nullptr && b->subsFlags != 0) return 1;
    }
    return 0;
}

// Looks for the actor's player among those queued to enter a slot. One who is merely to be
// replaced is not found; a court player is found when he is to move to another slot.
int32_t Subs_IsQueued(const COURT_ACTOR* actor)
{
    const TEAM_PLAY_STATE* b = actor != nullptr ? TeamPlay_GetBlock(actor->team) : nullptr;
    const PLAYER_RECORD* p = actor != nullptr ? Actor_GetRosterPlayer(const_cast<COURT_ACTOR*>(actor)) : nullptr;
    if (b == nullptr || p == nullptr) return 0;
    for (const PLAYER_RECORD* q : b->queued)
        if (q == p) return 1;
    return 0;
}

int32_t Subs_IsTeamPending(const COURT_ACTOR* actor)
{
    // Works for the whole team: one pending change makes the answer 1 for its other players too,
    // apart from the jump-ball case below.
    const TEAM_PLAY_STATE* b = actor != nullptr ? TeamPlay_GetBlock(actor->team) : nullptr;
    if (b == nullptr || (b->subsFlags & SUBS_PENDING_BITS) == 0) return 0;
    if (Game_GetPhase() == PHASE_SUBS_JUMP_BALL) {
        // The player queued into a jumper's slot is not held back from the jump.
        const PLAYER_RECORD* p = Actor_GetRosterPlayer(const_cast<COURT_ACTOR*>(actor));
        for (const COURT_ACTOR* j : {G().jumpBall.homeJumper, G().jumpBall.awayJumper}) {
            if (j == nullptr || j->team != actor->team) continue;
            const int32_t slot = Id(j);
            if (slot >= 1 && slot <= 5 && b->queued[slot - 1] == p) return 0;
        }
    }
    return 1;
}

// Reads the collected pairs, so it can answer only while a list stands: Subs_Execute sets the
// count back to 0 when it is done.
COURT_ACTOR* Subs_GetReplaced(const TEAM_AI_RECORD* team, const PLAYER_RECORD* player)
{
    const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    if (b == nullptr || player == nullptr) return nullptr;
    for (int32_t i = 0; i < b->executedCount && i < 5; ++i)
        if (b->executed[i].entering == player) return b->executed[i].leaving;
    return nullptr;
}

int32_t Subs_IsBlocked()
{
    if (Commentary_IsSpeaking()) return 1;
    for (int32_t group : kBusyGroups)
        if (Director_IsGroupBusy(group)) return 1;
    return GameQuery_IsReplayMenuOpen() ? 1 : 0;
}

// ---- The substitution flags ----

void Subs_ClearStints()
{
    for (int32_t i = 0; i < GamePlayer_GetRecordCount(); ++i)
        if (PLAYER_GAME_RECORD* r = GamePlayer_GetRecord(i)) r->stint = 0;
}

void Subs_ResetFlags()
{
    g_subs.pending = 0;
    g_subs.ready = 1;
    g_subs.sequence = 0;
    g_subs.doneMark = 0;
    Subs_Reset();
}

// The line-up phase reports nothing pending, even if the flag was raised in an earlier phase.
int32_t Subs_GetPending() { return Game_GetPhase() == PHASE_SUBS_LINE_UP ? 0 : g_subs.pending; }
int32_t Subs_GetReady() { return g_subs.ready; }
int32_t Subs_GetSequence() { return g_subs.sequence; }
void Subs_SetSequence(int32_t on) { g_subs.sequence = on != 0; }
int32_t Subs_GetDoneMark() { return g_subs.doneMark; }
void Subs_ClearDoneMark() { g_subs.doneMark = 0; }

// ---- The frame ----

void Subs_Tick()
{
    // Game types 7 and 8 and a play editor session make no changes from here, and their queues are
    // left as they are.
    if (SpecialGameType() || PlayEditor_IsSession()) return;
    const int32_t kind = GameSettings_GetPracticeKind();
    // Practice kinds 1 and 2 take this way whatever the game type, while the play kind needs the
    // practice game type. The queue is then applied at once, without a dead ball, presentation or
    // log.
    if ((Game_GetGameType() == PRACTICE_GAME_TYPE && kind == PRACTICE_KIND_PLAY) || kind == 1 || kind == 2) {
        Subs_ApplyBothRosterOnly();
        return;
    }
    Subs_Dispatch();
}

void Subs_Dispatch()
{
    TEAM_PLAY_STATE* home = TeamPlay_GetBlock(TeamAI_GetHomeRecord());
    TEAM_PLAY_STATE* away = TeamPlay_GetBlock(TeamAI_GetAwayRecord());
    if (home == nullptr || away == nullptr) return;
    if (BallDeadForSubstitutions()) {
        // The coaches run before the queues are looked at, so a change they queue now can be
        // requested in the same frame.
        SpecialMode_OnInjury(TeamAI_GetHomeRecord());
        SpecialMode_OnInjury(TeamAI_GetAwayRecord());
        bool raised = false;
        for (TEAM_PLAY_STATE* b : {home, away}) {
            // A team in the middle of a stage is not requested again; what is queued meanwhile
            // waits until its flags are back to 0.
            if (b->subsFlags == 0 && HasChangeToMake(b, TeamOf(b))) {
                b->subsFlags |= SUBS_REQUESTED;
                raised = true;
            }
        }
        if (raised && InboundReplaced()) SetUpInboundAgain();
        if (raised) GameHold_Clear();
    }
    const int32_t phase = Game_GetPhase();
    if ((phase == PHASE_SUBS_LINE_UP && !Game_IsLineUpRequested()) || phase == PHASE_SUBS_INJURY) {
        const intptr_t step = TeamPlay_GetRestartWord();
        TEAM_AI_RECORD* team = Game_GetSubstitutionTeam();
        TEAM_PLAY_STATE* own = TeamPlay_GetBlock(team);
        TEAM_PLAY_STATE* other = team != nullptr ? TeamPlay_GetBlock(team->opponent) : nullptr;
        // In an injury restart the word decides whose turn it is. At step 4 the stopped team runs
        // its stages, and the word goes to 5 on the first call that finds its flags at 0, one call
        // after its last stage.
        if (step == RESTART_INJURY_TEAM && own != nullptr) {
            if (own->subsFlags != 0) {
                Subs_Update(own);
            } else {
                TeamPlay_SetRestartWord(RESTART_INJURY_TEAM_DONE);
            }
            return;
        }
        if (step == RESTART_INJURY_OPPONENT && other != nullptr) {
            if (other->subsFlags != 0) Subs_Update(other);
            // Step 7 serves the opponent and is tested after the update, so the word can move to 8
            // in the same call that ends his last stage, provided the first team is idle too.
            if (other->subsFlags == 0 && (own == nullptr || own->subsFlags == 0)) TeamPlay_SetRestartWord(RESTART_INJURY_DONE);
            return;
        }
    }
    const bool oneRequested = home->subsFlags == SUBS_REQUESTED || away->subsFlags == SUBS_REQUESTED;
    if (oneRequested && g_subs.sequence && !g_subs.ready) {
        // No restart of the behaviours is left pending by then: the sequence is ready.
        g_subs.ready = 1;
        return;
    }
    if (!g_subs.ready && g_subs.sequence) return;
    // The home side goes through all its stages before the away side starts, because both share
    // g_subs and the game's done flag.
    if (home->subsFlags != 0) {
        Subs_Update(home);
        return;
    }
    if (g_subs.ready && away->subsFlags != 0) Subs_Update(away);
}

void Subs_Update(TEAM_PLAY_STATE* block)
{
    // No stage moves on while someone is shooting, and the timer does not run either.
    if (block == nullptr || TeamPlay_IsAnyoneShooting()) return;
    if ((block->subsFlags & SUBS_REQUESTED) != 0) {
        block->subsFlags &= ~SUBS_REQUESTED;
        // When nothing could be collected, the flags fall back to 0 and the team is idle; changes
        // held for the shooter are still queued and can be requested later.
        if (Subs_CollectPending(block) > 0) {
            block->subsFlags |= SUBS_COUNTING;
            block->subsTimer = 0.0f;
        }
        return;
    }
    if ((block->subsFlags & SUBS_COUNTING) != 0) {
        block->subsTimer += TimerRoot_LastFrameTime();
        // The timer starts at 0, so one frame of nonzero length, such as 0.016 seconds, is enough
        // to pass. A frame of zero length keeps the stage waiting unless the skip flag is set.
        if (TeamPlay_GetSkipFlag() || block->subsTimer > 0.0f) block->subsFlags = (block->subsFlags & ~SUBS_COUNTING) | SUBS_EXECUTE;
        return;
    }
    const int32_t phase = Game_GetPhase();
    if ((block->subsFlags & SUBS_EXECUTE) != 0) {
        if (phase != PHASE_SUBS_LINE_UP) g_subs.pending = 1;
        Game_SetSubstitutionsDone(0);
        // Noted before the execution, because Subs_Execute may reset the inbound and set it up
        // again.
        g_subs.doneMark = phase == PHASE_SUBS_DEAD_BALL && Inbound_IsSetUp() ? 1 : 0;
        Subs_Execute(block);
        block->subsFlags = (block->subsFlags & ~SUBS_EXECUTE) | SUBS_WAITING;
        return;
    }
    if ((block->subsFlags & SUBS_WAITING) != 0) {
        // Subs_Execute may have marked the changes done already, and then the stage ends even
        // while a presentation is busy. Otherwise it ends on the first call that finds nothing
        // blocking.
        if (Game_GetSubstitutionsDone() == 0 && !Subs_IsBlocked()) {
            Game_SetSubstitutionsDone(1);
        } else if (Game_GetSubstitutionsDone() == 0) {
            return;
        }
        g_subs.pending = 0;
        g_subs.sequence = 0;
        block->subsFlags &= ~SUBS_WAITING;
    }
}

// Moves the queue into the list of pairs. With slots 2 and 4 queued and the free-throw shooter in
// slot 2, slot 4 becomes a pair, slot 2 stays queued and the result is 1.
int32_t Subs_CollectPending(TEAM_PLAY_STATE* block)
{
    TEAM_AI_RECORD* team = TeamOf(block);
    if (block == nullptr || team == nullptr) return 0;
    COURT_ACTOR* protectedPlayer = ProtectedPlayer(team);
    block->executedCount = 0;
    for (int32_t s = 1; s <= Slots(); ++s) {
        PLAYER_RECORD* e = block->queued[s - 1];
        if (e == nullptr) continue;
        COURT_ACTOR* p = TeamAI_FindPlayerById(team, s);
        if (WaitsForShooter(team, s, e, protectedPlayer)) continue;
        // A slot with nobody in it, or whose player is already the one queued, makes no pair but
        // is dequeued all the same, so it cannot ask again.
        if (p != nullptr && e != Actor_GetRosterPlayer(p) && block->executedCount < 5) block->executed[block->executedCount++] = SUBS_PAIR{p, e};
        Subs_Dequeue(block, s);
    }
    block->subsForce = 0;
    // Posted before the execution, while the leaving actors still carry the players who go off.
    if (block->executedCount > 0) EVT_SubstitutionsMade(team, block->executedCount, block->executed);
    return block->executedCount;
}

void Subs_Execute(TEAM_PLAY_STATE* block)
{
    TEAM_AI_RECORD* team = TeamOf(block);
    if (block == nullptr || team == nullptr) return;
    PLAYER_RECORD* noted[EVENT_LOG_NOTICE_WORDS];
    PLAYER_RECORD* other[EVENT_LOG_NOTICE_WORDS];
    // Both line-ups are taken before a player moves. The first serves later to tell who went off
    // and who came on.
    ListRoster(team, noted);
    ListRoster(team->opponent, other);
    // A team's line-up goes to the log only when the log has none for it yet, so it holds the five
    // from before the first change.
    if (TEAM_RECORD* gt = TeamAI_GetGameTeam(team); gt != nullptr && EventLog_HasNoSubstitutions(gt)) EventLog_SetSubstitutions(gt, noted);
    if (TEAM_RECORD* go = TeamAI_GetGameTeam(team->opponent); go != nullptr && EventLog_HasNoSubstitutions(go)) EventLog_SetSubstitutions(go, other);
    COURT_ACTOR* special = G().call.player;
    PLAYER_RECORD* specialPlayer = special != nullptr ? Actor_GetRosterPlayer(special) : nullptr;

    for (int32_t i = 0; i < block->executedCount && i < 5; ++i) ExecutePair(team, block->executed[i]);

    // The situation's special player: when he moved to another court actor, the word follows him.
    if (specialPlayer != nullptr && special != nullptr && Actor_GetRosterPlayer(special) != specialPlayer) {
        // The player is followed through his game record. If he went to the bench instead, his
        // actor is not a court player and the call keeps the court actor, who now plays the
        // newcomer.
        PLAYER_GAME_RECORD* r = RecordOf(specialPlayer);
        if (r != nullptr && r->actor != nullptr && r->actor->kind == ACTOR_KIND_PLAYER) G().call.player = r->actor;
    }
    const int32_t phase = Game_GetPhase();
    // Newcomers took over the leaving players' spots, so the places are dealt out afresh: the
    // whole team for a jump ball, the offence alone for an inbound.
    if (phase == PHASE_SUBS_JUMP_BALL) {
        for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) {
            VECTOR4 spot{};
            DeadBall_PlacePlayer(a, 0, &spot);
        }
    } else if (phase == PHASE_SUBS_DEAD_BALL && team == G().offence && Inbound_IsSetUp()) {
        Inbound_PlacePlayers(team);
    }

    // Every change is posted, and the leaving and the entering player both rest from changes.
    const float now = Game_GetElapsedTime();
    int32_t changes = 0;
    PLAYER_RECORD* current[EVENT_LOG_NOTICE_WORDS];
    ListRoster(team, current);
    int32_t nextNew = 0;
    // Leaving and entering players are matched in list order. If A B C D E became A F C G E, B is
    // paired with F and D with G, which makes two changes. A trade of slots on the court leaves
    // both lists with the same players and counts as none.
    for (PLAYER_RECORD* out : noted) {
        if (out == nullptr || Listed(current, out)) continue;
        while (nextNew < EVENT_LOG_NOTICE_WORDS && (current[nextNew] == nullptr || Listed(noted, current[nextNew]))) ++nextNew;
        PLAYER_RECORD* in = nextNew < EVENT_LOG_NOTICE_WORDS ? current[nextNew++] : nullptr;
        if (PLAYER_GAME_RECORD* r = RecordOf(out)) r->nextSubTime = now + SUBS_NEXT_CHANGE_DELAY;
        if (PLAYER_GAME_RECORD* r = RecordOf(in)) {
            r->nextSubTime = now + SUBS_NEXT_CHANGE_DELAY;
            r->entryTime = now;
        }
        PLAYER_GAME_RECORD* outRecord = RecordOf(out);
        PLAYER_GAME_RECORD* inRecord = RecordOf(in);
        EventLog_PostSubstitution(inRecord != nullptr ? inRecord->actor : nullptr, outRecord != nullptr ? outRecord->actor : nullptr);
        ++changes;
    }
    // With no change to show, the done flag is set at once, so that the waiting stage does not
    // hold the game for a presentation.
    if (changes == 0) {
        Game_SetSubstitutionsDone(1);
    } else {
        EVT_SubstitutionCue();
        if (Director_IsGroupBusy(kCueGroup)) Game_SetSubstitutionsDone(1);
        EventLog_PostSubstitutionsDone(changes);
        GameQuery_StartSubstitutionOverlay(0);
    }

    block->executedCount = 0;
    // The team's times are stamped even when the changes came to none; the marked time moves only
    // if this change was marked, and the mark is used up by it.
    block->lastSubTime = now;
    if (block->markNextSub != 0) block->markedSubTime = now;
    block->markNextSub = 0;
    block->specialValue = 0.5f;
    TeamPlay_UpdateUserFlags();
    if (InboundReplaced()) {
        // The fetch mark may point to a player who has just gone off, so it is cleared before the
        // inbound is set up again.
        Inbound_SetFetchMark(nullptr);
        SetUpInboundAgain();
    }
}

// ---- Direct paths ----

void Subs_ExecuteNow(TEAM_AI_RECORD* team)
{
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    if (b == nullptr) return;
    const int32_t pairs = Subs_CollectPending(b);
    // The request is taken off as its work is done here; left on, it would have Subs_Update
    // collect a second time.
    b->subsFlags &= ~SUBS_REQUESTED;
    if (pairs > 0) {
        Game_SetSubstitutionsDone(0);
        Subs_Execute(b);
        b->subsFlags &= ~SUBS_EXECUTE;
    }
}

void Subs_ExecuteBothNow()
{
    Subs_ExecuteNow(TeamAI_GetHomeRecord());
    Subs_ExecuteNow(TeamAI_GetAwayRecord());
}

void Subs_ExecuteSingle(int32_t teamId, COURT_ACTOR* leaving, PLAYER_RECORD* entering)
{
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(TeamAI_GetRecord(teamId));
    if (b == nullptr || leaving == nullptr || entering == nullptr) return;
    // Overwrites the list of collected pairs and passes by the queue and the shooter's protection,
    // so it must not be called between the collecting and the execution of other changes.
    b->executedCount = 1;
    b->executed[0] = SUBS_PAIR{leaving, entering};
    Subs_Execute(b);
}

void Subs_ExecuteForInjury(COURT_ACTOR* player)
{
    TEAM_AI_RECORD* team = player != nullptr ? player->team : nullptr;
    if (team == nullptr) return;
    PLAYER_RECORD* before[EVENT_LOG_NOTICE_WORDS];
    ListRoster(team, before);
    // The coach's check queues the replacement first; the next call then collects and executes it.
    SpecialMode_OnInjury(team);
    Subs_ExecuteNow(team);
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) {
        if (a->motion == nullptr || a->motion->teleport == 0) continue;
        // The word is cleared before the actor is placed, so he is moved aside once. His position
        // is copied first because the placing overwrites it.
        a->motion->teleport = 0;
        const VECTOR4 at = a->motion->current.position;
        Motion_PlaceActor(a, 1, at.x - SUBS_INJURY_STEP_ASIDE, at.z);
        Mvs_StandActor(a);
    }
    for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = NextOnTeam(a)) {
        // The first player who was not on the court before gives the entering reaction, and the
        // search stops there even if more came on.
        if (Listed(before, Actor_GetRosterPlayer(a))) continue;
        Mvs_ReactPlayer(0, EMOTION_ENTERING, a);
        break;
    }
}

// Trades the players with no events, log entries, rest times or inbound set-up, and does not wait
// for a free-throw shooter. It goes through all five slots whatever the team size, so the count
// can simply be set to 0 at the end.
int32_t Subs_ApplyRosterOnly(TEAM_AI_RECORD* team)
{
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(team);
    if (b == nullptr) return 0;
    int32_t used = 0;
    for (int32_t s = 1; s <= 5; ++s) {
        PLAYER_RECORD* e = b->queued[s - 1];
        if (e == nullptr) continue;
        b->queued[s - 1] = nullptr;
        // Set before the checks below, so the answer is 1 even when the queued player was already
        // in his slot: it tells that the queue was used, not that a player moved.
        used = 1;
        COURT_ACTOR* p = TeamAI_FindPlayerById(team, s);
        if (p == nullptr || Actor_GetRosterPlayer(p) == e) continue;
        PLAYER_GAME_RECORD* er = RecordOf(e);
        COURT_ACTOR* l = er != nullptr ? er->actor : nullptr;
        if (OnCourt(e) && l != nullptr && l->kind == ACTOR_KIND_PLAYER) {
            Actor_SwapPlayers(p, l);
        } else if (l != nullptr && l->kind == ACTOR_KIND_BENCH && l->team == team) {
            // A bench actor is used only if he belongs to this team; otherwise the player is
            // assigned directly and the leaving one loses his court mark first.
            Actor_SubstitutePlayer(p, l);
        } else {
            if (PLAYER_GAME_RECORD* pr = Actor_GetGamePlayer(p)) GamePlayer_ClearOnCourt(pr);
            Actor_AssignPlayer(p, e);
        }
        Mvs_StandActor(p);
    }
    b->queuedCount = 0;
    return used;
}

int32_t Subs_ApplyBothRosterOnly()
{
    const int32_t home = Subs_ApplyRosterOnly(TeamAI_GetHomeRecord());
    const int32_t away = Subs_ApplyRosterOnly(TeamAI_GetAwayRecord());
    // Both sides are applied before the answers are joined, so a change at home does not keep the
    // away queue from being emptied.
    const int32_t any = home | away;
    if (any && Game_GetGameType() == PRACTICE_GAME_TYPE) Overlay_Remove(kMessageOverlay);
    return any;
}

// ---- Actor exchanges ----

namespace {

// The move-state words that belong to the actor, not to the place he plays: his kind's
// callback and its own words, his bench seat and his steal-exposure record.
struct MOVE_STATE_STAYS {
    MOVE_HANDLER kindCallback;
    int32_t seatIndex;
    float kindTimer;
    int32_t kindRow;
    STEAL_EXPOSURE* stealExposure;
};

// Taken by value before the move states are swapped, because the swap overwrites both originals.
MOVE_STATE_STAYS KeepStays(const MOVE_STATE* ms)
{
    return MOVE_STATE_STAYS{ms->kindCallback, ms->seatIndex, ms->kindTimer, ms->kindRow, ms->stealExposure};
}

void RestoreStays(MOVE_STATE* ms, const MOVE_STATE_STAYS& s)
{
    ms->kindCallback = s.kindCallback;
    ms->seatIndex = s.seatIndex;
    ms->kindTimer = s.kindTimer;
    ms->kindRow = s.kindRow;
    ms->stealExposure = s.stealExposure;
}

}  // namespace

// Trades place, movement and control between two actors while each keeps his player. The ball and
// the behaviours are left to the caller, as in Subs_ExchangeActors.
void Subs_SwapActors(COURT_ACTOR* a, COURT_ACTOR* b)
{
    if (a == nullptr || b == nullptr || a == b) return;
    if (a->moveState != nullptr && b->moveState != nullptr) {
        const MOVE_STATE_STAYS sa = KeepStays(a->moveState);
        const MOVE_STATE_STAYS sb = KeepStays(b->moveState);
        // The whole state is swapped and the actor's own words are then put back. A new field that
        // belongs to the actor and not to the place must be added to MOVE_STATE_STAYS, or it will
        // change hands here.
        std::swap(*a->moveState, *b->moveState);
        RestoreStays(a->moveState, sa);
        RestoreStays(b->moveState, sb);
    }
    if (a->motion != nullptr && b->motion != nullptr) {
        // The places change hands; the teleport word stays with each actor.
        std::swap(a->motion->current, b->motion->current);
        std::swap(a->motion->previous, b->motion->previous);
        Actor_NotePlaceWritten();
    }
    if (a->control != nullptr && b->control != nullptr) std::swap(*a->control, *b->control);
    // Comes after the swaps, since Arrive reads the new facing from the move state. Only the
    // second actor's model is refreshed, so the order of the arguments matters.
    Arrive(a, false);
    Arrive(b, true);
}

void Subs_SwapBehaviour(COURT_ACTOR* a, COURT_ACTOR* b)
{
    if (a == nullptr || b == nullptr || a == b) return;
    // Only the pointers trade hands, so each stack keeps its frames and its new owner goes on from
    // them. The gesture time is then set back on both.
    std::swap(a->behaviours, b->behaviours);
    for (COURT_ACTOR* x : {a, b})
        if (x->behaviours != nullptr) x->behaviours->gestureTime = kBehaviourCooldownCleared;
}

void Subs_ExchangeActors(COURT_ACTOR* a, COURT_ACTOR* b)
{
    if (a == nullptr || b == nullptr || a == b) return;
    // The balls are noted before the release, which takes them out of the actors' hands; each goes
    // back to the same actor once he stands in his new place.
    BALL_RECORD* ballA = a->heldProps;
    BALL_RECORD* ballB = b->heldProps;
    ReleaseHeldBall(a, BALL_STATE_DROPPED);
    ReleaseHeldBall(b, BALL_STATE_DROPPED);
    // Each player keeps his actor; the places, controls and behaviours trade hands.
    Subs_SwapActors(b, a);
    Subs_SwapBehaviour(b, a);
    if (ballA != nullptr) Ball_GiveTo(ballA, a);
    if (ballB != nullptr) Ball_GiveTo(ballB, b);
    if (a->moveState != nullptr && b->moveState != nullptr) {
        // The swap of move states carried this bit along, so it is traded back. If a had it set
        // and b did not, after the swap fa is 0 and fb is the bit, and a gets it again.
        const uint64_t fa = a->moveState->moveFlags & MOVE_FLAG_EXCHANGED;
        const uint64_t fb = b->moveState->moveFlags & MOVE_FLAG_EXCHANGED;
        a->moveState->moveFlags = (a->moveState->moveFlags & ~uint64_t{MOVE_FLAG_EXCHANGED}) | fb;
        b->moveState->moveFlags = (b->moveState->moveFlags & ~uint64_t{MOVE_FLAG_EXCHANGED}) | fa;
    }
    for (COURT_ACTOR* x : {a, b}) {
        Anm_ResetActorMotion(x->motion);
        // The position was already traded by Subs_SwapActors; placing the actor at it again
        // follows the motion reset, which has to come first.
        if (x->motion != nullptr) Motion_PlaceActor(x, 1, x->motion->current.position.x, x->motion->current.position.z);
    }
}
