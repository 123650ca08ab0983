/*
 * Runs the opening sequence as a menu: it loads the archives, plays a layout with music, then
 * moves on to the title page. Bootup_Start clears the state, so Bootup_Show has to follow it; from
 * then on the menu's frame event advances the layout and its draw event draws it. The layout's
 * clock decides when the music starts and when the sequence counts as skippable. It ends by itself
 * or on a select, confirm or click, and Bootup_Stop unloads the archives. The audio flag sits
 * outside the cleared state and so survives both start and stop.
 */
#include "common/code/shell/bootup.h"

#include "audio/voicepool.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/shell/allocatorset.h"
#include "common/code/shell/loading.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/titlepage.h"
#include "common/code/txt/lang.h"
#include "gfx/material.h"
#include "core/lib.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"
#include "zqresource/zqcontextset.h"

namespace {

constexpr const char16_t* kSourcePath = u"common/code/shell/bootup.cpp";
constexpr float kMusicVolume = 0.6f;
constexpr int32_t kMusicPriority = 100;

// Cleared as a whole on start and on stop.
struct BOOTUP_STATE {
    int32_t started;
    int32_t visible;
    int32_t finished;
    int32_t skippable;
    float frameTime;         // of the last update
    LAYOUT_INSTANCE* layout;  // the bound instance
    const SOUND_RESOURCE* soundResource;
    SOUND sound;
    int32_t musicStarted;
    ZQHEAPINTERFACE* heap;
    LAYOUT_OBJECT_ENTRY materials[3];  // the two materials and the end of the list
    LAYOUT_CALLBACK_TABLE binding;
};

// Storage the loads build their contexts in; kept across starts.
struct BOOTUP_STORAGE {
    RESOURCE_ALLOCATOR_SET allocators;
    ZQCONTEXTSET set;
    ZQSTATICCONTEXT audio;
    ZQSTATICCONTEXT member;
};

struct BOOTUP_MODULE {
    BOOTUP_STATE state;
    // Bootup_ReleaseAudio drops this to 0, so a later start loads the dummy archive unless
    // Bootup_SetAudioFlag sets it again.
    int32_t audioFlag = 1;
};

BOOTUP_MODULE g_bootup;

BOOTUP_STORAGE& Storage() {
    static BOOTUP_STORAGE storage;
    return storage;
}

BOOTUP_STATE& State() { return g_bootup.state; }

void* Query(NAME_HASH package, NAME_HASH name, NAME_HASH type) {
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, type, nullptr, 0});
}

// Whatever the event: the music's voices no longer held paused, and the sound forgotten.
void OnMusicEvent(SOUND sound, int32_t, void*) {
    Snd_Resume(sound);
    // With both pointers null, Bootup_ReleaseAudio skips Snd_Release for this sound. musicStarted
    // stays set, so the music does not start a second time.
    State().sound = nullptr;
    State().soundResource = nullptr;
}

void StartMusic() {
    BOOTUP_STATE& s = State();
    const SOUND_RESOURCE* resource =
        static_cast<const SOUND_RESOURCE*>(Query(BOOTUP_AUDIO_CONTEXT_HASH, BOOTUP_MUSIC_NAME, BOOTUP_MUSIC_TYPE));
    if (resource == nullptr) {
        return;  // the sequence runs silent
    }
    SOUND sound = Snd_Create(resource, kMusicPriority, -1, 0);
    if (sound == nullptr) {
        return;
    }
    s.soundResource = resource;
    s.sound = sound;
    // Play is asked for while the sound is paused, and OnMusicEvent resumes it. The callback has
    // to be in place before Snd_Play, or an early event could be missed and leave the music held.
    Snd_Pause(sound);
    Snd_SetPan(sound, 0.0f);
    Snd_SetAuxLevel(sound, 1.0f);
    Snd_SetVolume(sound, kMusicVolume);
    Snd_SetCallback(sound, OnMusicEvent, nullptr);
    Snd_Play(sound);
}

// A material's enable word: all ones shows it, 0 hides it.
void OnMaterial(void* arguments) {
    const LAYOUT_NODE_CONTEXT* call = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    static_cast<MATERIAL*>(call->object)->layerMask = call->user.word;
}

