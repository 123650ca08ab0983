/*
 * Checks how a clip is chosen from the emotion and reaction tables and how the chosen clip then
 * runs as a move. The pick tests call the choosers on a single test actor with clips built in
 * memory; the move tests extend that fixture and go on to start, update and end moves; the last
 * tests use players of a running headless game. The tables are global, so the fixtures reset them
 * before and after each case, and a test writes its entries only after that reset. A chooser fills
 * an EMOTION_CHOICE, which is what the start functions take.
 */
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/emotionpick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/jumpballmove.h"
#include "basketball/code/ai/teamai.h"

#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "tests/support/director_probe.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/sideactor.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/camerafocus.h"
#include "basketball/code/fouls.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"

namespace {

// A neutral current move of a kind that the emotion tests do not count as theirs. Setting it marks
// the actor as not playing an emotion.
const MOVE_DESCRIPTOR kOtherMove = {0x22000000u, nullptr, nullptr, nullptr, nullptr};

// Clips from the clip builder: one second, optionally travelling along +z, with a ball-hand
// token or the seated-pose token.
class CLIP_BOX {
public:
    // The box owns the clip, so the returned pointer is good for as long as the box lives. A
    // handToken of 0 adds no token.
    const ANM_CLIP* Make(float forward = 0.0f, int32_t handToken = 0, uint32_t attribute = 0)
    {
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, 0.0f, forward);
        c.attribute = attribute;
        if (handToken != 0) c.tokens.push_back(CLIP_WRITER_TOKEN{handToken, 0.0f, {}});
        m_clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return m_clips.back()->Loaded();
    }

private:
    // Held through pointers so that a growing vector moves only the pointers; clips handed out
    // earlier stay where they are.
    std::vector<std::unique_ptr<CLIP_MEMORY>> m_clips;
};

// Builds an entry that qualifies for any player at any intensity, so a test has to state only the
// condition it is about. Both tag words are 0 unless given, which leaves the entry without a tag.
EMOTION_ENTRY Entry(const ANM_CLIP* normal, const ANM_CLIP* mirrored = nullptr, float weight = 1.0f,
                    uint32_t low = 0, uint32_t high = 0)
{
    EMOTION_ENTRY e{};
    e.ref = CLIP_REF{normal, mirrored, CLIP_REF_CLIP};
    e.tagsLow = low;
    e.tagsHigh = high;
    e.intensityMask = EMOTION_ALWAYS;
    e.weight = weight;
    // A negative end means that the entry sets no end time.
    e.end = -1.0f;
    e.playerHash = EMOTION_ANY_PLAYER;
    return e;
}

class EmotionPick : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // Fixes the frame step, so updates do not depend on what an earlier case left.
        SetFrameTime(0.1f);
        Emotion_ResetTables();
        // The pick walks every actor: none left over from an earlier case.
        Actor_ClearAllActors();
        Actor_CreateReferees(0, 10);
        // The picks are random. A fixed seed makes the tallies below come out the same on every
        // run.
        Rand_GlobalSeed(5);
        GAME_STATE* g = Game_GetState();
        g->phase = PHASE_DEAD_BALL;
        // A phase an earlier case left behind would read as the phase before this one.
        g->previousPhase = PHASE_DEAD_BALL;
        g->gameOver = 0;
        Game_SetGameClock(100.0f);
        // The actor starts outside any emotion move, with a descriptor that the busy test answers
        // with 0.
        t.moveState.current = &kOtherMove;
    }
    void TearDown() override
    {
        Emotion_ResetTables();
        Game_GetState()->phase = 0;
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // How often each clip wins in n picks of the table.
    std::vector<int32_t> Tally(const EMOTION_ENTRY* table, int32_t count, int32_t strict,
                               const std::vector<const ANM_CLIP*>& clips, int32_t n = 4000)
    {
        // The extra last slot counts the picks that gave none of the listed clips, a refused pick
        // included.
        std::vector<int32_t> wins(clips.size() + 1, 0);
        for (int32_t i = 0; i < n; ++i) {
            // A fresh choice each round, so that a refused pick cannot be counted for the clip
            // that won the round before.
            EMOTION_CHOICE c{};
            Emotion_PickFromTable(&t.actor, table, count, strict, 0, &c);
            size_t k = 0;
            while (k < clips.size() && clips[k] != c.clip) ++k;
            ++wins[k];
        }
        return wins;
    }
    TEST_ACTOR t;
    CLIP_BOX box;
};

