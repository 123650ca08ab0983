/*
 * Runs the in-game banner and the news ticker on it as a small state machine, stepped by
 * BannerOverlay_Update. The banner waits hidden until it is allowed, slides in, idles, and plays
 * the animation sequences that the event functions hand to Queue; the ticker has states of its own
 * and moves on only while the banner idles. All of it shares g_banner, which Init sets up before
 * the first update and Shutdown resets. Suspend and Resume only change a counter that the next
 * update reads.
 */
#include "hpl/code/overlay/banneroverlay.h"
#include "basketball/code/statmsg.h"
#include "common/code/shell/gamequeries.h"
#include "hpl/code/menus/instantreplay.h"

#include "common/code/display/display.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/camera/cameradirector.h"
#include "hpl/code/gamemodes/shootout.h"
#include "common/code/online/onlineticker.h"
#include "common/code/online/onlinegame.h"
#include "common/code/txt/lang.h"
#include "basketball/code/gamedata.h"
#include "zqresource/resource.h"
#include "basketball/code/ai/drillchal.h"

namespace {

constexpr int32_t kBannerList = 1;
constexpr float kTickerInStart = 1.7f;
constexpr float kTickerInEnd = 1.87f;
constexpr float kTickerOutStart = 1.5f;
constexpr float kTickerOutEnd = 1.67f;
constexpr float kTickerHoldSeconds = 5.0f;

// SlideIn picks the entry; entry 0 is a zero hash, left for game types 7 and 8 when no other
// choice applies.
constexpr NAME_HASH kSlideIn[5] = {0u, 0x049B34B5u, 0xF59EF392u, 0x3934F30Cu, 0x33F1FA15u};
constexpr NAME_HASH kSlideOut = 0x920C269Fu;
constexpr NAME_HASH kStreetElement = 0x76855DC5u;
constexpr NAME_HASH kStreetAnims[2] = {0x3314574Au, 0xAA1D06F0u};
constexpr NAME_HASH kShotShown = 0xB1CEEC17u;
constexpr NAME_HASH kShotCleared = 0x043A8765u;
constexpr NAME_HASH kShotReset = 0xA7C97DFDu;

// Ticker animation pairs: strip, then text block.
struct TICKER_PAIR {
    NAME_HASH strip;
    NAME_HASH text;
};
constexpr TICKER_PAIR kAppear = {0xFDD59DE9u, 0x29E0B426u};
constexpr TICKER_PAIR kDisappear = {0x98CB6204u, 0xC19BA801u};
constexpr TICKER_PAIR kNextMessage = {0xE1EDB6FFu, 0x49F4AE32u};
constexpr TICKER_PAIR kMessageOut = {0xC9C8F0ECu, 0x49F4AE32u};

constexpr uint32_t kTextPlainItem = 0xB93A1F33u;
constexpr uint32_t kTextScoreItem = 0x32BC3C75u;
constexpr uint32_t kTextExtraLine = 0xB229A1FFu;
constexpr uint32_t kTextEmpty = 0x4EA30BD5u;
constexpr uint32_t kTextStatFallback = 0x8FDAB16Fu;

constexpr float kStripXWide = 390.0f;
constexpr float kStripXNarrow = 268.0f;
constexpr float kStripY = -156.0f;

constexpr uint32_t kAwaySideBits = 0x8u | 0x10u;

// BANNER_STATE_NEXT_STEP walks a sequence until it meets animation 0, so the closing zero row must
// stay. The hold is the time kept after the step's animation ends: the long form rests 2 seconds
// on its second step, where the short one goes straight on.
constexpr BANNER_STEP kAwayLong[] = {{0xC0E50100u, 2.0f}, {0x59EC50BAu, 2.0f}, {0x2EEB602Cu, 0.0f}, {0u, 0.0f}};
constexpr BANNER_STEP kAwayShort[] = {{0xC0E50100u, 2.0f}, {0x59EC50BAu, 0.0f}, {0x2EEB602Cu, 0.0f}, {0u, 0.0f}};
constexpr BANNER_STEP kHomeLong[] = {{0x0394FDB5u, 2.0f}, {0x9A9DAC0Fu, 2.0f}, {0xED9A9C99u, 0.0f}, {0u, 0.0f}};
constexpr BANNER_STEP kHomeShort[] = {{0x0394FDB5u, 2.0f}, {0x9A9DAC0Fu, 0.0f}, {0xED9A9C99u, 0.0f}, {0u, 0.0f}};
constexpr BANNER_STEP kHeld[] = {{0xC0E50100u, BANNER_HOLD_FOREVER}, {0u, 0.0f}};

BANNER_OVERLAY g_banner;

bool IsSpecialType(const GAME_SETTINGS* s) { return s->gameType == 7 || s->gameType == 8; }

// The special-event banners of game types 7 and 8, outside drill challenges and the franchise.
bool UsesEventBanner(const GAME_SETTINGS* s) { return IsSpecialType(s) && !DrillChal_IsActive() && GameMode_GetType() != 2; }

// An overlay that exists is returned as it is, so calling this on every update does not undo its
// visibility. A new one starts hidden and is kept when it finishes; null comes back if it cannot
// be added.
OVERLAY_ELEMENT* EnsureOverlay(NAME_HASH id)
{
    OVERLAY_ELEMENT* e = Overlay_Find(0, id);
    if (e != nullptr) return e;
    e = Overlay_Add(kBannerList, id);
    if (e == nullptr) return nullptr;
    OverlayElem_SetVisible(e, 0);
    OverlayElem_SetFreeWhenFinished(e, 0);
    OverlayElem_SetAnimateOut(e, 0);
    return e;
}

LAYOUT_INSTANCE* LayoutOf(OVERLAY_ELEMENT* e) { return e != nullptr ? OverlayElem_GetLayout(e) : nullptr; }

void PlayPair(LAYOUT_INSTANCE* layout, const TICKER_PAIR& pair)
{
    Layout_PlayElementAnim(layout, BANNER_TICKER_STRIP, pair.strip);
    Layout_PlayElementAnim(layout, BANNER_TICKER_TEXT, pair.text);
}

void SlideIn(LAYOUT_INSTANCE* layout)
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    int32_t index = 1;
    // The default is entry 1 in mode 2 and 0 elsewhere; sub-type 1 takes 3, sub-types 4 and 5 take
    // 1, and sub-type 3 goes by the shootout's variant when that is 2 to 4. Drill challenges and
    // other game types skip this and keep 1.
    if (IsSpecialType(s) && !DrillChal_IsActive()) {
        index = GameMode_GetType() == 2 ? 1 : 0;
        if (s->subType == 1) {
            index = 3;
        } else if (s->subType == 3) {
            const int32_t variant = ThreePtShootout_GetRoundVariant();
            if (variant >= 2 && variant <= 4) index = variant;
        } else if (s->subType == 4 || s->subType == 5) {
            index = 1;
        }
    }
    Layout_PlayElementAnim(layout, BannerOverlay_GetElementId(), kSlideIn[index]);
}

