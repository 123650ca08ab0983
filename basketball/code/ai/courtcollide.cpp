/*
 * Makes players react to the people and tables beside the court, and lets a ball carrier save
 * himself at a line. The clip tables live in g_col: defaults are filled at start-up, references
 * and the package are set from outside, and Mvs_InitCollisionTables then measures the clips and
 * gathers the obstacles. Mvs_UpdateCollisions starts paired collisions, bumps and line saves for
 * controlled players, while Mvs_CheckCourtsideCollision starts braces and group scenes. Apart from
 * the group scenes, a reaction picks the best fitting row, plays its clip and stores a root window
 * that the move's update steps through, so the body ends up where the clip needs it.
 */
#include "basketball/code/ai/courtcollide.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/specialevents.h"
#include "basketball/code/ai/usercontrol.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtbounds.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/groupscene.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/scenestage.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/volume.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/arena/stadium.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/expressions.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menuresources.h"
#include "core/random.h"

namespace {

constexpr uint32_t kKind = 0x40u << MOVE_KIND_SHIFT;
// The lowest float marks a row without a measured time. It fails both the "> 0" and the ">
// kMinOffsetTime" tests, so the users of a row fall back to the clip's duration or to 0.1 s.
constexpr float kNoTime = -3.4028235e38f;
constexpr int32_t kTimeToken = 82;
// Angles are 16-bit with 65536 to the turn, about 182.04 units per degree, so 45 degrees is 8192.
constexpr float kDegrees = 65536.0f / 360.0f;
constexpr float kPairNear = 100.0f;
constexpr float kMinOffsetTime = 0.1f;
constexpr float kCollisionBlend = 0.2f;
constexpr float kBumpBlend = 0.3f;
constexpr float kHitSpeedCap = 152.4f;
constexpr float kHitLookSeconds = 1.6f;
constexpr float kHitRadius = 91.44f;
constexpr float kHitRadiusKind11 = 60.96f;
constexpr int32_t kHeadingTolerance = 27307;  // 150 degrees
constexpr float kBoxWiden = 30.48f;
constexpr float kBraceInset = 76.2f;
constexpr float kBraceShort = 60.96f;
constexpr float kBraceWindow = 30.0f;  // degrees
constexpr float kLineReach = 152.4f;
constexpr float kLineFit = 30.48f;
// About 30 degrees in angle units (5461 / 182.04); a line save whose row is farther than this from
// the stick is refused.
constexpr int32_t kLineSaveLimit = 0x1555;
constexpr float kSaveLookAhead = 182.88f;
constexpr float kSaveTurnRate = 32768.0f;
constexpr float kSceneLimit = 100.0f, kSceneLimit10 = 30.0f, kSceneLimit11 = 80.0f;

// Rows in use per table, in the order of the table constants. None may exceed the 15 columns of
// COLLIDE_MODULE::rows.
constexpr int32_t kCounts[COLLISION_TABLES] = {10, 5, 10, 6, 15, 5};
// The courtside reaction's group scenes per person kind.
constexpr int32_t kReactionRows[COLLISION_REACTION_TABLES] = {5, 4, 4, 2, 2};
static_assert(sizeof(kReactionRows) / sizeof(kReactionRows[0]) == COLLISION_REACTION_TABLES);
static_assert(sizeof(kCounts) / sizeof(kCounts[0]) == COLLISION_TABLES);

// The named clip sets of the announcers' (kind 11) and spectators' (kind 10) collisions.
constexpr const char16_t* kKind11Names[6] = {u"DNK_COL_07_070620_01", u"DNK_COL_08_070620_01", u"DNK_COL_09_070620_01",
                                             u"DNK_COL_10_070620_01", u"DNK_COL_11_070620_01", u"DNK_COL_12_070620_01"};
constexpr const char16_t* kKind10Names[6] = {u"DNK_COL_13_070620_01", u"DNK_COL_14_070620_01", u"DNK_COL_15_070620_01",
                                             u"DNK_COL_16_070620_01", u"DNK_COL_17_070620_01", u"DNK_COL_18_070620_01"};
constexpr const char16_t* kKind10Mirrors[6] = {u"DNK_COL_13_070620_01_M", u"DNK_COL_14_070620_01_M",
                                               u"DNK_COL_15_070620_01_M", u"DNK_COL_16_070620_01_M",
                                               u"DNK_COL_17_070620_01_M", u"DNK_COL_18_070620_01_M"};

struct LINE_SAVE_ROW {
    uint32_t flags;
    float angle, feet;
};
// Each row gives its flags, an angle from the line's outward normal in degrees, and the distance
// to the line in feet. The feet are turned into centimetres where they are used: 3.2 is 97.54 cm.
constexpr LINE_SAVE_ROW kLineSaves[5] = {
    {0x150, 80.0f, 3.2f}, {0x50, 100.0f, 3.2f}, {0x50, 75.0f, 4.2f}, {0x50, -50.0f, 2.2f}, {0xD0, -60.0f, 2.0f}};
constexpr float kBumpAngles[5] = {0.0f, -10.0f, -20.0f, -35.0f, -50.0f};
constexpr uint32_t kBumpFlags[5] = {0x5, 0xD, 0x5, 0x5, 0xD};

// The rows are only pointed to, so the caller's array has to outlive its use here.
struct REACTION_TABLE {
    const SCENE_ROW* rows;
    int32_t count;
};

// All the shared state of the collisions. Only the first kCounts rows of a table and the first
// obstacleCount obstacles are meaningful.
struct COLLIDE_MODULE {
    COLLISION_ANIM_ROW rows[COLLISION_TABLES][15];
    REACTION_TABLE reactions[COLLISION_REACTION_TABLES];
    COLLISION_OBSTACLE obstacles[COLLISION_OBSTACLES_MAX];
    int32_t obstacleCount;
    NAME_HASH package;
};

COLLIDE_MODULE g_col;

// The view these moves have of the parameter words in MOVE_STATE. The assertion below keeps it
// from growing past them.
struct PARAMS {
    MOVE_ROOT_WINDOW window;
    COURT_ACTOR* person;  // the bump's
};
static_assert(sizeof(PARAMS) <= sizeof(MOVE_STATE::params));

PARAMS* P(COURT_ACTOR* a) { return reinterpret_cast<PARAMS*>(a->moveState->params); }
// Wraps an angle sum or difference into -32768..32767, the short way round: 0xF000 - 0x1000 is
// 57344 and becomes -8192, or -45 degrees. Comparing differences without it would go wrong across
// the wrap.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Abs(int32_t a) { return a < 0 ? -a : a; }
int32_t Deg(float d) { return static_cast<int32_t>(std::lround(d * kDegrees)); }
// An actor without motion is taken to stand at the court's centre.
VECTOR4 Where(const COURT_ACTOR* a) { return a->motion != nullptr ? a->motion->current.position : VECTOR4{0, 0, 0, 1}; }
float Stick(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
ANGLE16 StickAngle(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
void Lock(COURT_ACTOR* a) { a->moveState->lock |= MOVE_LOCK_LOCKED; }
void Unlock(COURT_ACTOR* a) { a->moveState->lock &= ~MOVE_LOCK_LOCKED; }
float Scale(const COURT_ACTOR* a) { return a->scale > 0.0f ? a->scale : 1.0f; }
uint32_t HandBits(const COURT_ACTOR* a) { return static_cast<uint32_t>(a->moveState->moveFlags & MOVE_FLAG_HAND_MASK); }
int32_t Role(const COURT_ACTOR* a) { return a->moveState != nullptr ? a->moveState->idlePhase : 0; }

void Fill()
{
    // Zeroing drops the references as well as the numbers. The times are then set apart, since a
    // cleared 0 would not be the "no time" mark.
    std::memset(g_col.rows, 0, sizeof(g_col.rows));
    for (int32_t t = 0; t < COLLISION_TABLES; ++t)
        for (COLLISION_ANIM_ROW& r : g_col.rows[t]) r.time = kNoTime;
    for (int32_t i = 0; i < 10; ++i) g_col.rows[COLLISION_TABLE_BRACE][i].angle = i == 4 || i == 5 || i == 9 ? 45.0f : 0.0f;
    for (int32_t i = 0; i < 5; ++i) {
        g_col.rows[COLLISION_TABLE_BUMP][i].flags = kBumpFlags[i];
        g_col.rows[COLLISION_TABLE_BUMP][i].angle = kBumpAngles[i];
        g_col.rows[COLLISION_TABLE_LINE_SAVE][i].flags = kLineSaves[i].flags;
        g_col.rows[COLLISION_TABLE_LINE_SAVE][i].angle = kLineSaves[i].angle;
        g_col.rows[COLLISION_TABLE_LINE_SAVE][i].distance = kLineSaves[i].feet;
    }
    for (int32_t i = 0; i < 10; ++i) g_col.rows[COLLISION_TABLE_GENERIC][i].flags = 0x3;
    for (int32_t i = 0; i < 6; ++i) {
        g_col.rows[COLLISION_TABLE_KIND11][i] = COLLISION_ANIM_ROW{kKind11Names[i], nullptr, 0x213, 0, 0, kNoTime};
        g_col.rows[COLLISION_TABLE_KIND10][i] = COLLISION_ANIM_ROW{kKind10Names[i], kKind10Mirrors[i], 0x213, 0, 0, kNoTime};
    }
    // Has to follow the generic flags set above, as it copies them. The copy is made once:
    // references given to the generic table later do not reach these nine rows, which need their
    // own.
    for (int32_t i = 0; i < 9; ++i) g_col.rows[COLLISION_TABLE_KIND10][6 + i] = g_col.rows[COLLISION_TABLE_GENERIC][1 + i];
}

// Its constructor fills the tables during static initialization, so the defaults are there by the
// time main runs.
struct FILLED {
    FILLED() { Fill(); }
};
FILLED g_filled;

// A reference resolved: a clip set (flag 0x1) or a single clip; named references by hash.
const void* Resolve(const COLLISION_ANIM_ROW& r, int32_t side)
{
    const void* ref = side == 0 ? r.refA : r.refB;
    if (ref == nullptr) return nullptr;
    if ((r.flags & COLLISION_ROW_NAMED) == 0) return ref;
    // Named rows keep the name itself and are looked up in g_col.package at each call, so the
    // package must be set before Mvs_InitCollisionTables can measure them. A null result means the
    // row cannot be used on that side.
    const NAME_HASH h = Hash_Wide(static_cast<const char16_t*>(ref));
    if ((r.flags & COLLISION_ROW_SETS) != 0) return Anm_FindClipSet(g_col.package, h);
    return Anm_FindClip(g_col.package, h);
}

// For a set this is entry 0, the player's part, so the row times are read from the player's clip
// and not from his partner's. An empty set gives null.
const ANM_CLIP* ClipOf(const COLLISION_ANIM_ROW& r, const void* ref)
{
    if (ref == nullptr) return nullptr;
    if ((r.flags & COLLISION_ROW_SETS) == 0) return static_cast<const ANM_CLIP*>(ref);
    const ANM_CLIP_SET* s = static_cast<const ANM_CLIP_SET*>(ref);
    return s->count > 0 ? Anm_ClipSetClip(s, 0) : nullptr;
}

// The segment from p to q crosses the circle of radius r around c at a parameter in [0, 1].
bool SegmentCrosses(const VECTOR4& p, const VECTOR4& q, const VECTOR4& c, float r)
{
    // Solves |p + t(q - p) - c| = r for t. With p at x = 0, q at 100, c at 150 and r = 60 the
    // roots are 0.9 and 2.1, and 0.9 lies on the segment. It is the rim that counts: a segment
    // wholly inside the circle has one root below 0 and one above 1 and gives false.
    const float dx = q.x - p.x, dz = q.z - p.z;
    const float fx = p.x - c.x, fz = p.z - c.z;
    const float a = dx * dx + dz * dz;
    const float b = 2.0f * (fx * dx + fz * dz);
    const float cc = fx * fx + fz * fz - r * r;
    // A standing player gives a segment of no length. The division below would fail on it, so it
    // is tested as a point inside the circle instead.
    if (a <= 0.0f) return cc <= 0.0f;
    const float disc = b * b - 4.0f * a * cc;
    if (disc < 0.0f) return false;
    const float s = std::sqrt(disc);
    const float t1 = (-b - s) / (2.0f * a), t2 = (-b + s) / (2.0f * a);
    return (t1 >= 0.0f && t1 <= 1.0f) || (t2 >= 0.0f && t2 <= 1.0f);
}

bool Contest() { return GameType_Is7Sub4() != 0; }

// The horizontal velocity, no faster than the courtside checks look.
VECTOR4 CappedVelocity(const COURT_ACTOR* player)
{
    VECTOR4 v = player->motion->current.velocity;
    v.y = 0.0f;
    v.w = 0.0f;
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    // With the 1.6 s look-ahead this cap limits the checks to 243.84 cm, however fast the player
    // runs. The direction is kept.
    if (speed > kHitSpeedCap) {
        v.x *= kHitSpeedCap / speed;
        v.z *= kHitSpeedCap / speed;
    }
    return v;
}

void BuildObstacles()
{
    g_col.obstacleCount = 0;
    // The side-line tables: the arena's elements of type 2, each by its bounding box. Only as many
    // as the list holds; an arena with more keeps its first ones.
    constexpr uint32_t kTableMask = 1u << 2;
    VOLUME_ITERATOR it{};
    for (int32_t more = Volume_FindFirst(&it, kTableMask); more != 0 && g_col.obstacleCount < COLLISION_OBSTACLES_MAX;
         more = Volume_FindNext(&it, kTableMask)) {
        COLLISION_OBSTACLE& o = g_col.obstacles[g_col.obstacleCount];
        // The bounds are written into the next free slot, but the slot is only claimed on success;
        // a failed element is overwritten by the next one.
        if (Volume_GetBounds(&it, 0, &o.low, &o.high)) ++g_col.obstacleCount;
    }
}

// The court is centred on z = 0, so the bound with the smaller magnitude is the side facing the
// court: of -1600 and -1500 it is -1500.
float EdgeZ(const COLLISION_OBSTACLE& o) { return std::fabs(o.low.z) < std::fabs(o.high.z) ? o.low.z : o.high.z; }

void StartRootWindowToward(COURT_ACTOR* actor, float dx, float dz, float from, float to)
{
    PARAMS* p = P(actor);
    p->window = MOVE_ROOT_WINDOW{dx, dz, 0.0f, from, to};
}

void LinkPartners(COURT_ACTOR* a, COURT_ACTOR* b) { Contact_LinkPair(a, b); }

}  // namespace

// The second entry is the start callback. It is null where the function that begins the move sets
// up everything itself; the bump is the opposite case and chooses its clip in the callback, from
// the person in its parameters.
const MOVE_DESCRIPTOR MoveDesc_TwoPlayerCollision = {kKind, nullptr, Mvs_TwoPlayerCollisionUpdate, Mvs_DefaultAnimOver,
                                                     Mvs_TwoPlayerCollisionEndMoveFunction};
MOVE_DESCRIPTOR MoveDesc_ObstacleBrace = {kKind, Mvs_ObstacleBraceStart, Mvs_ObstacleBraceUpdate, Mvs_DefaultAnimOver,
                                          Mvs_ObstacleBraceEnd};
MOVE_DESCRIPTOR MoveDesc_CourtsideReaction = {kKind, nullptr, Scene_ParticipantUpdate, Scene_ParticipantAnimOver,
                                              Mvs_CourtsideReactionEnd};
MOVE_DESCRIPTOR MoveDesc_LineSave = {kKind, nullptr, Mvs_LineSaveUpdate, Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
// Shares the brace's update because its window too is stepped by the clip.
MOVE_DESCRIPTOR MoveDesc_CourtsideBump = {kKind, Mvs_CourtsideBumpStart, Mvs_ObstacleBraceUpdate, Mvs_DefaultAnimOver,
                                          Mvs_CourtsideBumpEnd};

const COLLISION_ANIM_ROW* Collision_GetTable(int32_t table, int32_t* count)
{
    if (count != nullptr) *count = table >= 0 && table < COLLISION_TABLES ? kCounts[table] : 0;
    return table >= 0 && table < COLLISION_TABLES ? g_col.rows[table] : nullptr;
}

// What a reference must be depends on the row's flags: a name, a clip set or a single clip. The
// pointers are stored as given, and the row's time, angle and distance are not renewed until
// Mvs_InitCollisionTables runs.
void Collision_SetRowRefs(int32_t table, int32_t row, const void* refA, const void* refB)
{
    if (table < 0 || table >= COLLISION_TABLES || row < 0 || row >= kCounts[table]) return;
    g_col.rows[table][row].refA = refA;
    g_col.rows[table][row].refB = refB;
}

// Drops the references, measured values, reaction scenes and obstacles but keeps the package.
// References have to be set and Mvs_InitCollisionTables run again before the tables can be used.
void Collision_ResetTables()
{
    Fill();
    for (REACTION_TABLE& t : g_col.reactions) t = REACTION_TABLE{nullptr, 0};
    g_col.obstacleCount = 0;
}

void Collision_SetPackage(NAME_HASH package) { g_col.package = package; }

void Collision_SetReactionScenes(int32_t table, const SCENE_ROW* rows, int32_t count)
{
    if (table < 0 || table >= COLLISION_REACTION_TABLES) return;
    const int32_t most = kReactionRows[table];
    // The count is held to what the table may have: 9 rows offered to a table of 4 count as 4, and
    // a negative count or null rows count as 0.
    g_col.reactions[table] = REACTION_TABLE{rows, rows != nullptr ? (count < 0 ? 0 : count > most ? most : count) : 0};
}
// Reads the parameter words as a window whatever move is running, so the result only means
// something during a move that stores one.
const MOVE_ROOT_WINDOW* Collision_GetRootWindow(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr
               ? &reinterpret_cast<const PARAMS*>(actor->moveState->params)->window
               : nullptr;
}
int32_t Collision_GetObstacleCount() { return g_col.obstacleCount; }
const COLLISION_OBSTACLE* Collision_GetObstacle(int32_t i)
{
    return i >= 0 && i < g_col.obstacleCount ? &g_col.obstacles[i] : nullptr;
}

// Measures every row whose reference resolves and rebuilds the obstacle list. It must run after
// the references and the package are set; a row that does not resolve keeps the values it had.
void Mvs_InitCollisionTables()
{
    for (int32_t t = 0; t < COLLISION_TABLES; ++t)
        for (int32_t i = 0; i < kCounts[t]; ++i) {
            COLLISION_ANIM_ROW& r = g_col.rows[t][i];
            const void* ref = Resolve(r, 0);
            if (ref == nullptr) continue;
            const ANM_CLIP* clip = ClipOf(r, ref);
            const ANM_TOKEN* tok = clip != nullptr ? Anm_FindClipToken(clip, kTimeToken) : nullptr;
            r.time = tok != nullptr ? tok->time : kNoTime;
            if ((r.flags & (COLLISION_ROW_SETS | COLLISION_ROW_MEASURED)) ==
                (COLLISION_ROW_SETS | COLLISION_ROW_MEASURED)) {
                const ANM_CLIP_SET* s = static_cast<const ANM_CLIP_SET*>(ref);
                if (s->count < 2) continue;
                const float dx = s->entries[1].offsetX, dz = s->entries[1].offsetZ;
                // Entry 1 is the person, so the negated offset points from him to the player, and
                // taking off his heading puts the angle in his own frame. For offset (0, 100) and
                // heading 0x8000 the angle is 0 and the distance 100: the player starts straight
                // in front of him.
                r.angle = static_cast<float>(Signed16(Math_Atan2ToAngle(-dx, -dz) - s->entries[1].heading)) / kDegrees;
                r.distance = std::sqrt(dx * dx + dz * dz);
            }
        }
    BuildObstacles();
}

int32_t Mvs_IsCollisionPhase()
{
    const int32_t p = Game_GetPhase();
    return (p >= 1 && p <= 6) || p == PHASE_POSTGAME ? 0 : 1;
}

COURT_ACTOR* Mvs_FindCourtsidePersonAhead(COURT_ACTOR* player, int32_t* paired)
{
    if (paired != nullptr) *paired = 0;
    const int32_t phase = Game_GetPhase();
    if (phase == PHASE_TIPOFF || phase == PHASE_DEAD_BALL || !Mvs_IsCollisionPhase()) return nullptr;
    const CONTROL_RECORD* c = player->control;
    // Only a controlled player pushing the stick past the threshold can run into someone this way.
    // The negated comparison also turns away a speed that is not a number.
    if (c == nullptr || c->controllerIndex == -1 || c->stateBits != 0 || !(c->desiredSpeed > COLLISION_STICK)) return nullptr;
    const VECTOR4 at = Where(player);
    // The player must already have left the court, so nobody is hit from inside the lines.
    if (Play_IsOnCourt(&at, 0.0f)) return nullptr;
    // Looks along the stick and not along the velocity, so it is the intended direction that
    // decides.
    const VECTOR4 ahead = {at.x + COLLISION_LOOK_AHEAD * Math_SinAngle16(c->desiredHeading), 0.0f,
                           at.z + COLLISION_LOOK_AHEAD * Math_CosAngle16(c->desiredHeading), 1.0f};
    int32_t guard = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && guard < 512; a = a->nextActor, ++guard) {
        if (a == player || a->moveState == nullptr) continue;
        const int32_t k = a->kind, role = Role(a);
        bool candidate = false;
        if (k == ACTOR_KIND_REFEREE || k == ACTOR_KIND_HEAD_COACH || k == ACTOR_KIND_ASSISTANT_COACH ||
            k == ACTOR_KIND_SPECTATOR || k == ACTOR_KIND_ANNOUNCER)
            candidate = role == 0;
        else if (k == ACTOR_KIND_CAMERAMAN)
            candidate = role != 0 && role != 6 && std::fabs(ahead.z) >= std::fabs(at.z);
        if (!candidate) continue;
        const VECTOR4 where = Where(a);
        if (Contest() && !Play_IsOnCourt(&where, 0.0f)) continue;
        if (!SegmentCrosses(at, ahead, where, COLLISION_PERSON_RADIUS)) continue;
        // In effect a cameraman gives 0, which leads to the bump, and the other kinds give 1,
        // which leads to the paired collision. The first match in list order is returned, not the
        // nearest.
        if (paired != nullptr) *paired = role == 0 || role == 6 ? 1 : 0;
        return a;
    }
    return nullptr;
}

// Chooses the set whose start spot for the player is nearest to where he stands, then plays it on
// both. Returns 0 and changes nothing when no spot is within 100 cm.
int32_t Mvs_StartTwoPlayerCollision(COURT_ACTOR* person, COURT_ACTOR* player)
{
    const int32_t table = person->kind == ACTOR_KIND_SPECTATOR   ? COLLISION_TABLE_KIND10
                          : person->kind == ACTOR_KIND_ANNOUNCER ? COLLISION_TABLE_KIND11
                                                                 : COLLISION_TABLE_GENERIC;
    const bool holds = Actor_GetHeldBall(player) != nullptr;
    const bool ended = (player->moveState->moveFlags & MOVE_FLAG_DRIBBLE_USED) != 0;
    const uint32_t hands = HandBits(player);
    const VECTOR4 at = Where(player), pos = Where(person);
    const ANGLE16 heading = Anm_GetActorFacing(person);
    const ANM_CLIP_SET* best = nullptr;
    float bestDistance = 0.0f;
    const COLLISION_ANIM_ROW* bestRow = nullptr;
    for (int32_t i = 0; i < kCounts[table]; ++i) {
        const COLLISION_ANIM_ROW& r = g_col.rows[table][i];
        const bool ballRow = (r.flags & (COLLISION_ROW_HAND_A | COLLISION_ROW_HAND_B)) != 0;
        // Rows with a hand flag are for a player who holds a ball and has MOVE_FLAG_DRIBBLE_USED
        // set; in any other state only the rows without one are considered.
        if (ballRow != (holds && ended)) continue;
        for (int32_t side = 0; side < 2; ++side) {
            // Side 1 is the mirrored set, so the hand bit that rules a row out changes over with
            // it.
            if ((r.flags & COLLISION_ROW_HAND_A) != 0 && (hands & (side == 0 ? 0x1u : 0x2u)) != 0) continue;
            if ((r.flags & COLLISION_ROW_HAND_B) != 0 && (hands & (side == 0 ? 0x2u : 0x1u)) != 0) continue;
            const ANM_CLIP_SET* s = static_cast<const ANM_CLIP_SET*>(Resolve(r, side));
            if (s == nullptr || (r.flags & COLLISION_ROW_SETS) == 0) continue;
            // The spot is laid out from the person's facing. With angle 30, distance 90 and a
            // person at the origin facing 0, side 0 wants the player at (45, 77.9) and side 1 at
            // (-45, 77.9).
            const ANGLE16 dir = heading + Deg(side == 0 ? r.angle : -r.angle);
            const float sx = pos.x + r.distance * Math_SinAngle16(dir), sz = pos.z + r.distance * Math_CosAngle16(dir);
            const float d = std::sqrt((sx - at.x) * (sx - at.x) + (sz - at.z) * (sz - at.z));
            if (best == nullptr || d < bestDistance) {
                best = s;
                bestDistance = d;
                bestRow = &r;
            }
        }
    }
    if (best == nullptr || !(bestDistance < kPairNear)) return 0;
    // Locks are lifted for the change of move and taken again after it. Mvs_UpdateCollisions
    // passes over locked players, which keeps the collision from being started again while it
    // plays.
    Unlock(player);
    Unlock(person);
    Mvs_StartMoveWithParams(player, &MoveDesc_TwoPlayerCollision, nullptr);
    Mvs_StartMoveWithParams(person, &MoveDesc_TwoPlayerCollision, nullptr);
    Lock(player);
    Lock(person);
    SYNC_PAIRED_PLAY play = {};
    play.set = best;
    play.actors[0] = player;
    play.actors[1] = person;
    play.count = 2;
    play.blendTime = kCollisionBlend;
    play.speed = 1.0f;
    play.scale = 1.0f;
    // Turns the whole set so that the person keeps his present heading: facing 0x4000 with a set
    // heading of 0x8000, the set is played at -0x4000.
    play.heading = Signed16(heading - (best->count > 1 ? best->entries[1].heading : 0));
    SyncAnim_StartSet(&play);
    if (player->contact != nullptr) player->contact->flags |= CONTACT_FLAG_ANCHORED;
    if (person->contact != nullptr) person->contact->flags |= CONTACT_FLAG_ANCHORED;
    const float t = bestRow->time > kMinOffsetTime ? bestRow->time : kMinOffsetTime;
    // The partner offsets are zero until SyncAnim_StartSet has run, so the window has to come
    // after it. The player makes up the whole gap, and the person gets an empty window and stays
    // where he is.
    StartRootWindowToward(player, -play.partnerOffsets[1][0], -play.partnerOffsets[1][1], 0.0f, t);
    StartRootWindowToward(person, 0.0f, 0.0f, 0.0f, 0.0f);
    Expr_OnContactC(player);
    Expr_OnContactA(person);
    if (Contest() && GameMode_DunkContestIsAssistant(person)) GameMode_DunkContestOnDunkEvent(person, DUNK_EVENT_COLLISION);
    return 1;
}

void Mvs_TwoPlayerCollisionUpdate(COURT_ACTOR* actor) { Mvs_StepRootOffsetByTime(actor, &P(actor)->window); }

void Mvs_TwoPlayerCollisionEndMoveFunction(COURT_ACTOR* actor, intptr_t next)
{
    // Undoes what the start did: the sync is ended and the anchor flag cleared before the common
    // end of a move runs. A player who holds a ball with both hand bits set is also allowed to
    // dribble again.
    SyncAnim_EndActor(actor);
    if (actor->contact != nullptr) actor->contact->flags &= ~CONTACT_FLAG_ANCHORED;
    if (Actor_GetHeldBall(actor) != nullptr && HandBits(actor) == 0x3u) Mvs_AllowRedribble(actor);
    Mvs_DefaultEndMove(actor, next);
}

// Meant to run repeatedly over the on-court players; at most one reaction is started for each of
// them in a pass.
void Mvs_UpdateCollisions()
{
    const bool contest = Contest();
    if (!contest) {
        const int32_t type = Game_GetGameType();
        // Outside the contest the whole check is off for these game types and when the courtside
        // switch is set.
        if (type == 7 || type == 8 || GameSettings_GetRecord()->courtsideSwitch != 0 || GameType_Is4OtherOr7Sub5()) return;
    }
    int32_t guard = 0;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr && guard < 16; p = Actor_NextInKindList(p), ++guard) {
        if (p->moveState == nullptr || p->control == nullptr || p->control->controllerIndex == -1) continue;
        if ((p->moveState->lock & MOVE_LOCK_LOCKED) != 0 || Contact_FindMostContactedPlayer(p) != nullptr) continue;
        // Outside the contest a ball holder can only get a line save; he never goes on to the
        // search for people.
        if (Actor_GetHeldBall(p) != nullptr && !contest) {
            if (Mvs_IsFlyingOutOfBounds(p)) Mvs_StartLineSave(p);
            continue;
        }
        int32_t paired = 0;
        COURT_ACTOR* person = Mvs_FindCourtsidePersonAhead(p, &paired);
        if (person == nullptr) continue;
        if (paired) {
            Mvs_StartTwoPlayerCollision(person, p);
        } else {
            uint32_t block[MOVE_PARAM_WORDS];
            std::memset(block, 0, sizeof(block));
            // The person travels to Mvs_CourtsideBumpStart in the parameter block, the rest of
            // which is zero.
            reinterpret_cast<PARAMS*>(block)->person = person;
            Mvs_StartMoveWithParams(p, &MoveDesc_CourtsideBump, block);
        }
    }
}

// Picks a row by how the person is turned to the player and moves the player to the set's spot
// beside him. Without a person or a fitting row it falls back to the stand move.
void Mvs_CourtsideBumpStart(COURT_ACTOR* actor)
{
    COURT_ACTOR* q = P(actor)->person;
    if (q == nullptr) {
        Mvs_StartMove(actor, &MoveDesc_Stand);
        return;
    }
    const ANGLE16 a = Anm_GetActorFacing(q);
    // How far the person's facing is turned from the line back to the actor: 0 when he looks
    // straight at him.
    const int32_t g = Signed16(a - Actor_GetAngleToActor(actor, q) - 0x8000);
    const uint32_t need = q->kind == ACTOR_KIND_CAMERAMAN ? COLLISION_ROW_KIND8
                          : q->kind == ACTOR_KIND_CHEERLEADER ? COLLISION_ROW_KIND6
                                                              : 0u;
    const COLLISION_ANIM_ROW* best = nullptr;
    int32_t bestSide = 0, bestDiff = 0;
    for (int32_t i = 0; i < kCounts[COLLISION_TABLE_BUMP]; ++i) {
        const COLLISION_ANIM_ROW& r = g_col.rows[COLLISION_TABLE_BUMP][i];
        // Only cameramen and cheerleaders have rows; for another kind need is 0 and nothing is
        // picked.
        if (need == 0 || (r.flags & need) == 0) continue;
        for (int32_t side = 0; side < 2; ++side) {
            if (Resolve(r, side) == nullptr) continue;
            const int32_t diff = Abs(Signed16(Deg(side == 0 ? -r.angle : r.angle) - g));
            // Up to 10 degrees of random slack lets a slightly worse row replace the best so far,
            // which varies close choices. With a best of 5 degrees and a draw of 4, a row at 8
            // wins.
            if (best == nullptr || diff < bestDiff + Deg(Rand_FloatRange(0.0f, 10.0f))) {
                best = &r;
                bestSide = side;
                bestDiff = diff;
            }
        }
    }
    if (best == nullptr) {
        Mvs_StartMove(actor, &MoveDesc_Stand);
        return;
    }
    const ANM_CLIP_SET* s = static_cast<const ANM_CLIP_SET*>(Resolve(*best, bestSide));
    const ANM_CLIP* clip = s->count > 0 ? Anm_ClipSetClip(s, 0) : nullptr;
    // The set's frame: q (participant 1) keeps his heading in it.
    const int32_t frame = Signed16(a - (s->count > 1 ? s->entries[1].heading : 0));
    const int32_t turn = Signed16(frame - Anm_GetActorFacing(actor));
    if (clip != nullptr) Anm_PlayActorAnim(actor, clip, 0.0f, kBumpBlend, 1.0f, turn, 1, 0);
    Lock(actor);
    // Participant 0 lands where the set puts him relative to q.
    const VECTOR4 qp = Where(q), at = Where(actor);
    float ox = 0.0f, oz = 0.0f;
    if (s->count > 1) {
        const float sc = Scale(actor);
        const float c = Math_CosAngle16(static_cast<ANGLE16>(frame)), sn = Math_SinAngle16(static_cast<ANGLE16>(frame));
        const float dx = s->entries[1].offsetX * sc, dz = s->entries[1].offsetZ * sc;
        // The set's offset is scaled, turned into the set's frame and taken from the person's
        // position to get the player's spot; the window holds what is left to go. With frame 0,
        // offset (0, 80), the person at z = 0 and the actor at z = -100, the spot is -80 and the
        // window moves him 20.
        ox = qp.x - (dx * c + dz * sn) - at.x;
        oz = qp.z - (dz * c - dx * sn) - at.z;
    }
    const float t = best->time > 0.0f ? best->time : kMinOffsetTime;
    P(actor)->window = MOVE_ROOT_WINDOW{ox, oz, 0.0f, 0.0f, t};
    P(actor)->person = q;
    // This contact bit stays off for the length of the bump, and Mvs_CourtsideBumpEnd sets it
    // again.
    if (actor->contact != nullptr) actor->contact->flags &= ~0x4u;
    LinkPartners(actor, q);
    // Only a cameraman with a roster player behind him, in role 3, plays his own part of the set.
    // The lock he gets here is released by the player's end function.
    if (q->kind == ACTOR_KIND_CAMERAMAN && Actor_GetRosterPlayer(q) != nullptr && Role(q) == 3 && s->count > 1) {
        Anm_PlayActorAnim(q, Anm_ClipSetClip(s, 1), 0.0f, kBumpBlend, 1.0f, 0, 1, 0);
        Lock(q);
    }
}

void Mvs_CourtsideBumpEnd(COURT_ACTOR* actor, intptr_t next)
{
    // The partner is found through the contact link, so he must be unlocked before
    // Contact_ClearChain removes it.
    if (COURT_ACTOR* q = Contact_FindMostContactedPlayer(actor))
        if (q->moveState != nullptr) Unlock(q);
    if (actor->contact != nullptr) actor->contact->flags |= 0x4u;
    Contact_ClearChain(actor);
    Mvs_DefaultEndMove(actor, next);
}

int32_t Mvs_IsObstacleAhead(COURT_ACTOR* player)
{
    if (g_col.obstacleCount == 0 || !Mvs_IsCollisionPhase()) return 0;
    const int32_t type = Game_GetGameType();
    if (type == 7 || type == 8 || player->motion == nullptr) return 0;
    const VECTOR4 v = CappedVelocity(player);
    if (!(v.x * v.x + v.z * v.z > 0.0f)) return 0;
    // A player moving more than 150 degrees away from his facing, that is almost straight
    // backwards, does not brace.
    if (Abs(Signed16(Math_Atan2ToAngle(v.x, v.z) - player->motion->current.facing)) > kHeadingTolerance) return 0;
    const VECTOR4 at = Where(player);
    for (int32_t i = 0; i < g_col.obstacleCount; ++i) {
        const COLLISION_OBSTACLE& o = g_col.obstacles[i];
        const float edge = EdgeZ(o);
        // Running parallel to the edge never reaches it, and the time below would divide by zero.
        if (v.z == 0.0f) continue;
        // The time until the player crosses the line of the edge: from z = 1300 to an edge at 1500
        // at 150 cm/s it takes 1.33 s, within the 1.6 allowed. A negative time means the edge is
        // behind him. His x at that moment must then fall on the box, widened by 30.48 at each
        // end.
        const float t = (edge - at.z) / v.z;
        if (!(t >= 0.0f && t <= kHitLookSeconds)) continue;
        const float x = at.x + v.x * t;
        if (x >= o.low.x - kBoxWiden && x <= o.high.x + kBoxWiden) return 1;
    }
    return 0;
}

COURT_ACTOR* Mvs_FindCourtsidePersonHit(COURT_ACTOR* player)
{
    // The dunk contest's people stand court-side by design: nobody runs into them.
    if (Contest()) return nullptr;
    if (!Mvs_IsCollisionPhase() || player->motion == nullptr) return nullptr;
    const VECTOR4 v = CappedVelocity(player);
    const VECTOR4 at = Where(player);
    const VECTOR4 ahead = {at.x + kHitLookSeconds * v.x, 0.0f, at.z + kHitLookSeconds * v.z, 1.0f};
    int32_t guard = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && guard < 512; a = a->nextActor, ++guard) {
        // A range test, so it relies on the order of the kind constants from cameraman to
        // announcer.
        if (a->kind < ACTOR_KIND_CAMERAMAN || a->kind > ACTOR_KIND_ANNOUNCER) continue;
        const float r = a->kind == ACTOR_KIND_ANNOUNCER ? kHitRadiusKind11 : kHitRadius;
        if (SegmentCrosses(at, ahead, Where(a), r)) return a;
    }
    return nullptr;
}

