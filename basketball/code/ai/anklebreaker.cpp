/*
 * Runs a paired dribble move: the ball handler plays a gesture clip and a nearby defender may be
 * pulled into a stumble that follows it. The handler's start maps his requested mode through a
 * gesture table to a clip or script. His update buffers later requests and, once the move is armed
 * and the clip reaches its window, puts the nearest defender into the stumble move. Both moves
 * share one global state record, so the code handles one pair at a time, and the stumble goes back
 * to standing when the handler's move is over. Clips come from name tables that must be bound to
 * an animation package first; until then gestures fall back to scripts. The draw functions only
 * roll the chances or set flags in that record.
 */
#include "basketball/code/ai/anklebreaker.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/syncmove.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "basketball/code/ai/ballevents.h"
#include "core/maths.h"

// The address of this descriptor identifies the stumble: InBrokenMove compares against it so that
// a defender already stumbling isn't caught again.
const MOVE_DESCRIPTOR MoveDesc_AnkleBroken = {static_cast<uint32_t>(ANKLE_KIND) << MOVE_KIND_SHIFT, Mvs_AnkleBrokenStart,
                                              Mvs_AnkleBrokenUpdate, Mvs_DefaultAnimOver, Mvs_AnkleBrokenEnd};
// The stumble's update compares the handler's current move with this address, so the pair holds
// only while the handler is still in this very move.
const MOVE_DESCRIPTOR MoveDesc_AnkleBreaker = {static_cast<uint32_t>(ANKLE_KIND) << MOVE_KIND_SHIFT,
                                               Mvs_AnkleBreakerStartFunction, Mvs_AnkleBreakerUpdate,
                                               Mvs_AnkleBreakerAnimOver, Mvs_AnkleBreakerEnd};

namespace {

// Chances by skill level 0-4.
constexpr float kChanceA[ANKLE_SKILL_LEVELS] = {0.0f, 0.2f, 0.5f, 0.6f, 0.6f};
// Levels 0 to 4 index these tables directly. At level 0 this one and kChanceA are zero, so of the
// draws here only the fall can still succeed.
constexpr float kChanceB[ANKLE_SKILL_LEVELS] = {0.0f, 0.05f, 0.1f, 0.15f, 0.15f};
constexpr float kChanceC[ANKLE_SKILL_LEVELS] = {0.02f, 0.04f, 0.06f, 0.08f, 0.08f};
static_assert(sizeof(kChanceA) / sizeof(kChanceA[0]) == ANKLE_SKILL_LEVELS);
static_assert(sizeof(kChanceB) / sizeof(kChanceB[0]) == ANKLE_SKILL_LEVELS);
static_assert(sizeof(kChanceC) / sizeof(kChanceC[0]) == ANKLE_SKILL_LEVELS);
// x: the defender's slot 10 less the handler's slot 6.
constexpr RESPONSE_CURVE kRatingCurve = {-30.0f, 0.0f, 30.0f, 1.0f, 0.6f, 0.1f};
// x: the dribble context's heading difference in degrees after the move.
constexpr RESPONSE_CURVE kResumeSpeedCurve = {0.0f, 30.0f, 50.0f, 1.0f, 0.4f, 0.1f};

constexpr uint32_t kDrawSector = 16;  // the octant ahead
// In feet, as the sector search takes it, while the other distances here are in centimetres.
constexpr float kDrawRadiusFeet = 6.0f;
constexpr int32_t kDrawHeading = 9;  // toward the attacked basket
// Centimetres past the centre line, 8 feet.
constexpr float kPastHalfCourt = 243.84f;
constexpr uint32_t kControlFlagPressing = 0x20;
constexpr float kPressingBonus = 1.2f;
constexpr int32_t kDrawBTopRating = 74;
constexpr int32_t kButtonA = 13;
constexpr int32_t kButtonB = 14;
constexpr float kFastDribble = 152.4f;  // 5 feet a second
// Flat distance from the clip's defender spot within which a defender is caught, 3.5 feet.
constexpr float kCatchReach = 106.68f;
constexpr float kDefaultPartnerAhead = 60.96f;
// Seconds of nearly full stick, added up over the whole stumble, before the defender gets free.
constexpr float kStumbleBreakOff = 0.4f;
constexpr float kBreakOffStick = 0.9f;
// Longest age in seconds at which a buffered request still counts when the clip ends.
constexpr float kChainWindow = 2.0f;
constexpr float kBlend = 0.2f;
constexpr int32_t kModeNone = 0;
constexpr int32_t kModeHandOff = 107;
constexpr int32_t kFirstGesture = 42;
constexpr int32_t kLastGesture = 56;
constexpr int32_t kLineOfStart = 1994;
// Position k in this table and the next is also the style entry's index, so the two must keep the
// order of ANKLE_STYLE::moves.
constexpr int32_t kStyleClipRows[ANKLE_STYLE_MOVES] = {285, 286, 288, 290, 292, 294, 296, 298};
constexpr int32_t kStyleClipCodes[ANKLE_STYLE_MOVES] = {1, 1, 2, 2, 2, 5, 6, 4};
static_assert(sizeof(kStyleClipRows) / sizeof(kStyleClipRows[0]) == ANKLE_STYLE_MOVES);
static_assert(sizeof(kStyleClipCodes) / sizeof(kStyleClipCodes[0]) == ANKLE_STYLE_MOVES);
struct ROW_CODE {
    int32_t row;
    int32_t code;
};
// Rows that report an event code but have no style clip to swap in.
constexpr ROW_CODE kReportRows[4] = {{306, 8}, {305, 3}, {300, 3}, {301, 3}};

// What each dribble gesture (modes 42-56) plays: a style entry when the handler runs, else the
// clip row's script; a generic row instead of both; whether it arms the catch of a defender.
struct GESTURE_ROW {
    // Needs a fast dribble and an entry not flagged unused; otherwise the script of clipRow plays
    // alone.
    int32_t entry;    // style entry, -1 none
    // Used even when a clip is found: the script is started with that clip put in.
    int32_t clipRow;  // name-table row of the script
    // Wins over entry and ignores the dribble speed.
    int32_t generic;  // generic row, -1 none
    // Nonzero sets the armed flag; zero leaves it alone, so a script's own arming survives.
    int32_t arms;
};
// Indexed by mode less 42, so mode 45 reads the fourth row. The assert below checks the number of
// rows, not their order.
constexpr GESTURE_ROW kGestures[kLastGesture - kFirstGesture + 1] = {
    {0, 287, -1, 0},   // 42 toward the ball hand: the crossover
    {1, 287, -1, 0},   // 43
    {0, 287, -1, 0},   // 44 toward the ball hand
    {4, 293, -1, 0},   // 45
    {2, 289, -1, 0},   // 46
    {7, 299, -1, 0},   // 47
    {5, 295, -1, 0},   // 48
    {6, 297, -1, 0},   // 49
    {-1, 306, -1, 0},  // 50
    {-1, 287, 1, 1},   // 51
    {-1, 287, 0, 0},   // 52
    {-1, 301, -1, 0},  // 53
    {-1, 302, -1, 1},  // 54
    {-1, 303, -1, 1},  // 55
    {-1, 304, -1, 1},  // 56
};
static_assert(sizeof(kGestures) / sizeof(kGestures[0]) == kLastGesture - kFirstGesture + 1);
// Stands in for every mode outside 42 to 56, so the lookup never indexes past the table.
constexpr GESTURE_ROW kOtherGesture = {1, 287, -1, 0};

constexpr int32_t kGenericEntries = 2;  // right-hand side, left-hand side
constexpr int32_t kNameLength = 28;

// The entries hold pointers into this object's own name and entry arrays, so it must stay the
// single instance in place: a copy would still point into the original.
struct ANKLE_MODULE {
    ANKLE_BREAKER_STATE state;
    ANKLE_STYLE styles[ANKLE_STYLES];
    ANKLE_STYLE_MOVE genericEntries[ANKLE_GENERIC_ROWS][kGenericEntries];
    ANKLE_GENERIC_ROW generic[ANKLE_GENERIC_ROWS];
    char styleNames[ANKLE_STYLES][ANKLE_STYLE_MOVES][2][kNameLength];
    char genericNames[ANKLE_GENERIC_ROWS][kGenericEntries][2][kNameLength];

