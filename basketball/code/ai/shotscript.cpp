/*
 * Answers the tests and carries out the steps that the shooting clips' animation scripts call for,
 * reading the shooter's stick, place, defenders and clip, and writing the results where later
 * steps find them. The shared state lives in the shooter's shot parameters (class, request and
 * release phase), in his shot slot and in the registers and root record of his channel 0. The
 * order of calls matters: a style applied early leaves a turn and a launch speed in the registers
 * that the arc check and the launch read later, and the launch starts the flight clock that the
 * release window counts against. Most steps leave quietly when the state they need is absent. At
 * the end, plain accessors read the same style tables by kind, style and entry.
 */
#include "basketball/code/ai/shotscript.h"
#include "basketball/code/ai/pad.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmsteer.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/movetests.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/mvs.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/shotstyle.h"
#include "core/maths.h"

namespace {

constexpr float kFoot = 30.48f;
constexpr float kFeetPerSecondToCm = 30.48f;
constexpr int32_t kDefaultWindowFrames = 6;  // the release window of a script that names none
constexpr int32_t kComputerWindowFrames = 4;
constexpr float kStickToward = 0.5f;
constexpr float kUpUnderStick = 0.75f;
constexpr float kUpUnderNear = 243.84f;
constexpr float kUpUnderCorner = 182.88f;
constexpr float kCourtHalfLength = 1432.56f;
constexpr float kShortHeight = 177.8f, kTallHeight = 228.6f;
constexpr float kCornerDepth = 1005.84f;
constexpr float kCornerLine = 670.56f;
constexpr float kArcRadius = 723.9f;
constexpr float kArcPushPerScale = 23.0f;
constexpr float kArcPushFree = 35.0f;
// Set in the move flags, this bit picks the left-hand row of up-and-under codes (75-78) instead of
// the right-hand one (71-74).
constexpr uint64_t kUpUnderLeftFlag = 0x100000u;

// Headings are 16-bit turns, so a difference has to wrap before it is compared: 0x1000 - 0xF000 is
// -0xE000, which comes out as 0x2000, or 45 degrees the short way round.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Unsigned16(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) & 0xFFFFu); }
// A full turn is 65536 units, so 90 degrees gives 16384. The result is not wrapped; callers that
// store a heading pass the sum through Unsigned16.
inline int32_t DegreesToAngle(float d) { return static_cast<int32_t>(std::lround(d * 65536.0f / 360.0f)); }
inline float AngleToDegrees(int32_t a) { return static_cast<float>(a) * 360.0f / 65536.0f; }

bool IsUser(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex != -1; }
bool Shootout() { return GameType_Is7Sub3() != 0; }
SHOT_PARAMS* P(COURT_ACTOR* a) { return Mvs_GetShotParams(a); }
ANIM_CHANNEL* C0(COURT_ACTOR* a) { return Anm_GetPlayerChannel(a, 0); }

VECTOR4 Basket(const COURT_ACTOR* a)
{
    VECTOR4 b;
    Actor_GetTargetBasketPosition(&b, a);
    return b;
}
VECTOR4 Position(const COURT_ACTOR* a)
{
    VECTOR4 p;
    Actor_GetPosition(a, &p);
    return p;
}
// x goes first, so heading 0 looks along +z, the length of the court, and a quarter turn looks
// along +x. The sin/cos pairs in this code rely on that order.
int32_t HeadingTo(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }
float Distance(const VECTOR4& a, const VECTOR4& b) { return std::hypot(a.x - b.x, a.z - b.z); }
int32_t AngleToBasket(COURT_ACTOR* a) { return HeadingTo(Position(a), Basket(a)); }
// The heading of the court's length axis toward the attacked basket.
int32_t AttackAxis(const COURT_ACTOR* a) { return Actor_GetAttackDirection(a) >= 0 ? 0 : 0x8000; }

int32_t StickAngle(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
float StickMagnitude(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }

bool Handed(const COURT_ACTOR* a) { return Mvs_IsHandedPlayer(a) != 0; }

// Gives null when there are no tables or the player's index falls outside them, so callers need
// only the one null test.
const SHOT_SIGNATURE_STYLE* Signature(const COURT_ACTOR* a)
{
    const SHOT_STYLE_TABLES* t = ShotStyle_GetTables();
    const int32_t i = Mvs_GetSignatureStyleIndex(a);
    if (t == nullptr || t->signatureStyles == nullptr || i < 0 || i >= t->signatureStyleCount) return nullptr;
    return &t->signatureStyles[i];
}

// A foot bone's floor point at the takeoff as the clip predicts it from the set-up token.
VECTOR4 PredictedFoot(COURT_ACTOR* a, const ANM_CLIP* clip, int32_t bone, float t33, float t36, int32_t turn)
{
    // Only the foot's travel between the two clip times is used, scaled to the player's size,
    // turned to the heading and added to where he stands now. With a turn of 0x4000 the sine is 1
    // and the cosine 0, so 10 cm forward in the clip becomes 10 cm along +x.
    VECTOR4 at36, at33;
    Anm_GetClipBonePosition(&at36, clip, bone, t36);
    Anm_GetClipBonePosition(&at33, clip, bone, t33);
    const float dx = (at36.x - at33.x) * a->scale, dz = (at36.z - at33.z) * a->scale;
    const float angle = static_cast<float>(turn) * 6.28318530718f / 65536.0f;
    const float s = std::sin(angle), c = std::cos(angle);
    VECTOR4 p = Position(a);
    p.x += dx * c + dz * s;
    p.z += dz * c - dx * s;
    p.y = 0.0f;
    return p;
}

}  // namespace

int32_t Mvs_ScriptFakeIfReleasedEarly(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    SHOT_PARAMS* p = P(actor);
    if (p == nullptr || Shootout() || Game_GetPhase() == PHASE_FREE_THROW) return 0;
    // Either condition is enough: the button was let go early, or the request came from the stick.
    if (p->shotClass != SHOT_CLASS_RELEASED_EARLY && p->shotRequest != SHOT_REQUEST_STICK) return 0;
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_ClearRecentMark(actor);
    Mvs_StartJumpshotFake(actor);
    return 1;
}

int32_t Mvs_ScriptMarkAutoRelease(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    if (!Shootout()) (void)Ball_IsShotInFlight();
    // Mvs_MarkShotChannel looks for this bit and does nothing on a channel without it, so this
    // step has to run first.
    if (ANIM_CHANNEL* c = C0(actor)) c->userBits |= 0x200u;
    return 1;
}

int32_t Mvs_ScriptCheckReleaseWindow(COURT_ACTOR* actor, int32_t frames, int32_t, int32_t)
{
    SHOT_PARAMS* p = P(actor);
    ANIM_CHANNEL* c = C0(actor);
    if (p == nullptr || c == nullptr) return 0;
    // An early release passes at once and leaves the release phase as it is.
    if (p->shotClass == SHOT_CLASS_RELEASED_EARLY) return 1;
    const ANIM_ROOT_RECORD* r = c->rootRecord;
    // The time left in the air, from the clock and duration that Mvs_ScriptSetAirborneLaunch sets.
    // Without a root record it counts as 0, which opens the window immediately.
    const float remaining = r != nullptr ? r->airborneDuration - r->airborneClock : 0.0f;
    const int32_t n = frames < 1 ? kDefaultWindowFrames : frames;
    // The window opens n frames of 1/60 s before landing, 0.1 s for the default six. A computer
    // player's opens with at least four frames left: asked for 2, a person waits until 1/30 s
    // remains and a computer player only until 1/15 s. A shot already released in the air doesn't
    // wait at all.
    if (static_cast<float>(n) / 60.0f >= remaining ||
        (!IsUser(actor) && remaining <= static_cast<float>(kComputerWindowFrames) / 60.0f) ||
        p->releasePhase == SHOT_PHASE_RELEASED_IN_AIR) {
        p->releasePhase = SHOT_PHASE_WINDOW;
        return 1;
    }
    return 0;
}

int32_t Mvs_ScriptIsStickTowardBasket(COURT_ACTOR* actor, int32_t degrees, int32_t flag, int32_t)
{
    SHOT_PARAMS* p = P(actor);
    if (p == nullptr || Shootout() || StickMagnitude(actor) < kStickToward) return 0;
    // The angle between stick and basket without its sign, 0 to 180 degrees, so left and right
    // count alike. A non-zero flag turns the test round: the stick must then point at least that
    // far away from the basket.
    const float d = std::fabs(AngleToDegrees(Signed16(StickAngle(actor) - AngleToBasket(actor))));
    const bool meets = flag != 0 ? d >= static_cast<float>(degrees) : d <= static_cast<float>(degrees);
    if (!meets) return 0;
    // The test has a side effect: when it holds, the shot becomes a fade, so a script can't ask
    // the question without changing the class.
    p->shotClass = SHOT_CLASS_FADE;
    return 1;
}

int32_t Mvs_ScriptIsDefenderInSector(COURT_ACTOR* actor, int32_t feet, int32_t mask, int32_t reference)
{
    if (actor->team == nullptr || actor->team->opponent == nullptr) return 0;
    int32_t ref;
    // Picks the heading the sectors are counted from. Numbers not listed fall back to the way the
    // body faces, as do the ball holder's case when nobody holds the ball and the velocity case
    // without a root record.
    switch (reference) {
    case 1: ref = StickAngle(actor); break;
    case 2: ref = PlayerMotion_GetSlot(actor) != nullptr ? PlayerMotion_GetSlot(actor)->facingHeading : 0; break;
    case 3: ref = PlayerMotion_GetSlot(actor) != nullptr ? PlayerMotion_GetSlot(actor)->wantedHeading : 0; break;
    case 4: {
        const ANIM_ROOT_RECORD* r = C0(actor) != nullptr ? C0(actor)->rootRecord : nullptr;
        // The direction he is actually travelling, which can differ from the way he faces.
        ref = r != nullptr ? Math_Atan2ToAngle(r->velocityX, r->velocityZ) : Anm_GetActorFacing(actor);
        break;
    }
    case 5:
    case 9: ref = AngleToBasket(actor); break;
    case 6: ref = Actor_GetAngleToBall(actor); break;
    case 8: {
        COURT_ACTOR* holder = Ball_GetHolderPlayer();
        ref = holder != nullptr ? Actor_GetAngleToActor(actor, holder) : Anm_GetActorFacing(actor);
        break;
    }
    default: ref = Anm_GetActorFacing(actor); break;
    }
    const VECTOR4 me = Position(actor);
    uint32_t bits = 0;
    int32_t guard = 0;
    // The count stops the walk after 16 players, so a damaged list that runs in a circle can't
    // hang the game.
    for (COURT_ACTOR* o = actor->team->opponent->onCourt; o != nullptr && guard < 16; o = Actor_NextSameSide(o), ++guard) {
        const VECTOR4 q = Position(o);
        bits |= 1u << Mvs_GetRelativeOctant(static_cast<ANGLE16>(ref), static_cast<ANGLE16>(HeadingTo(me, q)));
        if (Distance(me, q) <= static_cast<float>(feet) * kFoot && (bits & static_cast<uint32_t>(mask)) != 0) return 1;
    }
    return 0;
}

int32_t Mvs_ScriptIsNearBasketSector(COURT_ACTOR* actor, int32_t feet, int32_t mask, int32_t flag)
{
    VECTOR4 b = Basket(actor);
    // The court is centred on the origin, so changing the sign of z moves the point to the same
    // place at the other end.
    if (flag != 0) b.z = -b.z;
    const VECTOR4 me = Position(actor);
    if (Distance(me, b) > static_cast<float>(feet) * kFoot) return 0;
    // Bit n of the mask stands for octant n around his facing; a mask of 0x3 accepts octants 0 and
    // 1.
    const int32_t octant = Mvs_GetRelativeOctant(Anm_GetActorFacing(actor), static_cast<ANGLE16>(HeadingTo(me, b)));
    return ((1u << octant) & static_cast<uint32_t>(mask)) != 0 ? 1 : 0;
}

int32_t Mvs_ScriptIsOnAttackSide(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    // x runs across the court, so this is a sideways test. With attack direction 1 it holds for x
    // of 0 or more, with -1 for x below 0.
    return (Position(actor).x < 0.0f) == (Actor_GetAttackDirection(actor) < 1) ? 1 : 0;
}

int32_t Mvs_ScriptSetShotClass(COURT_ACTOR* actor, int32_t type, int32_t, int32_t)
{
    SHOT_PARAMS* p = P(actor);
    if (p == nullptr || DrillChal_IsActive()) return 0;
    // Once the class is SHOT_CLASS_POST_B, types 0, 1 and 3 leave it alone; only types 2 and 4
    // still write it. The call returns 1 even when the class was kept or the type is unknown, and
    // 0 only without parameters or during a drill challenge.
    const bool keepPost = p->shotClass == SHOT_CLASS_POST_B;
    switch (type) {
    case 0: if (!keepPost) p->shotClass = SHOT_CLASS_FADE; break;
    case 1: if (!keepPost) p->shotClass = SHOT_CLASS_STEP; break;
    case 3: if (!keepPost) p->shotClass = SHOT_CLASS_SCRIPTED; break;
    case 2: p->shotClass = SHOT_CLASS_POST_A; break;
    case 4: p->shotClass = SHOT_CLASS_POST_B; break;
    default: break;
    }
    return 1;
}

int32_t Mvs_ScriptSetAirborneLaunch(COURT_ACTOR* actor, int32_t type, int32_t flag, int32_t)
{
    ANIM_CHANNEL* c = C0(actor);
    if (c == nullptr || c->rootRecord == nullptr) return 0;
    ANIM_ROOT_RECORD* r = c->rootRecord;
    const PLAYER_RECORD* player = Actor_GetRosterPlayer(actor);
    // A player without a roster record counts as the shortest, and heights beyond the limits are
    // held to them, which keeps the fraction below within 0 to 1.
    const float height = Math_ClampFloat(player != nullptr ? player->height : kShortHeight, kShortHeight, kTallHeight);
    // Taller players leave the floor more slowly. At 203.2 cm the fraction is 0.5, which gives
    // 10.0 for type 0 and about 8.86 for type 1.
    const float d = (height - kShortHeight) / (kTallHeight - kShortHeight);
    switch (type) {
    case 0: r->velocityY = 11.0f - 2.0f * d; break;
    case 1: r->velocityY = 9.84252f - 1.968504f * d; break;
    case 2: {
        // A jump in the stick's direction: the sideways speed is 5 whatever the height of the
        // player or the push on the stick.
        const float a = static_cast<float>(StickAngle(actor)) * 6.28318530718f / 65536.0f;
        r->velocityY = 10.0f;
        r->velocityX = 5.0f * std::sin(a);
        r->velocityZ = 5.0f * std::cos(a);
        break;
    }
    case 3: {
        // The same launch as type 2, but aimed from his facing plus an offset in degrees that the
        // script left in float register 5.
        const int32_t h = Anm_GetActorFacing(actor) + DegreesToAngle(c->floatRegisters[5]);
        const float a = static_cast<float>(Unsigned16(h)) * 6.28318530718f / 65536.0f;
        r->velocityY = 10.0f;
        r->velocityX = 5.0f * std::sin(a);
        r->velocityZ = 5.0f * std::cos(a);
        break;
    }
    default: break;
    }
    const ANM_CLIP* clip = Anm_GetChannelClip(c);
    // Token 36 marks the takeoff. A clip without it leaves the sample height as it was.
    const float t36 = Mvs_GetClipTokenTime(clip, 36);
    if (t36 > 0.0f) r->rootSampleHeight = actor->scale * Anm_GetClipRootHeight(clip, t36);
    // Replaces the upward speed chosen above with float register 6, where
    // Mvs_ScriptApplySignatureStyle puts the style's own value. The sideways speeds stay.
    if (flag != 0) r->velocityY = c->floatRegisters[6];
    r->airborneClock = 0.0f;
    // Asked for last, once the speed and sample height on the root record are final.
    // Mvs_ScriptCheckReleaseWindow measures its window against this duration.
    r->airborneDuration = AniScript_FlightTime(actor, c);
    c->modeFlags |= ANIM_MODE_AIRBORNE;
    return 1;
}

int32_t Mvs_GetUpAndUnderCode(COURT_ACTOR* actor, int32_t flag)
{
    SHOT_PARAMS* p = P(actor);
    int32_t code = p != nullptr ? p->shotRequest : 0;
    // A person's right-hand stick choice overrides the stored request only while his control state
    // bits are clear and the caller passes no flag. Otherwise, or with the stick pushed less than
    // three quarters, the stored request goes on to the court checks.
    if (IsUser(actor) && actor->control->stateBits == 0 && flag == 0) {
        const int32_t controller = actor->control->controllerIndex;
        if (Pad_GetActionStickMagnitude(controller, 5) >= kUpUnderStick) {
            const int32_t q = Mvs_GetRelativeQuadrant(static_cast<ANGLE16>(AngleToBasket(actor)),
                                                      static_cast<ANGLE16>(Pad_GetActionStickWorldAngle(controller, 5)));
            // Indexed by the stick's quadrant relative to the basket. Quadrant 2 gives 71 from the
            // right and 75 from the left; quadrant 0 gives 74 or 78, the two codes the court
            // checks below fall back on.
            constexpr int32_t kRight[4] = {74, 73, 71, 72};
            constexpr int32_t kLeft[4] = {78, 77, 75, 76};
            const bool left = actor->moveState != nullptr && (actor->moveState->moveFlags & kUpUnderLeftFlag) != 0;
            code = left ? kLeft[q & 3] : kRight[q & 3];
        }
    }
    const VECTOR4 me = Position(actor);
    // Within 8 ft of the basket for a player of scale 1; a bigger player counts as near from
    // farther out.
    const bool near = actor->scale * kUpUnderNear > Distance(me, Basket(actor));
    // Measures only the gap to the baseline: at scale 1 it holds once z is more than 1249.68 cm
    // from half court, wherever he stands across the floor.
    const bool cornered = actor->scale * kUpUnderCorner > kCourtHalfLength - std::fabs(me.z);
    // The shooter's side of the court as his attack direction sees it.
    const bool rightSide = me.x * static_cast<float>(Actor_GetAttackDirection(actor)) < 0.0f;
    // Swaps a step that has no room for the one that needs none: 71-73 become 74 and 75-77 become
    // 78. The conditions differ by code: 71 and 75 look only at nearness, while 77 needs all three
    // to hold. A player near the basket with code 73 ends on 74. Any other code passes through
    // unchanged.
    switch (code) {
    case 71: if (near) code = 74; break;
    case 72: if (cornered && rightSide) code = 74; break;
    case 73: if ((cornered && !rightSide) || near) code = 74; break;
    case 76: if (near || cornered) code = 78; break;
    case 75: if (near) code = 78; break;
    case 77: if (cornered && !rightSide && near) code = 78; break;
    default: break;
    }
    return code;
}

int32_t Mvs_ScriptChooseUpAndUnder(COURT_ACTOR* actor, int32_t flag, int32_t, int32_t)
{
    // In order of request code, so the code less the first one is the index. Reordering the names
    // would play the wrong step.
    static const char* const kClips[8] = {
        "postup_upunder_from_right_f", "postup_upunder_from_right_r", "postup_upunder_from_right_l",
        "postup_upunder_from_right_b", "postup_upunder_from_left_f",  "postup_upunder_from_left_r",
        "postup_upunder_from_left_l",  "postup_upunder_from_left_b",
    };
    const int32_t code = Mvs_GetUpAndUnderCode(actor, flag);
    // Any other code, such as 0 for a player without shot parameters, starts nothing and lets the
    // running script go on. The return value is 0 either way, so a script can't tell from it
    // whether a step began.
    if (code >= SHOT_REQUEST_UP_UNDER_FIRST && code <= SHOT_REQUEST_UP_UNDER_LAST)
        Anm_StartScript(actor, PlayerMotion_ResolveScriptRow(kClips[code - SHOT_REQUEST_UP_UNDER_FIRST]), 0);
    return 0;
}

int32_t Mvs_ScriptDisableReleaseTiming(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    if (SHOT_SLOT* s = Mvs_GetShotSlot(actor)) s->releaseTiming = 0;
    return 1;
}

int32_t Mvs_ScriptSetDriftCorrection(COURT_ACTOR* actor, int32_t flag, int32_t, int32_t)
{
    if (SHOT_SLOT* s = Mvs_GetShotSlot(actor)) s->driftCorrection = flag != 0 ? 1 : 0;
    return 1;
}

int32_t Mvs_ScriptTestBasketSide(COURT_ACTOR* actor, int32_t degrees, int32_t type, int32_t)
{
    // Signed degrees from his facing to the basket, so that the sides can be told apart.
    const float d = AngleToDegrees(Signed16(AngleToBasket(actor) - Anm_GetActorFacing(actor)));
    const float a = static_cast<float>(degrees);
    const bool handed = Handed(actor);
    switch (type) {
    // Types 1 and 2 are mirror images by hand. With 30 degrees and the basket at +45, type 1 fails
    // for a handed player (45 is not below 30) and holds for the other (45 is above -30); type 2
    // gives the opposite answers.
    case 1: return (handed ? d < a : -a < d) ? 1 : 0;
    case 2: return (!handed ? d < a : -a < d) ? 1 : 0;
    default: return d < -a || (0.0f < d && d < a) ? 1 : 0;
    }
}

int32_t Mvs_MarkShotChannel(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    ANIM_CHANNEL* c = C0(actor);
    // Needs the mark from Mvs_ScriptMarkAutoRelease and a clip on the channel. The return value is
    // 1 even when nothing was marked.
    if (c != nullptr && (c->userBits & 0x200u) != 0 && Anm_GetChannelClip(c) != nullptr) c->userBits |= 0x1u;
    return 1;
}

int32_t Mvs_ScriptApplySignatureStyle(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    ANIM_CHANNEL* c = C0(actor);
    const SHOT_SIGNATURE_STYLE* s = Signature(actor);
    const bool handed = Handed(actor);
    // A style with no clip for his hand would leave the shot nothing to play: the jumper keeps its own.
    if (c == nullptr || s == nullptr || (handed ? s->clipA : s->clipB) == nullptr) return 1;
    // Mvs_ScriptKeepBehindArc reads this register as degrees of turn when it predicts the feet, so
    // the style has to be applied before that step.
    c->intRegisters[3] = handed ? s->turnA : s->turnB;
    c->directClip = const_cast<ANM_CLIP*>(handed ? s->clipA : s->clipB);
    // Cleared along with setting the clip, so the channel is not left holding a variant set beside
    // the style's own clip.
    c->directVariantSet = nullptr;
    c->baseRate = s->speed;
    // The upward speed that Mvs_ScriptSetAirborneLaunch takes when called with a non-zero flag.
    c->floatRegisters[6] = s->floatWord;
    c->intRegisters[6] = s->intWord;
    if (SHOT_SLOT* slot = Mvs_GetShotSlot(actor)) slot->quickRelease = s->quickRelease;
    return 1;
}

int32_t Mvs_ScriptTestRequestSide(COURT_ACTOR* actor, int32_t mask, int32_t, int32_t)
{
    const SHOT_PARAMS* p = P(actor);
    const uint32_t m = static_cast<uint32_t>(mask);
    // Each group of requests answers to its own bits, and one shared bit is enough: request 23
    // passes with mask 0x4, as 0xE contains it, while request 24 does not. Missing shot parameters
    // count as request 0, which fails.
    switch (p != nullptr ? p->shotRequest : 0) {
    case 21: case 22: case 27: return (m & 0x10u) != 0 ? 1 : 0;
    case 23: case 28: return (m & 0xEu) != 0 ? 1 : 0;
    case 24: case 29: return (m & 0xE0u) != 0 ? 1 : 0;
    case 30: return (m & 0x1u) != 0 ? 1 : 0;
    default: return 0;
    }
}

int32_t Mvs_ScriptSetHeadingByBasketAngle(COURT_ACTOR* actor, int32_t base, int32_t span, int32_t degrees)
{
    ANIM_CHANNEL* c = C0(actor);
    if (c == nullptr) return 0;
    // How far the line to the basket swings off the court's long axis, the same for both
    // sidelines.
    int32_t f = std::abs(Signed16(AngleToBasket(actor) - AttackAxis(actor)));
    // The negated angle lies at or below 0, so for a start angle of 0 or more the clamp below
    // brings it to the start and the base value is used alone.
    if ((c->modeFlags & ANIM_MODE_CONDITION) != 0) f = -f;
    const int32_t cmin = DegreesToAngle(static_cast<float>(degrees));
    const int32_t room = 0x4000 - cmin;
    // A span that starts at or past a quarter turn has no room: the base alone.
    if (room <= 0) {
        c->intRegisters[3] = base;
        return 0;
    }
    const int32_t held = std::min(std::max(f, cmin), 0x4000);
    // Runs in a straight line from base at the start angle to base + span at a quarter turn. With
    // base 10, span 40 and degrees 30, a basket 60 degrees off the axis is halfway, giving 30. The
    // product is taken in 64 bits so that a large span can't overflow.
    c->intRegisters[3] = base + static_cast<int32_t>(static_cast<int64_t>(span) * (held - cmin) / room);
    return 0;
}

int32_t Mvs_ScriptClampRootHeading(COURT_ACTOR* actor, int32_t low, int32_t high, int32_t)
{
    ANIM_CHANNEL* c = C0(actor);
    if (c == nullptr || c->rootRecord == nullptr) return 0;
    float lo = static_cast<float>(low), hi = static_cast<float>(high);
    if ((c->modeFlags & ANIM_MODE_CONDITION) != 0) {
        // Mirrored limits must also change places, or the lower would exceed the upper: 10 to 60
        // becomes -60 to -10.
        lo = -static_cast<float>(high);
        hi = -static_cast<float>(low);
    }
    // The facing is clamped relative to the attack axis, so one pair of limits serves both ends.
    // With limits of -30 and 30 and an axis of 0x8000, a player 45 degrees past the axis is set to
    // 0x8000 + 5461.
    const float h = Math_ClampFloat(AngleToDegrees(Signed16(Anm_GetActorFacing(actor) - AttackAxis(actor))), lo, hi);
    c->rootRecord->faceAngle = Unsigned16(AttackAxis(actor) + DegreesToAngle(h));
    return 0;
}

int32_t Mvs_ScriptKeepBehindArc(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    ANIM_CHANNEL* c = C0(actor);
    SHOT_PARAMS* p = P(actor);
    // With a script row waiting to start, the current clip is about to give way, so its takeoff is
    // not predicted.
    if (c == nullptr || p == nullptr || c->pendingRow != ANIM_ROW_NONE) return 1;
    const ANM_CLIP* clip = Anm_GetChannelClip(c);
    const float t33raw = Mvs_GetClipTokenTime(clip, 33), t36raw = Mvs_GetClipTokenTime(clip, 36);
    // A negative time means the clip lacks the token. Token 33 then counts as the start, and token
    // 36 as the same moment as 33, which predicts no foot travel.
    const float t33 = t33raw < 0.0f ? 0.0f : t33raw;
    const float t36 = t36raw < 0.0f ? t33 : t36raw;
    const int32_t turn = DegreesToAngle(static_cast<float>(c->intRegisters[3])) + AngleToBasket(actor);
    const VECTOR4 a = PredictedFoot(actor, clip, ACTOR_JOINT_FOOT_A, t33, t36, turn);
    const VECTOR4 b = PredictedFoot(actor, clip, ACTOR_JOINT_FOOT_B, t33, t36, turn);
    const VECTOR4 foot = a.z > b.z ? a : b;
    const float dir = static_cast<float>(Actor_GetAttackDirection(actor));
    float h, px = 0.0f, pz = 0.0f;
    // Near the baseline the three-point line runs straight, so the gap is measured across the
    // court and the push goes toward the nearer sideline. Farther out it is measured from the
    // basket, and the push goes along the radius.
    if (dir * foot.z > kCornerDepth) {
        h = kCornerLine - std::fabs(foot.x);
        px = foot.x >= 0.0f ? 1.0f : -1.0f;
    } else {
        const VECTOR4 basket = Basket(actor);
        const float dx = foot.x - basket.x, dz = foot.z - basket.z, len = std::hypot(dx, dz);
        // Positive while the foot is inside the arc, negative behind it.
        h = kArcRadius - len;
        // A foot exactly under the basket has no direction to be pushed in; leaving it zero avoids
        // dividing by 0.
        if (len > 0.0f) {
            px = dx / len;
            pz = dz / len;
        }
    }
    // The push covers the gap plus 23 cm times his scale, so a foot barely behind the line is
    // moved as well.
    const float l = actor->scale * kArcPushPerScale + h;
    // Short pushes are made for anyone: in the corner at scale 1, a foot 665 cm out needs 5.56 +
    // 23 = 28.56 cm. At 650 cm it needs 43.56, past the limit of 35, and is moved only if he is on
    // offence and the zone test holds.
    if (l > 0.0f && (l < kArcPushFree || (Player_IsOnOffense(actor) && Court_AreAllInZone(actor)))) {
        // The last two values are the time of token 33 and the point halfway from there to token
        // 36, ahead of the takeoff.
        p->rootOffsetWindow = MOVE_ROOT_WINDOW{l * px, l * pz, 0.0f, t33, 0.5f * (t33 + t36)};
    }
    // Released whether or not a push was needed, but not on the early return above.
    if (PLAYER_MOTION_STATE* m = PlayerMotion_GetSlot(actor)) m->scriptLock = 0;
    return 1;
}

// ---- Shot style accessors ----

int32_t Mvs_GetStyleEntryCount(int32_t kind, int32_t style)
{
    // These two counts are fixed and returned without looking at the style, so a count above 0
    // doesn't prove that the style exists; Mvs_GetStyleEntryClip checks that itself.
    if (kind == 0) return 1;
    if (kind == 1) return 4;
    const SHOT_STYLE_TABLES* t = ShotStyle_GetTables();
    if (t == nullptr || t->releaseStyles == nullptr || style < 0 || style >= t->releaseStyleCount) return 0;
    // Counts up to the first entry without a clip, six at most. Clips after a gap are not reached.
    int32_t n = 0;
    while (n < 6 && t->releaseStyles[style].entries[n].clip != nullptr) ++n;
    return n;
}

const ANM_CLIP* Mvs_GetStyleEntryClip(int32_t kind, int32_t style, int32_t which, int32_t index)
{
    const SHOT_STYLE_TABLES* t = ShotStyle_GetTables();
    if (t == nullptr || index < 0 || index >= Mvs_GetStyleEntryCount(kind, style)) return nullptr;
    if (kind == 0) {
        if (t->signatureStyles == nullptr || style < 0 || style >= t->signatureStyleCount) return nullptr;
        return which == 0 ? t->signatureStyles[style].clipA : t->signatureStyles[style].clipB;
    }
    if (kind == 1) {
        if (t->postStyles == nullptr || style < 0 || style >= t->postStyleCount) return nullptr;
        const SHOT_POST_ENTRY& e = t->postStyles[style].entries[index];
        return which == 0 ? e.clip : e.clipMirrored;
    }
    // Needs no checks of its own: the count is 0 when the release table is absent or the style is
    // out of range, so the index test at the top has already returned.
    return t->releaseStyles[style].entries[index].clip;
}

void Mvs_GetStyleEntryTiming(int32_t kind, int32_t style, int32_t index, float* start, float* speed)
{
    // Release styles and styles out of range keep these values: start at 0, normal speed.
    float s = 0.0f, v = 1.0f;
    const SHOT_STYLE_TABLES* t = ShotStyle_GetTables();
    if (t != nullptr && kind == 0 && t->signatureStyles != nullptr && style >= 0 && style < t->signatureStyleCount) {
        const SHOT_SIGNATURE_STYLE& g = t->signatureStyles[style];
        // Token 33 is read from clipA whichever hand the player uses; a clip without the token
        // starts at 0.
        const float t33 = Mvs_GetClipTokenTime(g.clipA, 33);
        s = t33 < 0.0f ? 0.0f : t33;
        v = g.speed;
    } else if (t != nullptr && kind == 1 && t->postStyles != nullptr && style >= 0 && style < t->postStyleCount &&
               index >= 0 && index < 4) {
        const SHOT_POST_ENTRY& e = t->postStyles[style].entries[index];
        s = e.timing2;
        v = e.speed;
    }
    if (start != nullptr) *start = s;
    if (speed != nullptr) *speed = v;
}
