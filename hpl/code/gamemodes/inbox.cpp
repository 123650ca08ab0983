/*
 * Keeps a ring of messages for each user slot inside the franchise state and turns them into text
 * for the inbox screen. Inbox_Post chooses the slots, and PostToSlot claims the next entry and
 * lets each argument's add function append a kind and a value. Readers get a ring position from
 * Inbox_FindBySender and pass it to the subject, sender, date and body functions, which look it up
 * in the active team's slot. Names, strings and players are stored as addresses and formatted only
 * when read, so they must outlive the message.
 */
#include "hpl/code/gamemodes/inbox.h"

#include <cmath>
#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

//                                                     key                                  sender subject args
constexpr INBOX_TYPE kTypes[INBOX_TYPE_COUNT] = {
    {"PRE_DRAFT_WORKOUTS", 2, 11, 0},
    {"INJURED_PLAYER_TEAMCANPLAY", 3, 7, 4},
    {"INJURED_PLAYER", 1, 6, 5},
    {"INJURED_PLAYER_TEAMSHORT", 3, 7, 4},
    {"INJURED_PLAYER_TEAMLONG", 3, 7, 4},
    {"WAIVED", 1, 5, 5},
    {"TYRANT_OWNER_WARN", 2, 0, 1},
    {"HOBBYIST_OWNER_WARN", 2, 0, 1},
    {"FAN_OWNER_WARN", 2, 0, 1},
    {"ENTREPRENEUR_OWNER_WARN", 2, 0, 1},
    {"TYRANT_OWNER_WELCOME", 2, 1, 0},
    {"HOBBYIST_OWNER_WELCOME", 2, 1, 0},
    {"FAN_OWNER_WELCOME", 2, 1, 0},
    {"ENTREPRENEUR_OWNER_WELCOME", 2, 1, 0},
    {"UPCOMING_FREE_AGENTS", 2, 3, 0},
    {"OWNER_FIRE", 2, 0, 1},
    {"COACH_SIGNING", 1, 2, 4},
    {"SIGNING", 1, 4, 6},
    {"RELEASED", 1, 5, 5},
    {"TRADE", 1, 8, 4},
    {"BLOCK_OFFER", 1, 9, 1},
    {"BLOCK_PROPOSE", 1, 10, 3},
    {"SCOUT_RETURN_TRIP1_POSITIVE", 4, 12, 4},
    {"SCOUT_RETURN_TRIP1_NEUTRAL", 4, 12, 4},
    {"SCOUT_RETURN_TRIP1_NEGATIVE", 4, 12, 4},
    {"SCOUT_RETURN_TRIP2_VERY_POSITIVE", 4, 12, 4},
    {"SCOUT_RETURN_TRIP2_POSITIVE", 4, 12, 4},
    {"SCOUT_RETURN_TRIP2_NEUTRAL", 4, 12, 4},
    {"SCOUT_RETURN_TRIP2_NEGATIVE", 4, 12, 4},
    {"SCOUT_RETURN_TRIP3_POSITIVE", 4, 12, 4},
    {"SCOUT_RETURN_TRIP3_NEUTRAL", 4, 12, 4},
    {"SCOUT_RETURN_TRIP3_NEGATIVE", 4, 12, 4},
    {"SCOUT_RETURN_TRIP4_VERY_POSITIVE", 4, 12, 4},
    {"SCOUT_RETURN_TRIP4_POSITIVE", 4, 12, 4},
    {"SCOUT_RETURN_TRIP4_NEUTRAL", 4, 12, 4},
    {"SCOUT_RETURN_TRIP4_NEGATIVE", 4, 12, 4},
    {"SCOUT_RETURN_TRIP4_VERY_NEGATIVE", 4, 12, 4},
};
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == INBOX_TYPE_COUNT);

constexpr int32_t kCapacity = INBOX_CAPACITY;

// An index stops at the last entry while a count may equal the capacity, hence two clamps. They
// keep stored values that are out of range from reaching past the ring.
int32_t ClampIndex(int32_t i) { return i < 0 ? 0 : i >= kCapacity ? kCapacity - 1 : i; }
int32_t ClampCount(int32_t n) { return n < 0 ? 0 : n > kCapacity ? kCapacity : n; }

// Arguments beyond the array's size are dropped without notice, and the count stays where it is.
void Append(INBOX_MESSAGE* m, int32_t kind, int32_t value)
{
    if (m->argCount < 0 || m->argCount >= INBOX_ARGS) return;
    m->args[m->argCount] = INBOX_ARG{kind, value};
    m->argCount += 1;
}