    ANKLE_MODULE() : state{}
    {
        // Placeholder names and tuning of the authored styles (animation data, bound by name).
        for (int32_t s = 0; s < ANKLE_STYLES; ++s) {
            ANKLE_STYLE& st = styles[s];
            // Style 0 is open from a value of 0; style 1 needs 42.5, style 2 needs 45, and each
            // later one 2.5 more.
            st.threshold = s == 0 ? 0.0f : 40.0f + 2.5f * static_cast<float>(s);
            for (int32_t e = 0; e < ANKLE_STYLE_MOVES; ++e) {
                ANKLE_STYLE_MOVE& m = st.moves[e];
                m = ANKLE_STYLE_MOVE{};
                m.value = st.threshold + 2.0f * static_cast<float>(e);
                // Degrees to 65536ths of a full turn: entry 0 turns 15 degrees, which is 2731, and
                // entry 3 turns 30, which is 5461. The second slot holds the same turn the other
                // way, and the side picks between them.
                const int32_t turn = static_cast<int32_t>(std::lround((15.0f + 5.0f * static_cast<float>(e)) * 65536.0f / 360.0f));
                m.turns[0] = turn;
                m.turns[1] = -turn;
                m.start = 0.0f;
                m.end = 0.0f;  // the clip's end
                m.rate = s < 12 ? 1.0f : 1.05f;
                // Entry 3 is no gesture's; the hesitations keep the runner's stride.
                m.flags = ANKLE_MOVE_SETS | (e == 3 ? ANKLE_MOVE_UNUSED : 0u) | (e == 5 || e == 6 ? ANKLE_MOVE_STRIDE : 0u);
                for (int32_t h = 0; h < 2; ++h) {
                    Name(styleNames[s][e][h], "ankle_s", s, e, h);
                    m.names[h] = styleNames[s][e][h];
                }
            }
        }
        for (int32_t g = 0; g < ANKLE_GENERIC_ROWS; ++g) {
            for (int32_t e = 0; e < kGenericEntries; ++e) {
                ANKLE_STYLE_MOVE& m = genericEntries[g][e];
                m = ANKLE_STYLE_MOVE{};
                m.rate = 1.0f;
                m.flags = ANKLE_MOVE_SETS | (e == 1 ? ANKLE_MOVE_MIRRORED : 0u);
                for (int32_t h = 0; h < 2; ++h) {
                    Name(genericNames[g][e][h], "ankle_g", g, e, h);
                    m.names[h] = genericNames[g][e][h];
                }
            }
            // Points at this object's own row rather than copying it, so clips bound later through
            // genericEntries are seen here too.
            generic[g] = {genericEntries[g], kGenericEntries};
        }
    }

