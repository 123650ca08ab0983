// Menu requirements: entering a screen acquires what it lists and releases the rest; a failed
// acquire stops there and the screen hears event 39. Display events: the handler chain and its poll.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/code/menus/displayevents.h"
#include "common/code/menus/menurequirement.h"
#include "gfx/device.h"
#include "tests/support/menu_fixture.h"

namespace {

// A requirement that is met or not, records what is done to it, and can refuse to be met.
class TEST_REQUIREMENT : public MENU_REQUIREMENT_HANDLER {
public:
    // The base class gets 0; the id is kept here to label log entries. An acquire logs id * 10 + 1
    // and a release id * 10 + 2, so 31 reads as "3 acquired" and 72 as "7 released".
    explicit TEST_REQUIREMENT(int32_t id) : MENU_REQUIREMENT_HANDLER(0), id_(id) {}
    int32_t Acquire(MENU_CONTROLLER*) override {
        log->push_back(id_ * 10 + 1);
        // Read during the call because a successful apply sets the current id back to
        // MENU_REQUIREMENT_NONE before the test can look.
        current = MenuRequirement_GetCurrentId();
        if (refuse) return 0;
        met = 1;
        return 1;
    }
    int32_t Release(MENU_CONTROLLER*) override {
        log->push_back(id_ * 10 + 2);
        met = 0;
        return 1;
    }
    // This answer steers the apply: a listed requirement that is met is not acquired again, and an
    // unlisted one that is not met is not released.
    int32_t IsSatisfied(MENU_CONTROLLER*) override { return met; }

    std::vector<int32_t>* log = nullptr;
    int32_t met = 0;
    int32_t refuse = 0;
    int32_t current = 0;

private:
    int32_t id_;
};

// Registers a recording handler for ids 2 to 8, all writing into one log, so the log shows the
// order of calls across handlers. The fixture owns the handlers; the registry is given plain
// pointers. H maps an id to its index by subtracting 2, so H(5) is handlers_[3], and it takes only
// ids 2 to 8.
class MenuRequirementTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        for (int32_t id = 2; id <= 8; ++id) {
            handlers_.emplace_back(new TEST_REQUIREMENT(id));
            handlers_.back()->log = &log;
            MenuRequirement_Register(id, handlers_.back().get());
        }
    }
    TEST_REQUIREMENT& H(int32_t id) { return *handlers_[id - 2]; }

    std::vector<std::unique_ptr<TEST_REQUIREMENT>> handlers_;
    std::vector<int32_t> log;
};

TEST_F(MenuRequirementTest, EnteringAScreenAcquiresWhatItListsAndReleasesWhatItDoesNot) {
    static const int32_t first[] = {3, 7, 0};
    static const int32_t second[] = {3, 6, 0};
    MENU_DEFINITION a = Definition(u"A");
    a.requirements = first;
    MENU_DEFINITION b = Definition(u"B");
    b.requirements = second;
    ASSERT_EQ(MenuRequirement_Apply(nullptr, &a), 1);
    EXPECT_EQ(log, (std::vector<int32_t>{31, 71}));
    log.clear();
    // After the first apply 3 and 7 are met. Here 3 is listed and met, 6 is listed and unmet, and
    // 7 is met but unlisted; the log order 61, 72 shows that acquiring comes before releasing.
    ASSERT_EQ(MenuRequirement_Apply(nullptr, &b), 1);
    EXPECT_EQ(log, (std::vector<int32_t>{61, 72})) << "6 acquired, 7 released, 3 left alone";
    EXPECT_EQ(H(6).current, 6) << "an acquire learns the id it serves";
    EXPECT_EQ(MenuRequirement_GetCurrentId(), MENU_REQUIREMENT_NONE);
}

TEST_F(MenuRequirementTest, AFailedAcquireStopsTheApplicationAndReleasesNothing) {
    static const int32_t list[] = {3, 5, 6, 0};
    MENU_DEFINITION d = Definition(u"D");
    d.requirements = list;
    // Met and unlisted, so an apply that got as far as releasing would log 72. Without this the
    // test could not tell a skipped release from having nothing to release.
    H(7).met = 1;
    H(5).refuse = 1;
    EXPECT_EQ(MenuRequirement_Apply(nullptr, &d), 0);
    EXPECT_EQ(log, (std::vector<int32_t>{31, 51})) << "6 is not looked at, 7 is not released";
    EXPECT_EQ(H(3).met, 1) << "what was acquired before stays";
    EXPECT_EQ(MenuRequirement_GetCurrentId(), 5) << "the current id keeps the failed one";
}

