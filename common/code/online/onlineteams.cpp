#include "common/code/online/onlineteams.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/shell/loading.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "file/file.h"
#include "file/memorydevice.h"
#include "zqresource/context.h"

namespace {

ONLINE_TEAM_MANAGER g_manager;

struct CLUB {
    ONLINE_TOP_ENTRY entries[TEAM_CLUB_ENTRIES_MAX];
    int32_t count;
};
CLUB g_club;

struct PHOTOS {
    uint8_t* buffer = nullptr;
    uint8_t header[TEAM_CLUB_PHOTO_HEADER] = {};
    uint32_t used = 0;
    int32_t loaded = 0;
    ZQMEMORYFILEDEVICE device;
    MEMORY_FILE_ENTRY files[1];
    ZQSTATICCONTEXT context;
};
PHOTOS& Photos()
{
    static PHOTOS p;
    return p;
}

void ResetTeam(ONLINE_TEAM* team)
{
    const int32_t index = team->index;
    *team = ONLINE_TEAM{};
    team->index = index;
}

ONLINE_TEAM_MEMBER* FindMember(ONLINE_TEAM* team, ONLINE_ID id)
{
    for (ONLINE_TEAM_MEMBER* m = team->list; m != nullptr; m = m->next)
        if (m->user.IsUser(id)) return m;
    return nullptr;
}

}  // namespace

void ONLINE_TEAM_MANAGER::OnNotify(uint32_t event, uintptr_t argument)
{
    if (event == CONSOLE_REMOVED) OnlineTeams_RemoveConsoleUsers(this, reinterpret_cast<const ONLINECONSOLE*>(argument));
    else if (event == CONSOLES_CLEARED) OnlineTeams_Clear(this);
}

ONLINE_TEAM_MANAGER* OnlineTeams_GetManager() { return &g_manager; }

void OnlineTeams_Init(ONLINE_TEAM_MANAGER* manager)
{
    for (int32_t i = 0; i < ONLINE_TEAMS; ++i) {
        manager->teams[i].index = i;
        ResetTeam(&manager->teams[i]);
    }
}

void OnlineTeams_Clear(ONLINE_TEAM_MANAGER* manager)
{
    for (ONLINE_TEAM& t : manager->teams) ResetTeam(&t);
}

ONLINE_TEAM* OnlineTeams_GetTeam(ONLINE_TEAM_MANAGER* manager, int32_t i)
{
    return i >= 0 && i < ONLINE_TEAMS ? &manager->teams[i] : nullptr;
}

int32_t OnlineTeam_Contains(const ONLINE_TEAM* team, const ONLINEUSER* user)
{
    if (user == nullptr) return 0;
    for (const ONLINE_TEAM_MEMBER* m = team->list; m != nullptr; m = m->next)
        if (m->user.IsUser(user->GetUserId())) return 1;
    return 0;
}

ONLINE_TEAM* OnlineTeams_FindTeamOf(ONLINE_TEAM_MANAGER* manager, const ONLINEUSER* user)
{
    for (ONLINE_TEAM& t : manager->teams)
        if (OnlineTeam_Contains(&t, user)) return &t;
    return nullptr;
}

ONLINE_TEAM_MEMBER* OnlineTeam_AddUser(ONLINE_TEAM* team, const ONLINEUSER* user)
{
    if (user == nullptr) return nullptr;
    if (ONLINE_TEAM_MEMBER* present = FindMember(team, user->GetUserId())) return present;
    for (ONLINE_TEAM_MEMBER& m : team->members) {
        if (m.inUse) continue;
        m.user = *user;
        m.inUse = 1;
        m.next = team->list;
        team->list = &m;
        if (team->count == 0) team->cursor = &m;
        ++team->count;
        return &m;
    }
    return nullptr;   // five already: the caller should have looked
}

void OnlineTeam_RemoveUser(ONLINE_TEAM* team, const ONLINEUSER* user)
{
    if (user == nullptr) return;
    ONLINE_TEAM_MEMBER* m = FindMember(team, user->GetUserId());
    if (m == nullptr) return;
    if (team->cursor == m) team->cursor = m->next != nullptr ? m->next : team->list;
    for (ONLINE_TEAM_MEMBER** at = &team->list; *at != nullptr; at = &(*at)->next) {
        if (*at != m) continue;
        *at = m->next;
        break;
    }
    if (team->cursor == m) team->cursor = team->list;   // it was the newest and the last
    m->next = nullptr;
    m->inUse = 0;
    --team->count;
    if (team->count == 0) team->cursor = nullptr;
}