// Formats a text id with its arguments straight into g_banner.lines. The line must be a valid
// index there; the callers pass 0 to 2.
void SetLine(int32_t line, uint32_t format, TEXT_ARGS* args)
{
    TEXT_HANDLE source;
    TextHandle_SetStaticId(&source, format);
    TextHandle_AssignFormatted(&g_banner.lines[line], &source, args);
    TextHandle_Release(&source);
}

int32_t FeedHasMessages(ONLINETICKER_ITERATOR* feed) { return feed != nullptr && feed->CountMatching() != 0; }

// The heading of each of the ticker's eight categories.
const char16_t* const kTickerHeadings[TICKER_CATEGORIES] = {u"Headlines", u"Live", u"Scores", u"League",
                                                            u"Messages", u"Friends", u"Leaderboards", u"Events"};

// 1 when a ticker line is ready to show: the next line of the current item, else the first
// line of the feed's next item. The lines hold the item's texts by reference: the iterator keeps
// its copy of the item until it is asked for the next.
int32_t FetchNextMessage()
{
    ONLINETICKER_ITERATOR* feed = g_banner.feed;
    if (!FeedHasMessages(feed)) return 0;
    // With lineCount 3 the index goes 0, 1, 2 on successive calls; at 2 the test 2 < 2 fails and
    // the next item is fetched.
    if (g_banner.lineIndex < g_banner.lineCount - 1) {
        ++g_banner.lineIndex;
        return 1;
    }
    g_banner.lineIndex = 0;
    const TICKER_ENTRY* item = feed->Next(1);
    if (item == nullptr || item->category < 0 || item->category >= TICKER_CATEGORIES) return 0;
    TEXT_HANDLE heading;
    TextHandle_MakeFromString(&heading, kTickerHeadings[item->category], -1);
    if (item->kind == 0) {
        TEXT_HANDLE text;
        TextHandle_MakeFromString(&text, item->text, -1);
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&heading), TextArg(&text)}};
        SetLine(0, kTextPlainItem, args);
        g_banner.lineCount = 1;
        TextHandle_Release(&text);
    } else {
        const TICKER_SCORE& score = item->score;
        TEXT_HANDLE t[3];
        TextHandle_MakeFromString(&t[0], score.names[0], -1);
        TextHandle_MakeFromString(&t[1], score.names[1], -1);
        TextHandle_MakeFromString(&t[2], score.lines[0], -1);
        TEXT_ARGLIST<6> args = {{0, 6},
                                {TextArg(&heading), TextArg(&t[0]), TextArg(&t[1]), TextArg(&t[2]), TextArg(&score.values[0]),
                                 TextArg(&score.values[1])}};
        SetLine(0, kTextScoreItem, args);
        g_banner.lineCount = 1;
        // Lines 2 and 3 of the score record, when it has them, are shown each in a cycle of its own.
        static const int32_t kNone = 0;
        for (int32_t line = 1; line <= 2; ++line) {
            // An empty line ends the loop, so lines[2] is used only when lines[1] has text. With
            // both present lineCount becomes 3.
            if (score.lines[line][0] == 0) break;
            TEXT_HANDLE x[4];
            TextHandle_MakeFromString(&x[0], score.lines[line], -1);
            TextHandle_MakeFromString(&x[1], score.strings[0], -1);
            TextHandle_MakeFromString(&x[2], score.strings[1], -1);
            TextHandle_MakeFromString(&x[3], score.lines[3], -1);
            TEXT_ARGLIST<7> lineArgs = {{0, 7},
                                        {TextArg(&x[0]), TextArg(&x[1]), TextArg(&x[2]), TextArg(&x[3]), TextArg(&score.values[0]),
                                         TextArg(&score.values[1]), TextArg(&kNone)}};
            SetLine(line, kTextExtraLine, lineArgs);
            for (TEXT_HANDLE& h : x) TextHandle_Release(&h);
            ++g_banner.lineCount;
        }
        for (TEXT_HANDLE& h : t) TextHandle_Release(&h);
    }
    TextHandle_Release(&heading);
    return 1;
}

