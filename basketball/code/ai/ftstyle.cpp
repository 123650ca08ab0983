/*
 * Holds a four-row table of free-throw clips, fills it from a clip package and gives each shooter
 * the row his jersey number picks. Mvs_BindFreeThrowClips builds the clip names, looks them up and
 * stores what it gets, passing the possession clips and the lane box-out packages on to the
 * free-throw move code. Until it or FreeThrowStyle_SetRow has run, the rows hold null clips. The
 * two measuring functions at the end read a style's shot and walk clips for the shooter's reach
 * and travel.
 */
#include "basketball/code/ai/ftstyle.h"

#include <cmath>
#include <cstdio>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ftmove.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "common/code/roster/playername.h"

namespace {

constexpr int32_t kReleaseToken = 17;
constexpr int32_t kPlayFromToken = 33;

// name stem  hand
struct STYLE_ROW {
    const char* stem;
    int32_t leftHanded;
};
constexpr STYLE_ROW kRows[FT_STYLES] = {
    {"ft_set", 0},
    {"ft_dip", 0},
    {"ft_high", 0},
    {"ft_lefty", 1},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == FT_STYLES);

constexpr const char* kParts[FT_STYLE_CLIPS] = {"walk", "idle", "routine", "aim", "shot"};
static_assert(sizeof(kParts) / sizeof(kParts[0]) == FT_STYLE_CLIPS);

// The shot for first possession: a step and an aim clip by hand.
constexpr const char* kPhase12Names[FT_PHASE12_CLIPS][2] = {
    {"ft_possession_step", "ft_possession_step_l"},
    {"ft_possession_aim", "ft_possession_aim_l"},
};

struct STYLE_MODULE {
    FREE_THROW_STYLE rows[FT_STYLES];
    // The last actor looked up and his row, so that repeated lookups skip the roster query; the
    // row counts only while keptPlayer matches the asker.
    const COURT_ACTOR* keptPlayer;
    int32_t keptRow;
};

STYLE_MODULE g_styles;

void ClipName(int32_t row, int32_t part, char* out, size_t size)
{
    std::snprintf(out, size, "%s_%s", kRows[row].stem, kParts[part]);
}

const ANM_CLIP*& Part(FREE_THROW_STYLE& s, int32_t part)
{
    switch (part) {
    case FT_STYLE_WALK: return s.walk;
    case FT_STYLE_IDLE: return s.idle;
    case FT_STYLE_ROUTINE: return s.routine;
    case FT_STYLE_AIM: return s.aim;
    default: return s.shot;
    }
}

}  // namespace

// Jersey 23 gives 23 % 4 = 3, the left-handed row; jersey 8 gives row 0.
int32_t FreeThrowStyle_RowOf(COURT_ACTOR* actor)
{
    const PLAYER_RECORD* player = actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
    return player != nullptr ? PlayerName_GetJersey(player) % FT_STYLES : 0;
}

const FREE_THROW_STYLE* Player_GetFreeThrowStyle(COURT_ACTOR* actor)
{
    if (actor == nullptr) return &g_styles.rows[0];
    // The row is kept by actor pointer, so if the same actor comes to stand for another player,
    // the old row stays until another actor asks or the styles are reset.
    if (g_styles.keptPlayer != actor) {
        g_styles.keptPlayer = actor;
        g_styles.keptRow = FreeThrowStyle_RowOf(actor);
    }
    return &g_styles.rows[g_styles.keptRow];
}

// Works the row out afresh and leaves the kept choice alone, so asking about a receiver does not
// displace the shooter.
const ANM_CLIP* SpecialMode_GetPosedClip(COURT_ACTOR* actor)
{
    if (actor == nullptr) return nullptr;
    const int32_t row = FreeThrowStyle_RowOf(actor);
    return row >= 0 && row < FT_STYLES ? g_styles.rows[row].idle : nullptr;
}

void Player_ResetFreeThrowStyles()
{
    g_styles.keptPlayer = nullptr;
    g_styles.keptRow = 0;
}

const COURT_ACTOR* FreeThrowStyle_GetKeptPlayer() { return g_styles.keptPlayer; }

const FREE_THROW_STYLE* FreeThrowStyle_GetRow(int32_t row) { return row >= 0 && row < FT_STYLES ? &g_styles.rows[row] : nullptr; }

// Copies the pointers, not the clips, so the clips must stay loaded while the row is in use. A
// later bind overwrites the row.
void FreeThrowStyle_SetRow(int32_t row, const FREE_THROW_STYLE* style)
{
    if (row < 0 || row >= FT_STYLES) return;
    g_styles.rows[row] = style != nullptr ? *style : FREE_THROW_STYLE{};
}

