/*
 * Starts and runs two defensive plays: the paired steal, where ball holder and defender play
 * matching clips lined up with each other, and the bite of a defender on the handler he guards. A
 * paired steal goes from the roll through the holder's reach window and the choice of an entry to
 * the alignment, which starts both moves. The update then eases the players into place, tokens
 * passed to Mvs_PairedStealToken decide what happens to the ball, and the end handler undoes scale
 * and contact. Clips, entry times and pair counters sit in g_paired; clips must be bound before an
 * entry can start.
 */
#include "basketball/code/ai/pairedsteal.h"
#include "basketball/code/ai/guardman.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/balltrack.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/knockaway.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/statcredit.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/ai/ballevents.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/sliders.h"

const MOVE_DESCRIPTOR MoveDesc_DefenderBite = {static_cast<uint32_t>(BITE_KIND) << MOVE_KIND_SHIFT, nullptr, nullptr,
                                               Mvs_DefaultAnimOver, Mvs_DefaultEndMove};
// Holder and defender share their handlers but need separate descriptors: RunsDefender tells the
// two apart by the descriptor's address.
const MOVE_DESCRIPTOR MoveDesc_PairedStealHolder = {static_cast<uint32_t>(PAIRED_STEAL_HOLDER_KIND) << MOVE_KIND_SHIFT,
                                                    nullptr, Mvs_PairedStealUpdate, Mvs_DefaultAnimOver,
                                                    Mvs_PairedStealEnd};
const MOVE_DESCRIPTOR MoveDesc_PairedStealDefender = {static_cast<uint32_t>(PAIRED_STEAL_DEFENDER_KIND) << MOVE_KIND_SHIFT,
                                                      nullptr, Mvs_PairedStealUpdate, Mvs_DefaultAnimOver,
                                                      Mvs_PairedStealEnd};

