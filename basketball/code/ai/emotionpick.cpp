/*
 * Chooses the clip an actor plays to show an emotion or to react toward a point, and starts and
 * steers the reaction. The entries sit in one static block of tables, built on first use, which
 * callers can fill through the pointers handed out; Reaction_PrepareTable must then measure the
 * reaction clips before they can be matched by direction. A pick turns the game situation into tag
 * masks, drops the entries that do not fit and draws by weight among the rest, writing the winner
 * into an EMOTION_CHOICE. Emotion_PlayChoice plays a reaction choice and stores the base heading
 * that Reaction_TurnTowardTarget then moves frame by frame.
 */
#include "basketball/code/hotcold.h"
#include "basketball/code/ai/emotionpick.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/expressions.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/animation/mathutil.h"
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/ai/gameend.h"
#include "basketball/code/mvs.h"
#include "basketball/code/fouls.h"
#include "common/code/menus/menuresources.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/ai/eventpost.h"
#include "core/random.h"
#include "common/code/roster/playerrec.h"
#include "basketball/code/ai/drill.h"

namespace {

constexpr float kRampLowRating = 50.0f;
constexpr float kRampHighRating = 99.0f;
constexpr float kRampLow = 0.7f;
constexpr float kRampHigh = 1.3f;
constexpr float kLevelEdges[3] = {0.55f, 0.75f, 0.95f};
constexpr float kRow1Chance[4] = {0.15f, 0.35f, 0.6f, 1.0f};
constexpr float kRefereeRadius = 182.88f;
// Squared, so that it compares with a squared distance and no root is needed: 60.96 * 60.96 =
// 3716.1216.
constexpr float kReactionMinDistance2 = 3716.1216f;  // 60.96 cm
constexpr float kRecentLimit = 2.0f;
// Angles in this code count 65536 to a full turn, so 60 degrees is 65536 / 6, rounded to 10923.
// The limits below use the same scale.
constexpr int32_t kMaxEmotionTurn = 10923;   // 60 degrees
constexpr int32_t kMaxTravelError = 8192;    // 45 degrees
constexpr int32_t kMaxRefereeError = 5461;   // 30 degrees
constexpr float kBlend = 1.0f / 3.0f;
constexpr uint32_t kClipStanding = 0x70u;   // clip attribute bits of standing clips
constexpr uint32_t kClipWalking = 0x380u;   // of clips that walk with the stick
constexpr int32_t kTokenIdlePhase = 84;
constexpr int32_t kSeatedPhaseValue = 6;

// Authored table sizes.
constexpr int32_t kSituationCounts[EMOTION_SITUATIONS] = {31, 21, 50, 8, 39, 1, 12, 12};
// Number 0 is no announcer table: Emotion_ChooseAnnouncerClip sends it to the ordinary choice, so
// its count is zero and it takes no room in the announcer array.
constexpr int32_t kAnnouncerCounts[EMOTION_ANNOUNCER_TABLES] = {0, 16, 22, 30, 13, 23, 10, 7, 8, 7};
// Per row: column-A and column-B primary counts; row 0 is the default pair.
constexpr int32_t kReactionCounts[REACTION_ROWS][2] = {{23, 9}, {80, 38}, {16, 4}, {15, 12}, {49, 5},
                                                        {7, 2},  {14, 3},  {57, 14}, {6, 1}};
// Row 0 holds the default pair itself, so a fallback would only repeat its own tables. Row 5 goes
// without one as well: when none of its own entries fits, it offers nothing more.
constexpr bool kReactionHasFallback[REACTION_ROWS] = {false, true, true, true, true, false, true, true, true};
constexpr int32_t kApproachCount = 1;
constexpr int32_t kSlotCount = 10;
static_assert(sizeof(kSituationCounts) / sizeof(kSituationCounts[0]) == EMOTION_SITUATIONS);
static_assert(sizeof(kAnnouncerCounts) / sizeof(kAnnouncerCounts[0]) == EMOTION_ANNOUNCER_TABLES);
static_assert(sizeof(kReactionCounts) / sizeof(kReactionCounts[0]) == REACTION_ROWS);
static_assert(sizeof(kReactionHasFallback) / sizeof(kReactionHasFallback[0]) == REACTION_ROWS);

// Must equal the sum of the situation counts above, because BuildTables lays the tables end to end
// in one array. The asserts check the number of rows and not these sums, so change a count and its
// sum together; the same holds for the two sums below.
constexpr int32_t kEmotionEntries = 31 + 21 + 50 + 8 + 39 + 1 + 12 + 12;
constexpr int32_t kAnnouncerEntries = 16 + 22 + 30 + 13 + 23 + 10 + 7 + 8 + 7;
constexpr int32_t kReactionEntries = 23 + 9 + 80 + 38 + 16 + 4 + 15 + 12 + 49 + 5 + 7 + 2 + 14 + 3 + 57 + 14 + 6 + 1;

// The rows hold pointers into the reaction array of this same object, so a copy of the struct
// would still point at the entries of the original.
struct EMOTION_TABLES {
    EMOTION_ENTRY emotion[kEmotionEntries];
    EMOTION_ENTRY announcer[kAnnouncerEntries];
    REACTION_ENTRY reaction[kReactionEntries];
    REACTION_ENTRY approach[kApproachCount];
    REACTION_ENTRY slot[kSlotCount];
    int32_t situationStart[EMOTION_SITUATIONS];
    int32_t announcerStart[EMOTION_ANNOUNCER_TABLES];
    REACTION_ROW rows[REACTION_ROWS];
    int32_t ready;
};

EMOTION_TABLES g_tables;

// Wraps an angle to -32768..32767, which gives the shorter way round: 40000 becomes -25536.
// Differences of headings must pass through this before they are compared with a limit.
inline int32_t S16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Abs16(int32_t v)
{
    const int32_t s = S16(v);
    return s < 0 ? -s : s;
}
float Draw() { return Rand_GlobalNextFloat(); }

// An entry that fits anybody at any intensity. The negative end means that the clip plays to its
// own end. Both clip words start out null, so ResolveRef returns null and the pickers pass the
// entry over until somebody gives it a clip.
EMOTION_ENTRY DefaultEmotion()
{
    EMOTION_ENTRY e{};
    e.intensityMask = EMOTION_ALWAYS;
    e.weight = 1.0f;
    e.end = -1.0f;
    e.playerHash = EMOTION_ANY_PLAYER;
    return e;
}

REACTION_ENTRY DefaultReaction()
{
    REACTION_ENTRY e{};
    e.intensityMask = EMOTION_ALWAYS;
    e.weight = 1.0f;
    e.end = -1.0f;
    e.playerHash = EMOTION_ANY_PLAYER;
    return e;
}

// The general table's authored make-up: eight signature entries of five players (weight 1.1, no
// tags), then six untagged, four tired (0x20000), ten celebrating (0x20; three play a part of
// their clip) and three disappointed (0x40) entries for anybody.
void AuthorGeneralTable(EMOTION_ENTRY* t)
{
    static const char16_t* const kSignature[5] = {u"signature one", u"signature two", u"signature three",
                                                  u"signature four", u"signature five"};
    // Five names over eight entries: the first three players get two entries and the last two get
    // one. Weight 1.1 puts these slightly ahead of an entry of weight 1 in the same draw.
    for (int32_t i = 0; i < 8; ++i) {
        t[i].weight = 1.1f;
        t[i].playerHash = Hash_WideNoCase(kSignature[i % 5]);
    }
    for (int32_t i = 14; i < 18; ++i) t[i].tagsLow = 0x20000u;
    for (int32_t i = 18; i < 28; ++i) t[i].tagsLow = 0x20u;
    for (int32_t i = 18; i < 21; ++i) t[i].end = 1.5f;
    for (int32_t i = 28; i < 31; ++i) t[i].tagsLow = 0x40u;
}

// Lays the tables end to end and points the rows at them. The emotion tables, for example, start
// at 0, 31, 52, 102, 110, 149, 150 and 162. Running it again puts every entry back to its default,
// which drops the clips that callers set and the measurements of Reaction_PrepareTable; pointers
// given out earlier stay valid because the arrays do not move.
void BuildTables()
{
    int32_t at = 0;
    for (int32_t s = 0; s < EMOTION_SITUATIONS; ++s) {
        g_tables.situationStart[s] = at;
        at += kSituationCounts[s];
    }
    at = 0;
    for (int32_t n = 0; n < EMOTION_ANNOUNCER_TABLES; ++n) {
        g_tables.announcerStart[n] = at;
        at += kAnnouncerCounts[n];
    }
    for (EMOTION_ENTRY& e : g_tables.emotion) e = DefaultEmotion();
    for (EMOTION_ENTRY& e : g_tables.announcer) e = DefaultEmotion();
    for (EMOTION_ENTRY& e : g_tables.announcer) e.ref.kind = CLIP_REF_NAME;  // the announcer's clips go by name
    for (REACTION_ENTRY& e : g_tables.reaction) e = DefaultReaction();
    for (REACTION_ENTRY& e : g_tables.approach) e = DefaultReaction();
    for (REACTION_ENTRY& e : g_tables.slot) e = DefaultReaction();
    AuthorGeneralTable(g_tables.emotion);
    at = 0;
    REACTION_TABLE defaults[2];
    for (int32_t r = 0; r < REACTION_ROWS; ++r) {
        for (int32_t c = 0; c < 2; ++c) {
            g_tables.rows[r].tables[c] = REACTION_TABLE{g_tables.reaction + at, kReactionCounts[r][c]};
            at += kReactionCounts[r][c];
        }
        // The default pair must be taken while row 0 is handled, since the later rows copy it into
        // slots 2 and 3. Those slots share the entries of row 0, so an edit made through one row
        // shows in every row that falls back on them.
        if (r == 0) {
            defaults[0] = g_tables.rows[0].tables[0];
            defaults[1] = g_tables.rows[0].tables[1];
        }
        g_tables.rows[r].tables[2] = kReactionHasFallback[r] ? defaults[0] : REACTION_TABLE{nullptr, 0};
        g_tables.rows[r].tables[3] = kReactionHasFallback[r] ? defaults[1] : REACTION_TABLE{nullptr, 0};
    }
    // The street game's six dunk celebrations name their clips; its column B holds one empty entry.
    for (int32_t i = 0; i < 6; ++i) g_tables.rows[8].tables[0].entries[i].ref.kind = CLIP_REF_NAME;
    g_tables.ready = 1;
}

void EnsureTables()
{
    if (!g_tables.ready) BuildTables();
}

// Finds the clip behind a reference, directly, as a member of a clip set, or by the hash of its
// name. A null word, an index past the end of the set or an unknown kind gives null. An entry
// without a mirrored word therefore simply has no mirrored version, and the pickers test the two
// versions separately.
const ANM_CLIP* ResolveRef(int32_t mirrored, const CLIP_REF* ref)
{
    if (ref == nullptr) return nullptr;
    const void* word = mirrored ? ref->mirrored : ref->normal;
    if (word == nullptr) return nullptr;
    switch (ref->kind) {
    case CLIP_REF_CLIP:
        return static_cast<const ANM_CLIP*>(word);
    case 1:
    case 2:
    case 3: {
        const ANM_CLIP_SET* set = static_cast<const ANM_CLIP_SET*>(word);
        const uint32_t k = static_cast<uint32_t>(ref->kind - 1);
        return k < set->count ? Anm_ClipSetClip(set, k) : nullptr;
    }
    case CLIP_REF_NAME:
        return Anm_FindClip(0, Hash_Wide(static_cast<const char16_t*>(word)));
    case CLIP_REF_SET_NAME_0:
    case CLIP_REF_SET_NAME_1: {
        const ANM_CLIP_SET* set = Anm_FindClipSet(0, Hash_Wide(static_cast<const char16_t*>(word)));
        const uint32_t k = static_cast<uint32_t>(ref->kind - CLIP_REF_SET_NAME_0);
        return set != nullptr && k < set->count ? Anm_ClipSetClip(set, k) : nullptr;
    }
    default:
        return nullptr;
    }
}

bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }
bool IsStreetDunk() { return Game_GetGameType() == 7 && GameType_Is7Sub4(); }
bool IsStreetType() { return Game_GetGameType() == 7 || Game_GetGameType() == 8; }
float Stick(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredSpeed : 0.0f; }
uint32_t ClipAttribute(const ANM_CLIP* c) { return c != nullptr ? c->attribute : 0u; }
uint32_t PlayingAttribute(const COURT_ACTOR* a) { return a->instance != nullptr ? a->instance->clipAttribute : 0u; }
const ANM_CLIP* PlayingClip(const COURT_ACTOR* a) { return a->instance != nullptr && a->instance->slotA != nullptr ? a->instance->slotA->clip : nullptr; }
ANGLE16 MotionHeading(const COURT_ACTOR* a) { return a->motion != nullptr ? a->motion->current.facing : 0; }

