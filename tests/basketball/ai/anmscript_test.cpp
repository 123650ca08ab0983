// The interpreter and its steering instructions, one instruction at a time on a player's real
// channels, with banks from the script assembler and clips from the clip writer.
#include "basketball/code/basket.h"
#include "basketball/code/ai/anmscript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmscriptop.h"
#include "basketball/code/ai/anmsteer.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
#include "tests/common/animation/clip_fixture.h"
#include "tools/anim/clipwriter.h"
#include "tools/anim/scriptasm.h"

namespace {

// Two identical frames with no turn or offset, so a pose adds nothing to the positions a test
// computes. ANM_CLIP_NO_ROOT_ANGLE is set on top of the caller's flags, and the tokens give the
// jump instructions a moment in the clip to look up.
CLIP_WRITER_CLIP StillClip(float duration, uint32_t flags, std::vector<CLIP_WRITER_TOKEN> tokens = {})
{
    CLIP_WRITER_CLIP c;
    c.frames = 2;
    c.duration = duration;
    c.flags = flags | ANM_CLIP_NO_ROOT_ANGLE;
    c.entries.resize(ANM_PLAYER_TRANSFORMS);
    for (CLIP_WRITER_ENTRY& e : c.entries) {
        e.rotations.assign(2, {1.0f, 0.0f, 0.0f, 0.0f});
        e.translations.assign(2, {0.0f, 0.0f, 0.0f});
    }
    c.root.resize(2);
    c.tokens = std::move(tokens);
    return c;
}

// Counts the calls of the move's callback. It is a global because MOVE_DESCRIPTOR takes a plain
// function pointer, which cannot carry the fixture; SetUp sets it back to zero for each test.
int32_t g_animOvers = 0;
void CountAnimOver(COURT_ACTOR*) { ++g_animOvers; }

// Builds one player by hand from the parts in p and runs single instructions on its channels. The
// bank, the channels and the catalogue are shared by the whole process, so SetUp and TearDown both
// reset state, or one test would see what another left.
class AnmScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        TimerRoot_Clear();
        AniScript_ResetRimParameters();
        g_animOvers = 0;
        p.record.actor.kind = ACTOR_KIND_PLAYER;
        p.record.actor.scale = 1.0f;
        p.record.player.slot = 0;
        Anm_InitInstance(&p.instance);
        p.record.actor.instance = &p.instance;
        p.record.actor.motion = &p.motion;
        p.record.actor.moveState = &p.moveState;
        p.record.actor.contact = &p.contact;
        p.record.actor.control = &p.control;
        p.record.actor.jointMatrices = p.joints;
        p.motion.current.position.w = 1.0f;
        // END compares a channel's startMove with this pointer, so the tests that count callbacks
        // depend on it.
        p.moveState.current = &move;
        Anm_InitChannels();
    }
    void TearDown() override
    {
        Anm_UseScriptBank(nullptr, 0);
        Anm_InitChannels();
        // The instance points at the clip a test wrote, and that clip is a local of the test, so
        // the row must not keep it for the next one. Only row 5 is cleared here; a test that fills
        // another row empties it itself.
        Anm_SetCatalogueRow(5, nullptr, 0);
        StandIn_Reset();
    }
    COURT_ACTOR* Actor() { return &p.record.actor; }
    ANIM_CHANNEL* Channel(int32_t n) { return Anm_GetPlayerChannel(Actor(), n); }
    // Assembles the bank and points channel n at the script `name`.
    void Load(const std::string& text)
    {
        ASSERT_TRUE(ScriptAsm_Assemble(text, &bank)) << bank.error;
        ASSERT_TRUE(Anm_UseScriptBank(bank.bank.data(), static_cast<uint32_t>(bank.bank.size())));
    }
    // Sets only the script pointer. Registers, flags and the root record keep what earlier
    // instructions left, so a test can run several cases in a row. A name the bank lacks leaves
    // the channel as it was.
    void Point(int32_t n, const std::string& name)
    {
        for (const SCRIPT_ASM_ENTRY& e : bank.entries)
            if (e.name == name) Channel(n)->script = reinterpret_cast<const uint32_t*>(Anm_GetScriptArea() + e.offset);
    }
    // The channel's place in bytes from the start of the script area, the same measure as the
    // assembler's entry offsets. It means something only while the script points into that area,
    // not when it is null or points at a local array. The cast is needed because the channel
    // lookup takes a non-const actor.
    uint32_t Offset(int32_t n) const
    {
        return static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(Anm_GetPlayerChannel(const_cast<AnmScript*>(this)->Actor(), n)->script) -
                                     Anm_GetScriptArea());
    }
    // Finds script names only, not the labels inside a script. An unknown name gives a value that
    // matches no real offset, so the comparison fails instead of passing by chance.
    uint32_t Label(const std::string& name) const
    {
        for (const SCRIPT_ASM_ENTRY& e : bank.entries)
            if (e.name == name) return e.offset;
        return 0xFFFFFFFFu;
    }
    void Run(int32_t n) { Anm_RunScriptOp(Actor(), Channel(n)); }

    struct PARTS {
        PLAYER_ACTOR record{};
        ANM_INSTANCE instance{};
        MOTION_RECORD motion{};
        MOVE_STATE moveState{};
        CONTACT_RECORD contact{};
        CONTROL_RECORD control{};
        MATRIX4 joints[ACTOR_JOINT_COUNT]{};
    } p;
    // The callback here is called when a script ends on a channel that this very descriptor
    // started.
    MOVE_DESCRIPTOR move{0x01u << MOVE_KIND_SHIFT, nullptr, nullptr, CountAnimOver, nullptr};
    SCRIPT_ASM_RESULT bank;
};

}  // namespace