// The director's camera shot 11 is its full-screen look: the ticker waits it out.
constexpr int32_t kTickerHoldingShot = 11;
bool TickerHeldByShot() { return CameraDirector_HasActiveShot() && CameraDirector_GetShotId() == kTickerHoldingShot; }

bool TickerReady()
{
    // Asked on every idle update, so a replay or a changed setting takes the ticker off at the
    // next one. g_banner.feed must be refreshed beforehand, as RunTicker does.
    return FeedHasMessages(g_banner.feed) && Lang_GetLanguage() != 0 && GameSettings_GetRecord()->ticker != 0 &&
           !HighlightReel_IsPlaying() && !Replay_IsPlaybackActive() && !InstantReplay_IsActive() &&
           !TickerHeldByShot();
}

void RunTicker(LAYOUT_INSTANCE* layout, float dt)
{
    g_banner.feed = OnlineTicker_GetMainIterator();
    const bool ready = TickerReady();
    // tickerShown lets the appear and disappear animations start on a change of readiness and not
    // on every update.
    if (!g_banner.tickerShown) {
        if (!ready) return;
        PlayPair(layout, kAppear);
        g_banner.tickerShown = 1;
    } else if (!ready) {
        PlayPair(layout, kDisappear);
        // tickerState, the clocks and the line index are left alone, so the ticker goes on from
        // the same point when it comes back.
        g_banner.tickerShown = 0;
        return;
    }
    switch (g_banner.tickerState) {
    case BANNER_TICKER_IDLE:
        if (FetchNextMessage()) {
            PlayPair(layout, kNextMessage);
            g_banner.tickerClock = kTickerInStart;
            g_banner.tickerState = BANNER_TICKER_IN;
        }
        break;
    case BANNER_TICKER_IN:
        g_banner.tickerClock += dt;
        // At 60 updates a second the clock starts from 1.7, passes 1.87 on the eleventh update and
        // is then set to the end value.
        if (g_banner.tickerClock > kTickerInEnd) {
            g_banner.tickerClock = kTickerInEnd;
            g_banner.tickerState = BANNER_TICKER_HOLD;
        }
        // Cleared through the whole phase, so the five seconds of the next state count from zero.
        g_banner.tickerHold = 0.0f;
        break;
    case BANNER_TICKER_HOLD:
        g_banner.tickerHold += dt;
        if (g_banner.tickerHold >= kTickerHoldSeconds) {
            PlayPair(layout, kMessageOut);
            g_banner.tickerClock = kTickerOutStart;
            g_banner.tickerState = BANNER_TICKER_OUT;
        }
        break;
    case BANNER_TICKER_OUT:
        g_banner.tickerClock += dt;
        if (g_banner.tickerClock > kTickerOutEnd) g_banner.tickerState = BANNER_TICKER_IDLE;
        break;
    default:
        g_banner.tickerState = BANNER_TICKER_IDLE;
        break;
    }
}