int32_t AngleTo(const COURT_ACTOR* from, const VECTOR4* to)
{
    VECTOR4 p;
    Actor_GetPosition(from, &p);
    return Math_Atan2Angle(to->x - p.x, to->z - p.z);
}
int32_t AngleToActor(const COURT_ACTOR* from, const COURT_ACTOR* to)
{
    VECTOR4 q;
    Actor_GetPosition(to, &q);
    return AngleTo(from, &q);
}

// The offence and defence as the tags see them.
void Sides(TEAM_AI_RECORD** offence, TEAM_AI_RECORD** defence)
{
    GAME_STATE* g = Game_GetState();
    *offence = g->offence;
    *defence = g->defence;
    if (g->phase == 15 && !Game_StoppageLeadsToFreeThrows()) {
        if (TEAM_AI_RECORD* t = Game_GetStoppageTeam()) {
            *offence = t;
            *defence = t->opponent;
        }
    }
}

// Null outside phase 15, so no stale stoppage actor reaches the tags. The callers read null as
// nobody: the tags meant for that actor or for his teammates are then barred to everyone.
COURT_ACTOR* Stoppage(int32_t n) { return Game_GetPhase() == 15 ? Game_GetStoppageActor(n) : nullptr; }

bool TokenValueIs(const ANM_CLIP* clip, int32_t type, int32_t value)
{
    for (const ANM_TOKEN* t = Anm_FindClipToken(clip, type); t != nullptr; t = Anm_FindNextClipToken(type, t)) {
        if (t->payload != 0 && reinterpret_cast<const int32_t*>(static_cast<uintptr_t>(t->payload))[0] == value)
            return true;
    }
    return false;
}

// Keeps two visible actors from doing the same clip at once. Other actors count when they sit on
// the bench or are players under a controller; a player run by the computer may already be playing
// the clip without blocking it.
bool SomeoneElsePlays(const COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a == actor) continue;
        const bool user = a->kind == ACTOR_KIND_PLAYER && a->control != nullptr && a->control->controllerIndex != -1;
        if ((user || a->kind == ACTOR_KIND_BENCH) && PlayingClip(a) == clip) return true;
    }
    return false;
}