int32_t Mvs_CheckCourtsideCollision(COURT_ACTOR* player)
{
    if (player == nullptr || player->moveState == nullptr) return 0;
    if (Actor_GetHeldBall(player) != nullptr || Contact_FindMostContactedPlayer(player) != nullptr || !Mvs_IsCollisionPhase()) return 0;
    // An obstacle takes precedence over people: once one is ahead the brace's result is final, and
    // no person is looked for even if no brace clip fits.
    if (Mvs_IsObstacleAhead(player)) return Mvs_StartObstacleBrace(player);
    if (COURT_ACTOR* person = Mvs_FindCourtsidePersonHit(player)) return Mvs_StartCourtsideReaction(person, player);
    return 0;
}

// Finds the nearest box, bends the run to a heading that meets its edge, and plays the clip that
// needs the least turning. Returns 0 without touching the player when there is no box or no clip
// fits.
int32_t Mvs_StartObstacleBrace(COURT_ACTOR* player)
{
    const VECTOR4 at = Where(player);
    const COLLISION_OBSTACLE* box = nullptr;
    float nearest = 0.0f;
    for (int32_t i = 0; i < g_col.obstacleCount; ++i) {
        const COLLISION_OBSTACLE& o = g_col.obstacles[i];
        const float ex = at.x < o.low.x ? o.low.x : (at.x > o.high.x ? o.high.x : at.x);
        const float d = std::hypot(ex - at.x, EdgeZ(o) - at.z);
        if (box == nullptr || d < nearest) {
            box = &o;
            nearest = d;
        }
    }
    if (box == nullptr || player->motion == nullptr) return 0;
    const float edge = EdgeZ(*box);
    // The aim is kept 76.2 cm in from both ends of the box.
    const VECTOR4 left = {box->low.x + kBraceInset, 0, edge, 1}, right = {box->high.x - kBraceInset, 0, edge, 1};
    int32_t lo = Actor_GetAngleToPoint(player, &left), hi = Actor_GetAngleToPoint(player, &right);
    // Which end has the smaller angle depends on the side the player comes from, so the two are
    // put in order before the clamp.
    if (Signed16(hi - lo) < 0) std::swap(lo, hi);
    const VECTOR4 v = player->motion->current.velocity;
    int32_t impact = Math_Atan2ToAngle(v.x, v.z);
    if (Signed16(impact - lo) < 0) impact = lo;
    if (Signed16(impact - hi) > 0) impact = hi;
    const int32_t straight = edge > at.z ? 0 : 0x8000;
    // Degrees off a straight run at the edge, which picks the rows. At 40 the rows at 45 pass,
    // being 5 away, while those at 0 are outside the 30 degree window.
    const float delta = static_cast<float>(Signed16(impact - straight)) / kDegrees;
    const float scale = Scale(player);
    const int32_t needed = Signed16(impact - Anm_GetActorFacing(player));
    const COLLISION_ANIM_ROW* best = nullptr;
    const ANM_CLIP* bestClip = nullptr;
    int32_t bestTurn = 0, bestDiff = 0;
    float bestReach = 0.0f;
    for (int32_t i = 0; i < kCounts[COLLISION_TABLE_BRACE]; ++i) {
        const COLLISION_ANIM_ROW& r = g_col.rows[COLLISION_TABLE_BRACE][i];
        for (int32_t side = 0; side < 2; ++side) {
            const float angle = side == 0 ? -r.angle : r.angle;
            if (std::fabs(angle - delta) > kBraceWindow) continue;
            const ANM_CLIP* clip = static_cast<const ANM_CLIP*>(Resolve(r, side));
            if (clip == nullptr) continue;
            // The clip's own travel up to the row time, net of its start heading, against the
            // turn the player needs: the least turning wins.
            ANM_ROOT_SAMPLE root = {};
            Anm_GetClipRootDelta(clip, &root, 0.0f, r.time > 0.0f ? r.time : clip->duration);
            const float reach = std::hypot(root.x, root.z) * scale;
            const int32_t travel =
                reach > 0.0f ? Signed16(Math_Atan2ToAngle(root.x, root.z) - Anm_GetClipRootAngle(clip, 0.0f)) : 0;
            const int32_t turn = Signed16(needed - travel);
            if (best == nullptr || Abs(turn) < bestDiff) {
                best = &r;
                bestClip = clip;
                bestTurn = turn;
                bestDiff = Abs(turn);
                bestReach = reach;
            }
        }
    }
    if (best == nullptr) return 0;
    Unlock(player);
    Mvs_StartMoveWithParams(player, &MoveDesc_ObstacleBrace, nullptr);
    Anm_StopPlayerChannels(player);
    Anm_PlayActorAnim(player, bestClip, 0.0f, kCollisionBlend, 1.0f, bestTurn, 1, 0);
    Lock(player);
    // Along the travel (now the impact heading) the clip's end point at the row time stops
    // 60.96 cm short of the edge, on the court's side.
    const float ux = Math_SinAngle16(static_cast<ANGLE16>(impact)), uz = Math_CosAngle16(static_cast<ANGLE16>(impact));
    const float stopZ = edge - (edge > at.z ? 1.0f : -1.0f) * kBraceShort * scale;
    const float endZ = at.z + bestReach * uz;
    // How far the start has to shift along the impact heading so that the clip ends at the stop
    // line. From z = 1300 with the edge at 1500, scale 1 and a straight reach of 120, the clip
    // ends at 1420, the stop is 1439.04 and k is 19.04. Nearly parallel headings get no shift, as
    // the division would blow up.
    const float k = std::fabs(uz) > 1e-3f ? (stopZ - endZ) / uz : 0.0f;
    P(player)->window =
        MOVE_ROOT_WINDOW{k * ux, k * uz, 0.0f, 0.0f, best->time > 0.0f ? best->time : bestClip->duration};
    return 1;
}

