// Static text ids of the franchise's draft, lottery, scouting, role, automation, development,
// training, goal, camp and off-season screens (the text tables hold the wording).
#pragma once

#include <cstdint>

enum : uint32_t {
    // The draft.
    DRAFT_TEXT_CLOCK = 0x5B2D0001u,               // minutes, seconds
    DRAFT_TEXT_ON_CLOCK = 0x5B2D0003u,            // team name
    DRAFT_TEXT_CLOCK_WARNING = 0x5B2D0005u,
    DRAFT_TEXT_TIME_UP = 0x5B2D0007u,
    DRAFT_TEXT_COMPUTER_PICKING = 0x5B2D0009u,
    DRAFT_TEXT_COMPLETE = 0x5B2D000Bu,
    DRAFT_TEXT_ASK_COMPUTER_FINISH = 0x5B2D000Du,
    DRAFT_TEXT_ASK_PICK = 0x5B2D000Fu,            // player name, team name
    DRAFT_TEXT_PICK = 0x5B2D0011u,                // round, pick, team name
    DRAFT_TEXT_UNDRAFTED = 0x5B2D0013u,
    // The lottery.
    LOTTERY_TEXT_ODDS_ROW = 0x5B2D0021u,          // number, team name, per cent
    LOTTERY_TEXT_COUNTDOWN_ROW = 0x5B2D0023u,     // number, team name
    LOTTERY_TEXT_RESULT_ROW = 0x5B2D0025u,        // number, team name
    // The reward camps and the goals.
    CAMP_TEXT_TITLE_FIRST = 0x5B2D0101u,          // + 2 x camp
    CAMP_TEXT_NAME_FIRST = 0x5B2D0141u,           // + 2 x camp
    CAMP_TEXT_VALUE_LABEL = 0x5B2D0181u,
    CAMP_TEXT_NOT_ENOUGH_POINTS = 0x5B2D0183u,
    CAMP_TEXT_ALREADY_ATTENDED = 0x5B2D0185u,     // player name
    CAMP_TEXT_ASK_PLAYER = 0x5B2D0187u,           // player name, camp name
    CAMP_TEXT_ASK_TEAM = 0x5B2D0189u,             // camp name
    CAMP_TEXT_COMPUTER_TEAM = 0x5B2D018Bu,        // camp name, team name
    CAMP_TEXT_COMPUTER_PLAYER = 0x5B2D018Du,      // camp name, player name, team name
    CAMP_TEXT_COMPUTER_DONE = 0x5B2D018Fu,
    GOAL_TEXT_PROGRESS = 0x5B2D01A1u,             // points earned, points the goal is worth
    GOAL_TEXT_STATE_FIRST = 0x5B2D01A3u,          // + 2 x state 0..4
    GOAL_TEXT_STATE_UNKNOWN = 0x5B2D01ADu,
    GOAL_TEXT_CAMP_HINT = 0x5B2D01AFu,
    GOAL_TEXT_INFO = 0x5B2D01B1u,
    // The off-season tasks.
    OFFSEASON_TEXT_TITLE = 0x5B2D0201u,
    OFFSEASON_TEXT_DAYS_TITLE = 0x5B2D0203u,      // days left
    OFFSEASON_TEXT_TEAM_HINT = 0x5B2D0205u,
    OFFSEASON_TEXT_ASK_RUN_BEFORE = 0x5B2D0207u,  // task name
    OFFSEASON_TEXT_DUTY = 0x5B2D0209u,            // the computer handles the task
    OFFSEASON_TEXT_NO_HEAD_COACH = 0x5B2D020Bu,
    OFFSEASON_TEXT_NONE = 0x5B2D020Du,
    OFFSEASON_TEXT_LOTTERY_PLACE = 0x5B2D020Fu,   // place, team the pick came from
    OFFSEASON_TEXT_PERCENT = 0x5B2D0211u,         // per cent
    OFFSEASON_TEXT_NOT_IN_LOTTERY = 0x5B2D0213u,
    OFFSEASON_TEXT_PICK = 0x5B2D0215u,            // round, pick
    OFFSEASON_TEXT_SALARY_CAP = 0x5B2D0217u,
    OFFSEASON_TEXT_CAP_ROOM = 0x5B2D0219u,
    OFFSEASON_TEXT_TAX_ROOM = 0x5B2D021Bu,
    OFFSEASON_TEXT_FREE_AGENCY_OPEN = 0x5B2D021Du,
    OFFSEASON_TEXT_FREE_AGENCY_OVER = 0x5B2D021Fu,
    OFFSEASON_TEXT_CAMP_POINTS = 0x5B2D0229u,
    OFFSEASON_TEXT_NUMBER = 0x5B2D022Bu,          // a number
    OFFSEASON_TEXT_CAMP_ATTENDED = 0x5B2D022Du,
    OFFSEASON_TEXT_CURRENT_FIRST = 0x5B2D0241u,   // + 2 x task 0..8
    OFFSEASON_TEXT_LINE_FIRST = 0x5B2D0261u,      // + 2 x (2 x task + line 0..1)
    // The retirements.
    RETIRE_TEXT_PLAYERS = 0x5B2D0221u,
    RETIRE_TEXT_COACHES = 0x5B2D0223u,
    RETIRE_TEXT_NO_TEAM = 0x5B2D0225u,
    RETIRE_TEXT_NUMBER = 0x5B2D0227u,             // years or age
    // The roles.
    ROLES_TEXT_INCOMPLETE = 0x5B2D0301u,          // team name
    ROLES_TEXT_ASK_DONE = 0x5B2D0303u,
    ROLES_TEXT_ASK_DONE_TEAMS = 0x5B2D0305u,
    ROLES_TEXT_ASK_LINEUP = 0x5B2D0307u,
    ROLES_TEXT_ASK_LINEUP_TEAM = 0x5B2D0309u,     // team name
    ROLES_TEXT_CHANGES_LEFT = 0x5B2D030Bu,        // role changes left
    ROLES_TEXT_FIRST_VISIT = 0x5B2D030Du,
    ROLES_TEXT_HELP = 0x5B2D030Fu,
    ROLES_TEXT_TITLE = 0x5B2D0311u,               // player name
    ROLES_TEXT_HAPPIER = 0x5B2D0313u,             // player name
    ROLES_TEXT_LESS_HAPPY = 0x5B2D0315u,          // player name
    ROLES_TEXT_UNCHANGED = 0x5B2D0317u,           // player name
    ROLES_TEXT_CONFIRM_PROMPT = 0x5B2D0319u,
    ROLES_TEXT_HINT_PREVIEW = 0x5B2D031Bu,
    ROLES_TEXT_HINT_APPLY = 0x5B2D031Du,
    ROLES_TEXT_COUNT_FIRST = 0x5B2D031Fu,         // + 2 x category 0..2: count, minimum
    TEAM_NEEDS_TEXT_LINE = 0x5B2D0325u,           // count, need
    ROLES_TEXT_SELECTED_NAME = 0x5B2D0327u,       // player name: the selected row's own line
    // The team training.
    TRAINING_TEXT_CHOOSE_TYPE = 0x5B2D0401u,
    TRAINING_TEXT_NO_TRAINING = 0x5B2D0403u,
    TRAINING_TEXT_ELIMINATED = 0x5B2D0405u,
    TRAINING_TEXT_ASK_DELETE = 0x5B2D0407u,
    TRAINING_TEXT_HELP = 0x5B2D0409u,
    TRAINING_TEXT_TYPE_FIRST = 0x5B2D0411u,       // + 2 x practice type 0..8
    TRAINING_TEXT_INTENSITY_FIRST = 0x5B2D0431u,  // + 2 x intensity 0..3
    TRAINING_TEXT_WHOLE_TEAM = 0x5B2D0439u,
    TRAINING_TEXT_EFFECT = 0x5B2D043Bu,           // rating name, boost
    TRAINING_TEXT_EFFECTS_HEADER = 0x5B2D043Du,
    TRAINING_TEXT_DAY = 0x5B2D043Fu,              // day of the month
    // The scouting screens.
    SCOUTING_TEXT_ALREADY_SCOUTED = 0x5B2D0501u,  // player name
    SCOUTING_TEXT_ASK_SCOUT = 0x5B2D0503u,        // player name
    SCOUTING_TEXT_NO_POINTS = 0x5B2D0505u,
    SCOUTING_TEXT_POINTS = 0x5B2D0507u,           // points left
    SCOUTING_TEXT_HELP = 0x5B2D0509u,
    SCOUTING_TEXT_POINTS_LABEL = 0x5B2D050Bu,
    SCOUTING_TEXT_POINTS_NUMBER = 0x5B2D050Du,    // points left
    // The scouts' screen.
    SCOUT_TEXT_LABEL_SKILL = 0x5B2D0581u,
    SCOUT_TEXT_LABEL_STATUS = 0x5B2D0583u,
    SCOUT_TEXT_LABEL_RETURN = 0x5B2D0585u,
    SCOUT_TEXT_SKILL_FIRST = 0x5B2D0587u,         // + 2 x skill 0..4
    SCOUT_TEXT_AVAILABLE = 0x5B2D0591u,
    SCOUT_TEXT_ON_ASSIGNMENT = 0x5B2D0593u,
    SCOUT_TEXT_DAYS_LEFT = 0x5B2D0595u,           // days until the scout is back
    SCOUT_TEXT_NO_SCOUT = 0x5B2D0597u,
    // The prospect lists.
    PROSPECT_TEXT_GRADE_FIRST = 0x5B2D0601u,       // + 2 x grade 0..14
    PROSPECT_TEXT_TIER_FIRST = 0x5B2D0641u,        // + 2 x tier 0..4
    PROSPECT_TEXT_UNKNOWN = 0xB7D752F4u,
    PROSPECT_TEXT_NOT_SCOUTED = 0x8D565D05u,
    PROSPECT_TEXT_EDIT = 0x5B2D0665u,
    PROSPECT_TEXT_CARD = 0x5B2D0667u,
    PROSPECT_TEXT_SEND_SCOUT = 0x5B2D0669u,
    PROSPECT_TEXT_CANCEL = 0x5B2D066Bu,
    PROSPECT_TEXT_MENU_TITLE = 0x5B2D066Du,        // player name
    PROSPECT_TEXT_ASK_EDIT = 0x5B2D066Fu,          // player name
    PROSPECT_TEXT_TITLE_CLASS_EDIT = 0x5B2D0671u,  // the web-portal titles of the prospect lists
    PROSPECT_TEXT_TITLE_PROSPECTS = 0x5B2D0673u,
    PROSPECT_TEXT_TITLE_BOARD = 0x5B2D0675u,
    // The player development.
    DEVELOPMENT_TEXT_UNAVAILABLE = 0x5B2D0701u,       // player name
    DEVELOPMENT_TEXT_NOT_ENOUGH_POINTS = 0x5B2D0703u,
    DEVELOPMENT_TEXT_ALREADY_SCHEDULED = 0x5B2D0705u, // player name
    DEVELOPMENT_TEXT_BOOK_FULL = 0x5B2D0707u,
    DEVELOPMENT_TEXT_NOT_ON_TEAM = 0x5B2D0709u,       // player name
    DEVELOPMENT_TEXT_PRACTISE = 0x5B2D070Bu,
    DEVELOPMENT_TEXT_VIEW = 0x5B2D070Du,
    DEVELOPMENT_TEXT_CANCEL = 0x5B2D070Fu,
    DEVELOPMENT_TEXT_ASK_NOW = 0x5B2D0711u,           // player name
    DEVELOPMENT_TEXT_POINTS = 0x5B2D0713u,            // points left
    DEVELOPMENT_TEXT_TITLE = 0x5B2D0715u,
    DEVELOPMENT_TEXT_COST = 0x5B2D0717u,              // the challenge's cost
    DEVELOPMENT_TEXT_RATINGS = 0x5B2D0719u,           // three: offense, defense, overall, each a percentage
    // The pre-draft workouts.
    WORKOUT_TEXT_CHOOSE_TYPE = 0x5B2D0901u,
    WORKOUT_TEXT_NO_MORE_OF_TYPE = 0x5B2D0903u,
    WORKOUT_TEXT_ASK_CANCEL = 0x5B2D0905u,
    WORKOUT_TEXT_HELD = 0x5B2D0907u,
    WORKOUT_TEXT_ASK_ADVANCE = 0x5B2D0909u,
    WORKOUT_TEXT_TWO_WORKOUTS = 0x5B2D090Bu,      // player name
    WORKOUT_TEXT_DONE = 0x5B2D090Du,
    WORKOUT_TEXT_CONFIRM_HINT = 0x5B2D090Fu,
    WORKOUT_TEXT_TYPE_FIRST = 0x5B2D0911u,        // + 2 x type 0..4
    WORKOUT_TEXT_SOURCE_FIRST = 0x5B2D0921u,      // + 2 x source 0..2
    WORKOUT_TEXT_ALL_POSITIONS = 0x5B2D0927u,
    WORKOUT_TEXT_DAY_NUMBER = 0x5B2D0929u,        // day of the month
};
