// The VIP records' field formatters as a text's placeholders call them: the last game's sides by
// home and away and by the VIP's own side, their line score, leaders and totals, the opponent
// standing in by its team when it has no profile; the highs' figures; names from stored data
// read no further than their fields, and unknown keys or records write nothing.
#include <gtest/gtest.h>

#include <string>

#include "basketball/code/viprecordfields.h"
#include "basketball/code/vipprofile.h"
#include "core/format.h"

namespace {

std::u16string Format(const char16_t* format, FORMAT_ARG arg)
{
    char16_t chars[256] = {};
    ZQSTRINGBUFFER out(chars, 256);
    FORMAT_ARGLIST<1> args = {{0, 1}, {arg}};
    StringBuffer_Compose(&out, format, args);
    return std::u16string(chars, static_cast<size_t>(out.length));
}

std::string Narrow(const char16_t* s)
{
    std::string out;
    for (; *s != 0; ++s) out += static_cast<char>(*s);
    return out;
}

struct LastGame {
    char16_t home[64] = u"Harbor";
    char16_t away[64] = u"Summit";
    char16_t scorer[64] = u"Marcus Hale";
    char16_t rebounder[64] = u"Devon Price";
    char16_t passer[64] = u"";
    char16_t opponent[64] = u"";
    VIP_SUMMARY game{};
    const VIP_SUMMARY* record = &game;