// Weighted pick: an entry of weight below 1 is kept only with that chance; then each version
// replaces the kept one with chance weight / running sum.
bool WeightedTake(float w, float* sum)
{
    if (w < 1.0f && !(Draw() < w)) return false;
    *sum += w;
    return Draw() < w / *sum;
}

// Leaves the clip null, which is how the pickers report that nothing was found. The situation is
// carried over because Emotion_ChooseClip writes it once its passes are done, while each pass
// clears the choice at its start.
void ClearChoice(EMOTION_CHOICE* c)
{
    const int32_t situation = c->situation;
    std::memset(c, 0, sizeof(*c));
    c->situation = situation;
}

// Narrows the entries once the game is over. Low bits 0x80 and 0x100 change meaning here: they
// were set for the stoppage actors, so they are cleared first and then tell the first five seconds
// of the phase from the time after. High bits 0x10 and 0x20 split by the score: a team that leads
// cannot use 0x20 entries, and one that trails or is level cannot use 0x10 entries.
void GameOverBlock(COURT_ACTOR* actor, TEAM_AI_RECORD* team, uint32_t m[2], uint32_t r[2])
{
    m[0] &= ~0x180u;
    r[0] &= ~0x180u;
    switch (Bhv_GetGamePressure()) {
    case 2:
        m[1] |= 0x140u;
        r[1] |= 0x100u;
        if (Game_GetState()->phaseTime < 5.0f) {
            m[0] |= 0x80u;
            r[0] |= 0x80u;
        } else {
            m[0] |= 0x100u;
            r[0] |= 0x100u;
        }
        break;
    case 1:
        m[1] |= 0xC0u;
        r[1] |= 0x80u;
        break;
    case 0: {
        m[1] |= 0x180u;
        int32_t happened = 0;
        int32_t wasPlayer = 0;
        Emotion_RecentKeyPlay(actor, &happened, &wasPlayer);
        if (!happened) m[1] |= 0x40u;
        break;
    }
    default:
        break;
    }
    if (Drill_IsActive())
        m[1] |= Game_GetGameClock() > 0.0f ? 0x20u : 0x10u;
    else
        m[1] |= Game_GetScoreMargin(team) > 0 ? 0x20u : 0x10u;
}

// The two jumpers must get an entry made for their side, one of the pair 0x80000 and 0x100000,
// while both tags are barred to other players. The pair 0x200000 and 0x400000 is open just after
// phase 2 or 10, and not while the actor is already in the emotion move, so that reaction cannot
// follow itself. A jumper then needs his side's tag; another player is merely barred from one of
// the two.
void JumpBallBlock(COURT_ACTOR* actor, uint32_t m[2], uint32_t r[2])
{
    const GAME_STATE* g = Game_GetState();
    const bool jumper = actor == g->jumpBall.homeJumper || actor == g->jumpBall.awayJumper;
    const bool w = Bhv_IsJumpBallWinnerSide(actor) != 0;
    m[1] |= 0x180000u;
    if (jumper) r[1] |= w ? 0x100000u : 0x80000u;
    const bool fresh = (g->previousPhase == 2 || g->previousPhase == 10) &&
                       (actor->moveState == nullptr || actor->moveState->current != &MoveDesc_Emotion);
    if (fresh) {
        if (jumper) {
            m[1] |= 0x600000u;
            r[1] |= w ? 0x400000u : 0x200000u;
        } else {
            m[1] |= w ? 0x200000u : 0x400000u;
        }
    } else {
        m[1] |= 0x600000u;
    }
}

void FreeThrowBlock(COURT_ACTOR* actor, uint32_t m[2], uint32_t r[2])
{
    auto both = [&](uint32_t bit) {
        m[1] |= bit;
        r[1] |= bit;
    };
    const uint64_t flags = actor->moveState != nullptr ? actor->moveState->moveFlags : 0;
    if (const BHV_FRAME* f1 = Bhv_FindPhase11State(actor, 1)) {
        if ((flags & 0x180u) != 0) {
            const float x = Actor_GetPosX(actor);
            // The side is judged relative to the direction of the offence, so it holds at both
            // ends of the court. At x = 200 the tag is 0x4000000 when the direction is positive
            // and 0x2000000 when it is negative.
            const bool side = Game_GetOffenseDirection() >= 0 ? x >= 0.0f : x < 0.0f;
            both(side ? 0x4000000u : 0x2000000u);
        } else {
            both(reinterpret_cast<const int32_t*>(reinterpret_cast<const uint8_t*>(f1) + 16)[4] != 0 ? 0x1000000u
                                                                                                    : 0x800000u);
        }
        return;
    }
    if (Bhv_FindPhase11State(actor, 2) != nullptr) {
        both(0x8000000u);
        return;
    }
    const bool kind15 = actor->moveState != nullptr && actor->moveState->current != nullptr &&
                        Move_KindOf(actor->moveState->current->kind) == 0x15;
    if (Bhv_FindPhase11State(actor, 3) != nullptr || kind15) both(0x10000000u);
}

// Rule 4, the emotion gate: who may celebrate (0x20) or look disappointed (0x40).
void EmotionGate(COURT_ACTOR* actor, TEAM_AI_RECORD* team, TEAM_AI_RECORD* defence, uint32_t m[2])
{
    if (!IsPlayer(actor) || Game_GetPhase() == PHASE_LIVE) {
        m[0] |= 0x60u;
        return;
    }
    TEAM_AI_RECORD* runTeam = nullptr;
    const float p = Emotion_GateChance(actor, &runTeam);
    if (!(Draw() < p)) {
        m[0] |= 0x60u;
        return;
    }
    if (runTeam != nullptr) {
        if (team == runTeam) m[0] |= 0x20u;
        if (team == runTeam->opponent) m[0] |= 0x40u;
        return;
    }
    COURT_ACTOR* a = Stoppage(0);
    COURT_ACTOR* b = Stoppage(1);
    if (a != nullptr) {
        if (team == a->team) m[0] |= 0x20u;
        if (b != nullptr && team == b->team) m[0] |= 0x40u;
        return;
    }
    if (b != nullptr) {
        if (team == b->team) m[0] |= 0x40u;
        return;
    }
    if (!Game_IsGatherFlagSet() || team == defence || Evt_IsRecentCall(3, kRecentLimit)) {
        if (Game_IsStoppageHeldBall()) {
            m[0] |= 0x20u;
        } else {
            const int32_t margin = Game_GetScoreMargin(team);
            if (margin > 0) m[0] |= 0x40u;
            if (margin < 0) m[0] |= 0x20u;
        }
    } else {
        m[0] |= 0x20u;
    }
}

}  // namespace

// Table 1 exists for situations 2 and 3 alone and is the general table of situation 0, which
// serves as their second try. Other requests get a null table with count 0, and callers test the
// pointer for that.
EMOTION_TABLE Emotion_GetSituationTable(int32_t situation, int32_t which)
{
    EnsureTables();
    if (situation < 0 || situation >= EMOTION_SITUATIONS) return EMOTION_TABLE{nullptr, 0};
    if (which == 0) return EMOTION_TABLE{g_tables.emotion + g_tables.situationStart[situation], kSituationCounts[situation]};
    if (which == 1 && (situation == 2 || situation == 3)) return EMOTION_TABLE{g_tables.emotion, kSituationCounts[0]};
    return EMOTION_TABLE{nullptr, 0};
}

EMOTION_ENTRY* Emotion_GetSituationEntries(int32_t situation, int32_t which, int32_t* count)
{
    const EMOTION_TABLE t = Emotion_GetSituationTable(situation, which);
    if (count != nullptr) *count = t.count;
    return const_cast<EMOTION_ENTRY*>(t.entries);
}

