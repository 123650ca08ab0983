/*
 * Builds the contest's clip tables from short shape lists, finds their clips in a package and
 * plays them on the announcer, the dunkers and the bench. Build fills the shared g_present once,
 * on first need; DunkCon_ResolvePresentation then sets the clip pointers, and until it has run the
 * play calls find no clip and return 0. The play calls choose a row, work out a turn and go
 * through Begin, which packs a parameter block for one of six moves. ClipStart locks the actor,
 * Begin refuses a locked actor, and the moves' end handlers release him. The group functions
 * choose and place scenes of two or more people.
 */
#include "hpl/code/gamemodes/dunkclips.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/groupscene.h"
#include "basketball/code/ai/look.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/scenestage.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "core/hash.h"
#include "core/random.h"
#include "hpl/code/gamemodes/contestframe_local.h"
#include "hpl/code/gamemodes/dunkactors.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/streetannouncer.h"

namespace {

// The blend in seconds that Begin uses when a caller passes a negative one.
constexpr float kThirdSecond = 1.0f / 3.0f;
// Used twice: DunkCon_AnnouncerTurn starts no turn for an error this small, and TurnUpdate ends a
// running turn once the error is down to it. Were the starting threshold the smaller one, a turn
// could start and be ended at its first update.
constexpr int32_t kTurnDone = 1819;  // 10 degrees
constexpr int32_t kBenchTurn = 5461;  // 30 degrees
// Seconds. It stands in for "no limit" on walks whose row gives 0, so WalkUpdate needs no special
// case.
constexpr float kNoLimit = 10000.0f;
// Above this desired speed the announcer is taken to want to move on, and a walk past its time
// limit gives way.
constexpr float kWalkStopStick = 0.2f;
constexpr float kReactFar = 1371.6f;
constexpr float kReactCorner = 762.0f;
// Characters in a name buffer, the closing zero included: 31 can be used. Widen, Narrow and
// RowName cut longer names without a word, and a cut name would hash to another clip.
constexpr int32_t kNameLength = 32;

// A table's rows are made from a stem and a row number ("dcp_<stem>_<nn>"); the table's shape
// says how each row is classed and what its values are.
struct TABLE_SHAPE {
    // The middle of the resource name; RowName puts "dcp_" before it and, except for paired
    // tables, a two-digit row number after it.
    const char* stem;
    int32_t rows;
    int32_t kind;  // DUNK_CLIP_PRESENT_*
};
// Indexed by DUNK_TABLE_*, so the order here must follow that enum. The row counts also fix where
// each table begins in g_present.rows, and ShapeRow depends on several of them, such as the 28
// walks as four runs of seven.
constexpr TABLE_SHAPE kShapes[DUNK_CLIP_TABLES] = {
    {"announcer_turn", 1, DUNK_CLIP_PRESENT_TURN},
    {"announcer_walk", 28, DUNK_CLIP_PRESENT_WALK},
    {"announcer_intro", 7, DUNK_CLIP_PRESENT_STILL},
    {"announcer_turn_to", 4, DUNK_CLIP_PRESENT_TURN},
    {"announcer_closing", 2, DUNK_CLIP_PRESENT_PAIRED},
    {"announcer_gesture", 9, DUNK_CLIP_PRESENT_STILL},
    {"announcer_react", 6, DUNK_CLIP_PRESENT_STILL},
    {"dunker_intro", 6, DUNK_CLIP_PRESENT_STILL},
    {"bench_positive", 4, DUNK_CLIP_PRESENT_STILL},
    {"bench_negative", 4, DUNK_CLIP_PRESENT_STILL},
    {"losing", 1, DUNK_CLIP_PRESENT_STILL},
    {"bench_idle", 4, DUNK_CLIP_PRESENT_STILL},
    {"celebrate_a", 50, DUNK_CLIP_PRESENT_STILL},
    {"celebrate_b", 26, DUNK_CLIP_PRESENT_STILL},
    {"celebrate_c", 5, DUNK_CLIP_PRESENT_STILL},
    {"support", 8, DUNK_CLIP_PRESENT_STILL},
    {"support_ball", 15, DUNK_CLIP_PRESENT_STILL},
    {"support_single", 1, DUNK_CLIP_PRESENT_STILL},
    {"support_pair", 2, DUNK_CLIP_PRESENT_PAIRED},
    {"assistant", 4, DUNK_CLIP_PRESENT_STILL},
};
// The sum of the row counts in kShapes. Build runs through kShapes to fill names and rows, which
// have this size, so a change to a count there must be made here too.
constexpr int32_t kTotalRows = 187;

// Turn-to angles; the single turn clip goes through half a turn.
constexpr float kTurnToDegrees[4] = {45.0f, 85.0f, -90.0f, -100.0f};
// A full half turn, which is -32768 or 32768 in 16-bit angles. DunkCon_AnnouncerTurn takes it off
// again when it plays the clip backwards.
constexpr float kTurnDegrees = 180.0f;
// The walks: seven of each direction, two of them only outside the dunk, two only inside; the
// outside-only walks have a time limit (s).
constexpr uint32_t kWalkClasses[4] = {DUNK_WALK_AHEAD, DUNK_WALK_BEHIND, DUNK_WALK_LEFT, DUNK_WALK_RIGHT};
// The direction each class of walk travels in, relative to the facing at its start, positive to
// the left. DunkCon_AnnouncerWalk subtracts it from the angle to the mark.
constexpr float kWalkDegrees[4] = {0.0f, 180.0f, 90.0f, -90.0f};
// The far corner has one clip for each side and the near side has two, so near-side reactions
// alternate while a corner on the same side repeats its clip.
constexpr uint32_t kReactionClasses[6] = {
    DUNK_CLIP_POSITIVE_SIDE | DUNK_CLIP_FAR_CORNER, DUNK_CLIP_POSITIVE_SIDE | DUNK_CLIP_NEAR_SIDE,
    DUNK_CLIP_NEGATIVE_SIDE | DUNK_CLIP_FAR_CORNER, DUNK_CLIP_NEGATIVE_SIDE | DUNK_CLIP_NEAR_SIDE,
    DUNK_CLIP_POSITIVE_SIDE | DUNK_CLIP_NEAR_SIDE,  DUNK_CLIP_NEGATIVE_SIDE | DUNK_CLIP_NEAR_SIDE};
// ShapeRow marks these rows as placeholders: they are never looked up in the package, and
// DunkCon_PlaySupport leaves them out of its draw.
constexpr int32_t kSupportPlaceholders = 2;  // the support table's last rows
constexpr int32_t kSupportBallRows = 7;      // the first rows of the support-with-ball table

// Placements by kind: the rows' spots round the home point.
constexpr int32_t kPlacementCounts[DUNK_PLACEMENT_KINDS] = {6, 4, 3, 1};
// A spot in cm, a facing in 16-bit angle units (0x8000 is half a turn), and whether
// DunkCon_PlacePerson mirrors the spot to the far side before use.
struct PLACEMENT_SHAPE {
    float x, z;
    int32_t turn;
    int32_t placed;
};
// Kinds with fewer rows than the widest leave zeroed cells at the end; kPlacementCounts keeps
// loops and draws away from them. DunkCon_PlacePerson has the same counts written into its draw,
// so a row added here must be counted in both.
constexpr PLACEMENT_SHAPE kPlacements[DUNK_PLACEMENT_KINDS][DUNK_PLACEMENT_ROWS] = {
    {{0.0f, 762.0f, 0x8000, 1}, {304.8f, 762.0f, 0x9000, 1}, {-304.8f, 762.0f, 0x7000, 0},
     {0.0f, 914.4f, 0x8000, 0}, {457.2f, 609.6f, 0xA000, 1}, {-457.2f, 609.6f, 0x6000, 0}},
    {{0.0f, 762.0f, 0x8000, 0}, {609.6f, 762.0f, 0xC000, 1}, {-609.6f, 762.0f, 0x4000, 1}, {0.0f, 1066.8f, 0x8000, 0}},
    {{0.0f, 762.0f, 0x8000, 1}, {304.8f, 1066.8f, 0x9000, 0}, {-304.8f, 1066.8f, 0x7000, 0}},
    {{0.0f, 609.6f, 0x8000, 1}},
};
const char* const kIdleName = "dcp_idle";
// The bench move's three clips.
const char* const kBenchMoveNames[DUNK_BENCH_MOVE_CLIPS] = {"dcp_bench_move_00", "dcp_bench_move_01", "dcp_bench_move_02"};
// With these three values a person's lean is 1 up to 7.62 cm from the point in front of the holder
// and falls evenly to 0 at 30.48 cm; see BenchUpdate.
constexpr float kLeanAhead = 10.16f;   // cm in front of the ball holder
constexpr float kLeanReach = 30.48f;
constexpr float kLeanSpan = 22.86f;
// The number of people who can lean at once. SetLean ignores a further one until an entry is
// freed.
constexpr int32_t kLeaners = 16;
// The paired announcer clips: the scene (0 the winner, 1 the challenger's hand-over, 2 the walk up
// to the dunker) and the variant (the mood for the first two).
constexpr int32_t kPairKeys[DUNK_PAIRED_ANNOUNCER_ROWS][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0},
                                                              {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}};
// The celebration contacts: the direction each walks up in (degrees) and its speed.
constexpr float kContactDegrees[DUNK_CONTACT_ROWS] = {0.0f, 0.0f, 30.0f, -30.0f, 60.0f, -60.0f};
// The playing speed of each contact row, used for the plain and the mirrored clip alike.
constexpr float kContactSpeeds[DUNK_CONTACT_ROWS] = {1.0f, 0.9f, 1.0f, 1.0f, 1.1f, 1.1f};
constexpr float kContactSearch = 91.44f;   // the search radius; people within three times it are tried
constexpr float kContactAhead = 10.16f;    // the contact point moved toward the dunker
constexpr float kContactReach = 30.48f;
constexpr int32_t kContactCone = 5461;     // 30 degrees
// The token in a contact clip that marks the moment of contact. A clip without it is left
// unusable.
constexpr int32_t kContactToken = 82;
// The dunker's idles before his run-up, by hand.
const char* const kDunkerIdleNames[DUNK_DUNKER_IDLES][2] = {{"dcp_dunker_idle_0", "dcp_dunker_idle_0_m"},
                                                             {"dcp_dunker_idle_1", "dcp_dunker_idle_1_m"},
                                                             {"dcp_dunker_idle_2", "dcp_dunker_idle_2_m"},
                                                             {"dcp_dunker_idle_3", "dcp_dunker_idle_3_m"}};

