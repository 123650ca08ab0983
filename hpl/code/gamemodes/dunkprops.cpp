/*
 * Puts a prop on the court for a dunker to jump over, lets the player choose it, and racks the
 * contest's balls on two-sided carts. DunkProps_Update drives it: it moves the prop's animation
 * on, writes a replay record, passes the buttons to the menu and then tests the run against the
 * prop. All of it shares g_props, which also holds the transforms that the volume registry knows
 * by address, so a set comes out of the registry before its volume or place changes. A kind is
 * loaded first and counts as placed once confirmed; the contact test needs a placed prop and must
 * be armed. In a replay, DunkProps_ReplayRead sets the prop from the recorded frames instead of
 * the menu.
 */
#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/dunkmove.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menuresources.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/arena/playershadow.h"
#include "core/hash.h"
#include "core/maths.h"
#include "core/random.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkscore.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "zqresource/resource.h"

namespace {

DUNK_PROP_STATE g_props;
REPLAY_STREAM g_stream;


int32_t ValidKind(int32_t kind) { return kind >= 0 && kind < DUNK_PROP_KINDS ? 1 : 0; }

// Looks a model or an animation up by the hash of its name; both are scene resources, so the one
// function serves for either.
MODEL_INSTANCE* FindScene(ZQRESOURCE_GLOBAL* resources, const char16_t* name)
{
    return static_cast<MODEL_INSTANCE*>(
        Resource_Query(resources, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), RESOURCE_TYPE_SCNE, nullptr, 0}));
}

// A volume has its own resource class and type, so DunkProps_FindKind can look it up under the
// model's name without the two colliding.
const VOLUME_SET* FindVolume(ZQRESOURCE_GLOBAL* resources, const char16_t* name)
{
    return static_cast<const VOLUME_SET*>(
        Resource_Query(resources, 0, RESOURCE_KEY{VOLUME_BLOCK_CLASS, 0, Hash_Wide(name), VOLUME_RESOURCE_TYPE, nullptr, 0}));
}

// Removal needs the volume and transform address that were registered, so this runs before
// g_props.volume is replaced or the transform rewritten. The flag makes a second call do nothing.
void Unregister()
{
    if (g_props.registered && g_props.volume != nullptr) Volume_RemoveSet(g_props.volume, &g_props.transform);
    g_props.registered = 0;
}

// Rewrites the transform in place from the current spot, which must already be in range. The
// prop's volume must be out of the registry at this point.
void PlaceAtSpot()
{
    const DUNK_PROP_SPOT& s = DUNK_PROP_SPOTS[g_props.spot];
    // Degrees become 65536ths of a turn: 90 gives 16384 and 270 gives 49152. The step through
    // int32_t lets a large or negative turn wrap into 16 bits, where a direct float conversion out
    // of range would be undefined.
    Math_MatRotationY(&g_props.transform, static_cast<ANGLE16>(static_cast<int32_t>(s.turnDegrees * 65536.0f / 360.0f)));
    g_props.transform.m[3][0] = s.xFeet * DUNK_PROP_FEET;
    g_props.transform.m[3][1] = 0.0f;
    g_props.transform.m[3][2] = s.zFeet * DUNK_PROP_FEET;
    g_props.transform.m[3][3] = 1.0f;
}

// Gives 0 without an animation; callers take 0 to mean that there is no loop to wrap round.
float AnimLength()
{
    if (g_props.animation == nullptr) return 0.0f;
    return Model_GetEndTime(g_props.animation) - Model_GetStartTime(g_props.animation);
}

// Keeps the animation, the model and the recorded time together. The time is the clip's own,
// counted from its start time, which need not be 0.
void SetAnimTime(float t)
{
    g_props.animTime = t;
    if (g_props.animation != nullptr) Model_SetTime(g_props.animation, t);
    if (g_props.model != nullptr) Model_SetTime(g_props.model, t);
}

// Forgetting the last position matters as much as the result: otherwise the first test after
// arming would draw a line from wherever the previous run ended.
void ClearContact()
{
    g_props.result = DUNK_CONTACT_NONE;
    g_props.crossings = 0;
    g_props.hasLastPosition = 0;
}

// The player the choice belongs to: who holds the contest ball, else the dunker (the practice's
// first away player).
COURT_ACTOR* Owner()
{
    if (BALL_RECORD* ball = Ball_GetGameBall())
        if (ball->holder != nullptr) return ball->holder;
    if (GameType_Is7Sub4()) return DunkContest_GetDunker();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    return away != nullptr ? away->onCourt : nullptr;
}