// Writes at the next index and moves it on, wrapping to 0 after the last entry. Once the count has
// reached the capacity it stays there, and each new message replaces the oldest one.
void PostToSlot(int32_t slot, int32_t type, const INBOX_ARG_ENTRY* args, int32_t argCount)
{
    FRANCHISE_STATE* s = Franchise_GetState();
    const int32_t i = ClampIndex(s->inboxNext[slot]);
    s->inboxNext[slot] = (i + 1) % kCapacity;
    s->inboxCount[slot] = ClampCount(s->inboxCount[slot] + 1);
    INBOX_MESSAGE* m = &s->inbox[slot][i];
    // Wipes what the replaced message left behind. This also sets argCount to 0, which Append
    // needs in order to start at the first argument.
    std::memset(m, 0, sizeof *m);
    m->type = type;
    m->date = GameMode_GetCurrentDate();
    m->unread = 1;
    for (int32_t a = 0; a < argCount; ++a)
        if (args[a].add != nullptr) args[a].add(m, args[a].value);
}

// The active team's slot, or -1.
int32_t ActiveSlot()
{
    TEAM_RECORD* t = Franchise_GetActiveTeam();
    return t != nullptr ? Franchise_GetUserSlotOfTeam(t) : -1;
}

const INBOX_MESSAGE* StoredMessage(int32_t slot, int32_t position)
{
    // The position is checked against the capacity, not against the slot's count, so a non-null
    // result does not prove that the entry is still counted. The slot check also catches the -1 of
    // ActiveSlot.
    if (slot < 0 || slot >= FRANCHISE_SLOTS || position < 0 || position >= kCapacity) return nullptr;
    return &Franchise_GetState()->inbox[slot][position];
}

int32_t SenderOf(const INBOX_MESSAGE* m)
{
    const INBOX_TYPE* t = Inbox_GetType(m->type);
    // An unknown type gives sender 0. Since the searches read 0 as no filter, such a message turns
    // up only when no sender is asked for.
    return t != nullptr ? t->sender : 0;
}

// The string of a stored argument (kinds 3 and 7), or null.
const char16_t* ArgString(const INBOX_MESSAGE* m, int32_t index)
{
    if (index < 0 || index >= m->argCount || index >= INBOX_ARGS) return nullptr;
    const INBOX_ARG& a = m->args[index];
    // The value is the address of the text itself for a string, but that of a name entry for a
    // name, which needs one more step to reach its characters.
    if (a.kind == INBOX_ARG_STRING) return reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(a.value));
    if (a.kind == INBOX_ARG_NAME && a.value != 0)
        return reinterpret_cast<const NAME_ENTRY*>(static_cast<uintptr_t>(a.value))->name;
    return nullptr;
}

TEXT_HANDLE StringText(const char16_t* s)
{
    TEXT_HANDLE out;
    // Null leaves the handle empty, so callers can pass the result of ArgString on without a
    // check. The caller releases the handle.
    if (s != nullptr) TextHandle_MakeFromString(&out, s, -1);
    return out;
}

// The player line: short name, position and overall rating.
TEXT_HANDLE PlayerLine(const PLAYER_RECORD* p)
{
    if (p == nullptr) return TEXT_HANDLE{};
    char16_t line[64];
    int32_t n = 0;
    auto put = [&](const char16_t* s) {
        // Stops at 63 characters, which keeps the last of the 64 places for the terminator. A null
        // string adds nothing.
        for (; s != nullptr && *s != 0 && n < 63; ++s) line[n++] = *s;
    };
    put(PlayerName_FormatInitialLast(p));
    put(u", ");
    put(Position_GetNameString(p->position));
    put(u" ");
    char16_t digits[12];
    int32_t r = RosterPlayer_GetOverallRating(p), d = 0;
    // Digits come out lowest first and are copied back in reverse: 87 is stored as 7, 8 and
    // written as 87. The test stands at the end so that a rating of 0 still gives one digit.
    do {
        digits[d++] = static_cast<char16_t>(u'0' + r % 10);
        r /= 10;
    } while (r > 0 && d < 11);
    while (d > 0 && n < 63) line[n++] = digits[--d];
    line[n] = 0;
    return StringText(line);
}

