/*
 * Animation clips carry timed tokens, and this code holds the handler for each token type in a
 * table built at compile time and handed to the animation system by Anm_InstallTokenTable. A
 * handler receives the token, its clip and the actor, then routes the event by the actor's current
 * move kind, by the clip's class bits, or by both, into the move code that owns the reaction. The
 * order of those tests matters, because a clip can satisfy several at once. State is left in the
 * move state's flags, lock and hand poses and in the player's animation words. Two further entry
 * points walk a clip's token list directly: one fires only the event markers, the other reads hand
 * poses up to a given time.
 */
#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/gamemodehooks.h"

#include "basketball/code/courtrecorder.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/jumpballmove.h"
#include "basketball/code/ai/pairedsteal.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/runintussle.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/drivefinish.h"
#include "basketball/code/ai/shotbranch.h"
#include "basketball/code/ai/shotclip.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/stealpair.h"
#include "basketball/code/ai/ftmove.h"
#include "basketball/code/ai/waitmove.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/alleyoop.h"
#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/saveball.h"
#include "basketball/code/ai/divemove.h"
#include "basketball/code/ai/balldemand.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/blockmove.h"
#include "basketball/code/ai/bump.h"
#include "basketball/code/ai/bumpreaction.h"
#include "basketball/code/ai/bodybump.h"
#include "basketball/code/ai/catchstrip.h"
#include "basketball/code/ai/getup.h"
#include "basketball/code/ai/takecharge.h"
#include "basketball/code/ai/injury.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/postmove.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/arena/courtfloor.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/basket.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/reach.h"
#include "basketball/code/ai/stealdispatch.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/ai/animsound.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/streetspecial.h"