// The street props list is up while the menu is open.
void OpenMenu()
{
    g_props.menuState = DUNK_PROP_MENU_CHOOSING;
    // The deadline is a moment on the gameplay clock, not a count that runs down, so nothing has
    // to update it each frame.
    g_props.deadline = Gameplay_GetTime() + DUNK_PROP_CHOICE_TIME;
    DunkProps_LoadKind(g_props.kind);
    StreetPropsList_Show();
}

// Looks at the menu state to know whether the list is up, so callers must call it before they
// change that state.
void CloseList()
{
    if (g_props.menuState == DUNK_PROP_MENU_CHOOSING) StreetPropsList_Stop();
}

// Handles one frame of the open menu. Removing wins over confirming when both are pressed, and a
// deadline that has passed confirms whatever is showing.
void Choose(uint32_t pressed)
{
    const int32_t secondary = static_cast<int32_t>(Menu_GetSecondaryButtonMask());
    const uint32_t confirm = Menu_GetPrimaryButtonMask();
    if ((pressed & static_cast<uint32_t>(secondary)) != 0) {
        DunkProps_Remove(1);
        return;
    }
    if ((pressed & confirm) == 0 && Gameplay_GetTime() < g_props.deadline) {
        int32_t kind = g_props.kind, spot = g_props.spot;
        // Both lists wrap at their ends: the previous kind from 0 is the last one. Next and
        // previous in the same frame cancel out, since the second step starts from the first one's
        // result.
        if (pressed & DUNK_PROP_NEXT_KIND) kind = (kind + 1) % DUNK_PROP_KINDS;
        if (pressed & DUNK_PROP_PREVIOUS_KIND) kind = kind == 0 ? DUNK_PROP_KINDS - 1 : kind - 1;
        if (pressed & DUNK_PROP_NEXT_SPOT) spot = (spot + 1) % DUNK_PROP_SPOT_COUNT;
        if (pressed & DUNK_PROP_PREVIOUS_SPOT) spot = spot == 0 ? DUNK_PROP_SPOT_COUNT - 1 : spot - 1;
        if (kind != g_props.kind) DunkProps_LoadKind(kind);
        if (spot != g_props.spot) DunkProps_SetSpot(spot);
        if (kind != g_props.kind || spot != g_props.spot || (pressed & 0x3C0u) != 0) g_props.deadline = Gameplay_GetTime() + DUNK_PROP_CHOICE_TIME;
        return;
    }
    DunkProps_Confirm();
}

// Reads the owner's controller for the menu. A negative slot, a banner on screen or a dunk already
// made stops it before the menu is looked at, so the deadline in Choose is not checked in those
// frames either.
void Steer(COURT_ACTOR* owner)
{
    const int32_t slot = DunkContest_GetDunkerController(owner);
    if (slot < 0 || DunkContest_IsBannerShown() || DunkContest_IsDunkMade()) return;
    const uint32_t pressed = InputSync_GetPressedButtons(slot, 0);
    switch (g_props.menuState) {
    case DUNK_PROP_MENU_CLOSED:
        if ((pressed & DUNK_PROP_BUTTON) == 0) return;
        Unregister();
        g_props.propState = DUNK_PROP_NONE;
        OpenMenu();
        return;
    case DUNK_PROP_MENU_CONFIRMED:
        if ((pressed & DUNK_PROP_BUTTON) == 0) return;
        // Remembered before the menu reopens so that DunkProps_Confirm can tell a change from a
        // repeat: confirming kind 2 again posts just the placed event, while switching to 3 posts
        // the new-kind event too.
        g_props.lastConfirmedKind = g_props.kind;
        OpenMenu();
        return;
    default:
        Choose(pressed);
        return;
    }
}

// A floor point into the prop's space (the transform is a turn about y and a move).
VECTOR4 ToLocal(const MATRIX4& m, const VECTOR4& p)
{
    const float dx = p.x - m.m[3][0], dz = p.z - m.m[3][2];
    // The dot products with rows 0 and 2 undo the turn, which holds because the matrix has no
    // scale. With row 0 = (0, 0, -1) and row 2 = (1, 0, 0), an offset of dx 0, dz -10 becomes x
    // 10, z 0. Height is dropped.
    return VECTOR4{dx * m.m[0][0] + dz * m.m[0][2], 0.0f, dx * m.m[2][0] + dz * m.m[2][2], 1.0f};
}