namespace {

// The direction bits each entry answers to, as Mvs_StartPairedSteal computes them. Bit 8 stands
// twice, so the entries at index 3 and 5 share that sector and one is drawn.
constexpr uint32_t kMasks[PAIRED_STEAL_ENTRIES] = {1, 2, 4, 8, 16, 8};
// Where each entry's defender starts in the holder's frame and his heading relative to the holder.
struct START {
    float x, z;
    int32_t turn;
};
// Turns are 16-bit angles with 65536 to the circle. The first defender stands 76.2 straight ahead
// with a turn of 32768, half a circle, and so faces the holder.
constexpr START kStarts[PAIRED_STEAL_ENTRIES] = {{0.0f, 76.2f, 32768},  {53.9f, 53.9f, 40960},   {-53.9f, 53.9f, 24576},
                                                 {71.6f, -20.0f, 49152}, {-71.6f, -20.0f, 16384}, {60.0f, -45.0f, 45056}};
// Marks an entry whose clip lacks the three reach tokens; Mvs_AlignPairedSteal refuses such an
// entry.
constexpr float kNoToken = -INFINITY;
// Least clip time that must remain before the last reach token for a steal to start.
constexpr float kWindowLeast = 0.025f;
constexpr RESPONSE_CURVE kStealCurve = {65.0f, 75.0f, 99.0f, 0.25f, 0.8f, 0.99f};
constexpr uint32_t kSliderOffDrill = 0x40000000u;
constexpr float kHolderBlend = 0.2f;
constexpr uint32_t kPairedFlag = 0x20u;  // contact flag of the paired moves
constexpr uint32_t kEndFlag = 0x8u;
constexpr int32_t kStripRumble = 11;
constexpr float kKnockedLooseSpread = 0.5f;
constexpr float kTakenBallSpeed = 365.76f;  // cm/s: 12 ft/s, a ball pushed on out of the hands
constexpr uint32_t kStripHandA = 0x4000u, kStripHandB = 0x100000u;

constexpr int32_t kBiteWide = 8192;  // 45 degrees
constexpr float kBiteReachSq = 92903.03f;  // (304.8 cm)^2
constexpr float kBiteFarSq = 33445.098f;   // (182.88 cm)^2
constexpr uint64_t kBiteRefusedFlag = 0x20u;
constexpr RESPONSE_CURVE kBiteRatingCurve = {-20.0f, 0.0f, 20.0f, 1.0f, 0.33f, 0.0f};
constexpr RESPONSE_RAMP kBiteDistanceRamp = {152.4f, 274.32f, 1.0f, 0.25f};
constexpr RESPONSE_CURVE kBiteRepeatCurve = {0.0f, 1.0f, 3.0f, 1.0f, 0.5f, 0.0f};

// Shared by the whole module. The entries hold clips and start positions, and pairs keeps one bite
// counter for each side.
struct PAIRED_MODULE {
    PAIRED_STEAL_ENTRY entries[PAIRED_STEAL_ENTRIES];
    const ANM_CLIP* bites[BITE_CLIPS];
    BITE_PAIR_COUNTER pairs[2];
};
// The table's own words are there before any clip is bound.
PAIRED_MODULE MakeModule()
{
    PAIRED_MODULE m{};
    for (int32_t i = 0; i < PAIRED_STEAL_ENTRIES; ++i) {
        PAIRED_STEAL_ENTRY& e = m.entries[i];
        for (int32_t k = 0; k < 2; ++k) {
            PAIRED_STEAL_CLIPS& r = e.records[k];
            // Record 1 is the mirror image: x and turn change sign, z stays. The second entry's
            // 53.9 and 40960 become -53.9 and -40960, which as a 16-bit angle is 24576, the same
            // pose as the third entry's plain record.
            r.defenderX = (k ? -1.0f : 1.0f) * kStarts[i].x;
            r.defenderZ = kStarts[i].z;
            r.turn = k ? -kStarts[i].turn : kStarts[i].turn;
        }
        e.mask = kMasks[i];
        e.t0 = e.t1 = e.t2 = -INFINITY;
    }
    return m;
}
PAIRED_MODULE g_paired = MakeModule();

// The parameters lie in the move state's raw storage, so this view holds only while one of the two
// paired moves runs. The assertion below keeps them within that storage.
PAIRED_STEAL_PARAMS* P(COURT_ACTOR* a) { return reinterpret_cast<PAIRED_STEAL_PARAMS*>(a->moveState->params); }
static_assert(sizeof(PAIRED_STEAL_PARAMS) <= sizeof(MOVE_STATE::params));

// Wraps an angle difference to -32768..32767, so that 40960 becomes -24576, the shorter way round.
int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
bool IsTeamPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER && a->team != nullptr; }
bool IsUser(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && a->control->controllerIndex >= 0; }
// An actor without a move state counts as locked, so code past this test may use moveState without
// checking it again.
bool Locked(const COURT_ACTOR* a) { return a->moveState == nullptr || (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }
ANGLE16 FacingOf(const COURT_ACTOR* a) { return a->motion != nullptr ? a->motion->current.facing : 0; }
bool RunsDefender(const COURT_ACTOR* a)
{
    return a != nullptr && a->moveState != nullptr && a->moveState->current == &MoveDesc_PairedStealDefender;
}

int32_t Rating(COURT_ACTOR* a, int32_t (*get)(PLAYER_GAME_RECORD*))
{
    // A player without a game record is rated 50.
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(a);
    return g != nullptr ? get(g) : 50;
}

// Reads the clip and time of slot A. Null without an instance or slot, and then the caller's time
// keeps its value.
const ANM_CLIP* ClipOf(const COURT_ACTOR* a, float* time)
{
    const ANM_INSTANCE* in = a != nullptr ? a->instance : nullptr;
    if (in == nullptr || in->slotA == nullptr) return nullptr;
    if (time != nullptr) *time = in->slotA->time;
    return in->slotA->clip;
}

// The first token of id 45 (46 without one) and the next two of the same id.
int32_t ReachTokens(const ANM_CLIP* clip, float* t0, float* t1, float* t2, int32_t* id)
{
    // Id 46 is tried only when the clip has no 45 at all: a clip with one 45 and three 46s fails.
    // On failure the three times are left untouched, though the id has been written.
    const ANM_TOKEN* a = Anm_FindClipToken(clip, 45);
    *id = 45;
    if (a == nullptr) {
        a = Anm_FindClipToken(clip, 46);
        *id = 46;
    }
    if (a == nullptr) return 0;
    const ANM_TOKEN* b = Anm_FindNextClipToken(*id, a);
    const ANM_TOKEN* c = b != nullptr ? Anm_FindNextClipToken(*id, b) : nullptr;
    if (b == nullptr || c == nullptr) return 0;
    *t0 = a->time;
    *t1 = b->time;
    *t2 = c->time;
    return 1;
}

VECTOR4 Turned(const VECTOR4& v, ANGLE16 a)
{
    VECTOR4 out;
    Math_RotateAboutY(&out, &v, a);
    return out;
}

// Root movement between two clip times, in the clip's own frame and with the height dropped.
// Callers turn it when they need it in the world.
VECTOR4 RootTravel(const ANM_CLIP* clip, float from, float to)
{
    ANM_ROOT_SAMPLE s{};
    Anm_GetClipRootDelta(clip, &s, from, to);
    return VECTOR4{s.x, 0.0f, s.z, 0.0f};
}

float Flat(const VECTOR4& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Gives the ball holder only while he is also the defender's contact partner. If the ball has left
// him since the steal began, the result is null and the token handlers do nothing. The ball is
// written out in either case.
COURT_ACTOR* PartnerHolder(COURT_ACTOR* defender, BALL_RECORD** ballOut)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    *ballOut = ball;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (ball == nullptr || !IsTeamPlayer(holder) || defender->contact == nullptr || defender->contact->partner != holder)
        return nullptr;
    return holder;
}

void StartSide(COURT_ACTOR* a, const MOVE_DESCRIPTOR* move, const ANM_CLIP* clip, float start, float blend, int32_t turn,
               float dx, float dz, float end)
{
    // The lock is lifted for the change of move and set again once the clip plays, so that Locked
    // reports the player as taken.
    a->moveState->lock &= ~MOVE_LOCK_LOCKED;
    Mvs_StartMove(a, move);
    Anm_StopPlayerChannels(a);
    Anm_PlayActorAnim(a, clip, start, blend, 1.0f, turn, 1, 0);
    a->moveState->lock |= MOVE_LOCK_LOCKED;
    *P(a) = PAIRED_STEAL_PARAMS{dx, dz, 0.0f, start, end};
}

}  // namespace