namespace {

// Move kinds the handlers tell apart.
enum : int32_t {
    // Compared with the result of Mvs_GetCurrentKind, which is -1 for an actor without a move, so
    // such an actor matches none of these and falls to the default branches.
    KIND_02 = 0x02,
    KIND_04 = 0x04,
    KIND_05 = 0x05,
    KIND_ALLEY_OOP = 0x06,
    KIND_08 = 0x08,
    KIND_REACH_STEAL = 0x09,
    KIND_CATCH = 0x0C,
    KIND_0D = 0x0D,
    KIND_SAVE = 0x0E,
    KIND_DIVE = 0x0F,
    KIND_BUMP = 0x16,
    KIND_18 = 0x18,
    KIND_19 = 0x19,
    KIND_GRAB = 0x1C,
    KIND_SCREEN = 0x1D,
    KIND_DRIBBLE = 0x1E,
    KIND_1F = 0x1F,
    KIND_ALLEY_OOP_B = 0x20,
    KIND_STEAL_A = 0x23,
    KIND_STEAL_B = 0x24,
    KIND_TAKE_CHARGE = 0x26,
    KIND_27 = 0x27,
    KIND_TIP = 0x29,
    KIND_DOUBLE_TEAM_A = 0x2B,
    KIND_DOUBLE_TEAM_B = 0x2C,
    KIND_2E = 0x2E,
    KIND_30 = 0x30,
    KIND_34 = 0x34,
    KIND_STEAL_PAIR_HOLDER = 0x35,
    KIND_STEAL_PAIR_THIEF = 0x36,
    KIND_38 = 0x38,
    KIND_3E = 0x3E,
    KIND_40 = 0x40,
    KIND_41 = 0x41,
    KIND_49 = 0x49,
    KIND_4C = 0x4C,
};

// Clip class bits of the attribute word.
enum : uint32_t {
    // The bits can be combined, and Class() is true when at least one bit of its mask is set.
    // CLASS_DRIVE_FINISH is a mask of several: 0x2000E000 contains the layup bit 0x2000 and the
    // dunk bit 0x4000, so a test for it also catches plain layup and dunk clips.
    CLASS_PASS = 0x400,
    CLASS_JUMP_SHOT = 0x1000,
    CLASS_LAYUP = 0x2000,
    CLASS_DUNK = 0x4000,
    CLASS_HAND_BACK = 0x40000,
    CLASS_CHARGE_LANDING = 0x400000,
    CLASS_FREE_THROW = 0x8000000,
    CLASS_DRIVE_FINISH = 0x2000E000,
};

// Move flags the tokens set.
enum : uint32_t {
    // These are bits of MOVE_STATE::moveFlags. The two hand side bits exclude each other; set them
    // through Mvs_SetBallHandSide, which clears both first.
    FLAG_DRIBBLE_USED = 0x10,
    FLAG_MAY_REDRIBBLE = 0x20,
    FLAG_400 = 0x400,
    FLAG_RIM_10000 = 0x10000,
    FLAG_RIM_GRAB = 0x20000,
    FLAG_HAND_SIDE_B = 0x80000,
    FLAG_HAND_SIDE_A = 0x100000,
    FLAG_400000 = 0x400000,
};

// SoundCue drops a player's sound token once the soundBudget word has reached this value: at 9 the
// cue still plays, at 10 it does not.
constexpr int32_t kSoundBudget = 10;
constexpr int32_t kRingLimit = 16;  // a damaged contact ring still ends

// Hand-pose value of the hand tokens 67-78, by pair.
constexpr int32_t kHandPoseValues[6] = {2, 5, 6, 3, 4, 1};

// Token 87: reactions for particular players {reaction type, display-name key}. Which players
// have one is content; a key of 0 names nobody.
struct PLAYER_REACTION {
    int32_t reaction;
    NAME_HASH name;
};
constexpr PLAYER_REACTION kPlayerReactions[9] = {
    {34, 0}, {35, 0}, {36, 0}, {37, 0}, {38, 0}, {39, 0}, {40, 0}, {41, 0}, {42, 0},
};
// Token87 accepts parameters 1 to 9 as a literal range and reads row p - 1, so a change in the row
// count must be made there too.
static_assert(sizeof(kPlayerReactions) / sizeof(kPlayerReactions[0]) == 9);

// Token 88: the shouts and the display-name keys its parameters select (0 = any player).
constexpr int32_t kAudioEvents[5] = {1, 2, 3, 4, 5};
constexpr NAME_HASH kAudioPlayers[23] = {};
// Token88 and NamesPlayer check their parameters against the literals 5 and 23; these asserts tie
// the array sizes to those checks.
static_assert(sizeof(kAudioEvents) / sizeof(kAudioEvents[0]) == 5);
static_assert(sizeof(kAudioPlayers) / sizeof(kAudioPlayers[0]) == 23);

int32_t Kind(const COURT_ACTOR* actor) { return Mvs_GetCurrentKind(actor); }
bool KindIs(const COURT_ACTOR* actor, int32_t a) { return Kind(actor) == a; }
bool KindIs(const COURT_ACTOR* actor, int32_t a, int32_t b)
{
    const int32_t k = Kind(actor);
    return k == a || k == b;
}
bool IsPlayer(const COURT_ACTOR* actor) { return actor != nullptr && actor->kind == ACTOR_KIND_PLAYER; }
bool Class(const ANM_CLIP* clip, uint32_t mask) { return Anm_ClipHasAttribute(clip, mask) != 0; }
// The partner reactions of kinds 0x04 and 0x34: the jump ball's and the paired steal's own tokens
// when the actor runs one of those moves, else the reaction of the move that does.
void Reaction(COURT_ACTOR* actor, int32_t token, int32_t argument)
{
    // The order is part of the rule: the paired steal is asked only when the jump ball declines,
    // and the dribble reaction runs only when both do. The argument reaches the dribble reaction
    // alone.
    if (Mvs_JumpBallToken(actor, token) || Mvs_PairedStealToken(actor, token)) return;
    Mvs_DribbleTokenReaction(actor, token, argument);
}
bool Mirrored(const ANM_CLIP* clip) { return Anm_ClipIsMirrored(clip) != 0; }
// Null for a null actor. The flag helpers below accept that null and do nothing, so handlers can
// set and clear flags without checking first.
MOVE_STATE* State(COURT_ACTOR* actor) { return actor != nullptr ? actor->moveState : nullptr; }

void SetFlags(COURT_ACTOR* actor, uint32_t bits) { Mvs_SetMoveFlagBits(State(actor), bits); }
void ClearFlags(COURT_ACTOR* actor, uint32_t bits) { Mvs_ClearMoveFlagBits(State(actor), bits); }
void Unlock(COURT_ACTOR* actor)
{
    // Clears the one lock bit and leaves the other bits of the lock word as they are.
    if (MOVE_STATE* s = State(actor)) s->lock &= ~MOVE_LOCK_LOCKED;
}

// The contest's reaction replaces every other when it runs.
bool DunkContestFirst(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    // True means the token has been consumed, so the caller has to return at once; going on would
    // run the ordinary reaction as well.
    if (!GameMode_DunkMoveIsActive()) return false;
    GameMode_DunkMoveHandleToken(actor, token, clip);
    return true;
}

void Cue(COURT_ACTOR* actor, const char16_t* name) { AnimSound_PlayOnActor(name, actor, 0.0f); }
void PlayerCue(COURT_ACTOR* actor, const char16_t* name)
{
    if (IsPlayer(actor)) Cue(actor, name);
}

void Hotspot(COURT_ACTOR* actor, int32_t value)
{
    // Actors that are not players are skipped, so the hand tokens can call this for whatever actor
    // plays the clip.
    if (IsPlayer(actor)) Mvs_SetDribbleHotspot(actor, value);
}

// The rim reaction names its basket by the attack direction: -1 for the basket at negative z.
int32_t RimSide(const COURT_ACTOR* actor) { return Actor_GetAttackDirection(actor) >= 0 ? 1 : -1; }

VECTOR4 JointPosition(const COURT_ACTOR* actor, int32_t joint)
{
    VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f};
    // The fourth matrix row holds the joint's translation. An actor without joint matrices yields
    // its own position instead, so the callers still get a usable point. The joint must be a valid
    // index into the actor's matrices.
    if (actor->jointMatrices != nullptr) {
        const MATRIX4& m = actor->jointMatrices[joint];
        p = VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
    } else {
        Actor_GetPosition(actor, &p);
    }
    return p;
}

int32_t Facing(COURT_ACTOR* actor) { return Anm_GetActorFacing(actor); }

NAME_HASH DisplayNameKey(const COURT_ACTOR* actor)
{
    const PLAYER_RECORD* player = Actor_GetRosterPlayer(actor);
    // Key 0 stands for no roster player. The comparisons in Token87 and NamesPlayer first require
    // a nonzero table key, so this 0 can never match a row.
    if (player == nullptr) return 0;
    NAME_HASH key = 0;
    Player_HashDisplayName(&key, player);
    return key;
}

// ---- Handlers ----

void Nothing(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR*) {}

void Token4(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (KindIs(actor, KIND_REACH_STEAL))
        Mvs_EndMoveIfFlagged(actor);
    else if (KindIs(actor, KIND_3E, KIND_40))
        Unlock(actor);
}

void Token6(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    // The injury query is reached only for players, and only when the move is not a dive.
    if (KindIs(actor, KIND_DIVE))
        Mvs_DiveSlideDone(actor);
    else if (IsPlayer(actor) && Mvs_IsInInjuryGetUp(actor))
        Mvs_SetHelpFacing(actor, token, clip);
}

void Token7(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (KindIs(actor, KIND_DIVE))
        Mvs_DiveToken7(actor);
    else if (KindIs(actor, KIND_TAKE_CHARGE))
        Mvs_ChargeGetUpToken(actor);
}