TEST_F(MenuRequirementTest, ListsFromTheCallbackUnregisteredIdsAndTheLock) {
    static const int32_t list[] = {3, 0};
    static const int32_t withStray[] = {9, 4, 99, -5, 0};
    MENU_DEFINITION none = Definition(u"None");
    none.requirements = list;
    // The callback's answer takes the place of the static list, so 3 counts as unlisted and, being
    // met, is released.
    none.requirementCallback = [](MENU_CONTROLLER*) -> const int32_t* { return nullptr; };
    H(3).met = 1;
    EXPECT_EQ(MenuRequirement_Apply(nullptr, &none), 1);
    EXPECT_EQ(log, (std::vector<int32_t>{32})) << "a null list from the callback: no requirement, even with a static list";
    log.clear();
    MENU_DEFINITION stray = Definition(u"Stray");
    stray.requirements = withStray;
    H(4).met = 1;
    MenuRequirement_Register(9, nullptr);
    EXPECT_EQ(MenuRequirement_Apply(nullptr, &stray), 1);
    EXPECT_TRUE(log.empty()) << "4 is kept; 9 has no handler, 99 and -5 name none";
    EXPECT_EQ(MenuRequirement_Register(1, &H(2)), 0) << "slot 1 stays empty";
    EXPECT_EQ(MenuRequirement_Register(17, &H(2)), 0);
    MenuRequirement_Lock();
    // 4 is still met and this screen lists nothing, so an unlocked apply would log 42. That makes
    // the empty log proof of the lock.
    EXPECT_EQ(MenuRequirement_Apply(nullptr, &none), 1);
    EXPECT_TRUE(log.empty()) << "locked: nothing acquired or released";
    MenuRequirement_Unlock();
}

TEST_F(MenuRequirementTest, AKeptRequirementOutlivesAScreenThatDoesNotListItUntilTheKeepIsCleared) {
    static const int32_t list[] = {3, 0};
    MENU_DEFINITION d = Definition(u"D");
    d.requirements = list;
    H(5).met = 1;
    H(6).met = 1;
    MenuRequirement_SetKeep(5, 1);
    // 40 is beyond the ids the registry takes (17 is refused already), and the call must leave the
    // kept 5 and the others undisturbed.
    MenuRequirement_SetKeep(40, 1);
    ASSERT_EQ(MenuRequirement_Apply(nullptr, &d), 1);
    EXPECT_EQ(log, (std::vector<int32_t>{31, 62})) << "6 released, the kept 5 not";
    log.clear();
    MenuRequirement_SetKeep(5, 0);
    // By now 3 is met and 6 is not, so the formerly kept 5 is the only one left to act on.
    ASSERT_EQ(MenuRequirement_Apply(nullptr, &d), 1);
    EXPECT_EQ(log, (std::vector<int32_t>{52}));
}

TEST_F(MenuRequirementTest, AScreenWhoseRequirementsFailGetsEvent39InsteadOf4) {
    static const int32_t list[] = {2, 0};
    static MENU_DEFINITION root = Definition(u"Root", 0, true);
    static MENU_DEFINITION needy = Definition(u"Needy", 0, true);
    needy.requirements = list;
    Start(&root);
    H(2).refuse = 1;
    Menu_Push(Controller(), &needy);
    std::vector<int32_t> codes;
    for (int32_t e : EventsOf(&needy)) {
        if (e == 4 || e == 39) codes.push_back(e);
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{39}));
    H(2).refuse = 0;
    Menu_Replace(Controller(), &needy);
    codes.clear();
    // The recorded events add up over both entries: 39 from the refused push is still there,
    // followed by 4 from the replace that could acquire 2.
    for (int32_t e : EventsOf(&needy)) {
        if (e == 4 || e == 39) codes.push_back(e);
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{39, 4}));
}

// A display handler that notes who heard which code.
class NOTING_HANDLER : public DISPLAYEVENT_HANDLER {
public:
    NOTING_HANDLER(std::vector<int32_t>* heard, int32_t tag) : heard_(heard), tag_(tag) {}
    void OnDisplayEvent(int32_t code) override {
        if (code == DISPLAY_EVENT_RESET) heard_->push_back(tag_);
    }

private:
    std::vector<int32_t>* heard_;
    int32_t tag_;
};

TEST(DisplayEvents, OneCallPerHandlerInRegistrationOrderAfterEachChange) {
    std::vector<int32_t> heard;
    NOTING_HANDLER effects(&heard, 1), title(&heard, 2), gui(&heard, 3);
    DisplayEvents_Poll();  // whatever an earlier change left
    for (NOTING_HANDLER* h : {&effects, &title, &gui}) DisplayEvents_Register(h);
    DisplayEvents_Register(&title);  // already in: stays where it is
    DisplayEvents_Poll();
    DisplayEvents_Poll();
    EXPECT_TRUE(heard.empty()) << "no change, no call";
    Gfx_BumpResetCount();
    Gfx_BumpResetCount();
    DisplayEvents_Poll();
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 2, 3})) << "two resets between polls: one call each, in order";
    heard.clear();
    DisplayEvents_Unregister(&title);
    DisplayEvents_Unregister(&title);
    EXPECT_EQ(DisplayEvents_IsRegistered(&title), 0);
    Gfx_BumpResetCount();
    DisplayEvents_Poll();
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 3})) << "a removed handler is not called; two removals keep the chain";
    // The handlers live on this test's stack, so they must leave the chain before the function
    // returns, or a later poll would call destroyed objects.
    DisplayEvents_Unregister(&effects);
    DisplayEvents_Unregister(&gui);
    heard.clear();
    gui.OnDisplayEvent(5);
    EXPECT_TRUE(heard.empty()) << "codes other than 0 do nothing";
}

}  // namespace