void Mvs_ObstacleBraceStart(COURT_ACTOR* actor)
{
    // The bit is off during the brace only; Mvs_ObstacleBraceEnd sets it again.
    if (actor->contact != nullptr) actor->contact->words[1] &= ~0x2;
}

void Mvs_ObstacleBraceUpdate(COURT_ACTOR* actor) { Mvs_StepRootOffsetByClip(actor, &P(actor)->window); }

void Mvs_ObstacleBraceEnd(COURT_ACTOR* actor, intptr_t next)
{
    if (actor->contact != nullptr) actor->contact->words[1] |= 0x2;
    Mvs_DefaultEndMove(actor, next);
}

// Tries the group scenes kept for the person's kind and starts the one found if it is cheap
// enough. Kinds without a table, and tables with no scenes set, give 0.
int32_t Mvs_StartCourtsideReaction(COURT_ACTOR* person, COURT_ACTOR* player)
{
    if (person == nullptr || player == nullptr) return 0;
    float limit = kSceneLimit;
    int32_t table = -1;
    switch (person->kind) {
    case ACTOR_KIND_CAMERAMAN:
        table = Actor_GetRosterPlayer(person) != nullptr ? COLLISION_REACTION_KIND8_PLAYER : COLLISION_REACTION_KIND8;
        break;
    case ACTOR_KIND_MOP_BOY: table = COLLISION_REACTION_KIND9; break;
    case ACTOR_KIND_SPECTATOR: table = COLLISION_REACTION_KIND10; limit = kSceneLimit10; break;
    case ACTOR_KIND_ANNOUNCER: table = COLLISION_REACTION_KIND11; limit = kSceneLimit11; break;
    default: return 0;
    }
    const REACTION_TABLE& t = g_col.reactions[table];
    if (t.rows == nullptr || t.count <= 0) return 0;
    const VECTOR4 at = Where(player);
    SCENE scene = {};
    const float cost = GroupScene_TryStartWithPartner(player, person, nullptr, nullptr, &at, t.rows, t.count, &scene, 2);
    // The limit is 100 by default, 30 for spectators and 80 for announcers. Written as a negation
    // so that a cost that is not a number is refused as well.
    if (!(cost <= limit)) return 0;
    if (!GroupScene_Start(&scene, &MoveDesc_CourtsideReaction)) return 0;
    if (Contest() && GameMode_DunkContestIsAssistant(person)) GameMode_DunkContestOnDunkEvent(person, DUNK_EVENT_COLLISION);
    return 1;
}

