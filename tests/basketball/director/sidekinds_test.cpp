// The director's event, court and side kinds over the headless game's log.
#include "basketball/code/director/sidekinds.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "basketball/code/director/gamedirector.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/animation/control.h"
#include "common/code/animation/move.h"
#include "common/code/director/director.h"
#include "tests/support/game_settings.h"
#include "tests/basketball/director/kind_fixture.h"

namespace {

using SideKinds = KindGame;

// An intensity change reads as its level, the bounds of the middle bands falling inside them.
TEST_F(SideKinds, ASidesIntensityChangeReadsAsItsLevel)
{
    const struct {
        float change;
        int32_t level;
    } cases[] = {{-0.2f, 0}, {-0.15f, 1}, {-0.01f, 1}, {0.0f, 2}, {0.1f, 3}, {0.15f, 4}, {1.0f, 4}};
    for (const auto& c : cases) EXPECT_EQ(SideKinds_ChangeLevel(c.change), c.level) << c.change;
}

// The side's column reads the change the coach made to its tendency between a pause and the
// resumption, each side its own: measure 2 is the plain third tendency.
TEST_F(SideKinds, ASidesColumnReadsItsTendencyChangeOverThePause)
{
    const struct {
        float live;
        int32_t level;
    } cases[] = {{0.25f, 0}, {0.4375f, 1}, {0.5f, 2}, {0.5625f, 3}, {1.0f, 4}};
    DIRECTOR_VALUE home{}, away{};
    ASSERT_EQ(Read(Of(168, nullptr), 0, &home), 1) << "the home side";
    ASSERT_EQ(Read(Of(168, nullptr), 1, &away), 1) << "the away side";
    EXPECT_EQ(home.kind, 237u);
    float(&bases)[2][5] = GameSettings_GetWords()->tendencyBases;
    const float kept[2] = {bases[0][2], bases[1][2]};
    for (const auto& c : cases) {
        bases[0][2] = bases[1][2] = 0.5f;
        TeamTendency_SaveBases();
        bases[0][2] = c.live;
        TeamTendency_SaveLive();
        EXPECT_EQ(Value(home, 2), static_cast<float>(c.level)) << c.live;
        EXPECT_EQ(Value(away, 2), 2.0f) << "the away side's tendency did not change";
    }
    bases[0][2] = kept[0];
    bases[1][2] = kept[1];
}

// The related shot-touch event's bits, -1 for its first field when there is none while the others
// fail; it is recent while the latest event follows it within 3 s.
TEST_F(SideKinds, TheRelatedTouchReadsItsBitsAndMinusOneWithoutAnEvent)
{
    EXPECT_EQ(Value(Of(106, nullptr), 0), -1.0f);
    EXPECT_EQ(Value(Of(106, nullptr), 1), kNone);
    EXPECT_EQ(Value(Of(106, nullptr), 4), 0.0f);
    GAME_EVENT* touch = Post(6, 2 | 4 | 8);
    EXPECT_EQ(Value(Of(106, touch), 0), 2.0f);
    EXPECT_EQ(Value(Of(106, touch), 1), 1.0f);
    EXPECT_EQ(Value(Of(106, touch), 2), 1.0f);
    EXPECT_EQ(Value(Of(106, touch), 4), 1.0f) << "the latest event is the touch itself";
    Advance(3.5f);
    Post(30);
    EXPECT_EQ(Value(Of(106, touch), 4), 0.0f) << "3.5 s on";
}

// A type-58 event qualifies with a above b and b at most 2; with none the time since the newest
// qualifying one is the largest float, a number an expression can compare.
TEST_F(SideKinds, TheTimeSinceAQualifyingScoreEventIsTheLargestFloatWithoutOne)
{
    Post(58, 1 | (1 << 3));  // b not below a
    Post(30);
    EXPECT_EQ(Value(Of(157, nullptr), 4), FLT_MAX);
    EXPECT_EQ(Value(Of(157, nullptr), 0), 0.0f);
    GAME_EVENT* run = Post(58, 3 | (1 << 3));
    EXPECT_EQ(Value(Of(157, run), 0), 1.0f);
    EXPECT_EQ(Value(Of(157, run), 1), 3.0f);
    EXPECT_EQ(Value(Of(157, run), 2), 1.0f);
    Advance(2.0f);
    Post(30);
    EXPECT_NEAR(Value(Of(157, nullptr), 4), 2.0f, 1e-4f);
    EXPECT_EQ(Value(Of(157, nullptr), 3), 1.0f) << "the latest follows it within 3.5 s";
}

// The constant levels lead to a kind whose columns never answer; the dead-ball kind answers only
// in the dead-ball phase.
TEST_F(SideKinds, LevelsNeverAnswerAndTheDeadBallKindOnlyInTheDeadBall)
{
    DIRECTOR_VALUE level{};
    ASSERT_EQ(Read(Of(10, nullptr), 2, &level), 1);
    EXPECT_EQ(level.kind, 12u);
    EXPECT_EQ(level.value.number, 3.0f);
    for (uint32_t c = 0; c < 3; ++c) EXPECT_EQ(Value(level, c), kNone) << c;
    Game_GetState()->phase = PHASE_LIVE;
    for (uint32_t c = 0; c < 3; ++c) EXPECT_EQ(Value(Of(173, nullptr), c), kNone) << "live play, column " << c;
    Game_GetState()->phase = PHASE_DEAD_BALL;
    EXPECT_EQ(Value(Of(173, nullptr), 1), 0.0f) << "nobody fakes a pass";
    Game_GetState()->phase = PHASE_LIVE;
}

// A court actor's player, kind and speed; three players in a chained move (class '>') linked in a
// ring: each counts the links back to himself and names the next two along it, and a player out of
// any group has no count.
TEST_F(SideKinds, AChainedMoveCountsItsLinksAndNamesTheNextActorsAlongIt)
{
    COURT_ACTOR* a = Player(0, 0);
    COURT_ACTOR* b = Player(1, 0);
    COURT_ACTOR* c = Player(0, 1);
    EXPECT_EQ(Value(Of(180, a), 4), static_cast<float>(ACTOR_KIND_PLAYER));
    DIRECTOR_VALUE player{};
    ASSERT_EQ(Read(Of(180, a), 0, &player), 1);
    EXPECT_EQ(player.kind, 151u);
    EXPECT_EQ(Value(Of(180, a), 5), 0.0f) << "no reaction, no chain";
    EXPECT_EQ(Value(Of(179, a), 2), 0.0f);
    EXPECT_EQ(Value(Of(179, a), 3), kNone) << "in no group";
    static const MOVE_DESCRIPTOR kChained = {static_cast<uint32_t>('>') << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    const MOVE_DESCRIPTOR* before[3] = {a->moveState->current, b->moveState->current, c->moveState->current};
    COURT_ACTOR* ring[3] = {a, b, c};
    for (int32_t i = 0; i < 3; ++i) {
        ring[i]->moveState->current = &kChained;
        ring[i]->contact->partner = ring[(i + 1) % 3];
    }
    EXPECT_EQ(Value(Of(179, a), 1), 1.0f);
    EXPECT_EQ(Value(Of(179, a), 3), 2.0f) << "two links back round to him";
    DIRECTOR_VALUE next{};
    ASSERT_EQ(Read(Of(179, a), 4, &next), 1);
    EXPECT_EQ(next.kind, 180u);
    EXPECT_EQ(next.value.word, WordOf(b));
    ASSERT_EQ(Read(Of(179, a), 5, &next), 1);
    EXPECT_EQ(next.value.word, WordOf(c));
    EXPECT_EQ(Value(Of(180, a), 5), 1.0f) << "a chained move counts as grouped";
    for (int32_t i = 0; i < 3; ++i) {
        ring[i]->moveState->current = before[i];
        ring[i]->contact->partner = nullptr;
    }
}

}  // namespace