TEXT_HANDLE ArgText(const INBOX_ARG& a)
{
    TEXT_HANDLE out;
    // Has a meaning only for the kinds that store an address; the number kinds read a.value
    // directly.
    const void* ref = reinterpret_cast<const void*>(static_cast<uintptr_t>(a.value));
    switch (a.kind) {
    case INBOX_ARG_INT:
    // Money was rounded to a whole number when it was added, so it can share the plain number
    // format.
    case INBOX_ARG_MONEY: {
        TEXT_HANDLE format = FRANCHISE_TEXT_NUMBER | 1u;
        int32_t v = a.value;
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&v)}};
        TextHandle_MakeFormatted(&out, &format, args);
        return out;
    }
    case INBOX_ARG_STRING: return StringText(static_cast<const char16_t*>(ref));
    case INBOX_ARG_PLAYER: return PlayerLine(static_cast<const PLAYER_RECORD*>(ref));
    case INBOX_ARG_TEXT_INDEX: return Injury_GetNameText(static_cast<uint32_t>(a.value));
    case INBOX_ARG_POSITION: return Position_GetText(static_cast<uint32_t>(a.value));
    case INBOX_ARG_NAME: return ref != nullptr ? NameEntry_GetText(static_cast<const NAME_ENTRY*>(ref)) : TEXT_HANDLE{};
    default: return out;
    }
}

// The temporary handle is released after the formatting, which still refers to it. A null string
// is formatted as an empty text.
TEXT_HANDLE* WithOneString(TEXT_HANDLE* out, uint32_t format, const char16_t* s)
{
    TEXT_HANDLE source = format | 1u;
    TEXT_HANDLE a = StringText(s);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&a)}};
    TextHandle_AssignFormatted(out, &source, args);
    TextHandle_Release(&a);
    return out;
}

}  // namespace

const INBOX_TYPE* Inbox_GetType(int32_t type)
{
    return type >= 0 && type < INBOX_TYPE_COUNT ? &kTypes[type] : nullptr;
}

// The value points to a float, which is rounded to the nearest whole number with halves away from
// zero, so 1250.5 is stored as 1251. Null counts as 0.
void Inbox_AddMoneyArg(INBOX_MESSAGE* m, const void* value)
{
    const double money = value != nullptr ? *static_cast<const float*>(value) : 0.0;
    Append(m, INBOX_ARG_MONEY, static_cast<int32_t>(std::lround(money)));
}
// The number is read through the pointer now, so the caller's variable need not outlive the call.
// The text index and position variants work the same way.
void Inbox_AddIntArg(INBOX_MESSAGE* m, const void* value)
{
    Append(m, INBOX_ARG_INT, value != nullptr ? *static_cast<const int32_t*>(value) : 0);
}
// Here the pointer itself is stored, not what it points to, so a local buffer will not do. The
// player and name variants share this rule.
void Inbox_AddStringArg(INBOX_MESSAGE* m, const void* value)
{
    Append(m, INBOX_ARG_STRING, static_cast<int32_t>(reinterpret_cast<uintptr_t>(value)));
}
void Inbox_AddPlayerArg(INBOX_MESSAGE* m, const void* value)
{
    Append(m, INBOX_ARG_PLAYER, static_cast<int32_t>(reinterpret_cast<uintptr_t>(value)));
}
void Inbox_AddTextIndexArg(INBOX_MESSAGE* m, const void* value)
{
    Append(m, INBOX_ARG_TEXT_INDEX, value != nullptr ? *static_cast<const int32_t*>(value) : 0);
}
void Inbox_AddPositionArg(INBOX_MESSAGE* m, const void* value)
{
    Append(m, INBOX_ARG_POSITION, value != nullptr ? *static_cast<const int32_t*>(value) : 0);
}
void Inbox_AddNameArg(INBOX_MESSAGE* m, const void* value)
{
    Append(m, INBOX_ARG_NAME, static_cast<int32_t>(reinterpret_cast<uintptr_t>(value)));
}

// Without a team the message goes to every user slot, and the add functions run once per slot on
// the same entries. With a team that holds no valid user slot, nothing is posted. Outside
// franchise mode the call does nothing.
void Inbox_Post(int32_t type, const TEAM_RECORD* team, const INBOX_ARG_ENTRY* args, int32_t argCount)
{
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE) return;
    if (args == nullptr) argCount = 0;
    if (team == nullptr) {
        for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) PostToSlot(slot, type, args, argCount);
        return;
    }
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    if (slot < 0 || slot >= FRANCHISE_SLOTS) return;
    PostToSlot(slot, type, args, argCount);
}

void Inbox_Reset()
{
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) Inbox_ClearSlot(slot);
}