// The group clips, grouped by kind. The staging sets a scene where its placement-weighted roles
// stand and turns it by its heading-weighted ones: the row stays where it stands and the announcer
// comes before it, the dunker and the challenger stay and the others come to them, and the two of
// the hand-over meet half way.
struct GROUP_SHAPE {
    // The clip set's resource name. The hand-over names are also built by number for the paired
    // announcer table, so both refer to the same sets.
    const char* name;
    int32_t kind;     // DUNK_GROUP_*
    int32_t roles;
    int32_t variant;  // the hand-over's mood
    int32_t holder;   // the role that may hold a ball, -1 none
    int32_t stander;  // the role that may stand in the row or not, -1 none
};
// Rows of one kind, and within the hand-over of one variant, must stay next to each other:
// GroupRows returns a pointer to the first and a count, and would otherwise take in rows of
// another kind.
constexpr GROUP_SHAPE kGroupShapes[] = {
    {"dcp_group_row_1", DUNK_GROUP_ROW, 2, 0, -1, -1},
    {"dcp_group_row_2", DUNK_GROUP_ROW, 3, 0, -1, -1},
    {"dcp_group_row_3", DUNK_GROUP_ROW, 4, 0, -1, -1},
    {"dcp_group_dunker", DUNK_GROUP_DUNKER, 2, 0, -1, 1},
    {"dcp_group_challenge", DUNK_GROUP_CHALLENGE, 3, 0, 2, 2},
    {"dcp_announcer_pair_04", DUNK_GROUP_HAND_OVER, 2, 0, 1, 1},
    {"dcp_announcer_pair_05", DUNK_GROUP_HAND_OVER, 2, 1, 1, 1},
    {"dcp_announcer_pair_06", DUNK_GROUP_HAND_OVER, 2, 2, 1, 1},
    {"dcp_announcer_pair_07", DUNK_GROUP_HAND_OVER, 2, 3, 1, 1},
};
constexpr int32_t kGroupShapeCount = static_cast<int32_t>(sizeof kGroupShapes / sizeof kGroupShapes[0]);
// Each clip gives a scene row for every way its people may be found: the ball in the holder's
// hands or not, the stander in his place in the row or not (the roles check both).
constexpr int32_t Variants(const GROUP_SHAPE& g) { return (g.holder >= 0 ? 2 : 1) * (g.stander >= 0 ? 2 : 1); }
// With the shapes above: one each for the three row clips, 2 for the dunker, 4 for the challenge
// and 4 for each of the four hand-overs, so 3 + 2 + 4 + 16 = 25.
constexpr int32_t CountGroupRows()
{
    int32_t n = 0;
    for (const GROUP_SHAPE& g : kGroupShapes) n += Variants(g);
    return n;
}
static_assert(CountGroupRows() == DUNK_GROUP_ROWS);
// Placement and heading weights by kind: of the announcer (role 0), the roles between and the last.
constexpr float kGroupWeights[DUNK_GROUP_KINDS][3][2] = {
    {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},  // the row
    {{0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}},  // the dunker
    {{0.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}},  // the challenge
    {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},  // the hand-over
};
constexpr uint32_t kAnyPlayer = 0xF11C4437u;
constexpr uint32_t kRoleInTheRow = 0x800u;  // the role's actor stands in the row (phase word 1)
constexpr uint32_t kRoleHoldsBall = 0x40000u;
// The contest's scenes face where their people stand, may cross the props, and follow a dunk.
constexpr uint32_t kGroupRowTags = SCENE_ROW_NO_FACING | SCENE_ROW_NO_CLEARANCE | SCENE_ROW_NO_SHOOTING_TEST;
constexpr float kGroupReach = 60.96f;  // cm outside the lines a scene may stand
// The misalignment's weights: a quarter of the distance (cm) plus half the facing error (degrees)
// for two people, so that one who stands a few metres off or turned away is still called.
constexpr float kGroupDistanceWeight = 1.0f;
constexpr float kGroupFacingWeight = 3.0f;

// The module's whole state. Its rows hold pointers into its own name arrays, so the object must
// stay where it is and not be copied over. Build writes the names and shapes, the resolve writes
// the clip pointers, and play changes the use counts, the placement index and the leans.
struct PRESENTATION {
    bool built;
    SCENE_ROW groupRows[DUNK_GROUP_ROWS];
    // An index into kGroupShapes, needed because one shape gives up to four scene rows.
    int32_t groupShape[DUNK_GROUP_ROWS];  // the row's shape
    char16_t names[kTotalRows][kNameLength];
    char16_t placementNames[DUNK_PLACEMENT_KINDS][DUNK_PLACEMENT_ROWS][kNameLength];
    DUNK_CLIP_ROW rows[kTotalRows];
    // The index in rows of each table's first row; the table's rows follow one another from there.
    int32_t first[DUNK_CLIP_TABLES];
    DUNK_PLACEMENT_ROW placements[DUNK_PLACEMENT_KINDS][DUNK_PLACEMENT_ROWS];
    const ANM_CLIP* placementClips[DUNK_PLACEMENT_KINDS][DUNK_PLACEMENT_ROWS];
    const ANM_CLIP* idle;
    const ANM_CLIP* dunkerIdles[DUNK_DUNKER_IDLES][2];
    // Shared by all the placement kinds. A value drawn for one kind is accepted for another when
    // it lies within that kind's count.
    int32_t placementIndex;  // the last chosen row, -1 none
    const ANM_CLIP* benchMove[DUNK_BENCH_MOVE_CLIPS];
    DUNK_PAIRED_ROW pairs[DUNK_PAIRED_ANNOUNCER_ROWS];
    char16_t pairNames[DUNK_PAIRED_ANNOUNCER_ROWS][kNameLength];
    const ANM_CLIP* pairClips[DUNK_PAIRED_ANNOUNCER_ROWS][2];
    DUNK_CONTACT_ROW contacts[DUNK_CONTACT_ROWS];
    char16_t contactNames[DUNK_CONTACT_ROWS][2][kNameLength];
    // An entry with a null actor is free. The list belongs to no single bench move: one that ends
    // clears it, and another still running fills it again at its next update.
    struct {
        COURT_ACTOR* actor;
        float weight;
    } leans[kLeaners];
};
PRESENTATION g_present;

// Copies character by character with no decoding, which is enough for the plain ASCII names built
// here.
void Widen(const char* from, char16_t* to)
{
    int32_t i = 0;
    for (; from[i] != 0 && i < kNameLength - 1; ++i) to[i] = static_cast<char16_t>(from[i]);
    to[i] = 0;
}

void Narrow(const char16_t* from, char* to)
{
    int32_t i = 0;
    for (; from[i] != 0 && i < kNameLength - 1; ++i) to[i] = static_cast<char>(from[i]);
    to[i] = 0;
}

// Fills in the flags and values that depend on a row's place in its table; tables without a case
// keep the zeros Build gave them. What valueA and valueB mean differs from table to table.
void ShapeRow(int32_t table, int32_t i, DUNK_CLIP_ROW* r)
{
    switch (table) {
    case DUNK_TABLE_ANNOUNCER_TURN: r->valueA = kTurnDegrees; break;
    case DUNK_TABLE_ANNOUNCER_WALK: {
        // Of each seven walks, 0 to 2 fit anywhere, 3 and 4 only outside the dunk, with a limit of
        // 2.5 s, and 5 and 6 only inside. Row 18 gives direction 2 and k 4: a walk to the left at
        // 90 degrees, outside only, limited to 2.5 s.
        const int32_t dir = i / 7, k = i % 7;
        r->flags = kWalkClasses[dir] | (k >= 5 ? DUNK_CLIP_INSIDE_ONLY : (k >= 3 ? DUNK_CLIP_OUTSIDE_ONLY : 0u));
        r->valueA = k >= 3 && k < 5 ? 2.5f : 0.0f;
        r->valueB = kWalkDegrees[dir];
        break;
    }
    case DUNK_TABLE_ANNOUNCER_TURN_TO: r->valueA = kTurnToDegrees[i]; break;
    case DUNK_TABLE_ANNOUNCER_CLOSING:
    // Both rows of a pair share one clip set; the flag says which of the set's two clips the row
    // takes when it is resolved.
    case DUNK_TABLE_SUPPORT_PAIR: r->flags = i == 0 ? DUNK_CLIP_PAIR_FIRST : DUNK_CLIP_PAIR_SECOND; break;
    case DUNK_TABLE_ANNOUNCER_GESTURE:
        // The nine gestures are three categories of three variants: row 7 is category 2, variant
        // 1. DunkCon_AnnouncerGesture finds them by these two values.
        r->valueA = static_cast<float>(i / 3);
        r->valueB = static_cast<float>(i % 3);
        break;
    case DUNK_TABLE_ANNOUNCER_REACTION: r->flags = kReactionClasses[i]; break;
    case DUNK_TABLE_SUPPORT: r->flags = i >= kShapes[table].rows - kSupportPlaceholders ? DUNK_CLIP_PLACEHOLDER : 0u; break;
    case DUNK_TABLE_SUPPORT_WITH_BALL: r->flags = i < kSupportBallRows ? DUNK_CLIP_WITH_BALL : 0u; break;
    default: break;
    }
}

// The row's resource name: a pair's rows share one.
void RowName(int32_t table, int32_t i, char* out)
{
    const bool paired = kShapes[table].kind == DUNK_CLIP_PRESENT_PAIRED;
    // The paired format has no number, so the row argument is left over there, which snprintf
    // allows.
    std::snprintf(out, kNameLength, paired ? "dcp_%s" : "dcp_%s_%02d", kShapes[table].stem, i);
}