// The cart's pieces and slots; the slots lie on the cart, not across the court.
struct CART_PIECES {
    MODEL_INSTANCE* model;
    MODEL_INSTANCE* animation;
    const VOLUME_SET* volume;
    VECTOR4 slots[DUNK_CART_SLOTS];
};

void UnregisterCarts()
{
    if (g_props.cartsRegistered && g_props.cartVolume != nullptr)
        for (const MATRIX4& m : g_props.cartTransform) Volume_RemoveSet(g_props.cartVolume, &m);
    g_props.cartsRegistered = 0;
}


// A whole number of angle units from -DUNK_CART_TURN_SPREAD to +DUNK_CART_TURN_SPREAD, both ends
// included. With a spread of 2 the remainder is 0 to 4, which becomes -2 to 2.
ANGLE16 SpreadTurn()
{
    const int32_t spread = 2 * DUNK_CART_TURN_SPREAD + 1;
    return static_cast<ANGLE16>(static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(spread)) - DUNK_CART_TURN_SPREAD);
}

ANGLE16 Degrees(float degrees) { return static_cast<ANGLE16>(static_cast<int32_t>(degrees * 65536.0f / 360.0f)); }

// Gives each cart its spot and a fresh random turn, so it has to run before the carts' volumes are
// registered and before balls are racked on them.
void PlaceCarts()
{
    for (int32_t c = 0; c < DUNK_CART_COUNT; ++c) {
        const DUNK_PROP_SPOT& s = DUNK_CART_SPOTS[c];
        MATRIX4& m = g_props.cartTransform[c];
        Math_MatRotationY(&m, static_cast<ANGLE16>(Degrees(s.turnDegrees) + SpreadTurn()));
        m.m[3][0] = s.xFeet;  // the carts' spots are in cm
        m.m[3][1] = 0.0f;
        m.m[3][2] = s.zFeet;
        m.m[3][3] = 1.0f;
    }
}

// Puts a ball at rest at a court position in cm. A ball without physics just has its state set.
void RestInSlot(BALL_RECORD* b, const VECTOR4& at)
{
    Ball_SetState(b, 0);
    if (b->physics == nullptr) return;
    b->physics->position = at;
    b->physics->velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    // The same place in metres, 250 cm becoming 2.5 m. Both copies are written so that they agree.
    b->physics->positionMetres = VECTOR4{at.x * 0.01f, at.y * 0.01f, at.z * 0.01f, 1.0f};
    b->physics->velocityMetres = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    QUATERNION q;
    // Three draws, each a full turn, give the ball a random orientation. They are separate
    // statements because the order of draws made inside one call's arguments would be unspecified.
    const ANGLE16 a = static_cast<ANGLE16>(Rand_GlobalNext64() & 0xFFFFu);
    const ANGLE16 bturn = static_cast<ANGLE16>(Rand_GlobalNext64() & 0xFFFFu);
    const ANGLE16 c = static_cast<ANGLE16>(Rand_GlobalNext64() & 0xFFFFu);
    Math_QuatFromAngleCode(&q, MATH_ANGLE_CODE_XYZ, a, bturn, c);
    b->physics->orientation = q;
    b->physics->integratorOrientation = q;
}

// Left squared to spare the root, so a limit compared with it must be squared too.
float Dist2(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Kind -1 records that no prop is up. A prop still being chosen is recorded like a placed one, so
// a replay shows it as well.
void RecordFrame()
{
    if (!g_props.streamRegistered) return;
    const DUNK_PROP_REPLAY_RECORD r = {g_props.propState == DUNK_PROP_NONE ? -1 : g_props.kind, g_props.spot, g_props.animTime};
    Replay_WriteState(&g_stream, &r, sizeof(r));
}

void PlayStream(REPLAY_BUFFER*, const void* a, const void* b, float value)
{
    DunkProps_ReplayRead(static_cast<const DUNK_PROP_REPLAY_RECORD*>(a), static_cast<const DUNK_PROP_REPLAY_RECORD*>(b), value);
}

int32_t CheckStream(const void* payload, uint32_t size) { return DunkProps_CheckReplayRecord(payload, size); }

}  // namespace

