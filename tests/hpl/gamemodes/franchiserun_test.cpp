/*
 * Plays ten days of a franchise without a screen and checks what they leave behind: the owner's
 * message, the user's win and loss count, published headlines with their texts, the power ranking
 * and the next news day. One run feeds all the checks, which only read its outcome, so the run has
 * to finish before the first of them.
 */
#include <gtest/gtest.h>

#include "common/code/gamemodes/seasonschedule.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/seasonevents.h"
#include "tests/hpl/gamemodes/franchise_fixture.h"
#include "tests/support/headless_franchise.h"

namespace {

class FranchiseRunTest : public FranchiseTest {
protected:
    void TearDown() override
    {
        // The run fills the schedule module, which outlives the test, so it is emptied before the
        // base fixture goes.
        Schedule_ResetModule();
        FranchiseTest::TearDown();
    }
};

TEST_F(FranchiseRunTest, TenDaysFillTheInboxTheNewsAndThePowerRanking)
{
    HEADLESS_FRANCHISE run;
    // Month 10 is November. 1 November 2010 is a Monday, so ten days reach the 10th and take in
    // one Sunday, the 7th, which the weekly ranking needs.
    const PACKED_DATE first = Date_Make(2010, 10, 1, 0, 0);
    run.Start(1, TEAMS, first);
    for (int32_t d = 0; d < 10; ++d) run.RunDay();

    EXPECT_GT(Inbox_GetCount(Team(1)), 0) << "the owner welcomed the new general manager";
    TEXT_HANDLE body;
    Franchise_SetActiveTeam(Team(1));
    Inbox_GetBodyText(&body, Inbox_FindBySender(Team(1), 0, 0));
    EXPECT_FALSE(Resolve(body).empty());
    TextHandle_Release(&body);

    const USER_TEAM_SLOT& slot = Franchise_GetState()->slots[0][0];
    EXPECT_EQ(slot.team, Team(1));
    EXPECT_EQ(slot.wins + slot.losses, 10) << "one game a day, each counted for the user's job";

    ASSERT_GT(News_GetPublishedCount(NEWS_LEAGUE_LIST), 0);
    int32_t results = 0;
    for (int32_t list = 0; list < NEWS_LISTS; ++list)
        for (int32_t i = 0; i < News_GetPublishedCount(list); ++i) {
            const NEWS_ITEM* item = News_GetPublished(list, i);
            // The whole chain of comparisons is the condition of the choice, so an item adds 1 if
            // it has any of the three types and 0 otherwise.
            results += item->type == 21 || item->type == 24 || item->type == 25 ? 1 : 0;
            EXPECT_NE(News_HeadlineTextId(item), NEWS_TEXT_FALLBACK)
                << "type " << item->type << " subject " << std::hex << item->subject << " has a sample wording";
            TEXT_HANDLE text;
            News_BuildHeadline(&text, item);
            EXPECT_FALSE(Resolve(text).empty());
            TextHandle_Release(&text);
        }
    EXPECT_GT(results, 0) << "the simulated games made their headlines";
    EXPECT_GT(News_GetTopStoryCount(), 0);

    // The date is zero until a ranking has been made.
    EXPECT_NE(Franchise_GetState()->rankingDate, 0u) << "a Sunday passed: the weekly ranking ran";
    for (int32_t r = 0; r < TEAMS; ++r) EXPECT_NE(PowerRanking_GetTeam(r), nullptr) << "rank " << r;
    // Exactly one is expected: none would end the daily news, and two would publish twice on the
    // next day.
    EXPECT_EQ(Calendar_CountEvents(CALENDAR_EVENT_NEWS_DAY), 1) << "the news day comes again tomorrow";
}

}  // namespace