void OnlineTeams_MoveUser(ONLINE_TEAM_MANAGER* manager, const ONLINEUSER* user, int32_t i)
{
    ONLINE_TEAM* target = OnlineTeams_GetTeam(manager, i);
    if (target == nullptr || user == nullptr || target->count >= ONLINE_TEAM_MEMBERS_MAX) return;
    if (ONLINE_TEAM* current = OnlineTeams_FindTeamOf(manager, user)) OnlineTeam_RemoveUser(current, user);
    OnlineTeam_AddUser(target, user);
}

int32_t OnlineTeams_NextGoesToSecond(ONLINE_TEAM_MANAGER* manager)
{
    const int32_t first = manager->teams[0].count, second = manager->teams[1].count;
    return first > 0 && second < first ? 1 : 0;
}

int32_t OnlineTeams_AssignUser(ONLINE_TEAM_MANAGER* manager, const ONLINEUSER* user)
{
    if (user == nullptr) return -1;
    if (const ONLINE_TEAM* t = OnlineTeams_FindTeamOf(manager, user)) return t->index;
    ONLINE_TEAM* t = &manager->teams[OnlineTeams_NextGoesToSecond(manager) ? 1 : 0];
    return OnlineTeam_AddUser(t, user) != nullptr ? t->index : -1;
}

void OnlineTeams_RemoveConsoleUsers(ONLINE_TEAM_MANAGER* manager, const ONLINECONSOLE* console)
{
    if (console == nullptr) return;
    for (int32_t i = 0; i < console->GetUserCount(); ++i) {
        const ONLINEUSER* user = console->GetUser(i);
        if (ONLINE_TEAM* t = OnlineTeams_FindTeamOf(manager, user)) OnlineTeam_RemoveUser(t, user);
    }
}

// ---- The team club.

void TeamClub_Reset()
{
    g_club = CLUB{};
    TeamClub_FreePhotoBuffer();  // a forgotten buffer would never be given back
    Photos().used = 0;
}

int32_t TeamClub_RequestTop()
{
    const int32_t n = static_cast<int32_t>(Notices_GetCount(NOTICE_WEEKLY_TOP));
    g_club.count = 0;
    if (n < 1) return n - 1;
    const uint32_t count = static_cast<uint32_t>(n - 1 < 9 ? n - 1 : 9);
    OnlineRanked_ListTop(NOTICE_WEEKLY_TOP, 0, count, TeamClub_OnEntry);
    return n - 1;
}

void TeamClub_OnEntry(int32_t, void* entry)
{
    if (entry == nullptr || g_club.count >= TEAM_CLUB_ENTRIES_MAX) return;
    g_club.entries[g_club.count++] = *static_cast<const ONLINE_TOP_ENTRY*>(entry);
}

int32_t TeamClub_GetEntryCount() { return g_club.count; }

const ONLINE_TOP_ENTRY* TeamClub_GetEntry(int32_t i) { return i >= 0 && i < g_club.count ? &g_club.entries[i] : nullptr; }

int32_t TeamClub_IsListed(ONLINE_ID id)
{
    for (int32_t i = 0; i < g_club.count; ++i)
        if (g_club.entries[i].id == id) return 1;
    return 0;
}

int32_t TeamClub_RankTier(int32_t points, int32_t flag)
{
    if (flag) return 1;
    if (points == 0) return 0;
    if (points > 5000) return 2;
    if (points > 3000) return 3;
    if (points > 1000) return 4;
    if (points > 500) return 5;
    return 6;
}

uint32_t TeamClub_RankText(int32_t points, int32_t flag)
{
    return TEAM_CLUB_RANK_TEXT + 2u * static_cast<uint32_t>(TeamClub_RankTier(points, flag));
}

// ---- The club photos.

int32_t TeamClub_AllocPhotoBuffer()
{
    PHOTOS& p = Photos();
    if (p.buffer == nullptr)
        p.buffer = static_cast<uint8_t*>(Main_GetGameHeap()->Alloc(TEAM_CLUB_PHOTO_BUFFER, 16, 0, u"teamclub", __LINE__));
    return p.buffer != nullptr ? 1 : 0;
}

void TeamClub_FreePhotoBuffer()
{
    PHOTOS& p = Photos();
    if (p.buffer == nullptr) return;
    TeamClub_UnloadPhotos();  // the loaded archive reads the buffer
    Main_GetGameHeap()->Free(p.buffer, u"teamclub", __LINE__);
    p.buffer = nullptr;
}