// Builds everything that does not depend on a package, and returns at once after the first time.
// Public functions call it before they read rows or names, so there is no set-up call to remember.
// Clip pointers are not touched here.
void Build()
{
    PRESENTATION& p = g_present;
    if (p.built) return;
    int32_t n = 0;
    char name[kNameLength];
    for (int32_t t = 0; t < DUNK_CLIP_TABLES; ++t) {
        p.first[t] = n;
        for (int32_t i = 0; i < kShapes[t].rows; ++i, ++n) {
            RowName(t, i, name);
            Widen(name, p.names[n]);
            // The row keeps a pointer to the name in g_present, not to the local buffer, which the
            // next row overwrites.
            p.rows[n] = DUNK_CLIP_ROW{p.names[n], 0u, 0.0f, 0.0f, nullptr, 0};
            ShapeRow(t, i, &p.rows[n]);
        }
    }
    for (int32_t k = 0; k < DUNK_PLACEMENT_KINDS; ++k)
        for (int32_t i = 0; i < kPlacementCounts[k]; ++i) {
            std::snprintf(name, sizeof name, "dcp_place_%d_%d", k, i);
            Widen(name, p.placementNames[k][i]);
            const PLACEMENT_SHAPE& s = kPlacements[k][i];
            p.placements[k][i] = DUNK_PLACEMENT_ROW{p.placementNames[k][i], s.x, 0.0f, s.z, s.turn, s.placed};
        }
    for (int32_t i = 0; i < DUNK_PAIRED_ANNOUNCER_ROWS; ++i) {
        std::snprintf(name, sizeof name, "dcp_announcer_pair_%02d", i);
        Widen(name, p.pairNames[i]);
        p.pairs[i] = DUNK_PAIRED_ROW{p.pairNames[i], kPairKeys[i][0], kPairKeys[i][1]};
    }
    for (int32_t i = 0; i < DUNK_CONTACT_ROWS; ++i) {
        DUNK_CONTACT_ROW& r = p.contacts[i];
        r = DUNK_CONTACT_ROW{};
        for (int32_t k = 0; k < 2; ++k) {
            std::snprintf(name, sizeof name, k == 0 ? "dcp_contact_%02d" : "dcp_contact_%02d_m", i);
            Widen(name, p.contactNames[i][k]);
            r.names[k] = p.contactNames[i][k];
        }
        r.speed = kContactSpeeds[i];
    }
    // k runs over the shapes and i over the scene rows, so the ways of one shape lie next to each
    // other. The challenge, for instance, takes rows 5 to 8.
    for (int32_t k = 0, i = 0; k < kGroupShapeCount; ++k) {
        const GROUP_SHAPE& g = kGroupShapes[k];
        for (int32_t v = 0; v < Variants(g); ++v, ++i) {
            // With a holder, bit 0 of v says whether he has the ball and bit 1 whether the stander
            // is in the row; without a holder, bit 0 says the latter. For the challenge, v = 2
            // means standing in the row without a ball and v = 3 both.
            const bool holds = g.holder >= 0 && (v & 1) != 0;
            const bool stands = g.stander >= 0 && (v >> (g.holder >= 0 ? 1 : 0)) != 0;
            SCENE_ROW& r = p.groupRows[i];
            r = SCENE_ROW{};
            p.groupShape[i] = k;
            r.tagsLow = kGroupRowTags;
            r.weight = 1.0f;
            r.costA = kGroupDistanceWeight;
            r.costB = kGroupFacingWeight;
            for (int32_t j = 0; j < g.roles; ++j) {
                SCENE_ROLE& role = r.roles[j];
                // The first role takes weight entry 0, the last entry 2 and those between entry 1.
                // With two roles the second is the last, so entry 1 is not used.
                const float(&w)[2] = kGroupWeights[g.kind][j == 0 ? 0 : (j == g.roles - 1 ? 2 : 1)];
                // In the row kind everyone but the announcer has to be in his place; in the other
                // kinds only the stander, and only in the variants made for that.
                const bool inRow = (g.kind == DUNK_GROUP_ROW && j > 0) || (stands && j == g.stander);
                // Role 0 leads and role j is partner j, the same order in which
                // DunkCon_ChooseGroupClip hands over its cast.
                role.relation = j == 0 ? SCENE_PARTNER_LEADER : SCENE_PARTNER_1 + j - 1;
                role.flags = (inRow ? kRoleInTheRow : 0u) | (holds && j == g.holder ? kRoleHoldsBall : 0u);
                role.placementWeight = w[0];
                role.headingWeight = w[1];
                role.playerHash = kAnyPlayer;
            }
        }
    }
    p.placementIndex = -1;
    p.built = true;
}

// Flags outside the mask are ignored. A mask and value of 0 therefore match any row, which is how
// the celebrations draw from their whole table.
int32_t InClass(const DUNK_CLIP_ROW& row, uint32_t mask, uint32_t value) { return (row.flags & mask) == value ? 1 : 0; }

// Chooses evenly among the class's unused rows in one pass, without counting them first: the k-th
// one found replaces the choice with a chance of 1 in k. With three, the third wins 1/3 of the
// time and the second 1/2 x 2/3 = 1/3. Returns -1 when none is left.
int32_t PickUnused(uint32_t mask, uint32_t value, const DUNK_CLIP_ROW* rows, int32_t count)
{
    int32_t chosen = -1;
    uint32_t seen = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!InClass(rows[i], mask, value) || rows[i].uses >= 1) continue;
        ++seen;
        if (Rand_GlobalNext64() % seen == 0) chosen = i;
    }
    return chosen;
}

DUNK_CLIP_ROW* Table(int32_t t, int32_t* count) { return DunkCon_GetTable(t, count); }

// Null for a row outside the table, so an index of -1 from a failed pick can be passed straight
// in; Begin then refuses the null clip.
const ANM_CLIP* RowClip(int32_t t, int32_t i)
{
    int32_t n = 0;
    DUNK_CLIP_ROW* rows = Table(t, &n);
    return rows != nullptr && i >= 0 && i < n ? rows[i].clip : nullptr;
}

// A plain draw with no memory, unlike DunkCon_PickBalanced: the same row can come up twice
// running. Returns 0 for an empty range, which avoids a division by zero.
int32_t Uniform(int32_t n) { return n > 0 ? static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(n)) : 0; }

const ANM_CLIP* Balanced(int32_t t, uint32_t mask, uint32_t value)
{
    int32_t n = 0;
    DUNK_CLIP_ROW* rows = Table(t, &n);
    return RowClip(t, DunkCon_PickBalanced(mask, value, rows, n));
}

// Brings an angle difference into -32768..32767, so that it is the short way round. Wanted 0x0100
// less facing 0xFF00 is -65024, which becomes 512. An exact half turn comes out as -32768 and so
// counts as negative.
int32_t Wrap16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
// Rounds to the nearest unit: 45 degrees is 8192 and -90 is -16384. The result is not wrapped.
int32_t Degrees16(float degrees) { return static_cast<int32_t>(std::lround(degrees * 65536.0f / 360.0f)); }

// A null move state counts as unlocked here, so callers that go on to use the state must test it
// themselves.
bool Locked(const COURT_ACTOR* a) { return a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }

VECTOR4 Floor(COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetFloorPosition(a, &p);
    return p;
}

// The clip moves' parameter block.
enum : int32_t {
    P_CLIP = 0,
    P_SPEED,    // float bits
    P_BLEND,    // float bits
    P_TURN,
    P_WINDOW,   // the contest was in its dunk window
    P_START,    // float bits
    P_WANTED,   // the turn move's wanted facing
    P_LIMIT,    // float bits: the walk's time limit
    // Counted in seconds of the clip from where its play begins, not from the clip's own zero when
    // it runs backwards.
    P_TIME,     // float bits: when the carried clip stands at its position
    P_X,
    P_Z,
    P_CARRY,    // 1: carried to the position
    // The number of words Begin copies from extra; a new word goes before it, and the assertion
    // below checks that the block still has room.
    P_WORDS,
};
static_assert(static_cast<int32_t>(P_WORDS) <= static_cast<int32_t>(MOVE_PARAM_WORDS));

uint32_t Bits(float f)
{
    int32_t w = 0;
    contest_frame::SetWord(&w, 0, f);
    return static_cast<uint32_t>(w);
}
float Float(uint32_t w)
{
    const int32_t word = static_cast<int32_t>(w);
    return contest_frame::Word(&word, 0);
}

uint32_t ClipWord(const ANM_CLIP* clip) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clip)); }
const ANM_CLIP* WordClip(uint32_t w) { return reinterpret_cast<const ANM_CLIP*>(static_cast<uintptr_t>(w)); }

// The one way into the six moves. It returns 0 with nothing changed when there is no actor, move
// state or clip, or when he is locked; a caller who must break in on a running clip clears the
// lock first.
int32_t Begin(COURT_ACTOR* a, const MOVE_DESCRIPTOR* move, const ANM_CLIP* clip, float speed, float blend, int32_t turn,
              const uint32_t* extra = nullptr)
{
    if (a == nullptr || a->moveState == nullptr || clip == nullptr || Locked(a)) return 0;
    uint32_t block[MOVE_PARAM_WORDS];
    Mvs_FillParamBlock(block);
    // Extra goes in first and the common words are written over it, so a caller cannot set the
    // clip, speed, blend, turn, window or start through it. Without extra the later words keep
    // what the fill put there, which is why the carry is tested for exactly 1.
    if (extra != nullptr) std::memcpy(block, extra, sizeof(uint32_t) * P_WORDS);
    block[P_CLIP] = ClipWord(clip);
    block[P_SPEED] = Bits(speed);
    // A negative blend asks for the default, while 0 is a real value and means a cut.
    block[P_BLEND] = Bits(blend < 0.0f ? kThirdSecond : blend);
    block[P_TURN] = static_cast<uint32_t>(turn);
    block[P_WINDOW] = DunkContest_GetState() == DUNK_STATE_WINDOW ? 1u : 0u;
    // Backwards from the clip's end.
    block[P_START] = Bits(speed < 0.0f ? clip->duration : 0.0f);
    return Mvs_StartMoveWithParams(a, move, block);
}