// The rating gives a factor that is multiplied by the game's intensity, and the product is held to
// 0 to 1. Rating 50 gives 0.7 and 99 gives 1.3; 74.5 lies halfway and gives 1.0, so at a game
// intensity of 0.5 the result is 0.5, which is level 0.
TEST_F(EmotionPick, IntensityRampsTheRatingByTheGameAndFallsIntoFourLevels)
{
    struct CASE {
        float rating, game, intensity;
        int32_t level;
    };
    const CASE cases[] = {
        {99.0f, 0.8f, 1.0f, 3},   // 1.3 x 0.8 held to 1
        {50.0f, 1.0f, 0.7f, 1},
        {30.0f, 1.0f, 0.7f, 1},   // below the ramp: its low end
        {74.5f, 0.5f, 0.5f, 0},
        {99.0f, -1.0f, 0.0f, 0},  // a negative product gives 0
    };
    for (const CASE& c : cases) {
        const float v = Emotion_RampIntensity(c.rating, c.game);
        EXPECT_NEAR(v, c.intensity, 1e-5f) << c.rating << " at " << c.game;
        EXPECT_EQ(Emotion_IntensityLevel(v), c.level) << c.rating << " at " << c.game;
    }
    // A level's lower limit belongs to it: 0.5499 is still level 0 and 0.55 is level 1.
    EXPECT_EQ(Emotion_IntensityLevel(0.5499f), 0);
    EXPECT_EQ(Emotion_IntensityLevel(0.55f), 1);
    EXPECT_EQ(Emotion_IntensityLevel(0.95f), 3);
    // Started at -1 so that a sum of 0 shows the referee's three values were really written.
    float r = -1.0f, g = -1.0f, v = -1.0f;
    t.actor.kind = ACTOR_KIND_REFEREE;
    Emotion_GetIntensity(&t.actor, &r, &g, &v);
    EXPECT_EQ(r + g + v, 0.0f) << "only players and bench players have an intensity";
}

TEST_F(EmotionPick, OfTwoQualifyingEntriesEachWinsInProportionToItsWeight)
{
    const ANM_CLIP* a = box.Make();
    const ANM_CLIP* b = box.Make();
    const EMOTION_ENTRY table[2] = {Entry(a, nullptr, 1.1f), Entry(b, nullptr, 1.0f)};
    const std::vector<int32_t> wins = Tally(table, 2, 0, {a, b});
    // The expected share is 1.1 / 2.1, about 0.524. Over 4000 picks the standard deviation is
    // about 0.008, so the tolerance of 0.025 is some three times that.
    EXPECT_NEAR(wins[0] / 4000.0, 1.1 / 2.1, 0.025);
    // Both weights are at least 1, so neither entry can be dropped by its own chance and no pick
    // comes back empty.
    EXPECT_EQ(wins[2], 0) << "something always qualifies";
    // Below weight 1 an entry is first kept only with that chance.
    const EMOTION_ENTRY half[1] = {Entry(a, nullptr, 0.5f)};
    EXPECT_NEAR(Tally(half, 1, 0, {a})[0] / 4000.0, 0.5, 0.025);
}

TEST_F(EmotionPick, ASignatureEntryWinsWheneverItQualifies)
{
    PLAYER_RECORD player{};
    char16_t first[] = u"Ada";
    char16_t last[] = u"Quill";
    player.firstName = first;
    player.lastName = last;
    // The actor stores its roster player as an integer, hence the cast. The record is a local of
    // the test and has to be there for each pick that compares names.
    t.actor.owner = reinterpret_cast<intptr_t>(&player);
    NAME_HASH name = 0;
    Player_HashDisplayName(&name, &player);
    const ANM_CLIP* own = box.Make();
    const ANM_CLIP* generic = box.Make();
    int32_t count = 0;
    EMOTION_ENTRY* general = Emotion_GetSituationEntries(0, 0, &count);
    ASSERT_EQ(count, 31);
    // Entry 0 bears the player's own name hash and entry 9 is open to anyone. Both qualify for
    // this actor, so only the order of the passes can explain why the first wins all 200 picks.
    general[0] = Entry(own, nullptr, 1.1f);
    general[0].playerHash = name;
    general[9] = Entry(generic);
    for (int32_t i = 0; i < 200; ++i) {
        EMOTION_CHOICE c{};
        ASSERT_TRUE(Emotion_ChooseClip(&t.actor, &c));
        ASSERT_EQ(c.clip, own) << "the strict pass comes first";
        EXPECT_EQ(c.flag, 1);
        EXPECT_EQ(c.situation, 0);
    }
    // With a hash that is no longer his, the strict pass finds nothing and the choice falls
    // through to the generic clip, with flag 0 instead of 1.
    general[0].playerHash = name + 1;  // someone else's
    EMOTION_CHOICE c{};
    ASSERT_TRUE(Emotion_ChooseClip(&t.actor, &c));
    EXPECT_EQ(c.clip, generic);
    EXPECT_EQ(c.flag, 0);
}

