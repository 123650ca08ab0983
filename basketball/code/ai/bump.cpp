/*
 * Starts and runs the paired clips played when a ball handler's path meets a defender. Mvs_TryBump
 * tests the two actors, takes the cheapest row from Mvs_ChooseBumpRow, starts a locked move on
 * each and hands the set to PlayPair. From then on the update callbacks carry it: the handler's
 * watches for a new request, a lost ball and the follow-up chance, and the defender's slide him to
 * his authored place. The end callbacks undo the lock and the contact anchor. Both sides share
 * g_bump, which holds the rows, a copy of the active one, the travel heading and the last end
 * time. Rows without a bound set are skipped, so Mvs_BumpInit has to run, or sets be given
 * directly, before a bump can start.
 */
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/bump.h"
#include "basketball/code/ai/usercontrol.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribbleframe.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/dribblegesture.h"
#include "basketball/code/ai/dribbleshadow.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/gametimer.h"

// The handler's move and the plain defender's move share one kind, so code that must tell them
// apart compares the descriptor's address, or tests offence and ball as Mvs_BumpOffensiveFoul
// does.
const MOVE_DESCRIPTOR MoveDesc_BumpHandler = {static_cast<uint32_t>(HANDLER_BUMP_KIND) << MOVE_KIND_SHIFT, nullptr,
                                              Mvs_BumpHandlerUpdate, Mvs_DefaultAnimOver, Mvs_BumpHandlerEnd};
const MOVE_DESCRIPTOR MoveDesc_BumpDefender = {static_cast<uint32_t>(HANDLER_BUMP_KIND) << MOVE_KIND_SHIFT, nullptr,
                                               Mvs_BumpDefenderUpdate, Mvs_DefaultAnimOver, Mvs_BumpDefenderEnd};
// The defender who gives ground has a kind and an update of his own but the same end callback, so
// lock and anchor are undone alike for both defenders.
const MOVE_DESCRIPTOR MoveDesc_BumpDefenderPush = {static_cast<uint32_t>(HANDLER_BUMP_PUSH_KIND) << MOVE_KIND_SHIFT, nullptr,
                                                   Mvs_BumpDefenderPushUpdate, Mvs_DefaultAnimOver,
                                                   Mvs_BumpDefenderEnd};

