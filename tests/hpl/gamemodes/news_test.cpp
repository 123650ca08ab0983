/*
 * Follows a news item from posting to the printed headline. Posting puts it into the pending list
 * of the league and, for a game result, of both teams; publishing a day empties the pending list,
 * keeps what earns a place and fills the top stories. The headline text is built from the item
 * only when asked for, and is then set in a panel whose font may give way to a smaller one. The
 * tests look straight into the franchise state's lists, so they clear them first. The font tests
 * add a small font package made in memory.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/schedule.h"
#include "common/code/txt/gametext.h"
#include "gfx/model.h"
#include "hpl/code/gamemodes/news.h"
#include "tools/archive/archive.h"
#include "tools/scene/scene.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class NewsTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({0});
        // Comes after the start so that counts begin at zero whatever the start has posted.
        Clear();
        GameMode_SetCurrentDate(Date_Make(2010, 10, 20, 19, 0));
    }
    static void Clear()
    {
        FRANCHISE_STATE* s = Franchise_GetState();
        std::memset(s->pending, 0, sizeof s->pending);
        std::memset(s->published, 0, sizeof s->published);
        // Only the count is reset; the story entries keep their old contents, which a count of
        // zero leaves unread.
        s->topStoryCount = 0;
    }
    // A pending item of the league list with a given priority, added after those already there
    // (callers add them in falling priority, as commits keep them).
    static void Pending(int32_t priority, int32_t tag)
    {
        NEWS_LIST& l = Franchise_GetState()->pending[NEWS_LEAGUE_LIST];
        // Nothing here checks for room or sorts. A list is full at twelve items, so a caller has
        // to publish or clear before going past that.
        NEWS_ITEM& item = l.items[l.count++];
        item = NEWS_ITEM{};
        item.type = 26;
        item.date = GameMode_GetCurrentDate();
        item.priority = priority;
        item.subject = static_cast<uint32_t>(tag);
    }
    // The array references accept exactly five bytes a side, four quarters and overtime, which is
    // what the copies below rely on.
    static SCHEDULE_GAME Game(int32_t home, int32_t away, const uint8_t (&hp)[5], const uint8_t (&ap)[5], bool ot)
    {
        SCHEDULE_GAME g{};
        g.date = Date_Make(2010, 10, 20, 19, 0);
        g.home = static_cast<int16_t>(home);
        g.away = static_cast<int16_t>(away);
        std::memcpy(g.homePoints, hp, 5);
        std::memcpy(g.awayPoints, ap, 5);
        g.flags = SCHEDULE_FLAG_FINAL | (ot ? SCHEDULE_FLAG_OVERTIME : 0u);
        return g;
    }
};

TEST_F(NewsTest, OnlyPendingItemsThatEarnAPlaceArePublished)
{
    struct CASE {
        int32_t published;
        int32_t pending[4];
        int32_t expected;
    };
    const CASE cases[] = {
        {12, {9, 2, 1, 0}, 2},   // 9 >= 0 and 2 >= 2 earn a place; 1 < 4 does not
        {0, {0, 0, 0, 0}, 4},    // an empty list takes everything
        {10, {1, 1, 1, 1}, 2},   // room for two whatever their priorities
    };
    for (const CASE& c : cases) {
        Clear();
        // Old items carry subjects from 100 and new ones from 200. The subject is therefore enough
        // to tell them apart once both are in the published list.
        for (int32_t i = 0; i < c.published; ++i) Pending(15, 100 + i);
        // The first call moves the old items to the published list and leaves pending empty, so
        // the four new ones compete with them in the second call.
        News_PublishDay(0, 0, nullptr);
        for (int32_t i = 0; i < 4; ++i) Pending(c.pending[i], 200 + i);
        News_PublishDay(0, 0, nullptr);
        int32_t fresh = 0;
        for (int32_t i = 0; i < News_GetPublishedCount(NEWS_LEAGUE_LIST); ++i)
            fresh += News_GetPublished(NEWS_LEAGUE_LIST, i)->subject >= 200 ? 1 : 0;
        EXPECT_EQ(fresh, c.expected) << c.published << " published before";
        EXPECT_EQ(News_GetPendingCount(NEWS_LEAGUE_LIST), 0) << "publishing empties the pending list";
        EXPECT_LE(News_GetPublishedCount(NEWS_LEAGUE_LIST), 12);
    }
    // Clear sets the count to 0 at the start of each case, so these three stories come from the
    // last case alone.
    EXPECT_EQ(News_GetTopStoryCount(), 3);
    EXPECT_GE(News_GetTopStory(0)->priority, News_GetTopStory(2)->priority);
}

TEST_F(NewsTest, ADuplicateOnAFullListGivesBackTheItemItPushedOut)
{
    // Each post has its own subject, so none counts as a duplicate. A new item goes ahead of those
    // of equal priority, which leaves the oldest at index 11, the one a further post would push
    // out.
    for (int32_t i = 0; i < 12; ++i) News_PostHeadline26(Team(i % TEAMS), static_cast<uint32_t>(i));
    ASSERT_EQ(News_GetPendingCount(NEWS_LEAGUE_LIST), 12);
    // Has to be a copy: a reference would follow whatever the next post leaves in that place.
    const NEWS_ITEM last = Franchise_GetState()->pending[NEWS_LEAGUE_LIST].items[11];
    // Same team and subject as the post made with i = 5.
    News_PostHeadline26(Team(5 % TEAMS), 5u);  // the same headline as one already pending
    EXPECT_EQ(News_GetPendingCount(NEWS_LEAGUE_LIST), 12) << "no pending item is lost to a duplicate";
    EXPECT_EQ(std::memcmp(&Franchise_GetState()->pending[NEWS_LEAGUE_LIST].items[11], &last, sizeof last), 0);
    // A new item of the same priority goes ahead of the ones already there.
    News_PostHeadline26(Team(1), 99u);
    EXPECT_EQ(Franchise_GetState()->pending[NEWS_LEAGUE_LIST].items[0].subject, 99u);
}

TEST_F(NewsTest, AnInjuryOfUpToSixDaysPrintsTheShortAbsence)
{
    struct CASE {
        int32_t days;
        int32_t mode;
        bool shortAbsence;
    };
    const CASE cases[] = {{1, LEAGUE_MODE_FRANCHISE, true},
                          {6, LEAGUE_MODE_FRANCHISE, true},
                          {7, LEAGUE_MODE_FRANCHISE, false},
                          {3, LEAGUE_MODE_ONLINE, false}};
    PLAYER_RECORD* p = Player(0, 0);
    for (const CASE& c : cases) {
        Clear();
        p->injuryType = 2;
        p->injuryDays = static_cast<uint16_t>(c.days);
        News_PostHeadline3(p, Team(0), NEWS_SUBJECT_PLAIN);
        ASSERT_EQ(News_GetPendingCount(NEWS_LEAGUE_LIST), 1);
        // Set only after the post, so the mode can affect nothing but the wording. It goes back to
        // franchise before the next case posts.
        GameMode_SetType(c.mode);
        TEXT_HANDLE text;
        News_BuildHeadline(&text, &Franchise_GetState()->pending[NEWS_LEAGUE_LIST].items[0]);
        // The text is copied out first, because the handle is released on the next line.
        const std::u16string s = Resolve(text);
        TextHandle_Release(&text);
        GameMode_SetType(LEAGUE_MODE_FRANCHISE);
        EXPECT_EQ(s.find(u"day to day") != std::u16string::npos, c.shortAbsence) << c.days << " days: " << std::string(s.begin(), s.end());
    }
}

TEST_F(NewsTest, AGameResultChoosesItsSubjectByMarginAndOvertime)
{
    struct CASE {
        uint8_t home[5], away[5];
        bool overtime;
        uint32_t subject;
    };
    // The totals are 120-80, 105-103 after overtime, 105-100 and 100-90. In the third game the
    // home side trails 60-75 after three quarters, which makes a five-point win a comeback.
    const CASE cases[] = {
        {{30, 30, 30, 30, 0}, {20, 20, 20, 20, 0}, false, NEWS_SUBJECT_BLOWOUT},
        {{25, 25, 25, 25, 5}, {25, 25, 25, 26, 2}, true, NEWS_SUBJECT_CLOSE_OT},
        {{20, 20, 20, 45, 0}, {25, 25, 25, 25, 0}, false, NEWS_SUBJECT_COMEBACK},
        {{30, 25, 25, 20, 0}, {25, 25, 25, 15, 0}, false, NEWS_SUBJECT_PLAIN},
    };
    for (const CASE& c : cases) {
        Clear();
        const SCHEDULE_GAME g = Game(0, 1, c.home, c.away, c.overtime);
        News_PostGameResult(&g);
        const NEWS_LIST& l = Franchise_GetState()->pending[NEWS_LEAGUE_LIST];
        ASSERT_EQ(l.count, 1);
        EXPECT_EQ(l.items[0].type, 21);
        EXPECT_EQ(l.items[0].subject, c.subject);
        // Team 0 is at home and wins in every case, so this checks the winner's place but not a
        // win by the away side.
        EXPECT_EQ(News_GetNthTeam(&l.items[0], 0), Team(0)) << "the winner comes first";
        EXPECT_EQ(News_GetPendingCount(0), 1) << "and the winner's and loser's lists have it too";
        EXPECT_EQ(News_GetPendingCount(1), 1);
        EXPECT_NE(News_HeadlineTextId(&l.items[0]), NEWS_TEXT_FALLBACK) << "the sample texts word every result";
    }
}

TEST_F(NewsTest, RemovingAPlayerTakesHisItemsFromEveryListButTheTopStories)
{
    News_PostHeadline7(Player(0, 1), Team(0), NEWS_SUBJECT_PLAIN);
    News_PostHeadline8(Player(0, 2), Team(0), NEWS_SUBJECT_PLAIN);
    News_PublishDay(0, 0, nullptr);
    // Posted after publishing, so the player has one published and one pending item when he is
    // removed. The league's published list goes from two to one, its pending list from one to
    // none.
    News_PostHeadline14(Player(0, 1), Team(0), NEWS_SUBJECT_PLAIN);
    const int32_t stories = News_GetTopStoryCount();
    News_RemovePlayer(Player(0, 1));
    EXPECT_EQ(News_GetPublishedCount(NEWS_LEAGUE_LIST), 1);
    EXPECT_EQ(News_GetPendingCount(NEWS_LEAGUE_LIST), 0);
    EXPECT_EQ(News_GetPublishedCount(0), 1);
    EXPECT_EQ(News_GetTopStoryCount(), stories);
}

TEST_F(NewsTest, FranchiseStartWithTheFantasyDraftPostsOnlyTheChampion)
{
    // Must be set before the start, which reads it when it decides what to post.
    SetOption(OPTION_FANTASY_DRAFT, 1);
    Franchise_Start();
    ASSERT_EQ(News_GetPendingCount(NEWS_LEAGUE_LIST), 1);
    const NEWS_ITEM& item = Franchise_GetState()->pending[NEWS_LEAGUE_LIST].items[0];
    EXPECT_EQ(item.type, 32);
    EXPECT_EQ(item.subject, NEWS_SUBJECT_CHAMPION);
    EXPECT_EQ(News_GetNthTeam(&item, 0), Team(0)) << "team id 5 is the champion of a new franchise";
    TEXT_HANDLE text;
    News_BuildHeadline(&text, &item);
    EXPECT_NE(Resolve(text).find(u"City0"), std::u16string::npos) << "the headline names the champion";
    TextHandle_Release(&text);
}

// Fonts as the sample folder's (lines of 40 units at scale 1, the small face narrower), without
// glyph meshes: setting a text lays it out and moves the pen without drawing.
std::vector<uint8_t> HeadlineFonts()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    auto add = [&](const char* name, float advance) {
        SCENE_DESC d;
        d.name = u"font";
        SCENE_FONT f;
        for (uint16_t c = 32; c < 127; ++c) f.glyphs.push_back({c, 0, 0, c == 32 ? advance * 0.5f : advance, {}});
        f.glyphs.push_back({0, 0, 0, advance, {}});
        f.metrics[2] = 32.0f;
        f.metrics[3] = -8.0f;
        f.metrics[4] = 28.0f;
        d.fonts.push_back(f);
        std::vector<uint8_t> main, graphics;
        Scene_Write(d, &main, &graphics);
        w.SetData(w.AddResource(Hash_Narrow(name), RESOURCE_TYPE_FONT2), dram, main);
    };
    add("font_0", 24.0f);
    add(FONT_SMALL_RESOURCE, 16.0f);
    return w.WriteStatic();
}

class HeadlineFontTest : public NewsTest {
protected:
    void SetUp() override
    {
        NewsTest::SetUp();
        // The handlers must be in place before the package is loaded, and the styles refreshed
        // after it, or they would not point at the new faces. TearDown unloads first and refreshes
        // again so that no style keeps a face that is gone, and removes the handlers last.
        Model_RegisterHandlers(Resource_GetGlobal());
        ASSERT_TRUE(Archive_SaveFile(tmp / "fonts.iff", HeadlineFonts()));
        const std::u16string path = TextTest_Widen(tmp / "fonts.iff");
        ASSERT_TRUE(Resource_LoadContext(Resource_GetGlobal(), &fonts, FONT_PACKAGE, path.c_str(), 0, nullptr, nullptr,
                                         nullptr, 0, u"t", 1))
            << fonts.errorText;
        FontStyle_Refresh();
    }
    void TearDown() override
    {
        fonts.Unload();
        FontStyle_Refresh();
        Model_UnregisterHandlers();
        NewsTest::TearDown();
    }
    // A wrapping panel `width` wide from (0, 100) in the family font of scale 1.
    static void Panel(GAMETEXT* t, float width)
    {
        t->right = width;
        t->top = 100.0f;
        // Far below the top, so a long headline can run to its full depth.
        t->bottom = 8191.0f;
        t->wrap = 1;
        GameText_SetFontRecord(t, FontStyle_Get(kPanelStyle));
    }
    // How deep the headline runs in the panel's font, laid out only.
    static float Depth(float width, const NEWS_ITEM* item)
    {
        GAMETEXT t;
        Panel(&t, width);
        TEXT_HANDLE h{};
        News_BuildHeadline(&h, item);
        // Measuring moves the pen as real setting does, so starting at the top makes the pen's
        // final height the depth. The pen belongs to the GAMETEXT and stays readable after the
        // handle is released.
        t.pen[0] = t.left;
        t.pen[1] = t.top;
        t.measureOnly = 1;
        GameText_SetFromHandle(&t, &h);
        TextHandle_Release(&h);
        return t.pen[1] - t.top;
    }
    static constexpr int32_t kPanelStyle = 6;
    ZQSTATICCONTEXT fonts;
};

TEST_F(HeadlineFontTest, AHeadlineThatRunsDeeperThanFiftyUnitsIsSetInTheSmallFont)
{
    News_PostHeadline3(Player(0, 0), Team(0), NEWS_SUBJECT_PLAIN);
    ASSERT_EQ(News_GetPendingCount(NEWS_LEAGUE_LIST), 1);
    // Points into the pending list, so nothing may be posted or published while it is in use.
    const NEWS_ITEM* item = &Franchise_GetState()->pending[NEWS_LEAGUE_LIST].items[0];
    const FONT_STYLE* small = FontStyle_Find(NEWS_FONT_SMALL);
    ASSERT_NE(small, nullptr) << "the style table has the small headline font";
    ASSERT_NE(small->font, nullptr) << "and the fonts context carries its face";
    // If both styles shared one face, the font comparisons below could not tell a switch from
    // none.
    ASSERT_NE(small->font, FontStyle_Get(kPanelStyle)->font);

    struct CASE {
        float width;
        bool small;
        const char* why;
    };
    const CASE cases[] = {{4000.0f, false, "one line of 40 units stays in the panel's font"},
                          {240.0f, true, "ten glyphs a line runs deep: the small font"}};
    for (const CASE& c : cases) {
        GAMETEXT text;
        Panel(&text, c.width);
        // Kept before formatting, which may replace the font in the panel.
        FONT2* panelFont = text.font;
        const float depth = Depth(c.width, item);
        // Measured on a separate GAMETEXT, so the panel under test is still untouched. One line is
        // 40 deep and stays within the limit of fifty; a second line goes past it.
        ASSERT_EQ(depth > NEWS_HEADLINE_DEPTH, c.small) << c.why << " (" << depth << " deep)";
        EXPECT_EQ(News_FormatHeadline(&text, item), News_HeadlineTextId(item));
        EXPECT_EQ(text.font, c.small ? small->font : panelFont) << c.why;
        EXPECT_EQ(text.measureOnly, 0) << "the headline was set for real";
        if (c.small) EXPECT_LT(text.pen[1] - text.top, depth) << "the small font takes fewer lines";
        else EXPECT_EQ(text.pen[1] - text.top, depth);
    }

    // A copy, so that changing the type leaves the pending item alone.
    NEWS_ITEM plain = *item;
    plain.type = 0;
    GAMETEXT text;
    Panel(&text, 240.0f);
    // A mark no layout from top 100 would leave behind: if the text were set, the pen would move
    // off -7. The width is the one that forced the small font above, so an unchanged font shows
    // that the depth test was not applied either.
    text.pen[1] = -7.0f;
    EXPECT_EQ(News_FormatHeadline(&text, &plain), News_HeadlineTextId(&plain)) << "type 0 is its text id";
    EXPECT_EQ(text.pen[1], -7.0f) << "and is not set";
    EXPECT_EQ(text.font, FontStyle_Get(kPanelStyle)->font);
}

}  // namespace
