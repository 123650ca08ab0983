/*
 * Checks the table of rule cooldowns: recording a rule, asking whether it is blocked, and reading
 * and writing the stored image. The fixture registers one script whose rule has a 3 minute
 * cooldown; the tests then move the gameplay clock and ask again. Asking can change the table,
 * because it frees an expired entry, so the order of the checks matters. An image is taken once
 * until the table is reset, which the base fixture does around each test.
 */
#include "common/code/director/cooldown.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/common/director/director_fixture.h"
#include "tools/saves/cooldownwriter.h"
#include "tests/support/gameplay_clock.h"

namespace {

class DirectorCooldownTest : public DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        DIRSCRIPT s;
        s.id = 0x51u;
        DirScript_AddRule(&s, 10, SimpleRule(5, 0, {}, 0, -3));
        script = Register(s);
        ASSERT_NE(script, nullptr);
        rule = Rule(script, 10, 0);
    }
    static void At(float seconds) { GameplayClock_Set(seconds); }
    int32_t KeyOfRule() const
    {
        // The key is the rule's byte offset in its script plus one, so a stored image does not
        // depend on the address the script is loaded at: a rule 64 bytes in has key 65.
        return static_cast<int32_t>(reinterpret_cast<uintptr_t>(rule) - reinterpret_cast<uintptr_t>(script)) + 1;
    }
    static std::vector<uint8_t> Image()
    {
        std::vector<uint8_t> out(DIRECTOR_COOLDOWN_IMAGE_SIZE);
        DirectorCooldown_WriteImage(out.data());
        return out;
    }
    DIRECTOR_SCRIPT* script = nullptr;
    DIRECTOR_RULE* rule = nullptr;
};

TEST_F(DirectorCooldownTest, ACooldownRunsUntilItsWholeMinuteThenFreesItsEntryAndTheRuleCountsAsNeverFired)
{
    struct CASE {
        float recorded;
        int16_t repeat;
        float asked;
        int32_t blocked;
    };
    // The last case is the longest cooldown an int16_t can hold: 1.0e6 s is about minute 16667,
    // still short of 32768.
    const CASE cases[] = {
        {150.0f, -3, 299.0f, 1},  // minute 2.5 + 3 ends at minute 5
        {150.0f, -3, 300.0f, 0},
        {0.0f, -3, 179.5f, 1},
        {59.0f, -10, 599.0f, 1},  // minute 0.98 + 10 truncates to 10
        {59.0f, -10, 600.0f, 0},
        {0.0f, -32768, 1.0e6f, 1},
    };
    for (const CASE& c : cases) {
        DirectorCooldown_Reset();
        rule->repeat = c.repeat;
        At(c.recorded);
        DirectorCooldown_Record(script, rule);
        ASSERT_EQ(DirectorCooldown_GetTable()->count, 1);
        rule->lastFired = 7.0f;
        At(c.asked);
        EXPECT_EQ(DirectorCooldown_IsBlocked(script, rule), c.blocked) << c.recorded << " " << c.asked;
        EXPECT_EQ(DirectorCooldown_GetTable()->count, c.blocked) << "an expired entry is freed";
        EXPECT_EQ(rule->lastFired, c.blocked ? 7.0f : -1.0f);
    }
    // The last case leaves its entry in the table, so this 0 comes from the copy's different
    // address and not from an empty table.
    DIRECTOR_RULE other = *rule;
    EXPECT_EQ(DirectorCooldown_IsBlocked(script, &other), 0) << "another rule has no entry";
}

TEST_F(DirectorCooldownTest, WithEveryEntryInUseRecordingDoesNothing)
{
    std::vector<COOLDOWN_IMAGE_ENTRY> full;
    for (uint32_t i = 0; i < DIRECTOR_COOLDOWN_ENTRIES; ++i) full.push_back({i, 0x99u, static_cast<int32_t>(i + 1), 50u});
    const std::vector<uint8_t> image = CooldownImage_Write(full);
    DirectorCooldown_ReadImage(image.data());
    ASSERT_EQ(DirectorCooldown_GetTable()->count, 1024);
    At(0.0f);
    DirectorCooldown_Record(script, rule);
    EXPECT_EQ(DirectorCooldown_GetTable()->count, 1024);
    EXPECT_EQ(Image(), image) << "no entry was overwritten";
    EXPECT_EQ(DirectorCooldown_IsBlocked(script, rule), 0);
}

TEST_F(DirectorCooldownTest, AnImageIsReadOnceARunAndAWriteOutsideAGameKeepsTheTableAsItIs)
{
    const std::vector<uint8_t> first = CooldownImage_Write({{3, script->id, KeyOfRule(), 4u}, {9, 0x77u, 13, 2u}});
    DirectorCooldown_ReadImage(first.data());
    DirectorCooldown_ReadImage(CooldownImage_Write({{0, 0x12u, 5, 9u}}).data());
    EXPECT_EQ(Image(), first) << "the second read changed nothing; without a loaded game nothing is prepared";
    At(239.0f);
    EXPECT_EQ(DirectorCooldown_IsBlocked(script, rule), 1);
    At(240.0f);
    EXPECT_EQ(DirectorCooldown_IsBlocked(script, rule), 0);
    std::vector<COOLDOWN_IMAGE_ENTRY> left;
    EXPECT_EQ(CooldownImage_Read(Image(), &left), 1);
    // The freed entry leaves a gap: the other one keeps its place at index 9 instead of moving
    // down.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].index, 9u);
    EXPECT_EQ(DirectorCooldown_GetImageSize(), 12292);
}

TEST_F(DirectorCooldownTest, AStoredCountThatDisagreesWithTheEntriesInUseIsRecountedSoEveryEntryIsFound)
{
    const int64_t counts[] = {0, 1, 5000, -1, 0x7FFFFFFF, 1024};
    for (int64_t count : counts) {
        // Without the reset only the first image of the loop would be read.
        DirectorCooldown_Reset();
        // The rule's entry sits last in the table, behind another in use.
        const std::vector<uint8_t> image =
            CooldownImage_Write({{0, 0x77u, 13, 2u}, {1023, script->id, KeyOfRule(), 30u}}, count);
        DirectorCooldown_ReadImage(image.data());
        EXPECT_EQ(DirectorCooldown_GetTable()->count, 2) << count;
        At(60.0f);
        EXPECT_EQ(DirectorCooldown_IsBlocked(script, rule), 1) << count;
        At(1800.0f);
        // Minute 30 is 1800 s. The other entry ended at minute 2 but stays counted, since an entry
        // is freed when its own rule is asked about.
        EXPECT_EQ(DirectorCooldown_IsBlocked(script, rule), 0) << count;
        EXPECT_EQ(DirectorCooldown_GetTable()->count, 1) << count;
    }
}

}  // namespace