namespace {

// Limits on z multiplied by the attack direction, so the band lies the same way for both teams. No
// bump starts from 30.48 cm behind z = 0 to 76.2 cm ahead of it.
constexpr float kBehindLine = -30.48f;
constexpr float kAheadOfLine = 76.2f;
// Least distance to the target basket. A bump out of a clip may start much closer to it than one
// out of plain running.
constexpr float kBasketFromClip = 121.92f;
constexpr float kBasketFromVelocity = 365.76f;
constexpr int32_t kAttackCone = 14565;  // 80 degrees
constexpr int32_t kStickCone = 27307;   // 150 degrees
// A row must cost less than this to be taken at all. The cost adds square feet of misplacement to
// the square of the facing error in 45 degree steps: a defender 2 ft off his place and 45 degrees
// off his facing costs 4 + 1 = 5, which passes either limit.
constexpr float kCostFromClip = 11.0f;
constexpr float kCostFromVelocity = 6.0f;
constexpr float kOffsetScale = 929.03f;  // one square foot in cm²
// Seconds before the end of the handler's clip in which a follow-up may start.
constexpr float kLastWindow = 1.0f / 6.0f;
constexpr float kFollowUpStick = 0.85f;
constexpr int32_t kSpinCone = 18203;   // 100 degrees off the travel
constexpr int32_t kPowerCone = 10923;  // 60 degrees
constexpr float kPowerDistance = 1280.16f;
constexpr RESPONSE_CURVE kOffensiveFoulCurve = {0.0f, 0.5f, 1.0f, 0.0f, 1.0f, 1.0f};

// Stored rows: follow-up time and flags; the sets come by name from the moves' clip package.
struct STORED_ROW {
    // Clip time in seconds; a negative value means that the row has none.
    float followUpTime;
    uint32_t flags;
};
// In terms of BUMP_*: 0x1b serves both sources and allows both follow-ups, 0x13 drops the power
// move, 0x2 serves only bumps out of a clip, and 0x6 does too but makes the defender give ground.
constexpr STORED_ROW kStored[HANDLER_BUMP_ROWS] = {
    {0.47f, 0x1b}, {0.55f, 0x1b}, {-1.0f, 0x1b}, {0.6f, 0x1b}, {-1.0f, 0x1b}, {0.61f, 0x1b},
    {0.3f, 0x1b},  {-1.0f, 0x13}, {0.67f, 0x1b}, {0.59f, 0x1b}, {0.55f, 0x1b}, {-1.0f, 0x6},
    {-1.0f, 0x2},  {-1.0f, 0x2},  {-1.0f, 0x2},  {-1.0f, 0x2},
};
static_assert(sizeof(kStored) / sizeof(kStored[0]) == HANDLER_BUMP_ROWS);

// Authored: the rows' sets by ball hand and the follow-up sets, by name.
constexpr const char* kRowSets[HANDLER_BUMP_ROWS][2] = {
    {"bump_01_hand1", "bump_01_hand2"},
    {"bump_02_hand1", "bump_02_hand2"},
    {"bump_03_hand1", "bump_03_hand2"},
    {"bump_04_hand1", "bump_04_hand2"},
    {"bump_05_hand1", "bump_05_hand2"},
    {"bump_06_hand1", "bump_06_hand2"},
    {"bump_07_hand1", "bump_07_hand2"},
    {"bump_08_hand1", "bump_08_hand2"},
    {"bump_09_hand1", "bump_09_hand2"},
    {"bump_10_hand1", "bump_10_hand2"},
    {"bump_11_hand1", "bump_11_hand2"},
    {"bump_12_hand1", "bump_12_hand2"},
    {"bump_13_hand1", "bump_13_hand2"},
    {"bump_14_hand1", "bump_14_hand2"},
    {"bump_15_hand1", "bump_15_hand2"},
    {"bump_16_hand1", "bump_16_hand2"},
};
constexpr const char* kSpinSets[2] = {"bump_spin_hand1", "bump_spin_hand2"};
constexpr const char* kPowerSets[2] = {"bump_power_hand1", "bump_power_hand2"};

// The defender's words: his root offset and the handler.
struct BUMP_DEFENDER_PARAMS {
    // Lives in the defender's move parameter block, so it is meaningful only while he runs one of
    // the two defender moves.
    MOVE_ROOT_WINDOW window;
    COURT_ACTOR* handler;
};

// One record for the whole module: active, travel, pendingFollowUp and followUpDone describe the
// bump started last. The row is copied into active, so a later edit of the table does not change a
// bump under way.
struct BUMP_MODULE {
    HANDLER_BUMP_ROW rows[HANDLER_BUMP_ROWS];
    const SYNC_ANIM_SET* spin[2];
    const SYNC_ANIM_SET* power[2];
    float lastEnd;
    HANDLER_BUMP_ROW active;
    float pendingFollowUp;
    int32_t followUpDone;
    ANGLE16 travel;
    bool initialised;
};
BUMP_MODULE g_bump;

// Wraps an angle difference into -32768..32767, so headings on either side of zero compare as
// close: 100 - 65500 = -65400 becomes 136. Cone tests need this before they take the absolute
// value.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// Fills in the stored times and flags once. It binds no sets, and it puts the last end far in the
// past so that the first bump is not held back by BUMP_WAIT.
void EnsureInit()
{
    if (g_bump.initialised) return;
    g_bump.initialised = true;
    g_bump.lastEnd = -1.0e9f;
    for (int32_t r = 0; r < HANDLER_BUMP_ROWS; ++r) {
        g_bump.rows[r].followUpTime = kStored[r].followUpTime;
        g_bump.rows[r].flags = kStored[r].flags;
    }
}

// Every start here clears the lock first and sets it again only after the new move is in place.
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }

// Gives the actor back to his controls by starting the default move of the requested command. With
// no control record or no default move he keeps his current move, now unlocked.
void FollowMode(COURT_ACTOR* a)
{
    Unlock(a);
    a->moveState->actionCode = MOVE_ACTION_DIRECT;
    if (a->control != nullptr && Mvs_DefaultMove(a->control->requestedMove) != nullptr)
        Mvs_StartDefaultMove(a, a->control->requestedMove);
}