// Finds the cart, which is the catalogue's kind 0, and reads where its slots are. The model is
// filled in last, so it stays null whenever 0 is returned, even if some slots were already
// written.
int32_t DunkProps_FindCart(ZQRESOURCE_GLOBAL* resources, DUNK_CART_PIECES* out)
{
    *out = DUNK_CART_PIECES{};
    DUNK_PROP_PIECES pieces;
    if (!DunkProps_FindKind(resources, 0, &pieces)) return 0;
    for (int32_t i = 0; i < DUNK_CART_SLOTS; ++i) {
        const SCENE_NODE* n = Scene_FindNodeByHash(pieces.model, Hash_Wide(DUNK_CART_SLOT_NODES[i]));
        if (n == nullptr) return 0;
        const VECTOR4 p = {n->local.m[3][0], n->local.m[3][1], n->local.m[3][2], 1.0f};
        // Written as a negated "less than" so that a NaN fails as well: comparisons with NaN are
        // false, which a plain "greater than" test would let through.
        if (!(std::fabs(p.x) < 500.0f && std::fabs(p.y) < 500.0f && std::fabs(p.z) < 500.0f)) return 0;
        out->slots[i] = p;
    }
    out->model = pieces.model;
    out->animation = pieces.animation;
    out->volume = pieces.volume;
    return 1;
}

// Accepts a payload just when its size is exact and its values can index the tables. Kind -1 (no
// prop) passes, but its spot must still be in range. The bytes are copied out first because the
// payload may not be aligned for the struct.
int32_t DunkProps_CheckReplayRecord(const void* payload, uint32_t size)
{
    if (payload == nullptr || size != sizeof(DUNK_PROP_REPLAY_RECORD)) return 0;
    DUNK_PROP_REPLAY_RECORD r;
    std::memcpy(&r, payload, sizeof(r));
    return r.kind >= -1 && r.kind < DUNK_PROP_KINDS && r.spot >= 0 && r.spot < DUNK_PROP_SPOT_COUNT && std::isfinite(r.time) ? 1 : 0;
}

int32_t DunkProps_VolumeBounds(const VOLUME_SET* set, VECTOR4* lo, VECTOR4* hi)
{
    // A prop is a thing on the floor, not a wall round the court.
    return Volume_GetSetBounds(set, 1000.0f, lo, hi);
}

// The model and the animation are required, the volume is optional. On failure the whole result is
// cleared, so a caller never gets half a prop.
int32_t DunkProps_FindKind(ZQRESOURCE_GLOBAL* resources, int32_t kind, DUNK_PROP_PIECES* out)
{
    *out = DUNK_PROP_PIECES{};
    if (!ValidKind(kind)) return 0;
    const DUNK_PROP_ROW& row = DUNK_PROP_CATALOGUE[kind];
    out->model = FindScene(resources, row.model);
    out->animation = FindScene(resources, row.animation);
    VECTOR4 lo, hi;
    const VOLUME_SET* volume = FindVolume(resources, row.model);
    // A volume without usable bounds is dropped here; the prop can still be loaded and drawn, but
    // nothing is registered for it.
    out->volume = DunkProps_VolumeBounds(volume, &lo, &hi) ? volume : nullptr;
    if (out->model == nullptr || out->animation == nullptr) {
        *out = DUNK_PROP_PIECES{};
        return 0;
    }
    return 1;
}

