// Texts expanded with parameters keep their own characters while later expansions are made: a
// frame's layout fields each show their own expansion.
#include "hpl/code/menus/kepttext.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/numfmt.h"
#include "tests/common/txt/text_fixture.h"

namespace {

constexpr uint32_t kNumberText = 0x3B1CFF01u;

class KeptTextTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        AddDatabase({{kNumberText, u"No. {0}"}}, 0, "kept_loc");
    }
    // Expanded in a frame of its own, as a field's callback does.
    static TEXT_HANDLE Expand(int32_t n)
    {
        TEXT_HANDLE out;
        FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&n)}};
        KeptText_Format(&out, kNumberText, args);
        return out;
    }
};

TEST_F(KeptTextTest, EachExpansionKeepsItsCharactersUntilTheRingComesRound)
{
    std::vector<TEXT_HANDLE> texts;
    for (int32_t i = 0; i < KEPTTEXT_BUFFERS; ++i) texts.push_back(Expand(i));
    for (int32_t i = 0; i < KEPTTEXT_BUFFERS; ++i) {
        const std::u16string n = TextTest_Widen(std::to_string(i));
        EXPECT_EQ(Resolve(texts[static_cast<size_t>(i)]), u"No. " + n) << "expansion " << i;
    }
    for (TEXT_HANDLE& t : texts) TextHandle_Release(&t);
}

}  // namespace