EMOTION_ENTRY* Emotion_GetAnnouncerEntries(int32_t tableNumber, int32_t* count)
{
    EnsureTables();
    if (tableNumber < 1 || tableNumber >= EMOTION_ANNOUNCER_TABLES) {
        if (count != nullptr) *count = 0;
        return nullptr;
    }
    if (count != nullptr) *count = kAnnouncerCounts[tableNumber];
    return g_tables.announcer + g_tables.announcerStart[tableNumber];
}

REACTION_ENTRY* Reaction_GetEntries(int32_t row, int32_t slot, int32_t* count)
{
    const REACTION_ROW* r = Reaction_GetRow(row);
    if (r == nullptr || slot < 0 || slot > 3) {
        if (count != nullptr) *count = 0;
        return nullptr;
    }
    if (count != nullptr) *count = r->tables[slot].count;
    return r->tables[slot].entries;
}

REACTION_ENTRY* Reaction_GetApproachEntries(int32_t* count)
{
    EnsureTables();
    if (count != nullptr) *count = kApproachCount;
    return g_tables.approach;
}

REACTION_ENTRY* Reaction_GetSlotEntries(int32_t* count)
{
    EnsureTables();
    if (count != nullptr) *count = kSlotCount;
    return g_tables.slot;
}

const REACTION_ROW* Reaction_GetRow(int32_t row)
{
    EnsureTables();
    return row >= 0 && row < REACTION_ROWS ? &g_tables.rows[row] : nullptr;
}

// Rebuilds even when the tables are ready. Reaction_PrepareAllTables has to run again after the
// clips are set, because the measured directions and distances are back at zero.
void Emotion_ResetTables() { BuildTables(); }

const ANM_CLIP* Emotion_ResolveClipRef(int32_t mirrored, const CLIP_REF* ref) { return ResolveRef(mirrored, ref); }
const ANM_CLIP* Reaction_ResolveClipRef(int32_t mirrored, const CLIP_REF* ref) { return ResolveRef(mirrored, ref); }

// Measures how far and in which direction each clip carries the actor, the values
// Reaction_PickFromTable matches against the target. A negative end stands for the clip's full
// length. Travel is kept squared: a root movement of 300 by 400 gives 250000. Run it after clips,
// start or end times change; entries whose clip does not resolve keep their old values.
void Reaction_PrepareTable(REACTION_ENTRY* entries, int32_t count)
{
    if (entries == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        REACTION_ENTRY& e = entries[i];
        const ANM_CLIP* clip = Reaction_ResolveClipRef(0, &e.ref);
        if (clip == nullptr) continue;
        e.rootFacing = Anm_GetClipRootAngle(clip, e.start);
        const float end = e.end < 0.0f ? clip->duration : e.end;
        ANM_ROOT_SAMPLE d{};
        Anm_GetClipRootDelta(clip, &d, e.start, end);
        e.travelDirection = S16(e.rootFacing - Math_Atan2Angle(d.x, d.z));
        e.travel2 = d.x * d.x + d.z * d.z;
        // For entries with this tag, the direction comes from the root angle at the end of the
        // clip and replaces the one worked out from the distance covered.
        if ((e.tagsHigh & 0x80000000u) != 0) e.travelDirection = -Anm_GetClipRootAngle(clip, end);
    }
}

void Reaction_PrepareAllTables()
{
    EnsureTables();
    // Slots 2 and 3 of most rows are the default tables again, so those entries are measured
    // several times. That does no harm, as the results depend on the clip and its times and not on
    // earlier results.
    for (const REACTION_ROW& r : g_tables.rows)
        for (const REACTION_TABLE& t : r.tables) Reaction_PrepareTable(t.entries, t.count);
    Reaction_PrepareTable(g_tables.approach, kApproachCount);
    Reaction_PrepareTable(g_tables.slot, kSlotCount);
}

// Scales the game's intensity by the player's rating, from 0.7 at 50 or less to 1.3 at 99 or more.
// A rating of 74.5 lies halfway and leaves the intensity unchanged, while 99 with an intensity of
// 0.9 gives 1.17, which is cut to 1.
float Emotion_RampIntensity(float rating, float gameIntensity)
{
    float k = (rating - kRampLowRating) / (kRampHighRating - kRampLowRating);
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    const float v = (kRampLow + (kRampHigh - kRampLow) * k) * gameIntensity;
    if (!(v > 0.0f)) return 0.0f;  // a negative product, or no number
    return v > 1.0f ? 1.0f : v;
}

// Players and bench actors without a game record count as rated 50, the bottom of the ramp. Any
// other kind of actor gets zeros, which puts him at level 0, so he can use only entries open to
// the lowest level. Each output pointer may be null.
void Emotion_GetIntensity(COURT_ACTOR* actor, float* rating, float* gameIntensity, float* intensity)
{
    float r = 0.0f, g = 0.0f, v = 0.0f;
    if (actor != nullptr && (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH)) {
        PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
        r = record != nullptr ? static_cast<float>(AI_GetRating24(record)) : kRampLowRating;
        g = GameFlow_GetIntensity();
        v = Emotion_RampIntensity(r, g);
    }
    if (rating != nullptr) *rating = r;
    if (gameIntensity != nullptr) *gameIntensity = g;
    if (intensity != nullptr) *intensity = v;
}

int32_t Emotion_IntensityLevel(float intensity)
{
    for (int32_t i = 0; i < 3; ++i)
        if (intensity < kLevelEdges[i]) return i;
    return 3;
}

// Tags that name one of two sides come in pairs, and a mirrored clip shows the other side. 0x80000
// therefore becomes 0x100000 and the reverse, while tags outside the four pairs stay. Both bits of
// a pair are cleared before either is set, so an entry that carries both keeps both.
uint32_t Emotion_MirrorTagsHigh(uint32_t high)
{
    static constexpr uint32_t kPairs[4][2] = {
        {0x80000u, 0x100000u}, {0x200000u, 0x400000u}, {0x800000u, 0x1000000u}, {0x2000000u, 0x4000000u}};
    uint32_t out = high;
    for (const auto& p : kPairs) {
        out &= ~(p[0] | p[1]);
        if (high & p[0]) out |= p[1];
        if (high & p[1]) out |= p[0];
    }
    return out;
}

// The chance that a player shows feeling at all. With the value running from 0 to 15 it goes from
// 0.1 to 0.25 before the fourth period and in the street types, and from 0.2 to 0.8 later; a value
// of 10 gives 0.6 there. Late in the game a team behind by 15 or more gets 0. A scoring run in
// phase 14 overrides all this with certainty, and signal 16 is tested last so that it silences
// even that.
float Emotion_GateChance(COURT_ACTOR* actor, TEAM_AI_RECORD** runTeam)
{
    if (runTeam != nullptr) *runTeam = nullptr;
    if (!IsPlayer(actor)) return 0.0f;
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    int32_t value = record != nullptr ? AI_GetRating24(record) : 0;
    value = value < 0 ? 0 : (value > 14 ? 15 : value);
    float p;
    const int32_t type = Game_GetGameType();
    if (Game_GetPeriod() < 4 || type == 7 || type == 8)
        p = 0.1f + static_cast<float>(value) * 0.15f / 15.0f;
    else if (Game_GetScoreMargin(actor->team) >= -14)
        p = 0.2f + static_cast<float>(value) * 0.6f / 15.0f;
    else
        p = 0.0f;
    if (Game_GetPhase() == 14) {
        TEAM_AI_RECORD* run = Game_GetRunTeam();
        if (run != nullptr && Team_IsOnScoringRun(run)) {
            p = 1.0f;
            if (runTeam != nullptr) *runTeam = run;
        }
    }
    if (Ref_GetSignal() == 16) p = 0.0f;
    return p;
}

