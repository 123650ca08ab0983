// What the loopback service's per-service reply files share: the connection they answer and the
// reply writer. Every handler runs under one lock (connections are served on threads of their own),
// so a file's own tables need no lock of their own.
#pragma once

#include <cstdint>
#include <string>

struct PEER;

// A reply to the connection; `sequence` echoes a request's header sequence where a reply must.
void Reply(PEER* p, uint8_t service, uint8_t type, const uint8_t* payload, uint32_t length, uint8_t sequence = 0);
// The connection's number (1, 2, ... in the order they came); a signed-in user is 1000 + it.
uint32_t Peer_Number(const PEER* p);
// One line of the service's log (a newline is added).
void Service_Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Service 13 (hostservice.cpp): hosting and search; `extra` made-up games join the two sample ones.
void HostService_Handle(PEER* p, uint8_t type, uint8_t sequence, const uint8_t* payload, uint32_t length);
void HostService_Closed(const PEER* p);
void HostService_AddExtraGames(uint32_t extra);

// Services 7, 15 and 17 (boardservice.cpp): ranked games, notices and leaderboards; and 20/10.
void BoardService_Handle(PEER* p, uint8_t service, uint8_t type, const uint8_t* payload, uint32_t length);
// Services 3, 4, 5 and 8 (contentservice.cpp): content, dated messages, player records and
// invitations; false for any other service.
bool ContentService_Handle(PEER* p, uint8_t service, uint8_t type, const uint8_t* payload, uint32_t length);
// Reads the content item from the folder the writers filled; false when it is not there (a
// download then gets an empty chunk: nothing sent).
bool ContentService_Load(const std::string& folder);

// Service 12 and relayed messages (clubservice.cpp): the team club, and 12/9 and 20/7 sent back.
void ClubService_Handle(PEER* p, uint8_t service, uint8_t type, const uint8_t* payload, uint32_t length);

// Service 9 (leagueservice.cpp): the user's leagues, from a league download file.
bool LeagueReplies_Load(const char* path);
void LeagueReplies_Handle(PEER* p, uint8_t type, const uint8_t* payload, uint32_t length);

// Service 18 (tickerservice.cpp): the ticker's subscriptions and live items.
void TickerService_Handle(PEER* p, uint8_t type, const uint8_t* payload, uint32_t length);