// Clears the whole array because Begin copies it whole. It returns the array so that a caller can
// set one word in the same statement.
uint32_t* BlankExtra(uint32_t* extra)
{
    for (int32_t i = 0; i < P_WORDS; ++i) extra[i] = 0;
    return extra;
}

// Shared by the six moves; reads back what Begin packed. The lock taken here holds off further
// presentation moves until the clip ends, another move takes over or the update lets him stand.
void ClipStart(COURT_ACTOR* a)
{
    const uint32_t* p = a->moveState->params;
    const int32_t turn = static_cast<int32_t>(p[P_TURN]);
    Anm_PlayActorAnim(a, WordClip(p[P_CLIP]), Float(p[P_START]), Float(p[P_BLEND]), Float(p[P_SPEED]), turn, turn != 0 ? 1 : 0, 0);
    a->moveState->lock |= MOVE_LOCK_LOCKED;
}

// Scales the travel the clip gives him along the floor: 0 pins him to his spot, 1 is normal. It
// outlasts the clip, so EndCarry has to set it back.
void ScaleRootTravel(COURT_ACTOR* a, float k)
{
    if (a->motion != nullptr) a->motion->rootMotion.scaleX = a->motion->rootMotion.scaleZ = k;
}

// Seconds of play until a carried clip stands at its position: its time read on the clip itself,
// which runs out before the move's own clock shows it, and never later than the clip's end.
float CarryLeft(const COURT_ACTOR* a)
{
    const uint32_t* p = a->moveState->params;
    const ANM_CLIP* clip = WordClip(p[P_CLIP]);
    const ANM_CLIP_SLOT* slot = a->instance != nullptr ? a->instance->slotA : nullptr;
    if (slot == nullptr || slot->clip != clip || clip == nullptr) return Float(p[P_TIME]) - a->moveState->timeInMove;
    // A rate of 0 would divide by zero, so a held clip is timed as if it ran at normal speed.
    const float rate = std::fabs(slot->rate) > 0.0f ? std::fabs(slot->rate) : 1.0f;
    const float end = std::fmin(std::fmax(Float(p[P_TIME]), 0.0f), clip->duration);
    // Backwards, the landing time is counted from the clip's end. In a 2 s clip with a time of
    // 0.5, the slot at 1.8 and a rate of -1, he lands at 1.5, so 0.3 s are left. Forwards, time
    // 1.2 with the slot at 0.9 and rate 1.5 leaves 0.2 s.
    return (slot->rate < 0.0f ? slot->time - (clip->duration - end) : end - slot->time) / rate;
}

// Moves him the fraction k of the way from where he stands now to the carry position; k = 1 puts
// him exactly on it. Height is left to the placement.
void PlaceAtCarry(COURT_ACTOR* a, float k)
{
    const uint32_t* p = a->moveState->params;
    const VECTOR4 at = Floor(a);
    Motion_PlaceActor(a, 1, at.x + (Float(p[P_X]) - at.x) * k, at.z + (Float(p[P_Z]) - at.z) * k);
}

// A carried clip slides the rest of the way to its position by its time. From then on he stands
// there: the clip's own travel after that time would walk him past it.
void ClipUpdate(COURT_ACTOR* a)
{
    if (a->moveState->params[P_CARRY] != 1u) return;
    const float dt = TimerRoot_LastFrameTime();
    if (!(dt > 0.0f)) return;
    const float left = CarryLeft(a);
    const bool landed = !(left > dt);
    if (landed) ScaleRootTravel(a, 0.0f);
    // Taking dt / left of what remains, measured afresh each frame, gives an even slide that also
    // absorbs the clip's own travel. With 0.3 s left and frames of 0.1 s the fractions are 1/3,
    // 1/2 and then 1, so 30 cm is covered in three steps of 10.
    PlaceAtCarry(a, landed ? 1.0f : dt / left);
}

void Unlock(COURT_ACTOR* a)
{
    if (a->moveState != nullptr) a->moveState->lock &= ~MOVE_LOCK_LOCKED;
}

// Once a carried clip is over, the clip holds its last pose while the next move blends out of it
// (its travel would walk him off the spot), and travel is his own again.
void EndCarry(COURT_ACTOR* a)
{
    if (a->moveState == nullptr || a->moveState->params[P_CARRY] != 1u) return;
    ANM_CLIP_SLOT* slot = a->instance != nullptr ? a->instance->slotA : nullptr;
    // Only while the slot still holds the carried clip; otherwise this would freeze whatever has
    // taken its place.
    if (slot != nullptr && slot->clip == WordClip(a->moveState->params[P_CLIP])) slot->rate = 0.0f;
    ScaleRootTravel(a, 1.0f);
}

// The carry is settled before the default handler runs, because these steps read this move's
// parameters.
void ClipAnimOver(COURT_ACTOR* a)
{
    // The clip's end is the latest a carry lands, and its last travel, still to come this frame,
    // is not his.
    if (a->moveState->params[P_CARRY] == 1u) {
        PlaceAtCarry(a, 1.0f);
        if (a->motion != nullptr) a->motion->rootStepX = a->motion->rootStepZ = 0.0f;
    }
    Unlock(a);
    EndCarry(a);
    Mvs_DefaultAnimOver(a);
}

// Reached when another move takes over, perhaps in mid clip. The lock bit is kept in the actor's
// move state and not in the move, so leaving it set would make Begin refuse him from then on.
void ClipEnd(COURT_ACTOR* a, intptr_t incoming)
{
    Unlock(a);
    EndCarry(a);
    Mvs_DefaultEndMove(a, incoming);
}

// Ends a presentation move early. The lock comes off first so that it is not carried into
// standing.
void StandFrom(COURT_ACTOR* a)
{
    Unlock(a);
    Mvs_StandActor(a);
}

// Watches the facing the actor really has and not the clip's time, so one half-turn clip serves
// for any angle: he stands as soon as he is within 10 degrees of the wanted facing.
void TurnUpdate(COURT_ACTOR* a)
{
    const int32_t off = Wrap16(static_cast<int32_t>(a->moveState->params[P_WANTED]) - Anm_GetActorFacing(a));
    if (off <= kTurnDone && off >= -kTurnDone) StandFrom(a);
}

// Leaning people: those standing at the ball holder's front while a bench move runs.
void SetLean(COURT_ACTOR* a, float weight)
{
    auto& leans = g_present.leans;
    int32_t free = -1;
    for (int32_t i = 0; i < kLeaners; ++i) {
        if (leans[i].actor == a) {
            if (weight > 0.0f) leans[i].weight = weight;
            else leans[i] = {nullptr, 0.0f};
            return;
        }
        // Remembers the first free entry but keeps looking, as the actor may have an entry further
        // on and must not get a second.
        if (leans[i].actor == nullptr && free < 0) free = i;
    }
    if (weight > 0.0f && free >= 0) leans[free] = {a, weight};
}

void ClearLeans()
{
    for (auto& l : g_present.leans) l = {nullptr, 0.0f};
}

// Recomputes the leans every frame the bench move runs, for everyone visible except the holder and
// the actor playing the move. With no ball or no holder nobody leans.
void BenchUpdate(COURT_ACTOR* a)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? Ball_GetHolder(ball) : nullptr;
    if (holder == nullptr) {
        ClearLeans();
        return;
    }
    const VECTOR4 h = Floor(holder);
    const float turn = static_cast<float>(Anm_GetActorFacing(holder)) * (6.2831853f / 65536.0f);
    // The point just in front of the holder: facing 0 looks along positive z, so the sine goes
    // with x and the cosine with z.
    const float fx = h.x + std::sin(turn) * kLeanAhead, fz = h.z + std::cos(turn) * kLeanAhead;
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (o == holder || o == a || Actor_IsHidden(o)) continue;
        const VECTOR4 p = Floor(o);
        const float d = std::hypot(p.x - fx, p.z - fz);
        // Full weight near the point, then an even fall. At 7.62 cm it is 4/3 - 1/3 = 1, at 19.05
        // cm it is 1/2 and at 30.48 cm it is 0, so there is no jump at the reach.
        const float w = d <= kLeanReach ? std::fmin(1.0f, 4.0f / 3.0f - d / kLeanSpan) : 0.0f;
        SetLean(o, w);
    }
}

void BenchEnd(COURT_ACTOR* a, intptr_t incoming)
{
    ClearLeans();
    ClipEnd(a, incoming);
}

// Passing the limit does not end the walk by itself: he must also be asking for speed. If he asks
// for none, the clip plays on to its end.
void WalkUpdate(COURT_ACTOR* a)
{
    const float limit = Float(a->moveState->params[P_LIMIT]);
    if (a->moveState->timeInMove > limit && a->control != nullptr && a->control->desiredSpeed > kWalkStopStick) StandFrom(a);
}

}  // namespace

// A move is recognised by the address of its descriptor, which the DunkCon_IsIn... tests compare
// with the current move. The six differ in their updates: this one carries to a position, while
// the contact and turn-to moves have none and simply play out. A seventh would also have to be
// added to DunkCon_IsInPresentationMove.
const MOVE_DESCRIPTOR DUNK_PRESENT_CLIP_MOVE = {0x3E000000u, ClipStart, ClipUpdate, ClipAnimOver, ClipEnd};
const MOVE_DESCRIPTOR DUNK_PRESENT_BENCH_MOVE = {0x3E000000u, ClipStart, BenchUpdate, ClipAnimOver, BenchEnd};
const MOVE_DESCRIPTOR DUNK_PRESENT_CONTACT_MOVE = {0x3E000000u, ClipStart, nullptr, ClipAnimOver, ClipEnd};
const MOVE_DESCRIPTOR DUNK_PRESENT_TURN_MOVE = {0x3E000000u, ClipStart, TurnUpdate, ClipAnimOver, ClipEnd};
const MOVE_DESCRIPTOR DUNK_PRESENT_TURN_TO_MOVE = {0x3E000000u, ClipStart, nullptr, ClipAnimOver, ClipEnd};
const MOVE_DESCRIPTOR DUNK_PRESENT_WALK_MOVE = {0x3E000000u, ClipStart, WalkUpdate, ClipAnimOver, ClipEnd};