// Sums up the situation as two words, and an entry fits when its tags under the mask equal the
// required bits. A bit in both words must be present in the entry, a bit in the mask alone must be
// absent, and a bit in neither is not looked at. An actor of the offence gets 0x400 in the high
// mask, for instance, so entries tagged 0x400 are closed to him and those tagged 0x200 remain
// open. Random draws are made inside, so equal situations can give different words.
void Emotion_BuildSituationTags(COURT_ACTOR* actor, int32_t secondaryPass, uint32_t mask[2], uint32_t required[2])
{
    uint32_t m[2] = {0, 0};
    uint32_t r[2] = {0, 0};
    GAME_STATE* g = Game_GetState();
    TEAM_AI_RECORD* team = actor->team;
    TEAM_AI_RECORD *offence, *defence;
    Sides(&offence, &defence);
    COURT_ACTOR* a = Stoppage(0);
    COURT_ACTOR* b = Stoppage(1);
    COURT_ACTOR* last = Ball_GetLastHolder();
    const int32_t phase = g->phase;
    auto both = [&](int32_t w, uint32_t bit) {
        m[w] |= bit;
        r[w] |= bit;
    };
    // 1-3: sides
    if (team != nullptr && team == offence) m[1] |= 0x400u;
    if (team != nullptr && team == defence) m[1] |= 0x200u;
    if (team != nullptr && team == TeamAI_GetHomeRecord()) m[1] |= 0x1000u;
    if (team != nullptr && team == TeamAI_GetAwayRecord()) m[1] |= 0x800u;
    // 4
    EmotionGate(actor, team, defence, m);
    // 5-6: the stoppage actors and the last holder
    if (actor != a) m[0] |= 0x80u;
    if (actor != b) m[0] |= 0x100u;
    if (actor != last) m[0] |= 0x200u;
    if (a == nullptr || actor == a || team != a->team) m[0] |= 0x400u;
    if (b == nullptr || actor == b || team != b->team) m[0] |= 0x800u;
    if (last == nullptr || actor == last || team != last->team) m[0] |= 0x1000u;
    // 7-8: the basket
    m[0] |= !Game_IsMadeBasket() && !Ball_IsShotInFlight() ? 0x2000u : 0x4000u;
    const BALL_RECORD* ball = Ball_GetGameBall();
    const int32_t lastScore = Game_GetLastScoreValue();
    if (lastScore != 3 || (ball != nullptr && (ball->flags & 0x400u) != 0)) {
        m[0] |= 0x8000u;
        // After a score worth one, both basket tags are barred in about four cases out of five, so
        // most such scores pass without a basket reaction.
        if (lastScore == 1 && !(Draw() < 0.2f)) m[0] |= 0x6000u;
    }
    // 9-10
    if (!IsPlayer(actor) || HotCold_GetLevel(Actor_GetRosterPlayer(actor)) != 4) m[0] |= 0x10000u;
    if (!IsPlayer(actor) || !Actor_IsTired(actor)) m[0] |= 0x20000u;
    // The second pass reads the general table, whose entries carry none of the whistle or signal
    // tags. Requiring one there would reject the whole table, so these steps are left out; the
    // game-over and free-throw steps below are skipped on that pass as well.
    if (!secondaryPass) {
        // 11: the first recent whistle of these kinds
        static constexpr int32_t kCalls[7] = {1, 2, 5, 6, 7, 8, 11};
        // The order of the list is the order of precedence, since the loop stops at the first
        // recent call. Call 5 has index 2 and so requires 0x40000 << 2, which is 0x100000.
        for (int32_t i = 0; i < 7; ++i)
            if (Evt_IsRecentCall(kCalls[i], kRecentLimit)) {
                both(0, 0x40000u << i);
                break;
            }
        // 12-13: the referee's signal
        static constexpr int32_t kSignalsLow[7] = {11, 13, 12, 14, 7, 16, 17};
        static constexpr int32_t kSignalsHigh[3] = {15, 18, 19};
        const int32_t signal = Ref_GetSignal();
        for (int32_t i = 0; i < 7; ++i)
            if (signal == kSignalsLow[i]) both(0, 0x2000000u << i);
        for (int32_t i = 0; i < 3; ++i)
            if (signal == kSignalsHigh[i]) both(1, 0x1u << i);
    }
    // 14
    float age = 0.0f;
    int32_t flag = 0;
    const bool recentPlay = Game_FindRecentPlay(4, &age, &flag) && age <= kRecentLimit;
    // Entries tagged 0x8 are open when a play of kind 4 was found within the last two seconds with
    // its flag at 0 and no foul is pending.
    if (Game_GetFoulPendingWord() != 0 || !recentPlay || flag != 0) m[1] |= 0x8u;
    // 15
    if (g->gameOver && team != nullptr && !secondaryPass)
        GameOverBlock(actor, team, m, r);
    else
        m[1] |= 0x1F0u;
    // 16-18: kinds
    if (actor->kind != ACTOR_KIND_PLAYER && actor->kind != ACTOR_KIND_BENCH) m[1] |= 0x2000u;
    if (actor->kind != ACTOR_KIND_BENCH) m[1] |= 0x4000u;
    m[1] |= 0x8000u;
    if (actor->kind == ACTOR_KIND_ANNOUNCER) r[1] |= 0x8000u;
    m[1] |= 0x10000u;
    if (actor->kind == ACTOR_KIND_SPECTATOR) r[1] |= 0x10000u;
    // 19
    if (phase == 6 && IsPlayer(actor)) JumpBallBlock(actor, m, r);
    // 20-21: turned away from the way the body moves
    m[1] |= 0x40000u;
    const MOVE_STATE* ms = actor->moveState;
    if ((PlayingAttribute(actor) & 0x3E0u) != 0 && ms != nullptr && ms->current != nullptr &&
        Move_KindOf(ms->current->kind) == 1 && (ms->moveFlags & 0x2u) != 0 &&
        Abs16(MotionHeading(actor) - Actor_GetBodyHeading(actor)) >= kMaxEmotionTurn)
        r[1] |= 0x40000u;
    // 22
    if (phase == 11 && IsPlayer(actor) && !secondaryPass) FreeThrowBlock(actor, m, r);
    // 23: the street dunk event's score ranges
    if (IsStreetDunk()) {
        // Replaces the basket rule above for this event: both tags are barred, then a score above
        // 80 opens 0x2000 and one below 50 opens 0x4000. From 50 to 80 both stay shut.
        m[0] |= 0x6000u;
        const float score = SpecialEvent_GetScore();
        if (score > 80.0f) m[0] &= ~0x2000u;
        if (score < 50.0f) m[0] &= ~0x4000u;
    }
    mask[0] = m[0];
    mask[1] = m[1];
    required[0] = r[0];
    required[1] = r[1];
}