// The layout's clock: the time of its scene element, read after each update.
void OnLayoutClock(float clock) {
    BOOTUP_STATE& s = State();
    if (!s.musicStarted && clock >= BOOTUP_MUSIC_SECONDS) {
        // Set before the attempt, so a missing resource or a failed create is not tried again on
        // every later frame.
        s.musicStarted = 1;
        StartMusic();
    }
    if (clock >= BOOTUP_SKIPPABLE_SECONDS) {
        s.skippable = 1;
    }
}

void Bind(LAYOUT_INSTANCE* layout) {
    BOOTUP_STATE& s = State();
    // Both materials ask the rating-board test; only the icon shows its result.
    const uint32_t ratingBoard = Lang_GetLanguage() != 0 ? 0xFFFFFFFFu : 0u;
    // A non-zero language gives the icon all ones, which shows it; language 0 hides it. The second
    // material is hidden either way.
    s.materials[0] = LAYOUT_OBJECT_ENTRY{0, u"legalesrb_icon_mat", OnMaterial, ratingBoard};
    (void)Lang_GetLanguage();
    s.materials[1] = LAYOUT_OBJECT_ENTRY{0, u"legalesrb_mat", OnMaterial, 0u};
    s.materials[2] = LAYOUT_OBJECT_ENTRY{};
    s.binding = LAYOUT_CALLBACK_TABLE{};
    s.binding.objects = s.materials;
    s.layout = layout;
    Layout_Bind(layout, &s.binding, 0);
}

void LoadAudio(const char16_t* fileName) {
    Loading_LoadStaticContext(Loading_GetManager(), &Storage().audio, BOOTUP_AUDIO_CONTEXT_HASH, fileName, nullptr,
                              nullptr, AllocatorSet_GetList(&Storage().allocators), nullptr, nullptr, kSourcePath,
                              __LINE__);
}

void GotoTitlePage(MENU_CONTROLLER* controller) {
    Menu_GotoRoot(controller, &TitlePage_Menu);
    // Turns updating and drawing off; the archives and the bound layout stay until Bootup_Stop.
    State().visible = 0;
}

}  // namespace

namespace {

const MENU_ACTION kUpdateActions[] = {MenuAction_Call(Bootup_MenuUpdate), MenuAction_End()};
const MENU_ACTION kDrawActions[] = {MenuAction_Call(Bootup_MenuDraw), MenuAction_End()};
const MENU_ACTION kExitActions[] = {MenuAction_Call(Bootup_MenuExit), MenuAction_End()};
const MENU_EVENT_PAIR kBootupEvents[] = {
    {MENU_EVENT_FRAME, kUpdateActions},        {MENU_EVENT_DRAW, kDrawActions},
    {MENU_EVENT_SELECT, kExitActions},         {MENU_EVENT_CONFIRM, kExitActions},
    {MENU_EVENT_POINTER_CLICK, kExitActions},  {0, nullptr},
};

}  // namespace

// The select button is live: select, confirm and a click all skip the sequence.
const MENU_DEFINITION Bootup_Menu = {
    nullptr, u"Bootup_Menu", kBootupEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, MENU_DEF_SELECT, 0,
};

void Bootup_Start(ZQHEAPINTERFACE* heap) {
    BOOTUP_STATE& s = State();
    if (s.started) {
        return;
    }
    s = BOOTUP_STATE{};
    s.heap = heap;
    BOOTUP_STORAGE& storage = Storage();
    LOADING_THREAD* loading = Loading_GetManager();
    AllocatorSet_Init(&storage.allocators, heap, nullptr, 1, nullptr);
    LoadAudio(g_bootup.audioFlag ? u"bootup_audio.iff" : u"bootup_dummy.iff");
    Loading_LoadContextSet(loading, &storage.set, BOOTUP_CONTEXT_HASH, u"bootup.iff", nullptr, nullptr,
                           AllocatorSet_GetList(&storage.allocators), nullptr, nullptr, kSourcePath, __LINE__);
    // Blocks until the loader is idle, running the library's update functions meanwhile, because
    // Lang_PickMember below reads the context set. The member load after it is not waited for, so
    // Bootup_Update may look for the layout over several frames.
    while (!Loading_IsIdle(loading)) {
        Lib_RunUpdateFunctions();
    }
    if (g_bootup.audioFlag) {
        NAME_HASH member = 0;
        Lang_PickMember(&member, &storage.set, u"bootup");
        if (member != 0) {
            Loading_LoadIntoContext(loading, &storage.set, member, &storage.member, nullptr, nullptr, kSourcePath,
                                    __LINE__);
        }
    }
    s.started = 1;
}

