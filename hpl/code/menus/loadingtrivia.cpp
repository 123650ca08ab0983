// The trivia quiz that every game without the tip-off or the street screen loads behind: one
// question of the "trivia" table, four answers in shuffled places, 15 seconds to answer with the
// four answer buttons, the reveal, then a wait for the load.
#include <cmath>
#include <cstdio>

#include "common/code/audio/audioevent.h"
#include "common/code/content/contentutil.h"
#include "common/code/content/fade.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/layout.h"
#include "common/code/shell/profile.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/stringres.h"
#include "common/code/txt/texthandle.h"
#include "common/code/replay/replayrecorder.h"
#include "core/random.h"
#include "common/code/menus/loadinganimation.h"
#include "hpl/code/menus/loadingscreen.h"
#include "hpl/code/menus/teamselectoptions.h"

namespace {

constexpr const char16_t* kPackage = u"LOADINGANIMATION";
constexpr const char16_t* kTable = u"trivia";
constexpr float kAnswerSeconds = 15.0f;
constexpr float kRevealSeconds = 1.5f;
constexpr float kResultAfter = 0.75f;  // of the reveal's timer left


constexpr NAME_HASH kHeaderText = 0xA55F6154u;
constexpr NAME_HASH kRevealHeaderText = 0xDC863F73u;
constexpr NAME_HASH kLabelTexts[TRIVIA_ANSWERS] = {0xEA5EBD16u, 0xCCCACA9Eu, 0x3E659C27u, 0x487134F6u};
// The position in this list is the answer's place: a button at index k gives answer k + 1.
constexpr uint32_t kAnswerButtons[TRIVIA_ANSWERS] = {MENU_BUTTON_PRIMARY | 0x4000u, 0x8u, MENU_BUTTON_HELP,
                                                    MENU_BUTTON_ALTERNATE};

// Which participant a layout slot shows, by participant count (rows 0 to 7).
constexpr int8_t kSlotTable[8][TRIVIA_SLOTS] = {
    {-1, -1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, 0, -1}, {-1, 0, 1, -1, -1, -1, -1},
    {-1, -1, -1, -1, 0, 1, 2},    {-1, 1, 2, -1, 0, -1, 3},     {-1, 1, 3, -1, 0, 2, 4},
    {0, 1, 2, -1, 3, 4, 5},       {0, 1, 2, 3, 4, 5, 6},
};

LOADING_ANIMATION_STATE& A() { return *LoadingAnimation_GetState(); }

// Questions are keyed by their number in decimal, so question 12 is found under the hash of "12".
NAME_HASH QuestionKey(int32_t q)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", q);
    return Hash_Narrow(digits);
}

// The low two bits of the random number give a place from 0 to 3.
int32_t Draw4() { return static_cast<int32_t>(Rand_GlobalNext64() & 3u); }

int32_t ProfileTriviaCount(const PROFILE_SLOT* p) { return p->fields[PROFILE_FIELD_TRIVIA]; }

}  // namespace

// Adds one to the profile of each participant who chose the correct place. Trivia_Update calls it
// once per question, as the reveal ends; a second call would count the answer twice.
void Trivia_Score()
{
    LOADING_ANIMATION_STATE& a = A();
    for (int32_t i = 0; i < a.participantCount; ++i) {
        // Places are numbered from 1 and 0 means no answer. The test for 0 also keeps an
        // unanswered player from matching a question whose correct place was not found.
        if (a.answers[i] == 0 || a.answers[i] != a.correctSlot) continue;
        PROFILE_SLOT* profile = GameSettings_GetControllerProfile(a.participants[i]);
        if (profile == nullptr) continue;
        profile->fields[PROFILE_FIELD_TRIVIA] = ProfileTriviaCount(profile) + 1;
        if (ProfileTriviaCount(profile) >= TRIVIA_AWARD_COUNT) profile->flags |= TRIVIA_AWARD_FLAG;
    }
}