// ---- Tables ----

namespace {

// Numbers in names start at 1: entry 0, holder, mirrored gives pairsteal_01_holder_m, and bite 2
// gives bite_03. Binding hashes these same names, so a change here changes which clips are found.
const char* PairName(char* buffer, size_t size, int32_t entry, int32_t role, int32_t mirrored)
{
    if (role == PAIRED_CLIP_BITE)
        std::snprintf(buffer, size, "bite_%02d", entry + 1);
    else
        std::snprintf(buffer, size, "pairsteal_%02d_%s%s", entry + 1, role == PAIRED_CLIP_HOLDER ? "holder" : "defender",
                      mirrored ? "_m" : "");
    return buffer;
}

}  // namespace

// The name lies in one buffer that the next visit overwrites, so a visitor that wants to keep it
// must copy it.
void Mvs_ForEachPairedStealClip(PAIRED_CLIP_VISITOR visit, void* user)
{
    char name[40];
    for (int32_t i = 0; i < PAIRED_STEAL_ENTRIES; ++i)
        for (int32_t m = 0; m < 2; ++m)
            for (int32_t role : {PAIRED_CLIP_HOLDER, PAIRED_CLIP_DEFENDER}) visit(user, PairName(name, sizeof name, i, role, m), role, m);
    for (int32_t i = 0; i < BITE_CLIPS; ++i) visit(user, PairName(name, sizeof name, i, PAIRED_CLIP_BITE, 0), PAIRED_CLIP_BITE, 0);
}

// Looks up the clips by hashed name and returns how many were found. A missing clip leaves null in
// its place, and an entry lacking a clip it needs is turned away when a steal tries to use it.
int32_t Mvs_BindPairedStealClips(uint32_t package)
{
    int32_t found = 0;
    char name[40];
    for (int32_t i = 0; i < PAIRED_STEAL_ENTRIES; ++i) {
        PAIRED_STEAL_ENTRY& e = g_paired.entries[i];
        for (int32_t m = 0; m < 2; ++m) {
            PAIRED_STEAL_CLIPS& r = e.records[m];
            r.holder = Anm_FindClip(package, Hash_Narrow(PairName(name, sizeof name, i, PAIRED_CLIP_HOLDER, m)));
            r.defender = Anm_FindClip(package, Hash_Narrow(PairName(name, sizeof name, i, PAIRED_CLIP_DEFENDER, m)));
            found += (r.holder != nullptr) + (r.defender != nullptr);
        }
        int32_t id = 0;
        // The times come from the plain holder clip and serve the mirrored record too. Resetting
        // them on failure keeps times from an earlier binding from outliving their clip.
        if (!ReachTokens(e.records[0].holder, &e.t0, &e.t1, &e.t2, &id)) e.t0 = e.t1 = e.t2 = kNoToken;
    }
    for (int32_t i = 0; i < BITE_CLIPS; ++i)
        found += (g_paired.bites[i] = Anm_FindClip(package, Hash_Narrow(PairName(name, sizeof name, i, PAIRED_CLIP_BITE, 0)))) != nullptr;
    return found;
}

void Mvs_PairedStealInit()
{
    g_paired.pairs[0] = g_paired.pairs[1] = BITE_PAIR_COUNTER{};
    Mvs_BindPairedStealClips(0);
}

