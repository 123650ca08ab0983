// A menu fixture for tests of screens and of the menu engine: the engine started over the
// stand-ins, definitions built in the test whose handlers log every event they get, scripted input
// slots (held buttons per slot, the newly pressed ones worked out frame by frame), a fixed frame
// time and the stand-ins' call log. The fixture's controller is the main controller, so the menu
// sounds hear it. Header only: a test folder that uses it links common_menus.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/menurequirement.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/gameloop.h"
#include "common/code/standins/standin.h"
#include "common/code/gamemodes/leaguemode.h"

// One event as a definition's handler saw it.
struct MENU_EVENT_SEEN {
    const MENU_DEFINITION* definition;
    int32_t event;
    int32_t depth;
    uint32_t pageFlags;  // the top page's flags, 0 without a page
};

class MenuFixture : public ::testing::Test {
public:
    // What a test definition does on an event, after the log entry and before the standard handler.
    typedef std::function<void(MENU_CONTROLLER*, int32_t)> HOOK;

    static constexpr float kFrameTime = 1.0f / 60.0f;

    // A definition whose handler logs its events (and, when standard, runs the basic handler).
    MENU_DEFINITION Definition(const char16_t* name, uint32_t flags = 0, bool standard = false,
                               const MENU_EVENT_PAIR* events = nullptr) {
        MENU_DEFINITION d{};
        d.name = name;
        d.events = events;
        d.handler = standard ? LogAndStandard : LogOnly;
        d.movieSet = 1;
        d.flags = flags;
        return d;
    }

    void On(const MENU_DEFINITION* definition, HOOK hook) { Self()->hooks_[definition] = std::move(hook); }

    // The engine and a controller on the root; -1 when it could not be made.
    int32_t Start(const MENU_DEFINITION* root) {
        id_ = Menu_CreateController(root, 0x1F1A625Au);
        Main_SetMenuSystem(id_);
        return id_;
    }

    MENU_CONTROLLER* Controller() const { return Menu_GetControllerById(id_); }
    int32_t Id() const { return id_; }

    // Buttons held on a slot from the next frame on (0 lets go).
    void Hold(int32_t slot, uint32_t buttons) { held_[slot] = buttons; }
    // Buttons pressed for the next frame only (newly pressed even when tapped the frame before).
    void Tap(int32_t slot, uint32_t buttons) { taps_[slot] |= buttons; }

    // The script's input into the applied layers, then one update and draw of the controller.
    void Frame(float frameTime = kFrameTime) {
        ApplyInput();
        Menu_UpdateController(id_, frameTime);
        Menu_DrawController(id_);
    }

    // The script's input alone, for tests that drive the controller themselves.
    void ApplyInput() {
        INPUT_SYNC* sync = InputSync_Get();
        for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
            INPUT_LAYER& l = sync->slots[slot].applied;
            const uint32_t now = held_[slot] | taps_[slot];
            l.pressed = (now & ~last_[slot]) | taps_[slot];  // a tap is a new press every time
            l.repeated = l.pressed;
            l.released = last_[slot] & ~now;
            l.held = now;
            l.consumed = 0;
            last_[slot] = now;
            taps_[slot] = 0;
        }
    }

    const std::vector<MENU_EVENT_SEEN>& Seen() const { return seen_; }
    void ClearSeen() { seen_.clear(); }
    // The codes one definition got, in order.
    std::vector<int32_t> EventsOf(const MENU_DEFINITION* d) const {
        std::vector<int32_t> codes;
        for (const MENU_EVENT_SEEN& e : seen_) {
            if (e.definition == d) codes.push_back(e.event);
        }
        return codes;
    }
    // Every event but the frame and draw ones (6, 7, 8, 9), as {definition, code}.
    std::vector<std::pair<const MENU_DEFINITION*, int32_t>> StackEvents() const {
        std::vector<std::pair<const MENU_DEFINITION*, int32_t>> out;
        for (const MENU_EVENT_SEEN& e : seen_) {
            if (e.event < 6 || e.event > 9) out.push_back({e.definition, e.event});
        }
        return out;
    }

protected:
    void SetUp() override {
        StandIn_Reset();
        GameMode_Reset();
        InputSync_Init();
        Menu_InitSystem();
        s_current = this;
    }
    void TearDown() override {
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        MENU_REQUIREMENT_TABLE* table = MenuRequirement_GetTable();
        *table = MENU_REQUIREMENT_TABLE{{}, MENU_REQUIREMENT_NONE, 0};
        Menu_SetSoundsEnabled(1);
        InputSync_Shutdown();
        StandIn_Reset();
        GameMode_Reset();
        s_current = nullptr;
    }

private:
    static MenuFixture* Self() { return s_current; }

    static void Log(MENU_CONTROLLER* c, int32_t event) {
        MenuFixture* f = Self();
        if (f == nullptr) return;
        const MENU_PAGE* page = Menu_GetPage(c, 0);
        const MENU_DEFINITION* d = Menu_GetTop(c);
        f->seen_.push_back(MENU_EVENT_SEEN{d, event, c->depth, page != nullptr ? page->flags : 0});
        auto hook = f->hooks_.find(d);
        if (hook != f->hooks_.end()) hook->second(c, event);
    }
    static void LogOnly(MENU_CONTROLLER* c, int32_t event) { Log(c, event); }
    static void LogAndStandard(MENU_CONTROLLER* c, int32_t event) {
        const MENU_DEFINITION* d = Menu_GetTop(c);
        Log(c, event);
        if (Menu_GetTop(c) == d) Menu_StandardHandler(c, event);
    }

    static inline MenuFixture* s_current = nullptr;
    int32_t id_ = -1;
    uint32_t held_[INPUT_SLOT_COUNT] = {};
    uint32_t taps_[INPUT_SLOT_COUNT] = {};
    uint32_t last_[INPUT_SLOT_COUNT] = {};
    std::vector<MENU_EVENT_SEEN> seen_;
    std::map<const MENU_DEFINITION*, HOOK> hooks_;
};