    LastGame()
    {
        game.notFlag1 = 0;  // the VIP at home
        game.text = opponent;
        game.ints[0] = 6;
        game.flag0 = 1;
        const int32_t shooting[4] = {21, 48, 5, 17};
        for (int32_t i = 0; i < 4; ++i) game.more[i] = shooting[i];
        const int32_t periods[2][5] = {{20, 18, 25, 22, 0}, {19, 24, 17, 21, 0}};
        for (int32_t side = 0; side < 2; ++side) {
            VIP_SUMMARY_RECORD& r = game.records[side];
            r.text = side == 0 ? home : away;
            for (int32_t p = 0; p < 5; ++p) r.bytes[p] = periods[side][p];
            r.texts[0] = scorer;
            r.texts[1] = rebounder;
            r.texts[2] = passer;
            r.ints[0] = 31;
            r.ints[1] = 12;
            r.ints[2] = 4;
        }
    }
    std::u16string Show(const char16_t* format) const { return Format(format, TextArg_VipLastGame(&record)); }
};

TEST(VipRecordFieldsTest, TheLastGameWritesItsSidesLineScoreAndLeadersByKey)
{
    LastGame g;
    const struct {
        const char16_t* format;
        const char16_t* shown;
    } kCases[] = {
        {u"{0:HOME:NAME}", u"Harbor"},
        {u"{0:HOME}", u"Harbor"},  // a side without a key is its name
        {u"{0:AWAY:name}", u"Summit"},  // keys are taken in any case
        {u"{0:HOME:Q1}-{0:HOME:Q3}-{0:HOME:OT}", u"20-25-0"},
        {u"{0:HOME:TOTAL}:{0:AWAY:TOTAL}", u"85:81"},
        {u"{0:VIP:NAME} v {0:OTHER:NAME}", u"Harbor v Summit"},
        {u"{0:HOME:SCORER} {0:HOME:POINTS}", u"Marcus Hale 31"},
        {u"{0:AWAY:REBOUNDER} {0:AWAY:REBOUNDS}", u"Devon Price 12"},
        {u"[{0:HOME:PASSER}{0:HOME:ASSISTS}]", u"[]"},  // no leader: neither his name nor a figure
        {u"Against {0:OPPONENT}", u"Against Summit"},  // no profile: the other side's team
        {u"{0:QUARTER} min", u"6 min"},
        {u"FG {0:FG_MADE}/{0:FG_ATTEMPTS}, 3PT {0:THREES_MADE}/{0:THREES_ATTEMPTS}", u"FG 21/48, 3PT 5/17"},
        {u"[{0:HOME:Q6}{0:SCORE}{0:HOME:PLAYER}{0:FG}]", u"[]"},  // unknown keys write nothing
    };
    for (const auto& c : kCases) EXPECT_EQ(g.Show(c.format), c.shown) << Narrow(c.format);
}

TEST(VipRecordFieldsTest, TheVipsOwnSideFollowsTheHomeFlagAndTheOpponentsProfileComesFirst)
{
    LastGame g;
    g.game.notFlag1 = 1;  // the VIP was away
    std::u16string(u"Rival").copy(g.opponent, 5);
    EXPECT_EQ(VipFields_OwnSide(&g.game), 1);
    EXPECT_EQ(g.Show(u"{0:VIP:NAME} {0:VIP:TOTAL} at {0:OTHER:NAME} {0:OTHER:TOTAL}"), u"Summit 81 at Harbor 85");
    EXPECT_EQ(g.Show(u"{0:OPPONENT}"), u"Rival") << "the other user's profile name";
    EXPECT_EQ(VipFields_SidePoints(&g.game, 2), 0);
    EXPECT_EQ(VipFields_SidePoints(nullptr, 0), 0);
}

TEST(VipRecordFieldsTest, StoredNamesAreReadNoFurtherThanTheirFields)
{
    // A team number and an opponent without terminators, as a damaged profile may hold them.
    struct {
        char16_t number[16];
        char16_t name[16];
        char16_t after[8];
    } stored;
    for (char16_t& c : stored.number) c = u'7';
    for (char16_t& c : stored.name) c = u'N';
    for (char16_t& c : stored.after) c = u'!';
    VIP_HIGH high{};
    high.firstName = stored.number;
    high.secondName = stored.name;
    const VIP_HIGH* record = &high;
    EXPECT_EQ(Format(u"{0:TEAM_NUMBER}", TextArg_VipHigh(&record)), std::u16string(16, u'7'));
    EXPECT_EQ(Format(u"{0:OPPONENT}", TextArg_VipHigh(&record)), std::u16string(16, u'N'));
}

TEST(VipRecordFieldsTest, AHighWritesItsGameAndItsPlayersJersey)
{
    char16_t number[16] = u"012", opponent[16] = u"Summit", player[64] = u"Theo Banks";
    const uint8_t bytes[3] = {23, 2, 9};
    VIP_HIGH high{};
    high.ints[0] = 9;  // a difficulty past the named ones
    high.ints[1] = 8;
    high.firstName = number;
    high.secondName = opponent;
    high.thirdName = player;
    high.bytes = bytes;
    const VIP_HIGH* record = &high;
    const struct {
        const char16_t* format;
        const char16_t* shown;
    } kCases[] = {
        {u"{0:QUARTER}", u"8"},
        {u"[{0:DIFFICULTY}]", u"[]"},
        {u"{0:OPPONENT} {0:TEAM_NUMBER}", u"Summit 012"},
        {u"{0:PLAYER} #{0:NUMBER}", u"Theo Banks #23"},
        {u"[{0:DATE}]", u"[]"},  // no date stored
        {u"[{0:HOME}]", u"[]"},
    };
    for (const auto& c : kCases) EXPECT_EQ(Format(c.format, TextArg_VipHigh(&record)), c.shown) << Narrow(c.format);
    high.bytes = nullptr;  // a team high has no player
    EXPECT_EQ(Format(u"[{0:NUMBER}]", TextArg_VipHigh(&record)), u"[]");
    const VIP_HIGH* none = nullptr;
    EXPECT_EQ(Format(u"[{0:QUARTER}]", TextArg_VipHigh(&none)), u"[]") << "no record, nothing";
    const VIP_SUMMARY* noGame = nullptr;
    EXPECT_EQ(Format(u"[{0:HOME:NAME}]", TextArg_VipLastGame(&noGame)), u"[]");
}

}  // namespace