// The checks that depend on the clip and the player and not on the situation tags. A clip made
// with the ball needs an actor who holds it and one without needs empty hands; seated clips go
// with seated actors in the same way.
int32_t Emotion_IsEntryUsable(COURT_ACTOR* actor, uint32_t tagsLow, uint32_t tagsHigh, uint32_t playerHash,
                              int32_t strict, int32_t ignoreStick, int32_t mirrored, const ANM_CLIP* clip)
{
    (void)tagsHigh;
    if (clip == nullptr) return 0;
    const int32_t hand = Anm_GetFirstBallHand(clip);
    const bool clipHolds = hand >= BALL_HAND_ONE && hand <= BALL_HAND_BOTH_B;
    if ((Actor_GetHeldBall(actor) != nullptr) != clipHolds) return 0;
    const bool seatedClip = TokenValueIs(clip, kTokenIdlePhase, kSeatedPhaseValue);
    const bool seated = actor->moveState != nullptr && actor->moveState->idlePhase == 1;
    if (seatedClip != seated) return 0;
    // Strict and loose passes split a table into two parts that do not overlap. The strict pass
    // takes entries signed with this player's own name, and the loose pass takes those open to
    // anybody, so a signature clip cannot reach another player.
    if (strict) {
        if (playerHash == EMOTION_ANY_PLAYER || !IsPlayer(actor)) return 0;
        NAME_HASH name = 0;
        const PLAYER_RECORD* p = Actor_GetRosterPlayer(actor);
        if (p == nullptr || *Player_HashDisplayName(&name, p) != playerHash) return 0;
    } else if (playerHash != EMOTION_ANY_PLAYER) {
        return 0;
    }
    // Tired entries are exempt, so several actors may show the same tired clip together.
    if ((tagsLow & 0x20000u) == 0 && SomeoneElsePlays(actor, clip)) return 0;
    // A standing clip does not suit an actor who is being steered to move, nor a walking clip one
    // who stands still before free throws. Emotion picks pass 1 and skip this; reaction picks pass
    // 0.
    if (!ignoreStick) {
        const float stick = Stick(actor);
        if ((ClipAttribute(clip) & kClipStanding) != 0 && stick > 0.6f) return 0;
        if (Game_StoppageLeadsToFreeThrows() && (ClipAttribute(clip) & kClipWalking) != 0 && stick < 0.6f) return 0;
    }
    // For these entries the player decides which version may play: a flagged player takes the
    // plain clip and an unflagged one the mirrored clip.
    if ((tagsLow & 0x10000000u) != 0) {
        if (const PLAYER_RECORD* p = Actor_GetRosterPlayer(actor)) {
            const bool flagged = RosterPlayer_IsFlagged(p) != 0;
            if (flagged == (mirrored != 0)) return 0;
        }
    }
    return 1;
}

// Returns null when no referee stands within the radius. The limit shrinks to the best distance so
// far, so the last one left is the nearest.
COURT_ACTOR* Emotion_FindNearestReferee(COURT_ACTOR* actor)
{
    COURT_ACTOR* best = nullptr;
    float bestD = kRefereeRadius;
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) {
        const float d = Actor_GetDistToActor(actor, r);
        if (d <= bestD) {
            best = r;
            bestD = d;
        }
    }
    return best;
}

// Works out how far the actor must turn so that the clip, which starts at its own root angle,
// faces what the tags ask for. The target tags are tried in order: referee, stoppage actor 0,
// stoppage actor 1, then the last holder or the dunker. A missing target returns 0 and the entry
// is dropped. With the actor facing 0, a target at 16384 and an offset of 8192, the turn is 8192;
// without the offset it would be 16384, beyond the 10923 that Emotion_PickFromTable accepts.
int32_t Emotion_FacingTurn(COURT_ACTOR* actor, const ANM_CLIP* clip, uint32_t tagsLow, uint32_t tagsHigh, float start,
                           int32_t facingOffset, int32_t* turn)
{
    const int32_t facing = Anm_GetActorFacing(actor);
    int32_t wanted;
    if ((tagsLow & 0x1Eu) != 0) {
        COURT_ACTOR* target = nullptr;
        if (tagsLow & 0x2u)
            target = Emotion_FindNearestReferee(actor);
        else if (tagsLow & 0x4u)
            target = Stoppage(0);
        else if (tagsLow & 0x8u)
            target = Stoppage(1);
        else
            target = IsStreetDunk() ? GameMode_DunkContestGetDunker() : Ball_GetLastHolder();
        if (target == nullptr) return 0;
        wanted = AngleToActor(actor, target) - facingOffset;
    } else if (tagsLow & 0x1u) {
        // Only the sign of x matters here: the actor faces straight across toward x = 0, whatever
        // his z.
        wanted = Math_Atan2Angle(-Actor_GetPosX(actor), 0.0f);
    } else if (tagsHigh & 0x10000000u) {
        wanted = Actor_GetAngleToOffenseBasket(actor);
    } else {
        wanted = facing;
    }
    if (turn != nullptr) *turn = S16(wanted - facing - Anm_GetClipRootAngle(clip, start));
    return 1;
}

int32_t Emotion_PickFromTable(COURT_ACTOR* actor, const EMOTION_ENTRY* table, int32_t count, int32_t strict,
                              int32_t secondaryPass, EMOTION_CHOICE* choice)
{
    if (actor == nullptr || choice == nullptr) return 0;
    uint32_t mask[2], required[2];
    Emotion_BuildSituationTags(actor, secondaryPass, mask, required);
    float intensity = 0.0f;
    Emotion_GetIntensity(actor, nullptr, nullptr, &intensity);
    const uint32_t levelBit = 1u << Emotion_IntensityLevel(intensity);
    ClearChoice(choice);
    if (table == nullptr) return 0;
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        const EMOTION_ENTRY& e = table[i];
        if ((e.intensityMask & levelBit) == 0) continue;
        // The plain and mirrored versions compete as separate candidates, so an entry with both
        // clips has two chances in the draw. WeightedTake has to come last, because it adds to the
        // sum and may replace the kept choice; calling it for a version that is rejected
        // afterwards would spoil the odds.
        for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
            const ANM_CLIP* clip = Emotion_ResolveClipRef(mirrored, &e.ref);
            if (clip == nullptr) continue;
            const uint32_t low = e.tagsLow;
            const uint32_t high = mirrored ? Emotion_MirrorTagsHigh(e.tagsHigh) : e.tagsHigh;
            if ((low & mask[0]) != required[0] || (high & mask[1]) != required[1]) continue;
            int32_t turn = 0;
            const int32_t offset = mirrored ? -e.facingOffset : e.facingOffset;
            if (!Emotion_FacingTurn(actor, clip, low, high, e.start, offset, &turn)) continue;
            if (turn > kMaxEmotionTurn || turn < -kMaxEmotionTurn) continue;
            if (!Emotion_IsEntryUsable(actor, low, high, e.playerHash, strict, 1, mirrored, clip)) continue;
            if (!WeightedTake(e.weight, &sum)) continue;
            choice->clip = clip;
            choice->tagsLow = low;
            choice->tagsHigh = high;
            choice->intensityMask = e.intensityMask;
            choice->start = e.start;
            choice->end = e.end;
            choice->followUp = e.followUp;
            choice->turn = turn;
            choice->flag = strict;
        }
    }
    return choice->clip != nullptr ? 1 : 0;
}

// Finds the situation, then tries its own table and after that the general one, each first for
// signature entries and then for open ones. The passes stop at the first success, and they must,
// since another pass would clear the choice. Phases 6 and 11 are tested before the clock, so a
// free throw after time has run out still uses table 4.
int32_t Emotion_ChooseClip(COURT_ACTOR* actor, EMOTION_CHOICE* choice)
{
    if (actor == nullptr || choice == nullptr) return 0;
    const int32_t phase = Game_GetPhase();
    int32_t s = 0;
    if (phase == 6 && IsPlayer(actor)) {
        s = 1;
    } else if (phase == 11) {
        s = 4;
    } else if (Game_GetGameClock() <= 0.0f && !IsStreetType()) {
        if (!Game_GetState()->gameOver)
            s = 5;
        else
            s = Bhv_IsInPostGameGathering(actor) ? 7 : 6;
    } else if (phase == 15 && !IsStreetType()) {
        s = Stoppage(1) != nullptr ? 2 : 3;
    }
    const EMOTION_TABLE primary = Emotion_GetSituationTable(s, 0);
    const EMOTION_TABLE secondary = Emotion_GetSituationTable(s, 1);
    int32_t found = Emotion_PickFromTable(actor, primary.entries, primary.count, 1, 0, choice) ||
                    Emotion_PickFromTable(actor, primary.entries, primary.count, 0, 0, choice);
    if (!found && secondary.entries != nullptr)
        found = Emotion_PickFromTable(actor, secondary.entries, secondary.count, 1, 1, choice) ||
                Emotion_PickFromTable(actor, secondary.entries, secondary.count, 0, 1, choice);
    choice->situation = s;
    return found ? 1 : 0;
}