// Clips the floor path from one point to another against the prop's box, widened by the margin.
// Returns how many edges the path passes: 2 straight through, 1 when one end lies inside, 0 for a
// miss or a path wholly inside. The ratio is written just for 2. With widened edges at x -50 and
// 50, a path from x -100 to 100 gives t 0.25 and 0.75, so points at -50 and 50.
int32_t DunkProps_CrossBox(const VECTOR4& lo, const VECTOR4& hi, const MATRIX4& transform, const VECTOR4& from,
                           const VECTOR4& to, VECTOR4 points[2], float* ratio)
{
    // In the prop's space a turned box lines up with the axes. A turn and a move keep fractions
    // along a line, so t found here can be used on the court points below.
    const VECTOR4 a = ToLocal(transform, from), b = ToLocal(transform, to);
    const float minX = lo.x - DUNK_PROP_CLEAR_MARGIN, maxX = hi.x + DUNK_PROP_CLEAR_MARGIN;
    const float minZ = lo.z - DUNK_PROP_CLEAR_MARGIN, maxZ = hi.z + DUNK_PROP_CLEAR_MARGIN;
    float t0 = 0.0f, t1 = 1.0f;
    const float d[2] = {b.x - a.x, b.z - a.z}, s[2] = {a.x, a.z}, mn[2] = {minX, minZ}, mx[2] = {maxX, maxZ};
    for (int32_t k = 0; k < 2; ++k) {
        // A path parallel to this pair of sides would divide by almost zero: it either misses
        // altogether or leaves the range of t as it is.
        if (std::fabs(d[k]) < 1e-6f) {
            if (s[k] < mn[k] || s[k] > mx[k]) return 0;
            continue;
        }
        float e0 = (mn[k] - s[k]) / d[k], e1 = (mx[k] - s[k]) / d[k];
        // Travelling in the negative direction meets the far side first, so the two are put in
        // order of time.
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::fmax(t0, e0);
        t1 = std::fmin(t1, e1);
        if (t0 > t1) return 0;
    }
    // A crossing is where the run passes the widened box's edge, not where it starts or ends.
    int32_t n = 0;
    auto at = [&](float t) { return VECTOR4{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t, 1.0f}; };
    // Landing exactly on an edge counts as inside, so an edge met between two frames is counted
    // once: the entry in the frame that reaches it (t1 is 1), the exit in the next one (t0 is 0).
    const bool startsInside = t0 <= 0.0f, endsInside = t1 >= 1.0f;
    if (!startsInside) points[n++] = at(t0);
    if (!endsInside) points[n++] = at(t1);
    if (n == 2 && ratio != nullptr) {
        const VECTOR4 c = {transform.m[3][0], 0.0f, transform.m[3][2], 1.0f};
        auto dist = [&](const VECTOR4& p) { return std::sqrt((p.x - c.x) * (p.x - c.x) + (p.z - c.z) * (p.z - c.z)); };
        const float d0 = dist(points[0]), d1 = dist(points[1]);
        // The nearer distance from the prop's centre over the farther one: 40 and 50 give 0.8, and
        // 1 means take-off side and landing side were equally far. Two points on the centre also
        // give 1, avoiding a division by zero.
        const float big = std::fmax(d0, d1);
        *ratio = big > 0.0f ? std::fmin(d0, d1) / big : 1.0f;
    }
    return n;
}

// Starts from a full shutdown, so calling it again leaves no volume or stream registered twice.
// Outside the two dunk modes active stays off, and updating and drawing do nothing.
void DunkProps_Init()
{
    DunkProps_Shutdown();
    if (!GameType_Is7Sub4Or5()) return;
    g_props.active = 1;
    // Matches no kind, so the first prop confirmed always posts the new-kind event.
    g_props.lastConfirmedKind = -1;
    if (GameType_Is7Sub4()) DunkProps_LoadBallCarts();
    g_stream = REPLAY_STREAM{};
    g_stream.id = DUNK_PROP_REPLAY_STREAM;
    g_stream.play = PlayStream;
    g_stream.check = CheckStream;
    // The stream's fields are filled in before this call, and its result decides whether
    // RecordFrame writes anything.
    g_props.streamRegistered = ReplayStream_Register(&g_stream, 0);
}

// The registrations are undone before the record is cleared, because the flags and pointers needed
// to undo them are in it.
void DunkProps_Shutdown()
{
    Unregister();
    UnregisterCarts();
    if (g_props.streamRegistered) ReplayStream_Unregister(&g_stream);
    g_props = DUNK_PROP_STATE{};
}

// Loads, places and registers the carts, then racks the balls. If the cart can't be found,
// cartsLoaded stays 0 and no cart is drawn or gives a slot.
int32_t DunkProps_LoadBallCarts()
{
    UnregisterCarts();
    g_props.cartsLoaded = 0;
    DUNK_CART_PIECES cart;
    if (!DunkProps_FindCart(Resource_GetGlobal(), &cart)) return 0;
    g_props.cart = cart.model;
    g_props.cartAnimation = cart.animation;
    g_props.cartVolume = cart.volume;
    for (int32_t i = 0; i < DUNK_CART_SLOTS; ++i) g_props.cartSlot[i] = cart.slots[i];
    Model_ResolveChannels(g_props.cartAnimation, g_props.cart);
    PlaceCarts();
    if (g_props.cartVolume != nullptr) {
        for (const MATRIX4& m : g_props.cartTransform) Volume_AddSet(g_props.cartVolume, &m);
        g_props.cartsRegistered = 1;
    }
    // Set before racking, since DunkProps_CartSlotPosition refuses every slot until it is.
    g_props.cartsLoaded = 1;
    DunkProps_RackBalls();
    return 1;
}