void Token8(const ANM_TOKEN*, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    if (KindIs(actor, KIND_REACH_STEAL)) Anm_HandleClipEnd(actor, clip);
}

void Token12(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    switch (Kind(actor)) {
    case KIND_STEAL_A:
    case KIND_STEAL_B: MVS_HandleStealEndEarlyToken(actor); break;
    case KIND_2E: Unlock(actor); break;
    case KIND_30: Mvs_AllowIsoFollowUp(actor); break;
    case KIND_41: Mvs_BallDemandUserRelease(actor); break;
    default: break;
    }
}

void BallHandSide(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    // Token 13 names side 1 and token 14 side 2, swapped on a mirrored clip: 13 mirrored gives 2.
    // Token 15 shares the handler, matches neither test and so leaves side 0, which clears both
    // side flags.
    int32_t side = 0;
    if (token->type == 13) side = Mirrored(clip) ? 2 : 1;
    if (token->type == 14) side = Mirrored(clip) ? 1 : 2;
    Mvs_SetBallHandSide(State(actor), side);
}

void Token16(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    if (DunkContestFirst(token, clip, actor)) return;
    // Runs for every token 16 that the dunk contest did not take, before it is known whether one
    // of the branches below releases a ball.
    if (actor->contact != nullptr) Contact_PauseBallTouch(actor->contact);
    if (KindIs(actor, KIND_DOUBLE_TEAM_B)) {
        Mvs_DoubleTeamLaunch(actor);
        return;
    }
    // Tested before the pass class, so a clip with both bits is handled as a hand-back and does
    // not also release a pass.
    if (Class(clip, CLASS_HAND_BACK)) {
        Mvs_HandBackRelease(actor);
        return;
    }
    if (!Class(clip, CLASS_PASS)) return;
    switch (Kind(actor)) {
    case KIND_08:
    case KIND_DIVE:
    case KIND_18:
    case KIND_19: Mvs_ReleasePass(actor); break;
    case KIND_38:
        // Two moves share kind 0x38, so they are told apart by the address of the move descriptor.
        // The pointers need no check here, because Kind() would have returned -1 had moveState or
        // current been null.
        if (actor->moveState->current == &TURN_AND_TOSS_MOVE)
            TurnToss_Release(actor);
        else
            GameMode_DunkMovePassRelease(actor);
        break;
    default: break;
    }
}

void Token17(const ANM_TOKEN*, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    // These three kinds return rather than break: their reaction replaces the shot release,
    // whatever class bits the clip has.
    switch (Kind(actor)) {
    case KIND_TAKE_CHARGE: Mvs_ChargeKnockBall(actor); return;
    case KIND_DOUBLE_TEAM_B: Mvs_DoubleTeamStrip(actor); return;
    case KIND_DIVE: Mvs_DiveTipAway(actor); return;
    default: break;
    }
    // Exactly one release runs, the first class that matches. A clip with both the layup and the
    // dunk bit is released as a layup.
    if (Class(clip, CLASS_FREE_THROW))
        Mvs_ReleaseFreeThrow(actor);
    else if (Class(clip, CLASS_JUMP_SHOT))
        Mvs_ReleaseJumpShot(actor);
    else if (Class(clip, CLASS_LAYUP))
        Mvs_ReleaseLayup(actor);
    else if (Class(clip, CLASS_DUNK))
        Mvs_ReleaseDunk(actor);
}

void Token18(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    // The dunk class sits between two kinds that share a reaction: kind 0x04 wins over it, while
    // kind 0x34 playing a dunk clip ends the shot hold and never reaches its own reaction.
    if (KindIs(actor, KIND_STEAL_PAIR_THIEF))
        Mvs_StealPairTake(actor);
    else if (KindIs(actor, KIND_04))
        Reaction(actor, token->type, 0);
    else if (Class(clip, CLASS_DUNK))
        Mvs_EndShotHold(actor);
    else if (KindIs(actor, KIND_34))
        Reaction(actor, token->type, 0);
}

void Token19(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    // Unlike DunkContestFirst, the contest is asked here whether it wants this token; if it
    // declines, the normal catch and grab handling below still runs.
    if (GameMode_DunkMoveIsActive() && GameMode_DunkMoveTakesToken(actor, token)) {
        GameMode_DunkMoveHandleToken(actor, token, clip);
        return;
    }
    switch (Kind(actor)) {
    case KIND_GRAB: Mvs_TryGrabAtEnd(actor); return;
    case KIND_DIVE: Mvs_DiveGrab(actor); return;
    case KIND_SAVE: Mvs_SaveGrab(actor); return;
    default: break;
    }
    // Stands between the two switches on purpose of order: a grab, dive or save has already
    // returned, while a stripped receiver in a catch or alley-oop move touches the loose ball and
    // skips the catch.
    if (IsPlayer(actor) && Mvs_IsStrippedReceiver(actor)) {
        Mvs_HandsTouchLooseBall(actor);
        return;
    }
    switch (Kind(actor)) {
    case KIND_ALLEY_OOP:
    case KIND_ALLEY_OOP_B: Mvs_AlleyOopCatchIfClose(actor); break;
    case KIND_CATCH: Mvs_CatchTokenFunction(actor); break;
    case KIND_34: Reaction(actor, token->type, 0); break;
    case KIND_STEAL_PAIR_THIEF: Mvs_TakeLooseBall(actor); break;
    default: break;
    }
}

void BallHand(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    // Mirroring swaps the hands. Token 20 picks hand one on a plain clip and hand two on a
    // mirrored one; token 21 does the reverse, since false != true holds only when the clip is
    // mirrored.
    if ((token->type == 20) != Mirrored(clip))
        Mvs_SetBallHandOne(actor);
    else
        Mvs_SetBallHandTwo(actor);
    Hotspot(actor, 0);
}

