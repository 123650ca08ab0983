/*
 * Walks the choice between a chosen token table and the program's own through set, choose, set
 * again, unchoose and clear. The tables in use are state shared by all lookups, so the test
 * remembers the table it found and hands it back at the end.
 */
#include "common/code/animation/anmtokentable.h"

#include <gtest/gtest.h>

namespace {

int g_calls = 0;
void Count(const ANM_TOKEN*, const ANM_CLIP*, COURT_ACTOR*) { ++g_calls; }

// The kit's playback reads whichever table is in use; the program's own stays behind a chosen one.
TEST(AnmTokenTable, AChosenTableStandsInFrontOfTheProgramsOwn)
{
    // The setters keep the pointer and copy nothing, as the pointer comparisons below show, so
    // both arrays are static.
    static ANIM_TOKEN_ENTRY program[ANM_TOKEN_TYPE_COUNT] = {};
    static ANIM_TOKEN_ENTRY chosen[ANM_TOKEN_TYPE_COUNT] = {};
    program[7] = {ANM_TOKEN_SPLITTING, Count};
    chosen[7] = {ANM_TOKEN_PASSIVE, nullptr};
    const ANIM_TOKEN_ENTRY* before = Anm_TokenTypeTable();

    Anm_SetProgramTokenTable(program);
    EXPECT_EQ(Anm_GetTokenFlags(7), ANM_TOKEN_SPLITTING);
    EXPECT_EQ(Anm_GetTokenHandler(7), &Count);
    Anm_UseTokenTable(chosen);
    EXPECT_EQ(Anm_GetTokenFlags(7), ANM_TOKEN_PASSIVE) << "the chosen table is read";
    EXPECT_EQ(Anm_GetTokenHandler(7), nullptr);
    Anm_SetProgramTokenTable(program);
    EXPECT_EQ(Anm_TokenTypeTable(), chosen) << "giving the program's table again keeps the choice";
    Anm_UseTokenTable(nullptr);
    EXPECT_EQ(Anm_TokenTypeTable(), program) << "no choice: the program's own";

    Anm_SetProgramTokenTable(nullptr);
    ASSERT_NE(Anm_TokenTypeTable(), nullptr) << "without a program table every row is empty, never a null table";
    for (int32_t type = 0; type < static_cast<int32_t>(ANM_TOKEN_TYPE_COUNT); ++type) {
        EXPECT_EQ(Anm_GetTokenFlags(type), 0u);
        EXPECT_EQ(Anm_GetTokenHandler(type), nullptr);
    }
    // With the program table back in place, an empty answer has to come from the range check: -1
    // lies just below the table, the count is the first index past it.
    for (int32_t type : {-1, static_cast<int32_t>(ANM_TOKEN_TYPE_COUNT), 1 << 20}) {
        Anm_SetProgramTokenTable(program);
        EXPECT_EQ(Anm_GetTokenFlags(type), 0u) << type;
        EXPECT_EQ(Anm_GetTokenHandler(type), nullptr) << type;
    }
    Anm_SetProgramTokenTable(before);
}

}  // namespace
