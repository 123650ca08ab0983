#include <gtest/gtest.h>

#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/localize.h"
#include "common/code/txt/textfmt.h"
#include "tests/common/txt/text_fixture.h"

namespace {

class TextFmtTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        Loc_Get()->Run();
        StandIn_Reset();
        std::vector<uint8_t> bytes = TextTable_WriteArchive(
            {{0x037E79DC | 1u, u"{0}"},
             {0xA569A969 | 1u, u"'s"},
             {0x7013546E | 1u, u"'"},
             {0x714A4149 | 1u, u"#{0}"},
             {0x41ECC85A | 1u, u"{0} W"},
             {0x7ADAE8C0 | 1u, u"{0} L"},
             {0xB59A0626 | 1u, u"--"},
             {0x234AFA9D | 1u, u"{0}%"}},
            TEXT_KEY_TEXT, TEXT_TABLE_TYPE_MAIN);
        ASSERT_TRUE(Archive_SaveFile(tmp / "loc.iff", bytes));
        std::u16string path = TextTest_Widen(tmp / "loc.iff");
        ASSERT_TRUE(Resource_LoadContext(Resource_GetGlobal(), &context, 0x10C, path.c_str(), 0, nullptr, nullptr,
                                         nullptr, 0, u"t", 1));
    }
    void TearDown() override
    {
        context.Unload();
        TextTest::TearDown();
    }
    template <typename T>
    static std::u16string Compose(const char16_t* format, const T* value, FORMAT_FORMATTER op)
    {
        char16_t out[128];
        FORMAT_ARGLIST<1> args = {{0, 1}, {{value, op}}};
        Fmt_Compose(out, 128, format, args);
        return out;
    }
    ZQSTATICCONTEXT context;
};

TEST_F(TextFmtTest, GameRecordScores)
{
    TEXTFMT_GAME_RECORD g = {};
    const int16_t scores[10] = {20, 25, 18, 22, 0, 19, 21, 30, 17, 6};
    for (int i = 0; i < 10; ++i) g.scores[i] = scores[i];
    EXPECT_EQ(Compose(u"{0:SCORE:TOTAL:HOME}", &g, TextFmt_GameRecord), u"85");
    EXPECT_EQ(Compose(u"{0:SCORE:TOTAL:AWAY}", &g, TextFmt_GameRecord), u"93");
    EXPECT_EQ(Compose(u"{0:SCORE:QUARTER_2:HOME}", &g, TextFmt_GameRecord), u"25");
    EXPECT_EQ(Compose(u"[{0:SCORE:OVERTIME:AWAY}]", &g, TextFmt_GameRecord), u"[]") << "no overtime bit";
    g.flags = GAME_RECORD_OVERTIME;
    EXPECT_EQ(Compose(u"{0:SCORE:OVERTIME:AWAY}", &g, TextFmt_GameRecord), u"6");
    EXPECT_EQ(Compose(u"[{0:SCORE:TOTAL}]", &g, TextFmt_GameRecord), u"[]") << "a missing side";
    EXPECT_EQ(Compose(u"[{0:NOPE}]", &g, TextFmt_GameRecord), u"[]");
    g.home = 4;
    g.away = 9;
    Compose(u"{0:TEAM:AWAY}", &g, TextFmt_GameRecord);
    int32_t at = StandIn_IndexOf("GameMode_GetTeam");
    ASSERT_GE(at, 0);
    EXPECT_EQ(StandIn_GetCall(static_cast<uint32_t>(at))->args[0], 9);
    EXPECT_GE(StandIn_IndexOf("Team_FormatName"), at);
    g.date = (4u << 25) | (10u << 21) | (28u << 16) | (13 * 60 + 5);
    Compose(u"{0:0xEF0E229A}", &g, TextFmt_GameRecord);  // not the date's name: nothing
    EXPECT_EQ(StandIn_CountOf("Date_FormatText"), 0u);
    TextFmt_GameRecordDate(nullptr, &g, nullptr);
    at = StandIn_IndexOf("Date_FormatText");
    ASSERT_GE(at, 0);
    EXPECT_EQ(StandIn_GetCall(static_cast<uint32_t>(at))->args[1], 2004);
    EXPECT_EQ(StandIn_GetCall(static_cast<uint32_t>(at))->args[2], 10);
    EXPECT_EQ(StandIn_GetCall(static_cast<uint32_t>(at))->args[3], 28);
}

TEST_F(TextFmtTest, RankingAndNames)
{
    TEXTFMT_RANKING_ENTRY e = {3, 8, 6, 1, u"Skyhook"};
    EXPECT_EQ(Compose(u"{0:NAME} {0:RANK} {0:WINS} {0:LOSSES}", &e, TextFmt_RankingEntry), u"Skyhook #3 6 W 2 L");
    e.gamesPlayed = 0;
    e.wins = 0;
    EXPECT_EQ(Compose(u"{0:RANK}", &e, TextFmt_RankingEntry), u"#3");
    const char16_t* jones = u"Jones";
    const char16_t* smith = u"Smith";
    const char16_t* x = u"X";
    EXPECT_EQ(Compose(u"{0:POSSESSIVE}", &jones, TextFmt_Possessive), u"'");
    EXPECT_EQ(Compose(u"{0:POSSESSIVE}", &smith, TextFmt_Possessive), u"'s");
    EXPECT_EQ(Compose(u"[{0:POSSESSIVE}]", &x, TextFmt_Possessive), u"[]") << "fewer than 2 characters";
    TEXTFMT_NAME_PAIR pair = {u"Coach", u"Head Coach"};
    EXPECT_EQ(Compose(u"{0:TITLE}", &pair, TextFmt_NamePair), u"Head Coach");
    int32_t n = -5;
    EXPECT_EQ(Compose(u"{0:D3}", &n, TextFmt_SignedInt), u"-005");
}

}  // namespace
