/*
 * Stores challenges from other users, one entry per sender, and carries the taken one through to
 * its answer. OnlineChallenges_Take copies an entry into the match record, and the popup, the
 * accept path and the offer view then work from that copy, so they keep working when entries shift
 * or vanish. Replies go out as relay messages to the sender. The store refuses records until it is
 * both accepting and enabled, and OnlineChallenges_Reset drops the enabling word as well, so
 * enabling has to follow a reset.
 */
#include "common/code/online/onlinechallenges.h"

#include <cstring>

#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/popup.h"
#include "common/code/online/onlineinvite.h"
#include "common/code/online/onlinematch.h"
#include "common/code/online/onlinesession.h"
#include "common/code/online/onlinesettings.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/onlineclient/onlineclub.h"
#include "common/code/onlineclient/onlinehost.h"
#include "common/code/txt/texthandle.h"

namespace {

constexpr uint32_t kAnswerMessage = 0x34576A7Du;
constexpr uint32_t kYesText = 0xA7249B30u;
constexpr uint32_t kNoText = 0xFB2C0645u;
constexpr int32_t kKeep = 13;

// The first count entries are in use, without gaps. takenSender 0 means that no challenge is
// taken, while takenIndex can be -1 even with a sender set, once the entry has left the store.
struct CHALLENGE_STORE {
    int32_t accepting;
    int32_t withdrawn;
    int32_t answerWord;  // -1 while a stored challenge waits
    int32_t answerNext;
    int32_t enabled;
    int32_t count;
    ONLINE_CHALLENGE_RECORD entries[ONLINE_CHALLENGES_MAX];
    ONLINE_CHALLENGE_RECORD match;
    ONLINE_ID takenSender;
    int32_t takenIndex;
};
CHALLENGE_STORE g_store = {0, 0, -1, 0, 0, 0, {}, {}, 0, -1};
const MENU_DEFINITION* g_menu = nullptr;

// An id of 0 stands for nobody and sends nothing. The code travels twice, as a parameter of the
// relay call and as the four-byte payload.
void Send(ONLINE_ID to, uint32_t code)
{
    if (to == 0) return;
    uint8_t payload[4];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU32(&w, code);
    OnlineRelay_Send(1, ONLINE_CHALLENGE_USER_MESSAGE, code, 1, &to, sizeof payload, payload);
}

int32_t IndexOf(ONLINE_ID sender)
{
    for (int32_t i = 0; i < g_store.count; ++i)
        if (OnlineChallengeRecord_GetSender(&g_store.entries[i]) == sender) return i;
    return -1;
}

void RemoveAt(int32_t i)
{
    // IndexOf's -1 is welcome here: callers pass its result on unchecked.
    if (i < 0 || i >= g_store.count) return;
    for (int32_t k = i; k + 1 < g_store.count; ++k) g_store.entries[k] = g_store.entries[k + 1];
    --g_store.count;
    // The taken index follows its entry: with 3 taken, removing 1 makes it 2, removing 4 leaves
    // it, and removing 3 gives -1.
    if (g_store.takenIndex == i) g_store.takenIndex = -1;
    else if (g_store.takenIndex > i) --g_store.takenIndex;
}

// Low byte first: 0x34 followed by 0x12 reads as 0x1234.
uint16_t U16At(const ONLINE_CHALLENGE_RECORD* r, int32_t offset) { return static_cast<uint16_t>(r->bytes[offset] | r->bytes[offset + 1] << 8); }

// The challenger's game: the head the record carries, its console and ports.
void GameOf(const ONLINE_CHALLENGE_RECORD* r, ONLINE_GAME_RECORD* game)
{
    uint64_t console = 0;
    std::memcpy(&console, r->bytes + ONLINE_CHALLENGE_GAME_HOST, sizeof console);
    ONLINE_NET_ADDRESS host = {};
    host.identity = static_cast<uint32_t>(console >> 32);
    host.ipv4 = static_cast<uint32_t>(console);
    host.port = U16At(r, ONLINE_CHALLENGE_GAME_BASE);
    OnlineMatch_MakeGameRecord(game, r->bytes + ONLINE_CHALLENGE_GAME, &host, U16At(r, ONLINE_CHALLENGE_PORT));
}

// Handed to the popup; it turns 0 once OnlineChallenges_RemoveSender has recorded that the taken
// challenge's sender is gone.
int32_t UntilWithdrawn(POPUP_DIALOG*, float) { return g_store.withdrawn ? 0 : 1; }

}  // namespace