// Gives out the live rows, not a copy: use counts changed through the pointer are what the next
// pick sees. An unknown table gives null and a count of 0.
DUNK_CLIP_ROW* DunkCon_GetTable(int32_t table, int32_t* count)
{
    if (count != nullptr) *count = 0;
    if (table < 0 || table >= DUNK_CLIP_TABLES) return nullptr;
    Build();
    if (count != nullptr) *count = kShapes[table].rows;
    return &g_present.rows[g_present.first[table]];
}

const DUNK_PLACEMENT_ROW* DunkCon_GetPlacementRows(int32_t kind, int32_t* count)
{
    if (count != nullptr) *count = 0;
    if (kind < 0 || kind >= DUNK_PLACEMENT_KINDS) return nullptr;
    Build();
    if (count != nullptr) *count = kPlacementCounts[kind];
    return g_present.placements[kind];
}

// Goes through all the rows of a class before it repeats one. When none is unused, only that
// class's counts are cleared, and the draw is made again. The last row of one round can still be
// the first of the next. Returns -1 when the class has no rows at all.
int32_t DunkCon_PickBalanced(uint32_t classMask, uint32_t classValue, DUNK_CLIP_ROW* rows, int32_t count)
{
    if (rows == nullptr || count <= 0) return -1;
    int32_t chosen = PickUnused(classMask, classValue, rows, count);
    if (chosen < 0) {
        for (int32_t i = 0; i < count; ++i)
            if (InClass(rows[i], classMask, classValue)) rows[i].uses = 0;
        chosen = PickUnused(classMask, classValue, rows, count);
    }
    // Counted at the pick, whether or not the clip then starts.
    if (chosen >= 0) ++rows[chosen].uses;
    return chosen;
}

// Starts the variety afresh and forgets the last placement, but leaves the clips resolved.
void DunkCon_ResetPresentation()
{
    Build();
    for (DUNK_CLIP_ROW& r : g_present.rows) r.uses = 0;
    g_present.placementIndex = -1;
}

// Looks up every clip by the hash of its name. The pointers stay in g_present until the next call,
// so it has to be called again when the package changes. What the package lacks becomes null, and
// playing it then returns 0. The use counts and the placement index are reset as well.
void DunkCon_ResolvePresentation(uint32_t package)
{
    Build();
    PRESENTATION& p = g_present;
    p.placementIndex = -1;
    char name[kNameLength];
    for (int32_t t = 0; t < DUNK_CLIP_TABLES; ++t) {
        DUNK_CLIP_ROW* rows = &p.rows[p.first[t]];
        bool stopped = false;
        for (int32_t i = 0; i < kShapes[t].rows; ++i) {
            DUNK_CLIP_ROW& r = rows[i];
            r.clip = nullptr;
            r.uses = 0;
            // The clip and count have been cleared by now, so skipped rows do not keep pointers
            // from an earlier package.
            if ((r.flags & DUNK_CLIP_PLACEHOLDER) != 0 || stopped) continue;
            Narrow(r.name, name);
            if ((r.flags & (DUNK_CLIP_PAIR_FIRST | DUNK_CLIP_PAIR_SECOND)) != 0) {
                // A missing pair leaves the rest of its table empty.
                const ANM_CLIP_SET* set = Anm_FindClipSet(package, Hash_Wide(r.name));
                const uint32_t k = (r.flags & DUNK_CLIP_PAIR_FIRST) != 0 ? 0u : 1u;
                if (set == nullptr || set->count <= k) {
                    stopped = true;
                    continue;
                }
                r.clip = Anm_ClipSetClip(set, k);
            } else {
                r.clip = Anm_FindClip(package, Hash_Wide(r.name));
            }
        }
    }
    for (int32_t k = 0; k < DUNK_PLACEMENT_KINDS; ++k)
        for (int32_t i = 0; i < kPlacementCounts[k]; ++i) p.placementClips[k][i] = Anm_FindClip(package, Hash_Wide(p.placements[k][i].name));
    p.idle = Anm_FindClip(package, Hash_Narrow(kIdleName));
    for (int32_t i = 0; i < DUNK_BENCH_MOVE_CLIPS; ++i) p.benchMove[i] = Anm_FindClip(package, Hash_Narrow(kBenchMoveNames[i]));
    for (int32_t i = 0; i < DUNK_PAIRED_ANNOUNCER_ROWS; ++i) {
        const ANM_CLIP_SET* set = Anm_FindClipSet(package, Hash_Wide(p.pairs[i].name));
        // Both clips or neither: with a set of fewer than two the announcer would otherwise act
        // his half with no partner's half to go with it.
        p.pairClips[i][0] = set != nullptr && set->count >= 2 ? Anm_ClipSetClip(set, 0) : nullptr;
        p.pairClips[i][1] = set != nullptr && set->count >= 2 ? Anm_ClipSetClip(set, 1) : nullptr;
    }
    for (int32_t i = 0; i < DUNK_GROUP_ROWS; ++i)
        p.groupRows[i].normal = Anm_FindClipSet(package, Hash_Narrow(kGroupShapes[p.groupShape[i]].name));
    DunkCon_PrepareCelebrationContacts(package);
    for (int32_t i = 0; i < DUNK_DUNKER_IDLES; ++i)
        for (int32_t k = 0; k < 2; ++k) p.dunkerIdles[i][k] = Anm_FindClip(package, Hash_Narrow(kDunkerIdleNames[i][k]));
}

const ANM_CLIP* DunkCon_GetDunkerIdle(int32_t row, int32_t column)
{
    return row >= 0 && row < DUNK_DUNKER_IDLES && column >= 0 && column < 2 ? g_present.dunkerIdles[row][column] : nullptr;
}

// Gives every resource name these tables use, resolved or not. The second row of a pair is
// skipped, having the same name as the first. The group clips are listed by
// DunkCon_ForEachGroupClip, and dcp_announcer_pair_04 to _07 appear in both lists.
void DunkCon_ForEachPresentationClip(void (*visit)(void* user, const char* name, int32_t kind, float degrees), void* user)
{
    Build();
    char name[kNameLength];
    for (int32_t t = 0; t < DUNK_CLIP_TABLES; ++t) {
        const DUNK_CLIP_ROW* rows = &g_present.rows[g_present.first[t]];
        for (int32_t i = 0; i < kShapes[t].rows; ++i) {
            if ((rows[i].flags & (DUNK_CLIP_PLACEHOLDER | DUNK_CLIP_PAIR_SECOND)) != 0) continue;
            Narrow(rows[i].name, name);
            const int32_t kind = kShapes[t].kind;
            // For a walk valueA is the time limit, so its direction is taken from valueB. Many of
            // the names are passed in a local buffer that is used again, so a visitor that wants
            // to keep one must copy it.
            visit(user, name, kind, kind == DUNK_CLIP_PRESENT_WALK ? rows[i].valueB : rows[i].valueA);
        }
    }
    for (int32_t k = 0; k < DUNK_PLACEMENT_KINDS; ++k)
        for (int32_t i = 0; i < kPlacementCounts[k]; ++i) {
            Narrow(g_present.placements[k][i].name, name);
            visit(user, name, DUNK_CLIP_PRESENT_STILL, 0.0f);
        }
    visit(user, kIdleName, DUNK_CLIP_PRESENT_STILL, 0.0f);
    for (const char* n : kBenchMoveNames) visit(user, n, DUNK_CLIP_PRESENT_STILL, 0.0f);
    for (const DUNK_PAIRED_ROW& r : g_present.pairs) {
        Narrow(r.name, name);
        visit(user, name, DUNK_CLIP_PRESENT_PAIRED, 0.0f);
    }
    for (int32_t i = 0; i < DUNK_CONTACT_ROWS; ++i)
        for (int32_t k = 0; k < 2; ++k) {
            Narrow(g_present.contacts[i].names[k], name);
            visit(user, name, DUNK_CLIP_PRESENT_CONTACT, kContactDegrees[i]);
        }
    for (const auto& pair : kDunkerIdleNames)
        for (const char* n : pair) visit(user, n, DUNK_CLIP_PRESENT_STILL, 0.0f);
}

// ---- The moves ----

int32_t DunkCon_PlayActorClip(COURT_ACTOR* actor, const ANM_CLIP* clip, float speed, float blend)
{
    return Begin(actor, &DUNK_PRESENT_CLIP_MOVE, clip, speed, blend, 0);
}

// Plays a clip turned toward the target, if there is one, and carried to the position, if there is
// one. With neither it is a plain clip with the default blend.
int32_t DunkCon_PlayActorClipAt(COURT_ACTOR* actor, COURT_ACTOR* target, float speed, const VECTOR4* position, float time,
                                const ANM_CLIP* clip)
{
    if (actor == nullptr) return 0;
    uint32_t extra[P_WORDS];
    BlankExtra(extra);
    int32_t turn = 0;
    if (target != nullptr) {
        const VECTOR4 to = Floor(target);
        // The turn is relative to his present facing, as the other play calls pass it too.
        turn = Wrap16(Actor_GetAngleToPoint(actor, &to) - Anm_GetActorFacing(actor));
    }
    if (position != nullptr) {
        extra[P_CARRY] = 1u;
        extra[P_X] = Bits(position->x);
        extra[P_Z] = Bits(position->z);
        extra[P_TIME] = Bits(time);
    }
    return Begin(actor, &DUNK_PRESENT_CLIP_MOVE, clip, speed, -1.0f, turn, extra);
}

int32_t DunkCon_IsInClipMove(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &DUNK_PRESENT_CLIP_MOVE ? 1 : 0;
}

int32_t DunkCon_IsInTurnToMove(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &DUNK_PRESENT_TURN_TO_MOVE ? 1 : 0;
}

int32_t DunkCon_IsInBenchMove(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &DUNK_PRESENT_BENCH_MOVE ? 1 : 0;
}

