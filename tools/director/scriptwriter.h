// Writer of director scripts: an assembler of rules, decision programs, expressions and
// instruction streams into one script block in the stored form the director loads (header,
// function table, texts, the event table of 238 lists, rules and byte code, every reference
// self-relative: stored v = target - field + 1), and of the archive that holds it.
//
// Rules are written per event type. AddRule builds the usual program: node 0 hands each
// conditional rule's slot to a chain of condition nodes (one comparison each) whose last fires
// it; a rule without conditions is fired by node 0. Tests that need other programs give their
// nodes as records or raw bytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/hash.h"
#include "tools/archive/archive.h"

constexpr NAME_HASH DIRSCRIPT_RESOURCE_TYPE = 0xED586383u;
constexpr NAME_HASH DIRSCRIPT_BLOCK = 0xBB05A9C1u;

// Argument bytes of an instruction, in stream order (big-endian).
struct DIRSCRIPT_ARGS {
    std::vector<uint8_t> bytes;
    DIRSCRIPT_ARGS& Byte(uint32_t v);
    DIRSCRIPT_ARGS& Word(uint32_t v);
    DIRSCRIPT_ARGS& Long(int32_t v);
    DIRSCRIPT_ARGS& Real(float v);
    DIRSCRIPT_ARGS& Text(uint32_t index) { return Word(index); }
};

struct DIRSCRIPT_INSTRUCTION {
    uint16_t id;  // director function id
    std::vector<uint8_t> args;
};

struct DIRSCRIPT_RULE {
    uint8_t priority = 0;
    uint8_t rank = 0;
    int16_t repeat = 0;
    uint32_t groups = 0;
    std::vector<DIRSCRIPT_INSTRUCTION> instructions;  // the end byte is added
    bool raw = false;                                 // use rawStream as the whole stream instead
    std::vector<uint8_t> rawStream;
};

enum DIRSCRIPT_OP : uint8_t { DIRSCRIPT_LESS, DIRSCRIPT_LESS_EQUAL, DIRSCRIPT_EQUAL, DIRSCRIPT_GREATER_EQUAL, DIRSCRIPT_GREATER, DIRSCRIPT_NOT_EQUAL };

// One record of a node's program, encoded when the list's node and slot counts are known.
struct DIRSCRIPT_RECORD {
    enum KIND : uint8_t { COMPARE, FIRE, HAND_OVER, END, RAW } kind = END;
    DIRSCRIPT_OP op = DIRSCRIPT_EQUAL;
    float threshold = 0.0f;
    uint32_t slot = 0;       // fire and hand-over: one slot, or `count` slots from it
    uint32_t count = 1;
    uint32_t target = 0;     // hand-over
    int32_t chance = -1;     // fire: 0 to 255, -1 none
    bool more = false;       // another record follows in the node
    std::vector<uint8_t> bytes;  // RAW
};

struct DIRSCRIPT_NODE {
    uint16_t expression = 0;  // node 0 evaluates nothing
    std::vector<DIRSCRIPT_RECORD> records;
};

struct DIRSCRIPT_CONDITION {
    uint16_t expression;
    DIRSCRIPT_OP op;
    float threshold;
};

struct DIRSCRIPT_LIST {
    std::vector<DIRSCRIPT_RULE> rules;
    std::vector<DIRSCRIPT_NODE> nodes;   // node 0 first
    std::vector<uint16_t> owners;        // initial owner of each slot
    std::vector<uint16_t> extraSlots;    // rule of each slot from rules.size() on
    std::vector<uint16_t> live = {0};    // the nodes live at the start
};

struct DIRSCRIPT {
    uint32_t id = 0;
    uint32_t functionLimit = 0;          // indexes below it take two bytes
    int32_t stackDepth = -1;             // -1: what the expressions need
    std::vector<uint16_t> functions;     // function table by index; ids the rules use are added
    std::vector<std::u16string> texts;
    std::vector<std::vector<uint8_t>> expressions;
    std::map<uint32_t, DIRSCRIPT_LIST> lists;  // by event type
};