TEST_F(EmotionPick, RefereeSignal17AdmitsOnlyItsOwnTagInThePrimaryPasses)
{
    const ANM_CLIP* plain = box.Make();
    const ANM_CLIP* signal17 = box.Make();
    const ANM_CLIP* signal16 = box.Make();
    // Signal 17 has the tag 0x80000000 and signal 16 has 0x40000000; the first entry has no tag at
    // all.
    const EMOTION_ENTRY table[3] = {Entry(plain), Entry(signal17, nullptr, 1.0f, 0x80000000u),
                                    Entry(signal16, nullptr, 1.0f, 0x40000000u)};
    Ref_ApplyCall(21);  // the call whose signal is 17
    ASSERT_EQ(Ref_GetSignal(), 17);
    const std::vector<int32_t> wins = Tally(table, 3, 0, {plain, signal17, signal16}, 300);
    // All 300 go to the tagged clip: while the signal is up even the untagged entry is refused.
    EXPECT_EQ(wins[1], 300);
    // The secondary pass leaves the signal rules out: no entry is refused for its signal tag.
    std::vector<int32_t> secondary(4, 0);
    for (int32_t i = 0; i < 300; ++i) {
        EMOTION_CHOICE c{};
        ASSERT_TRUE(Emotion_PickFromTable(&t.actor, table, 3, 0, 1, &c));
        secondary[c.clip == plain ? 0 : (c.clip == signal17 ? 1 : 2)]++;
    }
    // Only the two clips that the primary pass refused are checked; their turning up at all proves
    // that the signal rule is off.
    EXPECT_GT(secondary[0], 0);
    EXPECT_GT(secondary[2], 0);
    // The call code is global and TearDown leaves it alone, so it would still steer the next
    // referee pick.
    Ref_ResetCallCode();
}

TEST_F(EmotionPick, AMirroredJumpBallEntryServesTheOtherSide)
{
    // Mirroring swaps the tags that name a side and keeps the rest: 0x100000 and 0x80000 change
    // places, 0x4000000 becomes 0x2000000, and 0x1 stays.
    EXPECT_EQ(Emotion_MirrorTagsHigh(0x100000u), 0x80000u);
    EXPECT_EQ(Emotion_MirrorTagsHigh(0x80000u | 0x4000000u | 0x1u), 0x100000u | 0x2000000u | 0x1u);
    // A jumper of the side that lost the tip asks for 0x80000: the winner's entry (0x100000)
    // serves him mirrored.
    const ANM_CLIP* normal = box.Make();
    const ANM_CLIP* mirrored = box.Make();
    const EMOTION_ENTRY table[1] = {Entry(normal, mirrored, 1.0f, 0, 0x100000u)};
    Game_GetState()->phase = PHASE_TIPOFF;
    // The phase and this pointer together make the actor a jumper. As long as his team is not the
    // recorded tip team he counts as the loser.
    Game_GetState()->jumpBall.homeJumper = &t.actor;
    EMOTION_CHOICE c{};
    ASSERT_TRUE(Emotion_PickFromTable(&t.actor, table, 1, 0, 0, &c));
    EXPECT_EQ(c.clip, mirrored);
    // The choice reports the tags as mirrored, not as the table has them.
    EXPECT_EQ(c.tagsHigh, 0x80000u);
    TEAM_AI_RECORD side{};
    // The actor's team is put back at the end, because side is a local that is gone after the
    // test.
    TEAM_AI_RECORD* const own = t.actor.team;
    t.actor.team = &side;
    Mvs_SetJumpBallTipTeam(&side);  // his side tipped the ball
    ASSERT_TRUE(Emotion_PickFromTable(&t.actor, table, 1, 0, 0, &c));
    EXPECT_EQ(c.clip, normal);
    // Cleared for the same reason, and so is the jumper below: the game state outlives both the
    // local side and the fixture's actor.
    Mvs_SetJumpBallTipTeam(nullptr);
    t.actor.team = own;
    Game_GetState()->jumpBall.homeJumper = nullptr;
}

TEST_F(EmotionPick, ReactionCodesFollowTheIntensityMask)
{
    const struct {
        uint32_t mask;
        // A strict pick gives 10 for the narrowest and for the full mask alike. Otherwise the mask
        // decides, and 0x1 and 0x5 both give the plain code 0.
        int32_t strict, code;
    } cases[] = {{0x6, 0, 4}, {0xF, 0, 6}, {0x2, 0, 2}, {0x3, 0, 1}, {0x8, 0, 9},
                 {0xC, 0, 8}, {0x1, 0, 0}, {0x5, 0, 0}, {0x1, 1, 10}, {0xF, 1, 10}};
    for (const auto& c : cases) EXPECT_EQ(Emotion_ReactionCode(c.mask, c.strict), c.code) << c.mask;
}