void Anm_BothHandsTokenHandler(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    Mvs_SetBallHandsBoth(actor);
    // Both hands on the ball permit a new dribble only in the dribble move and only when the
    // earlier dribble has ended, which is read from FLAG_DRIBBLE_USED.
    if (KindIs(actor, KIND_DRIBBLE) && Mvs_HasEndedDribble(State(actor))) Mvs_AllowRedribble(actor);
    Hotspot(actor, 0);
}

void Token23(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor) { Hotspot(actor, 0); }

void Anm_InAnimHotspotTokenHandler(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    MOVE_STATE* s = State(actor);
    // The ended-dribble test keeps a clip with several of these tokens from ending the same
    // dribble again once FLAG_DRIBBLE_USED is set.
    if (s != nullptr && KindIs(actor, KIND_CATCH, KIND_DRIBBLE) && !Mvs_HasEndedDribble(s)) {
        // A pending permission to dribble again is used up by resetting the dribble flags first;
        // only then is the dribble ended, so the end is recorded on the fresh state.
        if ((s->moveFlags & FLAG_MAY_REDRIBBLE) != 0)
            Mvs_ResetDribbleFlags(actor, "Anm_InAnimHotspotTokenHandler", __LINE__);
        Mvs_EndDribble(actor, "Anm_InAnimHotspotTokenHandler", __LINE__);
    }
    // The hotspot is switched on even when the dribble bookkeeping above was skipped. Tokens 20 to
    // 23 switch it off again.
    Hotspot(actor, 1);
}

void Token25(const ANM_TOKEN*, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    if (Class(clip, CLASS_LAYUP | CLASS_DUNK)) Mvs_TryShotPass(actor);
}

void Token26(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (KindIs(actor, KIND_STEAL_PAIR_HOLDER))
        Mvs_StealPairStrip(actor);
    else
        Mvs_ReleaseLayup(actor);
}

void Token27(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    // Tokens 102 to 104 carry a clip's own rumble through OwnRumble. Preset 8 is the fallback for
    // clips without one, and it plays ahead of the contest check, so contest dunks get it too.
    if (!Anm_ClipHasToken(clip, 102) && !Anm_ClipHasToken(clip, 103) && !Anm_ClipHasToken(clip, 104))
        Rumble_PlayPreset(actor, 8);
    if (DunkContestFirst(token, clip, actor)) return;
    if (KindIs(actor, KIND_STEAL_PAIR_HOLDER))
        Mvs_StealPairStrip(actor);
    else
        Mvs_ReleaseDunk(actor);
}

void Token29(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    if (DunkContestFirst(token, clip, actor)) return;
    // The rim shakes first, then the rim flags go on around the reading of the hand bones:
    // FLAG_RIM_10000 before it and FLAG_RIM_GRAB after. Token 30 clears both flags together.
    Basket_StartRimShake(4, RimSide(actor), actor, 0.0f);
    SetFlags(actor, FLAG_RIM_10000);
    Mvs_ReadShotHandBones(actor);
    SetFlags(actor, FLAG_RIM_GRAB);
    // Token 147 is one of the sound tokens 144 to 163. A clip that has it brings its own grab
    // sound, and the default cue would double it.
    if (!Anm_ClipHasToken(clip, 147)) Cue(actor, u"Player:Rim-Grab");
    if (KindIs(actor, KIND_ALLEY_OOP, KIND_ALLEY_OOP_B)) Mvs_AlleyOopHandsGrip(actor);
}

void Token30(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    if (DunkContestFirst(token, clip, actor)) return;
    // The same rule as for the grab: a clip with sound token 148 supplies its own release sound.
    if (!Anm_ClipHasToken(clip, 148)) Cue(actor, u"Player:Rim-Release");
    Basket_StartRimShake(5, RimSide(actor), actor, 0.0f);
    ClearFlags(actor, FLAG_RIM_GRAB | FLAG_RIM_10000);
    if (KindIs(actor, KIND_ALLEY_OOP, KIND_ALLEY_OOP_B)) Mvs_AlleyOopFitIfNoToken92(actor);
}

// Tokens 31 and 32 bracket a stretch of the clip during which FLAG_400000 is set. A clip that
// stops between them leaves the flag on as far as these handlers go.
void Token31(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor) { SetFlags(actor, FLAG_400000); }
void Token32(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor) { ClearFlags(actor, FLAG_400000); }

void Token34(const ANM_TOKEN*, const ANM_CLIP* clip, COURT_ACTOR* actor) { Anm_HandleClipEnd(actor, clip); }

void Token36(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    if (DunkContestFirst(token, clip, actor)) return;
    if (Class(clip, CLASS_JUMP_SHOT)) {
        Mvs_ShotTakeoff(actor);
        return;
    }
    // Must come before the CLASS_DRIVE_FINISH test. That mask includes the layup and dunk bits, so
    // an alley-oop finishing with a dunk clip would otherwise be treated as a drive takeoff.
    if (KindIs(actor, KIND_ALLEY_OOP, KIND_ALLEY_OOP_B)) {
        Mvs_AlleyOopApplyHeightFactor(actor);
        return;
    }
    if (Class(clip, CLASS_DRIVE_FINISH)) {
        Mvs_DriveTakeoff(actor);
        return;
    }
    switch (Kind(actor)) {
    case KIND_04: Reaction(actor, token->type, 0); break;
    case KIND_SAVE: Mvs_SaveLift(actor); break;
    case KIND_DIVE: Mvs_DiveLift(actor); break;
    // Every other kind, and an actor with no move, is marked at takeoff; the default branch of
    // Token37 takes the mark off at landing.
    default: Mvs_MarkActorRecent(actor); break;
    }
}