void StartStand(COURT_ACTOR* a)
{
    Unlock(a);
    Mvs_StartMove(a, &MoveDesc_Stand);
}

// The clip the actor shows (the sets play on the instance), or null.
const ANM_CLIP_SLOT* ShownSlot(const COURT_ACTOR* a)
{
    const ANM_CLIP_SLOT* s = a->instance != nullptr ? a->instance->slotA : nullptr;
    return s != nullptr && s->clip != nullptr ? s : nullptr;
}

BUMP_DEFENDER_PARAMS* DefenderParams(COURT_ACTOR* a) { return reinterpret_cast<BUMP_DEFENDER_PARAMS*>(a->moveState->params); }

// 1 or 2: the hand the ball is in (the second when bit 1 alone is set).
int32_t BallHand(const COURT_ACTOR* a)
{
    return (a->moveState->moveFlags & MOVE_FLAG_HAND_MASK) == 0x2 ? 2 : 1;
}

// Read from the set's first clip, the handler's. A missing set or token gives 0, and the updates
// step the root offset only for a window that ends after 0.
float Token82Time(const SYNC_ANIM_SET* set)
{
    if (set == nullptr || set->count < 1) return 0.0f;
    const ANM_TOKEN* t = Anm_FindClipToken(Anm_ClipSetClip(set, 0), 82);
    return t != nullptr ? t->time : 0.0f;
}

// Plays a set on the handler and his partner and gives the partner its offset over `duration`.
bool PlayPair(const SYNC_ANIM_SET* set, COURT_ACTOR* h, COURT_ACTOR* d, float start, float rate, int32_t heading,
              float duration)
{
    // A follow-up set that was never bound fails here, so the caller leaves followUpDone clear and
    // the current clips play on.
    if (set == nullptr || d == nullptr) return false;
    SYNC_PAIRED_PLAY play{};
    play.set = set;
    play.actors[0] = h;
    play.actors[1] = d;
    play.count = 2;
    play.startTime = start;
    play.blendTime = 0.25f;
    play.speed = rate;
    play.heading = heading;
    if (!SyncAnim_StartSet(&play)) return false;
    // The parameter block belongs to whatever move is current, so it is written only when the
    // partner runs a defender move; otherwise another move's words would be overwritten. This is
    // why Mvs_TryBump starts the moves before it plays the pair. The offsets are read after
    // SyncAnim_StartSet because the record was zeroed before it.
    if (d->moveState != nullptr &&
        (d->moveState->current == &MoveDesc_BumpDefender || d->moveState->current == &MoveDesc_BumpDefenderPush)) {
        BUMP_DEFENDER_PARAMS* p = DefenderParams(d);
        p->window = MOVE_ROOT_WINDOW{play.partnerOffsets[1][0], play.partnerOffsets[1][1], 0.0f, 0.0f, duration};
        p->handler = h;
    }
    return true;
}

}  // namespace

HANDLER_BUMP_ROW* Mvs_GetBumpRow(int32_t index)
{
    EnsureInit();
    return index >= 0 && index < HANDLER_BUMP_ROWS ? &g_bump.rows[index] : nullptr;
}

// A null array clears that follow-up for both hands, and the next Mvs_BumpInit binds the cleared
// entries by name again.
void Mvs_SetBumpFollowUpSets(const SYNC_ANIM_SET* spin[2], const SYNC_ANIM_SET* power[2])
{
    for (int32_t h = 0; h < 2; ++h) {
        g_bump.spin[h] = spin != nullptr ? spin[h] : nullptr;
        g_bump.power[h] = power != nullptr ? power[h] : nullptr;
    }
}

// Drops the bound sets and derived words along with the rest; only the stored times and flags come
// back at once.
void Mvs_ResetBumpState()
{
    g_bump = BUMP_MODULE{};
    EnsureInit();
}

float Mvs_GetLastBumpEnd() { return g_bump.lastEnd; }

