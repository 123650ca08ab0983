// Another user's VIP profile fetched from the online service by user tag and installed in the
// profile slot after the current one (or the signed-in user's own installed from the current
// slot), and the copies between a caller's buffer and a profile slot for the save data.
#pragma once

#include <cstdint>

struct POPUP_DIALOG;
struct PROFILE_SLOT;

constexpr uint32_t VIP_DOWNLOAD_LIMIT = 0x10000u;
constexpr uint32_t VIP_DOWNLOAD_KIND = 2;  // the content type of a VIP record
constexpr uint32_t VIP_DOWNLOAD_MESSAGE = 0x67216CF5u;

struct VIP_DOWNLOAD_STATE {
    uint64_t ownProfileId;  // the signed-in user's own VIP data, once looked up
    uint8_t* buffer;        // one record, only during an operation
    int32_t progress;       // the last percentage shown
};

// 1 when the user's ("" the signed-in user's) VIP data came into the buffer.
int32_t VipDownload_Fetch(const char16_t* userTag);
// The buffer installed after the current slot when the tag is the online screens' current user's;
// null otherwise.
PROFILE_SLOT* VipDownload_Install(const char16_t* name, const char16_t* userTag);
// The same for a record of PROFILE_RECORD_SIZE bytes as the service sent it (an unsound one is
// refused).
PROFILE_SLOT* VipDownload_InstallRecord(const void* record, const char16_t* name, const char16_t* userTag);
// Whether a result of `size` bytes may be downloaded into the record.
int32_t VipDownload_SizeFits(uint32_t size);
// The VIP screens' load: the own profile from the current slot for "", else a fetch and install.
int32_t VipDownload_LoadFor(const char16_t* name, const char16_t* userTag);
// The popup's frame while the query or the download runs: keeps the last percentage.
int32_t VipDownload_Progress(POPUP_DIALOG* popup, float frameTime);
const VIP_DOWNLOAD_STATE* VipDownload_GetState();
void VipDownload_Reset();

void VipProfile_CopyCurrentSlot(void* buffer);
// 1 when the record went into the slot (marked as an imported profile), else 0.
int32_t VipProfile_StoreInSlot(const void* buffer, int32_t slot, const char16_t* name);

// Fills the save data's slots for a VIP profile.
void VipProfile_InstallSaveSlots();