void Mvs_CourtsideReactionEnd(COURT_ACTOR* actor, intptr_t next)
{
    Scene_ParticipantEnd(actor, next);
    // In the contest the dunker's reaction also has to report that his sequence is over, but only
    // in state 9 and after the scene has let go of him.
    if (Contest() && actor == GameMode_DunkContestGetDunker() && GameMode_DunkContestGetState() == 9) GameMode_DunkContestOnDunkEvent(actor, DUNK_EVENT_SEQUENCE_OVER);
}

// The conditions for trying a line save: a full stick, a used dribble, one of the instance's 0x380
// flags, live play and a setting that allows it.
int32_t Mvs_IsFlyingOutOfBounds(COURT_ACTOR* player)
{
    if (player == nullptr || player->moveState == nullptr || player->instance == nullptr) return 0;
    if (!(Stick(player) >= 1.0f)) return 0;
    if ((player->moveState->moveFlags & MOVE_FLAG_DRIBBLE_USED) == 0) return 0;
    if ((player->instance->flags & 0x380u) == 0) return 0;
    if (Game_GetPhase() != PHASE_LIVE || !GameSettings_AllowsLineSaves() || !Stadium_IsLoaded()) return 0;
    if (!Mvs_IsCollisionPhase()) return 0;
    // The same 152.4 cm that Mvs_ChooseLineSave accepts as distance to the line, given as a
    // negative margin.
    return Bhv_IsOffCourt(player, -kLineReach) ? 1 : 0;
}