TEST_F(EmotionPick, AReactionTargetNearerThan60CmIsRefused)
{
    REACTION_ENTRY table[1]{};
    table[0].ref = CLIP_REF{box.Make(200.0f), nullptr, CLIP_REF_CLIP};
    table[0].intensityMask = EMOTION_ALWAYS;
    table[0].weight = 1.0f;
    table[0].end = -1.0f;
    table[0].playerHash = EMOTION_ANY_PLAYER;
    // Works out the clip's travel for a table filled by hand: straight along +z is direction 0,
    // and 200 cm is stored squared, as 40000.
    Reaction_PrepareTable(table, 1);
    EXPECT_EQ(table[0].travelDirection, 0);
    EXPECT_NEAR(table[0].travel2, 200.0f * 200.0f, 1.0f);
    // The limit is 60.96 cm, so 60 is refused and 61 accepted. The clip travels 200 cm, so at 61
    // it overshoots the target, which is allowed while the game is still on.
    for (float z : {60.0f, 61.0f, 500.0f}) {
        const VECTOR4 target{0.0f, 0.0f, z, 1.0f};
        EMOTION_CHOICE c{};
        EXPECT_EQ(Reaction_PickFromTable(&t.actor, table, 1, 0, 0, &target, &c), z > 60.96f ? 1 : 0) << z;
    }
    // A target behind the actor is more than 45 degrees off the clip's travel.
    const VECTOR4 behind{0.0f, 0.0f, -300.0f, 1.0f};
    EMOTION_CHOICE c{};
    EXPECT_EQ(Reaction_PickFromTable(&t.actor, table, 1, 0, 0, &behind, &c), 0);
    // In a finished game a clip that travels further than the target is refused.
    Game_GetState()->gameOver = 1;
    // At 150 cm the target is beyond the near limit and straight ahead, so the refusal can come
    // only from the clip's longer travel of 200 cm.
    const VECTOR4 near{0.0f, 0.0f, 150.0f, 1.0f};
    EXPECT_EQ(Reaction_PickFromTable(&t.actor, table, 1, 0, 0, &near, &c), 0);
}

TEST_F(EmotionPick, TheSlotOverrideKeepsTheReactionChoicesOwnWords)
{
    int32_t count = 0;
    REACTION_ENTRY* slots = Reaction_GetSlotEntries(&count);
    ASSERT_EQ(count, 10);
    slots[0].ref = CLIP_REF{box.Make(100.0f), nullptr, CLIP_REF_CLIP};
    slots[0].start = 0.2f;
    slots[0].end = 0.8f;
    // An arbitrary value unlike the others, so that it can be recognised in the word it ends up
    // in.
    slots[0].travelDirection = 1234;
    EMOTION_CHOICE c{};
    ASSERT_TRUE(Reaction_GetSlotOverride(&c, &t.actor));
    EXPECT_FLOAT_EQ(c.reactionEnd, 0.8f) << "the end time stays the end time";
    EXPECT_EQ(c.turn, 1234);
    EXPECT_EQ(c.flag, 0) << "a facing in the flag word would post a signature event";
    // The slots hold an entry that just served a player; for a referee the same slot is not used.
    t.actor.kind = ACTOR_KIND_REFEREE;
    EXPECT_FALSE(Reaction_GetSlotOverride(&c, &t.actor));
}