// True for any of the six moves, which is wider than asking whether he is locked: the move can
// still be current after its lock has been cleared.
int32_t DunkCon_IsInPresentationMove(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    const MOVE_DESCRIPTOR* m = actor->moveState->current;
    return m == &DUNK_PRESENT_CLIP_MOVE || m == &DUNK_PRESENT_TURN_MOVE || m == &DUNK_PRESENT_TURN_TO_MOVE ||
                   m == &DUNK_PRESENT_WALK_MOVE || m == &DUNK_PRESENT_BENCH_MOVE || m == &DUNK_PRESENT_CONTACT_MOVE
               ? 1
               : 0;
}

// ---- The announcer ----

int32_t DunkCon_AnnouncerTurn(COURT_ACTOR* actor, ANGLE16 wanted)
{
    if (actor == nullptr || actor->moveState == nullptr || Locked(actor)) return 0;
    const int32_t off = Wrap16(wanted - Anm_GetActorFacing(actor));
    if (off <= kTurnDone && off >= -kTurnDone) return 0;
    uint32_t extra[P_WORDS];
    BlankExtra(extra)[P_WANTED] = static_cast<uint32_t>(static_cast<uint16_t>(wanted));
    // Played back from its end the clip starts turned by its whole turn: the move turns that away.
    int32_t n = 0;
    const DUNK_CLIP_ROW* row = Table(DUNK_TABLE_ANNOUNCER_TURN, &n);
    // For a wanted facing 90 degrees to the right the clip runs backwards from its end with a turn
    // of -180 degrees. At the start the two cancel, and as the clip unwinds the -180 begins to
    // show; TurnUpdate stops it near -90.
    return Begin(actor, &DUNK_PRESENT_TURN_MOVE, row->clip, off > 0 ? 1.0f : -1.0f, 0.3f, off > 0 ? 0 : -Degrees16(row->valueA), extra);
}

// Ahead is up to 45 degrees (8192) either way, both limits included, and behind is beyond 135
// (24576). What lies between is left when positive and right when negative: 90 degrees, 16384, is
// left.
uint32_t DunkCon_WalkClass(int32_t off)
{
    off = Wrap16(off);
    if (off <= 8192 && off >= -8192) return DUNK_WALK_AHEAD;
    if (off > 24576 || off < -24576) return DUNK_WALK_BEHIND;
    return off > 0 ? DUNK_WALK_LEFT : DUNK_WALK_RIGHT;
}

int32_t DunkCon_AnnouncerWalk(COURT_ACTOR* actor, const VECTOR4& mark)
{
    // The lock is tested here as well as in Begin, so that a refused walk does not use up a row.
    if (actor == nullptr || actor->moveState == nullptr || Locked(actor)) return 0;
    const int32_t toMark = Actor_GetAngleToPoint(actor, &mark);
    const int32_t off = Wrap16(toMark - Anm_GetActorFacing(actor));
    const int32_t state = DunkContest_GetState();
    const bool inside = state == DUNK_STATE_SETUP || state == DUNK_STATE_WINDOW;
    int32_t n = 0;
    DUNK_CLIP_ROW* rows = Table(DUNK_TABLE_ANNOUNCER_WALK, &n);
    const int32_t i = DunkCon_PickBalanced(inside ? DUNK_WALK_MASK_INSIDE : DUNK_WALK_MASK_OUTSIDE, DunkCon_WalkClass(off), rows, n);
    // The row has been counted as used by now, so the next call moves on to another while unused
    // ones remain.
    if (i < 0 || rows[i].clip == nullptr) return 0;
    // The clip's travel ends pointing at the mark.
    const int32_t turn = Wrap16(off - Degrees16(rows[i].valueB));
    uint32_t extra[P_WORDS];
    BlankExtra(extra)[P_LIMIT] = Bits(rows[i].valueA > 0.0f ? rows[i].valueA : kNoLimit);
    return Begin(actor, &DUNK_PRESENT_WALK_MOVE, rows[i].clip, 1.0f, 0.4f, turn, extra);
}

int32_t DunkCon_AnnouncerTurnTo(COURT_ACTOR* actor, const VECTOR4& target)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    const float degrees = static_cast<float>(Wrap16(Actor_GetAngleToPoint(actor, &target) - Anm_GetActorFacing(actor))) * 360.0f / 65536.0f;
    int32_t n = 0;
    const DUNK_CLIP_ROW* rows = Table(DUNK_TABLE_ANNOUNCER_TURN_TO, &n);
    int32_t best = 0;
    // The nearest clip by plain difference in degrees. For 120 that is the 85 degree clip (35 off,
    // against 75 for the 45 one), and the remaining 35 go into the move's turn.
    for (int32_t i = 1; i < n; ++i)
        if (std::fabs(rows[i].valueA - degrees) < std::fabs(rows[best].valueA - degrees)) best = i;
    // What the clip does not turn, the move turns.
    const int32_t extraTurn = Degrees16(degrees - rows[best].valueA);
    return Begin(actor, &DUNK_PRESENT_TURN_TO_MOVE, rows[best].clip, 1.0f, 0.2f, extraTurn);
}

int32_t DunkCon_AnnouncerIntro(COURT_ACTOR* actor)
{
    return DunkCon_PlayActorClip(actor, RowClip(DUNK_TABLE_ANNOUNCER_INTRO, Uniform(kShapes[DUNK_TABLE_ANNOUNCER_INTRO].rows)), 1.0f, -1.0f);
}

int32_t DunkCon_AnnouncerGesture(COURT_ACTOR* actor, int32_t category, int32_t variant)
{
    int32_t n = 0;
    const DUNK_CLIP_ROW* rows = Table(DUNK_TABLE_ANNOUNCER_GESTURE, &n);
    for (int32_t i = 0; i < n; ++i)
        if (rows[i].valueA == static_cast<float>(category) && rows[i].valueB == static_cast<float>(variant))
            return DunkCon_PlayActorClip(actor, rows[i].clip, 1.0f, -1.0f);
    return 0;
}

// Needs both people free of presentation moves. The clip's class comes from where the dunker is,
// and so does the facing, which need not point at him; the look started at the end does that.
int32_t DunkCon_AnnouncerReact(COURT_ACTOR* announcer, COURT_ACTOR* dunker)
{
    if (announcer == nullptr || dunker == nullptr || DunkCon_IsInPresentationMove(announcer) || DunkCon_IsInPresentationMove(dunker))
        return 0;
    const VECTOR4 d = Floor(dunker);
    // A dunker exactly on the centre line counts as being on the negative side.
    const uint32_t side = d.x > 0.0f ? DUNK_CLIP_POSITIVE_SIDE : DUNK_CLIP_NEGATIVE_SIDE;
    const uint32_t zone = d.z < kReactCorner && std::fabs(d.x) > kReactCorner ? DUNK_CLIP_FAR_CORNER : DUNK_CLIP_NEAR_SIDE;
    const ANM_CLIP* clip = Balanced(DUNK_TABLE_ANNOUNCER_REACTION, 0x3300u, side | zone);
    if (clip == nullptr) return 0;
    int32_t facing;
    // Far up the court the announcer faces half a turn from zero, close to the end line he takes
    // the dunker's own direction to the basket, and elsewhere he faces straight across toward the
    // centre line: a dunker at x = 500, z = 400 gives -90 degrees.
    if (d.z > kReactFar) facing = 0x8000;
    else if (d.z < 0.0f && d.x < kReactCorner) {
        VECTOR4 basket{};
        Actor_GetTargetBasketPosition(&basket, dunker);
        facing = Actor_GetAngleToPoint(dunker, &basket);
    } else facing = Math_Atan2ToAngle(-d.x, 0.0f);
    const int32_t turn = Wrap16(facing - Anm_GetActorFacing(announcer));
    if (!Begin(announcer, &DUNK_PRESENT_CLIP_MOVE, clip, 1.0f, -1.0f, turn)) return 0;
    Look_AtPartner(announcer, dunker);
    return 1;
}

// ---- The contestants ----

int32_t DunkCon_PlayBench(COURT_ACTOR* actor, int32_t losing)
{
    if (actor == nullptr) return 0;
    if (losing) return Begin(actor, &DUNK_PRESENT_CLIP_MOVE, RowClip(DUNK_TABLE_LOSING, 0), 1.0f, 0.4f, 0);
    const bool positive = Floor(actor).x > 0.0f;
    const int32_t t = positive ? DUNK_TABLE_BENCH_POSITIVE : DUNK_TABLE_BENCH_NEGATIVE;
    // The turn is 30 degrees one way or the other by the side he sits on; 65536 - 5461 is -30
    // degrees written as a positive angle.
    return Begin(actor, &DUNK_PRESENT_CLIP_MOVE, RowClip(t, Uniform(kShapes[t].rows)), 1.0f, 0.4f, positive ? kBenchTurn : 65536 - kBenchTurn);
}

int32_t DunkCon_PlayBenchIdle(COURT_ACTOR* actor)
{
    return DunkCon_PlayActorClip(actor, RowClip(DUNK_TABLE_BENCH_IDLE, Uniform(kShapes[DUNK_TABLE_BENCH_IDLE].rows)), 1.0f, -1.0f);
}

int32_t DunkCon_PlayCelebration(COURT_ACTOR* actor, int32_t set)
{
    // The three celebration tables must follow one another in the enum, since the set number is
    // added to the first.
    if (set < 0 || set > 2) return 0;
    return DunkCon_PlayActorClip(actor, Balanced(DUNK_TABLE_CELEBRATION_0 + set, 0u, 0u), 1.0f, -1.0f);
}

int32_t DunkCon_PlaySupport(COURT_ACTOR* actor)
{
    return DunkCon_PlayActorClip(actor, Balanced(DUNK_TABLE_SUPPORT, DUNK_CLIP_PLACEHOLDER, 0u), 1.0f, -1.0f);
}

int32_t DunkCon_PlaySupportWithBall(COURT_ACTOR* actor)
{
    if (actor == nullptr) return 0;
    // The mask has only the ball flag, so its value picks one half of the table: rows 0 to 6 when
    // he holds a ball, 7 to 14 when he does not.
    const uint32_t value = Actor_GetHeldBall(actor) != nullptr ? DUNK_CLIP_WITH_BALL : 0u;
    return DunkCon_PlayActorClip(actor, Balanced(DUNK_TABLE_SUPPORT_WITH_BALL, DUNK_CLIP_WITH_BALL, value), 1.0f, -1.0f);
}

