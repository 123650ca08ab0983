#include "basketball/code/vipdownload.h"
#include "common/code/shell/saveslots.h"

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/popup.h"
#include "common/code/online/onlinequery.h"
#include "common/code/shell/profile.h"
#include "common/code/menus/online/onlineplayercard.h"
#include "common/code/txt/texthandle.h"
#include "core/heap.h"

namespace {

VIP_DOWNLOAD_STATE g_vip = {};

bool SameTag(const char16_t* a, const char16_t* b)
{
    if (a == nullptr) a = u"";
    if (b == nullptr) b = u"";
    while (*a != 0 && *a == *b) ++a, ++b;
    return *a == *b;
}

// The popup over the online screens while the query or the download runs; 1 unless cancelled.
bool ShowProgress(POPUP_DIALOG* popup)
{
    TEXT_HANDLE message{VIP_DOWNLOAD_MESSAGE};
    Popup_Show(popup, message, nullptr, &VipDownload_Progress, OnlineMenu_EnsureController(), 1, -1, nullptr, 0, 0);
    TextHandle_Release(&message);
    return popup->cancelled == 0;
}

PROFILE_SLOT* CurrentSlot() { return Profile_GetSlot(Profile_GetCurrentSlotIndex()); }

}  // namespace

const VIP_DOWNLOAD_STATE* VipDownload_GetState() { return &g_vip; }

void VipDownload_Reset()
{
    if (g_vip.buffer != nullptr) Mem_Free(g_vip.buffer);
    g_vip = VIP_DOWNLOAD_STATE{};
}

int32_t VipDownload_Progress(POPUP_DIALOG* popup, float frameTime)
{
    (void)popup;
    (void)frameTime;
    if (OnlineQuery_GetStatus() != ONLINE_QUERY_RUNNING) return 0;  // finished or cancelled: close
    const int32_t progress = OnlineQuery_GetProgress();
    if (progress != g_vip.progress) g_vip.progress = progress;
    return 1;
}

int32_t VipDownload_Fetch(const char16_t* userTag)
{
    if (userTag == nullptr) userTag = u"";
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    OnlineQuery_AllocResults();
    // The service's item named "VIP" of kind 2 whose owner has the user tag ("" the signed-in user).
    OnlineQuery_Find(u"VIP", 0, VIP_DOWNLOAD_KIND, 0, userTag);
    bool ok = ShowProgress(&popup);
    if (ok && OnlineQuery_GetResult() > 0) {
        if (userTag[0] == 0) g_vip.ownProfileId = OnlineQuery_GetResultId(0);
        // The size is the service's word: a result that does not fit one record is refused.
        const uint32_t size = OnlineQuery_GetResultSize(0);
        if (g_vip.buffer == nullptr || !VipDownload_SizeFits(size)) {
            ok = false;
        } else {
            OnlineQuery_Download(OnlineQuery_GetResultId(0), g_vip.buffer, size, size, 0);
            ok = ShowProgress(&popup);
        }
    } else {
        ok = false;
    }
    ok = ok && OnlineQuery_GetStatus() == ONLINE_QUERY_FINISHED;
    OnlineQuery_FreeResults();
    Popup_Release(&popup);
    return ok ? 1 : 0;
}

int32_t VipDownload_SizeFits(uint32_t size) { return size <= PROFILE_RECORD_SIZE && size <= VIP_DOWNLOAD_LIMIT ? 1 : 0; }

PROFILE_SLOT* VipDownload_InstallRecord(const void* bytes, const char16_t* name, const char16_t* userTag)
{
    // The user is the one the online player card shows, with the record it was delivered with.
    const ONLINE_PLAYER_CARD* user = OnlinePlayerCard_GetRecord();
    if (bytes == nullptr || !SameTag(userTag, user->userName)) return nullptr;
    // The record came from the service: one with an unterminated name or an avatar out of range
    // is not taken.
    const PROFILE_SLOT* record = static_cast<const PROFILE_SLOT*>(bytes);
    if (!Profile_IsRecordSound(record)) return nullptr;
    PROFILE_SLOT* slot = Profile_ImportAfterCurrent(record, name, user->wins, user->losses);
    if (slot != nullptr) slot->imported = 1;
    return slot;
}

PROFILE_SLOT* VipDownload_Install(const char16_t* name, const char16_t* userTag)
{
    return VipDownload_InstallRecord(g_vip.buffer, name, userTag);
}

int32_t VipDownload_LoadFor(const char16_t* name, const char16_t* userTag)
{
    if (userTag == nullptr) userTag = u"";
    const uint64_t own = g_vip.ownProfileId;
    VipDownload_Reset();
    g_vip.ownProfileId = own;
    g_vip.buffer = static_cast<uint8_t*>(Mem_Alloc(PROFILE_RECORD_SIZE, 16, u"vipdownload", __LINE__));
    if (g_vip.buffer == nullptr) return 0;
    std::memset(g_vip.buffer, 0, PROFILE_RECORD_SIZE);
    int32_t result;
    if (userTag[0] == 0) {
        VipProfile_CopyCurrentSlot(g_vip.buffer);
        VipDownload_Install(u"", u"");
        GameSettings_SetActiveProfile(CurrentSlot());
        result = 1;
    } else {
        result = VipDownload_Fetch(userTag);
        if (result) VipDownload_Install(name, userTag);
    }
    Mem_Free(g_vip.buffer);
    g_vip.buffer = nullptr;
    return result;
}

void VipProfile_CopyCurrentSlot(void* buffer)
{
    const PROFILE_SLOT* slot = CurrentSlot();
    if (buffer != nullptr && slot != nullptr) std::memcpy(buffer, slot, PROFILE_RECORD_SIZE);
}

int32_t VipProfile_StoreInSlot(const void* buffer, int32_t slot, const char16_t* name)
{
    if (buffer == nullptr) return 0;
    const int32_t index = Profile_ImportNamed(static_cast<const PROFILE_SLOT*>(buffer), slot, name);
    if (index < 0) return 0;
    Profile_GetSlot(index)->imported = 1;
    return 1;
}

void VipProfile_InstallSaveSlots()
{
    SAVE_DATA_SLOTS* s = SaveData_GetSlots();
    s->vipStoreInSlot = VipProfile_StoreInSlot;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kSaveSlots = (VipProfile_InstallSaveSlots(), true);

}  // namespace
