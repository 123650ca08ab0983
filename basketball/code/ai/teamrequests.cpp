/*
 * Keeps help and floor requests in a small fixed table with one slot per player. The setters go
 * through Claim, which may take a free slot, while the queries use Find and so leave the table
 * unchanged. Slots are given back together by Team_ResetRequests.
 */
#include "basketball/code/ai/teamrequests.h"

namespace {

struct REQUEST {
    COURT_ACTOR* player;
    COURT_ACTOR* helpFrom;
    uint8_t help;
    uint8_t floor;
};

REQUEST g_requests[TEAM_REQUEST_SLOTS];

REQUEST* Find(COURT_ACTOR* player)
{
    // A free slot has a null player, so without this test a null argument would match one.
    if (player == nullptr) return nullptr;
    for (REQUEST& r : g_requests)
        if (r.player == player) return &r;
    return nullptr;
}

// The player's slot, taking a free one; null when all are held (the request is dropped).
REQUEST* Claim(COURT_ACTOR* player)
{
    if (REQUEST* r = Find(player)) return r;
    if (player == nullptr) return nullptr;
    for (REQUEST& r : g_requests) {
        if (r.player != nullptr) continue;
        r = REQUEST{player, nullptr, 0, 0};
        return &r;
    }
    return nullptr;
}

}  // namespace

void Team_ResetRequests()
{
    for (REQUEST& r : g_requests) r = REQUEST{};
}

int32_t Team_HasHelpRequest(COURT_ACTOR* player)
{
    const REQUEST* r = Find(player);
    return r != nullptr && r->help != 0 ? 1 : 0;
}

void Team_SetHelpRequest(COURT_ACTOR* player, COURT_ACTOR* from)
{
    REQUEST* r = Claim(player);
    // A slot claimed earlier for a floor request still has help at 0 and can take a help request
    // too.
    if (r == nullptr || r->help != 0) return;
    r->help = 1;
    r->helpFrom = from;
}

COURT_ACTOR* Team_GetHelpRequester(COURT_ACTOR* player)
{
    const REQUEST* r = Find(player);
    return r != nullptr && r->help != 0 ? r->helpFrom : nullptr;
}

int32_t Team_HasFloorRequest(COURT_ACTOR* player)
{
    const REQUEST* r = Find(player);
    return r != nullptr && r->floor != 0 ? 1 : 0;
}

void Team_SetFloorRequest(COURT_ACTOR* player)
{
    if (REQUEST* r = Claim(player)) r->floor = 1;
}
