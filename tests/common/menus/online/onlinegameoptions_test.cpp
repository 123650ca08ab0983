// The online game options' row rules over settings made for each case.
#include "common/code/menus/online/onlinegameoptions.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/online/onlinematch.h"
#include "common/code/online/onlinesettings.h"

namespace {

ONLINE_GAME_SETTINGS Settings(int32_t w0, int32_t w1, int32_t w2, int32_t r11 = 1, int32_t r12 = 1, int32_t r31 = 0, int32_t r32 = 0)
{
    ONLINE_GAME_SETTINGS s{};
    s.lists[0] = w0, s.lists[1] = w1, s.lists[2] = w2;
    s.switches[0] = 1, s.switches[1] = r11, s.switches[2] = r12;
    s.lists30[0] = r31, s.lists30[1] = r32;
    return s;
}

std::vector<int32_t> Shown(const ONLINE_GAME_SETTINGS& s)
{
    std::vector<int32_t> rows;
    for (int32_t r = 0; r < ONLINE_SETTINGS_ROWS; ++r)
        if (!OnlineGameOptions_IsRowHidden(r, &s)) rows.push_back(r);
    return rows;
}

TEST(OnlineGameOptionsRows, TheThirdWordHidesTheTeamGameRowsAndZeroesRowsTenToTwelve)
{
    ONLINE_GAME_SETTINGS s = Settings(0, 0, 1);
    for (int32_t frame = 0; frame < 3; ++frame) {
        OnlineGameOptions_ApplyFrameRule(&s);
        EXPECT_EQ(s.switches[0], 0);
        EXPECT_EQ(s.switches[1], 0);
        EXPECT_EQ(s.switches[2], 0) << "rows 10 to 12 read 0 on every frame";
        s.switches[1] = 1;  // a change made in between is undone by the next frame
    }
    for (int32_t row : {1, 5, 6, 7, 10, 11, 12}) EXPECT_TRUE(OnlineGameOptions_IsRowHidden(row, &s)) << row;
    ONLINE_GAME_SETTINGS off = Settings(0, 0, 0);
    OnlineGameOptions_ApplyFrameRule(&off);
    EXPECT_EQ(off.switches[0], 1) << "without the third word the rows keep their values";
}

TEST(OnlineGameOptionsRows, EachSettingShowsItsOwnRows)
{
    const struct {
        ONLINE_GAME_SETTINGS settings;
        std::vector<int32_t> shown;
    } cases[] = {
        // A one-against-one match: every row of the game itself, none of the street game's.
        {Settings(0, 0, 0), {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
        // The search mode 2 keeps only the match's own words.
        {Settings(2, 0, 0), {1, 4, 5}},
        // The street game, its win rules both on: the two last rows give way.
        {Settings(0, 1, 1, 0, 0, 1, 1), {2, 4, 31, 32, 33, 34, 35}},
        {Settings(0, 1, 1, 0, 0, 0, 0), {2, 4, 31, 34, 35, 36, 37}},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.settings), c.shown);
}

TEST(OnlineMatchSearchRows, TheSearchHidesRowsByItsWords)
{
    const struct {
        ONLINE_MATCH_SEARCH search;
        std::vector<int32_t> shown;
    } cases[] = {
        {{{0, 1, 0, 0, 0, 0, 0, 0, 0}}, {1, 2, 3, 4, 6, 7, 8}},
        {{{0, 2, 0, 0, 0, 0, 0, 0, 0}}, {1, 3, 4, 5, 6, 7, 8}},
        {{{2, 2, 0, 0, 0, 0, 0, 0, 0}}, {1, 3, 4}},
        {{{0, 1, 1, 0, 0, 0, 0, 0, 0}}, {2, 3}},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> shown;
        for (int32_t r = 0; r < ONLINE_MATCH_SEARCH_FIELDS; ++r)
            if (!OnlineMatchSearch_IsRowHidden(r, &c.search)) shown.push_back(r);
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_EQ(OnlineMatchSearch_IsRowHidden(9, &cases[0].search), 1);
}

}  // namespace