int32_t DunkCon_PlaySupportOnce(COURT_ACTOR* actor) { return DunkCon_PlayActorClip(actor, RowClip(DUNK_TABLE_SUPPORT_SINGLE, 0), 1.0f, -1.0f); }

int32_t DunkCon_PlaySupportPair(COURT_ACTOR* actor)
{
    // Draws one half of the pair for this one actor; nothing here starts the other half on
    // somebody else.
    return DunkCon_PlayActorClip(actor, RowClip(DUNK_TABLE_SUPPORT_PAIR, static_cast<int32_t>(Rand_GlobalNext64() & 1u)), 1.0f, -1.0f);
}

int32_t DunkCon_PlayAssistantReaction(COURT_ACTOR* actor, const VECTOR4& target)
{
    if (actor == nullptr || actor->control == nullptr) return 0;
    // The control modes of the dunker's two helpers. Anyone else gets 0.
    if (actor->control->mode != 118 && actor->control->mode != 119) return 0;
    if (!DunkActor_HasRowPhase(actor)) return 0;  // only from his place in the row
    const int32_t turn = Wrap16(Actor_GetAngleToPoint(actor, &target) - Anm_GetActorFacing(actor));
    // A speed between 0.85 and 1.15, so two helpers who draw the same clip do not move in step.
    const float speed = 0.85f + 0.3f * Rand_GlobalNextFloat();
    return Begin(actor, &DUNK_PRESENT_CLIP_MOVE, RowClip(DUNK_TABLE_ASSISTANT, Uniform(kShapes[DUNK_TABLE_ASSISTANT].rows)), speed, kThirdSecond,
                 turn);
}

int32_t DunkCon_PlayDunkerIntro(COURT_ACTOR* actor)
{
    return DunkCon_PlayActorClip(actor, RowClip(DUNK_TABLE_DUNKER_INTRO, Uniform(kShapes[DUNK_TABLE_DUNKER_INTRO].rows)), 1.0f, -1.0f);
}

// Puts a person on one of the kind's spots and starts a clip there. A fresh draw is remembered in
// placementIndex, so a second call with reuse finds the same spot.
int32_t DunkCon_PlacePerson(COURT_ACTOR* actor, int32_t kind, int32_t reuse)
{
    if (actor == nullptr || kind < 0 || kind >= DUNK_PLACEMENT_KINDS) return 0;
    Build();
    PRESENTATION& p = g_present;
    int32_t i = p.placementIndex;
    // Reuse is honoured only when the remembered row exists in this kind. Row 5 from kind 0 is
    // outside kind 2, which has three, so a new one is drawn and the call goes on as a fresh one.
    if (!reuse || i < 0 || i >= kPlacementCounts[kind]) {
        const uint64_t r = Rand_GlobalNext64();
        i = kind == 0 ? static_cast<int32_t>(r % 6u) : (kind == 1 ? static_cast<int32_t>(r & 3u) : (kind == 2 ? static_cast<int32_t>(r % 3u) : 0));
        p.placementIndex = i;
        reuse = 0;
    }
    const DUNK_PLACEMENT_ROW& row = p.placements[kind][i];
    const ANM_CLIP* clip = p.placementClips[kind][i];
    if (row.placed) {
        // The row's spot seen from the far side, turned by the row's own turn.
        const float a = static_cast<float>(Wrap16(0x8000 - row.turn)) * (6.2831853f / 65536.0f);
        const float c = std::cos(a), s = std::sin(a);
        Motion_PlaceActor(actor, 1, row.x * c + row.z * s, -row.x * s + row.z * c);
        Anm_SetActorFacing(actor, static_cast<ANGLE16>(Wrap16(0x8000 - row.turn)));
    } else {
        Motion_PlaceActor(actor, 1, row.x, row.z);
        Anm_SetActorFacing(actor, static_cast<ANGLE16>(row.turn));
    }
    // A freshly drawn row that is not mirrored starts with the idle; its own clip plays when the
    // row is used again.
    if (!reuse && !row.placed) clip = p.idle;
    // He has just been moved, so a clip still running must not make Begin refuse. The blend of 0
    // below cuts to the new pose, as there is nothing to blend from at the new spot.
    if (actor->moveState != nullptr) Unlock(actor);
    return DunkCon_PlayActorClip(actor, clip, 1.0f, 0.0f);
}

// Answers for the last drawn row, read in the given kind; 0 before anything has been drawn.
int32_t DunkCon_PlacementIsPlaced(int32_t kind)
{
    if (kind < 0 || kind >= DUNK_PLACEMENT_KINDS) return 0;
    Build();
    const int32_t i = g_present.placementIndex;
    return i >= 0 && i < kPlacementCounts[kind] && g_present.placements[kind][i].placed ? 1 : 0;
}

int32_t DunkCon_GetPlacementIndex() { return g_present.placementIndex; }

// Leaves anyone who is not in a presentation move alone, so it can be called for people who have
// finished already.
void DunkCon_FinishIntroduction(COURT_ACTOR* actor)
{
    if (DunkCon_IsInPresentationMove(actor)) StandFrom(actor);
}

// ---- The bench move, the paired announcer clips, the walk path and the celebration contacts ----

int32_t DunkCon_StartBenchMove(COURT_ACTOR* actor, int32_t index)
{
    if (actor == nullptr || index < 0 || index >= DUNK_BENCH_MOVE_CLIPS) return 0;
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? Ball_GetHolder(ball) : nullptr;
    int32_t turn = 0;
    // He turns to the side the ball is held on.
    if (holder != nullptr && holder != actor) {
        const float x = Floor(holder).x;
        // Faces him squarely to positive or negative x and not at the holder himself. A holder
        // exactly on the centre line gives no turn.
        if (x != 0.0f) turn = Wrap16((x > 0.0f ? 0x4000 : -0x4000) - Anm_GetActorFacing(actor));
    }
    return Begin(actor, &DUNK_PRESENT_BENCH_MOVE, g_present.benchMove[index], 1.0f, kThirdSecond, turn);
}

float DunkCon_GetLean(const COURT_ACTOR* actor)
{
    for (const auto& l : g_present.leans)
        if (actor != nullptr && l.actor == actor) return l.weight;
    return 0.0f;
}

const DUNK_PAIRED_ROW* DunkCon_GetPairedRows(int32_t* count)
{
    Build();
    if (count != nullptr) *count = DUNK_PAIRED_ANNOUNCER_ROWS;
    return g_present.pairs;
}

// Plays the pair with these keys on the announcer and the partner. The result tells of the
// announcer alone: it is still 1 when the partner is locked and stays out.
int32_t DunkCon_PlayPairedAnnouncerClip(int32_t keyA, int32_t keyB, COURT_ACTOR* partner)
{
    Build();
    COURT_ACTOR* announcer = StreetAnnouncer_GetActor();
    if (announcer == nullptr) return 0;
    for (int32_t i = 0; i < DUNK_PAIRED_ANNOUNCER_ROWS; ++i) {
        if (g_present.pairs[i].keyA != keyA || g_present.pairs[i].keyB != keyB) continue;
        const ANM_CLIP* mine = g_present.pairClips[i][0];
        if (mine == nullptr) return 0;
        int32_t turn = 0;
        if (partner != nullptr) {
            const VECTOR4 to = Floor(partner);
            turn = Wrap16(Actor_GetAngleToPoint(announcer, &to) - Anm_GetActorFacing(announcer));
        }
        // The announcer goes first, so the partner does not start an answer to a clip that was
        // refused.
        if (!Begin(announcer, &DUNK_PRESENT_CLIP_MOVE, mine, 1.0f, -1.0f, turn)) return 0;
        // The partner answers with the pair's second clip, facing him.
        if (partner != nullptr && g_present.pairClips[i][1] != nullptr) {
            const VECTOR4 to = Floor(announcer);
            Begin(partner, &DUNK_PRESENT_CLIP_MOVE, g_present.pairClips[i][1], 1.0f, -1.0f,
                  Wrap16(Actor_GetAngleToPoint(partner, &to) - Anm_GetActorFacing(partner)));
        }
        return 1;
    }
    return 0;
}

// Finds the walk that ends nearest the target without starting it or touching the use counts.
// Returns the distance that would be left, or FLT_MAX with a null clip when none fits. At 400 cm,
// with walks of 250, 380 and 450, it gives the 380 one and 20.
float DunkCon_AnnouncerWalkPath(COURT_ACTOR* actor, const VECTOR4& target, const ANM_CLIP** clip)
{
    if (clip != nullptr) *clip = nullptr;
    if (actor == nullptr) return FLT_MAX;
    const VECTOR4 at = Floor(actor);
    const float distance = std::hypot(target.x - at.x, target.z - at.z);
    const int32_t off = Wrap16(Actor_GetAngleToPoint(actor, &target) - Anm_GetActorFacing(actor));
    const int32_t state = DunkContest_GetState();
    const uint32_t mask = state == DUNK_STATE_SETUP || state == DUNK_STATE_WINDOW ? DUNK_WALK_MASK_INSIDE : DUNK_WALK_MASK_OUTSIDE;
    const uint32_t cls = DunkCon_WalkClass(off);
    int32_t n = 0;
    const DUNK_CLIP_ROW* rows = Table(DUNK_TABLE_ANNOUNCER_WALK, &n);
    float best = FLT_MAX;
    for (int32_t i = 0; i < n; ++i) {
        if (!InClass(rows[i], mask, cls) || rows[i].clip == nullptr) continue;
        ANM_ROOT_SAMPLE end{};
        Anm_SampleClipRoot(rows[i].clip, rows[i].clip->duration, &end);
        // The straight line from start to end, scaled by his size, since a taller actor covers
        // more floor with the same clip.
        const float travel = std::hypot(end.x, end.z) * (actor->scale > 0.0f ? actor->scale : 1.0f);
        // A walk that would carry him past the target does not fit.
        if (travel <= distance && distance - travel < best) {
            best = distance - travel;
            if (clip != nullptr) *clip = rows[i].clip;
        }
    }
    return best;
}