// A question takes five table entries, its text and four answers, and an incomplete group at the
// end is dropped: 23 entries give 4 questions.
int32_t Trivia_QuestionCount() { return StringRes_Count(kPackage, kTable) / 5; }

// Clears the previous question and its answers, then draws a new one and spreads its answers over
// the four places. Returns 0, with everything cleared, if the table has no full question.
int32_t Trivia_PickQuestion()
{
    LOADING_ANIMATION_STATE& a = A();
    for (uint32_t& t : a.question) t = 0;
    a.correctSlot = 0;
    for (int32_t i = 0; i < TRIVIA_MAX_PARTICIPANTS; ++i) a.answers[i] = 0;
    const int32_t count = Trivia_QuestionCount();
    if (count <= 0) return 0;
    const int32_t q = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(count));
    const NAME_HASH key = QuestionKey(q);
    uint32_t text = 0;
    StringRes_NthTextForKey(&text, kPackage, kTable, key, 0, nullptr);
    a.question[0] = text;
    bool taken[TRIVIA_ANSWERS] = {false, false, false, false};
    for (int32_t entry = 1; entry <= TRIVIA_ANSWERS; ++entry) {
        uint32_t second = 0;
        uint32_t answer = 0;
        StringRes_NthTextForKey(&answer, kPackage, kTable, key, entry, &second);
        const int32_t first = Draw4();
        int32_t pos = first;
        // Up to five new draws look for a free place. If they fail, the loop below walks from the
        // last draw, down when the first draw was odd and up when it was even, wrapping at the
        // ends: from place 0 going down, (0 - 1 + 4) % 4 is 3. At most three places are taken at
        // this point, so the walk ends.
        for (int32_t again = 0; taken[pos] && again < 5; ++again) pos = Draw4();
        const int32_t step = (first & 1) ? -1 : 1;
        while (taken[pos]) pos = (pos + step + TRIVIA_ANSWERS) % TRIVIA_ANSWERS;
        taken[pos] = true;
        a.question[pos + 1] = answer;
        // The correct answer is recognised by the second value stored with its entry, not by its
        // position in the table. Index 0 of the array is the question, hence the plus one.
        if (second == TRIVIA_CORRECT_HASH) a.correctSlot = pos + 1;
    }
    return 1;
}

// The first answer stands, as a player who has one is skipped. With several buttons down in the
// same frame, the lowest place wins.
void Trivia_ReadAnswers(MENU_CONTROLLER* controller)
{
    LOADING_ANIMATION_STATE& a = A();
    for (int32_t i = 0; i < a.participantCount; ++i) {
        if (a.answers[i] != 0) continue;
        const uint32_t buttons = Menu_GetPadButtons(controller, a.participants[i], 0);
        for (int32_t k = 0; k < TRIVIA_ANSWERS; ++k) {
            if (buttons & kAnswerButtons[k]) {
                a.answers[i] = k + 1;
                break;
            }
        }
    }
}

int32_t Trivia_AllAnswered()
{
    const LOADING_ANIMATION_STATE& a = A();
    // With nobody to answer the result is 0, so the question stays up for its full time.
    if (a.participantCount <= 0) return 0;
    for (int32_t i = 0; i < a.participantCount; ++i) {
        if (a.answers[i] == 0) return 0;
    }
    return 1;
}

// Gives the participant shown in a layout slot, or -1 for an empty slot. With three participants,
// slots 4, 5 and 6 show 0, 1 and 2 and the rest stay empty.
int32_t Trivia_SlotParticipant(int32_t count, int32_t slot)
{
    if (slot < 0 || slot >= TRIVIA_SLOTS || count <= 0) return -1;
    // The layout shows seven players at most: more participants fill the seven-player row.
    return kSlotTable[count < 7 ? count : 7][slot];
}

