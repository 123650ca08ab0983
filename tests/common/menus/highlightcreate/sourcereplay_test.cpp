// A new clip's source replay must be of the reel's game: the header check tells one game's
// replays from another's, a source of another game is refused without touching the reel, and
// the list rows of the palette's lists keep a least height.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/rosterpair.h"
#include "tests/common/menus/highlightcreate/reel_fixture.h"

namespace {

// Headers carry a roster part, the image of a game's two teams.
constexpr uint32_t kRosterBytes = ROSTER_PAIR_IMAGE_SIZE;

class ReplayHeaderTest : public ReelTest {
protected:
    // A stored header: the block's own words, the settings part and the roster part filled with
    // a pattern.
    std::vector<uint8_t> Header() const
    {
        const uint32_t size = HighlightCreate_GetHeaderSize();
        std::vector<uint8_t> h(size, 0);
        const uint32_t settings = size - REPLAY_BLOCK_HEADER_SIZE - kRosterBytes;
        const uint32_t words[12] = {0x1234u, 1, 0x400000u, settings, REPLAY_BLOCK_HEADER_SIZE, kRosterBytes,
                                    REPLAY_BLOCK_HEADER_SIZE + settings, 0, size, 0, size, 0x3F0000u};
        std::memcpy(h.data(), words, sizeof words);
        for (uint32_t i = REPLAY_BLOCK_HEADER_SIZE; i < size; ++i) h[i] = static_cast<uint8_t>(i * 7u);
        return h;
    }
};

TEST_F(ReplayHeaderTest, OnlyTheWordsThatTellAGameApartDecide)
{
    const std::vector<uint8_t> reel = Header();
    R().headerSize = static_cast<uint32_t>(reel.size());
    const uint32_t settingsAt = REPLAY_BLOCK_HEADER_SIZE;
    const uint32_t rosterAt = static_cast<uint32_t>(reel.size()) - kRosterBytes;
    struct CASE {
        const char* what;
        uint32_t at;
        int32_t same;
    };
    const CASE cases[] = {
        {"nothing changed", 0, 1},
        {"the file's own check word", 1, 1},
        {"the buffer size", 44, 1},
        {"the game type", settingsAt + 0, 0},
        {"the difficulty", settingsAt + 4, 0},
        {"the tournament", settingsAt + 88, 0},
        {"the replay presentation, which may change in a game", settingsAt + 8, 1},
        {"the first roster byte", rosterAt, 0},
        {"the last roster byte", rosterAt + kRosterBytes - 1, 0},
        {"the settings part's size", 12, 0},
    };
    for (const CASE& c : cases) {
        std::memcpy(HighlightCreate_GetReplayHeader(), reel.data(), reel.size());
        uint8_t* check = HighlightCreate_GetReplayHeaderCheck();
        std::memcpy(check, reel.data(), reel.size());
        if (c.at != 0) check[c.at] ^= 0x5Au;
        EXPECT_EQ(HighlightCreate_ReplayHeadersMatch(), c.same) << c.what;
    }
}

class SourceReplayTest : public ReelTest {
protected:
    // A stored replay put into the source area as the load screen's read leaves it.
    static void Load(const std::vector<uint8_t>& block)
    {
        std::memcpy(HighlightCreate_GetSourceReplay(), block.data(), block.size());
    }
};

TEST_F(SourceReplayTest, ANewClipFromAReplayOfAnotherGameIsRefusedAndTheReelKeepsItsHeader)
{
    const std::vector<uint8_t> game = ReplayWriter_WriteBlock(REPLAY_MEMORY_SIZE, 120);  // a whole saved replay
    ASSERT_FALSE(game.empty());
    std::vector<uint8_t> other = game;
    other[REPLAY_BLOCK_HEADER_SIZE] ^= 1u;  // another game type
    ReplayWriter_Reseal(&other);

    Load(game);
    HighlightCreate_SourceChosen();
    ASSERT_EQ(S().clipCount, 1) << "the reel's first clip";
    const std::vector<uint8_t> header(HighlightCreate_GetReplayHeader(), HighlightCreate_GetReplayHeader() + R().headerSize);

    Load(other);
    HighlightCreate_SourceChosen();
    EXPECT_EQ(S().clipCount, 1) << "a replay of another game gives no clip";
    EXPECT_EQ(std::memcmp(HighlightCreate_GetReplayHeader(), header.data(), header.size()), 0)
        << "the reel's header stays its own game's";

    Load(game);
    HighlightCreate_SourceChosen();
    EXPECT_EQ(S().clipCount, 2) << "another replay of the reel's game does";
}

TEST_F(SourceReplayTest, ListRowsAreAtLeastTwentyPixelsHighAndAsHighAsTheirFont)
{
    LIST_CELL cell{};
    for (uint32_t font : {0u, 1u, 2u, 3u}) {
        cell.font = font;
        const float h = HighlightCreate_ListRowHeight(nullptr, &cell);
        EXPECT_GE(h, 20.0f) << "font " << font;
        EXPECT_GE(h, Text_GetFontHeight(font)) << "font " << font;
    }
}

}  // namespace
