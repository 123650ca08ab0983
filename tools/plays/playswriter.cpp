/*
 * Makes up a set of sample plays and playbook lists and writes them as the bytes of a playbook
 * file. A play's name and number decide its type, set and featured slots; AuthorPlay then writes
 * its steps as text, and Plays_ParseText packs that text into words. The text is the contract
 * between the two halves: a form or name the reader does not know makes Plays_SamplePlays abort.
 * AUTHOR tracks player positions, the ball and the word count while it writes, so the order of its
 * calls matters. Nothing depends on a clock or random source, so the output is the same each time.
 */
#include "tools/plays/playswriter.h"

#include "basketball/code/ai/playsets.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes the low byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void Put(std::vector<uint8_t>* out, uint32_t w)
{
    for (int32_t i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(w >> (8 * i)));
}

// Fills a field of PLAY_NAME_UNITS 16-bit units. A longer name is cut and a shorter one padded
// with zeros, so the last unit is zero in either case.
void PutName(std::vector<uint8_t>* out, const std::u16string& name)
{
    for (int32_t i = 0; i < PLAY_NAME_UNITS; ++i) {
        const char16_t c = i < PLAY_NAME_UNITS - 1 && i < static_cast<int32_t>(name.size()) ? name[i] : u'\0';
        out->push_back(static_cast<uint8_t>(c & 0xff));
        out->push_back(static_cast<uint8_t>(c >> 8));
    }
}

// ---- Reading play text ----

std::string Trim(const std::string& s)
{
    // The two ends close in on each other and stop when they meet, so a string of blanks becomes
    // empty.
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\n')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n')) --b;
    return s.substr(a, b - a);
}