// Only the next index and the count go back to 0; the entries keep their bytes until they are
// overwritten. The two must be reset together, because the counting loops rely on a ring that
// fills from position 0.
void Inbox_ClearSlot(int32_t slot)
{
    if (slot < 0 || slot >= FRANCHISE_SLOTS) return;
    FRANCHISE_STATE* s = Franchise_GetState();
    s->inboxNext[slot] = 0;
    s->inboxCount[slot] = 0;
}

void Inbox_ClearTeam(const TEAM_RECORD* team)
{
    // A team without a user slot can be passed on as it is, because ClearSlot ignores an index out
    // of range.
    if (team != nullptr) Inbox_ClearSlot(Franchise_GetUserSlotOfTeam(team));
}

int32_t Inbox_GetCount(const TEAM_RECORD* team)
{
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    if (slot < 0 || slot >= FRANCHISE_SLOTS) return 0;
    return ClampCount(Franchise_GetState()->inboxCount[slot]);
}

int32_t Inbox_CountUnread()
{
    const int32_t slot = ActiveSlot();
    if (slot < 0) return 0;
    const FRANCHISE_STATE* s = Franchise_GetState();
    int32_t n = 0;
    // Walking from position 0 works before and after the ring wraps: filling starts at 0, so a
    // count of 5 means positions 0 to 4, and a full ring means all of them.
    for (int32_t i = 0; i < ClampCount(s->inboxCount[slot]); ++i) n += s->inbox[slot][i].unread != 0 ? 1 : 0;
    return n;
}

// Finds the n-th match, counted from 0 and newest first, and returns its ring position, not its
// rank. The slot is the active team's whatever team is passed. Sender 0 matches all messages.
int32_t Inbox_FindBySender(const TEAM_RECORD*, int32_t sender, int32_t n)
{
    const int32_t slot = ActiveSlot();
    if (slot < 0 || n < 0) return INBOX_NOT_FOUND;
    const FRANCHISE_STATE* s = Franchise_GetState();
    const int32_t count = ClampCount(s->inboxCount[slot]);
    // The newest message lies just before the next index. When that index is 0 this gives -1,
    // which the loop turns into the last entry.
    int32_t at = ClampIndex(s->inboxNext[slot]) - 1;
    for (int32_t k = 0; k < count; ++k, --at) {
        if (at < 0) at = kCapacity - 1;
        const INBOX_MESSAGE& m = s->inbox[slot][at];
        if (sender != 0 && SenderOf(&m) != sender) continue;
        // n counts down on matches only: with n = 2, two matches are passed over and the third is
        // returned.
        if (n-- == 0) return at;
    }
    return INBOX_NOT_FOUND;
}

// Counts in the slot of the given team, while Inbox_FindBySender searches the active team's. The
// count bounds n there only when both are the same team.
int32_t Inbox_CountBySender(const TEAM_RECORD* team, int32_t sender)
{
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    if (slot < 0 || slot >= FRANCHISE_SLOTS) return 0;
    const FRANCHISE_STATE* s = Franchise_GetState();
    int32_t n = 0;
    for (int32_t i = 0; i < ClampCount(s->inboxCount[slot]); ++i)
        n += sender == 0 || SenderOf(&s->inbox[slot][i]) == sender ? 1 : 0;
    return n;
}

// Gives the number declared in the type table; a stored message carries its own argCount, which
// may differ.
int32_t Inbox_GetArgCount(int32_t type)
{
    const INBOX_TYPE* t = Inbox_GetType(type);
    return t != nullptr ? t->args : 0;
}

INBOX_MESSAGE* Inbox_GetMessage(int32_t position)
{
    // The entry lives in the changeable franchise state, so the cast gives callers a message they
    // can write to, for example to clear its unread mark.
    return const_cast<INBOX_MESSAGE*>(StoredMessage(ActiveSlot(), position));
}

TEXT_HANDLE* Inbox_GetSubjectText(TEXT_HANDLE* out, int32_t position)
{
    const INBOX_MESSAGE* m = Inbox_GetMessage(position);
    const INBOX_TYPE* t = m != nullptr ? Inbox_GetType(m->type) : nullptr;
    const int32_t subject = t != nullptr ? t->subject : 0;
    // Subjects 1-12 have their own text, two ids apart: subject 7 is the base plus 14. Subject 0,
    // as the owner warnings have it, takes the default text, as does a missing message or an
    // unknown type.
    const uint32_t id = subject >= 1 && subject <= 12 ? INBOX_TEXT_SUBJECT_BASE + 2u * uint32_t(subject)
                                                      : uint32_t{INBOX_TEXT_SUBJECT_DEFAULT};
    // Subject 7 names the player's second name string, subject 10 the first argument's.
    if (subject == 7) return WithOneString(out, id, ArgString(m, 1));
    if (subject == 10) return WithOneString(out, id, ArgString(m, 0));
    TEXT_HANDLE h = id | 1u;
    return TextHandle_Assign(out, &h, 1);
}

