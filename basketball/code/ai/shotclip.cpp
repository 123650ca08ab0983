/*
 * Picks the finish or layup clip for a shooter and runs the hold that keeps him facing the basket
 * before a set shot. A choice turns his position into a distance and an angle, adds his rating
 * class to the flags and draws a row by weight, loosening the flags when nothing fits. The tables,
 * installed overrides and hold clips share one global state, and the built-in rows yield no choice
 * until Mvs_BindShotClips has found their clips. The hold is a move of its own: it locks the move
 * state, replays its clip and goes to MoveDesc_ShotStart on a shot command or at its deadline.
 */
#include "basketball/code/ai/shotclip.h"
#include "basketball/code/ai/usercontrol.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/movetests.h"
#include "basketball/code/ai/shotmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/hash.h"
#include "core/random.h"
#include "basketball/code/gametimer.h"

namespace {

constexpr uint32_t kSituationGroup = SHOT_SITUATION_MASK | SHOT_SITUATION_PLAIN;
constexpr uint32_t kRatingGroup = SHOT_RATING_MASK | SHOT_RATING_LOWEST;
// Within each group one shared bit is enough for a match. A row bit outside both groups is a
// strict demand: the request must carry it.
constexpr uint32_t kGroups = kSituationGroup | kRatingGroup;
constexpr float kCell = 152.4f;
constexpr float kBasketZ = 1272.54f;
constexpr float kBaselineZ = 1432.56f;
constexpr int32_t kLayupColumns = 3;  // columns -3..3 from the middle
constexpr int32_t kLayupRows = 4;     // rows 0..3 from the baseline
constexpr float kHoldBlend = 0.25f;
constexpr int32_t kSpecialGameA = 7, kSpecialGameB = 8;

// Placeholder rows of the program's own tables: the finishes by code and the layups, each its
// clip by name. Until a package binds their clips no row is drawn and every request stays a jump
// shot.
SHOT_ROW Row(const char* name, int32_t code, uint32_t situation, float dmax, int32_t clipRow, uint32_t flags,
             uint32_t second)
{
    // Value-initialising leaves the clip, the contact alternatives and the contact set null. The
    // angle range 0 to 0x8000 spans all that RequestOf can give, so angle rules none of these rows
    // out.
    SHOT_ROW r{};
    r.clipName = name;
    r.code = code;
    r.situation = situation;
    r.distanceMin = 0.0f;
    r.distanceMax = dmax;
    r.angleMin = 0;
    r.angleMax = 0x8000;
    r.weight = 1.0f;
    r.clipRow = clipRow;
    r.speed = 1.0f;
    r.flags = flags;
    r.secondWord = second;
    r.lowSpeed = r.highSpeed = 1.0f;
    return r;
}

// The defender's side of a contact finish for the program's own finish rows (the lay-ups and
// the dunk): his clip by name, the clip time until which he may still join (s), his turn against
// the shooter (he meets him face to face); and the row's own foul word, what the finish adds to
// the contact foul chance.
struct OWN_CONTACT {
    int32_t row;
    const char* clipName;
    float window;
    int32_t turn;
    float foulWord;
};
// The first number indexes the finish table as BuildOwnTables fills it, so reordering the rows
// there means changing these too. Row 3 has no entry and keeps no alternative and a foul word of
// 0.
constexpr OWN_CONTACT kOwnContacts[] = {
    {0, "shot_finish_contact_defender_1", 0.5f, 180, 0.6f},
    {1, "shot_finish_contact_defender_1", 0.5f, 180, 0.6f},
    {2, "shot_finish_contact_defender_2", 0.4f, 180, 0.5f},
};

// A non-null pointer in rows replaces the built-in table of the same index. Only the pointer is
// kept, so installed rows must outlive their use here.
struct SHOT_CLIP_STATE {
    SHOT_ROW own[SHOT_TABLES][6];
    int32_t ownCount[SHOT_TABLES];
    const SHOT_ROW* rows[SHOT_TABLES];
    int32_t counts[SHOT_TABLES];
    bool ownBuilt;
    const ANM_CLIP* holdClips[2];
};
SHOT_CLIP_STATE g_clips;

void BuildOwnTables()
{
    // Built once only: Row() clears the clip, so a second pass would drop what Mvs_BindShotClips
    // had bound.
    if (g_clips.ownBuilt) return;
    g_clips.ownBuilt = true;
    SHOT_ROW* f = g_clips.own[SHOT_TABLE_FINISH];
    f[0] = Row("shot_finish_layup_1", 22, 0, 579.12f, ANIM_ROW_DIRECT, 0x2u, 0);
    f[1] = Row("shot_finish_layup_moving_1", 25, SHOT_ROW_MOVING, 609.6f, ANIM_ROW_DIRECT, 0x1u, 0);
    f[2] = Row("shot_finish_dunk_1", 27, 0, 300.0f, ANIM_ROW_DIRECT, 0x10u, 0x10000u);
    f[3] = Row("shot_finish_under_1", 33, 0, 300.0f, ANIM_ROW_DIRECT, 0x0u, 0);
    g_clips.ownCount[SHOT_TABLE_FINISH] = 4;
    g_clips.own[SHOT_TABLE_LAYUP][0] = Row("shot_layup_under_1", 0, 0, 304.8f, ANIM_ROW_DIRECT, 0x0u, 0);
    g_clips.ownCount[SHOT_TABLE_LAYUP] = 1;
    g_clips.ownCount[SHOT_TABLE_SPECIAL] = 0;
}

// Does not check t; callers must pass 0 to SHOT_TABLES - 1.
const SHOT_ROW* Table(int32_t t, int32_t* count)
{
    BuildOwnTables();
    if (g_clips.rows[t] != nullptr) {
        *count = g_clips.counts[t];
        return g_clips.rows[t];
    }
    *count = g_clips.ownCount[t];
    return g_clips.own[t];
}

// Wraps an angle difference into -0x8000..0x7FFF, the shorter way round: 0x0100 - 0xFF00 gives
// 0x0200, a small positive turn.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

int32_t ShooterRating(COURT_ACTOR* shooter)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(shooter);
    // Without a game record the rating of 50 puts the shooter in the lowest class.
    return r != nullptr ? AI_GetRatingShotClose(r) : 50;
}

