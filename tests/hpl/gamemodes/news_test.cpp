#include <gtest/gtest.h>

#include <cstring>

#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/schedule.h"
#include "hpl/code/gamemodes/news.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"

namespace {

class NewsTest : public FranchiseTest {
protected:
    void SetUp() override
    {
        FranchiseTest::SetUp();
        StartWithUsers({0});
        Clear();
        GameMode_SetCurrentDate(Date_Make(2010, 10, 20, 19, 0));
    }
    static void Clear()
    {
        FRANCHISE_STATE* s = Franchise_GetState();
        std::memset(s->pending, 0, sizeof s->pending);
        std::memset(s->published, 0, sizeof s->published);
        s->topStoryCount = 0;
    }
    // A pending item of the league list with a given priority, added after those already there
    // (callers add them in falling priority, as commits keep them).
    static void Pending(int32_t priority, int32_t tag)
    {
        NEWS_LIST& l = Franchise_GetState()->pending[NEWS_LEAGUE_LIST];
        NEWS_ITEM& item = l.items[l.count++];
        item = NEWS_ITEM{};
        item.type = 26;
        item.date = GameMode_GetCurrentDate();
        item.priority = priority;
        item.subject = static_cast<uint32_t>(tag);
    }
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
        for (int32_t i = 0; i < c.published; ++i) Pending(15, 100 + i);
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
    EXPECT_EQ(News_GetTopStoryCount(), 3);
    EXPECT_GE(News_GetTopStory(0)->priority, News_GetTopStory(2)->priority);
}

TEST_F(NewsTest, ADuplicateOnAFullListGivesBackTheItemItPushedOut)
{
    for (int32_t i = 0; i < 12; ++i) News_PostHeadline26(Team(i % TEAMS), static_cast<uint32_t>(i));
    ASSERT_EQ(News_GetPendingCount(NEWS_LEAGUE_LIST), 12);
    const NEWS_ITEM last = Franchise_GetState()->pending[NEWS_LEAGUE_LIST].items[11];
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
        GameMode_SetType(c.mode);
        TEXT_HANDLE text;
        News_FormatHeadline(&text, &Franchise_GetState()->pending[NEWS_LEAGUE_LIST].items[0]);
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
    SetOption(OPTION_FANTASY_DRAFT, 1);
    Franchise_Start();
    ASSERT_EQ(News_GetPendingCount(NEWS_LEAGUE_LIST), 1);
    const NEWS_ITEM& item = Franchise_GetState()->pending[NEWS_LEAGUE_LIST].items[0];
    EXPECT_EQ(item.type, 32);
    EXPECT_EQ(item.subject, NEWS_SUBJECT_CHAMPION);
    EXPECT_EQ(News_GetNthTeam(&item, 0), Team(0)) << "team id 5 is the champion of a new franchise";
    TEXT_HANDLE text;
    News_FormatHeadline(&text, &item);
    EXPECT_NE(Resolve(text).find(u"City0"), std::u16string::npos) << "the headline names the champion";
    TextHandle_Release(&text);
}

}  // namespace