// Runs one step past the last character to close the last part. An empty string therefore gives
// one empty part, and "a,,b" gives three with an empty middle, so misplaced commas reach the
// checks in Value.
std::vector<std::string> Split(const std::string& s)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == ',') {
            parts.push_back(Trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    return parts;
}

// A name the play text may use and the number it stands for.
struct NAMED {
    const char* name;
    int32_t value;
};
// Operations, slots and speeds share one table, as Value does not know which kind it is reading.
// The slot numbers 0 to 4 must match the order of kSlot and SlotOfPrefix.
constexpr NAMED kNames[] = {
    {"PLAY_END", PLAY_END}, {"PLAY_MOVE", PLAY_MOVE}, {"PLAY_PASS", PLAY_PASS}, {"PLAY_SCREEN", PLAY_SCREEN},
    {"PLAY_PICK_AND_ROLL", PLAY_PICK_AND_ROLL}, {"PLAY_SHOOT", PLAY_SHOOT}, {"PLAY_ISOLATE", PLAY_ISOLATE},
    {"PLAY_SPOT_UP", PLAY_SPOT_UP}, {"PLAY_POST_UP", PLAY_POST_UP}, {"PLAY_PASS_OPTION", PLAY_PASS_OPTION},
    {"PLAY_REPEAT", PLAY_REPEAT}, {"PG", 0}, {"SG", 1}, {"SF", 2}, {"PF", 3}, {"C", 4},
    {"PLAY_NULL_PLAYER", PLAY_NULL_PLAYER}, {"MOVE_WALK", PLAY_SPEED_WALK}, {"MOVE_JOG", PLAY_SPEED_JOG},
    {"MOVE_RUN", PLAY_SPEED_RUN}, {"MOVE_SPRINT", PLAY_SPEED_SPRINT},
};

// Reads a known name or a whole decimal number; `out` is left alone on failure.
bool Value(const std::string& token, int32_t* out)
{
    for (const NAMED& n : kNames) {
        if (token == n.name) {
            *out = n.value;
            return true;
        }
    }
    // strtol converts nothing here and leaves `end` on the terminator, which would pass for a good
    // number.
    if (token.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(token.c_str(), &end, 10);
    // Refuses a number with something behind it, such as "12x".
    if (end == nullptr || *end != '\0') return false;
    *out = static_cast<int32_t>(v);
    return true;
}

// Kept apart from kNames because SCREEN_NONE means one thing as a target and another in
// ScreenAfter.
bool ScreenTarget(const std::string& t, int32_t* out)
{
    if (t == "SCREEN_POINT") *out = PLAY_SCREEN_AT_POINT;
    else if (t == "SCREEN_DEFENDER") *out = PLAY_SCREEN_AT_DEFENDER;
    else if (t == "SCREEN_NONE") *out = PLAY_SCREEN_NO_TARGET;
    else return false;
    return true;
}

bool ScreenAfter(const std::string& t, int32_t* out)
{
    if (t == "SCREEN_NONE") *out = PLAY_AFTER_NONE;
    else if (t == "SCREEN_ROLL") *out = PLAY_AFTER_ROLL;
    else if (t == "SCREEN_FADE") *out = PLAY_AFTER_FADE;
    else return false;
    return true;
}

// Packs an operation, a time and up to four arguments. Arguments left out become no player for the
// first three and 0 for the fourth, so a bare PLAY_MOVE with one slot is complete.
bool Instruction(const std::vector<std::string>& a, uint32_t* out)
{
    int32_t op = 0;
    if (a.size() < 2 || !Value(a[0], &op)) return false;
    const float time = std::strtof(a[1].c_str(), nullptr);
    int32_t v[4] = {PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, 0};
    for (size_t i = 2; i < a.size() && i < 6; ++i) {
        std::string t = a[i];
        int32_t flag = 0;
        // An argument may carry the mirror flag, as in "PF | PLAY_REPEAT_MIRROR_SET_FLAG": the
        // part before the bar is read as usual and the flag is set on top of it. Another word
        // after the bar is an error.
        const size_t bar = t.find('|');
        if (bar != std::string::npos) {
            if (Trim(t.substr(bar + 1)) != "PLAY_REPEAT_MIRROR_SET_FLAG") return false;
            flag = static_cast<int32_t>(PLAY_REPEAT_MIRROR_SET_FLAG);
            t = Trim(t.substr(0, bar));
        }
        if (!Value(t, &v[i - 2])) return false;
        v[i - 2] |= flag;
    }
    // Here the fourth argument is a slot too, so leaving it out must mean no player; the usual
    // default of 0 would name the PG.
    if (op == PLAY_REPEAT) {
        // The fourth slot (and the mirror flag) is the argument.
        *out = PlayInstr_Pack(op, time, v[0], v[1], v[2], a.size() > 5 ? v[3] : PLAY_NULL_PLAYER);
        return true;
    }
    *out = PlayInstr_Pack(op, time, v[0], v[1], v[2], v[3]);
    return true;
}

// ---- The sample plays ----

struct SPOT {
    // A place on the court; Side mirrors a play by changing the sign of x alone.
    int32_t x, z;
};

std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats one line of play text; anything past 255 characters would be cut, so keep each line
// short.
std::string Fmt(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Indexed by slot, so a negative slot must not get here; 5 to 7 are written as no player. The
// words must be ones kNames can read back.
const char* const kSlot[8] = {"PG", "SG", "SF", "PF", "C", "PLAY_NULL_PLAYER", "PLAY_NULL_PLAYER", "PLAY_NULL_PLAYER"};
// Indexed by a PLAY_SPEED_ value.
const char* const kSpeed[4] = {"MOVE_WALK", "MOVE_JOG", "MOVE_RUN", "MOVE_SPRINT"};

// A play being authored: its text and where each slot stands.
struct AUTHOR {
    std::string text;
    // Where each slot stands after the steps written so far; Path moves it, so the next path of
    // that slot starts where this one ends.
    SPOT at[PLAY_PLAYERS];
    // The slot holding the ball; Pass changes it, and later steps choose passers and free players
    // by it.
    int32_t ball;
    // How many packed words the text will give, one for each PlayStep_ entry. Text added without
    // Instr or Path must be counted by hand, because play lengths are measured with it.
    int32_t words = 0;
    float side = 1.0f;  // the strong side of the play

    void Instr(const std::string& line, int32_t wordCount)
    {
        text += line;
        words += wordCount;
    }
    // A curved path to `to`: the control point bows off the straight line; two segments pass
    // through `via` first when given.
    std::string Path(int32_t slot, SPOT to, int32_t speed, const SPOT* via)
    {
        std::string s;
        const SPOT from = at[slot];
        // Takes the middle of the segment and shifts it at right angles by a fifth of the
        // segment's length. From (0, 0) to (100, 200) the middle is (50, 100) and the control
        // point (50 - 40, 100 + 20) = (10, 120).
        auto bow = [](SPOT a, SPOT b) {
            const int32_t mx = (a.x + b.x) / 2, mz = (a.z + b.z) / 2;
            const int32_t dx = b.x - a.x, dz = b.z - a.z;
            return SPOT{mx - dz / 5, mz + dx / 5};
        };
        if (via != nullptr) {
            const SPOT c1 = bow(from, *via);
            const SPOT c2 = bow(*via, to);
            // The number of segments comes first, then for each segment its end point with a
            // speed, followed by its control point without one.
            s += "\t\tPlayStep_PackData(2),\n";
            s += Fmt("\t\tPlayStep_PackPoint(%d, %d, %s),\n", via->x, via->z, kSpeed[speed]);
            s += Fmt("\t\tPlayStep_PackPoint(%d, %d),\n", c1.x, c1.z);
            s += Fmt("\t\tPlayStep_PackPoint(%d, %d, %s),\n", to.x, to.z, kSpeed[speed]);
            s += Fmt("\t\tPlayStep_PackPoint(%d, %d),\n", c2.x, c2.z);
            // One word for the count and two for each segment: 5 here, 3 for a single segment.
            words += 5;
        } else {
            const SPOT c = bow(from, to);
            s += "\t\tPlayStep_PackData(1),\n";
            s += Fmt("\t\tPlayStep_PackPoint(%d, %d, %s),\n", to.x, to.z, kSpeed[speed]);
            s += Fmt("\t\tPlayStep_PackPoint(%d, %d),\n", c.x, c.z);
            words += 3;
        }
        // Without this the slot's next path would start from its old place.
        at[slot] = to;
        return s;
    }
    // Writes the instruction and its path, 4 words for a direct path or 6 through `via`.
    void Move(float t, int32_t slot, SPOT to, int32_t speed, const SPOT* via = nullptr)
    {
        Instr(Fmt("\t\tPlayStep_Instr(PLAY_MOVE, %f, %s),\n", t, kSlot[slot]), 1);
        text += Path(slot, to, speed, via);
    }
    // The passer is whoever holds the ball now, so callers check that the receiver is another
    // slot.
    void Pass(float t, int32_t to)
    {
        Instr(Fmt("\t\tPlayStep_Instr(PLAY_PASS, %f, %s, %s, PLAY_NULL_PLAYER, 0),\n", t, kSlot[ball], kSlot[to]), 1);
        ball = to;
    }
    void Value(const char* op, float t, int32_t slot, int32_t hundredths)
    {
        Instr(Fmt("\t\tPlayStep_Instr(%s, %f, %s, PLAY_NULL_PLAYER, PLAY_NULL_PLAYER, %d),\n", op, t, kSlot[slot], hundredths), 1);
    }
    void PostUp(float t, int32_t slot) { Instr(Fmt("\t\tPlayStep_Instr(PLAY_POST_UP, %f, %s),\n", t, kSlot[slot]), 1); }
    void End() { Instr("\t\tPlayStep_Instr(PLAY_END, 0.000000),\n", 1); }
    // One screener sets a screen for the screened slot, who runs his path off it.
    void Screen(const char* op, float t, int32_t screened, SPOT to, const SPOT* via, int32_t screener, SPOT spot,
                const char* after, int32_t halfDegrees, const char* target)
    {
        // The order is fixed: the instruction, the screened player's path, the screen word, then
        // the screener's path.
        Instr(Fmt("\t\tPlayStep_Instr(%s, %f, %s, %s, PLAY_NULL_PLAYER, 1),\n", op, t, kSlot[screened], kSlot[screener]), 1);
        text += Path(screened, to, PLAY_SPEED_RUN, via);
        // The angle is written doubled over 2: 45 becomes "90/2", which Plays_ParseText reads as
        // 90 and halves back to 45.
        Instr(Fmt("\t\tPlayStep_PackData(%s, %d/2, %s),\n", after, halfDegrees * 2, target), 1);
        text += Path(screener, spot, PLAY_SPEED_JOG, nullptr);
    }
};

// `side` is 1 or -1; with -1, (450, 1150) becomes (-450, 1150).
SPOT Side(float side, int32_t x, int32_t z) { return SPOT{static_cast<int32_t>(side) * x, z}; }

// Finds the slot named at position `at`, which must not lie past the end of the name. `used` is
// set only on a match, and -1 means no slot.
int32_t SlotOfPrefix(const std::u16string& n, size_t at, size_t* used)
{
    static const char16_t* const prefixes[5] = {u"PG", u"SG", u"SF", u"PF", u"C"};
    for (int32_t i = 0; i < 5; ++i) {
        const std::u16string p = prefixes[i];
        // The prefix must be a whole word, so "Clearout" does not count as the C, while "C Dive"
        // and "C-SG Flash" do.
        if (n.compare(at, p.size(), p) == 0 && (n.size() == at + p.size() || n[at + p.size()] == u' ' || n[at + p.size()] == u'-')) {
            *used = p.size();
            return i;
        }
    }
    return -1;
}

bool Has(const std::u16string& n, const char16_t* word) { return n.find(word) != std::u16string::npos; }

// Picks the type from words in the name; the first match wins, so the order of the tests is part
// of the result. Has is case-sensitive and also finds a word inside a longer one.
int32_t TypeOf(int32_t index, const std::u16string& n)
{
    if (index == 1) return PLAY_TYPE_MOTION;
    if (Has(n, u"QH") || Has(n, u"Quick Hit")) return PLAY_TYPE_QUICK_HIT;
    // Tested before the pick and roll words: "PG-C Pick & Pop" must not go further down. "SF
    // Popout" matches here as well.
    if (Has(n, u"Pop") || Has(n, u"Fade")) return PLAY_TYPE_PICK_AND_POP;
    if (Has(n, u"Pick & Roll") || Has(n, u"Screen Roll") || Has(n, u"Two Man") || Has(n, u"Pick Then")) return PLAY_TYPE_PICK_AND_ROLL;
    if (Has(n, u"Motion") || Has(n, u"Wave") || Has(n, u"Reversal") || Has(n, u"Exchange")) return PLAY_TYPE_MOTION;
    if (Has(n, u"Iso") || Has(n, u"Clearout") || Has(n, u"Lone") || Has(n, u"Create") || Has(n, u"Free")) return PLAY_TYPE_ISOLATION;
    // Before the low post, whose plain "Post" would also match "SF Post High".
    if (Has(n, u"Post High") || Has(n, u"Elbow") || Has(n, u"High Post")) return PLAY_TYPE_HIGH_POST;
    if (Has(n, u"Post") || Has(n, u"Low") || Has(n, u"Block") || Has(n, u"Feed")) return PLAY_TYPE_LOW_POST;
    if (Has(n, u"3") || Has(n, u"Spotup") || Has(n, u"Corner") || Has(n, u"Arc") || Has(n, u"Pocket")) return PLAY_TYPE_THREE;
    return PLAY_TYPE_SHOT;
}

// Numbers 104 to 114 and 115 upwards get sets 21 and 22. The others stay within 0 to 20, with the
// modulo spreading plays of one family over its sets: Triangle gives 13 to 20, Motion 8 to 12.
// "Baseline Curl" is number 2 and matches Baseline first, so it gets 1 + 0 = 1.
int32_t SetOf(int32_t index, const std::u16string& n)
{
    if (index >= 104 && index <= 114) return 21;
    if (index >= 115) return 22;
    if (index == 1 || index == PLAYS_SAMPLE_CLEAROUT || index == 13) return 0;
    if (Has(n, u"Triangle")) return 13 + index % 8;
    if (Has(n, u"Baseline")) return 1 + index % 2;
    if (Has(n, u"Motion")) return 8 + index % 5;
    if (Has(n, u"Flex") || Has(n, u"Curl")) return 4 + index % 4;
    return index % 21;
}

// The featured slots: a two-man name "X-Y ..." features Y with X as his partner, a one-man name
// features its player, other plays a player suited to the type.
void FeaturedOf(int32_t type, const std::u16string& n, int32_t* a, int32_t* b)
{
    *a = PLAY_NULL_PLAYER;
    *b = PLAY_NULL_PLAYER;
    size_t used = 0;
    const int32_t first = SlotOfPrefix(n, 0, &used);
    // "PG-C Pick & Roll" reads PG and then C, so `a` becomes 4 and `b` becomes 0. This case
    // returns before the type is looked at.
    if (first >= 0 && used < n.size() && n[used] == u'-') {
        size_t second = 0;
        const int32_t other = SlotOfPrefix(n, used + 1, &second);
        if (other >= 0) {
            *a = other;
            *b = first;
            return;
        }
    }
    if (first >= 0) *a = first;
    // A motion play features nobody, even when its name starts with a player.
    if (type == PLAY_TYPE_MOTION) {
        *a = PLAY_NULL_PLAYER;
        return;
    }
    // These plays need a screener in `a` and a ball handler in `b`. The PG is the handler, so he
    // cannot be the screener as well and the C takes that part.
    if (type == PLAY_TYPE_PICK_AND_ROLL || type == PLAY_TYPE_PICK_AND_POP) {
        if (*a == PLAY_NULL_PLAYER || *a == 0) *a = 4;
        *b = 0;
        return;
    }
    if (*a != PLAY_NULL_PLAYER) return;
    // Reached only when the name gave no slot.
    switch (type) {
    case PLAY_TYPE_LOW_POST: *a = 4; break;
    case PLAY_TYPE_HIGH_POST: *a = 3; break;
    case PLAY_TYPE_THREE: *a = 1; break;
    case PLAY_TYPE_QUICK_HIT: *a = 2; break;
    default: *a = 2; break;
    }
}

// The first off-ball slot other than the given ones.
int32_t Other(int32_t ball, int32_t a, int32_t b, int32_t skip = -1)
{
    // The order is a preference: C and PF first, the PG last.
    for (int32_t s : {4, 3, 1, 2, 0})
        if (s != ball && s != a && s != b && s != skip) return s;
    // Four exclusions cannot use up five slots, so the loop has already returned.
    return 0;
}

// Writes the steps of one play as text, from its set's starting spots, its type and its featured
// slots, which must be filled in beforehand. `index` only varies details such as the side and the
// length of a motion.
std::string AuthorPlay(int32_t index, const PLAYS_PLAY& p)
{
    AUTHOR w;
    const PLAY_SET_ROW* set = &PLAY_SET_ROWS[PlayRef_GetIndex(p.set)];
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i)
        w.at[i] = SPOT{static_cast<int32_t>(set->spots[i][0]), static_cast<int32_t>(set->spots[i][1])};
    w.ball = set->ballSlot;
    const int32_t a = p.slotA, b = p.slotB;
    // Negative when the featured player starts left of the middle or the play's number is odd;
    // Side then mirrors the spots.
    w.side = (a >= 0 && a < PLAY_PLAYERS && w.at[a].x < 0) || (index % 2 == 1) ? -1.0f : 1.0f;
    const float s = w.side;
    if (index == PLAYS_SAMPLE_CLEAROUT) {
        // The worked example: the SF walks up the left side and the C follows him out of the lane.
        w.Instr("\t\tPlayStep_Instr(PLAY_MOVE, 0.000000, SF),\n", 1);
        w.text += "\t\tPlayStep_PackData(1),\n\t\tPlayStep_PackPoint(-682, 852, MOVE_WALK),\n\t\tPlayStep_PackPoint(-729, 1018),\n";
        // This path is written by hand, so the word count and the SF's new place have to be set
        // here as Path would do.
        w.words += 3;
        w.at[2] = SPOT{-682, 852};
        w.Move(0.5625f, 4, SPOT{620, 1320}, PLAY_SPEED_JOG);
        w.Move(0.25f, 3, SPOT{-640, 1300}, PLAY_SPEED_JOG);
        w.Move(0.5f, 1, SPOT{700, 980}, PLAY_SPEED_RUN);
        w.Value("PLAY_ISOLATE", 1.0f, 0, 100);
        w.End();
        return w.text;
    }
    // An inbound play first gets the ball in from the inbounder.
    if (set->ballSlot == 3) {
        // The featured slot takes the inbound pass unless there is none or he is the inbounder;
        // then the PG does.
        const int32_t receiver = a >= 0 && a < PLAY_PLAYERS && a != 3 ? a : 0;
        const SPOT via = Side(s, 300, w.at[receiver].z + 150);
        w.Move(0.0f, receiver, Side(s, 450, w.at[receiver].z - 120), PLAY_SPEED_SPRINT, &via);
        w.Move(0.25f, Other(3, receiver, -1), Side(-s, 350, 1000), PLAY_SPEED_RUN);
        w.Pass(0.75f, receiver);
        w.Move(0.25f, 3, Side(-s, 500, 1150), PLAY_SPEED_RUN);
        // With the ball already in the featured player's hands the play ends in a shot. Otherwise
        // it goes on to its type below, where the receiver now counts as the ball holder.
        if (p.type == PLAY_TYPE_QUICK_HIT || receiver == a) {
            w.Value("PLAY_SHOOT", 0.25f, receiver, 100);
            w.End();
            return w.text;
        }
    }
    switch (p.type) {
    case PLAY_TYPE_ISOLATION: {
        // The second call excludes the first player found, so two different players clear out to
        // the weak side.
        const int32_t c1 = Other(w.ball, a, -1), c2 = Other(w.ball, a, c1);
        w.Move(0.0f, c1, Side(-s, 700, 1320), PLAY_SPEED_JOG);
        w.Move(0.25f, c2, Side(-s, 650, 900), PLAY_SPEED_JOG);
        // If he already has the ball there is nobody to pass to him, so he isolates from where he
        // stands.
        if (a != w.ball) {
            const SPOT via = Side(s, 450, 1150);
            w.Move(0.0f, a, Side(s, 680, 860), PLAY_SPEED_RUN, &via);
            w.Pass(0.5f, a);
        }
        w.Value("PLAY_ISOLATE", 0.5f, a, 100);
        break;
    }
    case PLAY_TYPE_LOW_POST:
    case PLAY_TYPE_HIGH_POST: {
        const bool low = p.type == PLAY_TYPE_LOW_POST;
        const SPOT via = Side(s, 420, low ? 1050 : 1150);
        w.Move(0.0f, a, low ? Side(s, 210, 1180) : Side(s, 260, 900), PLAY_SPEED_RUN, &via);
        const int32_t wing = Other(w.ball, a, -1);
        w.Move(0.25f, wing, Side(s, 700, 900), PLAY_SPEED_JOG);
        if (a != w.ball) w.Pass(0.5f, a);
        // After the pass the ball holder is the featured slot, so the player who passed may now be
        // the one chosen to clear out.
        w.Move(0.25f, Other(w.ball, a, wing), Side(-s, 650, 1250), PLAY_SPEED_JOG);
        w.PostUp(0.0f, a);
        break;
    }
    case PLAY_TYPE_THREE:
    case PLAY_TYPE_SHOT: {
        const bool three = p.type == PLAY_TYPE_THREE;
        int32_t screener = Other(w.ball, a, -1);
        if (screener == a) screener = Other(w.ball, a, screener);
        const SPOT spot = three ? Side(s, 560, 1200) : Side(s, 300, 1100);
        // The screener has to reach his spot before the screen, because his path there starts from
        // where this move leaves him.
        w.Move(0.0f, screener, spot, PLAY_SPEED_JOG);
        const SPOT via = three ? Side(s, 450, 1280) : Side(s, 150, 1200);
        w.Screen("PLAY_SCREEN", 0.25f, a, three ? Side(s, 700, 1330) : Side(s, 260, 900), &via, screener,
                 Side(s, 520, 1180), "SCREEN_NONE", 45, "SCREEN_POINT");
        if (a != w.ball) w.Pass(0.5f, a);
        w.Value("PLAY_SHOOT", 0.25f, a, three ? 100 : 90);
        break;
    }
    case PLAY_TYPE_PICK_AND_ROLL:
    case PLAY_TYPE_PICK_AND_POP: {
        const bool roll = p.type == PLAY_TYPE_PICK_AND_ROLL;
        const int32_t handler = b >= 0 && b < PLAY_PLAYERS ? b : w.ball;
        // The steps below assume the handler has the ball; a handler who already holds it must not
        // pass to himself.
        if (handler != w.ball) w.Pass(0.0f, handler);
        const int32_t wing = Other(w.ball, a, handler);
        w.Move(0.0f, wing, Side(-s, 700, 1300), PLAY_SPEED_JOG);
        const SPOT via = Side(s, 150, w.at[handler].z + 120);
        // The screener's spot is worked out from the handler's place before Screen moves him.
        w.Screen("PLAY_PICK_AND_ROLL", 0.25f, handler, Side(-s, 200, 900), &via, a, Side(s, 120, w.at[handler].z + 60),
                 roll ? "SCREEN_ROLL" : "SCREEN_FADE", 45, "SCREEN_DEFENDER");
        // The handler may hit the screener: the branch after the handler's finish.
        const int32_t option = w.words;
        const int32_t branch = option + 4;
        w.Instr(Fmt("\t\tPlayStep_Instr(PLAY_PASS_OPTION, 0.250000, %s, %s, PLAY_NULL_PLAYER, %d),\n", kSlot[handler], kSlot[a], branch), 1);
        w.Value("PLAY_ISOLATE", 0.5f, handler, 100);
        // Closes the handler's own finish; the steps after it belong to the option, and the common
        // End below closes those.
        w.End();
        w.Value("PLAY_SPOT_UP", 0.0f, a, 150);
        w.Value("PLAY_SHOOT", 0.0f, a, 100);
        break;
    }
    case PLAY_TYPE_QUICK_HIT: {
        const SPOT via = Side(s, 300, 1150);
        w.Move(0.0f, a, Side(s, 500, 1000), PLAY_SPEED_SPRINT, &via);
        if (a != w.ball) w.Pass(0.25f, a);
        w.Value("PLAY_SHOOT", 0.0f, a, 100);
        break;
    }
    default: {
        // Motion: the ball swings round the perimeter while the others cut and refill.
        const SPOT ring[5] = {{0, 520}, {650, 880}, {700, 1320}, {-700, 1320}, {-650, 880}};
        // The length to aim for, in words: 58 for play 1, 30 to 46 for the others.
        const int32_t target = index == 1 ? 58 : 30 + index % 17;
        // A turn of the loop adds at most 7 words, a path through `via` plus a pass. With room 8
        // the last turn starts at target - 9 at the latest and ends by target - 2, leaving space
        // for the shot and the end.
        const int32_t room = index == 1 ? 13 : 8;
        int32_t k = 0;
        while (w.words < target - room) {
            // The offset runs from 1 to 4 over five slots, so the mover is not the ball holder.
            const int32_t mover = (w.ball + 1 + k % 4) % PLAY_PLAYERS;
            // Steps of 3 over five places, so five turns in a row use each place once.
            const SPOT to = ring[(k * 3 + index) % 5];
            if (k % 3 == 2) {
                const SPOT via{to.x / 2, 1150};
                w.Move(0.25f, mover, to, PLAY_SPEED_RUN, &via);
            } else {
                w.Move(k == 0 ? 0.0f : 0.5f, mover, to, PLAY_SPEED_JOG);
            }
            // On every second turn the ball goes to the player who has just moved, which also
            // shifts who moves next.
            if (k % 2 == 1) w.Pass(0.25f, mover);
            ++k;
        }
        if (index == 1) {
            // The motion keeps going: the set again, mirrored, until a better option turns up.
            while (w.words < target - 5) w.Value("PLAY_SPOT_UP", 0.0f, (w.ball + 2) % PLAY_PLAYERS, 100);
            // The filling above stops at 53 words; this move adds 4 and the repeat 1, which makes
            // exactly 58.
            w.Move(0.25f, (w.ball + 1) % PLAY_PLAYERS, ring[1], PLAY_SPEED_JOG);
            w.Instr("\t\tPlayStep_Instr(PLAY_REPEAT, 0.500000, PG, SG, SF, PF | PLAY_REPEAT_MIRROR_SET_FLAG),\n", 1);
            // The repeat closes this play, so it gets no PLAY_END.
            return w.text;
        }
        while (w.words < target - 4) w.Value("PLAY_SPOT_UP", 0.0f, (w.ball + 2) % PLAY_PLAYERS, 200);
        w.Value("PLAY_SHOOT", 0.5f, w.ball, 85);
        break;
    }
    }
    // The shared end for all types that leave the switch by a break.
    w.End();
    return w.text;
}

// Entries of list 0 as documented.
constexpr int32_t kListZero[] = {2, 3, 5, 8, 10, 14, 16, 18, 21, 22, 23, 29, 36, 37, 56, 68, 71, 77, 80, 83, 88, 89, 91};

}  // namespace

// The name at position i belongs to play i + 1. The order carries meaning: SetOf and the lists go
// by number, and the inbound plays start at 104. The array needs a name in each place, since a
// null one cannot be made into a string.
const char16_t* const PLAYS_SAMPLE_NAMES[PLAY_BUILTIN_ENTRIES - 1] = {
    u"Motion Clear Out", u"Baseline Curl", u"Double Cross", u"Double Cross 2", u"Screen Stepout", u"Flash Bang",
    u"PF Pick & Post", u"SG Wing Iso", u"PG Clearout", u"High Post Screen", u"Free SF", u"PG Double Lane",
    u"PG-C Pick & Roll", u"PG-C Baseline Roll", u"PG-C Baseline Pop", u"SG Backdoor", u"PF Screen Post",
    u"PF Decision", u"Wing Pick & Roll", u"SF-C Pick & Roll", u"PG-SF Pick & Roll", u"PG Postup", u"SG Wing Screen",
    u"PF Lone Wolf", u"Big Man Elbow", u"Draw & Kick", u"Screen Low", u"SF Pitch", u"PG-PF High Screen Roll",
    u"Post Diversion", u"PF Pop Clear", u"PG Dive & Curl", u"SF Popout", u"SF Post High", u"SF Triple Screen",
    u"Pick Then Post", u"SG-PF Two Man", u"Quick Hit SG", u"SG Free Wing", u"SF Post", u"PG-C Pick & Roll 2",
    u"PG-C Pick & Pop", u"SF Backdoor Cut", u"C Dive", u"SF Iso Wing", u"Razor Elbows", u"PG Choice",
    u"SG Pick & Pop", u"PG-PF Pick & Roll", u"Midtown Music", u"PF Post Option", u"Pick & Pop Mid",
    u"PG-C High Screen Roll", u"Guard Pick & Roll", u"Guard Pick & Fade", u"Pocket Forwards", u"PG Wing Iso",
    u"PF Baseline 3", u"Screen Drive & Dish", u"PF Low Post2", u"PF Poison", u"SG Top Arc", u"PG-C Pick & Roll 3",
    u"SF Weakside", u"Screen Motion", u"Free Wings", u"Double Screen PG", u"PG-PF Pick & Roll 2", u"SG Spotup",
    u"Hornet's Nest", u"PG Loop", u"C Cut Motion", u"SF 3PT Wing", u"PG Combo", u"Baseline Stack", u"SG Stagger",
    u"PF Curl & Create", u"Seabird C Backdoor", u"SF 3PT Wing 2", u"Triangle Post Option",
    u"PF High Iso", u"SG Post High", u"Guard Wave", u"C Low Block", u"C Playmaker", u"Ol Reliable", u"Wing Exchange",
    u"Complement SG 3", u"PF Low Post", u"SF Screen Iso", u"PG Corner 3", u"C Quick Post", u"C-SG Flash",
    u"3PT Reversal", u"SG Triangle Post", u"Zero In", u"SF Create", u"SG Corner 3", u"PF Double Screen",
    u"SG Corner Pick", u"Bigs Screen Roll", u"Bullish Backcourt", u"Baseline Screen", u"Inb C Postup",
    u"Inb High Screen Roll", u"Inb Corner Pocket", u"Inb Guard Curls", u"Inb PG Pitchout", u"Inb SF Decision",
    u"Inb SG Clearout", u"Inb Forward Getback", u"Inb Baseline Stack", u"Baseline QH 1", u"Baseline QH 2", u"Inb Screen Door",
    u"Inb Bigman Feed", u"Inb SF Create", u"Inb SG Iso", u"Inb Guard Motion", u"Inb Dual Wings",
    u"Inb Pass & Screen", u"Inb Quick Hit PG", u"Inb Quick Hit Inb", u"Inb Quick Hit SG", u"Inb Quick Hit Inb2",
};

// Writes the magic, the version and both counts, then the plays and the lists. Plays differ in
// length, so each gives its word count ahead of its words and a reader must walk them in order;
// lists have a fixed size.
std::vector<uint8_t> Plays_Write(const std::vector<PLAYS_PLAY>& plays, const std::vector<PLAYS_LIST>& lists)
{
    std::vector<uint8_t> out;
    Put(&out, PLAYBOOK_MAGIC);
    Put(&out, PLAYBOOK_VERSION);
    Put(&out, static_cast<uint32_t>(plays.size()));
    Put(&out, static_cast<uint32_t>(lists.size()));
    for (const PLAYS_PLAY& p : plays) {
        PutName(&out, p.name);
        Put(&out, p.set);
        // A negative slot keeps its 32-bit pattern, so -1 would be written as ff ff ff ff.
        Put(&out, static_cast<uint32_t>(p.slotA));
        Put(&out, static_cast<uint32_t>(p.slotB));
        Put(&out, static_cast<uint32_t>(p.type));
        Put(&out, static_cast<uint32_t>(p.defenceRequirement));
        Put(&out, static_cast<uint32_t>(p.words.size()));
        for (uint32_t w : p.words) Put(&out, w);
    }
    for (const PLAYS_LIST& l : lists) {
        PutName(&out, l.name);
        // Short lists are padded with zeros, and entries past PLAY_LIST_ENTRIES are not written.
        for (int32_t i = 0; i < PLAY_LIST_ENTRIES; ++i) Put(&out, i < static_cast<int32_t>(l.plays.size()) ? l.plays[i] : 0u);
        Put(&out, 0);
    }
    return out;
}

// Finds each "PlayStep_" entry and appends one word for it; text between entries is passed over.
// On failure the words read so far stay in `words`, and `error`, which may be null, gets the
// reason with the entry's text.
bool Plays_ParseText(const std::string& text, std::vector<uint32_t>* words, std::string* error)
{
    static const std::string kInstr = "PlayStep_Instr(", kData = "PlayStep_PackData(", kPoint = "PlayStep_PackPoint(";
    size_t at = 0;
    for (;;) {
        const size_t i = text.find("PlayStep_", at);
        if (i == std::string::npos) return true;
        // The first closing bracket ends the entry, so arguments cannot contain brackets of their
        // own.
        const size_t close = text.find(')', i);
        auto fail = [&](const char* why) {
            if (error != nullptr) *error = std::string(why) + ": " + text.substr(i, close == std::string::npos ? 40 : close - i + 1);
            return false;
        };
        if (close == std::string::npos) return fail("an entry without its end");
        size_t open = 0;
        int32_t kind = 0;
        if (text.compare(i, kInstr.size(), kInstr) == 0) {
            open = i + kInstr.size();
            kind = 0;
        } else if (text.compare(i, kData.size(), kData) == 0) {
            open = i + kData.size();
            kind = 1;
        } else if (text.compare(i, kPoint.size(), kPoint) == 0) {
            open = i + kPoint.size();
            kind = 2;
        } else {
            return fail("an unknown entry");
        }
        const std::vector<std::string> args = Split(text.substr(open, close - open));
        uint32_t w = 0;
        if (kind == 0) {
            if (!Instruction(args, &w)) return fail("an instruction it cannot read");
        } else if (kind == 1) {
            int32_t v = 0;
            // One argument is a plain number, used as a segment count; a screen word has three.
            if (args.size() == 1) {
                if (!Value(args[0], &v)) return fail("a count it cannot read");
                w = static_cast<uint32_t>(v);
            } else {
                int32_t after = 0, target = 0;
                // A wrong number of arguments gives npos as a missing "/2" does, so one test
                // refuses both.
                const size_t slash = args.size() == 3 ? args[1].find("/2") : std::string::npos;
                if (slash == std::string::npos || !ScreenAfter(args[0], &after) || !ScreenTarget(args[2], &target) ||
                    !Value(args[1].substr(0, slash), &v))
                    return fail("a screen word it cannot read");
                w = PlayScreen_Pack(target, v / 2, after);
            }
        } else {
            int32_t x = 0, z = 0, speed = 0;
            // The speed is optional: control points leave it out and are packed with 0.
            if (args.size() < 2 || args.size() > 3 || !Value(args[0], &x) || !Value(args[1], &z) || (args.size() == 3 && !Value(args[2], &speed)))
                return fail("a point it cannot read");
            w = PlayPoint_Pack(x, z, speed);
        }
        words->push_back(w);
        at = close + 1;
    }
}

// Builds all the plays to get one, because the slots and types are adjusted there; a number
// outside 1 to PLAY_BUILTIN_ENTRIES - 1 gives an empty string.
std::string Plays_SampleText(int32_t index)
{
    if (index < 1 || index >= PLAY_BUILTIN_ENTRIES) return std::string();
    const std::vector<PLAYS_PLAY> plays = Plays_SamplePlays();
    return AuthorPlay(index, plays[static_cast<size_t>(index - 1)]);
}

// The first pass settles type, set and slots for each play and the second writes and packs the
// steps, since AuthorPlay depends on those choices being final.
std::vector<PLAYS_PLAY> Plays_SamplePlays()
{
    std::vector<PLAYS_PLAY> plays;
    for (int32_t i = 1; i < PLAY_BUILTIN_ENTRIES; ++i) {
        PLAYS_PLAY p;
        p.name = PLAYS_SAMPLE_NAMES[i - 1];
        p.type = TypeOf(i, p.name);
        p.set = PlayRef_Make(PLAY_SOURCE_BUILTIN, SetOf(i, p.name));
        FeaturedOf(p.type, p.name, &p.slotA, &p.slotB);
        if (i == 13) {
            p.slotA = 4;
            p.slotB = 0;
        }
        if (i >= 113 && i <= 114) {
            p.type = PLAY_TYPE_QUICK_HIT;
            p.slotA = 2;
        }
        // Must come after the overrides above, which may change the slot it tests.
        if (p.slotA == 3 && PlayRef_GetIndex(p.set) >= PLAY_FIRST_INBOUND_SET) p.slotA = 2;  // the inbounder is slot 3
        plays.push_back(p);
    }
    for (int32_t i = 1; i < PLAY_BUILTIN_ENTRIES; ++i) {
        PLAYS_PLAY& p = plays[static_cast<size_t>(i - 1)];
        const bool ok = Plays_ParseText(AuthorPlay(i, p), &p.words);
        if (!ok) std::abort();  // the author writes only what the reader reads
    }
    return plays;
}

std::vector<PLAYS_LIST> Plays_SampleLists()
{
    std::vector<PLAYS_LIST> lists;
    for (int32_t k = 0; k < PLAY_LIST_COUNT; ++k) {
        PLAYS_LIST l;
        char name[32];
        std::snprintf(name, sizeof name, "Playbook %d", k + 1);
        for (const char* c = name; *c != '\0'; ++c) l.name.push_back(static_cast<char16_t>(*c));
        if (k == 0) {
            for (int32_t p : kListZero) l.plays.push_back(PlayRef_Make(0, p));
        } else {
            // 17 to 33 half-court plays, ascending, spread over 1-103 by a fixed stride.
            const int32_t count = 17 + (k * 7) % 17;
            // Seeded from the list's number alone, so a list has the same plays on each run. List
            // 1 takes 17 + 7 = 24 of them.
            uint32_t seed = 0x9e3779b9u * static_cast<uint32_t>(k);
            // One more than the 103 plays, so a play's number is its index and 0 stays unused.
            std::vector<bool> taken(104, false);
            int32_t have = 0;
            while (have < count) {
                seed = seed * 1664525u + 1013904223u;
                // Drops the low 8 bits, which repeat quickly in a generator of this kind that
                // wraps at a power of two, and maps the rest to 1 to 103.
                const int32_t p = 1 + static_cast<int32_t>((seed >> 8) % 103u);
                // A play drawn twice is not counted again. At most 33 of 103 are wanted, so free
                // plays remain until the loop ends.
                if (!taken[static_cast<size_t>(p)]) {
                    taken[static_cast<size_t>(p)] = true;
                    ++have;
                }
            }
            for (int32_t p = 1; p <= 103; ++p)
                if (taken[static_cast<size_t>(p)]) l.plays.push_back(PlayRef_Make(0, p));
        }
        lists.push_back(l);
    }
    return lists;
}

std::vector<uint8_t> Plays_SampleFile() { return Plays_Write(Plays_SamplePlays(), Plays_SampleLists()); }