bool GroupFits(uint32_t row, uint32_t flags, uint32_t group)
{
    // A row with no bit in the group takes any request; otherwise one common bit will do, so a row
    // with 0x60 serves a request with 0x20.
    return (row & group) == 0 || (row & flags & group) != 0;
}

// The request as the rows see it: distance to the basket and the angle off its axis, for either
// attack direction.
SHOT_ROW_REQUEST RequestOf(COURT_ACTOR* shooter, int32_t code)
{
    VECTOR4 b, p;
    Actor_GetTargetBasketPosition(&b, shooter);
    Actor_GetPosition(shooter, &p);
    const float dir = static_cast<float>(Actor_GetAttackDirection(shooter));
    const float out = (b.z - p.z) * dir;  // toward the court from the basket
    // Not multiplied by the direction, because the absolute value below drops the side. The
    // basket's axis is taken to run along x = 0.
    const float across = p.x;
    SHOT_ROW_REQUEST r;
    r.code = code;
    r.distance = std::hypot(b.x - p.x, b.z - p.z);
    // The result lies in 0..0x8000, the same for both sides: 0xC000 becomes -0x4000 and then
    // 0x4000.
    r.angle = std::abs(Signed16(Math_Atan2ToAngle(across, out)));
    return r;
}

}  // namespace

// The classes above the lowest are cumulative bits: a rating of 80 gives 6 (2 and 4), so it also
// fits rows marked for 61 to 74. The lowest bit is not among them, so a row marked only 0x1
// reaches better shooters just through the relaxed draw.
uint32_t Mvs_GetShotRatingClass(int32_t rating)
{
    if (rating > 84) return 14;
    if (rating >= 75) return 6;
    if (rating >= 61) return 2;
    return 1;
}

