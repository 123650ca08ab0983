// Franchise news: compact headline items collected during a day in pending lists (one per league
// team and one league-wide, highest priority first), published once a day into the lists the
// news screens show (newest first), the three top stories, and the headline texts and photo names
// made only when a screen shows them.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"
#include "hpl/code/gamemodes/franchise.h"

struct SCHEDULE_GAME;

// Parameter kinds.
enum : int32_t {
    NEWS_NUMBER = 1,
    NEWS_ORDINAL = 2,
    NEWS_MONEY = 3,
    NEWS_PLAYER = 4,
    NEWS_INJURY_TYPE = 5,
    NEWS_INJURY_DAYS = 6,
    NEWS_TEAM = 7,
    NEWS_STAFF = 8,
    NEWS_PICK = 9,
    CALENDAR_EVENT_NEWS_DAY = 23,
    NEWS_STORYLINES = 15,
};

// ---- Lists and items ----
NEWS_ITEM* News_AllocItem(int32_t list);
void News_Commit(NEWS_ITEM* item, int32_t list);
PLAYER_RECORD* News_GetNthPlayer(const NEWS_ITEM* item, int32_t n);
TEAM_RECORD* News_GetNthTeam(const NEWS_ITEM* item, int32_t n);
STAFF_RECORD* News_GetNthStaff(const NEWS_ITEM* item, int32_t n);
void News_RemovePlayer(const PLAYER_RECORD* player);
// The once-a-day step (calendar event 23): with a date, the day's features and the event for the
// next day; then every list's pending items that earn a place are published. Always 1.
int32_t News_PublishDay(PACKED_DATE date, int32_t parameter, void* context);
void News_StartFranchise();
// The headline's wording text id (the fallback when the tables have none for the type and subject).
uint32_t News_HeadlineTextId(const NEWS_ITEM* item);
// The headline's wording formatted with the item's parameters, as a handle the caller releases.
TEXT_HANDLE* News_BuildHeadline(TEXT_HANDLE* out, const NEWS_ITEM* item);
// How far below its start line a headline may end before it is set in the small font.
constexpr float NEWS_HEADLINE_DEPTH = 50.0f;
// Sets the headline into the text object (its font, bounds and wrap as the screen set them),
// in the small headline font when it runs deeper than NEWS_HEADLINE_DEPTH; type 0 is not set,
// only its text id returned. Returns the wording's text id.
class GAMETEXT;
uint32_t News_FormatHeadline(GAMETEXT* text, const NEWS_ITEM* item);
// The photo's resource file name into `out` (at least 64 characters); 0 when the item has none.
int32_t News_ChoosePhoto(const NEWS_ITEM* item, char* out, int32_t capacity);
int32_t News_GameImportance(const SCHEDULE_GAME* game);

int32_t News_GetPublishedCount(int32_t list);
const NEWS_ITEM* News_GetPublished(int32_t list, int32_t n);
int32_t News_GetPendingCount(int32_t list);
int32_t News_GetTopStoryCount();
const NEWS_ITEM* News_GetTopStory(int32_t n);

// ---- Posting (league list, then the teams' lists) ----
void News_PostHeadline1(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline2(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline7(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline8(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline9(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline14(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline35(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline40(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline3(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline5(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
int32_t News_PostInjuryReport(PACKED_DATE date, int32_t playerId, void* context);
void News_PostHeadline6(PLAYER_RECORD* player, TEAM_RECORD* team, TEAM_RECORD* opponent, uint32_t subject);
void News_PostHeadline10(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline11(STAFF_RECORD* staff, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline12(STAFF_RECORD* staff, STAFF_RECORD* second, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline13(PLAYER_RECORD* playerA, TEAM_RECORD* teamA, int32_t pickA, PLAYER_RECORD* playerB,
                         int32_t pickB, TEAM_RECORD* teamB, uint32_t subject);
void News_PostHeadline41(PLAYER_RECORD* player, TEAM_RECORD* teamA, TEAM_RECORD* teamB, uint32_t subject);
void News_PostHeadline15(TEAM_RECORD* teamA, TEAM_RECORD* teamB, int32_t number, uint32_t subject);
void News_PostHeadline16(PLAYER_RECORD* playerA, TEAM_RECORD* teamA, PLAYER_RECORD* playerB, TEAM_RECORD* teamB,
                         uint32_t subject);
void News_PostHeadline17(PLAYER_RECORD* playerA, TEAM_RECORD* teamA, PLAYER_RECORD* playerB, TEAM_RECORD* teamB,
                         uint32_t subject);
void News_PostHeadline18(PLAYER_RECORD* playerA, TEAM_RECORD* teamA, PLAYER_RECORD* playerB, TEAM_RECORD* teamB,
                         uint32_t subject);
void News_PostRivalryPreview(TEAM_RECORD* teamA, TEAM_RECORD* teamB, uint32_t subject);
void News_PostHeadline26(TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline27(TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline28(PLAYER_RECORD* playerA, PLAYER_RECORD* playerB, TEAM_RECORD* teamA, TEAM_RECORD* teamB,
                         uint32_t subject);
void News_PostAward(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t kind);
// The three leading candidates for the most valuable player award so far, to the league list.
void News_PostAwardRace(uint32_t subject);
void News_PostHeadline31(TEAM_RECORD* teamA, TEAM_RECORD* teamB, int32_t countA, int32_t countB, PLAYER_RECORD* player);
void News_PostHeadline32(TEAM_RECORD* team, uint32_t subject);
void News_PostLeader(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline34(TEAM_RECORD* teamA, TEAM_RECORD* teamB, TEAM_RECORD* teamC, uint32_t subject);
void News_PostHeadline36(TEAM_RECORD* team, PLAYER_RECORD* player, uint32_t subject);
void News_PostHeadline37(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject);
void News_PostHeadline38(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t number, float money, uint32_t subject);
void News_PostHeadline39(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t number, float money, uint32_t subject);
// A settled game of the schedule: regular-season results, records, streaks; playoff games go on
// to the playoff result.
void News_PostGameResult(const SCHEDULE_GAME* game);
// A line of the settled game's winners that equals a league or team single-game record: its
// headline (types 22 and 23). 1 when one was posted.
int32_t News_PostRecordGame(const SCHEDULE_GAME* game);
void News_PostPlayoffResult(const SCHEDULE_GAME* game);
void News_PostDailyFeatures(PACKED_DATE date);
void News_PostStoryline(int32_t index);
