/*
 * Checks the formatters that turn game records, rankings, names and online statistics into text.
 * Each check composes a short format whose placeholder carries parameter names, and the formatter
 * picks a figure or a wording by the hashes of those names. The wordings come from a small table
 * loaded in SetUp, so the expected strings join record values with those rows. Where a test has
 * just the hash of a parameter, NameWithHash builds a name that produces it. Square brackets
 * around a placeholder make an empty answer visible.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/game_settings.h"
#include "common/code/onlineclient/onlinerecords.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/localize.h"
#include "common/code/txt/textfmt.h"
#include "core/hash.h"
#include "tests/common/txt/text_fixture.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"

namespace {

// A parameter name with the given hash: a two-letter prefix, then four characters that steer the
// CRC to it (the CRC's last four table indexes follow from the target alone).
std::u16string NameWithHash(NAME_HASH hash)
{
    // The usual table for the reflected CRC-32. The term 0u - (c & 1u) is a mask of ones when the
    // low bit is set and zero otherwise, so the polynomial is applied without a branch.
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        table[i] = c;
    }
    for (char16_t p = u'A'; p <= u'Z'; ++p) {
        std::u16string name = {u'Q', p};
        uint32_t index[4];
        // The hash is the inverted CRC state, so inverting it gives the state the last character
        // must leave behind.
        uint32_t x = ~hash;
        // Works backwards from the target. No two table entries share a top byte, so the top byte
        // of the state tells which entry was used last. Removing that entry and shifting left
        // restores the upper 24 bits of the state before it; the unknown low byte does not reach
        // the top within the four steps.
        for (int k = 3; k >= 0; --k) {
            for (uint32_t i = 0; i < 256; ++i) {
                if ((table[i] >> 24) == (x >> 24)) index[k] = i;
            }
            x = (x ^ table[index[k]]) << 8;
        }
        // Now forwards: the state after the two prefix letters. The four indexes do not depend on
        // the prefix but the characters do, so another second letter gives another chance of
        // usable ones.
        uint32_t state = ~Hash_WideNoCase(name.c_str());
        bool usable = true;
        for (uint32_t i : index) {
            // A step looks up (state ^ character) & 0xFF, so this is the character that makes it
            // hit the wanted index.
            const uint32_t b = (state ^ i) & 0xFF;
            // Folded, structural or control characters would not reach the hash as written.
            if (b < 0x20 || (b >= u'a' && b <= u'z') || b == u':' || b == u'{' || b == u'}' || b == u'%') usable = false;
            name += static_cast<char16_t>(b);
            state = (state >> 8) ^ table[i];
        }
        if (usable && Hash_WideNoCase(name.c_str()) == hash) return name;
    }
    // An empty name means none of the 26 prefixes worked. Callers assert that it is not empty,
    // since an empty parameter would test something else.
    return {};
}

class TextFmtTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        Loc_Get()->Run();
        StandIn_Reset();
        // Rows are stored with bit 0 set. The odd wordings "z{0}" and "y{0}" exist to show which
        // of two similar texts a formatter chose.
        std::vector<uint8_t> bytes = TextTable_WriteArchive(
            {{0x037E79DC | 1u, u"{0}"},
             {0xA569A969 | 1u, u"'s"},
             {0x7013546E | 1u, u"'"},
             {0x714A4149 | 1u, u"#{0}"},
             {0x41ECC85A | 1u, u"{0} W"},
             {0x7ADAE8C0 | 1u, u"{0} L"},
             {0xB59A0626 | 1u, u"--"},
             {0x234AFA9D | 1u, u"{0}%"},
             {0xEE3A004C | 1u, u"z{0}"},
             {0x1DB5D405 | 1u, u"y{0}"},
             {0x4F6F666E | 1u, u"on {0:SHORT_DATE}"},
             {0x70D133B9 | 1u, u"{0} G"},
             {0x8D84A68A | 1u, u"{0} W"},
             {0x947726B7 | 1u, u"{0}/{1}"},
             {0x5D649DD9 | 1u, u"{0} of {1}"},
             {0xC871649E | 1u, u"{0}"},
             {0xD0BB36B9 | 1u, u"{0}/{1}/{2}"}},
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
    // Passes the pointer as given together with its formatter, so the type of value must be the
    // one op expects. The result is read up to its terminating 0 and has to fit in 128 characters.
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
    // Five scores for the home side, then five for the away side: four quarters and overtime.
    const int16_t scores[10] = {20, 25, 18, 22, 0, 19, 21, 30, 17, 6};
    for (int i = 0; i < 10; ++i) g.scores[i] = scores[i];
    EXPECT_EQ(Compose(u"{0:SCORE:TOTAL:HOME}", &g, TextFmt_GameRecord), u"85");
    // 19 + 21 + 30 + 17 + 6 = 93: the total counts the overtime points even though the overtime
    // bit is not set yet. That bit decides just whether the overtime score itself is shown.
    EXPECT_EQ(Compose(u"{0:SCORE:TOTAL:AWAY}", &g, TextFmt_GameRecord), u"93");
    EXPECT_EQ(Compose(u"{0:SCORE:QUARTER_2:HOME}", &g, TextFmt_GameRecord), u"25");
    EXPECT_EQ(Compose(u"[{0:SCORE:OVERTIME:AWAY}]", &g, TextFmt_GameRecord), u"[]") << "no overtime bit";
    g.flags = GAME_RECORD_OVERTIME;
    EXPECT_EQ(Compose(u"{0:SCORE:OVERTIME:AWAY}", &g, TextFmt_GameRecord), u"6");
    EXPECT_EQ(Compose(u"[{0:SCORE:TOTAL}]", &g, TextFmt_GameRecord), u"[]") << "a missing side";
    EXPECT_EQ(Compose(u"[{0:NOPE}]", &g, TextFmt_GameRecord), u"[]");
    g.home = 4;
    g.away = 9;
    TEAM_RECORD home{}, away{};
    home.name2 = const_cast<char16_t*>(u"Comets");
    away.name2 = const_cast<char16_t*>(u"Herons");
    away.name1 = const_cast<char16_t*>(u"Riverside");
    GameMode_SetType(LEAGUE_MODE_TOURNAMENT);
    GameMode_SetTeam(4, &home);
    GameMode_SetTeam(9, &away);
    EXPECT_EQ(Compose(u"{0:TEAM:AWAY}", &g, TextFmt_GameRecord), u"Herons") << "the league team of the away index, by name";
    EXPECT_EQ(Compose(u"{0:TEAM:HOME}", &g, TextFmt_GameRecord), u"Comets");
    EXPECT_EQ(Compose(u"{0:TEAM:AWAY:CITY}", &g, TextFmt_GameRecord), u"Riverside");
    // The mode and its teams are set outside the fixture, so they are cleared here before the two
    // local team records go out of scope.
    GameMode_Reset();
    // Packed as years since 2000 from bit 25, month from bit 21, counted from 0, and day from bit
    // 16. The low 16 bits, 785 here, appear in neither expected text.
    g.date = (4u << 25) | (10u << 21) | (28u << 16) | (13 * 60 + 5);
    // A number written in the format is hashed like any other name, so spelling out the hash does
    // not select the date.
    EXPECT_EQ(Compose(u"[{0:0xEF0E229A:YEAR}]", &g, TextFmt_GameRecord), u"[]") << "not the date's name: nothing";
    const std::u16string date = NameWithHash(0xEF0E229Au);
    ASSERT_FALSE(date.empty());
    EXPECT_EQ(Compose((u"{0:" + date + u":SHORT_DATE}").c_str(), &g, TextFmt_GameRecord), u"11/28/2004")
        << "month 10 is November";
    EXPECT_EQ(Compose((u"{0:" + date + u":YEAR}").c_str(), &g, TextFmt_GameRecord), u"2004");
}

TEST_F(TextFmtTest, RankingAndNames)
{
    TEXTFMT_RANKING_ENTRY e = {3, 8, 6, 1, u"Skyhook"};
    // Losses are not stored but worked out from games played and wins: 8 - 6 = 2.
    EXPECT_EQ(Compose(u"{0:NAME} {0:RANK} {0:WINS} {0:LOSSES}", &e, TextFmt_RankingEntry), u"Skyhook #3 6 W 2 L");
    e.gamesPlayed = 0;
    e.wins = 0;
    EXPECT_EQ(Compose(u"{0:RANK}", &e, TextFmt_RankingEntry), u"#3");
    // The possessive formatter takes the address of a string pointer, hence the named variables. A
    // final s gives a bare apostrophe.
    const char16_t* jones = u"Jones";
    const char16_t* smith = u"Smith";
    const char16_t* x = u"X";
    EXPECT_EQ(Compose(u"{0:POSSESSIVE}", &jones, TextFmt_Possessive), u"'");
    EXPECT_EQ(Compose(u"{0:POSSESSIVE}", &smith, TextFmt_Possessive), u"'s");
    EXPECT_EQ(Compose(u"[{0:POSSESSIVE}]", &x, TextFmt_Possessive), u"[]") << "fewer than 2 characters";
    TEXTFMT_NAME_PAIR pair = {u"Coach", u"Head Coach"};
    EXPECT_EQ(Compose(u"{0:TITLE}", &pair, TextFmt_NamePair), u"Head Coach");
    int32_t n = -5;
    // D3 pads the digits to three and puts the sign in front, outside that width.
    EXPECT_EQ(Compose(u"{0:D3}", &n, TextFmt_SignedInt), u"-005");
}

TEST_F(TextFmtTest, OnlineStatsReadTheLivePlayerRecordOnlyWhileItIsValid)
{
    const std::u16string zero1 = NameWithHash(0x257B035Fu), zero2 = NameWithHash(0x43F611B9u);
    const std::u16string names[2] = {NameWithHash(0x7C5859CEu), NameWithHash(0xF83E63EBu)};
    const std::u16string dates[3] = {NameWithHash(0x26DB2D3Fu), NameWithHash(0x81E271FCu), NameWithHash(0xE79E9B03u)};
    const std::u16string counts[2] = {NameWithHash(0x86B922F4u), NameWithHash(0x922F88F7u)};
    for (const std::u16string* n : {&zero1, &zero2, &names[0], &names[1], &dates[0], &dates[1], &dates[2], &counts[0],
                                    &counts[1]}) {
        ASSERT_FALSE(n->empty()) << "no name found for a parameter hash";
    }
    ONLINE_RECORD_OWNER owner = {};
    auto compose = [&owner](const std::u16string& format) { return Compose(format.c_str(), &owner, TextFmt_OnlineStats); };
    // Builds for example "[{0:NAME:TOTAL}]" from a name and ":TOTAL"; without a rest the name
    // stands alone.
    auto with = [](const std::u16string& param, const char16_t* rest = u"") {
        return u"[{0:" + param + rest + u"}]";
    };

    // The live record as a reply fills it: the first row's first two figures, the latest two
    // opponents' names and the latest three games' dates (the third game missing).
    static ONLINE_PLAYER_RECORD live;
    // The record is static and keeps its contents if the test runs again in one process, so it is
    // cleared first.
    live = ONLINE_PLAYER_RECORD{};
    live.rows[0][0] = 12;
    live.rows[0][1] = 7;
    live.count = 2;
    const char16_t* liveNames[2] = {u"Live One", u"Live Two"};
    // Nine characters are the eight of "Live One" or "Live Two" plus the terminating 0.
    for (int i = 0; i < 2; ++i) std::copy(liveNames[i], liveNames[i] + 9, live.opponents[i].name);
    // Live dates are year, month, day with the month counted from 1, so this is 5/9/2006. The
    // owner's kept dates below count months from 0.
    live.opponents[0].date = {2006, 5, 9};
    live.opponents[1].date = {2005, 12, 1};
    // Live and kept values differ throughout, so a wrong source shows up in the text.
    const int32_t liveCounts[2] = {12, 7}, keptCounts[2] = {30, 21};
    const char16_t* keptNames[2] = {u"Kept One", u"Kept Two"};
    owner.counts[0] = keptCounts[0];
    owner.counts[1] = keptCounts[1];
    owner.names[0] = keptNames[0];
    owner.names[1] = keptNames[1];
    // 28 March 2004, then 31 January 1999. Entry 0 stays zero from the initialisation and stands
    // for a missing date.
    owner.dates[1] = (28u << 24) | (2u << 16) | 2004u;
    owner.dates[2] = (31u << 24) | (0u << 16) | 1999u;

    struct CASE {
        const char* what;
        bool hasLive;
        uint32_t valid;
        bool readsLive;
    };
    // The live record is read when the pointer is set and its valid word is not zero; failing
    // either, the owner's kept values are used. The third case leaves the word at 1 to show that
    // it has no effect without the pointer.
    const CASE cases[] = {
        {"a valid live record", true, 1, true},
        {"a live record that is not valid", true, 0, false},
        {"no live record", false, 1, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        owner.live = c.hasLive ? &live : nullptr;
        live.valid = c.valid;
        const int32_t* n = c.readsLive ? liveCounts : keptCounts;
        // Both strings start with the opening bracket, so the joined forms drop it from the
        // second: "[12" and "[7" become "[12/7]".
        const std::u16string first = std::u16string(u"[") + TextTest_Widen(std::to_string(n[0])),
                             second = std::u16string(u"[") + TextTest_Widen(std::to_string(n[1]));

        EXPECT_EQ(compose(with(counts[0], u":TOTAL")), first + u" G]");
        EXPECT_EQ(compose(with(counts[0], u":PLAYED")), second + u" G]");
        EXPECT_EQ(compose(with(counts[0], u":ALL")), first + u"/" + second.substr(1) + u"]");
        EXPECT_EQ(compose(with(counts[1], u":TOTAL")), first + u" W]");
        EXPECT_EQ(compose(with(counts[1], u":PLAYED")), second + u" W]");
        EXPECT_EQ(compose(with(counts[1], u":ALL")), first + u" of " + second.substr(1) + u"]");
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(compose(with(names[i])), u"[" + std::u16string(c.readsLive ? liveNames[i] : keptNames[i]) + u"]");
        }
        // Year in the low half, month (0 January) in bits 16-23, day in bits 24-31; a zero word
        // (day 0) is no date at all.
        const char16_t* liveTexts[3] = {u"[on 5/9/2006]", u"[on 12/1/2005]", u"[on ]"};
        const char16_t* keptTexts[3] = {u"[on ]", u"[on 3/28/2004]", u"[on 1/31/1999]"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(compose(with(dates[i])), (c.readsLive ? liveTexts : keptTexts)[i]) << "the date formatter writes the date";
    }

    // None of these reads a figure: with no owner's figures and no live record they still answer.
    owner = ONLINE_RECORD_OWNER{};
    EXPECT_EQ(compose(with(zero1)), u"[z0]");
    EXPECT_EQ(compose(with(zero2)), u"[y0]");
    EXPECT_EQ(compose(with(counts[0])), u"[]") << "a missing second parameter";
    EXPECT_EQ(compose(with(counts[1], u":HOME")), u"[]") << "an unknown second parameter";
    EXPECT_EQ(compose(u"[{0:TOTAL}]"), u"[]") << "a count name without its first parameter";
    EXPECT_EQ(compose(u"[{0}]"), u"[]") << "no parameter";

    // A record's name: the opponent's, as the service sent it.
    EXPECT_EQ(Compose(u"[{0}]", &live.opponents[1], TextFmt_RecordName), u"[Live Two]");
}

}  // namespace