void Mvs_BumpInit()
{
    EnsureInit();
    g_bump.lastEnd = -1.0e9f;
    g_bump.followUpDone = 0;
    for (int32_t r = 0; r < HANDLER_BUMP_ROWS; ++r) {
        HANDLER_BUMP_ROW& row = g_bump.rows[r];
        // Sets that are already present stay, so sets given directly survive the init and are
        // measured below.
        for (int32_t h = 0; h < 2; ++h)
            if (row.sets[h] == nullptr) row.sets[h] = Anm_FindClipSet(0, Hash_Narrow(kRowSets[r][h]));
        // Only the hand 1 set is measured. The other hand uses the same numbers with the sideways
        // sign flipped, in Mvs_ChooseBumpRow and Mvs_TryBump. A row with fewer than two clips
        // keeps the derived words it had.
        const SYNC_ANIM_SET* set = row.sets[0];
        if (set == nullptr || set->count < 2) continue;
        // The defender's place against the handler where both clips reach token 82.
        const float t = Token82Time(set);
        ANM_ROOT_SAMPLE lead{}, partner{};
        Anm_SampleClipRoot(Anm_ClipSetClip(set, 0), t, &lead);
        Anm_SampleClipRoot(Anm_ClipSetClip(set, 1), t, &partner);
        const ANM_CLIP_SET_ENTRY& e = set->entries[1];
        // The partner's root movement is in his own frame, so it is turned by his entry heading
        // before it joins the entry offset, and the handler's own movement is then taken off. With
        // an entry 100 cm ahead facing back (0x8000), a partner who moves 20 and a handler who
        // moves 10, the result is 100 - 20 - 10 = 70 cm.
        VECTOR4 p = {partner.x, 0.0f, partner.z, 0.0f}, turned{};
        Math_RotateAboutY(&turned, &p, e.heading);
        row.offsetX = e.offsetX + turned.x - lead.x;
        row.offsetZ = e.offsetZ + turned.z - lead.z;
        row.direction = Math_Atan2ToAngle(row.offsetX, row.offsetZ);
        row.facing = Signed16(e.heading + partner.angle - lead.angle);
    }
    for (int32_t h = 0; h < 2; ++h) {
        if (g_bump.spin[h] == nullptr) g_bump.spin[h] = Anm_FindClipSet(0, Hash_Narrow(kSpinSets[h]));
        if (g_bump.power[h] == nullptr) g_bump.power[h] = Anm_FindClipSet(0, Hash_Narrow(kPowerSets[h]));
    }
}

int32_t Mvs_IsBumpBreakMode(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->control == nullptr) return 0;
    const int32_t m = actor->control->requestedMove;
    return Ctrl_IsGroupSCommand(m) || Ctrl_IsGroupPCommand(m) || m == 41 || m == 48 || m == 50 ? 1 : 0;
}

// A request that has no default move also answers 1, because null differs from the stand
// descriptor.
int32_t Mvs_IsModeMoveNotStand(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->control == nullptr) return 0;
    return Mvs_DefaultMove(actor->control->requestedMove) != &MoveDesc_Stand ? 1 : 0;
}

// Short of 1272.54 cm along the attack direction this is the angle to the basket; from there on it
// is straight down the court. With direction -1 and z = -1300 the product is 1300, so the result
// is 0x8000.
ANGLE16 Mvs_GetAttackHeading(COURT_ACTOR* actor)
{
    const int32_t dir = Game_GetOffenseDirection();
    VECTOR4 p{};
    Actor_GetPosition(actor, &p);
    if (static_cast<float>(dir) * p.z < 1272.54f) return Actor_GetAngleToOffenseBasket(actor);
    return dir > 0 ? 0 : 0x8000;
}