void Token37(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    if (DunkContestFirst(token, clip, actor)) return;
    // The whole chain picks one landing reaction. Kind 0x04 and the alley-oops are tested ahead of
    // the shot classes, since their clips can carry those class bits as well.
    if (Class(clip, CLASS_CHARGE_LANDING)) {
        Mvs_ChargeLanding(actor);
    } else if (KindIs(actor, KIND_04)) {
        Reaction(actor, token->type, 0);
    } else if (KindIs(actor, KIND_ALLEY_OOP, KIND_ALLEY_OOP_B)) {
        Mvs_AlleyOopResetHeight(actor);
    } else if (Class(clip, CLASS_JUMP_SHOT | CLASS_DRIVE_FINISH)) {
        Mvs_ShotLanding(actor);
    } else if (Class(clip, CLASS_PASS)) {
        Mvs_PassAfterReleaseToken(actor);
    } else {
        switch (Kind(actor)) {
        case KIND_05:
        case KIND_TIP:
        case KIND_2E: Mvs_TipLanding(actor); break;
        case KIND_REACH_STEAL: Mvs_SetReachTokenPassed(actor); break;
        case KIND_SAVE: Mvs_SaveLand(actor); break;
        case KIND_DIVE: Mvs_DiveLand(actor); break;
        default: Mvs_ClearRecentMarkAndSettle(actor); break;
        }
    }
    // No branch above returns, so the fall sound and rumble follow every landing except one the
    // dunk contest took. The sound is limited to players here, the rumble call is not.
    PlayerCue(actor, u"Player:Fall-Hard");
    Rumble_PlayPreset(actor, 6);
}

void Token39(const ANM_TOKEN* token, const ANM_CLIP*, COURT_ACTOR* actor)
{
    switch (Kind(actor)) {
    case KIND_02:
    // Kinds 0x02 and 0x1F go straight to the dribble reaction, whereas kind 0x34 goes through
    // Reaction(), where the jump ball and the paired steal may take the token first.
    case KIND_1F: Mvs_DribbleTokenReaction(actor, token->type, 0); break;
    case KIND_34: Reaction(actor, token->type, 2); break;
    case KIND_DOUBLE_TEAM_A:
    case KIND_DOUBLE_TEAM_B: Mvs_DoubleTeamTake(actor); break;
    default: break;
    }
}

void Token42(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (KindIs(actor, KIND_SAVE)) Mvs_SaveThrow(actor);
}

void Token43(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    switch (Kind(actor)) {
    case KIND_SCREEN: Mvs_ScreenToken(actor); break;
    case KIND_1F: Mvs_RunPendingStrip(actor); break;
    case KIND_27: Bump_StartTurnOut(actor); break;
    // Token 43 raises the tip flag and token 44 lowers it, both only while the tip move is
    // current.
    case KIND_TIP: Mvs_SetTipFlag(actor, 1); break;
    default: break;
    }
}

void Token44(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (KindIs(actor, KIND_TIP)) Mvs_SetTipFlag(actor, 0);
}

void Token49(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (ball == nullptr) return;
    Mvs_HoldEndedDribble(actor);
}

void HandSlap(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor) { Cue(actor, u"Player:Hand-Slap"); }

void FloorEffectBoth(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    // One mark under each foot. The cast keeps the low 16 bits of the facing, so a negative
    // heading wraps to its unsigned equivalent: -1 becomes 65535.
    for (int32_t joint : {ACTOR_JOINT_FOOT_B, ACTOR_JOINT_FOOT_A}) {
        VECTOR4 p = JointPosition(actor, joint);
        Floor_AddMark(&p, FLOOR_MARK_SHOE, static_cast<uint16_t>(Facing(actor)));
    }
}

void FloorEffectLower(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    const VECTOR4 a = JointPosition(actor, ACTOR_JOINT_FOOT_B);
    const VECTOR4 b = JointPosition(actor, ACTOR_JOINT_FOOT_A);
    // Only the foot nearer the floor leaves the mark, with y as the height. The comparison is
    // strict, so feet at equal height give the mark to ACTOR_JOINT_FOOT_B.
    const VECTOR4 p = b.y < a.y ? b : a;
    Floor_AddMark(&p, FLOOR_MARK_SHOE_WIDE, static_cast<uint16_t>(Facing(actor)));
}

void Grunt(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    static const char16_t* const kGrunts[3] = {u"Player:Grunt-Effort-Hard", u"Player:Grunt-Effort-Hard2",
                                           u"Player:Grunt-Overtop"};
    // Token 58 gives index 1 on ordinary clips; on a dunk clip the first grunt is used for all
    // three types. The index has no check of its own, so the handler may be registered for types
    // 57 to 59 only.
    Cue(actor, Class(clip, CLASS_DUNK) ? u"Player:Grunt-Effort-Hard" : kGrunts[token->type - 57]);
}

void FallHard(const ANM_TOKEN* token, const ANM_CLIP*, COURT_ACTOR* actor)
{
    Cue(actor, u"Player:Fall-Hard");
    // The presets run against the token order: 60 plays preset 5, 61 plays 4 and 62 plays 3.
    Rumble_PlayPreset(actor, 5 - (token->type - 60));
}

void Token63(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor) { SetFlags(actor, FLAG_400); }

void HandPose(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    MOVE_STATE* s = State(actor);
    if (s == nullptr) return;
    // Each value covers two neighbouring types, one per slot. Token 70 gives n = 3, value index 1
    // and so pose 5; n is odd, so it lands in slot 0, or in slot 1 on a mirrored clip. Token 69
    // writes the same pose to the opposite slot. Anm_ReadHandTokens repeats this mapping, and the
    // two must stay in step.
    const int32_t n = token->type - 67;
    const bool slotB = ((n & 1) == 0) != Mirrored(clip);  // odd types (even n) name slot B
    s->handPoses[slotB ? 1 : 0] = kHandPoseValues[n / 2];
}

void Token82(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (KindIs(actor, KIND_STEAL_PAIR_HOLDER)) Mvs_StealPairNotify(actor);
}