    // Builds names such as ankle_s12_3_h1 from style 12, entry 3 and hand 0. The stem is cut at 18
    // characters, which leaves room for the seven that follow and the terminator. The second
    // number has a single digit, so it must stay below 10.
    static void Name(char* out, const char* stem, int32_t a, int32_t b, int32_t hand)
    {
        int32_t k = 0;
        for (const char* c = stem; *c != 0 && k < kNameLength - 10; ++c) out[k++] = *c;
        out[k++] = static_cast<char>('0' + a / 10);
        out[k++] = static_cast<char>('0' + a % 10);
        out[k++] = '_';
        out[k++] = static_cast<char>('0' + b % 10);
        out[k++] = '_';
        out[k++] = 'h';
        out[k++] = static_cast<char>('1' + hand);
        out[k] = 0;
    }
};

ANKLE_MODULE g_ankle;

// Wraps an angle sum into -32768 to 32767, so that a turn takes the short way round: 0xE000
// becomes -8192, an eighth of a turn back.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
// Must hold before At, Lock, Unlock or BallHandOf is called on an actor, since those read motion
// or moveState without a test.
bool Usable(const COURT_ACTOR* a) { return a != nullptr && a->motion != nullptr && a->moveState != nullptr; }
const VECTOR4& At(const COURT_ACTOR* a) { return a->motion->current.position; }
int32_t ModeOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->requestedMove : kModeNone; }
float StickOf(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
float Dt() { return TimerRoot_LastFrameTime(); }

int32_t SkillIndex(int32_t skill) { return skill < 0 ? 0 : (skill >= ANKLE_SKILL_LEVELS ? ANKLE_SKILL_LEVELS - 1 : skill); }

// Slot 6 reads one rating and any other value reads the slot 10 one. An actor without a game
// record counts as 50, so two such actors give a difference of 0.
float R(const COURT_ACTOR* a, int32_t slot)
{
    PLAYER_GAME_RECORD* g = a != nullptr ? Actor_GetGamePlayer(a) : nullptr;
    if (g == nullptr) return 50.0f;
    return static_cast<float>(slot == 6 ? AI_GetRating06(g) : AI_GetRating10(g));
}

// Gives 0 when no clip is playing. The catch window opens at 0.3 seconds or later, so an armed
// move waits until a clip has really advanced.
float ClipTime(const COURT_ACTOR* a)
{
    return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->time : 0.0f;
}

void StandUnlocked(COURT_ACTOR* a)
{
    Unlock(a);
    Mvs_StartMove(a, &MoveDesc_Stand);
}

// The control mode's own move takes over (a pass, a shot).
void FollowControlMode(COURT_ACTOR* a)
{
    // Mvs_UpdateActor runs here, within the caller's own update, so the actor may already be in
    // another move on return. Callers leave at once and touch nothing more.
    Anm_StopPlayerChannels(a);
    Unlock(a);
    a->moveState->actionCode = MOVE_ACTION_DIRECT;
    Mvs_UpdateActor(a);
}

bool IsGesture(int32_t mode) { return mode >= kFirstGesture && mode <= kLastGesture; }

const GESTURE_ROW& GestureOf(int32_t mode) { return IsGesture(mode) ? kGestures[mode - kFirstGesture] : kOtherGesture; }

const ANKLE_STYLE& StyleOf(const COURT_ACTOR* a)
{
    // Actors of another kind have no roster record to read and use word 0, which is style 0.
    const PLAYER_RECORD* p = a->kind == ACTOR_KIND_PLAYER ? Actor_GetRosterPlayer(a) : nullptr;
    // The roster's style word: the dribble style in its bits 26-30.
    return g_ankle.styles[Mvs_GetAnkleStyleIndex(p != nullptr ? p->word192 : 0u)];
}

// The clip an entry plays for a ball hand (participant 0's for a set), with the set.
const ANM_CLIP* EntryClip(const ANKLE_STYLE_MOVE* e, int32_t hand, const SYNC_ANIM_SET** set, const ANM_CLIP** partner)
{
    // The outputs are cleared before the early returns, so a caller never sees a set or partner
    // left from an earlier call. An unbound entry returns null, and the partner stays null for a
    // set of one.
    const void* ref = e->refs[hand != 0 ? 1 : 0];
    if (set != nullptr) *set = nullptr;
    if (partner != nullptr) *partner = nullptr;
    if (ref == nullptr) return nullptr;
    // The flag alone tells what the untyped reference points to. Mvs_BindAnkleClips tests the same
    // flag, so changing it after binding would make this cast wrong.
    if ((e->flags & ANKLE_MOVE_SETS) == 0) return static_cast<const ANM_CLIP*>(ref);
    const SYNC_ANIM_SET* s = static_cast<const SYNC_ANIM_SET*>(ref);
    if (s->count < 1) return nullptr;
    if (set != nullptr) *set = s;
    if (partner != nullptr && s->count >= 2) *partner = Anm_ClipSetClip(s, 1);
    return Anm_ClipSetClip(s, 0);
}

int32_t BallHandOf(const COURT_ACTOR* a) { return (a->moveState->moveFlags & 0x2u) != 0 ? 1 : 0; }

bool IsPressing(const COURT_ACTOR* d) { return d->control != nullptr && (d->control->stateBits & kControlFlagPressing) != 0; }

// The practice presets' switch: in a practice game with it on, ankle breakers count anywhere.
bool PracticeAnywhere()
{
    return GameSettings_GetGameType() == GAME_TYPE_PRACTICE && GameSettings_GetRecord()->practiceSwitch != 0;
}

// Past half court by 243.84 cm toward his basket, unless the practice switch or a pressing
// defender lets it count anywhere.
bool PositionCounts(const COURT_ACTOR* h, const COURT_ACTOR* d)
{
    if (PracticeAnywhere() || IsPressing(d)) return true;
    // Multiplying by the attack direction lets one test serve both ends: at z -300 with direction
    // -1 the product is 300, which counts.
    return At(h).z * static_cast<float>(Actor_GetAttackDirection(h)) >= kPastHalfCourt;
}

COURT_ACTOR* DrawDefenderOf(COURT_ACTOR* h)
{
    return Usable(h) ? PlayerMotion_FindOpponentInSector(h, kDrawSector, kDrawRadiusFeet, kDrawHeading) : nullptr;
}

// Takes one number from the global random stream even when p is 0, so adding, removing or
// reordering draws changes what later users of the stream get.
int32_t Succeeds(float p) { return Rand_GlobalNextFloat() < Math_Clamp01OrZero(p) ? 1 : 0; }

// Positive when the defender is the better one, which the falling curve turns into a lower chance.
float Difference(const COURT_ACTOR* defender, const COURT_ACTOR* handler) { return R(defender, 10) - R(handler, 6); }

bool InBrokenMove(const COURT_ACTOR* a) { return a->moveState->current == &MoveDesc_AnkleBroken; }

// The defending player nearest the defender's spot of the clip, not already stumbling, within reach.
void TryCatchDefender(COURT_ACTOR* h)
{
    ANKLE_BREAKER_STATE& s = g_ankle.state;
    const ANGLE16 facing = Anm_GetActorFacing(h);
    VECTOR4 spot = At(h);
    // Half a turn from the handler's facing, so without a paired set the defender ends up facing
    // him.
    int32_t heading = Signed16(facing + 0x8000);
    if (s.set != nullptr) {
        // Asks where participant 1 of the set stands at the handler's present clip time, with the
        // handler as the origin. A missing scale counts as 1.
        Anm_GetPairedClipPlacement(s.set, facing, ClipTime(h), &At(h), 1, h->scale > 0.0f ? h->scale : 1.0f, &spot,
                                   &heading, nullptr);
    } else {
        spot.x += Math_SinAngle16(facing) * kDefaultPartnerAhead;
        spot.z += Math_CosAngle16(facing) * kDefaultPartnerAhead;
    }
    if (h->team == nullptr || h->team->opponent == nullptr) return;
    COURT_ACTOR* best = nullptr;
    // Starting at the reach makes the one comparison below serve as both the range limit and the
    // nearest search; on a tie the later defender in the list wins.
    float bestDistance = kCatchReach;
    int32_t guard = 0;
    // The guard ends the walk after 16 links even if the list loops.
    for (COURT_ACTOR* d = h->team->opponent->onCourt; d != nullptr && guard < 16; d = Actor_NextSameSide(d), ++guard) {
        if (!Usable(d) || InBrokenMove(d)) continue;
        const float dist = std::hypot(At(d).x - spot.x, At(d).z - spot.z);
        if (dist <= bestDistance) {
            best = d;
            bestDistance = dist;
        }
    }
    if (best == nullptr) return;
    // These fields are set before Mvs_StartMove because the stumble's start reads the heading and
    // alignment, and its update gives up at once unless s.defender is its own actor.
    s.defender = best;
    s.defenderHeading = heading;
    s.turn = 0;
    s.stumbleTimer = 0.0f;
    s.alignment = SYNC_PAIR_ALIGNMENT{};
    // Stays 1 until the handler's move ends, even if the defender breaks off sooner.
    s.broken = 1;
    Unlock(best);
    Mvs_StartMove(best, &MoveDesc_AnkleBroken);
    Contact_LinkPair(h, best);
}

void ClearContact(COURT_ACTOR* a)
{
    // Undoes what the catch and the stumble's start did to the contact record: the pair's chain
    // goes and the anchored flag is dropped. Both moves call it at their end, so each actor clears
    // his own side.
    Contact_ClearChain(a);
    if (a->contact != nullptr) {
        a->contact->flags &= ~CONTACT_FLAG_ANCHORED;
        a->contact->flags |= CONTACT_FLAG_BALL;
    }
}

}  // namespace