PAIRED_STEAL_ENTRY* Mvs_GetPairedStealEntry(int32_t i) { return i >= 0 && i < PAIRED_STEAL_ENTRIES ? &g_paired.entries[i] : nullptr; }
const ANM_CLIP* Mvs_GetBiteClip(int32_t i) { return i >= 0 && i < BITE_CLIPS ? g_paired.bites[i] : nullptr; }
void Mvs_SetBiteClip(int32_t i, const ANM_CLIP* clip)
{
    if (i >= 0 && i < BITE_CLIPS) g_paired.bites[i] = clip;
}

// ---- Pair counter ----

BITE_PAIR_COUNTER* Mvs_GetPairCounter(const TEAM_AI_RECORD* side)
{
    // Only side index 1 has the second counter; a null side or another index shares the first.
    return &g_paired.pairs[side != nullptr && side->sideIndex == 1 ? 1 : 0];
}

int32_t Mvs_GetPairRepeatCount(const BITE_PAIR_COUNTER* c, const COURT_ACTOR* attacker, const COURT_ACTOR* defender)
{
    return c != nullptr && c->attacker == attacker && c->defender == defender ? c->count : 0;
}

// Remembers just the latest pair. The calls A-B, A-B, A-C, A-B return 1, 2, 1, 1, because the
// change of defender wiped the first count.
int32_t Mvs_CountPair(BITE_PAIR_COUNTER* c, COURT_ACTOR* attacker, COURT_ACTOR* defender)
{
    if (c == nullptr) return 0;
    if (c->attacker == attacker && c->defender == defender) return ++c->count;
    *c = BITE_PAIR_COUNTER{attacker, defender, 1};
    return 1;
}

// ---- Bite ----

float Mvs_GetBiteChance(COURT_ACTOR* handler, COURT_ACTOR* defender)
{
    if (handler == nullptr || defender == nullptr) return 0.0f;
    if (IsUser(handler) && IsUser(defender)) return 0.0f;
    if (handler->moveState != nullptr && (handler->moveState->moveFlags & kBiteRefusedFlag) != 0) return 0.0f;
    const int32_t n = Mvs_GetPairRepeatCount(Mvs_GetPairCounter(defender->team), handler, defender);
    // The defender's rating less the mean of two of the handler's: 60 against 70 and 80 gives 60 -
    // 75 = -15.
    const float d = static_cast<float>(Rating(defender, AI_GetRating10)) -
                    0.5f * static_cast<float>(Rating(handler, AI_GetRating06) + Rating(handler, AI_GetRating22));
    return AI_EvalCurve(&kBiteRatingCurve, d) * AI_EvalRamp(&kBiteDistanceRamp, Actor_GetDistToActor(defender, handler)) *
           AI_EvalCurve(&kBiteRepeatCurve, static_cast<float>(n));
}

// Walks the defense for a free player who guards the handler, stands near his line to the basket,
// is within reach and faces him. At most one bite starts per call.
void Mvs_StartDefenderBite(COURT_ACTOR* handler, int32_t side)
{
    if (handler == nullptr) return;
    for (COURT_ACTOR* d = Game_GetDefensePlayers(); d != nullptr; d = Actor_NextSameSide(d)) {
        if (Locked(d) || Bhv_GetGuardTarget(d) != handler) continue;
        if (Actor_GetOffLineAngle(d, handler) > kBiteWide) continue;  // at the holder: basket line to defender
        VECTOR4 a, b;
        Actor_GetPosition(d, &a);
        Actor_GetPosition(handler, &b);
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float sq = dx * dx + dz * dz;
        if (sq > kBiteReachSq) continue;
        // Both angles wrap at 65536, so the difference must be made signed first: facing 65000
        // against a direction of 500 gives 64500, which is really -1036 and well inside the limit.
        if (std::abs(Signed16(FacingOf(d) - Math_Atan2ToAngle(dx, dz))) > kBiteWide) continue;
        // The first defender whose angles qualify rolls, and nobody after him.
        if (!(Rand_GlobalNextFloat() < Mvs_GetBiteChance(handler, d))) return;
        const bool far = sq > kBiteFarSq;
        // Side 0 uses clips 0 and 1, side 1 uses 2 and 3, the second of each when he is more than
        // 182.88 cm away. Other sides use clip 4 at either distance.
        const int32_t clip = side == 0 ? (far ? 1 : 0) : side == 1 ? (far ? 3 : 2) : 4;
        // Counted after the roll has succeeded, so failed rolls do not lower the pair's later
        // chances.
        Mvs_CountPair(Mvs_GetPairCounter(d->team), handler, d);
        d->moveState->lock &= ~MOVE_LOCK_LOCKED;
        Mvs_StartMove(d, &MoveDesc_DefenderBite);
        d->moveState->lock |= MOVE_LOCK_LOCKED;
        if (g_paired.bites[clip] != nullptr) Anm_PlayActorAnim(d, g_paired.bites[clip], 0.0f, 0.0f, 1.0f, 0, 1, 0);
        return;
    }
}