void Token83(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    if (!IsPlayer(actor)) return;
    // Parameters read as 0 when the token has no payload, so the injury code then receives {0, 0}.
    // The clip is dereferenced just below and must not be null.
    INJURY_TOKEN injury = {Anm_GetTokenParameter(token, 0), Anm_GetTokenParameter(token, 1)};
    Injury_OnAnimToken(actor, clip->flags, &injury);
}

void Token84(const ANM_TOKEN* token, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (MOVE_STATE* s = State(actor)) s->tokenWord = Anm_GetTokenParameter(token, 0);
}

void Token86(const ANM_TOKEN* token, const ANM_CLIP*, COURT_ACTOR* actor)
{
    const int32_t p = Anm_GetTokenParameter(token, 0);
    // Parameter 1 starts reaction 6 and parameter 28 reaction 33, just below the 34 where the
    // table of Token87 begins. A token without a payload reads as 0 and starts nothing.
    if (p >= 1 && p <= 28) React_Start(actor, 5 + p, 0);
}

void Token87(const ANM_TOKEN* token, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (!IsPlayer(actor)) return;
    const int32_t p = Anm_GetTokenParameter(token, 0);
    if (p < 1 || p > 9) return;
    const PLAYER_REACTION& r = kPlayerReactions[p - 1];
    if (r.name != 0 && DisplayNameKey(actor) == r.name) React_Start(actor, r.reaction, 0);
}

// Whether a token 88 names this player by parameter 1.
bool NamesPlayer(const ANM_TOKEN* token, NAME_HASH key)
{
    const int32_t who = Anm_GetTokenParameter(token, 1);
    // Index 0 means any player and is therefore not a naming; it is refused here so that a general
    // token never counts as a personal one.
    if (who <= 0 || who >= 23) return false;
    return kAudioPlayers[who] != 0 && kAudioPlayers[who] == key;
}

void Token88(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    if (!IsPlayer(actor)) return;
    const int32_t e = Anm_GetTokenParameter(token, 0);
    const int32_t who = Anm_GetTokenParameter(token, 1);
    // Event 0 and player 0 are both valid, so a token without a payload passes this check and asks
    // for the first shout for any player.
    if (e < 0 || e >= 5 || who < 0 || who >= 23) return;
    const NAME_HASH key = DisplayNameKey(actor);
    if (who != 0) {
        if (NamesPlayer(token, key)) GameQuery_PlayShout(actor, kAudioEvents[e]);
        return;
    }
    // A general shout gives way to a personal one: if another token 88 of the clip names this
    // player, that token does the shouting and this one stays silent. Players whom no token names
    // still get the general shout.
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k))
        if (k->type == 88 && k != token && NamesPlayer(k, key)) return;
    GameQuery_PlayShout(actor, kAudioEvents[e]);
}

void Token89(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    switch (Kind(actor)) {
    case KIND_DOUBLE_TEAM_A:
    case KIND_DOUBLE_TEAM_B: Mvs_DoubleTeamRelease(actor); break;
    case KIND_BUMP: Mvs_BumpKnockBall(actor); break;
    case KIND_STEAL_PAIR_HOLDER: Mvs_StealPairRelease(actor); break;
    // Reached by every kind not listed, including an actor with no move at all.
    default: Mvs_KnockBallLoose(actor); break;
    }
}

void Token90(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor) { Mvs_TakeBallFromHolder(actor); }

void Token91(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (KindIs(actor, KIND_DIVE))
        Mvs_FloorTieUpCall(actor);
    else if (KindIs(actor, KIND_DOUBLE_TEAM_A, KIND_DOUBLE_TEAM_B))
        Mvs_DoubleTeamHoldCall(actor);
}

void Token92(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (KindIs(actor, KIND_ALLEY_OOP, KIND_ALLEY_OOP_B)) Mvs_AlleyOopFitAtToken(actor);
}

void Token94(const ANM_TOKEN* token, const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    switch (Kind(actor)) {
    case KIND_02: Mvs_BumpOffensiveFoul(actor); break;
    case KIND_0D:
    case KIND_49:
    case KIND_4C: Mvs_RunInFoulToken(actor, clip); break;
    case KIND_BUMP: Mvs_BumpOutcome(actor); break;
    case KIND_34: Reaction(actor, token->type, 0); break;
    default: break;
    }
}

void EffectTimer(const ANM_TOKEN* token, const ANM_CLIP*, COURT_ACTOR* actor)
{
    ANIM_PLAYER_WORDS* w = Anm_GetPlayerWords(actor);
    if (w == nullptr) return;
    // Tokens 95 and 96 start and stop the first timer, token 97 starts the second. All of them are
    // dropped for actors that have no player words.
    if (token->type == 95) w->effectTimers[0] = 5.0f;
    if (token->type == 96) w->effectTimers[0] = 0.0f;
    if (token->type == 97) w->effectTimers[1] = 5.0f;
}

void Token98(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    ANIM_PLAYER_WORDS* w = Anm_GetPlayerWords(actor);
    if (w == nullptr) return;
    w->replayFlag = 1;
    Replay_MarkCut(0);
}

void RingRumble(const ANM_TOKEN* token, const ANM_CLIP*, COURT_ACTOR* actor)
{
    const int32_t preset = token->type - 99;
    // The contact records form a ring through their partner links. The walk starts at the actor's
    // partner and ends on returning to the actor, on a missing link or after kRingLimit steps. In
    // a ring of A, B and C, a token on A rumbles B and C but not A, whose own rumble comes from
    // tokens 102 to 104.
    COURT_ACTOR* other = actor->contact != nullptr ? actor->contact->partner : nullptr;
    for (int32_t n = 0; other != nullptr && other != actor && n < kRingLimit; ++n) {
        if (IsPlayer(other)) Rumble_PlayPreset(other, preset);
        other = other->contact != nullptr ? other->contact->partner : nullptr;
    }
}