// ---- Tables and state ----

ANKLE_STYLE* Mvs_GetAnkleStyle(int32_t style) { return style >= 0 && style < ANKLE_STYLES ? &g_ankle.styles[style] : nullptr; }

ANKLE_GENERIC_ROW* Mvs_GetAnkleGenericRow(int32_t row)
{
    return row >= 0 && row < ANKLE_GENERIC_ROWS ? &g_ankle.generic[row] : nullptr;
}

// Looks up both hands' names of each style and generic entry and returns how many references were
// found, up to two an entry. A name the package lacks sets its reference to null, so binding a
// second package replaces the first rather than adding to it.
int32_t Mvs_BindAnkleClips(NAME_HASH package)
{
    int32_t bound = 0;
    auto bind = [&](ANKLE_STYLE_MOVE& m) {
        for (int32_t h = 0; h < 2; ++h) {
            const NAME_HASH name = Hash_Narrow(m.names[h]);
            m.refs[h] = (m.flags & ANKLE_MOVE_SETS) != 0 ? static_cast<const void*>(Anm_FindClipSet(package, name))
                                                         : static_cast<const void*>(Anm_FindClip(package, name));
            if (m.refs[h] != nullptr) ++bound;
        }
    };
    for (ANKLE_STYLE& s : g_ankle.styles) {
        for (ANKLE_STYLE_MOVE& m : s.moves) bind(m);
    }
    for (auto& row : g_ankle.genericEntries) {
        for (ANKLE_STYLE_MOVE& m : row) bind(m);
    }
    return bound;
}

int32_t Mvs_GetAnkleStyleIndex(uint32_t styleWord)
{
    // Five bits give 32 values for 23 records: the ones past them read as the first style.
    const int32_t index = static_cast<int32_t>((styleWord >> ANKLE_STYLE_SHIFT) & ANKLE_STYLE_BITS);
    return index < ANKLE_STYLES ? index : 0;
}

// Sets the resting values that aren't zero: a timer of -1 means no request is buffered and a
// gesture of -1 means none. Actors' moves aren't touched; a stumble still running finds no handler
// at its next update and returns to standing.
void Mvs_ResetAnkleBreakerState()
{
    ANKLE_BREAKER_STATE& s = g_ankle.state;
    s = ANKLE_BREAKER_STATE{};
    s.rate = 1.0f;
    s.side = 1;
    s.bufferTimer = -1.0f;
    s.followUpGesture = -1;
}