// Balls fill one cart after another: with 5 slots a cart, ball 7 would be in cart 1, slot 2. On
// failure the output is left untouched.
int32_t DunkProps_CartSlotPosition(int32_t n, VECTOR4* out)
{
    if (!g_props.cartsLoaded || n < 0 || n >= DUNK_CART_BALLS) return 0;
    Math_Vec4MulMatrix(&g_props.cartTransform[n / DUNK_CART_SLOTS], &g_props.cartSlot[n % DUNK_CART_SLOTS], out);
    out->w = 1.0f;
    return 1;
}

// The count goes up for held balls too, so each ball keeps the slot that matches its place in the
// list. DunkProps_PickCartBall counts the same way and relies on it.
void DunkProps_RackBalls()
{
    int32_t n = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b), ++n) {
        VECTOR4 at;
        if (Ball_GetHolder(b) != nullptr || !DunkProps_CartSlotPosition(n, &at)) continue;
        RestInSlot(b, at);
    }
}

// Picks at random among the balls resting on one side's carts: side 0 takes slots with x of 0 or
// more, other values take the rest. Null when no ball qualifies.
BALL_RECORD* DunkProps_PickCartBall(int32_t side)
{
    BALL_RECORD* choice = nullptr;
    int32_t seen = 0, n = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b), ++n) {
        VECTOR4 slot, at;
        if (Ball_GetHolder(b) != nullptr || b->physics == nullptr || !DunkProps_CartSlotPosition(n, &slot)) continue;
        if ((slot.x >= 0.0f) != (side == 0)) continue;
        Ball_GetPosition(b, &at);
        // At rest where it was racked: within a ball's width of its slot.
        if (Dist2(at, slot) > 25.0f * 25.0f) continue;
        ++seen;
        // Each candidate replaces the choice with a chance of 1 in the number seen, which comes
        // out even without counting them first. Of three, the third is taken with 1/3 and the
        // first survives with 1/2 * 2/3 = 1/3.
        if (Rand_GlobalNext64() % static_cast<uint64_t>(seen) == 0) choice = b;
    }
    return choice;
}

// Pass 0 draws the models and pass 1 queues their shadows; other passes do nothing.
void DunkProps_Draw(int32_t pass)
{
    if (!g_props.active) return;
    const bool prop = g_props.propState != DUNK_PROP_NONE && g_props.model != nullptr;
    if (pass == 0) {
        g_props.modelsDrawn = 0;
        if (g_props.cartsLoaded) {
            for (const MATRIX4& m : g_props.cartTransform) {
                // The carts share one model, so its nodes must be placed anew right before each
                // draw.
                Model_PlaceNodes(g_props.cart, &m);
                Model_Draw(g_props.cart);
                ++g_props.modelsDrawn;
            }
        }
        if (prop) {
            Model_PlaceNodes(g_props.model, &g_props.transform);
            Model_Draw(g_props.model);
            ++g_props.modelsDrawn;
        }
    } else if (pass == 1) {
        if (g_props.cartsLoaded)
            for (const MATRIX4& m : g_props.cartTransform) ShadowQueue_Add(g_props.cart, &m);
        if (prop) ShadowQueue_Add(g_props.model, &g_props.transform);
    }
}

// Sets the prop from a recorded frame, blending its animation time towards the next one. A bad
// record is ignored and leaves the prop as it stands; none of this touches the menu or posts
// events.
void DunkProps_ReplayRead(const DUNK_PROP_REPLAY_RECORD* record, const DUNK_PROP_REPLAY_RECORD* next, float blend)
{
    if (record == nullptr || !DunkProps_CheckReplayRecord(record, sizeof(*record))) return;
    if (record->kind < 0) {
        if (g_props.propState != DUNK_PROP_NONE) {
            Unregister();
            g_props.propState = DUNK_PROP_NONE;
            g_props.model = g_props.animation = nullptr;
            g_props.volume = nullptr;
        }
        return;
    }
    // Loads only when the kind changes, as loading registers the volume anew and rewinds the
    // animation. A prop loaded here isn't marked placed, so DunkProps_Update leaves its time to
    // the replay.
    if (g_props.propState == DUNK_PROP_NONE || g_props.kind != record->kind) DunkProps_LoadKind(record->kind);
    if (g_props.propState == DUNK_PROP_NONE) return;
    if (g_props.spot != record->spot) DunkProps_SetSpot(record->spot);
    float t = record->time;
    if (next != nullptr && DunkProps_CheckReplayRecord(next, sizeof(*next)) && next->kind == record->kind) {
        float to = next->time;
        // The loop wrapped between the two frames: go on past the end, then wrap back.
        const float length = AnimLength();
        // With a clip from 0 to 4, going from 3.9 to 0.1 is treated as 3.9 to 4.1; a blend of 0.75
        // gives 4.05, which wraps to 0.05 below.
        if (to < t && length > 0.0f) to += length;
        t += (to - t) * std::fmin(std::fmax(blend, 0.0f), 1.0f);
        const float start = Model_GetStartTime(g_props.animation);
        if (length > 0.0f && t > start + length) t = start + std::fmod(t - start, length);
    }
    SetAnimTime(t);
}