void OwnRumble(const ANM_TOKEN* token, const ANM_CLIP*, COURT_ACTOR* actor)
{
    // Tokens 102, 103 and 104 play presets 7, 8 and 9.
    Rumble_PlayPreset(actor, 7 + (token->type - 102));
}

void EventMarker(const ANM_TOKEN* token, const ANM_CLIP*, COURT_ACTOR* actor)
{
    // EventMarker and EventMarker2 split the actors between them: kind 0x2E posts only tokens 140
    // to 143, as 0 to 3, and every other kind only tokens 105 to 139, as 0 to 34.
    if (!KindIs(actor, KIND_2E)) EventLog_PostAnimTokenA(actor, token->type - 105);
}

void EventMarker2(const ANM_TOKEN* token, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (KindIs(actor, KIND_2E)) EventLog_PostAnimTokenB(actor, token->type - 140);
}

void MarkerSource(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR* actor)
{
    if (!KindIs(actor, KIND_2E)) EventLog_MarkDribbleMove(actor);
}

void SoundCue(const ANM_TOKEN* token, const ANM_CLIP*, COURT_ACTOR* actor)
{
    ANIM_PLAYER_WORDS* w = Anm_GetPlayerWords(actor);
    // A player without words has no budget to check, and its cue is played.
    if (!IsPlayer(actor) || (w != nullptr && w->soundBudget >= kSoundBudget)) return;
    AnimSound_OnToken(actor, token->type);
}

constexpr uint32_t S = ANM_TOKEN_SPLITTING;
constexpr uint32_t P = ANM_TOKEN_PASSIVE;

// The array is wrapped in a struct because a function cannot return a bare array, and BuildTable
// has to return the finished table.
struct TOKEN_TABLE {
    ANIM_TOKEN_ENTRY rows[ANM_TOKEN_TYPE_COUNT];
};

constexpr TOKEN_TABLE BuildTable()
{
    TOKEN_TABLE t{};
    // Every type first gets a harmless entry, so no row has a null handler and a type without a
    // reaction can still occur in a clip.
    for (ANIM_TOKEN_ENTRY& e : t.rows) e = ANIM_TOKEN_ENTRY{0, Nothing};
    // The rows are indexed directly. Because the table is evaluated at compile time, a type
    // outside it stops the build rather than writing past the end. Registering a type twice keeps
    // the last entry.
    auto set = [&t](int32_t type, uint32_t flags, ANM_TOKEN_HANDLER h) { t.rows[type] = ANIM_TOKEN_ENTRY{flags, h}; };
    set(50, P, Nothing);
    set(64, P, Nothing);
    set(65, P, Nothing);
    set(38, S, Nothing);
    set(79, S, Nothing);
    set(4, 0, Token4);
    set(6, 0, Token6);
    set(7, 0, Token7);
    set(8, 0, Token8);
    set(12, P, Token12);
    // Handlers shared by a range work out their index or preset from the distance to the first
    // type, so the bounds of these loops and the constants subtracted in the handlers have to
    // change together.
    for (int32_t k = 13; k <= 15; ++k) set(k, 0, BallHandSide);
    set(16, S, Token16);
    set(17, S, Token17);
    set(18, 0, Token18);
    set(19, S, Token19);
    set(20, P, BallHand);
    set(21, P, BallHand);
    set(22, P, Anm_BothHandsTokenHandler);
    set(23, P, Token23);
    set(24, P, Anm_InAnimHotspotTokenHandler);
    set(25, 0, Token25);
    set(26, S, Token26);
    set(27, S, Token27);
    set(29, 0, Token29);
    set(30, 0, Token30);
    set(31, 0, Token31);
    set(32, 0, Token32);
    set(34, S, Token34);
    set(36, S, Token36);
    set(37, S, Token37);
    set(39, 0, Token39);
    set(42, 0, Token42);
    set(43, 0, Token43);
    set(44, 0, Token44);
    set(49, P, Token49);
    for (int32_t k = 51; k <= 53; ++k) set(k, P, HandSlap);
    set(54, P, FloorEffectBoth);
    set(55, P, FloorEffectLower);
    set(56, P, FloorEffectLower);
    for (int32_t k = 57; k <= 59; ++k) set(k, P, Grunt);
    for (int32_t k = 60; k <= 62; ++k) set(k, P, FallHard);
    set(63, 0, Token63);
    // Twelve types for the six entries of kHandPoseValues, two for each entry.
    for (int32_t k = 67; k <= 78; ++k) set(k, P, HandPose);
    set(82, 0, Token82);
    set(83, 0, Token83);
    set(84, P, Token84);
    set(86, P, Token86);
    set(87, P, Token87);
    set(88, P, Token88);
    set(89, 0, Token89);
    set(90, 0, Token90);
    set(91, 0, Token91);
    set(92, 0, Token92);
    set(94, 0, Token94);
    for (int32_t k = 95; k <= 97; ++k) set(k, P, EffectTimer);
    set(98, 0, Token98);
    for (int32_t k = 99; k <= 101; ++k) set(k, P, RingRumble);
    for (int32_t k = 102; k <= 104; ++k) set(k, P, OwnRumble);
    for (int32_t k = 105; k <= 139; ++k) set(k, P, EventMarker);
    for (int32_t k = 140; k <= 143; ++k) set(k, P, EventMarker2);
    for (int32_t k = 144; k <= 163; ++k) set(k, P, SoundCue);
    set(164, P, MarkerSource);
    return t;
}

// As a constant, the table is complete before any run-time initialiser starts, which the
// installation at the end of the code relies on.
constexpr TOKEN_TABLE kTokenTable = BuildTable();
static_assert(sizeof(kTokenTable.rows) / sizeof(kTokenTable.rows[0]) == 165);