ANKLE_BREAKER_STATE* Mvs_GetAnkleBreakerState() { return &g_ankle.state; }
// Tells whether a defender was caught during the handler's present move, not whether one is still
// stumbling.
int32_t Mvs_IsAnkleBroken() { return g_ankle.state.broken; }

// ---- Draws ----

float Mvs_AnkleRatingCurve(float ratingDifference) { return AI_EvalCurve(&kRatingCurve, ratingDifference); }

// The curve value for the rating gap is scaled by the skill level's chance. With a curve value of
// 0.6 at level 2, draw A gives 0.6 * 0.5 = 0.3 and the fall gives 0.6 * 0.06 = 0.036. Skill
// outside 0 to 4 is clamped and an unknown draw gives 0.
float Mvs_AnkleChance(int32_t draw, float ratingDifference, int32_t skill)
{
    const int32_t k = SkillIndex(skill);
    const float curve = Mvs_AnkleRatingCurve(ratingDifference);
    switch (draw) {
    case ANKLE_DRAW_A:
    case ANKLE_DRAW_DEFENDER: return curve * kChanceA[k];
    case ANKLE_DRAW_B: return curve * kChanceB[k];
    case ANKLE_DRAW_FALL: return curve * kChanceC[k];
    default: return 0.0f;
    }
}

int32_t Mvs_AnkleDrawA(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    COURT_ACTOR* d = DrawDefenderOf(actor);
    if (d == nullptr || !PositionCounts(actor, d)) return 0;
    float p = Mvs_AnkleChance(ANKLE_DRAW_A, Difference(d, actor), Game_GetSkillLevel());
    // Raises a chance of 0.5 to 0.6. Succeeds clamps afterwards, so the bonus can't push the roll
    // out of range.
    if (IsPressing(d)) p *= kPressingBonus;
    return Succeeds(p);
}

int32_t Mvs_AnkleDrawB(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    COURT_ACTOR* d = DrawDefenderOf(actor);
    if (d == nullptr || !PositionCounts(actor, d)) return 0;
    // A handler rated 74 still draws; one rated higher never passes this draw.
    if (R(actor, 6) > static_cast<float>(kDrawBTopRating)) return 0;
    return Succeeds(Mvs_AnkleChance(ANKLE_DRAW_B, Difference(d, actor), Game_GetSkillLevel()));
}

// Unlike draws A and B this one has no court position test. A success is also recorded in the
// shared state, where a later failed draw doesn't clear it; the end of the handler's move does.
int32_t Mvs_AnkleDrawFall(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    COURT_ACTOR* d = DrawDefenderOf(actor);
    if (d == nullptr) return 0;
    // Only a computer's defender, or one on a pad without flags, goes down.
    const CONTROL_RECORD* c = d->control;
    if (c != nullptr && c->controllerIndex != -1 && c->stateBits != 0) return 0;
    const int32_t fell = Succeeds(Mvs_AnkleChance(ANKLE_DRAW_FALL, Difference(d, actor), Game_GetSkillLevel()));
    if (fell != 0) g_ankle.state.fall = 1;
    return fell;
}

int32_t Mvs_AnkleDrawDefender(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (!Usable(holder) || !Usable(actor)) return 0;
    // The script may run on either of the pair: any actor but the holder is taken as the defender
    // himself, while for the holder the defender ahead of him is looked up.
    COURT_ACTOR* d = actor != holder ? actor : DrawDefenderOf(holder);
    if (d == nullptr) return 0;
    return Succeeds(Mvs_AnkleChance(ANKLE_DRAW_DEFENDER, Difference(d, holder), Game_GetSkillLevel()));
}

// An actor without a pad gets 0, the same answer as a button held down, so 1 means a real pad with
// both buttons up.
int32_t Mvs_IsAnkleButtonFree(COURT_ACTOR* actor, int32_t, int32_t, int32_t)
{
    const CONTROL_RECORD* c = actor != nullptr ? actor->control : nullptr;
    if (c == nullptr || c->controllerIndex < 0) return 0;
    return Pad_IsActionHeld(c->controllerIndex, kButtonA) == 0 && Pad_IsActionHeld(c->controllerIndex, kButtonB) == 0 ? 1 : 0;
}

int32_t Mvs_AnkleSetFollowUp(COURT_ACTOR*, int32_t a, int32_t b, int32_t)
{
    ANKLE_BREAKER_STATE& s = g_ankle.state;
    s.followUp = a != 0 ? 1 : 0;
    // Gestures 0 to 2 are kept and anything else is stored as -1, none.
    s.followUpGesture = b >= 0 && b <= 2 ? b : -1;
    return 1;
}

// Writes the armed flag, not the broken one: the catch itself waits for the handler's update to
// reach the clip's window.
int32_t Mvs_SetAnkleBroken(COURT_ACTOR*, int32_t a, int32_t, int32_t)
{
    g_ankle.state.armed = a != 0 ? 1 : 0;
    return 1;
}