void Queue(const BANNER_STEP* sequence)
{
    // One sequence at a time: a request made while the banner is hidden, sliding or playing is
    // dropped, not kept for later. The pointer itself is stored, so a sequence must outlive its
    // playing, as the constant tables above do.
    if (g_banner.state != BANNER_STATE_IDLE || g_banner.cursor != nullptr) return;
    g_banner.cursor = sequence;
    g_banner.state = BANNER_STATE_NEXT_STEP;
}

// A player is home when his record carries neither away-side bit, a team when it is the game's
// home team (by id); nobody counts as away.
int32_t IsHomePerson(const PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    if (player != nullptr) return (player->word32 & kAwaySideBits) == 0 ? 1 : 0;
    const TEAM_RECORD* home = Game_GetHomeTeam();
    return team != nullptr && home != nullptr && team->teamId == home->teamId ? 1 : 0;
}

// Runs before Init and Shutdown overwrite g_banner; without it the handles held there would be
// lost unreleased.
void ClearLines()
{
    for (TEXT_HANDLE& line : g_banner.lines) TextHandle_Release(&line);
}

void PlayOnShotOverlay(NAME_HASH animation)
{
    // The overlay is created if needed, but the animation is skipped when its layout is not there
    // yet.
    if (LAYOUT_INSTANCE* layout = LayoutOf(EnsureOverlay(BANNER_SHOT_OVERLAY)))
        Layout_PlayElementAnim(layout, BANNER_SHOT_ELEMENT, animation);
}

}  // namespace

// Worked out from the settings at each call. BannerOverlay_GetElementId makes the same tests in
// the same order so that layout and element match; a new sub-type needs a branch in both.
NAME_HASH BannerOverlay_GetLayoutId()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if (UsesEventBanner(s)) {
        if (s->subType == 1) return 0x88406FB9u;
        if (s->subType == 3) return 0x49B845E2u;
        if (s->subType == 4 || s->subType == 5) return 0x7119B1A4u;
    }
    return BANNER_LAYOUT_DEFAULT;
}

NAME_HASH BannerOverlay_GetElementId()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if (UsesEventBanner(s)) {
        if (s->subType == 1) return 0x899C8253u;
        if (s->subType == 3) return 0x2A483F0Cu;
        if (s->subType == 4 || s->subType == 5) return kStreetElement;
    }
    return BANNER_ELEMENT_DEFAULT;
}

