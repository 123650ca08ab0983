/*
 * Checks the helpers that content code leans on: colour packing, tick conversion, easing, bit
 * counting, text handles, name hashing, starting a cue by name and setting skin state on a command
 * context. Most tests compare a returned value with one worked out by hand. The cue test works on
 * audio modules that live outside it, so it resets them before and after, while the skin state
 * test builds its own context and lists.
 */
#include "common/code/content/contentutil.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/code/content/cue.h"
#include "common/code/audio/audioevent.h"
#include "tests/support/macro_bank.h"
#include "common/code/standins/standin.h"
#include "core/color.h"
#include "core/ticks.h"
#include "gfx/cmdlist.h"

namespace {

TEST(ContentUtil, PacksColoursFromFloatsAndBytes) {
    EXPECT_EQ(Color_PackRGBA(1.0f, 1.0f, 1.0f, 1.0f), 0xFFFFFFFFu);
    // Half of 255 is 127.5 and comes out as 0x80, so the value is rounded and not cut down to
    // 0x7F. Red takes the top byte, then green, blue and alpha.
    EXPECT_EQ(Color_PackRGBA(0.0f, 0.5f, 0.0f, 0.0f), 0x00800000u);
    EXPECT_EQ(Color_PackRGBA(-1.0f, 2.0f, 0.0f, 1.5f), 0x00FF00FFu) << "channels clamp to 0..255";
    // The -1 is masked to FF here; a clamp like the one above would give 00.
    EXPECT_EQ(Color_PackBytes(0x80, 0x1FF, -1, 0x12), 0x80FFFF12u) << "only alpha keeps its high bits";
}

TEST(ContentUtil, SecondsToTicksKeepsTheWholeSecondsExact) {
    int64_t frequency = Time_SecondsToTicks(1.0f);
    EXPECT_GT(frequency, 0);
    // A float carries 24 significant bits, so a product formed in float could miss this by some
    // ticks.
    EXPECT_EQ(Time_SecondsToTicks(3000.0f), 3000 * frequency);
    EXPECT_EQ(Time_SecondsToTicks(2.5f), 2 * frequency + frequency / 2);
}

TEST(ContentUtil, EaseSineRunsFromStartToEnd) {
    EXPECT_FLOAT_EQ(Math_EaseSine(1.0f, 1.0f, 3.0f, 10.0f, 20.0f), 10.0f);
    EXPECT_FLOAT_EQ(Math_EaseSine(3.0f, 1.0f, 3.0f, 10.0f, 20.0f), 20.0f);
    // Time 2 is halfway from 1 to 3, and the sine of 45 degrees is 0.7071, which gives about 17.07
    // instead of 15.
    float half = Math_EaseSine(2.0f, 1.0f, 3.0f, 10.0f, 20.0f);
    EXPECT_NEAR(half, 10.0f + 10.0f * 0.70710678f, 1e-4f) << "fast at the start: past the middle at half time";
}

TEST(ContentUtil, CountsBits) {
    const struct {
        uint32_t value;
        int32_t bits;
    } cases[] = {{0u, 0}, {1u, 1}, {0x80000000u, 1}, {0xFFFFFFFFu, 32}, {0xF0F0F0F0u, 16}, {0x12345678u, 13}};
    for (const auto& c : cases) EXPECT_EQ(Bits_Count(c.value), c.bits) << std::hex << c.value;
}

TEST(ContentUtil, TextHandlesNamesAndWords) {
    // Non-zero start values make the emptiness test below depend on the init call having written.
    TEXT_HANDLE handles[3] = {7, 8, 9};
    for (TEXT_HANDLE& h : handles) TextHandle_InitEmpty(&h);
    EXPECT_EQ(TextHandle_IsEmpty(&handles[1]), 1);
    handles[1] = 0x21u;
    EXPECT_EQ(TextHandle_IsSet(&handles[1]), 1);
    EXPECT_EQ(TextHandle_IsEmpty(&handles[1]), 0);

    NAME_HASH hash = 0;
    EXPECT_EQ(Name_HashNoCase(&hash, u"Ambient: Menu Select"), &hash);
    EXPECT_EQ(hash, Hash_WideNoCase(u"AMBIENT: MENU SELECT"));

    uint32_t word = 0xCAFEF00Du;
    EXPECT_EQ(Ptr_FirstWord(&word), 0xCAFEF00Du);
    EXPECT_EQ(Ptr_FirstWord(nullptr), 0u);
}

TEST(ContentUtil, PlayByNameStartsTheCueOfTheFoldedHashWithNothingElse) {
    StandIn_Reset();
    AudioEvent_Init();
    Cue_Init();
    LOADED_MACRO_BANK bank({SilentMacro(u"Ambient: Type Key", 2, 1.0f)});
    ASSERT_TRUE(bank.ok);
    AUDIO_EVENT* e = Cue_PlayByName(u"ambient: type key");
    ASSERT_NE(e, nullptr) << "the name is looked up without case";
    EXPECT_EQ(e->macro, AudioMacro_Find(Hash_WideNoCase(u"AMBIENT: TYPE KEY")));
    EXPECT_EQ(e->positional, 0) << "no position";
    EXPECT_EQ(e->intensity, 0.0f);
    EXPECT_EQ(Cue_GetSlot(0)->doneCallback, nullptr);
    // The event still points at its macro, so it is stopped before the bank leaves scope.
    AudioEvent_StopAll();
    StandIn_Reset();
    Cue_Init();
}

}  // namespace

TEST(ContentUtil, SkinStateMarksEveryListOfTheContextOnlyWhenAWordChanges) {
    auto first = std::make_unique<COMMAND_LIST>();
    auto second = std::make_unique<COMMAND_LIST>();
    first->next = second.get();
    FRAME_SLOT context{};
    context.firstList = first.get();
    int program = 0;
    MATRIX_FORMAT identity{};
    CmdCtx_SetSkinState(&context, &program, nullptr, nullptr, &identity);
    EXPECT_EQ(context.currentProgram, &program);
    EXPECT_EQ(context.currentFormat, &identity);
    EXPECT_EQ(first->needsSync, 1);
    EXPECT_EQ(second->needsSync, 1);
    // The marks are cleared by hand, so a second marking would show.
    first->needsSync = second->needsSync = 0;
    CmdCtx_SetSkinState(&context, &program, nullptr, nullptr, &identity);
    EXPECT_EQ(first->needsSync + second->needsSync, 0) << "the same four words change nothing";
    CmdCtx_SetSkinState(&context, nullptr, nullptr, nullptr, nullptr);  // the shadow pass's end of frame
    EXPECT_EQ(context.currentProgram, nullptr);
    EXPECT_EQ(context.currentFormat, nullptr);
    EXPECT_EQ(first->needsSync, 1);
    EXPECT_EQ(second->needsSync, 1);
    CmdCtx_SetSkinState(nullptr, &program, nullptr, nullptr, nullptr);  // no context: nothing
}