// Matches the script's clip row, passed in b, to a style entry and puts that entry's clip on the
// actor's first channel. The event is reported even when no clip could be swapped, and the return
// value tells whether one was.
int32_t Mvs_AnkleSwapStyleClip(COURT_ACTOR* actor, int32_t, int32_t b, int32_t)
{
    if (actor == nullptr) return 0;
    for (int32_t k = 0; k < ANKLE_STYLE_MOVES; ++k) {
        if (b != kStyleClipRows[k]) continue;
        int32_t swapped = 0;
        const ANKLE_STYLE_MOVE* e = actor->moveState != nullptr ? &StyleOf(actor).moves[k] : nullptr;
        const ANM_CLIP* clip = e != nullptr && (e->flags & ANKLE_MOVE_UNUSED) == 0 ? EntryClip(e, BallHandOf(actor), nullptr, nullptr) : nullptr;
        ANIM_CHANNEL* ch = Anm_GetPlayerChannel(actor, 0);
        if (clip != nullptr && ch != nullptr) {
            ch->directClip = const_cast<ANM_CLIP*>(clip);
            // Cleared along with setting the direct clip, so that no variant set from the script's
            // own clip stays beside it.
            ch->directVariantSet = nullptr;
            ch->baseRate = e->rate > 0.0f ? e->rate : 1.0f;
            swapped = 1;
        }
        EVT_AnkleBreaker(actor, kStyleClipCodes[k], 0);
        return swapped;
    }
    for (const ROW_CODE& r : kReportRows) {
        if (b == r.row && !Anm_IsPredictionCopy(actor)) EVT_AnkleBreaker(actor, r.code, 0);
    }
    return 0;
}

// ---- The handler's move ----

int32_t Mvs_IsDribbleFast(COURT_ACTOR* handler)
{
    if (!Usable(handler)) return 0;
    const VECTOR4& v = handler->motion->current.velocity;
    // Height is left out, and exactly 152.4 is not yet fast.
    return std::hypot(v.x, v.z) > kFastDribble ? 1 : 0;
}

// Picks, in order, the generic row, the style entry of a fast dribble, or the bare script, then
// fills the shared clip and window fields the catch and the stumble read. Returns 0 when nothing
// could be played; the handler, follow-up and armed fields are then left as they were.
int32_t Mvs_ChooseAnkleBreaker(COURT_ACTOR* h, int32_t mode, int32_t followUp)
{
    if (!Usable(h)) return 0;
    ANKLE_BREAKER_STATE& s = g_ankle.state;
    // A follow-up keeps the side of the gesture before it, so a chain goes on the same way even if
    // the ball hand flag has changed; a first gesture takes its side from that flag.
    if (followUp == 0 || (s.side != 1 && s.side != -1)) s.side = (h->moveState->moveFlags & 0x2u) != 0 ? 1 : -1;
    const GESTURE_ROW& g = GestureOf(mode);
    const ANKLE_STYLE_MOVE* entry = nullptr;
    if (g.generic >= 0) {
        entry = &g_ankle.generic[g.generic].entries[s.side > 0 ? 0 : 1];
    } else if (g.entry >= 0 && Mvs_IsDribbleFast(h)) {
        const ANKLE_STYLE_MOVE* e = &StyleOf(h).moves[g.entry];
        if ((e->flags & ANKLE_MOVE_UNUSED) == 0) entry = e;
    }
    const ANM_CLIP* clip = nullptr;
    const ANM_CLIP* partner = nullptr;
    const SYNC_ANIM_SET* set = nullptr;
    // The ball hand picks the clip, while the side picks the turn further down. In a follow-up the
    // two can differ.
    if (entry != nullptr) clip = EntryClip(entry, BallHandOf(h), &set, &partner);
    int32_t played = 0;
    if (clip != nullptr) {
        const float length = clip->duration;
        float start = entry->start > 0.0f ? entry->start : 0.0f;
        if (start > length) start = length;
        float end = entry->end > 0.0f && entry->end < length ? entry->end : length;
        if (end < start) end = start;
        // Starts the clip where its stride is closest to the runner's, so the feet don't jump. The
        // phases are sampled 30 times a second and a negative entry ends the table: if sample 9 is
        // nearest, the clip starts at 0.3 seconds.
        if ((entry->flags & ANKLE_MOVE_STRIDE) != 0) {
            float table[32];
            Stride_FillPhaseTable(clip, table, 32, 1.0f / 30.0f);
            const float phase = Stride_ClipPhase(h);
            float best = 2.0f;
            for (int32_t i = 0; i < 32 && table[i] >= 0.0f; ++i) {
                const float d = std::fabs(table[i] - phase);
                if (d < best) {
                    best = d;
                    start = static_cast<float>(i) / 30.0f;
                }
            }
        }
        s.set = set;
        s.handlerClip = clip;
        s.defenderClip = partner;
        s.rate = entry->rate > 0.0f ? entry->rate : 1.0f;
        s.handTurn = entry->turns[s.side > 0 ? 0 : 1];
        s.start = start;
        // The catch window is the clip's last 0.2 seconds, but opens no sooner than 0.3 after the
        // start. A 1.2 second clip played from 0 gives 1.0 to 1.2; one of 0.4 seconds gives 0.3 to
        // 0.4.
        s.windowStart = std::fmax(start + 0.3f, end - 0.2f);
        s.windowEnd = end;
        s.release = end;
        // The gesture's script with the clip and turn put in is tried first, then a one-shot, and
        // last a plain play of the clip.
        played = Anm_StartScriptWithClipAndTurn(h, clip, start, kBlend, s.rate, s.handTurn, g.clipRow, 0);
        if (played == 0) played = Anm_PlayOneShotClip(h, clip, start, kBlend, s.rate, 0);
        if (played == 0) {
            // No script for the gesture: the clip plays on its own.
            Anm_PlayActorAnim(h, clip, start, kBlend, s.rate, s.handTurn, 1, 0);
            played = 1;
        }
    } else {
        // Clearing the set and clips matters: the catch then uses the default spot ahead of the
        // handler, and the stumble neither plays a stale partner clip nor aligns to an old pair.
        s.set = nullptr;
        s.handlerClip = s.defenderClip = nullptr;
        s.rate = 1.0f;
        s.handTurn = 0;
        s.start = 0.0f;
        s.windowStart = 0.3f;
        // With no clip length known the window has no practical end.
        s.windowEnd = s.release = 1.0e9f;
        played = Anm_StartScript(h, g.clipRow, 0);
    }
    if (played == 0) return 0;
    s.handler = h;
    s.followUp = followUp != 0 ? 1 : 0;
    if (g.arms != 0) s.armed = 1;
    return 1;
}