ONLINE_ID OnlineChallengeRecord_GetSender(const ONLINE_CHALLENGE_RECORD* record)
{
    ONLINE_ID id = 0;
    if (record != nullptr) std::memcpy(&id, record->bytes + ONLINE_CHALLENGE_SENDER, sizeof id);
    return id;
}

uint32_t OnlineChallengeRecord_GetWord(const ONLINE_CHALLENGE_RECORD* record, int32_t offset)
{
    uint32_t w = 0;
    // 980 is the last offset accepted, since 980 + 4 = 984; a null record or an offset outside
    // reads as 0.
    if (record != nullptr && offset >= 0 && offset + 4 <= ONLINE_CHALLENGE_RECORD_SIZE) std::memcpy(&w, record->bytes + offset, sizeof w);
    return w;
}

// ---- The store ----

void OnlineChallenges_Reset(int32_t accepting)
{
    g_store = CHALLENGE_STORE{};
    // Zero would be wrong for these two: it means answered for the word and names the first entry
    // for the index.
    g_store.answerWord = -1;
    g_store.takenIndex = -1;
    g_store.accepting = accepting != 0 ? 1 : 0;
}

void OnlineChallenges_SetEnabled(int32_t enabled) { g_store.enabled = enabled; }

int32_t OnlineChallenges_Add(const ONLINE_CHALLENGE_RECORD* record)
{
    if (record == nullptr) return 0;
    const ONLINE_ID sender = OnlineChallengeRecord_GetSender(record);
    const int32_t existing = IndexOf(sender);
    // A full store still admits a sender it already holds, because that record replaces the old
    // one instead of adding to the count.
    if (!g_store.accepting || g_store.enabled == 0 || (existing < 0 && g_store.count >= ONLINE_CHALLENGES_MAX)) {
        Send(sender, ONLINE_CHALLENGE_REPLY_REFUSED);
        return 0;
    }
    if (OnlineChallengeRecord_GetWord(record, ONLINE_CHALLENGE_DECLINED) != 0) {
        Send(sender, ONLINE_CHALLENGE_REPLY_DECLINED_FLAG);
        return 0;
    }
    // With five stored, a new record from a stored sender overwrites its entry in place and the
    // count stays 5.
    g_store.entries[existing >= 0 ? existing : g_store.count++] = *record;
    return 1;
}

void OnlineChallenges_RemoveSender(ONLINE_ID sender)
{
    // The match record stays as it was; only the flag tells an open popup that the challenge is
    // gone.
    if (sender != 0 && sender == g_store.takenSender) {
        g_store.withdrawn = 1;
        g_store.takenSender = 0;
        g_store.takenIndex = -1;
    }
    for (int32_t i = IndexOf(sender); i >= 0; i = IndexOf(sender)) RemoveAt(i);
}

void OnlineChallenges_DeclineAll()
{
    while (g_store.count > 0) {
        Send(OnlineChallengeRecord_GetSender(&g_store.entries[0]), ONLINE_CHALLENGE_REPLY_DECLINED);
        RemoveAt(0);
    }
}

void OnlineChallenges_Reply(uint32_t code)
{
    Send(g_store.takenSender, code);
    RemoveAt(IndexOf(g_store.takenSender));
}