int32_t Mvs_ShotRowFits(const SHOT_ROW* row, const SHOT_ROW_REQUEST* request, uint32_t flags)
{
    if (row == nullptr || request == nullptr) return 0;
    if (row->code != 0 && row->code != request->code) return 0;
    // A negative distanceMax means no upper limit. The negated comparison also turns away a NaN
    // distance.
    if (!(request->distance >= row->distanceMin) || (row->distanceMax >= 0.0f && request->distance > row->distanceMax))
        return 0;
    if (request->angle < row->angleMin || request->angle > row->angleMax) return 0;
    if (!GroupFits(row->situation, flags, kSituationGroup) || !GroupFits(row->situation, flags, kRatingGroup)) return 0;
    return (row->situation & ~kGroups & ~flags) == 0 ? 1 : 0;
}

const SHOT_ROW* Mvs_DrawShotRow(int32_t count, const SHOT_ROW* rows, const SHOT_ROW_REQUEST* request, uint32_t flags)
{
    if (rows == nullptr || count <= 0) return nullptr;
    const SHOT_ROW* chosen = nullptr;
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        const SHOT_ROW& r = rows[i];
        if (!(r.weight > 0.0f) || !std::isfinite(r.weight) || !Mvs_ShotRowFits(&r, request, flags)) continue;
        sum += r.weight;
        // Weighted choice in one pass: each fitting row replaces the earlier pick with chance
        // weight / sum so far. With weights 1 and 3 the second takes over with chance 3/4, leaving
        // the first 1/4. One random number is used per fitting row, even when only one fits.
        if (Rand_GlobalNextFloat() < r.weight / sum) chosen = &r;
    }
    return chosen;
}

const SHOT_ROW* Mvs_ChooseShotRow(int32_t count, const SHOT_ROW* rows, const SHOT_ROW_REQUEST* request, uint32_t flags)
{
    if (const SHOT_ROW* r = Mvs_DrawShotRow(count, rows, request, flags)) return r;
    uint32_t relaxed = flags;
    // Only a request that names a situation is relaxed to the plain one. Flags 0x46 are tried as
    // 0x46, then 0x16, then 0x11.
    if ((relaxed & SHOT_SITUATION_MASK) != 0) relaxed = (relaxed & ~SHOT_SITUATION_MASK) | SHOT_SITUATION_PLAIN;
    if (relaxed != flags)
        if (const SHOT_ROW* r = Mvs_DrawShotRow(count, rows, request, relaxed)) return r;
    const uint32_t lowest = (relaxed & ~SHOT_RATING_MASK) | SHOT_RATING_LOWEST;
    if (lowest != relaxed)
        if (const SHOT_ROW* r = Mvs_DrawShotRow(count, rows, request, lowest)) return r;
    return Mvs_DrawShotRow(count, rows, request, lowest & ~kSituationGroup);
}

const SHOT_ROW* Mvs_ChooseShotClip(COURT_ACTOR* shooter, int32_t request, uint32_t flags)
{
    if (shooter == nullptr) return nullptr;
    const int32_t type = GameSettings_GetGameType();
    // The built-in special table is empty, so these two game types get no row until
    // Mvs_SetShotRows installs some.
    const int32_t t = type == kSpecialGameA || type == kSpecialGameB ? SHOT_TABLE_SPECIAL : SHOT_TABLE_FINISH;
    int32_t count = 0;
    const SHOT_ROW* rows = Table(t, &count);
    const SHOT_ROW_REQUEST r = RequestOf(shooter, request);
    const SHOT_ROW* row = Mvs_ChooseShotRow(count, rows, &r, flags | Mvs_GetShotRatingClass(ShooterRating(shooter)));
    // Tested after the draw: a row without a playable clip still takes its share of the weight,
    // and if drawn it gives null, with no second draw.
    return row != nullptr && (row->clip != nullptr || row->clipRow >= 0) ? row : nullptr;
}