int32_t BannerOverlay_Init()
{
    ClearLines();
    g_banner = BANNER_OVERLAY{};
    g_banner.enabled = 1;
    // One suspension is counted from the start, so the banner stays hidden at least until the
    // first Resume.
    g_banner.suspendCount = 1;
    g_banner.state = BANNER_STATE_WAIT_SLIDE_IN;
    g_banner.feed = OnlineTicker_GetMainIterator();
    // Starts as shown when feed, setting and language permit; the first idle update then plays no
    // appear animation.
    g_banner.tickerShown = g_banner.feed != nullptr && GameSettings_GetRecord()->ticker != 0 && Lang_GetLanguage() != 0 ? 1 : 0;
    // The banner's overlay starts with the game, so that it is there for the hooks' first calls.
    EnsureOverlay(BannerOverlay_GetLayoutId());
    auto* layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, BannerOverlay_GetLayoutId(), LAYOUT_RESOURCE_TYPE, nullptr, 0}));
    if (layout == nullptr || Layout_FindElement(layout, BANNER_TICKER_STRIP) == nullptr) return 0;
    EnsureOverlay(BANNER_SHOT_OVERLAY);
    g_banner.pendingShotReset = 1;
    return 1;
}

void BannerOverlay_Shutdown()
{
    ClearLines();
    g_banner = BANNER_OVERLAY{};
    // The lines get a fixed text id after the reset, so BannerOverlay_GetTickerLine still has set
    // handles to pass on.
    for (TEXT_HANDLE& line : g_banner.lines) TextHandle_SetStaticId(&line, kTextEmpty);
}

void BannerOverlay_Update(float dt)
{
    if (!g_banner.enabled) return;
    const int32_t situation = TeamPlay_GetSituationKind();
    // Worked out on every update but acted on just in the hidden and idle states, so a sequence
    // under way plays to its end before the banner slides out.
    const int32_t allowed = g_banner.suspendCount == 0 && (situation < 1 || situation > 3) && !OnlineGame_IsActive() ? 1 : 0;
    OVERLAY_ELEMENT* banner = EnsureOverlay(BannerOverlay_GetLayoutId());
    LAYOUT_INSTANCE* layout = LayoutOf(banner);
    if (layout == nullptr) return;
    if (g_banner.pendingShotReset) {
        // The shot overlay's layout starts on the manager's update after it was added.
        if (LAYOUT_INSTANCE* shot = LayoutOf(Overlay_Find(0, BANNER_SHOT_OVERLAY))) {
            Layout_PlayElementAnim(shot, BANNER_SHOT_ELEMENT, kShotReset);
            // Cleared only after the reset has been played, so it is tried again on each update
            // until the layout exists.
            g_banner.pendingShotReset = 0;
        }
    }
    switch (g_banner.state) {
    case BANNER_STATE_WAIT_SLIDE_IN:
        // The overlay is hidden here and not when the slide-out starts: the banner comes back to
        // this state once that animation has finished.
        OverlayElem_SetVisible(banner, allowed);
        if (allowed) {
            SlideIn(layout);
            g_banner.state = BANNER_STATE_WAIT;
            g_banner.nextState = BANNER_STATE_IDLE;
        }
        break;
    case BANNER_STATE_IDLE: {
        if (!allowed) {
            Layout_PlayElementAnim(layout, BannerOverlay_GetElementId(), kSlideOut);
            g_banner.hold = 0.0f;
            g_banner.state = BANNER_STATE_WAIT;
            g_banner.nextState = BANNER_STATE_WAIT_SLIDE_IN;
        }
        if (g_banner.cursor != nullptr) g_banner.state = BANNER_STATE_NEXT_STEP;
        // Ticker time passes here alone, so a message on hold is frozen while a banner sequence
        // plays.
        if (!Game_IsSpecialEventType() && !DrillChal_IsActive()) RunTicker(layout, dt);
        break;
    }
    case BANNER_STATE_NEXT_STEP:
        // kAwayShort runs as three animations with holds of 2, 0 and 0 seconds, each going through
        // the wait state and back, until the zero row returns the banner to idle.
        if (g_banner.cursor != nullptr && g_banner.cursor->animation != 0) {
            Layout_PlayElementAnim(layout, BannerOverlay_GetElementId(), g_banner.cursor->animation);
            g_banner.state = BANNER_STATE_WAIT;
            g_banner.nextState = BANNER_STATE_NEXT_STEP;
            g_banner.hold = g_banner.cursor->hold;
            ++g_banner.cursor;
        } else {
            g_banner.state = BANNER_STATE_IDLE;
            g_banner.cursor = nullptr;
        }
        break;
    case BANNER_STATE_WAIT:
        // The hold runs down only while the layout reports a finished element. The test is
        // strictly below zero: a hold of 2 at 0.5 per update reaches 0 on the fourth and ends on
        // the fifth, and a hold of 0 needs one update with time in it.
        if (Layout_HasFinishedElement(layout)) {
            g_banner.hold -= dt;
            if (g_banner.hold < 0.0f) {
                g_banner.hold = 0.0f;
                g_banner.state = g_banner.nextState;
                g_banner.nextState = 0;
            }
        }
        break;
    default:
        break;
    }
    const VECTOR4 strip = {Display_IsWidescreen() ? kStripXWide : kStripXNarrow, kStripY, 0.0f, 0.0f};
    Layout_SetElementOffset(layout, &strip, BANNER_TICKER_STRIP);
}