TEST_F(AnmScript, AVelocityInstructionWithoutARootRecordPassesOverItsOperands)
{
    const uint32_t one = 0x3F800000u;
    // An instruction is two words followed by its operands, and the first word carries the operand
    // count. Three operands make five words, hence the 20 bytes expected below.
    const uint32_t words[] = {AniScript_OpWord(ANISCRIPT_SET_FLIGHT_VELOCITY, 3), 0, one, one, one, 0};
    ANIM_CHANNEL* ch = Channel(2);
    ASSERT_EQ(ch->rootRecord, nullptr);
    ch->script = words;
    ANIM_CHANNEL before;
    std::memcpy(&before, ch, sizeof(before));
    Run(2);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(ch->script) - reinterpret_cast<const uint8_t*>(words), 20);
    // The script pointer is meant to move, so it is put back before the comparison; any other
    // changed byte of the channel then shows.
    ch->script = words;
    EXPECT_EQ(std::memcmp(&before, ch, sizeof(before)), 0) << "nothing else changed";
    // An opcode past the table is passed over the same way; a null script does nothing.
    const uint32_t bad[] = {AniScript_OpWord(200, 2), 0, 7, 7};
    // Two header words and two operands: the script must end up four words on, though the opcode
    // has no handler.
    ch->script = bad;
    Run(2);
    EXPECT_EQ(ch->script, bad + 4);
    ch->script = nullptr;
    Run(2);
    EXPECT_EQ(ch->script, nullptr);
}

TEST_F(AnmScript, RegisterBranchesCallsAndReturns)
{
    // Each jump target opens a script of its own, because Label can look up scripts but not the
    // labels yes and sub.
    Load("script dunk_1_1\n"
         " BRANCH_ON_REGISTER +0xA0004 @yes, 5\n"  // int register 2: greater or equal
         " NOP\n"
         "script dunk_2_1\n"
         "yes:\n CALL @sub\n"
         " END +0x1\n"
         "script dunk_3_1\n"
         "sub:\n RETURN\n");
    ANIM_CHANNEL* ch = Channel(0);
    // The limit is 5, so 5 and 6 jump and 4 does not. A branch not taken steps over two header
    // words and two operands, 16 bytes.
    for (const auto& [value, jumps] : std::initializer_list<std::pair<int32_t, bool>>{{5, true}, {6, true}, {4, false}}) {
        ch->intRegisters[2] = value;
        Point(0, "dunk_1_1");
        Run(0);
        EXPECT_EQ(Offset(0), jumps ? Label("dunk_2_1") : Label("dunk_1_1") + 16) << value;
    }
    Point(0, "dunk_2_1");
    Run(0);
    EXPECT_EQ(Offset(0), Label("dunk_3_1"));
    // CALL has one operand, so the return place is 12 bytes past its start. Returning also uses up
    // the pending call, which the next case relies on.
    Run(0);
    EXPECT_EQ(Offset(0), Label("dunk_2_1") + 12) << "back after the call";
    Point(0, "dunk_3_1");
    Run(0);
    EXPECT_EQ(Offset(0), Label("dunk_3_1") + 8) << "no pending call: on";
}