// Where the writer put things (byte offsets in the block), so tests can reach single fields.
struct DIRSCRIPT_LAYOUT {
    uint32_t eventTable = 0;
    uint32_t functionTable = 0;
    uint32_t textTable = 0;
    std::map<uint32_t, uint32_t> lists;                 // by event type
    std::map<uint32_t, std::vector<uint32_t>> rules;    // by event type, in rule order
    std::map<uint32_t, uint32_t> programs;              // by event type
    std::vector<uint32_t> expressions;
};

// An expression from reverse Polish text: integers -128 to 127 (a byte), other numbers (a
// float), "g<id>" a global, "c<column>" a column, "a<n>" the argument byte, and the operators
// + - * / pct neg mod. The end byte is added. Empty when a token is unknown.
std::vector<uint8_t> DirScript_Expression(const std::string& text);
uint16_t DirScript_AddExpression(DIRSCRIPT* script, const std::string& text);
uint16_t DirScript_AddText(DIRSCRIPT* script, const std::u16string& text);
// A rule of the event type that fires when every condition holds, with chance 0 to 255 (-1
// always) drawn when it fires. Returns the rule's index in its list.
uint32_t DirScript_AddRule(DIRSCRIPT* script, uint32_t type, const DIRSCRIPT_RULE& rule,
                           const std::vector<DIRSCRIPT_CONDITION>& conditions = {}, int32_t chance = -1);
// A rule running the instructions in the groups of the mask.
DIRSCRIPT_RULE DirScript_Rule(uint8_t priority, uint8_t rank, int16_t repeat, uint32_t groups,
                              std::vector<DIRSCRIPT_INSTRUCTION> instructions);
// Instructions of the director's own functions.
DIRSCRIPT_INSTRUCTION DirScript_Wait(float seconds);
DIRSCRIPT_INSTRUCTION DirScript_RandomWait(float middle, float width);
DIRSCRIPT_INSTRUCTION DirScript_OnComplete(uint32_t type);
DIRSCRIPT_INSTRUCTION DirScript_OnAbort(uint32_t type);
DIRSCRIPT_INSTRUCTION DirScript_Note(uint32_t text);

// The script block; empty with *error set when it cannot be written (an index the limit cannot
// encode, a bad expression).
std::vector<uint8_t> DirScript_Write(const DIRSCRIPT& script, DIRSCRIPT_LAYOUT* layout = nullptr, std::string* error = nullptr);
// A static archive holding the scripts, each a director-script resource named by its hash.
std::vector<uint8_t> DirScript_WriteArchive(const std::vector<std::pair<NAME_HASH, std::vector<uint8_t>>>& scripts);

