/*
 * Builds one text line about what the program shows and sends it to two places: a status file that
 * is replaced whole, and a log that grows line by line. StatusLine_Start reads the switches and
 * opens what they ask for; StatusLine_Update then decides on each call which of the two is due.
 * Both go through ReadFields, which gathers the values, and StatusLine_Format, which turns them
 * into text. They share the time and frame marks in g_status, which a log line reads but does not
 * move. The input script has to be active before the start, or no log is opened.
 */
#include "common/code/shell/statusline.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/messagebar.h"
#include "common/code/shell/commandswitch.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/inputscript.h"
#include "core/ticks.h"
#include "gfx/device.h"
#include "host/os/files.h"

namespace {

// Zeroed at load, so until StatusLine_Start runs there is neither a log nor a status file and both
// writers return at once.
struct STATUS_STATE {
    int32_t active;
    char path[STATUS_PATH_LENGTH];
    // The path with ".new" behind it; the 8 extra bytes take the suffix and its terminator even
    // when the path fills its own buffer.
    char temporary[STATUS_PATH_LENGTH + 8];
    STATUS_GAME_QUERY query;
    // Time and frame count at the last status write: the start of the span that the fps is
    // measured over.
    int64_t lastTicks;
    uint32_t lastFrame;
    // The log ("-statuslog FILE"): kept open, appended to.
    OS_FILE log;
    // Offset at which the next line goes, since each write names its place in the file.
    uint64_t logSize;
    uint32_t logEvery;     // input steps between lines
    uint32_t logNextStep;  // the input step of the next line
    const MENU_DEFINITION* lastScreen;  // the open screen the last line named
};

STATUS_STATE g_status;

// ASCII as it stands; blanks become '_' and anything else '?', so a field stays one word.
template <typename CHAR>
void CopyWord(const CHAR* text, char* out, uint32_t size) {
    // The size has to be at least 1, because the terminator is written in any case. Longer text is
    // cut to size - 1 characters, and null gives an empty word.
    uint32_t n = 0;
    for (; text != nullptr && text[n] != 0 && n + 1 < size; ++n) {
        const uint32_t c = static_cast<std::make_unsigned_t<CHAR>>(text[n]);
        out[n] = c == ' ' || c == '\t' ? '_' : c > 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    out[n] = 0;
}

// Rounded to whole units; what is no number reads 0, and the rest is held to a short field.
long Whole(float v) {
    if (!std::isfinite(v)) return 0;
    // Held before rounding, as lround has no defined result for a value that a long cannot hold.
    // The limit also bounds the text: the longest pair, "-10000000,-10000000", is 19 characters
    // and fits the 32-byte fields.
    const float held = v > 1e7f ? 1e7f : v < -1e7f ? -1e7f : v;
    return std::lround(held);
}

uint32_t DrawnFrames() { return static_cast<uint32_t>(Gfx_GetDevice()->frameNumber); }

const MENU_DEFINITION* OpenScreen() {
    const MENU_CONTROLLER* menu = Main_GetMenuSystem();
    return menu != nullptr ? Menu_GetTop(menu) : nullptr;
}

// The temporary file takes the old one's place only after a full write and a close; a failed open
// or a short write leaves the previous line standing.
bool WriteLine(const char* line, uint32_t length) {
    OS_FILE file = Os_FileOpen(g_status.temporary, OS_FILE_OPEN_CREATE);
    if (file == nullptr) return false;
    uint32_t done = 0;
    const bool written = Os_FileWrite(file, line, length, 0, &done) && done == length;
    Os_FileClose(file);
    return written && Os_FileReplace(g_status.temporary, g_status.path);
}

// The fields as they stand now, the fps over the time since `sinceTicks`/`sinceFrame`.
STATUS_FIELDS ReadFields(int64_t now, int64_t sinceTicks, uint32_t sinceFrame) {
    // Zeroed first, so without a query `loaded` stays 0 and the game fields come out as "-".
    STATUS_FIELDS fields{};
    fields.frame = DrawnFrames();
    const MENU_DEFINITION* top = OpenScreen();
    fields.screen = top != nullptr ? top->name : nullptr;
    if (g_status.query != nullptr) g_status.query(&fields.game);
    const int64_t elapsed = now - sinceTicks;
    // Unsigned subtraction keeps the count right when the frame number wraps past 32 bits.
    const uint32_t drawn = fields.frame - sinceFrame;
    // Half the divisor is added so that the division rounds to nearest. With 1000 ticks a second,
    // 30 frames in 1016 ticks give (30000 + 508) / 1016 = 30, where plain division would give 29.
    fields.fps = elapsed > 0 ? static_cast<int32_t>((static_cast<int64_t>(drawn) * Time_TicksPerSecond() + elapsed / 2) / elapsed)
                             : 0;
    return fields;
}

void AppendLog() {
    if (g_status.log == nullptr) return;
    const STATUS_FIELDS fields = ReadFields(Time_ReadTicks(), g_status.lastTicks, g_status.lastFrame);
    char line[STATUS_LINE_LENGTH + 64];
    // The prefix takes at most 34 characters, which leaves the formatted line at least 542 bytes,
    // more than STATUS_LINE_LENGTH.
    const int n = std::snprintf(line, sizeof line, "step=%u script=%u ", static_cast<unsigned>(InputScript_GetSteps()),
                                static_cast<unsigned>(InputScript_GetFrame()));
    const uint32_t length = StatusLine_Format(&fields, line + n, sizeof line - static_cast<uint32_t>(n));
    if (length == 0) return;
    uint32_t done = 0;
    // The offset moves only by what was written, so after a failed write the next line starts at
    // the same place.
    if (Os_FileWrite(g_status.log, line, static_cast<uint32_t>(n) + length, g_status.logSize, &done)) g_status.logSize += done;
}

void WriteStatus() {
    if (!g_status.active) return;
    const int64_t now = Time_ReadTicks();
    // Read against the old marks before they move; the other way round the elapsed time would be 0
    // and the fps with it.
    const STATUS_FIELDS fields = ReadFields(now, g_status.lastTicks, g_status.lastFrame);
    // The marks move whether or not the write below succeeds, so a failed write is tried again
    // after a second or a screen change, not on the next update.
    g_status.lastScreen = OpenScreen();
    g_status.lastTicks = now;
    g_status.lastFrame = fields.frame;
    char line[STATUS_LINE_LENGTH];
    const uint32_t length = StatusLine_Format(&fields, line, sizeof line);
    if (length > 0) WriteLine(line, length);
}

}  // namespace

uint32_t StatusLine_Format(const STATUS_FIELDS* fields, char* out, uint32_t size) {
    if (fields == nullptr || out == nullptr || size == 0) return 0;
    char screen[64];
    CopyWord(fields->screen, screen, sizeof screen);
    if (screen[0] == 0) std::strcpy(screen, "-");
    const STATUS_GAME& g = fields->game;
    // Each game field starts as "-" and is replaced only when its flag says that it applies, so
    // the line has the same keys in the same order in every state.
    char live[4] = "-", period[12] = "-", clock[24] = "-", score[24] = "-", user[STATUS_USER_LENGTH] = "-";
    char place[32] = "-", screenPlace[32] = "-", shots[12] = "-", basket[32] = "-", basketScreen[32] = "-", body[32] = "-";
    char ballPlace[32] = "-", ballScreen[32] = "-", replay[4] = "-", replays[12] = "-";
    const char* ball = "-";
    if (g.loaded) {
        std::snprintf(live, sizeof live, "%d", g.live ? 1 : 0);
        std::snprintf(period, sizeof period, "%d", static_cast<int>(g.period));
        // Tenths cut, as the game clock shows them.
        const float seconds = std::isfinite(g.clock) && g.clock > 0.0f ? g.clock : 0.0f;
        // The small addend keeps a product that lands just under a whole tenth from losing that
        // tenth. 83.47 seconds give 834 tenths: 834 / 600 = 1 minute, 83 % 60 = 23 seconds and 4
        // tenths, written "1:23.4".
        const long tenths = static_cast<long>(std::floor(seconds * 10.0f + 1e-3f));
        std::snprintf(clock, sizeof clock, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
        std::snprintf(score, sizeof score, "%d-%d", static_cast<int>(g.home), static_cast<int>(g.away));
        CopyWord(g.user, user, sizeof user);
        if (user[0] == 0) std::strcpy(user, "none");
        if (g.hasUserPlace) {
            std::snprintf(place, sizeof place, "%ld,%ld", Whole(g.userX), Whole(g.userZ));
            if (g.userOnScreen) std::snprintf(screenPlace, sizeof screenPlace, "%ld,%ld", Whole(g.userScreenX), Whole(g.userScreenY));
        }
        std::snprintf(shots, sizeof shots, "%d", static_cast<int>(g.userShots));
        if (g.hasUserBody) std::snprintf(body, sizeof body, "%ld,%ld", Whole(g.userHeadY), Whole(g.userFootY));
        static const char* const kBall[] = {"loose", "user", "mate", "them"};
        // A value outside the four known ones reads as loose, which keeps the index inside the
        // table.
        ball = kBall[g.ball >= STATUS_BALL_LOOSE && g.ball <= STATUS_BALL_THEM ? g.ball : STATUS_BALL_LOOSE];
        if (g.hasBasket) {
            std::snprintf(basket, sizeof basket, "%ld,%ld", Whole(g.basketX), Whole(g.basketZ));
            if (g.basketOnScreen)
                std::snprintf(basketScreen, sizeof basketScreen, "%ld,%ld", Whole(g.basketScreenX), Whole(g.basketScreenY));
        }
        std::snprintf(replay, sizeof replay, "%d", static_cast<int>(g.replay >= 0 && g.replay <= 3 ? g.replay : 0));
        std::snprintf(replays, sizeof replays, "%u", static_cast<unsigned>(g.replaysPlayed));
        if (g.hasBall) {
            std::snprintf(ballPlace, sizeof ballPlace, "%ld,%ld", Whole(g.ballX), Whole(g.ballZ));
            if (g.ballOnScreen) std::snprintf(ballScreen, sizeof ballScreen, "%ld,%ld", Whole(g.ballScreenX), Whole(g.ballScreenY));
        }
    }
    // The bar's state is asked for here and is not part of the fields, so equal fields can give
    // different lines.
    const int n = std::snprintf(out, size,
                                "frame=%u screen=%s game=%d live=%s period=%s clock=%s score=%s user=%s userpos=%s "
                                "userscreen=%s userbody=%s shots=%s ball=%s basket=%s basketscreen=%s ballpos=%s ballscreen=%s replay=%s replays=%s bar=%d fps=%d\n",
                                static_cast<unsigned>(fields->frame), screen, g.loaded ? 1 : 0, live, period, clock, score,
                                user, place, screenPlace, body, shots, ball, basket, basketScreen, ballPlace, ballScreen, replay, replays,
                                static_cast<int>(MessageBar_GetState()), static_cast<int>(fields->fps));
    // snprintf returns the length the whole line would have had, so size or more means it was cut.
    // A cut line is dropped entirely; a 512-byte buffer takes up to 511 characters.
    if (n < 0 || static_cast<uint32_t>(n) >= size) {
        out[0] = 0;
        return 0;
    }
    return static_cast<uint32_t>(n);
}

void StatusLine_SetGameQuery(STATUS_GAME_QUERY query) { g_status.query = query; }

int32_t StatusLine_Start(const char* commandLine) {
    g_status.active = 0;
    // A second start closes the log of the first before it reads the switches again.
    if (g_status.log != nullptr) Os_FileClose(g_status.log);
    g_status.log = nullptr;
    g_status.logSize = 0;
    char logPath[STATUS_PATH_LENGTH];
    if (InputScript_IsActive() && CommandSwitch_GetValue(commandLine, "-statuslog", logPath, sizeof logPath)) {
        g_status.log = Os_FileOpen(logPath, OS_FILE_OPEN_CREATE);
        const uint32_t every = CommandSwitch_GetCount(commandLine, "-statusevery", 1000000);
        // A count of 0 would make a line due on every update, so it becomes 60.
        g_status.logEvery = every != 0 ? every : 60;
        g_status.logNextStep = InputScript_GetSteps() + g_status.logEvery;
        AppendLog();
    }
    if (!CommandSwitch_GetValue(commandLine, "-status", g_status.path, sizeof g_status.path)) return 0;
    std::snprintf(g_status.temporary, sizeof g_status.temporary, "%s.new", g_status.path);
    // Set before StatusLine_Write, which passes over the status file while this is 0.
    g_status.active = 1;
    g_status.lastTicks = Time_ReadTicks();
    g_status.lastFrame = DrawnFrames();
    StatusLine_Write();
    return 1;
}

int32_t StatusLine_IsActive() { return g_status.active; }

void StatusLine_Update() {
    if (g_status.log != nullptr) {
        // Taken ahead of the step test, so a request and a due step that meet in one update share
        // one line.
        const bool asked = InputScript_TakeStatusDue() != 0;
        if (asked || InputScript_GetSteps() >= g_status.logNextStep) {
            AppendLog();
            // A requested line leaves the step schedule alone: with the next line due at 120, a
            // request at 100 adds a line and 120 still gets its own. The next step counts from
            // now, so steps that were passed over are not made up.
            if (InputScript_GetSteps() >= g_status.logNextStep) g_status.logNextStep = InputScript_GetSteps() + g_status.logEvery;
        }
    }
    if (!g_status.active) return;
    // A new screen is told at once: a run that changes screens and ends within the second would
    // otherwise leave the line naming a screen long gone.
    if (Time_ReadTicks() - g_status.lastTicks >= Time_TicksPerSecond() || OpenScreen() != g_status.lastScreen) WriteStatus();
}

void StatusLine_Write() {
    AppendLog();
    WriteStatus();
}

// Writes no last line, so StatusLine_Write has to come first when the end is to be recorded. The
// game query stays set.
void StatusLine_Stop() {
    g_status.active = 0;
    if (g_status.log != nullptr) Os_FileClose(g_status.log);
    g_status.log = nullptr;
}