int32_t Mvs_ChooseBumpRow(COURT_ACTOR* d, COURT_ACTOR* h, ANGLE16 u, int32_t ballHand, int32_t fromClip)
{
    EnsureInit();
    const uint32_t f = fromClip ? BUMP_FROM_CLIP : BUMP_FROM_VELOCITY;
    const uint32_t controlFlags = h->control != nullptr ? h->control->stateBits : 0u;
    // One masked compare does two tests: the row must serve this source, and it must not give
    // ground unless the handler's control has bit 0x2 or 0x10. From a clip without those bits f =
    // 2 and m = 6: flags 0x6 leave 6 and are skipped, while 0x1b leaves 2 and passes.
    const uint32_t m = f | ((controlFlags & (0x2u | 0x10u)) != 0 ? 0u : BUMP_GIVES_GROUND);
    VECTOR4 hp{}, dp{};
    Actor_GetPosition(h, &hp);
    Actor_GetPosition(d, &dp);
    const VECTOR4 world = {dp.x - hp.x, 0.0f, dp.z - hp.z, 0.0f};
    VECTOR4 local{};
    // Turning by minus the travel heading makes the travel the +z axis, the frame in which the
    // rows' offsets are compared.
    Math_RotateAboutY(&local, &world, -static_cast<int32_t>(u));
    const int32_t hand = ballHand == 2 ? 1 : 0;
    const int32_t bodyOff = Signed16(Actor_GetBodyHeading(d) - u);
    int32_t best = -1;
    // Starting from the limit instead of a huge value makes "nothing good enough" come out as -1.
    // The strict comparison below keeps the lower index on a tie.
    float bestCost = fromClip ? kCostFromClip : kCostFromVelocity;
    for (int32_t r = 0; r < HANDLER_BUMP_ROWS; ++r) {
        const HANDLER_BUMP_ROW& row = g_bump.rows[r];
        if ((row.flags & m) != f || row.sets[hand] == nullptr) continue;
        const float ox = ballHand == 2 ? -row.offsetX : row.offsetX;
        const float dx = ox - local.x, dz = row.offsetZ - local.z;
        // The row's facing enters as stored for either hand.
        const float e = static_cast<float>(Signed16(bodyOff - row.facing)) / 8192.0f;
        // Example: 30.48 cm off to the side costs 1 and a facing 90 degrees off costs 2 * 2 = 4,
        // so the sum of 5 still passes the limit of 6 for a bump from velocity.
        const float cost = (dx * dx + dz * dz) / kOffsetScale + e * e;
        if (cost < bestCost) {
            bestCost = cost;
            best = r;
        }
    }
    return best;
}

// Nothing is changed until a row has been found, so a return of 0 leaves both actors and the
// shared state as they were.
int32_t Mvs_TryBump(COURT_ACTOR* h, COURT_ACTOR* d, int32_t fromClip)
{
    EnsureInit();
    if (h == nullptr || d == nullptr || h->moveState == nullptr || d->moveState == nullptr) return 0;
    if (!(Gameplay_GetTime() - g_bump.lastEnd >= BUMP_WAIT)) return 0;
    const MOVE_STATE* hs = h->moveState;
    if ((hs->moveFlags & MOVE_FLAG_DRIBBLE_USED) == 0 || !Actor_IsModelFlag10Clear(h)) return 0;
    const uint32_t dk = Move_ActorKind(d);
    // A locked defender is left alone unless his move is of kind 0x48 or 0x49, which a bump may
    // interrupt.
    if ((d->moveState->lock & MOVE_LOCK_LOCKED) != 0 && dk != 0x48 && dk != 0x49) return 0;
    if (d->moveState->recentMark != 0 || (d->flags & 0x3u) != 0) return 0;
    if (!fromClip) {
        if (PlayerMotionDribble_IsAnkleBreakerMode(h) || hs->current == &MoveDesc_DribbleSignature) return 0;
    }
    VECTOR4 hp{};
    Actor_GetPosition(h, &hp);
    const float alongLine = static_cast<float>(Actor_GetAttackDirection(h)) * hp.z;
    if (alongLine >= kBehindLine && alongLine <= kAheadOfLine) return 0;
    if (Actor_GetDistToTargetBasket(h) < (fromClip ? kBasketFromClip : kBasketFromVelocity)) return 0;
    ANGLE16 u;
    if (fromClip) {
        const ANM_CLIP_SLOT* slot = ShownSlot(h);
        if (slot == nullptr) return 0;
        const ANM_CLIP* clip = slot->clip;
        ANM_ROOT_SAMPLE r{};
        const float t = slot->time;
        // In a clip the travel comes from the authored root motion over the next 0.1 s, turned
        // from the clip's frame by the actor's facing.
        Anm_GetClipRootDelta(clip, &r, t, t + 0.1f);
        u = static_cast<ANGLE16>((Math_Atan2ToAngle(r.x, r.z) + Anm_GetActorFacing(h)) & 0xFFFF);
    } else {
        if (!(Motion_GetSpeed(h) >= BUMP_MIN_SPEED)) return 0;
        u = Motion_GetVelocityHeading(h);
    }
    // The travel must lie within 80 degrees of the attack heading. The stick may differ from it by
    // up to 150 degrees, so only a stick pulled nearly straight back refuses the bump; without a
    // control record that test is skipped.
    if (Abs(Signed16(u - Mvs_GetAttackHeading(h))) >= kAttackCone) return 0;
    if (h->control != nullptr && Abs(Signed16(h->control->desiredHeading - u)) >= kStickCone) return 0;
    const int32_t hand = BallHand(h);
    const int32_t r = Mvs_ChooseBumpRow(d, h, u, hand, fromClip);
    if (r < 0) return 0;
    const HANDLER_BUMP_ROW& row = g_bump.rows[r];
    Unlock(h);
    Mvs_StartMove(h, &MoveDesc_BumpHandler);
    Lock(h);
    Unlock(d);
    Mvs_StartMove(d, (row.flags & BUMP_GIVES_GROUND) != 0 ? &MoveDesc_BumpDefenderPush : &MoveDesc_BumpDefender);
    Lock(d);
    // Held for the length of the move; each actor's end callback clears his own flag.
    for (COURT_ACTOR* a : {h, d})
        if (a->contact != nullptr) a->contact->flags |= CONTACT_FLAG_ANCHORED;
    // The set is turned so that the defender's direction falls on the travel line. With travel
    // 16384 and direction 2048 the heading is 14336, and 14336 + 2048 is 16384 again. For the
    // second hand the direction is mirrored and the heading becomes 18432.
    const int32_t direction = hand == 2 ? -row.direction : row.direction;
    const SYNC_ANIM_SET* set = row.sets[hand == 2 ? 1 : 0];
    PlayPair(set, h, d, 0.0f, 1.0f, Signed16(u - direction), Token82Time(set));
    // Written after both moves have started, since a handler's end callback run by those starts
    // would clear followUpDone.
    g_bump.pendingFollowUp = row.followUpTime;
    g_bump.active = row;
    g_bump.followUpDone = 0;
    g_bump.travel = u;
    Player_SetBumpFace(h, 1);
    Player_SetBumpFace(d, 0);
    return 1;
}