TEST_F(EmotionPick, BadTableNumbersAndReferencesGiveNoClip)
{
    // Starts at -1, so the 0 below shows that a refused table number still writes the count.
    int32_t count = -1;
    EXPECT_EQ(Emotion_GetAnnouncerEntries(0, &count), nullptr);
    EXPECT_EQ(count, 0);
    // Announcer tables run from 1 to 9: both 0 and 10 are refused, while 9 gives its 7 entries.
    EXPECT_EQ(Emotion_GetAnnouncerEntries(10, &count), nullptr);
    EXPECT_NE(Emotion_GetAnnouncerEntries(9, &count), nullptr);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(Emotion_GetSituationTable(8, 0).entries, nullptr);
    EXPECT_EQ(Emotion_GetSituationTable(-1, 0).entries, nullptr);
    EXPECT_EQ(Reaction_GetRow(9), nullptr);
    EXPECT_EQ(Reaction_GetRow(5)->tables[2].entries, nullptr) << "the whistle row has no fallback";
    // Row 1 has no third table of its own: it falls back on the first table of row 0, by the same
    // pointer.
    EXPECT_EQ(Reaction_GetRow(1)->tables[2].entries, Reaction_GetRow(0)->tables[0].entries);
    EMOTION_CHOICE c{};
    EXPECT_EQ(Emotion_ChooseAnnouncerClip(10, &t.actor, &c), 0);
    // A named clip that is not loaded, a named set that is missing, an unknown kind, a variant
    // array with fewer elements than the kind asks for.
    static const char16_t kName[] = u"no such clip";
    const CLIP_REF named{kName, nullptr, CLIP_REF_NAME};
    const CLIP_REF set{kName, nullptr, CLIP_REF_SET_NAME_1};
    const ANM_CLIP* clip = box.Make();
    const CLIP_REF unknown{clip, clip, 9};
    const uint32_t emptySet[2] = {0, 0};
    const CLIP_REF variant{emptySet, nullptr, CLIP_REF_VARIANT_1};
    // All four go through the same call, and each must come back as null instead of reading past
    // its data.
    for (const CLIP_REF* r : {&named, &set, &unknown, &variant}) EXPECT_EQ(Emotion_ResolveClipRef(0, r), nullptr);
    EXPECT_EQ(Emotion_ResolveClipRef(1, &variant), nullptr) << "a null word";
}

// ---- The moves ----

class EmotionMove : public EmotionPick {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it resets the tables and places the actor; TearDown
        // undoes the two in the opposite order.
        EmotionPick::SetUp();
        Emotion_ClearIdleClips();
        t.actor.contact = &contact;
    }
    void TearDown() override
    {
        Emotion_ClearIdleClips();
        EmotionPick::TearDown();
    }
    // Move parameters are stored as raw 32-bit words. Copying the bytes reads one as a float
    // without breaking the aliasing rules.
    float Word(int32_t i) const
    {
        float f;
        std::memcpy(&f, &t.moveState.params[i], 4);
        return f;
    }
    CONTACT_RECORD contact{};
};

TEST_F(EmotionMove, TheBusyTestKnowsEveryEmotionMoveAndEveryKindOfThem)
{
    // These two descriptors exist only in this test, so the busy test can know them by their kind
    // alone and not by their address.
    const MOVE_DESCRIPTOR kind3D = {0x3D000000u, nullptr, nullptr, nullptr, nullptr};
    const MOVE_DESCRIPTOR kind3E = {0x3E000000u, nullptr, nullptr, nullptr, nullptr};
    const MOVE_DESCRIPTOR* busy[] = {&MoveDesc_Emotion,          &MoveDesc_Reaction,           &MoveDesc_ChallengeCelebration,
                                     &MoveDesc_WaitingIdle,      &MoveDesc_ScriptedIdle,       &MoveDesc_GenericCelebration,
                                     &MoveDesc_BallTrick,        &MoveDesc_SpecialIdle,        &kind3D,
                                     &kind3E,                    &MoveDesc_OutOfPlayIdle,      &MoveDesc_ActorClip};
    for (const MOVE_DESCRIPTOR* d : busy) {
        t.moveState.current = d;
        EXPECT_EQ(Emotion_IsInEmotionMove(&t.actor), 1) << Move_KindOf(d->kind);
    }
    for (const MOVE_DESCRIPTOR* d : {&MoveDesc_Stand, &kOtherMove}) {
        t.moveState.current = d;
        EXPECT_EQ(Emotion_IsInEmotionMove(&t.actor), 0);
    }
    // A reaction is busy in the wide sense but is not an emotion in the narrow one, so the two
    // finer tests must disagree about it.
    t.moveState.current = &MoveDesc_Reaction;
    EXPECT_EQ(Emotion_IsInReactionMove(&t.actor), 1);
    EXPECT_EQ(Emotion_IsInEmotionOnly(&t.actor), 0);
}

// The look-at machine leaves the head to the clips that carry it: a shot's or an emotion move's.
TEST_F(EmotionMove, AShotOrAnEmotionMoveHoldsTheHead)
{
    const MOVE_DESCRIPTOR* holding[] = {&MoveDesc_Jumper, &MoveDesc_ShotStart, &MoveDesc_Emotion, &MoveDesc_GenericCelebration};
    for (const MOVE_DESCRIPTOR* d : holding) {
        t.moveState.current = d;
        EXPECT_EQ(Mvs_IsHeadLocked(&t.actor), 1) << Move_KindOf(d->kind);
    }
    for (const MOVE_DESCRIPTOR* d : {&MoveDesc_Stand, &kOtherMove}) {
        t.moveState.current = d;
        EXPECT_EQ(Mvs_IsHeadLocked(&t.actor), 0) << Move_KindOf(d->kind);
    }
    // No actor means that no head is held.
    EXPECT_EQ(Mvs_IsHeadLocked(nullptr), 0);
}