void Bootup_Show() { State().visible = 1; }

void Bootup_Update(float frameTime) {
    BOOTUP_STATE& s = State();
    if (!s.visible) {
        return;
    }
    // The frame that finds the layout only binds it. If that is frame 3, frame 4 is the first to
    // advance it.
    if (s.layout == nullptr) {
        LAYOUT_INSTANCE* layout =
            static_cast<LAYOUT_INSTANCE*>(Query(BOOTUP_CONTEXT_HASH, BOOTUP_LAYOUT_NAME, BOOTUP_LAYOUT_TYPE));
        if (layout != nullptr) {
            Bind(layout);
        } else if (Loading_IsIdle(Loading_GetManager())) {
            // Nothing still loading can bring the layout: without it the sequence is over, or
            // the boot menu would wait for ever.
            s.finished = 1;
        }
        return;
    }
    s.frameTime = frameTime;
    Layout_UpdateBy(s.layout, nullptr, frameTime);
    OnLayoutClock(LayoutElem_GetTime(Layout_GetFirstSceneElement(s.layout)));
    s.finished = Layout_HasFinishedElement(s.layout);
}

void Bootup_Draw() {
    BOOTUP_STATE& s = State();
    if (s.visible && s.layout != nullptr) {
        Layout_Draw(s.layout, nullptr);
    }
}

// Not started counts as done, so a caller waiting on this does not hang before a start or after a
// stop.
int32_t Bootup_IsDone() { return State().finished || !State().started ? 1 : 0; }

int32_t Bootup_IsSkippable() { return State().skippable; }

int32_t Bootup_IsVisible() { return State().visible; }

void Bootup_ReleaseAudio() {
    BOOTUP_STATE& s = State();
    // The sound is released before the archive holding its resource is unloaded.
    if (s.soundResource != nullptr && s.sound != nullptr) {
        Snd_Release(s.sound);
    }
    s.soundResource = nullptr;
    // Swaps the music archive for the dummy under the same context name. The flag then drops to 0,
    // so a second call leaves the archives alone: after a skip, the call from Bootup_Stop makes no
    // second swap.
    if (g_bootup.audioFlag) {
        Loading_UnloadByName(Loading_GetManager(), nullptr, BOOTUP_AUDIO_CONTEXT_HASH, nullptr);
        LoadAudio(u"bootup_dummy.iff");
    }
    g_bootup.audioFlag = 0;
    s.sound = nullptr;
    s.soundResource = nullptr;
}

void Bootup_Stop() {
    BOOTUP_STATE& s = State();
    if (!s.started) {
        return;
    }
    if (s.layout != nullptr) {
        Layout_Unqueue(s.layout);
    }
    // This may load the dummy through the allocator set, so it comes before the unload that
    // removes the dummy and before the set is released.
    Bootup_ReleaseAudio();
    LOADING_THREAD* loading = Loading_GetManager();
    Loading_UnloadByName(loading, nullptr, BOOTUP_AUDIO_CONTEXT_HASH, nullptr);
    Loading_UnloadByName(loading, nullptr, BOOTUP_CONTEXT_HASH, nullptr);
    AllocatorSet_Release(&Storage().allocators);
    s = BOOTUP_STATE{};
}

// Any non-zero value is stored as 1, so 5 reads back as 1. Bootup_Start picks the audio archive by
// it, so a change made later does not alter what that start loaded.
void Bootup_SetAudioFlag(int32_t flag) { g_bootup.audioFlag = flag != 0 ? 1 : 0; }

int32_t Bootup_GetAudioFlag() { return g_bootup.audioFlag; }

void Bootup_MenuUpdate(MENU_CONTROLLER* controller) {
    BOOTUP_STATE& s = State();
    // While hidden, Bootup_Update returns at once and the menu just waits. Once visible, started 1
    // with finished 0 keeps updating, while finished 1 or started 0 goes to the title page.
    if (!s.visible || (!s.finished && s.started)) {
        Bootup_Update(Menu_GetFrameTime(controller));
        return;
    }
    GotoTitlePage(controller);
}

void Bootup_MenuDraw(MENU_CONTROLLER*) { Bootup_Draw(); }

void Bootup_MenuExit(MENU_CONTROLLER* controller) {
    Bootup_ReleaseAudio();
    GotoTitlePage(controller);
}
