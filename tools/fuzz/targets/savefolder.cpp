// The save folder: any bytes stored as a record file of any type and taken through one of the
// save manager's loads (list, generic, typed profile, reel, import, a side's profile), with every
// prompt answered "keep". Nothing crashes, every profile slot's names stay terminated, and every
// buffer a load takes from the save heap goes back (the saved-replay player's one is given back
// here, as its playback end would).
#include <chrono>
#include <cstring>

#include "common/code/menus/popup.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include <string>
#include <thread>
#include <vector>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/textedit.h"
#include "common/code/shell/gamedevices.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/main.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/keyboard.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "common/code/audio/customtracks.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "file/file.h"
#include "host/os/files.h"
#include "common/code/replay/replayrecorder.h"
#include "tools/fuzz/fuzz.h"
#include "tools/saves/saverecordwriter.h"

namespace {

enum : uint32_t { FLOW_COUNT = 8 };

struct FOLDER_STATE {
    std::string saves;  // the save folder, narrow, with its separator
    std::vector<uint8_t> reel;
    int32_t ownerId = -1;
};

// The loads' owner: a real controller on a screen that takes no part.
const MENU_DEFINITION kOwnerScreen = {nullptr, u"SaveFolderOwner", nullptr, nullptr, 0, nullptr, 1, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, 0, 0, 0, 0};

FUZZ_INPUT Tagged(uint8_t type, uint8_t flow, const std::vector<uint8_t>& record)
{
    FUZZ_INPUT in(record.size() + 2, 0);
    in[0] = type;
    in[1] = flow;
    if (!record.empty()) std::memcpy(in.data() + 2, record.data(), record.size());
    return in;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    PROFILE_SLOT profile{};
    std::memcpy(profile.name, u"Ann", 8);
    std::vector<uint8_t> usr(static_cast<uint32_t>(PROFILE_RECORD_SIZE) + SAVE_USER_BLOCK_SIZE, 0);
    std::memcpy(usr.data(), &profile, sizeof profile);
    out->push_back(Tagged(SAVE_USR, 2, SaveRecord_Write(SAVE_USR, usr)));
    out->push_back(Tagged(SAVE_USR, 7, SaveRecord_Write(SAVE_USR, usr)));
    std::vector<uint8_t> ous(PROFILE_RECORD_SIZE, 0);
    std::memcpy(ous.data(), &profile, sizeof profile);
    out->push_back(Tagged(SAVE_OUS, 3, SaveRecord_Write(SAVE_OUS, ous)));
    // No roster is loaded here: a roster block takes no room.
    out->push_back(Tagged(SAVE_SRO, 0, SaveRecord_Write(SAVE_SRO, {})));
    out->push_back(Tagged(SAVE_REP, 0, SaveRecord_Write(SAVE_REP, std::vector<uint8_t>(4096, 5))));
    out->push_back(Tagged(SAVE_HCR, 4, std::vector<uint8_t>(2048, 9)));
    out->push_back(Tagged(SAVE_DHL, 5, std::vector<uint8_t>(512, 4)));
    out->push_back(Tagged(SAVE_SNP, 0, std::vector<uint8_t>(700, 3)));
    out->push_back(Tagged(SAVE_DCL, 6, std::vector<uint8_t>(16130, 2)));
    out->push_back(Tagged(SAVE_FXG, 1, std::vector<uint8_t>(64, 1)));
}

FOLDER_STATE* Start()
{
    static FOLDER_STATE* state = nullptr;
    if (state != nullptr) return state;
    state = new FOLDER_STATE;
    std::string data = Fuzz_ScratchPath("savedata");
    Os_FolderCreate(data.c_str());
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    Main_ForgetFolders();
    ZQFILE* fs = File_GetSystem();
    FileSystem_Destroy(fs);
    FileSystem_Construct(fs);
    File_SetMountFunction(&MountFileDevices);
    FileSystem_Init(fs);
    File_SelectDefaultDevice(FILE_DEVICE_GAME);
    Lib_AddFrameCallback(Main_OnFrameCallback, LIB_PLACE_END);
    state->saves = data + "/Hoopworks/HoopGame/Saves/";
    Os_FolderCreate((data + "/Hoopworks").c_str());
    Os_FolderCreate((data + "/Hoopworks/HoopGame").c_str());
    Os_FolderCreate((data + "/Hoopworks/HoopGame/Saves").c_str());
    Profile_InitModule();
    Menu_InitSystem();
    state->ownerId = Menu_CreateController(&kOwnerScreen, 0);
    state->reel.assign(SAVE_REEL_SIZE, 0);
    return state;
}

void Clean()
{
    Profile_ResetModuleForTest();
    LoadedProfile_Init();
    UserSlot_Init();
    StandIn_Reset();
    CustomTracks_Clear();
    GameSettings_Init();
    GameSettings_SetActiveProfile(nullptr);
    OnlineContent_FreeDownload();
    Popup_SetFrameFunction(nullptr);  // a prompt returns at once
}

// Every text entry is backed out of in its first frame.
void BackOutOfTextEntry()
{
    if (TextEdit_GetResult()) Keyboard_GetState()->open = 0;
}

void Run(const uint8_t* data, uint32_t size)
{
    if (size < 2) return;
    FOLDER_STATE* s = Start();
    Clean();
    int32_t type = data[0] % SAVE_TYPE_COUNT;
    uint32_t flow = data[1] % FLOW_COUNT;
    std::string name = std::string("F.") + SaveRecord_Code(type);
    std::string path = s->saves + name;
    if (!Fuzz_WriteFile(path.c_str(), data + 2, size - 2)) return;
    MemoryCard_Init();
    // Five seconds a frame: every progress window closes on its first frame once its operation ended.
    // Each frame also gives the file thread a moment, as a presented frame would.
    MemoryCard_SetFrameTimeSource([] {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        return 5.0f;
    });
    // Whatever the last input left on the stack, each starts from the owner's one screen.
    MENU_CONTROLLER* owner = Menu_GetControllerById(s->ownerId);
    Menu_GotoRoot(owner, &kOwnerScreen);
    Main_SetMenuSystem(s->ownerId);
    MemoryCard_SetOwner(owner);
    // Every prompt answers 1 (OK, keep, no); a replay may go into an open editor, and a reel
    // opens in the real one.
    StandIn_SetAnswer("Popup_Show", 1);
    if (type == SAVE_REP && (data[1] & 0x80)) HighlightCreate_Open(nullptr);
    Lib_AddFrameCallback(BackOutOfTextEntry, LIB_PLACE_END);
    MemoryCard_SelectDevice();
    ZQHEAPINTERFACE* heap = MemoryCard_GetHeap();
    const uint32_t blocks = heap != nullptr ? heap->GetAllocatedCount() : 0;
    std::u16string wide(name.begin(), name.end());
    int32_t index = MemoryCard_FindEntry(wide.c_str());
    if (index >= 0) {
        uint32_t reelSize = 0;
        switch (flow) {
        case 0: MemoryCard_LoadEntry(index, 0); break;
        case 1: MemoryCard_LoadEntryGeneric(index); break;
        case 2: MemoryCard_LoadTypedUsr(index); break;
        case 3: MemoryCard_LoadTypedOus(index); break;
        case 4: MemoryCard_LoadReelInto(index, s->reel.data(), &reelSize); break;
        case 5: MemoryCard_OpenReel(index, type); break;
        case 6: MemoryCard_LoadDcl(index); break;
        default: MemoryCard_LoadProfileByPort(owner, -1, wide.c_str(), LOADED_PROFILE_AWAY); break;
        }
        MemoryCard_AfterMenu(owner);
        FUZZ_CHECK(reelSize == 0 || reelSize == SAVE_REEL_SIZE, "a reel read reports the reel's size");
    }
    // The saved-replay player keeps its buffer until the playback ends: it ends here.
    if (Replay_GetSavedBlock() != nullptr && heap != nullptr) heap->Free(Replay_GetSavedBlock(), u"savefolder", __LINE__);
    Replay_ClearSavedReplay();
    // The editor gives back what a load made it take, as its exit would.
    Menu_GotoRoot(owner, &kOwnerScreen);
    HighlightCreate_FreeBuffers();
    HighlightCreate_Reset();
    HighlightCreate_ClearViewOnly();
    if (heap != nullptr) FUZZ_CHECK(heap->GetAllocatedCount() == blocks, "every load gives its buffer back");
    for (int32_t i = 0; i < PROFILE_SLOT_COUNT; ++i) {
        PROFILE_SLOT* p = Profile_GetSlot(i);
        if (p == nullptr) continue;
        bool terminated = false;
        for (char16_t c : p->name) terminated = terminated || c == 0;
        FUZZ_CHECK(terminated, "a profile slot in use has an unterminated name");
    }
    // A flow that ends queues the title page's load for the screen it goes back to: it ends within
    // this input, so that none runs on into the next input or past the process's end, when the
    // file devices it reads are destroyed with the other statics (the program itself ends without
    // destroying them).
    Loading_WaitIdle(Loading_GetManager());
    Lib_RemoveFrameCallback(BackOutOfTextEntry);
    MemoryCard_ResetForTest();
    Os_FileDelete(path.c_str());
    Clean();
}

const FUZZ_TARGET kTarget = {"savefolder", Seeds, Run, 1u << 20};

}  // namespace

FUZZ_REGISTER(kTarget)