// Starts the move for the requested mode, provided the may-dribble flag is clear and something
// could be played; in any other case the actor goes to the stand move, unlocked.
void Mvs_AnkleBreakerStartFunction(COURT_ACTOR* actor)
{
    MOVE_STATE* ms = actor->moveState;
    if ((ms->moveFlags & MOVE_FLAG_MAY_DRIBBLE) == 0) {
        Mvs_ClearMoveRequestBits(actor);
        std::memset(ms->params, 0, sizeof(ms->params));
        ANKLE_BREAKER_STATE& s = g_ankle.state;
        // Empties the buffer so that a request left from an earlier move can't chain onto this
        // one.
        s.bufferTimer = -1.0f;
        s.bufferedMode = kModeNone;
        if (Mvs_ChooseAnkleBreaker(actor, ModeOf(actor), 0)) {
            if (ms->current != &MoveDesc_AnkleBreaker) return;  // its script ended at once
            Mvs_EndDribble(actor, "Mvs_AnkleBreakerStartFunction", kLineOfStart);
            Lock(actor);
            EVT_AnkleBreakerStart(actor);
            ms->gestureWord = 0;
            return;
        }
    }
    StandUnlocked(actor);
}

// Remembers the latest request for the end of the clip, lets a pass or shot cut in at once, and
// makes the one attempt at catching a defender.
void Mvs_AnkleBreakerUpdate(COURT_ACTOR* actor)
{
    ANKLE_BREAKER_STATE& s = g_ankle.state;
    const int32_t mode = ModeOf(actor);
    // A change of mode restarts the timer; holding the same mode doesn't, so its age runs from the
    // first press. Letting go leaves the buffered mode in place.
    if (mode != kModeNone && mode != s.bufferedMode) {
        s.bufferedMode = mode;
        s.bufferTimer = 0.0f;
    }
    if (Ctrl_IsGroupPCommand(mode) || Ctrl_IsGroupSCommand(mode)) {
        FollowControlMode(actor);
        return;
    }
    if (s.bufferTimer >= 0.0f) s.bufferTimer += Dt();
    if (s.armed != 0 && ClipTime(actor) >= s.windowStart) {
        // Disarmed before the attempt, so each arming gives one try whether or not a defender is
        // near. If the clip time has already passed the window's end, the arming is spent without
        // a try.
        s.armed = 0;
        if (ClipTime(actor) <= s.windowEnd) TryCatchDefender(actor);
    }
}

// Decides what follows the clip: a gesture buffered within two seconds chains into another clip of
// the same move, a fresh pass, shot or mode 107 takes over, and anything else gets the default
// ending.
void Mvs_AnkleBreakerAnimOver(COURT_ACTOR* actor)
{
    ANKLE_BREAKER_STATE& s = g_ankle.state;
    const int32_t m = s.bufferedMode;
    const bool fresh = s.bufferTimer >= 0.0f && s.bufferTimer <= kChainWindow;
    // The buffer is emptied before the chain starts, as the copies in m and fresh are all that's
    // needed; otherwise the same request could chain again after the next clip.
    s.bufferedMode = kModeNone;
    s.bufferTimer = -1.0f;
    if (IsGesture(m) && fresh) {
        Unlock(actor);
        if (Mvs_ChooseAnkleBreaker(actor, m, 1)) {
            // Checked because starting the script may already have moved the actor into another
            // move, which must not be given this one's lock.
            if (actor->moveState->current == &MoveDesc_AnkleBreaker) Lock(actor);
            return;
        }
    }
    if (fresh && (Ctrl_IsGroupPCommand(m) || Ctrl_IsGroupSCommand(m) || m == kModeHandOff)) {
        FollowControlMode(actor);
        return;
    }
    Unlock(actor);
    Mvs_DefaultAnimOver(actor);
}

void Mvs_AnkleBreakerEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    ANKLE_BREAKER_STATE& s = g_ankle.state;
    s.armed = s.broken = s.fall = s.followUp = 0;
    s.followUpGesture = -1;
    // With no handler the stumble's pair test fails, so the defender stands up at his next update.
    // The defender field is left for the stumble's own end to clear.
    s.handler = nullptr;
    // The cast widens the flag before it is inverted, so the mask keeps the upper 32 bits set and
    // leaves those flags alone.
    actor->moveState->moveFlags &= ~static_cast<uint64_t>(MOVE_FLAG_ACTION_8000);
    ClearContact(actor);
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
    Anm_StopPlayerChannels(actor);
    EVT_AnkleBreakerEnd(actor);
    const DRIBBLE_CONTEXT* c = PlayerMotion_UpdateDribbleContext(actor);
    // Turns 65536ths of a circle into degrees without regard to side: 5461 or -5461 is about 30.
    // No context counts as no turn. The curve then resumes the dribble slower the further the
    // stick is from the facing.
    const float turned = c != nullptr ? std::fabs(static_cast<float>(c->facingToStick) * 360.0f / 65536.0f) : 0.0f;
    PlayerMotionDribble_SetStickInUse(actor, Anm_GetActorFacing(actor), AI_EvalCurve(&kResumeSpeedCurve, turned));
    Mvs_DefaultEndMove(actor, incoming);
}

// ---- The defender's stumble ----