// Decides which line the player is headed for, then which row and side suit his hands, distance
// and stick. A row of -1 means no save; the random slack means equal input can give different
// rows.
LINE_SAVE_CHOICE Mvs_ChooseLineSave(COURT_ACTOR* player)
{
    LINE_SAVE_CHOICE out = {-1, 0, 0, 0.0f, 0};
    const ANGLE16 stick = StickAngle(player);
    const float sx = Math_SinAngle16(stick), sz = Math_CosAngle16(stick);
    const VECTOR4 at = Where(player);
    const float signX = sx < 0.0f ? -1.0f : 1.0f, signZ = sz < 0.0f ? -1.0f : 1.0f;
    float distance = 3.4028235e38f;
    uint32_t line = 0;
    int32_t lineHeading = 0;
    // The sine limits accept a stick about 30 to 72 degrees away from the z axis, so the end line
    // is approached at a slant, and x must lie in a band measured along the stick's sideways
    // direction.
    if (std::fabs(sx) > 0.5f && std::fabs(sx) < 0.95f && signX * at.x > -318.2f && signX * at.x < -139.0f) {
        distance = sz > 0.0f ? GAME_COURT_HALF_LENGTH - at.z : at.z + GAME_COURT_HALF_LENGTH;
        // The line's heading points into the court: 0x8000 for the end line at positive z, and
        // -0x4000 for the side line at positive x further down.
        lineHeading = sz > 0.0f ? 0x8000 : 0;
        line = COLLISION_ROW_END_LINE;
    }
    // When both lines qualify, the side line replaces the end line only if it is nearer.
    if (std::fabs(sz) > 0.5f && std::fabs(sz) < 0.95f && signZ * at.z > -975.36f && signZ * at.z < 518.16f &&
        GAME_COURT_HALF_WIDTH - std::fabs(at.x) < distance) {
        distance = sx > 0.0f ? GAME_COURT_HALF_WIDTH - at.x : GAME_COURT_HALF_WIDTH + at.x;
        lineHeading = sx > 0.0f ? -0x4000 : 0x4000;
        line = COLLISION_ROW_SIDE_LINE;
    }
    if (line == 0 || !(distance <= kLineReach)) return out;
    // Line and rating bits must match exactly, so a player rated below 60 gets only the low-rating
    // rows and others never do. Without a game record he counts as not low.
    const uint32_t mask = line | COLLISION_ROW_LOW_RATING;
    uint32_t value = line;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(player);
    if (record != nullptr && AI_GetRating06(record) < 60) value |= COLLISION_ROW_LOW_RATING;
    const uint32_t hands = HandBits(player);
    // The stick measured from the line's outward normal, as the row angles are. At the positive x
    // side line a stick of 0x6000 gives 0x2000, 45 degrees off the normal.
    const int32_t target = Signed16(stick - lineHeading + 0x8000);
    const float scale = Scale(player);
    int32_t bestDiff = 0;
    for (int32_t i = 0; i < kCounts[COLLISION_TABLE_LINE_SAVE]; ++i) {
        const COLLISION_ANIM_ROW& r = g_col.rows[COLLISION_TABLE_LINE_SAVE][i];
        if ((r.flags & mask) != value) continue;
        for (int32_t side = 0; side < 2; ++side) {
            const uint32_t a = side == 0 ? 0x2u : 0x1u, b = side == 0 ? 0x1u : 0x2u;
            // Here a hand bit has to be set for the row to be usable, and the mirrored side asks
            // for the other hand. A row with neither hand flag is never chosen.
            const bool usable = ((r.flags & COLLISION_ROW_HAND_A) != 0 && (hands & a) != 0) ||
                                ((r.flags & COLLISION_ROW_HAND_B) != 0 && (hands & b) != 0);
            if (!usable || Resolve(r, side) == nullptr) continue;
            // The clip's distance must be within 30.48 cm of the real one: a 3.2 foot row at scale
            // 1 serves from 67.06 to 128.02 cm.
            if (!(std::fabs(distance - r.distance * 12.0f * 2.54f * scale) < kLineFit)) continue;
            const int32_t diff = Abs(Signed16(Deg(side == 0 ? r.angle : -r.angle) - target));
            // The slack runs from -10 to 10 degrees, so a draw can favour the earlier row as well
            // as the later one.
            if (out.row < 0 || diff < bestDiff + Deg(Rand_FloatRange(-10.0f, 10.0f))) {
                out.row = i;
                out.side = side;
                bestDiff = diff;
            }
        }
    }
    if (out.row >= 0 && bestDiff > kLineSaveLimit) out.row = -1;
    out.lineFlag = line;
    out.distance = distance;
    out.lineHeading = lineHeading;
    return out;
}