// ---- Paired steal ----

float Mvs_GetPairedStealChance(COURT_ACTOR* defender)
{
    if (defender == nullptr) return 0.0f;
    float p = AI_EvalCurve(&kStealCurve, static_cast<float>(Rating(defender, AI_GetRating12)));
    if (!Drill_HasFlags(kSliderOffDrill) && defender->team != nullptr)
        p += Slider_GetStealChanceAdjust(TeamAI_IsCpuSide(defender->team));
    if (!(p > 0.0f)) return 0.0f;
    return p < 1.0f ? p : 1.0f;
}

// The roll comes before the geometry is looked at, so a won roll can still return 0 when no entry
// fits.
int32_t Mvs_TryPairedSteal(COURT_ACTOR* holder, COURT_ACTOR* defender)
{
    if (holder == nullptr || defender == nullptr) return 0;
    if (!(Rand_GlobalNextFloat() < Mvs_GetPairedStealChance(defender))) return 0;
    return Mvs_StartPairedSteal(holder, defender, g_paired.entries);
}

// Describes where the holder's current clip stands between its three reach tokens and how far he
// still travels until the last. It reads holder->motion without a check, so the caller must have
// made sure of it, as Mvs_StartPairedSteal does.
int32_t Mvs_GetReachWindow(COURT_ACTOR* holder, REACH_WINDOW* w)
{
    float now = 0.0f;
    const ANM_CLIP* clip = ClipOf(holder, &now);
    int32_t id = 0;
    if (clip == nullptr || !ReachTokens(clip, &w->t0, &w->t1, &w->t2, &id)) return 0;
    if (w->t2 - now < kWindowLeast) return 0;
    // Token id and clip flag each flip the side, so together they cancel: id 46 in a mirrored clip
    // counts as not mirrored.
    w->mirrored = (id == 46) != ((clip->flags & ANM_CLIP_MIRRORED) != 0) ? 1 : 0;
    // The phase names the stretch between tokens and the fraction the progress in it. With tokens
    // at 0.2, 0.4 and 0.8, a time of 0.5 is phase 2 at 0.1 / 0.4 = 0.25. Tokens at equal times
    // give 0 instead of a division by zero.
    if (now < w->t0) {
        w->phase = 0;
        w->fraction = 1.0f;
    } else if (now < w->t1) {
        w->phase = 1;
        w->fraction = w->t1 > w->t0 ? (now - w->t0) / (w->t1 - w->t0) : 0.0f;
    } else {
        w->phase = 2;
        w->fraction = w->t2 > w->t1 ? (now - w->t1) / (w->t2 - w->t1) : 0.0f;
    }
    w->travel = Turned(RootTravel(clip, now, w->t2), FacingOf(holder));
    // The heading is the direction he moves in, not the one he faces; the defender's sector is
    // measured against it.
    const VECTOR4& v = holder->motion->current.velocity;
    w->heading = Math_Atan2ToAngle(v.x, v.z);
    return 1;
}

int32_t Mvs_PickPairedStealEntry(const PAIRED_STEAL_ENTRY* table, uint32_t bit)
{
    int32_t pick = -1, n = 0;
    for (int32_t i = 0; i < PAIRED_STEAL_ENTRIES; ++i) {
        if ((table[i].mask & bit) == 0) continue;
        // The nth match replaces the earlier pick with chance 1/n, which makes matches equally
        // likely without counting them first. For bit 8 the second match takes over half the time.
        // A sole match still uses up a random number; no match leaves -1.
        if (Rand_GlobalNextFloat() < 1.0f / static_cast<float>(++n)) pick = i;
    }
    return pick;
}