// Table 0 means the actor's ordinary choice. A number outside 1 to 9 clears the choice and returns
// 0, so no older clip is left in it.
int32_t Emotion_ChooseAnnouncerClip(int32_t tableNumber, COURT_ACTOR* actor, EMOTION_CHOICE* choice)
{
    int32_t count = 0;
    const EMOTION_ENTRY* t = Emotion_GetAnnouncerEntries(tableNumber, &count);
    if (t == nullptr) {
        if (tableNumber == 0) return Emotion_ChooseClip(actor, choice);
        if (choice != nullptr) ClearChoice(choice);
        return 0;
    }
    return Emotion_PickFromTable(actor, t, count, 1, 0, choice) || Emotion_PickFromTable(actor, t, count, 0, 0, choice)
               ? 1
               : 0;
}

// Picks a clip that carries the actor roughly toward the target. The choice is cleared before the
// distance test, so a target closer than the minimum leaves it empty. Directions are relative to
// the heading, which is that of the motion for a walking clip and that of the body otherwise.
int32_t Reaction_PickFromTable(COURT_ACTOR* actor, const REACTION_ENTRY* table, int32_t count, int32_t strict,
                               int32_t flagArgument, const VECTOR4* target, EMOTION_CHOICE* choice)
{
    if (actor == nullptr || choice == nullptr || target == nullptr) return 0;
    const int32_t heading = (PlayingAttribute(actor) & kClipWalking) != 0 ? MotionHeading(actor)
                                                                           : Actor_GetBodyHeading(actor);
    const int32_t wanted = AngleTo(actor, target) - heading;
    VECTOR4 p;
    Actor_GetPosition(actor, &p);
    const float dx = target->x - p.x, dz = target->z - p.z;
    const float distance2 = dx * dx + dz * dz;
    uint32_t mask[2], required[2];
    Emotion_BuildSituationTags(actor, flagArgument, mask, required);
    float intensity = 0.0f;
    Emotion_GetIntensity(actor, nullptr, nullptr, &intensity);
    const uint32_t levelBit = 1u << Emotion_IntensityLevel(intensity);
    ClearChoice(choice);
    if (!(distance2 >= kReactionMinDistance2) || table == nullptr) return 0;
    const bool over = Game_GetState()->gameOver != 0;
    COURT_ACTOR* referee = Emotion_FindNearestReferee(actor);
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        const REACTION_ENTRY& e = table[i];
        if ((e.intensityMask & levelBit) == 0) continue;
        // After the game a clip may not carry the actor beyond the target. Both sides are squared
        // distances.
        if (over && e.travel2 > distance2) continue;
        for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
            const int32_t direction = mirrored ? -e.travelDirection : e.travelDirection;
            // Mirroring turns the travel direction round. With the target at 20000 and a direction
            // of 16384 the error is 3616 and the plain version fits; the mirrored one gives 36384,
            // which wraps to 29152 and is rejected.
            if (Abs16(wanted - direction) > kMaxTravelError) continue;
            const uint32_t low = e.tagsLow;
            const uint32_t high = mirrored ? Emotion_MirrorTagsHigh(e.tagsHigh) : e.tagsHigh;
            if ((low & mask[0]) != required[0] || (high & mask[1]) != required[1]) continue;
            if ((low & 0x2u) != 0 && referee != nullptr) {
                const int32_t offset = mirrored ? -e.refereeOffset : e.refereeOffset;
                if (Abs16(heading + offset + direction - AngleToActor(actor, referee)) > kMaxRefereeError) continue;
            }
            const ANM_CLIP* clip = Reaction_ResolveClipRef(mirrored, &e.ref);
            if (!Emotion_IsEntryUsable(actor, low, high, e.playerHash, strict, 0, mirrored, clip)) continue;
            if (!WeightedTake(e.weight, &sum)) continue;
            choice->clip = clip;
            choice->tagsLow = low;
            choice->tagsHigh = high;
            choice->intensityMask = e.intensityMask;
            choice->start = e.start;
            choice->heading = S16(heading);
            choice->reactionEnd = e.end;
            choice->turn = direction;
            choice->flag = flagArgument;
        }
    }
    return choice->clip != nullptr ? 1 : 0;
}

namespace {

// True when z has the opposite sign to the offence direction, or is zero. With direction 1, a z of
// -300 counts and 300 does not.
bool InAwayHalf(COURT_ACTOR* actor)
{
    return static_cast<float>(Game_GetOffenseDirection()) * Actor_GetPosZ(actor) <= 0.0f;
}

// The key's own player is not compared, so any player who may continue and stands in the right
// half qualifies for two seconds after the event.
bool IsKeyPlayWitness(COURT_ACTOR* actor)
{
    if (!IsPlayer(actor) || !Reaction_MayContinue(actor) || !InAwayHalf(actor)) return false;
    const KEY_RECORD* key = KeyTable_FindKey(107);
    return key != nullptr && key->flag == 0 && Game_GetElapsedTime() - key->time < kRecentLimit;
}

bool IsWhistleVictim(COURT_ACTOR* actor)
{
    if (!IsPlayer(actor) || !Reaction_MayContinue(actor) || !InAwayHalf(actor)) return false;
    return Evt_LastCallAge() < kRecentLimit && Evt_LastCallPlayer() == actor;
}

}  // namespace

int32_t Emotion_MayIdleA(COURT_ACTOR* actor) { return actor != nullptr && IsKeyPlayWitness(actor) ? 1 : 0; }
int32_t Emotion_MayIdleB(COURT_ACTOR* actor) { return actor != nullptr && IsWhistleVictim(actor) ? 1 : 0; }

// Tests run from the most specific occasion to the general one, and the first that holds decides.
// With the gather flag set the result is row 1 or row 0 and nothing later is looked at: level 1
// takes row 1 in 35 cases out of 100, and level 3 has chance 1.0. The clock is read after phases
// 14 and 15, so a stoppage at zero keeps row 4.
int32_t Reaction_ChooseRowIndex(COURT_ACTOR* actor)
{
    if (Game_IsGatherFlagSet()) {
        float intensity = 0.0f;
        Emotion_GetIntensity(actor, nullptr, nullptr, &intensity);
        return Draw() < kRow1Chance[Emotion_IntensityLevel(intensity)] ? 1 : 0;
    }
    if (IsKeyPlayWitness(actor)) return 2;
    const int32_t phase = Game_GetPhase();
    if (phase == 14) return 3;
    if (phase == 15) return 4;
    if (IsWhistleVictim(actor)) return 5;
    if (Game_GetGameClock() <= 0.0f && !IsStreetType()) return Game_GetState()->gameOver ? 7 : 6;
    return IsStreetDunk() ? 8 : 0;
}

const REACTION_ROW* Reaction_ChooseRow(COURT_ACTOR* actor) { return Reaction_GetRow(Reaction_ChooseRowIndex(actor)); }