int32_t OnlineChallenges_Take(int32_t index)
{
    // Cleared even when the index is then refused, so the flag speaks only of the latest attempt
    // to take a challenge.
    g_store.withdrawn = 0;
    if (g_store.count == 0 || index < 0 || index >= g_store.count) return 0;
    g_store.takenSender = OnlineChallengeRecord_GetSender(&g_store.entries[index]);
    g_store.takenIndex = index;
    g_store.match = g_store.entries[index];
    if (MENU_CONTROLLER* c = OnlineMenu_EnsureController(); c != nullptr && g_menu != nullptr) Menu_PushOverlay(c, g_menu);
    return 1;
}

int32_t OnlineChallenges_GetCount() { return g_store.count; }
int32_t OnlineChallenges_Contains(ONLINE_ID sender) { return IndexOf(sender) >= 0 ? 1 : 0; }
const ONLINE_CHALLENGE_RECORD* OnlineChallenges_Get(int32_t index) { return index >= 0 && index < g_store.count ? &g_store.entries[index] : nullptr; }
const ONLINE_CHALLENGE_RECORD* OnlineChallenges_GetMatchRecord() { return &g_store.match; }
int32_t OnlineChallenges_WasWithdrawn() { return g_store.withdrawn; }
ONLINE_ID OnlineChallenges_GetTakenSender() { return g_store.takenSender; }
int32_t OnlineChallenges_GetTakenIndex() { return g_store.takenIndex; }
void OnlineChallenges_SetMenu(const MENU_DEFINITION* menu) { g_menu = menu; }

// ---- The answer ----

int32_t OnlineChallenge_GetAnswerWord() { return g_store.answerWord; }

void OnlineChallenge_Store(const ONLINE_CHALLENGE_RECORD* record, ONLINE_ID sender)
{
    g_store.answerWord = -1;
    g_store.takenSender = sender;
    if (record != nullptr) g_store.match = *record;
    OnlineMatch_SetSearchSession(nullptr);
}

const ONLINE_CHALLENGE* OnlineChallenge()
{
    static_assert(int32_t{ONLINE_CHALLENGE_OFFER} == int32_t{ONLINE_CHALLENGE_MATCH} + int32_t{ONLINE_MATCH_SETTINGS_OFFSET});
    static_assert(int32_t{ONLINE_CHALLENGE_OFFER} + int32_t{sizeof(ONLINE_CHALLENGE)} <= int32_t{ONLINE_CHALLENGE_GAME});
    static ONLINE_CHALLENGE offer;
    if (g_store.takenSender == 0) return nullptr;
    // Copied out of the byte array into one static object, so a pointer returned earlier may show
    // new contents after the next call.
    std::memcpy(&offer, g_store.match.bytes + ONLINE_CHALLENGE_OFFER, sizeof offer);
    return &offer;
}

int32_t OnlineChallenge_AskAnswer()
{
    const int32_t league = OnlineLeague_HasCurrent() && OnlineChallengeRecord_GetWord(&g_store.match, ONLINE_CHALLENGE_LEAGUE) != 0;
    // The second set, for a league challenge, offers no way to keep it waiting.
    POPUP_OPTION options[3] = {};
    TextHandle_SetStaticId(&options[0].text, kYesText);
    options[0].value = static_cast<int32_t>(ONLINE_CHALLENGE_REPLY_DECLINED);
    if (!league) {
        TextHandle_SetStaticId(&options[1].text, kNoText);
        options[1].value = kKeep;
    }
    TEXT_HANDLE message = {};
    TextHandle_SetStaticId(&message, kAnswerMessage);
    static POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t result = Popup_ShowWithTimeout(&popup, message, options, UntilWithdrawn, OnlineMenu_EnsureController(), 0, -1, nullptr, 0, 0);
    // Read before Popup_Release lets go of the dialog. A popup closed this way sends no reply and
    // returns 1.
    const bool closedOutside = popup.cancelled || result < 0;
    Popup_Release(&popup);
    if (closedOutside) return 1;
    if (!g_store.withdrawn) {
        const ONLINE_ID to = OnlineChallengeRecord_GetSender(&g_store.match);
        uint8_t payload[4];
        ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
        // The option's value is itself the reply code: choosing the first option sends 10.
        OnlineMsg_WriteU32(&w, static_cast<uint32_t>(result));
        OnlineRelay_Send(1, ONLINE_CHALLENGE_USER_MESSAGE, static_cast<uint32_t>(result), 1, &to, sizeof payload, payload);
        RemoveAt(IndexOf(g_store.takenSender));
    }
    g_store.withdrawn = 0;
    return result == kKeep ? 0 : 1;
}