int32_t Mvs_GetCourtCell(const COURT_ACTOR* actor, int32_t* column, int32_t* row)
{
    VECTOR4 p;
    Actor_GetPosition(actor, &p);
    const float dir = static_cast<float>(Actor_GetAttackDirection(actor));
    // Distance from the baseline of the attacked half, with z = 0 at mid-court. Beyond either end
    // the function returns 0 and leaves both outputs untouched.
    const float fromBaseline = kBaselineZ - p.z * dir;
    if (fromBaseline < 0.0f || fromBaseline > kBaselineZ) return 0;
    // Adding 0.5 centres column 0 on the middle, from -76.2 to 76.2 cm. Floor keeps the left side
    // right: x * dir = -100 gives -0.16 and column -1, where a plain cast would give 0.
    const int32_t c = static_cast<int32_t>(std::floor(p.x * dir / kCell + 0.5f));
    const int32_t r = static_cast<int32_t>(fromBaseline / kCell);
    if (column != nullptr) *column = c;
    if (row != nullptr) *row = r;
    return 1;
}

const SHOT_ROW* Mvs_ChooseLayupClip(COURT_ACTOR* shooter, int32_t request, const SHOT_ROW** out)
{
    if (out != nullptr) *out = nullptr;
    int32_t column = 0, row = 0;
    if (shooter == nullptr || !Mvs_GetCourtCell(shooter, &column, &row)) return nullptr;
    if (std::abs(column) > kLayupColumns || row >= kLayupRows) return nullptr;
    int32_t count = 0;
    const SHOT_ROW* rows = Table(SHOT_TABLE_LAYUP, &count);
    const SHOT_ROW_REQUEST r = RequestOf(shooter, request);
    // No situation flags are passed, so a layup row with a situation bit can never fit.
    const SHOT_ROW* chosen = Mvs_ChooseShotRow(count, rows, &r, Mvs_GetShotRatingClass(ShooterRating(shooter)));
    if (chosen != nullptr && chosen->clip == nullptr && chosen->clipRow < 0) chosen = nullptr;
    if (out != nullptr) *out = chosen;
    return chosen;
}

void Mvs_SetShotRows(int32_t table, const SHOT_ROW* rows, int32_t count)
{
    if (table < 0 || table >= SHOT_TABLES) return;
    g_clips.rows[table] = rows;
    // Non-null rows with a count of 0 or less install an empty table; only null brings back the
    // built-in one.
    g_clips.counts[table] = rows != nullptr && count > 0 ? count : 0;
}

const SHOT_ROW* Mvs_GetShotRows(int32_t table, int32_t* count)
{
    int32_t n = 0;
    const SHOT_ROW* rows = table >= 0 && table < SHOT_TABLES ? Table(table, &n) : nullptr;
    if (count != nullptr) *count = rows != nullptr ? n : 0;
    return rows;
}

int32_t Mvs_BindShotClips(uint32_t package)
{
    BuildOwnTables();
    int32_t found = 0;
    for (int32_t t = 0; t < SHOT_TABLES; ++t)
        for (int32_t i = 0; i < g_clips.ownCount[t]; ++i) {
            SHOT_ROW& r = g_clips.own[t][i];
            // Each call binds afresh: a clip this package lacks becomes null even if an earlier
            // package had it. Rows installed by Mvs_SetShotRows are not touched.
            r.clip = r.clipName != nullptr ? Anm_FindClip(package, Hash_Narrow(r.clipName)) : nullptr;
            found += r.clip != nullptr;
        }
    // A finish without its own clip offers no contact either (the defender's clip is still asked
    // for, so the package lists it).
    for (const OWN_CONTACT& k : kOwnContacts) {
        SHOT_ROW& r = g_clips.own[SHOT_TABLE_FINISH][k.row];
        const ANM_CLIP* found = Anm_FindClip(package, Hash_Narrow(k.clipName));
        const ANM_CLIP* defender = r.clip != nullptr ? found : nullptr;
        // Cleared when either clip is absent, so nothing from an earlier binding stays behind.
        // Contact clips are not part of the returned count.
        r.alts[0] = defender != nullptr ? SHOT_CONTACT_ALT{defender, k.window, k.turn, 1.0f} : SHOT_CONTACT_ALT{};
        r.foulWord = defender != nullptr ? k.foulWord : 0.0f;
    }
    return found;
}