const DUNK_PROP_STATE* DunkProps_GetState() { return &g_props; }

// Swaps in another kind at the current spot, its animation at the start. An invalid kind changes
// nothing. A kind with missing pieces is still stored, with no prop up, so the menu can step on
// past it. A loaded prop's volume is registered at once, while it is still being chosen.
void DunkProps_LoadKind(int32_t kind)
{
    if (!ValidKind(kind)) return;
    Unregister();
    g_props.kind = kind;
    g_props.propState = DUNK_PROP_LOADING;
    DUNK_PROP_PIECES pieces;
    if (!DunkProps_FindKind(Resource_GetGlobal(), kind, &pieces)) {
        g_props.model = g_props.animation = nullptr;
        g_props.volume = nullptr;
        g_props.propState = DUNK_PROP_NONE;
        return;
    }
    g_props.model = pieces.model;
    g_props.animation = pieces.animation;
    g_props.volume = pieces.volume;
    Model_ResolveChannels(g_props.animation, g_props.model);
    PlaceAtSpot();
    SetAnimTime(Model_GetStartTime(g_props.animation));
    if (g_props.volume != nullptr) {
        Volume_AddSet(g_props.volume, &g_props.transform);
        g_props.registered = 1;
    }
}

// Out-of-range spots are ignored. With no prop up just the number is kept, and the next load
// places the prop there.
void DunkProps_SetSpot(int32_t spot)
{
    if (spot < 0 || spot >= DUNK_PROP_SPOT_COUNT) return;
    if (g_props.registered) {
        // The registry holds the transform's address: out and back in at the new place.
        Unregister();
        g_props.spot = spot;
        PlaceAtSpot();
        Volume_AddSet(g_props.volume, &g_props.transform);
        g_props.registered = 1;
        return;
    }
    g_props.spot = spot;
    if (g_props.propState != DUNK_PROP_NONE) PlaceAtSpot();
}

// Settles the choice and closes the menu. It is reached by the button, by the deadline or from
// DunkProps_Update when the dunk begins.
void DunkProps_Confirm()
{
    CloseList();
    // A kind whose model or animation is missing has nothing to stand on the court.
    if (g_props.propState == DUNK_PROP_NONE) {
        g_props.menuState = DUNK_PROP_MENU_CONFIRMED;
        return;
    }
    if (g_props.kind != g_props.lastConfirmedKind) GameDirector_PostEvent(DUNK_PROP_EVENT_NEW_KIND);
    GameDirector_PostEvent(DUNK_PROP_EVENT_PLACED);
    g_props.propState = DUNK_PROP_PLACED;
    g_props.menuState = DUNK_PROP_MENU_CONFIRMED;
}

// Takes the prop off the court but keeps its kind and spot, so the menu reopens on them. Whether
// it was placed is read first, because the state is overwritten before the event is decided.
void DunkProps_Remove(int32_t withEvent)
{
    const int32_t wasPlaced = g_props.propState == DUNK_PROP_PLACED;
    CloseList();
    Unregister();
    g_props.propState = DUNK_PROP_NONE;
    g_props.model = g_props.animation = nullptr;
    g_props.volume = nullptr;
    g_props.menuState = DUNK_PROP_MENU_CLOSED;
    if (wasPlaced && withEvent) GameDirector_PostEvent(DUNK_PROP_EVENT_REMOVED);
}