TEST_F(AnmScript, HaltHoldsTheChannelOnItself)
{
    Load("script dunk_1_1\n HALT\n END\n");
    Point(0, "dunk_1_1");
    // Repeated, since a halt that held only once would pass on the first run and move on to END at
    // the second.
    for (int32_t i = 0; i < 3; ++i) {
        Run(0);
        EXPECT_EQ(Offset(0), Label("dunk_1_1"));
        EXPECT_EQ(Channel(0)->waitFrames, 1);
        EXPECT_EQ(Channel(0)->stepRemaining, 0.0f);
    }
}

TEST_F(AnmScript, EndHaltsItsChannelOrAllAndTellsOnlyTheMoveThatStartedIt)
{
    Load("script dunk_1_1\n END\n");
    for (int32_t n = 0; n < 4; ++n) {
        Point(n, "dunk_1_1");
        Channel(n)->startMove = &move;
    }
    Run(1);
    EXPECT_EQ(Channel(1)->script, nullptr);
    EXPECT_NE(Channel(1)->stateFlags & ANIM_STATE_HALTED, 0u);
    EXPECT_NE(Channel(0)->script, nullptr) << "channel 1 ends alone";
    EXPECT_EQ(g_animOvers, 1);
    // END on channel 0 clears all four channels but calls the move back once, not once for each
    // channel it stops: the count goes from 1 to 2.
    Run(0);
    for (int32_t n = 0; n < 4; ++n) EXPECT_EQ(Channel(n)->script, nullptr) << n;
    EXPECT_EQ(g_animOvers, 2);
    // An exact copy with the same callback, so only its address differs. The count staying at 2
    // shows that the moves are compared by identity, not by content.
    MOVE_DESCRIPTOR other = move;
    Point(0, "dunk_1_1");
    Channel(0)->startMove = &other;  // the move that started it is gone
    Run(0);
    EXPECT_EQ(g_animOvers, 2);
    EXPECT_EQ(Channel(0)->script, nullptr);
}

TEST_F(AnmScript, PlayStartsWithinTheClip)
{
    CLIP_MEMORY plain(ClipWriter_Write(StillClip(1.5f, 0)));
    CLIP_MEMORY cyclic(ClipWriter_Write(StillClip(1.5f, ANM_CLIP_LOOPING)));
    Load("script dunk_1_1\n PLAY 0.0, 10.0, 5\n");
    // The script asks for a start at 10 seconds in a clip of 1.5. The plain clip is held a sixth
    // of a second before its end, at about 1.333, while the looping one may start at its full
    // length.
    for (const auto& [clip, start] :
         std::initializer_list<std::pair<CLIP_MEMORY*, float>>{{&plain, 1.5f - 1.0f / 6.0f}, {&cyclic, 1.5f}}) {
        Anm_SetCatalogueRow(5, clip->Loaded(), 0);
        Point(0, "dunk_1_1");
        Run(0);
        ANIM_CHANNEL* ch = Channel(0);
        EXPECT_EQ(ch->clipRow, 5);
        EXPECT_NEAR(ch->time, start, 1e-5f);
        EXPECT_EQ(p.instance.slotA->clip, clip->Clip());
        EXPECT_NE(ch->stateFlags & ANIM_STATE_BLEND_IN, 0u);
    }
}

TEST_F(AnmScript, TurnSetsTheMoveHeadingFromTheFacing)
{
    Load("script dunk_1_1\n TURN 90\n TURN +0x800 -45\n");
    Point(0, "dunk_1_1");
    // 7 is an arbitrary mark that shows whether TURN touches the facing.
    PlayerMotion_SetFacingHeading(Actor(), 7);
    Run(0);
    // A full circle is 65536 units, so 90 degrees are 16384 and 45 degrees are 8192. A negative
    // turn is stored wrapped, as 57344.
    EXPECT_EQ(PlayerMotion_GetWantedHeading(Actor()), 16384);
    EXPECT_EQ(PlayerMotion_GetFacingHeading(Actor()), 7) << "the target heading only with 0x1";
    Run(0);
    EXPECT_EQ(Channel(0)->rootRecord->pendingTurn, 1);
    EXPECT_EQ(Channel(0)->rootRecord->pendingTurnAngle, 65536 - 8192);
}