int32_t Mvs_StartLineSave(COURT_ACTOR* player)
{
    const LINE_SAVE_CHOICE c = Mvs_ChooseLineSave(player);
    if (c.row < 0) return 0;
    const COLLISION_ANIM_ROW& r = g_col.rows[COLLISION_TABLE_LINE_SAVE][c.row];
    const ANM_CLIP* clip = static_cast<const ANM_CLIP*>(Resolve(r, c.side));
    // The row angle is taken from the line's outward normal, as the stick was matched to it.
    const int32_t angle = Signed16(Deg(c.side == 0 ? r.angle : -r.angle) + c.lineHeading + 0x8000);
    Unlock(player);
    Mvs_StartMoveWithParams(player, &MoveDesc_LineSave, nullptr);
    Anm_StopPlayerChannels(player);
    // The clip's own starting root angle is taken off, so that it is the clip's travel, and not
    // just the body, that follows the row's angle.
    const int32_t turn = Signed16(angle - Anm_GetActorFacing(player) - Anm_GetClipRootAngle(clip, 0.0f));
    Anm_PlayActorAnim(player, clip, 0.0f, kCollisionBlend, 1.0f, turn, 1, 0);
    Lock(player);
    // What the clip's own travel leaves over: at 120 cm from the line a 97.54 cm row leaves 22.46,
    // and the window moves the player that much towards the line. A negative value moves him back.
    // Only the axis across the line is touched.
    const float off = c.distance - r.distance * 12.0f * 2.54f * Scale(player);
    const bool side = c.lineFlag == COLLISION_ROW_SIDE_LINE;
    const float towardX = c.lineHeading == -0x4000 ? 1.0f : -1.0f, towardZ = c.lineHeading == 0x8000 ? 1.0f : -1.0f;
    P(player)->window = MOVE_ROOT_WINDOW{side ? off * towardX : 0.0f, side ? 0.0f : off * towardZ, 0.0f, 0.0f,
                                         r.time > 0.0f ? r.time : clip->duration};
    return 1;
}

