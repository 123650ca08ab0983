#include "common/code/menus/online/onlineleaderboard.h"

#include "common/code/online/onlinepeers.h"
#include "common/code/onlineclient/onlineboards.h"

namespace {

struct BOARD_SLOTS {
    int32_t count;
    uint8_t slots[ONLINE_BOARD_MAX_COLUMNS];
};

// The figure slot of each of the board's columns, in the services' column order.
const BOARD_SLOTS kBoards[ONLINE_BOARD_COUNT] = {
    {27, {2, 3, 4, 5, 6, 9, 7, 26, 27, 28, 10, 11, 14, 15, 18, 19, 20, 21, 24, 8, 12, 13, 16, 17, 22, 23, 25}},
    {13, {7, 2, 3, 4, 5, 9, 10, 11, 14, 15, 18, 19, 28}},
    {6, {26, 2, 3, 4, 5, 9}},
    {6, {27, 2, 3, 4, 5, 9}},
    {7, {2, 3, 4, 5, 6, 7, 8}},
    {14, {47, 48, 49, 2, 3, 50, 51, 52, 53, 54, 55, 56, 57, 58}},
    {5, {2, 3, 4, 5, 70}},
};

// A count is there when it is above 0 once truncated.
bool Counts(float v) { return static_cast<int64_t>(v) > 0; }

void Derive(float* s)
{
    s[9] = s[9] * 0.00027777778f;
    s[29] = s[2] + s[3];
    if (Counts(s[29])) {
        s[30] = s[2] / s[29];
        s[31] = (s[4] + s[5]) / s[29];
        for (int32_t i = 0; i < 4; ++i) s[59 + i] = s[48 + i] / s[29];
        s[63] = s[52] / s[29] / 30.48f;
        for (int32_t i = 0; i < 6; ++i) s[64 + i] = s[53 + i] / s[29];
    }
    s[32] = s[20] + s[21];
    s[33] = s[22] + s[23];
    if (Counts(s[10] + s[14])) s[34] = (s[11] + s[15]) / (s[10] + s[14]);
    if (Counts(s[12] + s[16])) s[35] = (s[13] + s[17]) / (s[12] + s[16]);
    if (Counts(s[14])) s[36] = s[15] / s[14];
    if (Counts(s[16])) s[37] = s[17] / s[16];
    if (Counts(s[18])) s[38] = s[19] / s[18];
    // Hours played plus one: never zero for a read figure, and a row without hours still divides.
    const float g = s[9] + 1.0f;
    if (g != 0.0f) {
        s[45] = s[28] / g;
        s[42] = s[32] / g;
        s[43] = s[26] / g;
        s[44] = s[27] / g;
        s[46] = s[24] / g;
        s[39] = s[7] / g;
        s[40] = s[8] / g;
    }
    s[41] = s[39] - s[40];
}

// A result is read by its row index; the user id names it in the rows the screen keeps.
struct SERVICE_READ {
    int32_t board;
    int32_t row;
};

int32_t ReadFromService(void* context, int32_t key, int64_t* value)
{
    const SERVICE_READ* r = static_cast<const SERVICE_READ*>(context);
    if (key == ONLINE_BOARDS_KEY_RANK) {
        int32_t rank = 0;
        const int32_t ok = OnlineStats_GetValue(static_cast<uint32_t>(r->board), nullptr, static_cast<uint32_t>(r->row), key, &rank);
        *value = rank;
        return ok;
    }
    return OnlineStats_GetValue(static_cast<uint32_t>(r->board), nullptr, static_cast<uint32_t>(r->row), key, value);
}

}  // namespace

int32_t OnlineLeaderboard_GetSlots(int32_t board, const uint8_t** slots)
{
    if (board < 1 || board > ONLINE_BOARD_COUNT) return 0;
    if (slots != nullptr) *slots = kBoards[board - 1].slots;
    return kBoards[board - 1].count;
}

void OnlineLeaderboard_FillRow(float* s, int32_t board, ONLINE_BOARD_READER read, void* context)
{
    if (s == nullptr) return;
    for (int32_t i = 0; i < ONLINE_BOARD_SLOTS; ++i) s[i] = 0.0f;
    if (read == nullptr) return;
    int64_t v = 0;
    if (read(context, ONLINE_BOARDS_KEY_RANK, &v)) s[0] = static_cast<float>(v);
    v = 0;
    if (read(context, ONLINE_BOARDS_KEY_SCORE, &v)) s[1] = static_cast<float>(v);
    uint16_t columns[ONLINE_BOARD_MAX_COLUMNS] = {};
    const uint8_t* slots = nullptr;
    const int32_t listed = OnlineBoards_GetColumns(board, columns);
    const int32_t count = listed < OnlineLeaderboard_GetSlots(board, &slots) ? listed : OnlineLeaderboard_GetSlots(board, &slots);
    for (int32_t i = 0; i < count; ++i) {
        v = 0;
        if (read(context, columns[i], &v)) s[slots[i]] = static_cast<float>(v);
    }
    if (board == 7 && s[2] + s[3] > 0.0f) s[70] = s[70] / (s[2] + s[3]);
    Derive(s);
}

void OnlineLeaderboard_ComputeRow(float* slots, int32_t resultIndex, uint64_t user, int32_t board)
{
    (void)user;
    SERVICE_READ r{board, resultIndex};
    OnlineLeaderboard_FillRow(slots, board, ReadFromService, &r);
}

void OnlineLeaderboard_ResetPage(ONLINE_BOARD_PAGE* page)
{
    if (page != nullptr) *page = ONLINE_BOARD_PAGE{1, 1, 0};
}

int32_t OnlineLeaderboard_NextPage(ONLINE_BOARD_PAGE* p)
{
    if (p == nullptr || p->firstRank + ONLINE_BOARD_PAGE_RANKS - 1 >= p->total) return 0;
    p->firstRank += ONLINE_BOARD_PAGE_RANKS;
    return 1;
}

int32_t OnlineLeaderboard_PreviousPage(ONLINE_BOARD_PAGE* p)
{
    if (p == nullptr || p->firstRank <= 1) return 0;
    p->firstRank -= ONLINE_BOARD_PAGE_RANKS;
    if (p->firstRank < 1) p->firstRank = 1;
    return 1;
}

int32_t OnlineLeaderboard_NextBoard(ONLINE_BOARD_PAGE* p)
{
    if (p == nullptr) return 0;
    p->board = p->board >= 1 && p->board < ONLINE_BOARD_COUNT ? p->board + 1 : 1;
    p->firstRank = 1;
    return 1;
}

int32_t OnlineLeaderboard_PreviousBoard(ONLINE_BOARD_PAGE* p)
{
    if (p == nullptr) return 0;
    p->board = p->board > 1 && p->board <= ONLINE_BOARD_COUNT ? p->board - 1 : ONLINE_BOARD_COUNT;
    p->firstRank = 1;
    return 1;
}

int32_t OnlineLeaderboard_ResultsTaken(int32_t returned, int32_t asked)
{
    int32_t n = returned < asked ? returned : asked;
    if (n > ONLINE_BOARD_ROWS - 1) n = ONLINE_BOARD_ROWS - 1;
    return n > 0 ? n : 0;
}