// ---- Set-shot hold ----

namespace {

// The first parameter word holds the bits of a float, the game time at which the hold ends, as
// Mvs_StartShotHold writes it.
float* HoldDeadline(COURT_ACTOR* a) { return reinterpret_cast<float*>(&a->moveState->params[0]); }

void PlayHoldClip(COURT_ACTOR* a)
{
    const ANM_CLIP* clip = g_clips.holdClips[Mvs_IsHandedPlayer(a) != 0 ? 0 : 1];
    // Without a clip the hold still runs; just no animation is started.
    if (clip == nullptr) return;
    VECTOR4 b;
    Actor_GetTargetBasketPosition(&b, a);
    const int32_t turn = Signed16(Actor_GetAngleToPoint(a, &b) - Anm_GetActorFacing(a));
    Anm_PlayActorAnim(a, clip, 0.0f, kHoldBlend, 1.0f, turn, 1, 0);
}

}  // namespace

// The address of this descriptor is how the start and end functions tell whether the hold is
// running.
const MOVE_DESCRIPTOR MoveDesc_ShotHold = {0x00u << MOVE_KIND_SHIFT, Mvs_ShotHoldStartFunction, Mvs_ShotHoldUpdateFunction,
                                           Mvs_ShotHoldAnimationOverFunction, Mvs_DefaultEndMove};

void Mvs_SetShotHoldClips(const ANM_CLIP* a, const ANM_CLIP* b)
{
    g_clips.holdClips[0] = a;
    g_clips.holdClips[1] = b;
}

void Mvs_StartShotHold(COURT_ACTOR* actor, float timeout)
{
    // A player already holding keeps his first deadline; a repeated call does not extend it.
    if (actor == nullptr || actor->moveState == nullptr || actor->moveState->current == &MoveDesc_ShotHold) return;
    uint32_t params[MOVE_PARAM_WORDS] = {};
    // Infinity is never passed by the clock, so with -1 the update waits for a shot command alone.
    const float deadline = timeout == -1.0f ? std::numeric_limits<float>::infinity() : Gameplay_GetTime() + timeout;
    std::memcpy(&params[0], &deadline, sizeof(deadline));
    Mvs_StartMoveWithParams(actor, &MoveDesc_ShotHold, params);
}

void Mvs_ShotHoldStartFunction(COURT_ACTOR* actor)
{
    actor->moveState->lock |= MOVE_LOCK_LOCKED;
    PlayHoldClip(actor);
}

void Mvs_ShotHoldUpdateFunction(COURT_ACTOR* actor)
{
    const int32_t code = actor->control != nullptr ? actor->control->requestedMove : 0;
    const bool shot = Ctrl_IsGroupSCommand(code) != 0;
    // The deadline leads to the same shot start as a command: when time runs out he shoots
    // unasked.
    if (!shot && !(Gameplay_GetTime() > *HoldDeadline(actor))) return;
    // The lock set at the start is released before the next move begins, as in Mvs_EndShotHold.
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMoveWithParams(actor, &MoveDesc_ShotStart, nullptr);
}

// Replaying loops the hold, and the turn to the basket is worked out anew each time.
void Mvs_ShotHoldAnimationOverFunction(COURT_ACTOR* actor) { PlayHoldClip(actor); }

void Mvs_EndShotHold(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr || actor->moveState->current != &MoveDesc_ShotHold) return;
    // While this test holds, the call changes nothing: hold and lock stay, and the caller has to
    // ask again later.
    if (actor->kind == ACTOR_KIND_PLAYER && Actor_IsPlayerAnimating(actor)) return;
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_DefaultAnimOver(actor);
}