TEST_F(EmotionMove, AnOrdinaryEmotionEndsWhenTheStickMovesOrItsTimeIsUp)
{
    int32_t count = 0;
    EMOTION_ENTRY* general = Emotion_GetSituationEntries(0, 0, &count);
    general[9] = Entry(box.Make());
    // Only the first case ends the move: value 0, a dead ball and a stick above 0.1. Each of the
    // others changes one condition, the stick exactly at the limit, a caller's value of 5, or
    // phase 15.
    struct CASE {
        int32_t value, phase;
        float stick;
        bool ends;
    } cases[] = {
        {0, PHASE_DEAD_BALL, 0.11f, true},
        {0, PHASE_DEAD_BALL, 0.1f, false},
        {5, PHASE_DEAD_BALL, 0.9f, false},  // a caller's emotion is not the stick's to cancel
        {0, 15, 0.9f, false},
    };
    for (const CASE& k : cases) {
        // The cases that do not end leave the emotion running and locked, so the move and the lock
        // are put back before the next start.
        t.moveState.current = &kOtherMove;
        t.moveState.lock = 0;
        EMOTION_CHOICE c{};
        ASSERT_TRUE(Emotion_ChooseClip(&t.actor, &c));
        ASSERT_EQ(Emotion_StartMove(&c, &t.actor, k.value), 1);
        EXPECT_FLOAT_EQ(Word(EMOTION_PARAM_END), 1000.0f) << "no end time: until the clip and its follow-up end";
        EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
        // The phase changes only after the clip has been chosen and started, and goes back at the
        // end of the round, so every case chooses under the dead ball.
        Game_GetState()->phase = k.phase;
        t.control.desiredSpeed = k.stick;
        Emotion_Update(&t.actor);
        EXPECT_EQ(t.moveState.current != &MoveDesc_Emotion, k.ends) << k.value << " " << k.phase << " " << k.stick;
        Game_GetState()->phase = PHASE_DEAD_BALL;
    }
    // With the stick at rest only the end time can stop the move in the part that follows.
    t.control.desiredSpeed = 0.0f;
    // An end time in the clip ends it there.
    general[9].end = 0.5f;
    t.moveState.current = &kOtherMove;
    t.moveState.lock = 0;
    EMOTION_CHOICE c{};
    ASSERT_TRUE(Emotion_ChooseClip(&t.actor, &c));
    Emotion_StartMove(&c, &t.actor, 0);
    // Set exactly to the end time: reaching it is enough, it need not be passed.
    t.instance.slotA->time = 0.5f;
    Emotion_Update(&t.actor);
    EXPECT_NE(t.moveState.current, &MoveDesc_Emotion);
    EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
}

TEST_F(EmotionMove, ASignatureEmotionIsADirectorEventOfItsOwn)
{
    PLAYER_RECORD player{};
    char16_t first[] = u"Ada";
    player.firstName = first;
    t.actor.owner = reinterpret_cast<intptr_t>(&player);
    NAME_HASH name = 0;
    Player_HashDisplayName(&name, &player);
    int32_t count = 0;
    EMOTION_ENTRY* general = Emotion_GetSituationEntries(0, 0, &count);
    general[0] = Entry(box.Make(), nullptr, 1.1f);
    general[0].playerHash = name;
    // The director is initialised before the recorder registers for event 236, so that the
    // registration is made on a fresh director.
    Director_Init();
    DIRECTOR_EVENT_RECORDER director({236});
    ASSERT_TRUE(director.Registered());
    const int32_t phase = Game_GetState()->phase;
    Game_GetState()->phase = PHASE_LIVE;  // a player's reaction is highlighted in play
    // Choosing and starting happen in one call, and the event must be there right after it, with
    // no update in between.
    ASSERT_EQ(Emotion_TryStartReaction(&t.actor), 1);
    Game_GetState()->phase = phase;
    EXPECT_EQ(t.moveState.current, &MoveDesc_Emotion);
    EXPECT_EQ(Emotion_IsSignatureMove(&t.actor), 1);
    EXPECT_EQ(director.Handled(236).size(), 1u) << "the director had the signature event at once";
    // The reaction is highlighted for the player with the signature's reaction code.
    int32_t mode = 0;
    EXPECT_EQ(EVT_GetHighlight(1, &player, &mode), 1);
    // The same 10 that Emotion_ReactionCode gives for a strict pick.
    EXPECT_EQ(mode, 10);
    EVT_ClearHighlights();
    // A locked actor is refused without side effects.
    StandIn_ClearLog();
    // The move is set back but the lock is left on, so the refusal below is due to the lock and
    // not to a running emotion.
    t.moveState.current = &kOtherMove;
    EXPECT_EQ(Emotion_TryStartReaction(&t.actor), 0);
    EXPECT_EQ(t.moveState.current, &kOtherMove);
    EXPECT_EQ(director.Handled(236).size(), 1u);
}