// Fits the entry to the players where they stand. It finds the clip time that matches the holder's
// progress, turns the pair to his movement, works out where the defender must be at that time and
// starts both moves with the shifts still to be made up. Both starts come after the last refusal,
// so a return of 0 leaves the players untouched.
int32_t Mvs_AlignPairedSteal(COURT_ACTOR* holder, COURT_ACTOR* defender, const PAIRED_STEAL_ENTRY* e, const REACH_WINDOW* w)
{
    const PAIRED_STEAL_CLIPS& r = e->records[w->mirrored ? 1 : 0];
    if (r.holder == nullptr || r.defender == nullptr || e->t0 == kNoToken) return 0;
    // Carries phase and fraction over to the entry's own tokens: phase 2 at 0.25 with t1 at 0.6
    // and t2 at 1.0 starts the clips at 0.7. Before the first token they start at t0.
    const float t = w->phase == 0 ? e->t0 : w->phase == 1 ? e->t0 + w->fraction * (e->t1 - e->t0) : e->t1 + w->fraction * (e->t2 - e->t1);
    VECTOR4 g = RootTravel(r.holder, t, e->t2);
    // Chosen so that the clip's remaining travel, once turned, points along the holder's present
    // movement.
    const ANGLE16 h = w->heading - Math_Atan2ToAngle(g.x, g.z);
    g = Turned(g, h);
    VECTOR4 holderShift{0.0f, 0.0f, 0.0f, 0.0f};
    const float want = Flat(w->travel), have = Flat(g);
    // If his own clip had less way left than the new one, the shift takes off the excess: 60
    // wanted against 100 gives -0.4 of the travel. Where his own clip would have gone farther, the
    // new travel is not stretched.
    if (want < have && have > 0.0f) holderShift = VECTOR4{g.x * (want - have) / have, 0.0f, g.z * (want - have) / have, 0.0f};
    const VECTOR4 defenderTravel = Turned(RootTravel(r.defender, 0.0f, t), r.turn);
    const VECTOR4 holderTravel = RootTravel(r.holder, 0.0f, t);
    // The defender's place relative to the holder at clip time t, in the pair's frame: his start
    // offset plus what he has travelled by then, less what the holder has.
    VECTOR4 d{r.defenderX + defenderTravel.x - holderTravel.x, 0.0f, r.defenderZ + defenderTravel.z - holderTravel.z, 0.0f};
    d = Turned(d, h);
    // The holder is moved by this shift during the steal, so the defender's goal must move with
    // him or the two would end apart.
    d.x += holderShift.x;
    d.z += holderShift.z;
    VECTOR4 hp, dp;
    Actor_GetPosition(holder, &hp);
    Actor_GetPosition(defender, &dp);
    // What separates the defender's present position from that goal. It becomes the correction
    // that his update spreads over the clip.
    const float sx = hp.x + d.x - dp.x, sz = hp.z + d.z - dp.z;
    // Farther than a yard from where the pair needs him: no steal, and neither player moves.
    if (!(sx * sx + sz * sz <= PAIRED_STEAL_MOST_SHIFT_SQ)) return 0;
    StartSide(holder, &MoveDesc_PairedStealHolder, r.holder, t, kHolderBlend, h - FacingOf(holder), holderShift.x, holderShift.z,
              e->t2);
    // The stored turn relates the two headings at the start. Starting at t, the code adds what the
    // defender's root has turned by then and takes off the holder's. The player's facing is
    // subtracted in the call because StartSide takes a turn relative to it.
    const int32_t defenderTurn = h + r.turn + Anm_GetClipRootAngle(r.defender, t) - Anm_GetClipRootAngle(r.holder, t);
    StartSide(defender, &MoveDesc_PairedStealDefender, r.defender, t, 0.0f, defenderTurn - FacingOf(defender), sx, sz, e->t2);
    return 1;
}

// Needs motion and move state on both players and refuses teammates. Contact and scale are changed
// only once the alignment has succeeded.
int32_t Mvs_StartPairedSteal(COURT_ACTOR* holder, COURT_ACTOR* defender, PAIRED_STEAL_ENTRY* table)
{
    if (holder == nullptr || defender == nullptr || table == nullptr || holder->motion == nullptr || defender->motion == nullptr ||
        holder->moveState == nullptr || defender->moveState == nullptr)
        return 0;
    if (holder->team != nullptr && holder->team == defender->team) return 0;
    if (!Anm_IsChannelFlag4(holder) && !Anm_IsChannelFlag2(holder)) return 0;
    REACH_WINDOW w{};
    if (!Mvs_GetReachWindow(holder, &w)) return 0;
    VECTOR4 hp, dp;
    Actor_GetPosition(holder, &hp);
    Actor_GetPosition(defender, &dp);
    // Where the defender stands around the holder, measured from the direction the holder moves
    // in.
    int32_t d = Signed16(Math_Atan2ToAngle(dp.x - hp.x, dp.z - hp.z) - w.heading);
    // The direction bits are meant for the plain reach, so a mirrored one flips the side: 10000,
    // which is bit 2, becomes -10000, which is bit 4.
    if (w.mirrored) d = Signed16(-d);
    // Sectors in 16-bit angles, 8192 being 45 degrees: within 45 to either side is bit 1, from
    // there to 90 is 2 or 4, and beyond 90 is 8 or 16. The sign picks the side.
    const uint32_t bit = d < -16384 ? 16u : d < -8192 ? 4u : d < 8192 ? 1u : d < 16384 ? 2u : 8u;
    const int32_t pick = Mvs_PickPairedStealEntry(table, bit);
    if (pick < 0 || !Mvs_AlignPairedSteal(holder, defender, &table[pick], &w)) return 0;
    Contact_LinkPair(holder, defender);
    for (COURT_ACTOR* a : {holder, defender})
        if (a->contact != nullptr) a->contact->flags |= kPairedFlag;
    // Both play at one common size, such as 1.03 for players of 1.00 and 1.06. Mvs_PairedStealEnd
    // resets each player's own scale.
    const float mean = 0.5f * (holder->scale + defender->scale);
    Actor_SetScale(holder, mean);
    Actor_SetScale(defender, mean);
    return 1;
}