void Trivia_Enter(MENU_CONTROLLER*)
{
    AudioEvent_StopAll();
    Cue_PlayByName(u"Ambient: Loading-Trivia-Start");
    LOADING_ANIMATION_STATE& a = A();
    a.triviaState = 0;
    a.participantCount = 0;
    for (int32_t i = 0; i < TRIVIA_MAX_PARTICIPANTS; ++i) a.answers[i] = 0;
    // During a saved replay no sides are looked up; controller 0 is the one participant.
    if (Replay_IsSavedReplayPlaying()) {
        a.participants[0] = 0;
        a.participantCount = 1;
        return;
    }
    for (int32_t pad = 0; pad < TRIVIA_MAX_PARTICIPANTS; ++pad) {
        // Stores the numbers of the controllers that are on a side, so participant i need not be
        // controller i.
        if (GameSettings_GetControllerSide(pad) != 0) a.participants[a.participantCount++] = pad;
    }
}

void Trivia_Exit(MENU_CONTROLLER*) { A().movieState = LOADMOVIE_IDLE; }

void Trivia_Update(MENU_CONTROLLER* controller)
{
    LOADING_ANIMATION_STATE& a = A();
    LOADING_SCREEN_STATE* s = LoadingScreen_GetState();
    const float dt = controller->frameTime;
    s->blinkTimer += dt;
    while (s->blinkTimer >= 2.0f) s->blinkTimer -= 2.0f;
    // The shared per-frame handler has already run this frame's audio updates.
    a.triviaTimer -= dt;
    // 0 picks a question, 1 shows it for a second, 2 takes answers for up to 15 seconds, 3 reveals
    // for 1.5 seconds, 4 follows the scoring and 5 waits for the load. State 4 begins with the
    // timer at 0, so it lasts a single update.
    switch (a.triviaState) {
    case 0:
        // An empty or missing table: no question, the screen only waits for the load.
        if (!Trivia_PickQuestion()) {
            a.triviaTimer = 1.0f;
            a.triviaState = 5;
            break;
        }
        a.triviaTimer = 1.0f;
        if (LAYOUT_INSTANCE* layout = Menu_GetLayout(controller)) Layout_SetAllPhases(layout, 0);
        a.triviaState = 1;
        break;
    case 1:
        if (a.triviaTimer <= 0.0f) {
            a.triviaTimer = kAnswerSeconds;
            a.triviaState = 2;
        }
        break;
    case 2:
        Trivia_ReadAnswers(controller);
        // The reveal comes early once all participants have answered.
        if (a.triviaTimer <= 0.0f || Trivia_AllAnswered()) {
            a.triviaTimer = kRevealSeconds;
            a.triviaState = 3;
        }
        break;
    case 3:
        if (a.triviaTimer <= 0.0f) {
            a.triviaTimer = 0.0f;
            Trivia_Score();
            a.triviaState = 4;
        }
        break;
    case 4:
        if (a.triviaTimer <= 0.0f) {
            a.triviaTimer = 1.0f;
            a.triviaState = 5;
        }
        break;
    default:
        a.triviaTimer = 1.0f;
        break;
    }
    const FADE_STATE* fade = Fade_GetState();
    // Even a finished load waits until the quiz has reached state 5. The flag is worked out every
    // frame, so it is withdrawn if a fade begins; the atomic operations change this one bit and
    // keep the others.
    const bool done = a.triviaState == 5 && s->phase == 6 && (!fade->active || Fade_IsDone());
    if (done) {
        s->flags.fetch_or(LOADING_FINISHED);
    } else {
        s->flags.fetch_and(~static_cast<uint32_t>(LOADING_FINISHED));
    }
}

void Trivia_Draw(MENU_CONTROLLER*)
{
    if (Fade_GetState()->active) return;
    const LOADING_SCREEN_STATE* s = LoadingScreen_GetState();
    if (s->padCount > 0 && A().triviaLayoutTime > 1.0f && LoadingScreen_CanChangeLineups()) {
        LoadingScreen_DrawText(LOADING_LINEUP_PROMPT_TEXT, 0, 1);
    }
    // Visible in the second half of the two-second blink cycle, and left out in phase 4.
    if (s->phase != 4 && s->blinkTimer > 1.0f) LoadingScreen_DrawText(LOADING_NOTICE_TEXT, 1, 2);
}