void Mvs_AnkleBrokenStart(COURT_ACTOR* actor)
{
    // Reads the fields TryCatchDefender has just filled in, so this move is meant to be started
    // from there.
    ANKLE_BREAKER_STATE& s = g_ankle.state;
    COURT_ACTOR* h = s.handler;
    if (s.defenderClip != nullptr) {
        // Starts at the handler's clip time and rate to keep the two bodies in step. The turn is
        // the wrapped difference from the present facing: facing 0x1000 with a heading of 0x3000
        // turns by 0x2000.
        Anm_PlayActorAnim(actor, s.defenderClip, Usable(h) ? ClipTime(h) : 0.0f, 0.1f, s.rate,
                          Signed16(s.defenderHeading - Anm_GetActorFacing(actor)), 1, 0);
    }
    if (s.set != nullptr && Usable(h)) SyncAnim_UpdatePairAlignment(s.set, h, actor, &s.alignment, 1, 1);
    if (actor->contact != nullptr) actor->contact->flags |= CONTACT_FLAG_ANCHORED;
    Lock(actor);
    EVT_AnklesBroken(actor, h);
}

void Mvs_AnkleBrokenUpdate(COURT_ACTOR* actor)
{
    ANKLE_BREAKER_STATE& s = g_ankle.state;
    // The time adds up and isn't reset when the stick is eased, so several short pushes free the
    // defender as well as one long one: about 24 frames in all at 60 a second.
    if (StickOf(actor) >= kBreakOffStick) s.stumbleTimer += Dt();
    COURT_ACTOR* h = s.handler;
    // All three must hold: a handler, still in his ankle breaker, whose current defender is this
    // actor. A defender replaced by a later catch therefore drops out by himself.
    const bool paired = Usable(h) && h->moveState->current == &MoveDesc_AnkleBreaker && s.defender == actor;
    if (!paired || s.stumbleTimer >= kStumbleBreakOff) {
        StandUnlocked(actor);
        return;
    }
    // Added once an update and not scaled by the frame time.
    if (s.turn != 0) Anm_SetActorFacing(actor, static_cast<ANGLE16>(Signed16(Anm_GetActorFacing(actor) + s.turn)));
    if (s.set != nullptr) {
        SyncAnim_UpdatePairAlignment(s.set, h, actor, &s.alignment, 1, 1);
        // The shift is applied only while there is a sideways or forward offset left to close and
        // its duration hasn't run out.
        if ((s.alignment.offset[0] != 0.0f || s.alignment.offset[2] != 0.0f) && s.alignment.elapsed < s.alignment.duration) {
            SyncAnim_ApplyPairAlignment(actor, &s.alignment);
        }
    }
}

void Mvs_AnkleBrokenEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    ANKLE_BREAKER_STATE& s = g_ankle.state;
    Anm_StopPlayerChannels(actor);
    ClearContact(actor);
    actor->moveState->gestureWord = 0;
    if (actor->motion != nullptr) Anm_ResetActorMotion(actor->motion);
    // Cleared only if it still names this actor, so an old stumble ending late doesn't drop a
    // defender caught after him.
    if (s.defender == actor) s.defender = nullptr;
    Mvs_DefaultEndMove(actor, incoming);
}

// ---- Style accessors ----

int32_t Mvs_IsAnkleStyleAvailable(int32_t style, float value)
{
    const ANKLE_STYLE* s = Mvs_GetAnkleStyle(style);
    // A threshold equal to the value counts as reached, and an unknown style gives 0.
    return s != nullptr && s->threshold <= value ? 1 : 0;
}

// With the thresholds set at construction a value of 45 counts styles 0, 1 and 2, so 3.
int32_t Mvs_CountAnkleStyles(float value)
{
    int32_t n = 0;
    for (const ANKLE_STYLE& s : g_ankle.styles) {
        if (s.threshold <= value) ++n;
    }
    return n;
}

// Steps forward past entries flagged unused and wraps at the end: from 2 it skips 3 and gives 4,
// from 7 it gives 0. An index of -1 wraps to 7 first and so finds the first usable entry. If no
// other entry is usable the starting one comes back, and -1 means none is.
int32_t Mvs_NextAnkleStyleMove(int32_t style, int32_t i)
{
    const ANKLE_STYLE* s = Mvs_GetAnkleStyle(style);
    if (s == nullptr) return -1;
    const int32_t from = ((i % ANKLE_STYLE_MOVES) + ANKLE_STYLE_MOVES) % ANKLE_STYLE_MOVES;
    for (int32_t k = 1; k <= ANKLE_STYLE_MOVES; ++k) {
        const int32_t j = (from + k) % ANKLE_STYLE_MOVES;
        if ((s->moves[j].flags & ANKLE_MOVE_UNUSED) == 0) return j;
    }
    return -1;
}

// Gives an entry's clip with its start and end limited to the clip's length, an end of 0 meaning
// the whole clip. The outputs are optional and stay unwritten when null is returned, so callers
// should test the clip first. Entries flagged unused aren't filtered here.
const ANM_CLIP* Mvs_GetAnkleStyleMove(int32_t style, int32_t mirrored, int32_t i, float* start, float* end, float* value)
{
    const ANKLE_STYLE* s = Mvs_GetAnkleStyle(style);
    if (s == nullptr || i < 0 || i >= ANKLE_STYLE_MOVES) return nullptr;
    const ANKLE_STYLE_MOVE& m = s->moves[i];
    const ANM_CLIP* clip = EntryClip(&m, mirrored != 0 ? 1 : 0, nullptr, nullptr);
    if (clip == nullptr) return nullptr;
    const float length = clip->duration;
    float a = m.start > 0.0f ? m.start : 0.0f;
    if (a > length) a = length;
    float b = m.end > 0.0f && m.end < length ? m.end : length;
    if (b < a) b = a;
    if (start != nullptr) *start = a;
    if (end != nullptr) *end = b;
    if (value != nullptr) *value = m.value;
    return clip;
}
