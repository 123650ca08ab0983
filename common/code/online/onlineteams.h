// Who plays on which side of an online game: three teams of at most five users, filled as users
// are assigned or moved and cleaned as consoles leave (the manager watches the game session); and
// the team club's ranking: the weekly top list's records and the rank tier of a point total.
#pragma once

#include <cstdint>

#include "common/code/online/observer.h"
#include "common/code/online/onlinesession.h"
#include "common/code/onlineclient/onlineranked.h"

enum : int32_t {
    ONLINE_TEAMS = 3,
    ONLINE_TEAM_MEMBERS_MAX = 5,
    TEAM_CLUB_ENTRIES_MAX = 10,
    TEAM_CLUB_PHOTO_BUFFER = 2560000,
    TEAM_CLUB_PHOTO_HEADER = 16,
    TEAM_CLUB_SAVE_SIZE = TEAM_CLUB_PHOTO_HEADER + 4 + TEAM_CLUB_PHOTO_BUFFER,
    TEAM_CLUB_RANK_TIERS = 7,
};

// The club photo archive: "teamm4.iff" on the memory device "emfourphoto:" over the photo
// buffer, loaded as its own package; a week's photo is the resource "week1", "week2", ... of it.
inline constexpr const char16_t* TEAM_CLUB_PHOTO_DEVICE = u"emfourphoto:";
inline constexpr const char16_t* TEAM_CLUB_PHOTO_FILE = u"teamm4.iff";
constexpr uint32_t TEAM_CLUB_PHOTO_PACKAGE = 1975150848u;
constexpr uint32_t TEAM_CLUB_PHOTO_TYPE = 1547079785u;
// The rank tiers' texts, tier 0 first.
constexpr uint32_t TEAM_CLUB_RANK_TEXT = 0x54435201u;  // + 2 x tier

struct ONLINE_TEAM_MEMBER {
    ONLINE_TEAM_MEMBER* next;
    int32_t inUse;
    ONLINEUSER user;
};

struct ONLINE_TEAM {
    uint32_t word;
    ONLINE_TEAM_MEMBER* cursor;   // the member shown first
    int32_t count;
    int32_t index;
    ONLINE_TEAM_MEMBER* list;     // the newest member
    ONLINE_TEAM_MEMBER members[ONLINE_TEAM_MEMBERS_MAX];
};

class ONLINE_TEAM_MANAGER final : public OBSERVER {
public:
    ONLINE_TEAM_MANAGER()
    {
        for (int32_t i = 0; i < ONLINE_TEAMS; ++i) teams[i].index = i;
    }
    // A console that leaves takes its users out of their teams; a cleared session empties them.
    void OnNotify(uint32_t event, uintptr_t argument) override;
    uint32_t word = 0;
    ONLINE_TEAM teams[ONLINE_TEAMS] = {};
};

// The program's manager (the game session attaches it when it hosts or joins).
ONLINE_TEAM_MANAGER* OnlineTeams_GetManager();
void OnlineTeams_Init(ONLINE_TEAM_MANAGER* manager);
void OnlineTeams_Clear(ONLINE_TEAM_MANAGER* manager);
ONLINE_TEAM* OnlineTeams_GetTeam(ONLINE_TEAM_MANAGER* manager, int32_t i);
ONLINE_TEAM* OnlineTeams_FindTeamOf(ONLINE_TEAM_MANAGER* manager, const ONLINEUSER* user);
int32_t OnlineTeam_Contains(const ONLINE_TEAM* team, const ONLINEUSER* user);
// The member of that user: the one present, else a copy in the first free place (none when full).
ONLINE_TEAM_MEMBER* OnlineTeam_AddUser(ONLINE_TEAM* team, const ONLINEUSER* user);
void OnlineTeam_RemoveUser(ONLINE_TEAM* team, const ONLINEUSER* user);
// Nothing when team i is full; else the user leaves its team and joins team i.
void OnlineTeams_MoveUser(ONLINE_TEAM_MANAGER* manager, const ONLINEUSER* user, int32_t i);
int32_t OnlineTeams_NextGoesToSecond(ONLINE_TEAM_MANAGER* manager);
// The user's team index: the one it is in, else team 1 when the next goes there, else team 0;
// -1 when the team it would join is full.
int32_t OnlineTeams_AssignUser(ONLINE_TEAM_MANAGER* manager, const ONLINEUSER* user);
void OnlineTeams_RemoveConsoleUsers(ONLINE_TEAM_MANAGER* manager, const ONLINECONSOLE* console);

// ---- The team club's top list: the weekly top notice's count says how many to ask for.
void TeamClub_Reset();
// n - 1 of the notice's count n (-1 and nothing asked when it is below 1); the list is asked for
// min(n - 1, 9) entries.
int32_t TeamClub_RequestTop();
void TeamClub_OnEntry(int32_t code, void* entry);
int32_t TeamClub_GetEntryCount();
const ONLINE_TOP_ENTRY* TeamClub_GetEntry(int32_t i);
int32_t TeamClub_IsListed(ONLINE_ID id);
// 1 with the flag set; 0 for 0 points; 2 above 5000, 3 above 3000, 4 above 1000, 5 above 500, 6
// for 500 or less.
int32_t TeamClub_RankTier(int32_t points, int32_t flag);
uint32_t TeamClub_RankText(int32_t points, int32_t flag);

// ---- The club photos. The buffer lives while the club screens are open.
int32_t TeamClub_AllocPhotoBuffer();
void TeamClub_FreePhotoBuffer();
uint8_t* TeamClub_GetPhotoBuffer();  // null without one
// The bytes of the buffer the archive takes (a download sets it; at most the buffer).
void TeamClub_SetPhotoSize(uint32_t size);
// Loads the archive of the buffer (unloading the one loaded before); 1 when its package loaded.
int32_t TeamClub_LoadPhotos();
void TeamClub_UnloadPhotos();
int32_t TeamClub_IsLoaded();
// The saved photo block: the 16-byte header, the archive's used size, the buffer. Saving and
// restoring do nothing without a buffer; a restore loads the archive.
uint32_t TeamClub_SaveSize();
void TeamClub_SavePhotos(uint8_t* block);
void TeamClub_RestorePhotos(const uint8_t* block);
// The photo of week i + 1 (null when the archive holds none), and that of a listed club.
void* TeamClub_GetPhoto(int32_t i);
void* TeamClub_GetPhotoOf(ONLINE_ID id);