TEST_F(AnmScript, FlightTimeIsTheLandingRootOfTheRise)
{
    ANIM_CHANNEL* ch = Channel(0);
    ch->rootRecord->velocityY = 20.0f;
    // Height over time is v * t - h * t * t with h the half gravity, which is back at zero when t
    // = v / h. The second check uses a plain number, so a change to the constant is noticed too.
    EXPECT_NEAR(AniScript_FlightTime(Actor(), ch), 20.0f / ANISCRIPT_HALF_GRAVITY, 1e-4f);
    EXPECT_NEAR(AniScript_FlightTime(Actor(), ch), 1.2543f, 1e-4f);
    ch->rootRecord->velocityY = 1.0f;
    ch->rootRecord->heightOffset = -1000.0f;  // never comes down that far
    EXPECT_EQ(AniScript_FlightTime(Actor(), ch), 1.0f);
    ch->rootRecord->velocityY = NAN;
    EXPECT_TRUE(std::isfinite(AniScript_FlightTime(Actor(), ch)));
    EXPECT_EQ(AniScript_FlightTime(Actor(), Channel(2)), 0.1f) << "no root record";
}

TEST_F(AnmScript, RiseVelocityStartsTheFlightOnlyWhenItRises)
{
    Load("script dunk_1_1\n SET_FLIGHT_VELOCITY 1.0, 0.0, 2.0\n SET_RISE_VELOCITY 10.0\n");
    Point(0, "dunk_1_1");
    Run(0);
    ANIM_CHANNEL* ch = Channel(0);
    EXPECT_EQ(ch->rootRecord->velocityX, 1.0f);
    // The third operand pair's middle value is the rise. At 0 the velocities are stored but no
    // flight begins; the next instruction supplies 10, which sets the airborne bit, the duration
    // and a clock at zero.
    EXPECT_EQ(ch->modeFlags & ANIM_MODE_AIRBORNE, 0u) << "vy 0: not airborne";
    Run(0);
    EXPECT_NE(ch->modeFlags & ANIM_MODE_AIRBORNE, 0u);
    EXPECT_NEAR(ch->rootRecord->airborneDuration, 10.0f / ANISCRIPT_HALF_GRAVITY, 1e-4f);
    EXPECT_EQ(ch->rootRecord->airborneClock, 0.0f);
}

TEST_F(AnmScript, JumpToRimFliesByTheDistanceToTheBasket)
{
    CLIP_MEMORY clip(ClipWriter_Write(StillClip(1.0f, 0, {{28, 0.5f, {}}})));
    Anm_SetCatalogueRow(5, clip.Loaded(), 0);
    Load("script dunk_1_1\n JUMP_TO_RIM +0x1 0.4, 0.5, 6.0, 0.0, 0.0, 28, 5, 5\n"
         "script dunk_2_1\n JUMP_TO_RIM +0x1 0.4, 0.5, 0.0, 0.0, 0.0, 99, 5, 5\n");
    struct CASE {
        const char* script;
        float feet;
        float flight;
    };
    // The flight time grows from 0.4 to 0.5 seconds over the first 6 feet: at 3 feet it is 0.4 +
    // 0.1 * 3 / 6 = 0.45, and from 6 feet on it stays at 0.5. The last case has a limit of 0 and a
    // token the clip does not hold.
    const CASE kCases[] = {{"dunk_1_1", 3.0f, 0.45f}, {"dunk_1_1", 6.0f, 0.5f}, {"dunk_1_1", 20.0f, 0.5f},
                           {"dunk_2_1", 3.0f, 0.5f}};  // no limit, no token: still a finite flight
    for (const CASE& k : kCases) {
        // Positions are in centimetres and the script's distances in feet, 30.48 cm each.
        p.motion.current.position.z = BASKET_Z - k.feet * 30.48f;
        Point(0, k.script);
        Run(0);
        const ANIM_ROOT_RECORD* r = Channel(0)->rootRecord;
        EXPECT_NEAR(r->airborneDuration, k.flight, 1e-5f) << k.script << " " << k.feet;
        EXPECT_TRUE(std::isfinite(r->velocityX) && std::isfinite(r->velocityY) && std::isfinite(r->velocityZ));
        EXPECT_NE(Channel(0)->modeFlags & ANIM_MODE_AIRBORNE, 0u);
    }
}

