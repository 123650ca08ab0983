// A VIP profile as the online service hands it over: any bytes of any size either install into
// the slot after the current one as a sound record or leave every slot as it was.
#include <cstring>
#include <vector>

#include "basketball/code/vipdownload.h"
#include "common/code/shell/profile.h"
#include "common/code/menus/online/onlineplayercard.h"
#include "common/code/standins/standin.h"
#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    std::vector<uint8_t> record(PROFILE_RECORD_SIZE, 0);
    PROFILE_SLOT* r = reinterpret_cast<PROFILE_SLOT*>(record.data());
    Profile_Reset(r);
    Profile_SetName(r, u"Remote");
    out->push_back(FUZZ_INPUT(record.begin(), record.end()));
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> served(data, data + size);
    const uint32_t record = PROFILE_RECORD_SIZE;
    served.resize(record > size ? record : size, 0);
    StandIn_Reset();
    Profile_InitModule();
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) Profile_Delete(i, 1);
    OnlinePlayerCard_SetTarget(0, u"friend");
    OnlinePlayerCard_GetRecord()->wins = 3;
    OnlinePlayerCard_GetRecord()->losses = 4;
    // What the fetch downloads: the result's bytes into a zeroed record, when their size fits.
    if (VipDownload_SizeFits(size)) VipDownload_InstallRecord(served.data(), u"Friend", u"friend");
    const bool installed = Profile_IsSlotActive(0) != 0;
    FUZZ_CHECK(!installed || size <= record, "a result of %u bytes installed", size);
    if (installed) FUZZ_CHECK(Profile_IsRecordSound(Profile_GetSlot(0)), "an unsound record installed");
    for (int32_t i = 1; i < PROFILE_USER_SLOTS; ++i) FUZZ_CHECK(Profile_IsSlotActive(i) == 0, "slot %d touched", i);
    FUZZ_CHECK(VipDownload_GetState()->buffer == nullptr, "the buffer outlives the load");
    for (int32_t i = 0; i < PROFILE_USER_SLOTS; ++i) Profile_Delete(i, 1);
    VipDownload_Reset();
    OnlinePlayerCard_Clear();
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"vipdownload", Seeds, Run, PROFILE_RECORD_SIZE + 64};

}  // namespace

FUZZ_REGISTER(kTarget)