void BannerOverlay_Suspend() { ++g_banner.suspendCount; }

void BannerOverlay_Resume()
{
    // Suspensions nest, so two Suspends need two Resumes. The floor at zero keeps a surplus Resume
    // from cancelling a later Suspend.
    if (g_banner.suspendCount > 0) --g_banner.suspendCount;
}

// IsFree looks at the suspend count alone and IsBusy at the state alone. They are not opposites: a
// banner waiting hidden to slide in is busy whatever the count.
int32_t BannerOverlay_IsFree() { return g_banner.suspendCount == 0 ? 1 : 0; }
int32_t BannerOverlay_IsBusy() { return g_banner.state != BANNER_STATE_IDLE ? 1 : 0; }

// Plays the long sequence, where BannerOverlay_PlayPersonEvent2 plays the short one. An event that
// arrives outside the idle state is lost.
void BannerOverlay_PlayPersonEvent(int32_t, int32_t, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t, int32_t)
{
    if (g_banner.state != BANNER_STATE_IDLE) return;
    Queue(BannerOverlay_GetSequence(IsHomePerson(player, team), 1));
}

void BannerOverlay_PlayPersonEvent2(int32_t, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t, int32_t)
{
    if (g_banner.state != BANNER_STATE_IDLE) return;
    Queue(BannerOverlay_GetSequence(IsHomePerson(player, team), 0));
}

void BannerOverlay_PlayHeld() { Queue(kHeld); }

// Plays the two animations in turn. The game test comes before the flip, so calls in other games
// do not change whose turn it is; past that test the turn changes even when there is no layout to
// play on.
void BannerOverlay_ToggleStreetElement()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if (s->gameType != 7 || (s->subType != 4 && s->subType != 5)) return;
    if (LAYOUT_INSTANCE* layout = LayoutOf(Overlay_Find(0, BannerOverlay_GetLayoutId())))
        Layout_PlayElementAnim(layout, kStreetElement, kStreetAnims[g_banner.streetToggle]);
    g_banner.streetToggle ^= 1;
}

void BannerOverlay_ShowShot() { PlayOnShotOverlay(kShotShown); }
void BannerOverlay_ClearShot() { PlayOnShotOverlay(kShotCleared); }

void BannerOverlay_GetTickerLine(TEXT_HANDLE* out)
{
    const int32_t i = g_banner.lineIndex < 0 || g_banner.lineIndex >= BANNER_TICKER_LINES ? 0 : g_banner.lineIndex;
    TextHandle_Assign(out, &g_banner.lines[i], 1);
}

void BannerOverlay_GetStatText(TEXT_HANDLE* out)
{
    if (!StatMsg_BuildTypeText(0, out, nullptr, nullptr, 0)) TextHandle_SetStaticId(out, kTextStatFallback);
}

const BANNER_OVERLAY* BannerOverlay_Get() { return &g_banner; }

const BANNER_STEP* BannerOverlay_GetSequence(int32_t home, int32_t isLong)
{
    if (home) return isLong ? kHomeLong : kHomeShort;
    return isLong ? kAwayLong : kAwayShort;
}

const BANNER_STEP* BannerOverlay_GetHeldSequence() { return kHeld; }

// Writes the same two pointers each time, so a second run changes nothing. It also runs during
// static initialisation, so GameQuery_Get has to work that early.
void BannerOverlay_InstallQueries()
{
    GAME_QUERIES* q = GameQuery_Get();
    q->bannerSuspend = BannerOverlay_Suspend;
    q->bannerResume = BannerOverlay_Resume;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (BannerOverlay_InstallQueries(), true);

}  // namespace
