// The post-game lobby's messages and monitor over a real game session: ready and vote messages
// name their console by its address, a second session message in one rematch is ignored, the
// vote wait is pending until every console of the round has voted, and a console leaving moves
// the ready values behind it down while the ready count stays.
#include "common/code/online/postgamelobby.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/online/onlinesession.h"

namespace {

ONLINE_NET_ADDRESS Address(uint32_t identity) { return {identity, 0x7F000001u, 1100, 0, {}}; }

class PostGameLobbyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OnlineSession_ResetAll();
        const ONLINE_NET_ADDRESS local = Address(1);
        OnlineLink_SetLocalAddress(&local);
        session_ = OnlineSession_Create(ONLINESESSION_GAME, 0x7E57u);
        OnlineSession_SetCurrentGame(session_);
        session_->AddLocalConsole(1);
    }
    void TearDown() override
    {
        PostGameLobby_Close();
        OnlineSession_ResetAll();
        OnlineLink_SetLocalAddress(nullptr);
    }
    void Join(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            CONSOLE_DESCRIPTOR d = {};
            d.address = Address(static_cast<uint32_t>(session_->consoleCount + 1));
            const CONSOLE_DESCRIPTOR_REF ref = {d.address, &d};
            session_->AddConsole(&ref, 0);
        }
    }
    static std::vector<uint8_t> Message(uint8_t type, uint32_t identity, uint8_t value)
    {
        uint8_t bytes[32];
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(bytes, sizeof bytes);
        OnlineMsg_WriteU8(&w, type);
        const ONLINE_NET_ADDRESS a = Address(identity);
        OnlineLink_WriteAddress(&w, &a);
        OnlineMsg_WriteU8(&w, value);
        return std::vector<uint8_t>(bytes, w.at);
    }
    static void Receive(const std::vector<uint8_t>& m) { PostGameLobby_OnMessage(m.data(), static_cast<uint32_t>(m.size())); }
    ONLINESESSION* session_ = nullptr;
};

TEST_F(PostGameLobbyTest, AReadyMessageSetsItsConsolesValueOnceAndOneFromNoConsoleChangesNothing)
{
    Join(2);
    PostGameLobby_Open();
    EXPECT_EQ(session_->identifier, ONLINE_MATCH_ID_POSTGAME);
    Receive(Message(POSTGAME_MSG_READY, 3, 5));
    EXPECT_EQ(PostGameLobby_GetState()->ready[2], 1);
    EXPECT_EQ(PostGameLobby_GetReadyCount(), 1);
    Receive(Message(POSTGAME_MSG_READY, 3, 5));
    EXPECT_EQ(PostGameLobby_GetReadyCount(), 1) << "no change, no count";
    Receive(Message(POSTGAME_MSG_READY, 3, 0));
    EXPECT_EQ(PostGameLobby_GetReadyCount(), 0);
    Receive(Message(POSTGAME_MSG_READY, 42, 1));
    EXPECT_EQ(PostGameLobby_GetReadyCount(), 0) << "no such console";
    std::vector<uint8_t> cut = Message(POSTGAME_MSG_READY, 2, 1);
    cut.pop_back();
    Receive(cut);
    EXPECT_EQ(PostGameLobby_GetState()->ready[1], 0) << "cut short";
    Receive({9, 1, 2, 3});
    PostGameLobby_SetReady(1);
    EXPECT_EQ(PostGameLobby_GetLocalReady(), 1);
    EXPECT_EQ(PostGameLobby_GetReadyCount(), 1);
}

TEST_F(PostGameLobbyTest, ASecondSessionMessageInOneRematchIsIgnored)
{
    PostGameLobby_Open();
    std::vector<uint8_t> m(1 + 64 + 4, 0);
    m[0] = POSTGAME_MSG_SESSION;
    m[1] = 0xAA;
    m[65] = 0x34;
    Receive(m);
    ASSERT_EQ(PostGameLobby_GetState()->received, 1);
    m[1] = 0xBB;
    m[65] = 0x56;
    Receive(m);
    EXPECT_EQ(PostGameLobby_GetState()->sessionData[0], 0xAA);
    EXPECT_EQ(PostGameLobby_GetState()->sessionPort, 0x34u);
}

TEST_F(PostGameLobbyTest, TheVoteWaitOfThreeConsolesIsPendingUntilAllThreeVoted)
{
    Join(2);
    PostGameLobby_Open();
    EXPECT_EQ(PostGameLobby_VotesPending(), 1);
    Receive(Message(POSTGAME_MSG_VOTE, 1, 0));
    Receive(Message(POSTGAME_MSG_VOTE, 2, 0));
    EXPECT_EQ(PostGameLobby_VotesPending(), 1);
    Receive(Message(POSTGAME_MSG_VOTE, 3, 1));
    EXPECT_EQ(PostGameLobby_VotesPending(), 1) << "a vote of the next round";
    Receive(Message(POSTGAME_MSG_VOTE, 3, 0));
    EXPECT_EQ(PostGameLobby_VotesPending(), 0);
}

TEST_F(PostGameLobbyTest, AConsoleLeavingMovesTheReadyValuesBehindItDownAndKeepsTheCount)
{
    Join(3);
    PostGameLobby_Open();
    for (uint32_t id = 2; id <= 4; ++id) Receive(Message(POSTGAME_MSG_READY, id, 1));
    ASSERT_EQ(PostGameLobby_GetReadyCount(), 3);
    session_->RemoveConsole(&session_->consoles[2]);  // index 2 of four
    const POSTGAME_LOBBY_STATE* s = PostGameLobby_GetState();
    EXPECT_EQ(s->ready[1], 1);
    EXPECT_EQ(s->ready[2], 1) << "index 3's value moved down";
    EXPECT_EQ(s->ready[3], 0);
    EXPECT_EQ(s->ready[9], 0);
    EXPECT_EQ(PostGameLobby_GetReadyCount(), 3) << "the count is not the monitor's";
    EXPECT_STREQ(PostGameLobby_FaceName(3), "roster");
    EXPECT_EQ(PostGameLobby_FaceName(4), nullptr);
}

}  // namespace
