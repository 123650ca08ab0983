/*
 * Drives the language module through its whole life: an archive is written to a temporary folder
 * that is made current, the host locale is set, Lang_Init picks a language, and texts are read
 * back by id, through handles and through the number and date formatter's locale record. The order
 * matters, because the archive and the locale must be in place before Lang_Init looks at them. A
 * language change swaps the loaded tables beneath existing handles, so many checks resolve one id
 * before and after a change. Lang_Shutdown runs in TearDown, while the resource registry and the
 * text pool it relies on are still up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/txt/lang.h"
#include "common/code/txt/localize.h"
#include "core/numfmt.h"
#include "core/systime.h"
#include "host/os/os.h"
#include "tests/common/txt/text_fixture.h"

namespace {

constexpr uint32_t kScore = 0x1001;
constexpr uint32_t kOnlyPatched = 0x2001;
// Even as written, while the rows store kMonday | 1 (0x8CC8E05D). Loc_GetText(kMonday) still finds
// them, because the lookup forces bit 0.
constexpr uint32_t kMonday = 0x8CC8E05C;
constexpr NAME_HASH kGerman = 0xA23440A1u;

std::vector<TEXT_TABLE_ROW> English()
{
    return {{kScore, u"{0} points for {1}"}, {kOnlyPatched, u"main"}, {kMonday | 1u, u"Monday"}};
}

// Holds the same ids as English(), so a different text under an unchanged id shows which
// language's table was read.
std::vector<TEXT_TABLE_ROW> German()
{
    return {{kScore, u"{0} Punkte f\u00fcr {1}"}, {kOnlyPatched, u"Haupt"}, {kMonday | 1u, u"Montag"}};
}

class LangTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        Loc_Get()->Run();
        // getcwd returns the buffer on success and null on failure, so comparing with the buffer
        // catches a failed call.
        ASSERT_EQ(getcwd(oldFolder, sizeof(oldFolder)), oldFolder);
        ASSERT_EQ(chdir(tmp.Path().c_str()), 0);
        // Regional words outlive a test; zeroing them keeps one test's options from reaching the
        // next.
        for (int32_t i = 0; i < 6; ++i) GameSettings_GetRegionalWords()[i] = 0;
    }
    void TearDown() override
    {
        Lang_Shutdown();
        EXPECT_EQ(Loc_Get()->mainTable, nullptr) << "an unloaded table is no longer read";
        EXPECT_EQ(Loc_Get()->patchTable, nullptr);
        // tmp is a member and outlives TearDown, so the process has already left the folder when
        // tmp is destroyed.
        EXPECT_EQ(chdir(oldFolder), 0);
        TextTest::TearDown();
    }
    // Must run before Lang_Init. A failed ASSERT in here ends this helper but not the test that
    // called it.
    void WriteLoc(const std::vector<LOC_LANGUAGE>& languages)
    {
        ASSERT_TRUE(Loc_SaveArchives(languages, tmp.Path().substr(0, tmp.Path().size() - 1), u""));
    }
    // Call before Lang_Init: the language id is read from the host and stored in the system
    // settings at this point. LC_ALL stays set after the test, so a test that depends on the host
    // language sets its own.
    static void SetHostLocale(const char* locale)
    {
        setenv("LC_ALL", locale, 1);
        Sys_ApplyUserLanguage(Sys_GetSettings(), Os_GetUserLanguageId());
    }
    char oldFolder[1024];
};

TEST_F(LangTest, HostLocalePicksTheLanguageAndHandlesFollowALanguageChange)
{
    WriteLoc({{LANG_ENGLISH, English(), {}}, {kGerman, German(), {{kOnlyPatched, u"Flicken"}}}});
    SetHostLocale("de_DE.UTF-8");
    Lang_Init();
    EXPECT_EQ(Lang_GetCurrentIndex(), 3) << "german";
    EXPECT_TRUE(Lang_IsAvailable(0));
    EXPECT_FALSE(Lang_IsAvailable(1)) << "finnish is not in this loc.iff";

    // Built once: an id format with an integer and a nested literal.
    TEXT_HANDLE id = kScore, name, h;
    TextHandle_MakeFromString(&name, u"Lakers", -1);
    int32_t points = 12;
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&points), TextArg(&name)}};
    TextHandle_MakeFormatted(&h, &id, args);
    // The name is released before h is first resolved, so h has to keep the literal alive by
    // itself; "Lakers" must still appear in both languages below.
    TextHandle_Release(&name);
    EXPECT_EQ(Resolve(h), u"12 Punkte f\u00fcr Lakers");
    EXPECT_EQ(std::u16string(Loc_GetText(kOnlyPatched)), u"Flicken") << "the patch entry wins";
    EXPECT_EQ(std::u16string(Loc_GetText(kOnlyPatched & ~1u)), u"Flicken") << "bit 0 is forced";

    EXPECT_EQ(Lang_SetLanguage(0), 1);
    // The handle keeps the id 0x1001 and its arguments rather than finished text, so resolving it
    // again fetches the format from the table now loaded.
    EXPECT_EQ(Resolve(h), u"12 points for Lakers") << "the same handle in the other language";
    EXPECT_EQ(std::u16string(Loc_GetText(kOnlyPatched)), u"main") << "the german patch went with its member";
    EXPECT_EQ(Resolve(TEXT_HANDLE(0x9999)), u"TEXT NOT FOUND");
    EXPECT_EQ(Lang_SetLanguage(0), 1) << "the current index again";
    EXPECT_EQ(Lang_SetLanguage(8), 0) << "an index outside the table changes nothing";
    EXPECT_EQ(Lang_GetCurrentIndex(), 0);
    TextHandle_Release(&h);
}

// Two separate roads to index 0: a host language with no counterpart in the game, then a known
// language whose member the archive does not hold.
TEST_F(LangTest, DanishHostAndMissingMembersFallBackToEnglish)
{
    WriteLoc({{LANG_ENGLISH, English(), {}}, {kGerman, German(), {}}});
    SetHostLocale("da_DK.UTF-8");
    Lang_Init();
    EXPECT_EQ(Lang_GetCurrentIndex(), 0) << "danish maps to a language the game lacks";
    EXPECT_EQ(std::u16string(Loc_GetText(kMonday)), u"Monday");
    // Lets go of the first archive before WriteLoc replaces loc.iff, so the next Lang_Init starts
    // from the new one.
    Lang_Shutdown();

    WriteLoc({{LANG_ENGLISH, English(), {}}});
    SetHostLocale("de_DE.UTF-8");
    Lang_Init();
    EXPECT_EQ(Lang_GetCurrentIndex(), 0) << "a loc.iff without the german member";
}

// Every member of loc.iff loads into one region: a table accepted where an earlier one was refused
// is restored and forgotten at its unload like any other, so no slot keeps pointing into a member
// that is no longer there.
TEST_F(LangTest, TableLoadedWhereARefusedOneLayIsUnloadedLikeAnyOther)
{
    LOC_LANGUAGE english{LANG_ENGLISH, English(), {}};
    // The ids run downwards, 0x2001 before 0x1001, which is what gets this table refused.
    english.main = {{kOnlyPatched, u"late"}, {kScore, u"early"}};
    english.sorted = false;  // refused at load
    WriteLoc({english, {kGerman, German(), {}}});
    SetHostLocale("en_US.UTF-8");
    Lang_Init();
    // The language counts as current although its table was refused; the index alone does not
    // prove that texts are there.
    ASSERT_EQ(Lang_GetCurrentIndex(), 0);
    EXPECT_EQ(Loc_Get()->mainTable, nullptr) << "the refused english table is never read";
    ASSERT_EQ(Lang_SetLanguage(3), 1);
    EXPECT_EQ(std::u16string(Loc_GetText(kMonday)), u"Montag");
    ASSERT_EQ(Lang_SetLanguage(0), 1);
    EXPECT_EQ(Loc_Get()->mainTable, nullptr) << "the german table went with its member";
    // With a stale table pointer this lookup would still find "Montag" in memory that has been
    // given up.
    EXPECT_EQ(Loc_GetText(kMonday), nullptr);
    ASSERT_EQ(Lang_SetLanguage(3), 1);
    EXPECT_EQ(std::u16string(Loc_GetText(kMonday)), u"Montag") << "and loads again in the same place";
}

// The two ways of reading differ on a miss: a handle resolves to a visible placeholder, while
// Loc_GetText returns null, which callers must test before building a string from it.
TEST_F(LangTest, NoLocArchiveLeavesEveryTextNotFound)
{
    Lang_Init();
    EXPECT_EQ(Lang_GetCurrentIndex(), -1);
    EXPECT_EQ(Resolve(TEXT_HANDLE(kScore)), u"TEXT NOT FOUND");
    EXPECT_EQ(Loc_GetText(kScore), nullptr);
}

TEST_F(LangTest, RegionalOptionsRebuildTheFormatterRecord)
{
    WriteLoc({{LANG_ENGLISH, English(), {}}, {kGerman, German(), {}}});
    SetHostLocale("de_DE.UTF-8");
    Lang_Init();
    // Options 3 and 4 are switched as a pair: both at 1 give "d/M/yyyy H:mm", both at 0 give
    // "M/d/yyyy h:mm tt", though the language stays German throughout.
    Lang_SetOption(3, 1);
    Lang_SetOption(4, 1);
    EXPECT_EQ(std::u16string(Fmt_GetLocale()->patternGeneralShort), u"d/M/yyyy H:mm");
    EXPECT_EQ(std::u16string(Fmt_GetLocale()->patternShortDate), u"d/M/yyyy");
    Lang_SetOption(3, 0);
    Lang_SetOption(4, 0);
    EXPECT_EQ(std::u16string(Fmt_GetLocale()->patternGeneralShort), u"M/d/yyyy h:mm tt");
    EXPECT_EQ(std::u16string(Fmt_GetLocale()->amDesignator), u"AM");
    EXPECT_EQ(std::u16string(Fmt_GetLocale()->dayNames[0]), u"Montag") << "names from the language's texts";
    EXPECT_EQ(Fmt_GetLocale()->dayNames[1], nullptr) << "a missing name stays null";

    Lang_SetOption(5, 1);
    EXPECT_EQ(Fmt_GetLocale()->decimalPoint, u',');
    EXPECT_EQ(Fmt_GetLocale()->groupSeparator, u'.');
    // 1234.5 is exact in a float, so the two decimals come out as 50 with no rounding to blur the
    // separator check.
    float v = 1234.5f;
    char16_t out[32];
    auto a = Fmt_Args(&v);
    Fmt_Compose(out, 32, u"{0:N2}", a);
    EXPECT_EQ(std::u16string(out), u"1.234,50");
    Lang_SetOption(5, 0);
    EXPECT_EQ(Fmt_GetLocale()->decimalPoint, u'.');

    // The date order was month first until here, so a day-first value of 1 has to come from the
    // language's defaults.
    LangFormat_ApplyDefaults();
    EXPECT_EQ(Lang_GetDayFirst(), 1) << "german defaults";
    EXPECT_EQ(Lang_GetClock24(), 0);
}

TEST_F(LangTest, MapsAndMemberPicks)
{
    NAME_HASH out;
    EXPECT_EQ(Lang_MapSystemToGame(&out, 0x5ADD04E4u), 0x5D7101D2u);
    EXPECT_EQ(Lang_MapGameToSystem(&out, kGerman), 0xA5984597u);
    EXPECT_EQ(Lang_MapSystemToGame(&out, 0x1234), 0u);
    EXPECT_EQ(Lang_FindByHash(0x3418F534u), 6);
    EXPECT_EQ(Lang_GetDefault(&out, 1), LANG_ENGLISH);

    SetHostLocale("de_DE.UTF-8");
    std::vector<uint8_t> set = Archive_WriteContextSet(
        {}, {{Hash_WideAppend(LANG_ENGLISH, u"bootup"), u"x"}, {Hash_WideAppend(kGerman, u"bootup"), u"y"}}, 16, 4);
    ASSERT_TRUE(Archive_SaveFile(tmp / "boot.iff", set));
    ZQCONTEXTSET s;
    std::u16string path = TextTest_Widen(tmp / "boot.iff");
    ASSERT_TRUE(Resource_LoadContext(Resource_GetGlobal(), &s, 0x66, path.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                     u"t", 1));
    // No Lang_Init runs in this test: the German member is picked from the host locale set above.
    EXPECT_EQ(Lang_PickMember(&out, &s, u"bootup"), Hash_WideAppend(kGerman, u"bootup"));
    EXPECT_EQ(Lang_PickMember(&out, &s, nullptr), 0u) << "no member named by the bare hashes";
    // The context is a local linked into the registry, so it is taken out and unloaded before it
    // goes out of scope.
    Context_Unlink(&s);
    s.Unload();
}

TEST_F(LangTest, ParameterNamesOfPlaceholders)
{
    // Each of the first two calls steps past the name and its closing ':' or '}', which leaves the
    // cursor on the final 0. A hash of 0 means no name was found, at the end of the text or before
    // a bare '}'.
    const char16_t* cursor = u"TEAM:home}";
    EXPECT_EQ(Loc_ParseParamName(&cursor), Hash_Narrow("TEAM"));
    EXPECT_EQ(Loc_ParseParamName(&cursor), Hash_Narrow("HOME")) << "case-insensitive";
    EXPECT_EQ(*cursor, 0);
    EXPECT_EQ(Loc_ParseParamName(&cursor), 0u);
    const char16_t* empty = u"}";
    EXPECT_EQ(Loc_ParseParamName(&empty), 0u);
    EXPECT_EQ(Hash_Narrow("NAME"), 0x68B693B2u);
}

}  // namespace

namespace {

TEST_F(LangTest, SampleGameFolderTexts)
{
    ASSERT_TRUE(TextSample_WriteLoc(tmp.Path().substr(0, tmp.Path().size() - 1)));
    SetHostLocale("de_DE.UTF-8");
    Lang_Init();
    EXPECT_EQ(Lang_GetCurrentIndex(), 3);
    EXPECT_EQ(std::u16string(Fmt_GetLocale()->monthNames[2]), u"M\u00e4rz");
    EXPECT_EQ(Resolve(TEXT_HANDLE(0x67216CF5)), u"Hinweis");
    Lang_SetLanguage(0);
    EXPECT_EQ(Resolve(TEXT_HANDLE(0x67216CF5)), u"Notice");
}

}  // namespace