void DunkProps_Update(float dt)
{
    if (!g_props.active) return;
    if (g_props.propState == DUNK_PROP_PLACED && g_props.animation != nullptr) {
        float t = g_props.animTime + dt;
        const float length = AnimLength();
        const float start = Model_GetStartTime(g_props.animation);
        // The remainder copes with a step longer than the clip: with start 1 and length 4, a time
        // of 5.5 becomes 1.5.
        if (length > 0.0f && t > start + length) t = start + std::fmod(t - start, length);
        SetAnimTime(t);
    }
    // Recorded before the early returns below, so frames outside the choosing window reach the
    // replay as well.
    RecordFrame();
    if (GameType_Is7Sub4() && DunkContest_GetState() != DUNK_STATE_WINDOW) return;
    COURT_ACTOR* owner = Owner();
    if (owner == nullptr) return;
    // An open choice is settled when the dunk starts or the contest's window is about to end. This
    // comes before the contact test, which ignores a prop that isn't placed.
    if (g_props.menuState == DUNK_PROP_MENU_CHOOSING &&
        (DunkMove_IsInMove(owner) || (GameType_Is7Sub4() && DunkContest_GetStateTimeLeft() < DUNK_PROP_LAST_MOMENT))) {
        DunkProps_Confirm();
    }
    Steer(owner);
    DunkProps_CheckContacts(DunkContest_GetDunker() != nullptr ? DunkContest_GetDunker() : owner);
}

int32_t DunkProps_IsActive() { return g_props.active; }
int32_t DunkProps_IsPlaced() { return g_props.propState == DUNK_PROP_PLACED ? 1 : 0; }
int32_t DunkProps_GetPlacedKind() { return DunkProps_IsPlaced() ? g_props.kind : -1; }
// Unlike the kind, the spot is returned whether or not a prop is placed.
int32_t DunkProps_GetPlacedSpot() { return g_props.spot; }
int32_t DunkProps_GetMenuState() { return g_props.menuState; }
const char16_t* DunkProps_GetNameText() { return DUNK_PROP_CATALOGUE[ValidKind(g_props.kind) ? g_props.kind : 0].name; }
const char16_t* DunkProps_GetSpotText() { return DUNK_PROP_SPOT_NAMES[g_props.spot >= 0 && g_props.spot < DUNK_PROP_SPOT_COUNT ? g_props.spot : 0]; }
float DunkProps_GetScoreValue(int32_t kind) { return ValidKind(kind) ? DUNK_PROP_CATALOGUE[kind].score : 0.0f; }

// Begins a new test with the old result wiped. Disarming later leaves the result readable.
void DunkProps_ArmContactTest()
{
    g_props.armed = 1;
    ClearContact();
}

void DunkProps_DisarmContactTest() { g_props.armed = 0; }
int32_t DunkProps_GetContactResult() { return g_props.result; }

// Follows the ball holder's path across the prop from frame to frame while he is in the dunk move.
// Once a clear is found the result blocks further tests until the next arming, so one dunk scores
// the prop once.
void DunkProps_CheckContacts(COURT_ACTOR* actor)
{
    if (!g_props.armed || g_props.result != DUNK_CONTACT_NONE || actor == nullptr) return;
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || ball->holder != actor) return;
    if (!DunkProps_IsPlaced() || !DunkMove_IsInMove(actor)) return;
    VECTOR4 now{};
    Actor_GetPosition(actor, &now);
    VECTOR4 lo, hi;
    // The first frame after arming has no earlier position, so it just stores one.
    if (g_props.hasLastPosition && DunkProps_VolumeBounds(g_props.volume, &lo, &hi)) {
        VECTOR4 points[2];
        float ratio = 0.0f;
        const int32_t n = DunkProps_CrossBox(lo, hi, g_props.transform, g_props.lastPosition, now, points, &ratio);
        // A fast run can pass both edges in one frame; those two points replace a single crossing
        // stored earlier.
        if (n == 2) {
            g_props.crossing[0] = points[0], g_props.crossing[1] = points[1];
            g_props.crossings = 2;
        } else if (n == 1 && g_props.crossings < 2) {
            g_props.crossing[g_props.crossings++] = points[0];
            if (g_props.crossings == 2) {
                const VECTOR4 c = {g_props.transform.m[3][0], 0.0f, g_props.transform.m[3][2], 1.0f};
                auto dist = [&](const VECTOR4& p) { return std::sqrt((p.x - c.x) * (p.x - c.x) + (p.z - c.z) * (p.z - c.z)); };
                const float d0 = dist(g_props.crossing[0]), d1 = dist(g_props.crossing[1]);
                ratio = std::fmax(d0, d1) > 0.0f ? std::fmin(d0, d1) / std::fmax(d0, d1) : 1.0f;
            }
        }
        if (g_props.crossings == 2) {
            DunkScore_SetProp(g_props.kind, DunkProps_GetScoreValue(g_props.kind), ratio);
            g_props.result = DUNK_CONTACT_PROP_CLEARED;
            DunkContest_OnDunkEvent(actor, 8);
        }
    }
    g_props.lastPosition = now;
    g_props.hasLastPosition = 1;
}