// ---- Layout bindings ----

namespace {

LAYOUT_TEXT_CONTEXT* Call(void* arguments) { return static_cast<LAYOUT_TEXT_CONTEXT*>(arguments); }

// An id of 0, such as the question of an empty table, leaves the text as it was.
void Put(LAYOUT_TEXT_CONTEXT* c, uint32_t id)
{
    if (c == nullptr || c->text == nullptr || id == 0) return;
    TextHandle_SetStaticId(c->text, id | 1u);
}

void PutNumber(LAYOUT_TEXT_CONTEXT* c, uint32_t id, int32_t value)
{
    if (c == nullptr || c->text == nullptr) return;
    TEXT_HANDLE number = TeamSelectOptions_NumberText(value);
    const TEXT_HANDLE format(id | 1u);  // a static text
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
    TextHandle_MakeFormatted(c->text, &format, args);
    // The number's handle is needed for the formatting alone and is released here; the static
    // format text is not.
    TextHandle_Release(&number);
}

// Shows 15 during the lead-in, then the seconds left rounded up, so 14.2 reads 15 and 0.3 reads 1.
// In states 0 and 5 the text is not touched.
void HeaderText(void* arguments)
{
    const LOADING_ANIMATION_STATE& a = A();
    switch (a.triviaState) {
    case 1: PutNumber(Call(arguments), kHeaderText, static_cast<int32_t>(kAnswerSeconds)); break;
    case 2: PutNumber(Call(arguments), kHeaderText, static_cast<int32_t>(std::ceil(a.triviaTimer))); break;
    case 3:
    case 4: Put(Call(arguments), kRevealHeaderText); break;
    default: break;
    }
}

void QuestionText(void* arguments)
{
    if (A().triviaState >= 1) Put(Call(arguments), A().question[0]);
}

// Until the reveal every answer shows; from it on only the correct one.
void AnswerText(void* arguments)
{
    const LOADING_ANIMATION_STATE& a = A();
    LAYOUT_TEXT_CONTEXT* c = Call(arguments);
    // The user word of the binding is the answer's place, from 1 to 4, and indexes the question
    // array directly.
    const int32_t slot = static_cast<int32_t>(c->user.word);
    if (a.triviaState == 0 || slot < 1 || slot > TRIVIA_ANSWERS) return;
    if (a.triviaState >= 3 && slot != a.correctSlot) return;
    Put(c, a.question[slot]);
}

// The button labels stay for all four places, even when the reveal has taken away the wrong
// answers.
void LabelText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = Call(arguments);
    const int32_t slot = static_cast<int32_t>(c->user.word);
    if (A().triviaState == 0 || slot < 1 || slot > TRIVIA_ANSWERS) return;
    Put(c, kLabelTexts[slot - 1]);
}

// The last column is the place handed to the callback; the zero entry ends the list.
const LAYOUT_TEXT_ENTRY kTexts[] = {
    {0xC5CDF5E1u, 0, HeaderText, 0},   {0x82E867C9u, 0, QuestionText, 0}, {0xD1ABBAA8u, 0, AnswerText, 1},
    {0x38C81F9Du, 0, AnswerText, 2},   {0xA6AC8A3Eu, 0, AnswerText, 3},   {0x48A2EB12u, 0, AnswerText, 4},
    {0x2EB44E5Cu, 0, LabelText, 1},    {0xA03B49BFu, 0, LabelText, 2},    {0x4D40645Cu, 0, LabelText, 3},
    {0x81EA64C2u, 0, LabelText, 4},    {0, 0, nullptr, 0},
};

}  // namespace

const LAYOUT_CALLBACK_TABLE TriviaLayout_Callbacks = {kTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