TEST_F(EmotionMove, TheIdlesRefuseEmptyListsAndKeepToTheirTables)
{
    // One word longer than the block. The 7 in the last word must survive, which shows that the
    // fill stops at MOVE_PARAM_WORDS.
    uint32_t block[MOVE_PARAM_WORDS + 1];
    block[MOVE_PARAM_WORDS] = 7;
    EXPECT_EQ(Mvs_FillParamBlock(block), block + MOVE_PARAM_WORDS);
    for (int32_t i = 0; i < MOVE_PARAM_WORDS; ++i) ASSERT_EQ(block[i], 0x4E4E4E4Eu);
    EXPECT_EQ(block[MOVE_PARAM_WORDS], 7u);
    // A scripted list of count 0 plays nothing and divides by nothing; the move still locks.
    ASSERT_EQ(ScriptedIdle_Begin(&t.actor, 1, 5, 1), 1);
    EXPECT_EQ(t.moveState.current, &MoveDesc_ScriptedIdle);
    EXPECT_EQ(ScriptedIdle_ItemCount(1), 0);
    EXPECT_EQ(ScriptedIdle_ItemCount(3), 0);
    EXPECT_EQ(ScriptedIdle_GetItem(7, 0, 0, nullptr, nullptr), 0);
    // Item = word 1 modulo the list's count.
    const ANM_CLIP* second = box.Make();
    Emotion_SetScriptedIdleItem(0, 1, 0, box.Make(), 10.0f, 20.0f, 2);
    Emotion_SetScriptedIdleItem(0, 1, 1, second, 30.0f, 40.0f, 2);
    // The empty list has locked the actor all the same, so the lock is cleared before the next
    // start.
    t.moveState.lock = 0;
    // List 0 now has two items, and 5 modulo 2 is 1, so the second clip plays.
    ASSERT_EQ(ScriptedIdle_Begin(&t.actor, 0, 5, 1), 1);
    EXPECT_EQ(t.instance.slotA->clip, second);
    VECTOR4 p{};
    int32_t next = -1;
    ASSERT_EQ(ScriptedIdle_GetItem(0, 1, 1, &p, &next), 1);
    EXPECT_EQ(p.x, 30.0f);
    EXPECT_EQ(p.z, 40.0f);
    EXPECT_EQ(next, 0) << "nothing follows the last item";
    Emotion_UnlockAnimOver(&t.actor);
    EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
}

// The shoot-around's idle: the waiting idle at the asked rate (held to a sane range), left
// unlocked so that a pass can still reach the player, and not restarted while it plays; the
// ordinary waiting idle keeps its rate of 1 and its lock.
TEST_F(EmotionMove, ThePlayedIdleKeepsItsRateAndLeavesThePlayerFreeForAPass)
{
    // All eight clips are filled, so whichever one the idle takes there is something to play.
    for (int32_t i = 0; i < 8; ++i) Emotion_SetWaitingIdleClip(i, box.Make());
    // The rate is held to 0.25 to 4: 0 becomes 0.25 and 100 becomes 4. NaN fails every comparison,
    // so plain limits would not reliably catch it; it has to give 1.
    const struct {
        float asked, rate;
    } cases[] = {{1.0f, 1.0f}, {2.0f, 2.0f}, {0.0f, 0.25f}, {100.0f, 4.0f}, {NAN, 1.0f}};
    for (const auto& c : cases) {
        t.moveState.lock = 0;
        t.moveState.current = &MoveDesc_Stand;
        Emotion_PlayIdle(&t.actor, c.asked);
        ASSERT_EQ(t.moveState.current, &MoveDesc_WaitingIdle) << c.asked;
        EXPECT_FLOAT_EQ(t.instance.slotA->rate, c.rate) << c.asked;
        EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u) << "free for a pass";
    }
    // The NaN case has left the idle running at rate 1. Asking for 3 must change nothing, as a
    // restart would show up as a new rate.
    Emotion_PlayIdle(&t.actor, 3.0f);
    EXPECT_FLOAT_EQ(t.instance.slotA->rate, 1.0f) << "not restarted while it plays";
    // Takes the actor out of the idle so that the ordinary one really starts.
    t.moveState.current = &MoveDesc_Stand;
    ASSERT_EQ(WaitingIdle_Begin(&t.actor, 0), 1);
    EXPECT_FLOAT_EQ(t.instance.slotA->rate, 1.0f);
    EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u) << "the ordinary waiting idle locks";
    // No expectation follows: the call has only to return when there is no actor.
    Emotion_PlayIdle(nullptr, 1.0f);
}