// Runs without the fixture, so it resets the shared rim parameters itself, before and after.
TEST(AnmSteer, ReleasePointDefaultsLieOnTheRimCircle)
{
    AniScript_ResetRimParameters();
    StandIn_Reset();
    VECTOR4 point{30.0f, 0.0f, BASKET_Z - 100.0f, 1.0f};
    AniScript_PointOnRim(&point, 1, ANISCRIPT_RIM_RELEASE);
    EXPECT_NEAR(std::hypot(point.x, point.z - BASKET_Z), 54.61f, 1e-3f);
    EXPECT_NEAR(point.y, Basket_GetRimMatrix(1)->m[3][1] - 12.7f, 1e-3f) << "below the rim frame";
    EXPECT_GT(point.x, 0.0f) << "the direction is kept";
    // The 2.0 is in inches and raises the point by 5.08 cm. Basket 0 stands at negative z, so this
    // also checks that the point stays on the side it came from.
    AniScript_SetRimParameters(ANISCRIPT_RIM_JUMP, 2.0f, 0.0f);
    VECTOR4 other{0.0f, 0.0f, -BASKET_Z + 80.0f, 1.0f};
    AniScript_PointOnRim(&other, 0, ANISCRIPT_RIM_JUMP);
    EXPECT_NEAR(other.z, -BASKET_Z + 24.13f, 1e-3f);
    EXPECT_NEAR(other.y, Basket_GetRimMatrix(0)->m[3][1] + 5.08f, 1e-3f);
    AniScript_ResetRimParameters();
}

TEST_F(AnmScript, SlideToBasketDistanceMovesAtMostTheTravel)
{
    Load("script dunk_1_1\n SLIDE_TO_BASKET_DISTANCE +0x10 6.0, 4.0, 0.5\n"
         "script dunk_2_1\n SLIDE_TO_BASKET_DISTANCE 6.0, 0.5\n");
    // 20 feet out with a goal of 6 leaves 14 feet to cover. The first script allows only half of
    // that, 7 feet or 213.36 cm; the second has no travel operand and covers all 14.
    p.motion.current.position.z = BASKET_Z - 20.0f * 30.48f;
    Point(0, "dunk_1_1");
    Run(0);
    const ANIM_ROOT_RECORD* r = Channel(0)->rootRecord;
    EXPECT_NEAR(r->slideZ, 0.5f * 14.0f * 30.48f, 1e-2f) << "(6 + 4) / 20 of the way";
    EXPECT_NEAR(r->slideX, 0.0f, 1e-4f);
    EXPECT_NEAR(r->slideDuration, 0.5f, 1e-6f);
    Point(0, "dunk_2_1");
    Run(0);
    EXPECT_NEAR(r->slideZ, 14.0f * 30.48f, 1e-2f) << "the default travel reaches it";
}

TEST_F(AnmScript, ModeAndUserBitsAndConditions)
{
    // With 0x1 the last operand of SET_MODE_BITS names the channel to change, here 1 instead of
    // the running one. User bits 0x12 less 0x2 leave 0x10, the bit the branch then tests.
    Load("script dunk_1_1\n SET_MODE_BITS +0x1 0x80000, 1\n SET_USER_BITS 0x12\n CLEAR_USER_BITS 0x2\n"
         " TEST_CALLBACK 0, 0, 0, 0, 0\n BRANCH_IF_USER_BITS @done, 0x10\n NOP\n"
         "script dunk_2_1\n done:\n NOP\n");
    Point(0, "dunk_1_1");
    for (int32_t i = 0; i < 5; ++i) Run(0);
    EXPECT_NE(Channel(1)->modeFlags & ANIM_MODE_FIRE_TOKENS, 0u) << "on channel 1";
    EXPECT_EQ(Channel(0)->modeFlags & ANIM_MODE_FIRE_TOKENS, 0u);
    EXPECT_EQ(Channel(0)->userBits, 0x10u);
    EXPECT_NE(Channel(0)->modeFlags & ANIM_MODE_CONDITION, 0u) << "expect 0 and slot 0 gives 0";
    EXPECT_EQ(Offset(0), Label("dunk_2_1"));
}

TEST_F(AnmScript, BranchOnAngleFromTheActorToTheBasket)
{
    Load("script dunk_1_1\n BRANCH_ON_ANGLE +0x202002 @near, -30.0, 30.0\n NOP\n"
         "script dunk_2_1\n near:\n NOP\n");
    struct CASE {
        int32_t facing;
        bool jumps;
    };
    // 30 degrees are about 5461 units, so 5000 to either side is inside the range and 6000 is
    // outside. The player stands at the origin, where facing 0 looks along the line to the basket.
    const CASE kCases[] = {{0, true}, {5000, true}, {-5000, true}, {6000, false}, {16384, false}};
    for (const CASE& k : kCases) {
        // Angles are kept in 16 bits, so -5000 goes in as 60536 and must still count as a small
        // turn to the other side.
        Anm_SetActorFacing(Actor(), static_cast<ANGLE16>(k.facing & 0xFFFF));
        Point(0, "dunk_1_1");
        Run(0);
        EXPECT_EQ(Offset(0), k.jumps ? Label("dunk_2_1") : Label("dunk_1_1") + 20) << k.facing;
    }
}

