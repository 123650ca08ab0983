// The constant drill table: one descriptor a drill, with the shared start tables.
#include <cstddef>

#include "basketball/code/ai/drill_local.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/drillgames.h"

namespace {

// Spots are in centimetres with the attacked basket towards +z, so a larger z is nearer that
// basket and a negative z lies in the other half.
constexpr VECTOR4 kDeep[] = {DRILL_SPOT(0.0f, 426.72f)};
constexpr VECTOR4 kTop[] = {DRILL_SPOT(0.0f, 609.6f)};
constexpr VECTOR4 kBasket[] = {DRILL_SPOT(0.0f, 1158.24f)};
constexpr VECTOR4 kFreeThrowLine[] = {DRILL_SPOT(0.0f, 853.44f)};
constexpr VECTOR4 kBaseline[] = {DRILL_SPOT(0.0f, 1280.16f)};
constexpr VECTOR4 kUnderBasket[] = {DRILL_SPOT(304.8f, 1280.16f)};
// Drill 0 restarts full court: the attackers in their back court, the defenders at home.
constexpr VECTOR4 kThreeBack[] = {DRILL_SPOT(0.0f, -853.44f), DRILL_SPOT(-457.2f, -609.6f), DRILL_SPOT(457.2f, -609.6f)};
constexpr VECTOR4 kThreeHome[] = {DRILL_SPOT(0.0f, 609.6f), DRILL_SPOT(-304.8f, 853.44f), DRILL_SPOT(304.8f, 853.44f)};
// Three choices for a single player, not places for three: the table below gives it as one spot in
// three sets.
constexpr VECTOR4 kWeighted[] = {DRILL_SPOT(0.0f, 304.8f), DRILL_SPOT(-457.2f, 304.8f), DRILL_SPOT(457.2f, 304.8f)};
// Serves two drills from opposite sides: the pair are the two players of the first size in drill
// 9, but of the second size in drill 11.
constexpr VECTOR4 kWings[] = {DRILL_SPOT(-457.2f, 853.44f), DRILL_SPOT(457.2f, 853.44f)};
constexpr VECTOR4 kLaneRunner[] = {DRILL_SPOT(0.0f, -1066.8f)};
// Three defenders in single file on the centre line, 762 apart and listed from the far end. The
// runner's start at -1066.8 is 304.8 short of the nearest.
constexpr VECTOR4 kLaneLine[] = {DRILL_SPOT(0.0f, 762.0f), DRILL_SPOT(0.0f, 0.0f), DRILL_SPOT(0.0f, -762.0f)};
// Read in twos: a pair in the middle, one on the right and one on the left, with the two players
// 304.8 apart in each. The order matters, because moving one entry would split the pairs.
constexpr VECTOR4 kPostPairs[] = {DRILL_SPOT(0.0f, 548.64f),    DRILL_SPOT(0.0f, 853.44f),   DRILL_SPOT(762.0f, 1158.24f),
                                  DRILL_SPOT(457.2f, 1158.24f), DRILL_SPOT(-762.0f, 1158.24f), DRILL_SPOT(-457.2f, 1158.24f)};
constexpr VECTOR4 kCutters[] = {DRILL_SPOT(-457.2f, 914.4f), DRILL_SPOT(0.0f, 853.44f), DRILL_SPOT(457.2f, 914.4f)};
// The ten players of drill 34 come from this table and kPress, both mirrored about the centre
// line. Here everyone starts in the half away from the attacked basket.
constexpr VECTOR4 kPressBreak[] = {DRILL_SPOT(-457.2f, -914.4f), DRILL_SPOT(-457.2f, -792.48f), DRILL_SPOT(0.0f, -853.44f),
                                   DRILL_SPOT(457.2f, -792.48f), DRILL_SPOT(457.2f, -914.4f)};
// The courses start behind the start baseline.
constexpr VECTOR4 kLineStart[] = {DRILL_SPOT(0.0f, -1493.52f)};
constexpr VECTOR4 kDribbleStart[] = {DRILL_SPOT(-502.92f, -1493.52f)};
constexpr VECTOR4 kPress[] = {DRILL_SPOT(-457.2f, -213.36f), DRILL_SPOT(-457.2f, -640.08f), DRILL_SPOT(0.0f, -640.08f),
                              DRILL_SPOT(457.2f, -640.08f), DRILL_SPOT(457.2f, -213.36f)};

// Takes n spots to a set and v sets, so n times v has to equal the array's length: kPostPairs has
// 6 spots for 2 and 3. The table keeps only a pointer, which works because the arrays have static
// storage.
constexpr START_POSITIONS Table(const VECTOR4* p, int32_t n, int32_t v) { return START_POSITIONS{n, v, {0, 0}, p}; }

constexpr START_POSITIONS tDeep = Table(kDeep, 1, 1);
constexpr START_POSITIONS tTop = Table(kTop, 1, 1);
constexpr START_POSITIONS tBasket = Table(kBasket, 1, 1);
constexpr START_POSITIONS tFreeThrowLine = Table(kFreeThrowLine, 1, 1);
constexpr START_POSITIONS tBaseline = Table(kBaseline, 1, 1);
constexpr START_POSITIONS tUnderBasket = Table(kUnderBasket, 1, 1);
constexpr START_POSITIONS tThreeBack = Table(kThreeBack, 3, 1);
constexpr START_POSITIONS tThreeHome = Table(kThreeHome, 3, 1);
// One spot in three sets; 3 and 1 would describe three players starting together instead.
constexpr START_POSITIONS tWeighted = Table(kWeighted, 1, 3);
constexpr START_POSITIONS tWings = Table(kWings, 2, 1);
constexpr START_POSITIONS tLaneRunner = Table(kLaneRunner, 1, 1);
constexpr START_POSITIONS tLaneLine = Table(kLaneLine, 3, 1);
// Two spots in each of three sets, using up the six entries of kPostPairs.
constexpr START_POSITIONS tPostPairs = Table(kPostPairs, 2, 3);
constexpr START_POSITIONS tCutters = Table(kCutters, 3, 1);
constexpr START_POSITIONS tPressBreak = Table(kPressBreak, 5, 1);
constexpr START_POSITIONS tPress = Table(kPress, 5, 1);
constexpr START_POSITIONS tLineStart = Table(kLineStart, 1, 1);
constexpr START_POSITIONS tDribbleStart = Table(kDribbleStart, 1, 1);

// The challenge drills start their own run-time; those with start tables of their own give them
// through their hooks.
//                          kind roles check sizes  slot start          first-team     second-team     stop   flags        flags2
constexpr DRILL_DESC d0 = {2, 0, 0, 3, 3, 0, Drill0_Start, &tThreeBack, &tThreeHome, 0, 0, 0x00014c00u, 0};
// Null start tables mean the descriptor itself names no spots; the two knockout balls and the line
// are the business of the drill's own start function.
constexpr DRILL_DESC d1 = {4, 0, 1, 5, 0, 0, Drill1_Start, nullptr, nullptr, 0, 0, 0x00024090u, 0};
// The second size is 0 although a second-team table is given, so the presence of a table does not
// tell whether that side has players; the sizes do.
constexpr DRILL_DESC d2 = {4, 0, 1, 1, 0, 0, Drill2_Start, &tDeep, &tTop, 1, 0, 0x00000020u, 0};
constexpr DRILL_DESC d3 = {4, 0, 1, 1, 0, 0, ShortRange_Start, nullptr, nullptr, 1, 0, 0x48406000u, 0};
constexpr DRILL_DESC d4 = {4, 0, 1, 2, 0, 0, MediumRange_Start, nullptr, nullptr, 1, 0, 0x48406000u, 0x10};
constexpr DRILL_DESC d5 = {4, 0, 1, 3, 0, 0, ThreePointer_Start, nullptr, nullptr, 0, 0, 0x405c6080u, 0x10};
constexpr DRILL_DESC d6 = {4, 0, 1, 1, 1, 0, Drill6_Start, &tWeighted, &tBaseline, 3, 0, 0x00000040u, 0};
constexpr DRILL_DESC d7 = {4, 0, 0, 1, 0, 0, LineCourse_Start, &tLineStart, nullptr, 0, 0, 0x40786080u, 0};
constexpr DRILL_DESC d8 = {4, 0, 0, 1, 0, 0, DribbleCourse_Start, &tDribbleStart, nullptr, 0, 0, 0x40607000u, 0};
constexpr DRILL_DESC d9 = {4, 0, 1, 2, 1, 0, Drill9_Start, &tWings, &tTop, 1, 0, 0x00802080u, 0};
constexpr DRILL_DESC d10 = {4, 0, 1, 2, 1, 0, Passing_Start, nullptr, nullptr, 4, 0, 0x40446080u, 0};
// With 1 in the roles column the tables change sides: the first-team table has as many spots as
// the second size. Here the sizes are 1 and 2, while tWings holds two spots and tTop one. Drills
// 15, 20 and 23 follow the same pattern, so a new entry with roles 1 must have its tables swapped
// too.
constexpr DRILL_DESC d11 = {4, 1, 1, 1, 2, 0, Drill11_Start, &tWings, &tTop, 2, 0, 0x00000000u, 0};
constexpr DRILL_DESC d12 = {4, 0, 1, 1, 1, 0, Drill12_Start, &tDeep, &tBasket, 3, 0, 0x02000000u, 0};
constexpr DRILL_DESC d13 = {4, 0, 1, 1, 0, 0, AttackBasket_Start, nullptr, nullptr, 1, 0, 0x40406000u, 0};
constexpr DRILL_DESC d14 = {4, 0, 0, 1, 3, 0, Drill14_Start, &tLaneRunner, &tLaneLine, 6, 0, 0x03081000u, 0};
constexpr DRILL_DESC d15 = {4, 1, 1, 1, 1, 0, Drill15_Start, &tDeep, &tTop, 0, 3, 0x00100040u, 0};
constexpr DRILL_DESC d16 = {4, 1, 1, 1, 4, 0, ChallengeShot_Start, nullptr, nullptr, 0, 3, 0x505c60c0u, 0};
constexpr DRILL_DESC d17 = {4, 0, 1, 1, 1, 0, Drill17_Start, &tDeep, &tTop, 3, 0, 0x00100000u, 0};
// Roles is 0 here, so the two-spot tPostPairs goes with the first size of 2. Drill 20 uses the
// same two tables with sizes 1 and 2 and roles 1.
constexpr DRILL_DESC d18 = {4, 0, 1, 2, 1, 1, Drill18_Start, &tPostPairs, &tBasket, 3, 0, 0x00840000u, 0};
constexpr DRILL_DESC d19 = {4, 0, 1, 2, 1, 1, PostOffense_Start, nullptr, nullptr, 3, 0, 0x405c6080u, 0};
constexpr DRILL_DESC d20 = {4, 1, 1, 1, 2, 0, Drill20_Start, &tPostPairs, &tBasket, 0, 3, 0x00100040u, 0};
constexpr DRILL_DESC d21 = {4, 1, 1, 1, 2, 0, PostDefense_Start, nullptr, nullptr, 0, 3, 0x405c60c0u, 0};
constexpr DRILL_DESC d22 = {4, 0, 1, 2, 1, 1, Drill22_Start, &tPostPairs, &tBasket, 5, 0, 0x00082008u, 0};
constexpr DRILL_DESC d23 = {4, 1, 1, 1, 2, 0, Drill23_Start, &tPostPairs, &tBasket, 0, 5, 0x00000008u, 0};
constexpr DRILL_DESC d24 = {4, 0, 1, 2, 1, 0, GrabRebound_Start, nullptr, nullptr, 5, 0, 0x604c6088u, 0x20};
constexpr DRILL_DESC d25 = {4, 1, 0, 1, 1, 0, DenyPosition_Start, nullptr, nullptr, 0, 0, 0x40446080u, 0};
constexpr DRILL_DESC d26 = {4, 0, 1, 1, 0, 0, Drill26_Start, &tFreeThrowLine, &tTop, 0, 0, 0x00000200u, 0};
constexpr DRILL_DESC d27 = {4, 0, 1, 1, 0, 0, FreeThrow_Start, nullptr, nullptr, 0, 0, 0x40406080u, 0};
constexpr DRILL_DESC d29 = {4, 1, 1, 1, 3, 0, Steal_Start, nullptr, nullptr, 0, 4, 0x40446080u, 0};
// Drills 30 to 32 have neither a start function nor start tables, so whoever uses a descriptor
// must test these pointers first.
constexpr DRILL_DESC d30 = {2, 0, 1, 3, 3, 0, nullptr, nullptr, nullptr, 0, 0, 0x00000100u, 0};
constexpr DRILL_DESC d31 = {4, 0, 0, 5, 5, 0, nullptr, nullptr, nullptr, 0, 0, 0x00000100u, 0};
constexpr DRILL_DESC d32 = {5, 0, 1, 3, 0, 0, nullptr, nullptr, nullptr, 0, 0, 0x00000100u, 0};
constexpr DRILL_DESC d33 = {4, 0, 0, 3, 1, 0, Drill33_Start, &tCutters, &tUnderBasket, 3, 0, 0x407c6080u, 0};
constexpr DRILL_DESC d34 = {4, 0, 0, 5, 5, 0, Drill34_Start, &tPressBreak, &tPress, 3, 0, 0x00004100u, 0x3};
// Both sides have five players but no start tables. The slot value of 2 occurs in this entry only.
constexpr DRILL_DESC d35 = {4, 0, 0, 5, 5, 2, Drill35_Start, nullptr, nullptr, 0, 2, 0x00004100u, 0x5};
constexpr DRILL_DESC d36 = {4, 0, 1, 1, 0, 0, Drill36_Start, &tDeep, &tTop, 0, 0, 0x40586080u, 0x8};

// The position in the list is the drill number. There is no drill 28, and its null entry keeps
// drill 29 and those after it in place; leaving it out would hand each of them the next drill's
// descriptor.
constexpr const DRILL_DESC* kDrillTable[DRILL_COUNT] = {
    &d0,  &d1,  &d2,  &d3,  &d4,  &d5,  &d6,  &d7,  &d8,  &d9,  &d10, &d11, &d12, &d13, &d14, &d15, &d16, &d17, &d18,
    &d19, &d20, &d21, &d22, &d23, &d24, &d25, &d26, &d27, nullptr, &d29, &d30, &d31, &d32, &d33, &d34, &d35, &d36,
};
static_assert(sizeof(kDrillTable) / sizeof(kDrillTable[0]) == DRILL_COUNT);

}  // namespace

// Null has two meanings: the index is out of range, or it is 28, which is in range but has no
// drill. Callers must therefore test the result even for an index they know to be in range.
const DRILL_DESC* Drill_GetDesc(int32_t index)
{
    if (index < 0 || index >= DRILL_COUNT) return nullptr;
    return kDrillTable[index];
}