// Markers are recognised by their handler's address. A new marker handler must be added here, or
// Anm_FireMarkerTokens will pass over its tokens.
bool IsMarker(ANM_TOKEN_HANDLER h) { return h == EventMarker || h == EventMarker2 || h == MarkerSource; }

}  // namespace

// Hands over a pointer to static storage, so the rows stay valid for the whole run and a repeated
// call does no harm to the table.
void Anm_InstallTokenTable() { Anm_SetProgramTokenTable(kTokenTable.rows); }

void Anm_FireMarkerTokens(const ANM_CLIP* clip, COURT_ACTOR* actor)
{
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k)) {
        ANM_TOKEN_HANDLER h = Anm_GetTokenHandler(k->type);
        // This table decides whether the type is a marker, while the function called is the one
        // the lookup returned. The type indexes the rows directly and has to lie between 0 and
        // 164.
        if (h != nullptr && IsMarker(kTokenTable.rows[k->type].handler)) h(k, clip, actor);
    }
}

void Anm_ReadHandTokens(const ANM_CLIP* clip, int32_t* outA, int32_t* outB, float time)
{
    int32_t slots[2] = {0, 0};
    const bool mirrored = Mirrored(clip);
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k)) {
        // The list is searched to its end, so of several tokens for one slot the last in list
        // order with a time up to and including the limit wins. Writing the test as a negated <=
        // also skips every token when the time is not a number.
        if (k->type < 67 || k->type > 78 || !(k->time <= time)) continue;
        const int32_t n = k->type - 67;
        const bool slotB = ((n & 1) == 0) != mirrored;
        slots[slotB ? 1 : 0] = kHandPoseValues[n / 2];
    }
    // Either output may be null. A slot that no token reached by that time is reported as 0, a
    // value that does not occur in kHandPoseValues.
    if (outA != nullptr) *outA = slots[0];
    if (outB != nullptr) *outB = slots[1];
}

int32_t Mvs_GetCurrentKind(const COURT_ACTOR* actor)
{
    // Each link is checked, so handlers may ask for the kind of an actor in any state; -1 means
    // there is no current move.
    if (actor == nullptr || actor->moveState == nullptr || actor->moveState->current == nullptr) return -1;
    return static_cast<int32_t>(Move_KindOf(actor->moveState->current->kind));
}

// Asking for kind -1 is true for a null actor or one without a move.
int32_t Mvs_IsCurrentKind(const COURT_ACTOR* actor, int32_t kind) { return Mvs_GetCurrentKind(actor) == kind ? 1 : 0; }

int32_t Mvs_HasEndedDribble(const MOVE_STATE* state)
{
    return state != nullptr && (state->moveFlags & FLAG_DRIBBLE_USED) != 0 ? 1 : 0;
}

void Mvs_SetMoveFlagBits(MOVE_STATE* state, uint32_t bits)
{
    if (state != nullptr) state->moveFlags |= bits;
}

void Mvs_ClearMoveFlagBits(MOVE_STATE* state, uint32_t bits)
{
    // The widening has to come before the complement. For 0x20 the 64-bit mask keeps ones in bits
    // 32 to 63; complementing as 32 bits first would give 0x00000000FFFFFFDF and wipe any flags up
    // there.
    if (state != nullptr) state->moveFlags &= ~static_cast<uint64_t>(bits);
}

void Mvs_SetBallHandSide(MOVE_STATE* state, int32_t side)
{
    // Clearing both bits first keeps them exclusive, and a side other than 1 or 2 leaves neither
    // set.
    Mvs_ClearMoveFlagBits(state, FLAG_HAND_SIDE_A | FLAG_HAND_SIDE_B);
    if (side == 1) Mvs_SetMoveFlagBits(state, FLAG_HAND_SIDE_A);
    if (side == 2) Mvs_SetMoveFlagBits(state, FLAG_HAND_SIDE_B);
}

int32_t Anm_ClipHasAttribute(const ANM_CLIP* clip, uint32_t mask)
{
    // One shared bit is enough; a mask of several bits does not require all of them.
    return clip != nullptr && (clip->attribute & mask) != 0 ? 1 : 0;
}

int32_t Anm_ClipIsMirrored(const ANM_CLIP* clip) { return clip != nullptr && (clip->flags & ANM_CLIP_MIRRORED) != 0 ? 1 : 0; }

int32_t Anm_ClipHasToken(const ANM_CLIP* clip, int32_t type) { return Anm_FindClipToken(clip, type) != nullptr ? 1 : 0; }

int32_t Anm_GetTokenParameter(const ANM_TOKEN* token, int32_t i)
{
    // The payload is an address stored as an integer, pointing to consecutive 32-bit values.
    // Nothing here knows how many there are, so the caller must ask only for indices that the
    // token type really has.
    if (token == nullptr || token->payload == 0 || i < 0) return 0;
    return reinterpret_cast<const int32_t*>(static_cast<uintptr_t>(token->payload))[i];
}

ANIM_PLAYER_WORDS* Anm_GetPlayerWords(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return nullptr;
    for (int32_t i = 0; i < Actor_GetPlayerPoolCount(); ++i) {
        // The kind field alone is not enough: the words are handed out only for an actor found in
        // the player pool, because the cast below treats it as a full PLAYER_ACTOR.
        if (Actor_GetPoolPlayer(i) != actor) continue;
        // The words are laid over the actor's kindData bytes, so they may not outgrow that field;
        // a larger struct fails to build instead of overwriting what follows.
        static_assert(sizeof(ANIM_PLAYER_WORDS) <= sizeof(PLAYER_ACTOR::kindData));
        return reinterpret_cast<ANIM_PLAYER_WORDS*>(reinterpret_cast<PLAYER_ACTOR*>(actor)->kindData);
    }
    return nullptr;
}

namespace {

// Given as soon as the module is in the program; the start-up gives it again in its order.
const bool kTokenTableInstalled = (Anm_InstallTokenTable(), true);

}  // namespace