TEST_F(AnmScript, PlayRowsFollowTheHandBitsAndPlayToTimesASegment)
{
    CLIP_MEMORY a(ClipWriter_Write(StillClip(1.0f, 0)));
    CLIP_MEMORY b(ClipWriter_Write(StillClip(1.0f, 0)));
    Anm_SetCatalogueRow(5, a.Loaded(), 0);
    Anm_SetCatalogueRow(6, b.Loaded(), 0);
    Load("script dunk_1_1\n PLAY +0x400 0.0, 0.0, 5, 6\n PLAY_TO +0x4 0.5\n");
    // With 0x400 the two low move bits choose between the two rows. Only 0x1 alone gives the
    // second; both bits together give the first. That case comes last, so PLAY_TO below runs on
    // row 6.
    for (const auto& [hand, row] : std::initializer_list<std::pair<uint64_t, int32_t>>{{0x0, 5}, {0x2, 5}, {0x3, 5}, {0x1, 6}}) {
        p.moveState.moveFlags = hand;
        Point(0, "dunk_1_1");
        Run(0);
        EXPECT_EQ(Channel(0)->clipRow, row) << hand;
    }
    Run(0);
    ANIM_CHANNEL* ch = Channel(0);
    EXPECT_NE(ch->stateFlags & ANIM_STATE_SEGMENT, 0u);
    EXPECT_NEAR(ch->segmentDuration, 0.5f, 1e-6f) << "real time from 0 to 0.5";
    EXPECT_NEAR(ch->segmentEndTime, 0.5f, 1e-6f);
    EXPECT_EQ(ch->waitFrames, 1);
    // TearDown empties row 5 only, and clip b is about to go out of scope.
    Anm_SetCatalogueRow(6, nullptr, 0);
}

TEST_F(AnmScript, JumpToReleaseReachesThePointBelowTheRim)
{
    CLIP_MEMORY clip(ClipWriter_Write(StillClip(1.0f, 0, {{26, 0.4f, {}}})));
    Anm_SetCatalogueRow(5, clip.Loaded(), 0);
    Load("script dunk_1_1\n JUMP_TO_RELEASE +0x1 0.5, 0.5, 6.0, 26, 5, 5\n");
    // Farther out than the 6 foot limit, and both flight times are 0.5, so the duration is known
    // in advance.
    p.motion.current.position.z = BASKET_Z - 10.0f * 30.48f;
    Point(0, "dunk_1_1");
    Run(0);
    const ANIM_ROOT_RECORD* r = Channel(0)->rootRecord;
    const float L = r->airborneDuration;
    ASSERT_NEAR(L, 0.5f, 1e-6f);
    // Where the flight puts the hand (at the root of this still pose) after L seconds.
    const float x = p.motion.current.position.x + r->velocityX * L * 30.48f;
    // Velocities are in feet per second, so they are converted before being added to a position in
    // centimetres.
    const float z = p.motion.current.position.z + r->velocityZ * L * 30.48f;
    // The player starts at height 0, so the rise alone is the hand's height.
    const float y = (r->velocityY * L - ANISCRIPT_HALF_GRAVITY * L * L) * 30.48f;
    EXPECT_NEAR(std::hypot(x, z - BASKET_Z), 54.61f, 1e-2f);
    EXPECT_NEAR(y, Basket_GetRimMatrix(1)->m[3][1] - 12.7f, 1e-2f);
}

TEST_F(AnmScript, AScriptRunningOffTheAreaStops)
{
    // There is no END on purpose: after two instructions the script stands exactly at the end of
    // the area.
    Load("script dunk_1_1\n NOP\n SET_RATE 2.0\n");
    Point(0, "dunk_1_1");
    Run(0);
    Run(0);
    EXPECT_EQ(Channel(0)->rate, 2.0f);
    ASSERT_EQ(Offset(0), Anm_GetScriptAreaSize()) << "past the last instruction";
    // Nothing may be read from here, so the channel is stopped by clearing its script.
    Run(0);
    EXPECT_EQ(Channel(0)->script, nullptr);
}