int32_t OnlineChallenge_Accept()
{
    // A sender may have sent a newer record since the challenge was taken, which replaced the
    // entry; it is copied again so the newer one is accepted. With the entry gone, the earlier
    // copy serves.
    if (g_store.takenIndex >= 0 && g_store.takenIndex < g_store.count) g_store.match = g_store.entries[g_store.takenIndex];
    ONLINE_SETTINGS_PACKED block;
    std::memcpy(&block, g_store.match.bytes + ONLINE_CHALLENGE_MATCH + ONLINE_MATCH_SETTINGS_OFFSET, sizeof block);
    ONLINE_GAME_SETTINGS settings;
    OnlineSettings_Unpack(&settings, &block);
    ONLINE_MATCH_CRITERIA criteria;
    OnlineMatch_BuildCriteria(&criteria, &settings);
    static ONLINE_GAME_RECORD game;
    GameOf(&g_store.match, &game);
    const int32_t joined = OnlineMatch_JoinGame(&game, U16At(&g_store.match, ONLINE_CHALLENGE_PORT), &criteria);
    if (joined) OnlineSettings_CopyIn(&settings);
    const ONLINE_ID challenger = OnlineChallengeRecord_GetSender(&g_store.match);
    Send(challenger, ONLINE_CHALLENGE_REPLY_ACCEPTED);
    RemoveAt(IndexOf(g_store.takenSender));
    // The challenge is over: the others are declined and the store takes no more for now.
    OnlineChallenge_Close();
    // Answered before the reset, which empties the store without a word to the senders.
    OnlineChallenges_DeclineAll();
    OnlineInvite_RemoveAll();
    OnlineChallenges_Reset(0);
    OnlineInvite_Reset();
    // Set last, because OnlineChallenge_Close and OnlineChallenges_Reset both put it back to -1.
    g_store.answerWord = 0;
    return joined;
}

void OnlineChallenge_Close()
{
    g_store.answerWord = -1;
    g_store.answerNext = 0;
    // The sender's id is needed for this message, so it is cleared at the end; the session is
    // likewise left before the pointer to it is dropped.
    Send(g_store.takenSender, ONLINE_CHALLENGE_REPLY_CLOSED);
    g_store.match = ONLINE_CHALLENGE_RECORD{};
    if (ONLINESESSION* s = OnlineMatch_GetSearchSession()) OnlineMatch_LeaveSession(s);
    OnlineMatch_SetSearchSession(nullptr);
    g_store.takenSender = 0;
}

void OnlineChallenge_OnCancelled(ONLINE_ID sender)
{
    if (sender == 0 || sender != g_store.takenSender) return;
    g_store.takenSender = 0;
    OnlineChallenges_Reset(0);
    OnlineInvite_Reset();
    OnlineChallenges_DeclineAll();
    OnlineInvite_RemoveAll();
    // Set after the reset, which would turn it to -1 again.
    g_store.answerWord = 0;
}

void OnlineChallenge_OnAnswered(ONLINE_ID sender, int32_t value)
{
    // Checked for 0 first, since 0 also marks that nothing is taken; an answer from anyone else is
    // ignored.
    if (sender == 0 || sender != g_store.takenSender) return;
    g_store.takenSender = 0;
    g_store.answerWord = value;
    if (ONLINESESSION* s = OnlineMatch_GetSearchSession()) OnlineMatch_LeaveSession(s);
    OnlineMatch_SetSearchSession(nullptr);
}