// Takes the entry by the player's slot with no draw, tag or distance test. A return of 1 says that
// the slot has an entry; the clip can still be null when its reference does not resolve, and
// Emotion_PlayChoice then does nothing.
int32_t Reaction_GetSlotOverride(EMOTION_CHOICE* choice, COURT_ACTOR* actor)
{
    if (!IsPlayer(actor) || choice == nullptr) return 0;
    const int32_t slot = Actor_GetSlot(actor);
    if (slot < 0 || slot >= kSlotCount) return 0;
    EnsureTables();
    const REACTION_ENTRY& e = g_tables.slot[slot];
    ClearChoice(choice);
    choice->clip = Reaction_ResolveClipRef(0, &e.ref);
    choice->start = e.start;
    // The reaction choice's own words: heading, end time, travel direction; no flag argument.
    choice->heading = S16(Anm_GetActorFacing(actor));
    choice->reactionEnd = e.end;
    choice->turn = e.travelDirection;
    choice->flag = 0;
    return 1;
}

// Fits the clip's speed to the stick, from 0.9 to 1.1. Standing clips use the stick range 0.1 to
// 0.6 and walking clips 0.6 to 1, so a stick of 0.35 plays a standing clip at 1.0 and a stick of
// 0.6 plays a walking clip at 0.9.
float Emotion_GetPlayRate(COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    const bool walking = (ClipAttribute(clip) & kClipWalking) != 0;
    const uint32_t flags = actor->control != nullptr ? actor->control->stateBits : 0u;
    if (walking && (flags & 0x5u) != 0) return 1.1f;
    const float low = walking ? 0.6f : 0.1f;
    const float high = walking ? 1.0f : 0.6f;
    float k = (Stick(actor) - low) / (high - low);
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    return 0.9f + 0.2f * k;
}

// Starts a reaction choice, using the heading and travel direction that the reaction pick or the
// slot override stored. The face is set first: disappointed tags are tested before celebrating
// ones, so an entry with both looks disappointed, and a neutral one gets its expression after a
// delay of 0.1 to 0.4.
void Emotion_PlayChoice(const EMOTION_CHOICE* choice, COURT_ACTOR* actor)
{
    if (choice == nullptr || choice->clip == nullptr || actor == nullptr) return;
    const ANM_CLIP* clip = choice->clip;
    const int32_t startAngle = Anm_GetClipRootAngle(clip, choice->start);
    const float rate = Emotion_GetPlayRate(actor, clip);
    Expr_OnReactionA(actor);
    if ((choice->tagsLow & 0x40u) != 0 || (choice->tagsHigh & 0x40000020u) != 0)
        Expr_ScheduleWhistle(actor, 0.0f);
    else if ((choice->tagsLow & 0x20u) != 0 || (choice->tagsHigh & 0x20000010u) != 0) {
        if (choice->tagsHigh & 0x100u)
            Expr_OnReactionA(actor);
        else
            Expr_ScheduleScore(actor, 0.0f);
    } else {
        Expr_ScheduleThird(actor, 0.1f + 0.3f * Draw());
    }
    Anm_StopPlayerChannels(actor);
    // Removes the clip's own starting angle and the actor's present facing, so that the clip
    // begins along the chosen heading. The base heading below is stored after the clip has
    // started, because it is measured from the facing at that point.
    const int32_t turn = S16(choice->heading - startAngle - Anm_GetActorFacing(actor));
    Anm_PlayActorAnim(actor, clip, choice->start, kBlend, rate, turn, 1, 0);
    if (actor->moveState != nullptr)
        actor->moveState->params[REACTION_PARAM_BASE_HEADING] =
            static_cast<uint32_t>(S16(Anm_GetActorFacing(actor) - choice->turn));
}

// Codes rise with the highest level in the mask and, for the same highest level, with fewer levels
// below it: 0xF gives 6, 0xE gives 7, 0xC gives 8 and 0x8 gives 9. A strict choice is 10 whatever
// its mask, and a mask not listed gives 0.
int32_t Emotion_ReactionCode(uint32_t intensityMask, int32_t strict)
{
    if (strict) return 10;
    switch (intensityMask & 0xFFu) {
    case 0x2: return 2;
    case 0x3: return 1;
    case 0x4: return 5;
    case 0x6: return 4;
    case 0x7: return 3;
    case 0x8: return 9;
    case 0xC: return 8;
    case 0xE: return 7;
    case 0xF: return 6;
    default: return 0;
    }
}

// The return value says that a key event lies within two seconds after the clock ran out, and is 0
// when an opponent held the ball last. The happened output is narrower once the game is over: the
// key's flag must be set and the final margin, either way, must not exceed the one stored with it.
// With 3 stored, a final margin of 2 counts and 4 does not. Both outputs are zeroed first, so they
// are valid on every return.
int32_t Emotion_RecentKeyPlay(COURT_ACTOR* actor, int32_t* happened, int32_t* actorWasPlayer)
{
    if (happened != nullptr) *happened = 0;
    if (actorWasPlayer != nullptr) *actorWasPlayer = 0;
    if (actor == nullptr || Game_GetGameClock() > 0.0f || IsStreetType()) return 0;
    const BALL_RECORD* ball = Ball_GetGameBall();
    const COURT_ACTOR* toucher = ball != nullptr ? ball->lastHolder : nullptr;
    if (toucher != nullptr && IsPlayer(toucher) && toucher->team != actor->team) return 0;
    const KEY_RECORD* key = KeyTable_FindKey(107);
    if (key == nullptr || Game_GetElapsedTime() - key->time > kRecentLimit) return 0;
    if (actorWasPlayer != nullptr && (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH))
        *actorWasPlayer = key->player != nullptr && key->player == Actor_GetRosterPlayer(actor) ? 1 : 0;
    bool yes = true;
    if (Game_GetState()->gameOver) {
        const int32_t margin = Game_GetScoreMargin(actor->team);
        yes = key->flag != 0 && (margin < 0 ? -margin : margin) <= static_cast<int32_t>(key->margin);
    }
    if (happened != nullptr) *happened = yes ? 1 : 0;
    return 1;
}

// Moves the base heading toward the wanted one by a limited step, taking the shorter way round.
// The limit grows from a fifth of the full rate at progress 0 to all of it at 1. In a frame of
// 1/60 second, 18204 allows 303 units, about 1.7 degrees, so progress 0 permits 60 and progress
// 0.5 permits 181.
void Reaction_TurnTowardTarget(COURT_ACTOR* actor, int32_t turnWanted, float progress)
{
    MOVE_STATE* ms = actor->moveState;
    if (ms == nullptr) return;
    const float rate = Game_GetPhase() == 14 ? 36409.0f : 18204.0f;
    progress = progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress);
    const int32_t limit = static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(rate * TimerRoot_LastFrameTime())) *
                                               (0.2f + 0.8f * progress));
    const int32_t base = static_cast<int32_t>(ms->params[REACTION_PARAM_BASE_HEADING]);
    int32_t turn = S16(turnWanted - base);
    if (turn > limit) turn = limit;
    if (turn < -limit) turn = -limit;
    // The stored heading, the clip instance and the motion all take the same step. If one were
    // left out, the drawn body and the direction of travel would drift apart, and the next frame
    // would measure its turn from the wrong base.
    ms->params[REACTION_PARAM_BASE_HEADING] = static_cast<uint32_t>(S16(base + turn));
    if (actor->instance != nullptr)
        Anm_SetInstanceHeading(actor->instance, static_cast<int32_t>(actor->instance->heading) + turn);
    if (actor->motion != nullptr) {
        actor->motion->current.facing = static_cast<ANGLE16>((actor->motion->current.facing + turn) & 0xFFFF);
        actor->motion->lastTurn = turn;
    }
}