TEXT_HANDLE* Inbox_GetSenderText(TEXT_HANDLE* out, int32_t position)
{
    const INBOX_MESSAGE* m = Inbox_GetMessage(position);
    const int32_t sender = m != nullptr ? SenderOf(m) : 0;
    // Built like the subject id: senders 1-5 map to the base plus twice the number, and 0 takes
    // the default.
    const uint32_t id = sender >= 1 && sender <= 5 ? INBOX_TEXT_SENDER_BASE + 2u * uint32_t(sender)
                                                   : uint32_t{INBOX_TEXT_SENDER_DEFAULT};
    TEXT_HANDLE h = id | 1u;
    return TextHandle_Assign(out, &h, 1);
}

int32_t Inbox_IsUnread(int32_t position)
{
    const INBOX_MESSAGE* m = Inbox_GetMessage(position);
    return m != nullptr && m->unread != 0 ? 1 : 0;
}

TEXT_HANDLE* Inbox_GetDateText(TEXT_HANDLE* out, int32_t position)
{
    const INBOX_MESSAGE* m = Inbox_GetMessage(position);
    TEXT_HANDLE text;
    if (m != nullptr) Date_FormatMonthDay(&text, m->date);
    // The assignment also runs without a message, so out receives an empty text and does not keep
    // the previous row's date.
    TextHandle_Assign(out, &text, 1);
    TextHandle_Release(&text);
    return out;
}

TEXT_HANDLE* Inbox_GetBodyText(TEXT_HANDLE* out, int32_t position)
{
    const INBOX_MESSAGE* m = Inbox_GetMessage(position);
    if (m == nullptr) {
        TEXT_HANDLE empty;
        return TextHandle_Assign(out, &empty, 1);
    }
    return Inbox_FormatBody(out, m, position);
}

uint32_t Inbox_PickBodyTextId(const INBOX_MESSAGE* message, int32_t position)
{
    const INBOX_TYPE* t = message != nullptr ? Inbox_GetType(message->type) : nullptr;
    if (t == nullptr) return STRINGRES_NOT_FOUND;
    // Consecutive messages of one type rotate through three wordings.
    const int32_t variant = (8 * (position < 0 ? 0 : position)) % 3;
    uint32_t id = 0;
    StringRes_PickText(&id, FRANCHISE_TEXT_PACKAGE_NAME, FRANCHISE_TABLE_EMAIL, Hash_Narrow("email"), Hash_Narrow(t->key),
                       variant);
    // The low bit is cleared here and set again by Inbox_FormatBody when it makes the handle. An
    // id of 0 after the lookup is reported like an unknown type.
    return id != 0 ? id & ~1u : uint32_t{STRINGRES_NOT_FOUND};
}

TEXT_HANDLE* Inbox_FormatBody(TEXT_HANDLE* out, const INBOX_MESSAGE* message, int32_t position)
{
    TEXT_HANDLE source = Inbox_PickBodyTextId(message, position) | 1u;
    TEXT_HANDLE params[INBOX_ARGS];
    // The stored count is held to the size of params before it is used as a loop bound.
    const int32_t count = message != nullptr ? (message->argCount < 0 ? 0 : message->argCount > INBOX_ARGS ? INBOX_ARGS : message->argCount) : 0;
    for (int32_t i = 0; i < count; ++i) params[i] = ArgText(message->args[i]);
    // The whole set of parameters is passed whatever the message holds; those without an argument
    // stay empty handles. They are released only after the formatting has used them.
    TEXT_ARGLIST<INBOX_ARGS> args = {{0, INBOX_ARGS},
                                     {TextArg(&params[0]), TextArg(&params[1]), TextArg(&params[2]),
                                      TextArg(&params[3]), TextArg(&params[4]), TextArg(&params[5])}};
    TextHandle_AssignFormatted(out, &source, args);
    for (TEXT_HANDLE& p : params) TextHandle_Release(&p);
    return out;
}