void Mvs_PairedStealUpdate(COURT_ACTOR* actor)
{
    PAIRED_STEAL_PARAMS* p = P(actor);
    float now = 0.0f;
    // Outside the span from start to last token nothing is corrected. The test that end lies past
    // start also keeps a zero duration out of the easing.
    if (ClipOf(actor, &now) == nullptr || now < p->start || now > p->end || !(p->end > p->start)) return;
    // The progress so far is kept in applied between frames, and the offsets are the whole shift
    // to be made, not the part for this frame.
    Anm_EaseMotionCorrection(actor, &p->applied, now - p->start, p->end - p->start, p->offsetX, p->offsetZ);
}

// Runs for each of the two players when his move ends, and undoes what the start set up for him:
// scale and contact link.
void Mvs_PairedStealEnd(COURT_ACTOR* actor, intptr_t incoming)
{
    Actor_ResetScale(actor);
    Contact_ClearChain(actor);
    // Swaps the paired flag for the end flag and keeps the other bits: 0x21 becomes 0x9.
    if (actor->contact != nullptr) actor->contact->flags = (actor->contact->flags & ~kPairedFlag) | kEndFlag;
    Mvs_DefaultEndMove(actor, incoming);
}

// The defender's hand knocks the holder's ball away: it leaves from the hand his clip last named
// and the holder's body lets it go for its first frames; both pads shake.
void KnockFromDefendersHand(COURT_ACTOR* defender, COURT_ACTOR* holder, BALL_RECORD* ball)
{
    ball->lastTouched = defender;
    float now = 0.0f;
    const ANM_CLIP* clip = ClipOf(defender, &now);
    // Walks back from the present clip time to the nearest token that names a hand, passing over
    // other kinds. If there is none, the knock below uses kStripHandB.
    const ANM_TOKEN* hand = Anm_LastClipTokenBefore(clip, now);
    while (hand != nullptr && hand->type != BALL_TOKEN_HAND_TWO && hand->type != BALL_TOKEN_HAND_ONE)
        hand = Anm_PrevClipToken(clip, hand);
    // The knock sends the ball on from the stripped hands toward and past the holder: his own
    // body must not take it back in the first frames of its flight.
    if (holder->contact != nullptr) Contact_PauseBallTouch(holder->contact);
    Ball_KnockAway(defender, ball, hand != nullptr && hand->type == BALL_TOKEN_HAND_TWO ? kStripHandA : kStripHandB, 0);
    Rumble_PlayPreset(defender, kStripRumble);
    Rumble_PlayPreset(holder, kStripRumble);
}

void Mvs_PairedStealStrip(COURT_ACTOR* defender)
{
    BALL_RECORD* ball = nullptr;
    // Read before the release, because the partner test depends on the ball still having its
    // holder.
    COURT_ACTOR* holder = PartnerHolder(defender, &ball);
    if (holder == nullptr) return;
    Ball_Release(ball, BALL_STATE_SHOT);
    EVT_Steal(defender, holder, ball);
    KnockFromDefendersHand(defender, holder, ball);
    Stats_CreditSteal(defender);
}