void Mvs_LineSaveUpdate(COURT_ACTOR* actor)
{
    Mvs_StepRootOffsetByClip(actor, &P(actor)->window);
    // A command of either group breaks off the save. The lock is lifted first so that
    // Mvs_UpdateActor can act on it in the same frame, and the function returns because the move,
    // and with it the window, may have changed.
    const int32_t mode = actor->control != nullptr ? actor->control->requestedMove : 0;
    if (Ctrl_IsGroupSCommand(mode) || Ctrl_IsGroupPCommand(mode)) {
        Unlock(actor);
        Mvs_UpdateActor(actor);
        return;
    }
    const ANM_INSTANCE* in = actor->instance;
    // No steering until the clip has passed the end of the window, so the feet reach their spot at
    // the line first.
    if (in == nullptr || in->slotA == nullptr || in->slotA->time < P(actor)->window.to) return;
    if (!(Stick(actor) > 0.5f)) return;
    const VECTOR4 at = Where(actor);
    const ANGLE16 s = StickAngle(actor);
    const VECTOR4 ahead = {at.x + kSaveLookAhead * Math_SinAngle16(s), 0.0f, at.z + kSaveLookAhead * Math_CosAngle16(s), 1.0f};
    // The player is turned only if a point 182.88 cm along the stick is on the court, so the stick
    // can bring him back in but not turn him farther out.
    if (Play_IsOnCourt(&ahead, 0.0f)) Mvs_TurnTowardAtRate(actor, s, kSaveTurnRate);
}