uint8_t* TeamClub_GetPhotoBuffer() { return Photos().buffer; }

void TeamClub_SetPhotoSize(uint32_t size) { Photos().used = std::min<uint32_t>(size, TEAM_CLUB_PHOTO_BUFFER); }

int32_t TeamClub_LoadPhotos()
{
    PHOTOS& p = Photos();
    if (p.loaded) TeamClub_UnloadPhotos();
    if (p.buffer == nullptr || p.used == 0) return 0;
    MemoryDevice_Init(&p.device, Hash_Wide(TEAM_CLUB_PHOTO_DEVICE), p.files, sizeof p.files);
    File_RegisterDevice(&p.device);
    MemoryDevice_SetFile(&p.device, Hash_Wide(TEAM_CLUB_PHOTO_FILE), p.buffer, p.used);
    p.loaded = 1;
    char16_t path[32] = {};
    std::memcpy(path, TEAM_CLUB_PHOTO_DEVICE, 12 * sizeof(char16_t));
    std::memcpy(path + 12, TEAM_CLUB_PHOTO_FILE, 10 * sizeof(char16_t));
    LOADING_THREAD* loader = Loading_GetManager();
    Loading_LoadStaticContext(loader, &p.context, TEAM_CLUB_PHOTO_PACKAGE, path, nullptr, nullptr, nullptr, nullptr,
                              nullptr, u"common/code/online/onlineteams", __LINE__);
    Loading_WaitIdle(loader);
    return Resource_FindRootContext(Resource_GetGlobal(), TEAM_CLUB_PHOTO_PACKAGE) != nullptr ? 1 : 0;
}

void TeamClub_UnloadPhotos()
{
    PHOTOS& p = Photos();
    if (!p.loaded) return;
    Loading_UnloadByName(Loading_GetManager(), nullptr, TEAM_CLUB_PHOTO_PACKAGE, nullptr);
    Loading_WaitIdle(Loading_GetManager());
    File_UnregisterDevice(Hash_Wide(TEAM_CLUB_PHOTO_DEVICE));
    p.loaded = 0;
}

int32_t TeamClub_IsLoaded() { return Photos().loaded; }

uint32_t TeamClub_SaveSize() { return TEAM_CLUB_SAVE_SIZE; }

void TeamClub_SavePhotos(uint8_t* block)
{
    const PHOTOS& p = Photos();
    if (block == nullptr || p.buffer == nullptr) return;
    std::memcpy(block, p.header, TEAM_CLUB_PHOTO_HEADER);
    std::memcpy(block + TEAM_CLUB_PHOTO_HEADER, &p.used, 4);
    std::memcpy(block + TEAM_CLUB_PHOTO_HEADER + 4, p.buffer, TEAM_CLUB_PHOTO_BUFFER);
}

void TeamClub_RestorePhotos(const uint8_t* block)
{
    PHOTOS& p = Photos();
    if (block == nullptr || p.buffer == nullptr) return;
    TeamClub_UnloadPhotos();  // the archive about to be overwritten may be loaded
    std::memcpy(p.header, block, TEAM_CLUB_PHOTO_HEADER);
    uint32_t used = 0;
    std::memcpy(&used, block + TEAM_CLUB_PHOTO_HEADER, 4);
    std::memcpy(p.buffer, block + TEAM_CLUB_PHOTO_HEADER + 4, TEAM_CLUB_PHOTO_BUFFER);
    TeamClub_SetPhotoSize(used);  // a stored size past the buffer is cut to it
    TeamClub_LoadPhotos();
}

void* TeamClub_GetPhoto(int32_t i)
{
    if (!Photos().loaded) return nullptr;
    char name[24];
    std::snprintf(name, sizeof name, "%s%d", "week", i + 1);
    const RESOURCE_KEY key = {RESOURCE_CLASS_DRAM, TEAM_CLUB_PHOTO_PACKAGE, Hash_Narrow(name), TEAM_CLUB_PHOTO_TYPE, nullptr, 0};
    return Resource_Query(Resource_GetGlobal(), 0, key);
}

void* TeamClub_GetPhotoOf(ONLINE_ID id)
{
    for (int32_t i = 0; i < g_club.count; ++i)
        if (g_club.entries[i].id == id) return TeamClub_GetPhoto(i);
    return nullptr;
}