// Handles tokens 18 and 39 for an actor whose contact partner holds the ball. Token 39 counts only
// with argument 2 and in the two phases tested; token 18 has no phase test.
void Mvs_DribbleTokenReaction(COURT_ACTOR* actor, int32_t token, int32_t argument)
{
    if (actor == nullptr) return;
    BALL_RECORD* ball = nullptr;
    COURT_ACTOR* holder = PartnerHolder(actor, &ball);
    if (holder == nullptr) return;
    const int32_t phase = Game_GetPhase();
    if (token == 18) {
        // Knocked loose: it goes loose, not up as a shot, so it never scores.
        Ball_Release(ball, BALL_STATE_LOOSE);
        EVT_BallReleased(ball, holder, kKnockedLooseSpread, 1.0f, actor, 0);
        KnockFromDefendersHand(actor, holder, ball);
    } else if (token == 39 && argument == 2 && (phase == PHASE_LIVE || phase == 15)) {
        // Taken out of his hands and sent on along the taker's facing.
        Ball_Release(ball, BALL_STATE_LOOSE);
        ball->lastTouched = actor;
        // Facing 0 sends the ball along +z and a quarter turn, 16384, along +x. Without a physics
        // body the ball is released but gets no velocity.
        if (BALL_BODY* b = ball->physics) {
            const float a = static_cast<float>(Anm_GetActorFacing(actor)) * MATH_ANGLE_TO_RADIANS;
            const VECTOR4 v{std::sin(a) * kTakenBallSpeed, 0.0f, std::cos(a) * kTakenBallSpeed, 0.0f};
            Ball_SetVelocity(b, &v);
        }
    }
}

// Counts the steal attempt once: the flag stays set after the first call, so a clip with both a
// grab token and a take token does not count twice.
void Mvs_StealGrabStep(COURT_ACTOR* defender)
{
    if (defender == nullptr || defender->moveState == nullptr || Game_GetPhase() != PHASE_LIVE) return;
    STEAL_EXPOSURE* e = defender->moveState->stealExposure;
    if (e == nullptr || e->grabFlag != 0) return;
    StealExposure_CountAttempt(e);
    e->grabFlag = 1;
}

// Moves the ball straight from holder to defender. Holder and ball are looked up first, while the
// ball still names him, and it is released before it is attached to its new owner.
void Mvs_PairedStealTake(COURT_ACTOR* defender)
{
    const int32_t phase = Game_GetPhase();
    if (phase != PHASE_LIVE && phase != 15) return;
    BALL_RECORD* ball = nullptr;
    COURT_ACTOR* holder = PartnerHolder(defender, &ball);
    if (holder == nullptr) return;
    Mvs_StealGrabStep(defender);
    EVT_Steal(defender, holder, ball);
    Ball_Release(ball, BALL_STATE_LOOSE);
    Ball_AttachToPlayer(ball, defender);
}

// Records the attempt while the partner still has the ball; the ball itself is left where it is.
void Mvs_PairedStealGrabCheck(COURT_ACTOR* defender)
{
    BALL_RECORD* ball = nullptr;
    if (Game_GetPhase() != PHASE_LIVE || PartnerHolder(defender, &ball) == nullptr) return;
    Mvs_StealGrabStep(defender);
}

void Mvs_StealHandOverStep(COURT_ACTOR* holder, COURT_ACTOR* defender, BALL_RECORD* ball, int32_t type)
{
    (void)type;
    // Checks the holder itself because it takes the players as arguments and cannot rely on
    // PartnerHolder having run. A ball that has already changed hands is left alone.
    if (holder == nullptr || defender == nullptr || ball == nullptr || ball->holder != holder) return;
    EVT_Steal(defender, holder, ball);
    Ball_Release(ball, BALL_STATE_LOOSE);
    Ball_AttachToPlayer(ball, defender);
    Stats_CreditSteal(defender);
    if (defender->moveState != nullptr) Mvs_SetRecentMark(defender->moveState);
}

void Mvs_PairedStealHandOver(COURT_ACTOR* defender)
{
    const int32_t phase = Game_GetPhase();
    if (phase != PHASE_LIVE && phase != 15) return;
    BALL_RECORD* ball = nullptr;
    COURT_ACTOR* holder = PartnerHolder(defender, &ball);
    if (holder == nullptr) return;
    Mvs_StealHandOverStep(holder, defender, ball, 0);
}

// Sends the tokens of a defender in a paired steal to their handlers. The result says that he is
// in that move, not that something happened: an unlisted token also returns 1, and the holder's
// tokens return 0.
int32_t Mvs_PairedStealToken(COURT_ACTOR* actor, int32_t token)
{
    if (!RunsDefender(actor)) return 0;
    switch (token) {
    case 18: Mvs_PairedStealStrip(actor); break;
    case 39: Mvs_PairedStealTake(actor); break;
    case 19: Mvs_PairedStealGrabCheck(actor); break;
    case 94: Mvs_PairedStealHandOver(actor); break;
    default: break;
    }
    return 1;
}