void Mvs_BumpHandlerUpdate(COURT_ACTOR* h)
{
    // Checked before the ball and the clip, so a breaking request wins over a follow-up in the
    // same update.
    if (Mvs_IsBumpBreakMode(h)) {
        FollowMode(h);
        return;
    }
    // The bump lasts only while he holds the game ball. When there is no game ball, whatever ball
    // he holds will do.
    BALL_RECORD* ball = Actor_GetHeldBall(h);
    const BALL_RECORD* game = Ball_GetGameBall();
    if (ball == nullptr || (game != nullptr && ball != game) || h->moveState->current != &MoveDesc_BumpHandler) {
        StartStand(h);
        return;
    }
    const ANM_CLIP_SLOT* slot = ShownSlot(h);
    COURT_ACTOR* partner = h->contact != nullptr ? h->contact->partner : nullptr;
    // Opens the follow-up for the last sixth of a second: in a clip of 1.2 s, from about 1.03 s
    // on. followUpDone keeps it to one per bump.
    if (slot == nullptr || partner == nullptr || g_bump.followUpDone || !(slot->clip->duration - slot->time <= kLastWindow))
        return;
    const CONTROL_RECORD* c = h->control;
    const float stick = c != nullptr ? c->desiredSpeed : 0.0f;
    const int32_t off = c != nullptr ? Abs(Signed16(c->desiredHeading - g_bump.travel)) : 0;
    const int32_t hand = BallHand(h) == 2 ? 1 : 0;
    // PlayPair comes last in the condition, so the clips start only when the stick, the angle and
    // the row's flag all agree. The spin needs a stick over 100 degrees off the travel and the
    // power move one under 60, so the two cannot both qualify.
    if (stick >= kFollowUpStick && off > kSpinCone && (g_bump.active.flags & BUMP_SPIN_FOLLOW_UP) != 0 &&
        PlayPair(g_bump.spin[hand], h, partner, 0.7f, 1.35f, Anm_GetActorFacing(h), 0.2f)) {
        g_bump.followUpDone = 1;
        return;
    }
    if (c == nullptr || (c->stateBits & 0x4u) == 0) return;
    VECTOR4 p{};
    Actor_GetPosition(h, &p);
    // The first hand needs x at or above 0 and the second x at or below 0; exactly on the centre
    // line either hand passes.
    const bool correctSide = hand == 0 ? p.x >= 0.0f : p.x <= 0.0f;
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(h);
    if (std::fabs(p.z) >= kPowerDistance && correctSide && stick >= kFollowUpStick && off < kPowerCone && g != nullptr &&
        AI_GetRating06(g) > 84 && (g_bump.active.flags & BUMP_POWER_FOLLOW_UP) != 0 &&
        PlayPair(g_bump.power[hand], h, partner, 0.7f, 1.25f, Anm_GetActorFacing(h), 0.2f))
        g_bump.followUpDone = 1;
}