// ---- The sample game folder's "Director.iff" ----
inline constexpr const char* DIRSCRIPT_SAMPLE_FILE = "Director.iff";
inline constexpr uint32_t DIRSCRIPT_SAMPLE_ID = 0x42524F41u;  // the broadcast script's repeat-store key
inline constexpr const char* DIRSCRIPT_SAMPLE_NAME = "broadcast";
// Director event types the sample script handles, and the events its sequences post.
enum : uint32_t {
    DIRSCRIPT_EVENT_BREAK = 61,        // a break in play
    DIRSCRIPT_EVENT_SHOT = 126,        // a shot sequence
    DIRSCRIPT_EVENT_RESTART = 150,     // the game starts again
    DIRSCRIPT_EVENT_TIPOFF = 192,      // the intro is over, the tip-off comes
    DIRSCRIPT_EVENT_TIPOFF_DONE = 195, // the tip-off look has ended (posted by its sequence)
    DIRSCRIPT_EVENT_TIMEOUT = 224,
    DIRSCRIPT_EVENT_FREE_THROW = 130,  // the free-throw set-up
    DIRSCRIPT_EVENT_SHOT_TIMER = 230,  // a camera shot timer fired
    DIRSCRIPT_EVENT_BASKET = 2,        // a made basket (the game event's own type)
    DIRSCRIPT_EVENT_MISS = 3,          // a missed shot
    DIRSCRIPT_EVENT_ANKLE_BREAKER_END = 87,  // an ankle-breaker move's result
    DIRSCRIPT_EVENT_BLOCK = 6,         // a shot touched and missed
    DIRSCRIPT_EVENT_WHISTLE = 9,
    DIRSCRIPT_EVENT_QUIET = 54,        // the chatter channel has been quiet
    DIRSCRIPT_EVENT_SECOND_FREE_THROW = 21,  // the game event of a sequence's second throw
    DIRSCRIPT_EVENT_SUBSTITUTIONS = 16,      // the game event closing a team's substitutions
    DIRSCRIPT_EVENT_CAMERA_SITUATION = 175,  // the camera situation changed (the first comes at the game's start)
    DIRSCRIPT_EVENT_INTRO = 220,             // the presentation sequences' state changes
    DIRSCRIPT_EVENT_HALFTIME = 221,
    DIRSCRIPT_EVENT_GAME_END = 222,
    DIRSCRIPT_EVENT_SCORE_CALL = 133,        // the commentary's reaction to a made basket
    DIRSCRIPT_EVENT_CATCH = 30,              // a player gains the ball (the game event's own type)
    DIRSCRIPT_EVENT_BALL_APEX = 114,         // the ball in live play passes the top of its arc
    DIRSCRIPT_EVENT_RESUME = 168,            // play resumes after a held break or timeout
};
// The arena's screen and effects: the jumbotron's movie on and off, and a counted play of a
// "tfx_" effect (name, loops, delay, speed).
enum : uint16_t {
    DIRSCRIPT_FN_JUMBOTRON_ON = 2,
    DIRSCRIPT_FN_JUMBOTRON_OFF = 3,
    DIRSCRIPT_FN_EFFECT_PLAY = 452,
};
inline constexpr const char16_t* DIRSCRIPT_FINAL_EFFECT = u"tfx_flameblastburst";
// The presentation sequences' director functions (one byte: the state), the game timer function
// that sets a timer to 1, and the timer the sample uses to show its intro once a game (a timer
// that does not run and that every game start clears).
enum : uint16_t {
    DIRSCRIPT_FN_TIMER_SET_ONE = 49,
    DIRSCRIPT_FN_INTRO_STATE = 320,
    DIRSCRIPT_FN_HALFTIME_STATE = 321,
    DIRSCRIPT_FN_GAME_END_STATE = 322,
    // The game analysis: its run, the five best a side, the comparison panel's set (one byte).
    DIRSCRIPT_FN_ANALYSIS_RUN = 65,
    DIRSCRIPT_FN_ANALYSIS_RANK_TEAMS = 66,
    DIRSCRIPT_FN_ANALYSIS_COMPARISON = 67,
};
inline constexpr uint8_t DIRSCRIPT_HALFTIME_COMPARISON = 0;
inline constexpr uint32_t DIRSCRIPT_TIMER_INTRO_SHOWN = 90;
// The game timer function that adds to a timer (timer, amount), and the two counters the sample
// keeps with it: the game's catches and the arcs of its ball in live play (timers that do not run
// and that every game start clears).
inline constexpr uint16_t DIRSCRIPT_FN_TIMER_ADD = 46;
inline constexpr uint32_t DIRSCRIPT_TIMER_CATCHES = 85;
inline constexpr uint32_t DIRSCRIPT_TIMER_BALL_APEXES = 86;
// The announcers' director functions the sample script calls, and the lines it says.
enum : uint16_t {
    DIRSCRIPT_FN_CHATTER_SAY_LINE = 294,  // line
    DIRSCRIPT_FN_PBP_SAY_LINE = 303,      // line, type
    DIRSCRIPT_FN_PBP_SAY_LAST_NAME = 307, // subject, type
    // The broadcast commentary's.
    DIRSCRIPT_FN_COMMENTARY_SCORE_LINE = 252,  // line
    DIRSCRIPT_FN_COMMENTARY_SAY_NAME = 253,    // subject, name kind, team index, list
    DIRSCRIPT_FN_COMMENTARY_OPEN = 270,
    DIRSCRIPT_FN_COMMENTARY_CLOSE = 273,
    DIRSCRIPT_FN_COMMENTARY_STAR_LINE = 281,
};
enum : uint32_t {
    DIRSCRIPT_LINE_SCORES = 3001,
    DIRSCRIPT_LINE_BLOCK = 3002,
    DIRSCRIPT_LINE_FOUL = 3003,
    DIRSCRIPT_LINE_CHATTER = 3010,
    DIRSCRIPT_LINE_SCORE_CALL = 15001,  // the commentary's score line; the scorer's name comes with it
};
// Camera commands the sample's broadcast rules call, and the shot they run.
enum : uint16_t {
    DIRSCRIPT_FN_START_SHOT = 325,
    DIRSCRIPT_FN_END_SHOTS = 326,
    DIRSCRIPT_FN_BEGIN_STAGING = 329,
    DIRSCRIPT_FN_CUT_NOW = 330,
    DIRSCRIPT_FN_START_TIMER_ONCE = 340,
    DIRSCRIPT_FN_FOCUS_ON = 349,
    DIRSCRIPT_FN_USE_BEST_POSITION = 386,
    DIRSCRIPT_FN_LENS_WIDTH = 399,
    DIRSCRIPT_FN_START_REPLAY = 440,  // count, wait
    DIRSCRIPT_FN_PLAY_PACKAGE = 166,  // rule
    DIRSCRIPT_FN_COACH_PROMPT = 203,  // the coaching panel for the users' sides
};
// The overlay scene request the intro builds: begin, its descriptor and subjects, show.
enum : uint16_t {
    DIRSCRIPT_FN_OVERLAY_LIFETIME = 198,  // seconds
    DIRSCRIPT_FN_OVERLAY_DESC = 201,      // descriptor
    DIRSCRIPT_FN_OVERLAY_SUBJECT = 204,   // subject code
    DIRSCRIPT_FN_OVERLAY_BEGIN = 229,
    DIRSCRIPT_FN_OVERLAY_SHOW = 232,
};
// The intro's looks: the two starting line-ups on one card (the away side first), then the two
// first court slots face to face, each held its seconds on screen (the overlay request's subject codes:
// 135 and 136 the home and away teams, 32 and 33 the away and home sides' first on the court).
enum : uint8_t {
    DIRSCRIPT_OVERLAY_STARTING_LINEUP = 6,
    DIRSCRIPT_OVERLAY_MATCHUP = 7,
    DIRSCRIPT_SUBJECT_HOME_TEAM = 135,
    DIRSCRIPT_SUBJECT_AWAY_TEAM = 136,
    DIRSCRIPT_SUBJECT_AWAY_FIRST_ON_COURT = 32,
    DIRSCRIPT_SUBJECT_HOME_FIRST_ON_COURT = 33,
};
inline constexpr float DIRSCRIPT_WARMUP_SECONDS = 3.0f;
inline constexpr float DIRSCRIPT_LINEUP_SECONDS = 6.0f;
inline constexpr float DIRSCRIPT_MATCHUP_SECONDS = 3.0f;
inline constexpr float DIRSCRIPT_TIPOFF_LOOK_SECONDS = 2.0f;
// The highlight package the sample plays at halftime: the game's top plays, mixed.
inline constexpr uint8_t DIRSCRIPT_PACKAGE_TOP_PLAYS = 3;
inline constexpr uint32_t DIRSCRIPT_SHOT_FREE_THROW = 20;
// A timeout is filmed close on the huddle: the coach of the side the ball goes to after it (the
// camera subject of the restart's side), else the offence's; framed this wide, held this long.
inline constexpr uint32_t DIRSCRIPT_SHOT_TIMEOUT = 21;
inline constexpr uint16_t DIRSCRIPT_FN_FOCUS_ON_TWO = 350;
inline constexpr uint8_t DIRSCRIPT_SUBJECT_RESTART_SIDE_COACH = 22;
inline constexpr uint8_t DIRSCRIPT_SUBJECT_OFFENCE_COACH = 16;
inline constexpr float DIRSCRIPT_TIMEOUT_WIDTH = 350.0f;
inline constexpr float DIRSCRIPT_TIMEOUT_SECONDS = 3.5f;
// Groups the sample sequences raise (0 to 23).
enum : uint32_t {
    DIRSCRIPT_GROUP_PRESENTATION = 3,
    DIRSCRIPT_GROUP_REPLAY = 4,
    DIRSCRIPT_GROUP_SPEECH = 8,
    DIRSCRIPT_GROUP_WHISTLE = 11,
    // The looks at a shot's outcome: a made two, a made three, a miss that met the rim or board,
    // and a shot taken with 12 s or less on a running shot clock.
    DIRSCRIPT_GROUP_MADE_TWO = 12,
    DIRSCRIPT_GROUP_MADE_THREE = 13,
    DIRSCRIPT_GROUP_MISS_OFF_RIM = 14,
    DIRSCRIPT_GROUP_LATE_CLOCK = 15,
    DIRSCRIPT_GROUP_BROKEN_ANKLES = 16,  // an ankle breaker of the crossover class (code 2) ended
    DIRSCRIPT_GROUP_FOUL_TROUBLE = 17,   // the whistled player is in foul trouble
    DIRSCRIPT_GROUP_BASKET_REPLAY = 19,  // the director replays a made basket
    DIRSCRIPT_GROUP_HOT_HAND = 18,       // a scorer's third make or more since his last miss
    DIRSCRIPT_GROUP_SECOND_THROW = 20,   // a made second throw of a two-shot award gets its word
    DIRSCRIPT_GROUP_FIRST_ENTRY = 21,    // a batch whose notable change is a first entry of the game
    DIRSCRIPT_GROUP_SCORING_BURST = 22,  // a scorer's points of the last two minutes reach the burst
    DIRSCRIPT_GROUP_SCORING_RUN = 23,    // the scoring team's notable run reaches ten
    DIRSCRIPT_GROUP_LEAD_TAKEN = 5,      // the scoring team now leads by one to three
    DIRSCRIPT_GROUP_HOT_TEAM = 6,        // the scoring team's makes since its last miss reach five
    DIRSCRIPT_GROUP_RUN_STOPPER = 7,     // a timeout against the other team's unanswered run
    DIRSCRIPT_GROUP_BIG_LAST_GAME = 9,   // at the tip-off, a starter coming off a big game
};
// The tip-off's look at the home side's first court slot: his last game's points and his points
// per game this season.
inline constexpr const char* DIRSCRIPT_EXPRESSION_LAST_GAME_POINTS = "g0 c2 c1 c7 c11 c4 c0 c13";
inline constexpr const char* DIRSCRIPT_EXPRESSION_SEASON_POINTS_PER_GAME = "g0 c2 c1 c7 c11 c1 c0 a0 c0";
inline constexpr float DIRSCRIPT_BIG_GAME_POINTS = 10.0f;
inline constexpr float DIRSCRIPT_BURST_POINTS = 6.0f;
inline constexpr float DIRSCRIPT_RUN_POINTS = 10.0f;
inline constexpr float DIRSCRIPT_HOT_TEAM_MAKES = 5.0f;
inline constexpr float DIRSCRIPT_RUN_STOPPER_POINTS = 6.0f;
inline constexpr float DIRSCRIPT_LATE_CLOCK_SECONDS = 12.0f;
// A field goal with this much or less left in its period beats the buzzer (a highlight replayed).
inline constexpr float DIRSCRIPT_BUZZER_SECONDS = 2.0f;
// A break this far into the second half (two 12-minute periods less two minutes) is late.
inline constexpr float DIRSCRIPT_LATE_GAME_SECONDS = 1320.0f;
// A basket there that puts the scorers ahead (from level or behind) is replayed.
// A look of the broadcast at one game fact: the event it follows, its note and the expression
// that reads the fact, the note made when the fact is at least `least`.
struct DIRSCRIPT_FACT {
    uint32_t type;
    const char16_t* text;
    const char* expression;
    float least;
};
const std::vector<DIRSCRIPT_FACT>& DirScript_SampleFacts();
DIRSCRIPT DirScript_SampleScript();
std::vector<uint8_t> DirScript_SampleArchive();