// A package with everything in it gives 4 x 5 style clips, 4 possession clips and 8 lane packages,
// a return of 32.
int32_t Mvs_BindFreeThrowClips(NAME_HASH package)
{
    int32_t found = 0;
    char name[48];
    for (int32_t r = 0; r < FT_STYLES; ++r) {
        FREE_THROW_STYLE& s = g_styles.rows[r];
        s = FREE_THROW_STYLE{};
        s.leftHanded = kRows[r].leftHanded;
        for (int32_t p = 0; p < FT_STYLE_CLIPS; ++p) {
            ClipName(r, p, name, sizeof name);
            Part(s, p) = Anm_FindClip(package, Hash_Narrow(name));
            found += Part(s, p) != nullptr;
        }
    }
    for (int32_t which = 0; which < FT_PHASE12_CLIPS; ++which)
        for (int32_t lefty = 0; lefty < 2; ++lefty) {
            const ANM_CLIP* clip = Anm_FindClip(package, Hash_Narrow(kPhase12Names[which][lefty]));
            Mvs_FtSetPhase12Clip(which, lefty, clip);
            found += clip != nullptr;
        }
    // The lane pairs' box-out packages: a set of two participants each, the defender first.
    for (int32_t pair = 0; pair < FT_LANE_PAIRS; ++pair)
        for (int32_t i = 0; i < FT_LANE_PACKAGES; ++i) {
            Mvs_FtLanePackageName(pair, i, name, sizeof name);
            const SYNC_ANIM_SET* set = Anm_FindClipSet(package, Hash_Narrow(name));
            if (set != nullptr && (set->count < 2 || Anm_ClipSetClip(set, 0) == nullptr || Anm_ClipSetClip(set, 1) == nullptr))
                set = nullptr;  // a package is played by both of a pair
            // Null is stored as well, so a missing or one-man package replaces whatever the slot
            // held before.
            Mvs_FtSetLanePackage(pair, i, set);
            found += set != nullptr;
        }
    return found;
}

void FreeThrowStyle_ForEachClip(FT_STYLE_CLIP_VISITOR visit, void* user)
{
    if (visit == nullptr) return;
    char name[48];
    for (int32_t r = 0; r < FT_STYLES; ++r)
        for (int32_t p = 0; p < FT_STYLE_CLIPS; ++p) {
            ClipName(r, p, name, sizeof name);
            visit(user, name, p, kRows[r].leftHanded);
        }
    for (int32_t which = 0; which < FT_PHASE12_CLIPS; ++which)
        for (int32_t lefty = 0; lefty < 2; ++lefty)
            visit(user, kPhase12Names[which][lefty], which == 0 ? FT_STYLE_IDLE : FT_STYLE_AIM, lefty);
}

float FreeThrow_ShooterLineZ(const FREE_THROW_STYLE* style)
{
    const ANM_CLIP* shot = style != nullptr ? style->shot : nullptr;
    const ANM_TOKEN* release = shot != nullptr ? Anm_FindClipToken(shot, kReleaseToken) : nullptr;
    if (release == nullptr) return 0.0f;
    const ANM_TOKEN* from = Anm_FindClipToken(shot, kPlayFromToken);
    // A play-from token at or after the release is ignored and the span starts at 0: tokens at 0.4
    // and 1.1 s measure 0.4 to 1.1, tokens at 1.3 and 1.1 s measure 0 to 1.1.
    const float t0 = from != nullptr && from->time < release->time ? from->time : 0.0f;
    VECTOR4 a, b;
    Anm_GetJointWorldOffset(shot, FT_STYLE_FOOT_A, t0, release->time, &a);
    Anm_GetJointWorldOffset(shot, FT_STYLE_FOOT_B, t0, release->time, &b);
    // fmax ignores a NaN on one side, so one unreadable foot still leaves the other's reach; feet
    // at 12 and 31 cm give 31.
    const float reach = std::fmax(a.z, b.z);
    return std::isfinite(reach) ? reach : 0.0f;
}

void FreeThrow_RootCorrection(const FREE_THROW_STYLE* style, float* x, float* z)
{
    float dx = 0.0f, dz = 0.0f;
    if (style != nullptr && style->walk != nullptr) {
        ANM_ROOT_SAMPLE d{};
        Anm_GetClipRootDelta(style->walk, &d, 0.0f, style->walk->duration);
        // Both axes are dropped together if either is not finite, so the caller does not get half
        // a correction.
        if (std::isfinite(d.x) && std::isfinite(d.z)) {
            dx = d.x;
            dz = d.z;
        }
    }
    if (x != nullptr) *x = dx;
    if (z != nullptr) *z = dz;
}