void Mvs_BumpDefenderUpdate(COURT_ACTOR* d)
{
    if (Mvs_IsModeMoveNotStand(d)) {
        FollowMode(d);
        return;
    }
    // The defender follows the handler: once the handler has left his bump move, by whatever
    // route, the defender goes to a stand.
    BUMP_DEFENDER_PARAMS* p = DefenderParams(d);
    COURT_ACTOR* h = p->handler;
    if (h == nullptr || h->moveState == nullptr || h->moveState->current != &MoveDesc_BumpHandler) {
        StartStand(d);
        return;
    }
    // Turning negative marks the time as passed, so the comparison is made at most once per bump.
    if (g_bump.pendingFollowUp >= 0.0f) {
        const ANM_CLIP_SLOT* slot = ShownSlot(h);
        // The follow-up time's hook does nothing of its own.
        if (slot != nullptr && slot->time >= g_bump.pendingFollowUp) g_bump.pendingFollowUp = -1.0f;
    }
    if (p->window.to > 0.0f) Mvs_StepRootOffsetByTime(d, &p->window);
}

// Only slides him to his place: neither a new request nor the handler leaving his move ends this
// one from here.
void Mvs_BumpDefenderPushUpdate(COURT_ACTOR* d)
{
    BUMP_DEFENDER_PARAMS* p = DefenderParams(d);
    if (p->window.to > 0.0f) Mvs_StepRootOffsetByTime(d, &p->window);
}

void Mvs_BumpOffensiveFoul(COURT_ACTOR* actor)
{
    // The plain defender's move has the same kind, so the offence and held ball tests below are
    // what keep him from being charged.
    if (actor == nullptr || Move_ActorKind(actor) != HANDLER_BUMP_KIND) return;
    COURT_ACTOR* partner = actor->contact != nullptr ? actor->contact->partner : nullptr;
    if (partner == nullptr || !Player_IsOnOffense(actor) || Actor_GetHeldBall(actor) == nullptr) return;
    // A bump that the ball handler starts is called as a charge, as strong as the "Charging" slider.
    float setting = GameSettings_GetChargeSlider();
    // Written as a negated comparison so that a NaN setting becomes 0 as well.
    if (!(setting > 0.0f)) setting = 0.0f;
    if (setting > 1.0f) setting = 1.0f;
    // Through the foul roll, so its rules (no calls outside live play or in the street kinds) and record hold.
    if (Game_RollChance(actor, 1, AI_EvalCurve(&kOffensiveFoulCurve, setting)))
        EVT_ChargingFoul(Game_FindRecentRoll(1, actor->team, Game_GetRollWindow(1)), actor, partner);
}

// Stamps the time that BUMP_WAIT counts from, so the half second runs from the end of the
// handler's move and not from its start.
void Mvs_BumpHandlerEnd(COURT_ACTOR* h, intptr_t incoming)
{
    g_bump.lastEnd = Gameplay_GetTime();
    g_bump.followUpDone = 0;
    SyncAnim_EndActor(h);
    if (h->contact != nullptr) h->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    Unlock(h);
    Mvs_DefaultEndMove(h, incoming);
}

// Leaves the last end time alone: a defender who drops out early does not start the wait.
void Mvs_BumpDefenderEnd(COURT_ACTOR* d, intptr_t incoming)
{
    SyncAnim_EndActor(d);
    if (d->contact != nullptr) d->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    Unlock(d);
    Mvs_DefaultEndMove(d, incoming);
}