// Works out once for each package where and in which direction each clip's contact happens, so
// that DunkCon_TryCelebrationContact needs no sampling.
void DunkCon_PrepareCelebrationContacts(uint32_t package)
{
    Build();
    constexpr float kSampleStep = 1.0f / 60.0f;
    for (DUNK_CONTACT_ROW& r : g_present.contacts) {
        for (int32_t k = 0; k < 2; ++k) {
            r.clips[k] = Anm_FindClip(package, Hash_Wide(r.names[k]));
            r.usable[k] = 0;
            const ANM_TOKEN* token = r.clips[k] != nullptr ? Anm_FindClipToken(r.clips[k], kContactToken) : nullptr;
            if (token == nullptr) continue;
            // The root either side of the contact: their midpoint is where it happens, the way
            // between them the direction he meets it in.
            const float t = token->time;
            // With the token at 0.5 s the samples are at about 0.483 and 0.517 s. The first is
            // kept from going below 0.
            ANM_ROOT_SAMPLE a{}, b{};
            Anm_SampleClipRoot(r.clips[k], t > kSampleStep ? t - kSampleStep : 0.0f, &a);
            Anm_SampleClipRoot(r.clips[k], t + kSampleStep, &b);
            r.contactTime[k] = t;
            r.contact[k] = VECTOR4{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1.0f};
            r.contactFacing[k] = Math_Atan2ToAngle(b.x - a.x, b.z - a.z);
            r.clipFacing[k] = Anm_GetClipRootAngle(r.clips[k], t);
            // A root that does not move between the samples has no direction, so that clip is not
            // used.
            r.usable[k] = b.x != a.x || b.z != a.z ? 1 : 0;
        }
    }
}

const DUNK_CONTACT_ROW* DunkCon_GetContactRow(int32_t row)
{
    Build();
    return row >= 0 && row < DUNK_CONTACT_ROWS ? &g_present.contacts[row] : nullptr;
}

// Tries both clips of every row against each person near enough and starts the one whose contact
// point falls closest to somebody. Only the dunker gets a move. Returns 0, with his lock
// untouched, when nothing fits.
int32_t DunkCon_TryCelebrationContact(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    Build();
    const VECTOR4 at = Floor(actor);
    const int32_t facing = Anm_GetActorFacing(actor);
    const float turn = static_cast<float>(facing) * (6.2831853f / 65536.0f);
    const float c = std::cos(turn), s = std::sin(turn);
    const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
    const DUNK_CONTACT_ROW* bestRow = nullptr;
    int32_t bestSide = 0;
    float bestDistance = FLT_MAX;
    for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr; o = o->nextActor) {
        if (o == actor || Actor_IsHidden(o) || o->kind == ACTOR_KIND_SPECTATOR) continue;
        const VECTOR4 p = Floor(o);
        if (std::hypot(p.x - at.x, p.z - at.z) > 3.0f * kContactSearch) continue;
        const int32_t toPerson = Math_Atan2ToAngle(p.x - at.x, p.z - at.z);
        const int32_t personFacing = Anm_GetActorFacing(o);
        for (const DUNK_CONTACT_ROW& r : g_present.contacts) {
            for (int32_t k = 0; k < 2; ++k) {
                if (!r.usable[k]) continue;
                // The way he would be moving at the contact against the direction of the person:
                // he must be heading for them, within 30 degrees.
                const int32_t way = Wrap16(facing + r.contactFacing[k] - toPerson);
                // Face to face at the contact: his facing then against the person's.
                const int32_t faces = Wrap16(facing + r.clipFacing[k] + 0x8000 - personFacing);
                if (way > kContactCone || way < -kContactCone || faces > kContactCone || faces < -kContactCone) continue;
                // The contact point, stored relative to the clip's start, turned by his facing and
                // scaled to his size.
                const float x = at.x + (r.contact[k].x * c + r.contact[k].z * s) * scale;
                const float z = at.z + (-r.contact[k].x * s + r.contact[k].z * c) * scale;
                const float dx = at.x - x, dz = at.z - z, len = std::hypot(dx, dz);
                // For a contact 91.44 cm straight ahead the point becomes 81.28, and with a reach
                // of 30.48 a person 50.8 to 111.76 cm ahead on that line can be met. A contact at
                // his own feet has no direction and is left where it is.
                const float px = len > 0.0f ? x + dx / len * kContactAhead : x, pz = len > 0.0f ? z + dz / len * kContactAhead : z;
                const float d = std::hypot(p.x - px, p.z - pz);
                if (d <= kContactReach && d < bestDistance) {
                    bestDistance = d;
                    bestRow = &r;
                    bestSide = k;
                }
            }
        }
    }
    if (bestRow == nullptr) return 0;
    // The landing's lock gives way to the contact.
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
    return Begin(actor, &DUNK_PRESENT_CONTACT_MOVE, bestRow->clips[bestSide], bestRow->speed, 0.2f, 0);
}

int32_t DunkCon_IsInContactMove(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->moveState != nullptr && actor->moveState->current == &DUNK_PRESENT_CONTACT_MOVE ? 1 : 0;
}

// ---- The group clips ----

namespace {

// The rows of the kind and variant: one run of the table.
const SCENE_ROW* GroupRows(int32_t kind, int32_t variant, int32_t* count)
{
    Build();
    int32_t first = -1, n = 0;
    for (int32_t i = 0; i < DUNK_GROUP_ROWS; ++i) {
        const GROUP_SHAPE& g = kGroupShapes[g_present.groupShape[i]];
        if (g.kind != kind || (variant >= 0 && g.variant != variant)) continue;
        if (first < 0) first = i;
        ++n;
    }
    *count = n;
    return first >= 0 ? &g_present.groupRows[first] : nullptr;
}

// The shift along one axis that brings [lo, hi] within [-limit, limit], the smallest there is.
float ShiftWithin(float lo, float hi, float limit)
{
    if (lo < -limit) return -limit - lo;
    // With a limit of 100, a span of 20 to 130 shifts by -30. A span of -90 to 130 is too wide to
    // fit: the shift stops at -10, where the low end meets its limit, and the high end stays
    // outside.
    if (hi > limit) return std::fmax(limit - hi, -limit - lo);
    return 0.0f;
}

// The whole scene moves in from beyond the arena's edge, far enough for every role to stand within
// reach of the lines.
void BringWithinReach(SCENE* clip)
{
    float x0 = FLT_MAX, x1 = -FLT_MAX, z0 = FLT_MAX, z1 = -FLT_MAX;
    for (int32_t i = 0; i < clip->count; ++i) {
        VECTOR4 p{};
        GroupScene_RoleTarget(clip, i, &p, nullptr);
        x0 = std::fmin(x0, p.x);
        x1 = std::fmax(x1, p.x);
        z0 = std::fmin(z0, p.z);
        z1 = std::fmax(z1, p.z);
    }
    clip->stage.x += ShiftWithin(x0, x1, GAME_COURT_HALF_WIDTH + kGroupReach);
    clip->stage.z += ShiftWithin(z0, z1, GAME_COURT_HALF_LENGTH + kGroupReach);
}

}  // namespace

const SCENE_ROW* DunkCon_GetGroupRows(int32_t kind, int32_t* count)
{
    int32_t n = 0;
    const SCENE_ROW* rows = GroupRows(kind, -1, &n);
    if (count != nullptr) *count = n;
    return rows;
}

// Cast[0] is the announcer and the others follow in role order. Returns the chosen scene's cost,
// lower being better, or SCENE_NONE when the cast does not fit; out is written only on success.
float DunkCon_ChooseGroupClip(int32_t kind, COURT_ACTOR* const* cast, int32_t count, int32_t variant, SCENE* out)
{
    if (cast == nullptr || out == nullptr || count < 2 || count > SCENE_ROLES) return SCENE_NONE;
    int32_t n = 0;
    // The variant counts for the hand-over alone. The rows passed on cover the cast with or
    // without the ball and in or out of the row, and the roles' flags sort out which applies.
    const SCENE_ROW* rows = GroupRows(kind, kind == DUNK_GROUP_HAND_OVER ? variant : -1, &n);
    if (rows == nullptr) return SCENE_NONE;
    COURT_ACTOR* partners[SCENE_ROLES - 1] = {};
    // Places beyond the cast stay null.
    for (int32_t i = 1; i < count; ++i) partners[i - 1] = cast[i];
    SCENE chosen{};
    if (!(GroupScene_TryStartWithPartner(cast[0], partners[0], partners[1], partners[2], nullptr, rows, n, &chosen, count) <
          SCENE_NONE))
        return SCENE_NONE;
    BringWithinReach(&chosen);
    *out = chosen;
    // Costed after the shift, since moving the stage changes how far each of them has to go.
    return GroupScene_Cost(&chosen, chosen.row->costA, chosen.row->costB);
}

// Where a role has to stand and face for the scene to begin. The facing includes the root's angle
// in his own clip at the sync time, as a clip need not start facing along the role's heading.
void DunkCon_GetGroupStart(const SCENE* clip, int32_t role, VECTOR4* spot, int32_t* facing)
{
    int32_t heading = 0;
    GroupScene_RoleTarget(clip, role, spot, &heading);
    const ANM_CLIP* first = clip->set != nullptr && role >= 0 && static_cast<uint32_t>(role) < clip->set->count
                                ? Anm_ClipSetClip(clip->set, static_cast<uint32_t>(role))
                                : nullptr;
    if (first != nullptr) heading += GroupScene_ClipRootAngle(first, clip->syncTime);
    if (facing != nullptr) *facing = Wrap16(heading);
}

void DunkCon_ForEachGroupClip(void (*visit)(void* user, const char* name, int32_t kind, int32_t roles, int32_t ballRole),
                              void* user)
{
    for (const GROUP_SHAPE& g : kGroupShapes) visit(user, g.name, g.kind, g.roles, g.holder);
}