TEST_F(EmotionMove, ABallTrickNeedsTheRatingAndAClipForTheBallHand)
{
    PLAYER_RECORD player{};
    // A rating of 70 lies between the two tricks' demands of 60 and 80, so only trick 0 is open to
    // him.
    player.ratings[10] = 70;
    t.actor.owner = reinterpret_cast<intptr_t>(&player);
    const ANM_CLIP* right = box.Make(0.0f, 20);
    const ANM_CLIP* left = box.Make(0.0f, 21);
    Emotion_SetBallTrick(0, right, left, 60);
    Emotion_SetBallTrick(1, box.Make(0.0f, 22), nullptr, 80);  // too good for him
    EXPECT_EQ(BallTrick_TryStart(&t.actor), 0) << "no ball hand";
    // This flag makes the left his ball hand, so the pick must be the clip with token 21 and not
    // the one with 20.
    t.moveState.moveFlags = 0x2;
    ASSERT_EQ(BallTrick_TryStart(&t.actor), 1);
    EXPECT_EQ(t.instance.slotA->clip, left);
    EXPECT_EQ(t.moveState.current, &MoveDesc_BallTrick);
    // The running trick has locked the actor, so a second one cannot replace it.
    EXPECT_EQ(BallTrick_TryStart(&t.actor), 0) << "locked";
}

// ---- On the headless game ----

class EmotionInAGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed start ends the set-up here, and googletest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(game.Start(HEADLESS_GAME_OPTIONS()));
        Emotion_ResetTables();
        Game_GetState()->phase = 14;
        Game_SetGameClock(200.0f);
        Game_GetRules()->madeBasket = 1;
    }
    void TearDown() override
    {
        Emotion_ResetTables();
        game.Stop();
        // Done after the game has stopped, so the ball code keeps its heap functions for as long
        // as the game may need them.
        Ball_SetHeapFunctions(nullptr, nullptr);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    HEADLESS_GAME game;
    CLIP_BOX box;
};

TEST_F(EmotionInAGame, AHolderWithoutABallClipDropsTheBallAndCelebratesEmptyHanded)
{
    int32_t count = 0;
    EMOTION_ENTRY* general = Emotion_GetSituationEntries(0, 0, &count);
    const ANM_CLIP* empty = box.Make();
    general[9] = Entry(empty);
    COURT_ACTOR* holder = Actor_GetOnCourtPlayers();
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    // The focus case comes first because it refuses and leaves the holder with the ball. The other
    // one takes the ball from him and starts a move.
    for (int32_t focus : {1, 0}) {
        holder->moveState->lock = 0;
        Ball_AttachToPlayer(ball, holder);
        ASSERT_EQ(Actor_GetHeldBall(holder), ball);
        // The broadcast's camera follows him, or nobody.
        CAMERA_FOCUS& on = Camera_GetCurrentSlot()->focus;
        on.subjectCount = focus ? 1 : 0;
        on.subjects[0].actor = focus ? holder : nullptr;
        const int32_t started = Emotion_TryStartReaction(holder);
        if (focus) {
            EXPECT_EQ(started, 0) << "the focus actor keeps the ball";
            EXPECT_EQ(Actor_GetHeldBall(holder), ball);
            continue;
        }
        ASSERT_EQ(started, 1);
        EXPECT_EQ(Actor_GetHeldBall(holder), nullptr);
        EXPECT_EQ(Ball_GetState(ball), 8);
        EXPECT_EQ(holder->moveState->current, &MoveDesc_Emotion);
        // Entry 9 holds a clip without a ball token, which is why it can serve him only after the
        // ball has gone.
        EXPECT_EQ(holder->instance->slotA->clip, empty);
    }
}

TEST_F(EmotionInAGame, TheIntensityReadsThePlayersRating)
{
    COURT_ACTOR* p = Actor_GetOnCourtPlayers();
    // Written straight into the game flow, so the middle value is known and the result can be
    // worked out from the player's own rating.
    GameFlow_GetState()->intensity = 0.9f;
    float rating = 0.0f, gameIntensity = 0.0f, intensity = 0.0f;
    Emotion_GetIntensity(p, &rating, &gameIntensity, &intensity);
    EXPECT_EQ(rating, static_cast<float>(AI_GetRating24(Actor_GetGamePlayer(p))));
    EXPECT_FLOAT_EQ(gameIntensity, 0.9f);
    EXPECT_FLOAT_EQ(intensity, Emotion_RampIntensity(rating, 0.9f));
}

}  // namespace
