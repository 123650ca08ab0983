/*
 * Appends the sample wordings of the league, growth, highlight, cheat and street screens to the
 * caller's rows, in English or German by a flag. Single texts stand in tables of an id and two
 * wordings, each table followed by a loop that pushes one row per entry. Texts that form a
 * numbered series, such as box score columns, button functions, trainings, grades and rating
 * names, get their ids from a first id plus twice the index. The ids come from the constants of
 * the menu and ratings headers, except for a group of street entries written as numbers.
 */
#include "tools/text/leaguescreentexts.h"

#include "hpl/code/gamemodes/growthtrain.h"
#include "hpl/code/menus/cheatcode.h"
#include "hpl/code/menus/dvdtexts.h"
#include "hpl/code/menus/exitscreens.h"
#include "hpl/code/menus/gametrackmenu.h"
#include "hpl/code/menus/growthresult.h"
#include "hpl/code/menus/leaguescreentexts.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/menus/rosterbrowse.h"
#include "hpl/code/menus/rotationmenu.h"
#include "hpl/code/menus/streetmenu.h"
#include "hpl/code/ratings/playerratings.h"

#include <string>

// The pointer is used without a null check, so it has to name a vector. Rows are only appended:
// what is already there is neither read nor changed, and ids are not checked for duplicates. A
// second call on the same vector therefore adds the same ids again, and English and German rows
// need separate vectors if each id is to appear once.
void LeagueScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // Shared by all the tables of single texts further down, so a new or reordered field here
    // touches each of their entries.
    struct ROW {
        // The loops push this unchanged, so an id that needs bit 0 set must get it in its table
        // entry, by an OR with 1. The OR leaves an odd id alone, whereas adding 1 would turn it
        // into the next even number.
        uint32_t id;
        const char16_t* en;
        // Must not be null: the loops take it as it stands, with no fallback to the English text.
        // Where both languages agree, the entry repeats the wording, as for Rotation.
        const char16_t* de;
    };
    // Placeholders are numbered by argument, not by their place in the sentence: in the
    // go-to-rotation text the team is argument 0 and the player argument 1, though the player is
    // named first. The rating-up text adds its own plus, while the rating-down text shows the bare
    // argument, so a minus must come with the number: 3 gives +3 and -3 gives -3. Limits such as
    // 13 healthy players, three on the trading block or 240 minutes are part of the wording and do
    // not follow a change of the rule they describe.
    static const ROW kRows[] = {
        // The game track's timeout notices.
        {GAME_TRACK_TEXT_TIMEOUT, u"Timeout: {0}", u"Auszeit: {0}"},
        {GAME_TRACK_TEXT_NO_TIMEOUTS, u"{0}: no timeouts left", u"{0}: keine Auszeit mehr"},
        // The roster screens and their popups.
        {ROSTER_TEXT_POOL, u"Free Agents", u"Freie Spieler"},
        {ROSTER_TEXT_NO_PLAYER, u"-", u"-"},
        {ROSTER_TEXT_RATING_SAME, u"", u""},
        {ROSTER_TEXT_RATING_UP, u"+{0}", u"+{0}"},
        {ROSTER_TEXT_RATING_DOWN, u"{0}", u"{0}"},
        {ROSTER_TEXT_STATUS_SET, u"Yes", u"Ja"},
        {ROSTER_TEXT_STATUS_CLEAR, u"No", u"Nein"},
        {ROSTER_TEXT_TEAM_TOO_SMALL, u"The {0} must keep at least 13 healthy players.", u"Die {0} m\u00fcssen mindestens 13 gesunde Spieler behalten."},
        {ROSTER_TEXT_NO_PHASE, u"Players cannot be changed before the season starts.", u"Vor Saisonbeginn k\u00f6nnen keine Spieler ge\u00e4ndert werden."},
        {ROSTER_TEXT_INJURED_NO_RELEASE, u"An injured player cannot be released.", u"Ein verletzter Spieler kann nicht entlassen werden."},
        {ROSTER_TEXT_BLOCK_FULL, u"A team can put at most three players on the trading block.", u"Ein Team kann h\u00f6chstens drei Spieler auf die Transferliste setzen."},
        {ROSTER_TEXT_BLOCK_TWICE, u"This player is already on the trading block.", u"Dieser Spieler steht schon auf der Transferliste."},
        {ROSTER_TEXT_NO_EXTENSION, u"Contracts cannot be extended now.", u"Vertr\u00e4ge k\u00f6nnen jetzt nicht verl\u00e4ngert werden."},
        {ROSTER_TEXT_TYPE3_NO_EXTENSION, u"{0} will not extend his contract.", u"{0} verl\u00e4ngert seinen Vertrag nicht."},
        {ROSTER_TEXT_TYPE4_NO_EXTENSION, u"{0} cannot extend his contract.", u"{0} kann seinen Vertrag nicht verl\u00e4ngern."},
        {ROSTER_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
        {ROSTER_TEXT_CARD, u"Player Card", u"Spielerkarte"},
        {ROSTER_TEXT_EDIT, u"Edit Player", u"Spieler bearbeiten"},
        {ROSTER_TEXT_SIGN, u"Sign to Team", u"Bei Team unterschreiben"},
        {ROSTER_TEXT_RELEASE_CREATED, u"Release", u"Entlassen"},
        {ROSTER_TEXT_RELEASE, u"Release Player", u"Spieler entlassen"},
        {ROSTER_TEXT_MOVE, u"Move to Team", u"Zu Team wechseln"},
        {ROSTER_TEXT_TRADE, u"Trade Player", u"Spieler tauschen"},
        {ROSTER_TEXT_INJURED_NO_TRADE, u"An injured player cannot be traded.", u"Ein verletzter Spieler kann nicht getauscht werden."},
        {ROSTER_TEXT_NO_PLAYERS_TAKEN, u"This team cannot take players.", u"Dieses Team kann keine Spieler aufnehmen."},
        {ROSTER_TEXT_TEAM_FULL, u"This team's roster is full. Trade for one of its players?", u"Der Kader dieses Teams ist voll. Gegen einen seiner Spieler tauschen?"},
        {ROSTER_TEXT_GO_TO_ROTATION, u"{1} joins the {0}. Go to their rotation?", u"{1} wechselt zu den {0}. Zu ihrer Rotation?"},
        {ROSTER_TEXT_NO_TRADES, u"This team cannot trade players.", u"Dieses Team kann keine Spieler tauschen."},
        {ROSTER_TEXT_TRADE_ASK, u"Trade {0} for {1}?", u"{0} gegen {1} tauschen?"},
        {ROSTER_TEXT_HINT, u"Step from team to team with the buttons the help bar shows.", u"Mit den Tasten der Hilfeleiste von Team zu Team wechseln."},
        {RATING_TEXT_HIDDEN, u"--", u"--"},
        {RATING_TEXT_NUMBER, u"{0}", u"{0}"},
        {RATING_TEXT_OVERALL_NUMBER, u"{0}", u"{0}"},
        {RATING_TEXT_NO_PLAYER, u"-", u"-"},
        {ROSTER_TEXT_COLUMN_NAME | 1u, u"Player", u"Spieler"},
        {ROSTER_TEXT_COLUMN_POSITION | 1u, u"Pos", u"Pos"},
        {ROSTER_TEXT_PAGE_ALL | 1u, u"All Players", u"Alle Spieler"},
        {ROSTER_TEXT_PAGE_POSITIONS[0] | 1u, u"Point Guards", u"Aufbauspieler"},
        {ROSTER_TEXT_PAGE_POSITIONS[1] | 1u, u"Shooting Guards", u"Shooting Guards"},
        {ROSTER_TEXT_PAGE_POSITIONS[2] | 1u, u"Small Forwards", u"Small Forwards"},
        {ROSTER_TEXT_PAGE_POSITIONS[3] | 1u, u"Power Forwards", u"Power Forwards"},
        {ROSTER_TEXT_PAGE_POSITIONS[4] | 1u, u"Centers", u"Center"},
        {LSTEXT_COACH_ROW_FIRST, u"Auto Timeouts", u"Auto-Auszeiten"},
        // The line-up and rotation screens.
        {LINEUP_TEXT_PLACES[0], u"PG", u"PG"},
        {LINEUP_TEXT_PLACES[1], u"SG", u"SG"},
        {LINEUP_TEXT_PLACES[2], u"SF", u"SF"},
        {LINEUP_TEXT_PLACES[3], u"PF", u"PF"},
        {LINEUP_TEXT_PLACES[4], u"C", u"C"},
        {LINEUP_TEXT_PLACES[5], u"6th", u"6."},
        {LINEUP_TEXT_PLACES[6], u"7th", u"7."},
        {LINEUP_TEXT_PLACES[7], u"8th", u"8."},
        {LINEUP_TEXT_PLACES[8], u"9th", u"9."},
        {LINEUP_TEXT_PLACES[9], u"10th", u"10."},
        {LINEUP_TEXT_PLACES[10], u"11th", u"11."},
        {LINEUP_TEXT_PLACES[11], u"12th", u"12."},
        {LINEUP_TEXT_BENCH, u"Inactive", u"Inaktiv"},
        {LINEUP_TEXT_INJURED_ABLE, u"Hurt", u"Angeschlagen"},
        {LINEUP_TEXT_INJURED_OUT, u"Out", u"Verletzt"},
        {LINEUP_TEXT_SET_TITLES[0], u"Small line-up", u"Kleine Aufstellung"},
        {LINEUP_TEXT_SET_TITLES[1], u"Big line-up", u"Gro\u00dfe Aufstellung"},
        {LINEUP_TEXT_SET_TITLES[2] | 1u, u"Three-point line-up", u"Dreier-Aufstellung"},
        {LINEUP_TEXT_SET_TITLES[3] | 1u, u"Defensive line-up", u"Defensiv-Aufstellung"},
        {LINEUP_TEXT_SET_TITLES[4] | 1u, u"Fast line-up", u"Schnelle Aufstellung"},
        {LINEUP_TEXT_SET_TITLES[5] | 1u, u"Free-throw line-up", u"Freiwurf-Aufstellung"},
        {LINEUP_TEXT_NO_MINUTES_STARTER, u"A player without minutes cannot start.", u"Ein Spieler ohne Minuten kann nicht starten."},
        {LINEUP_TEXT_PERIOD | 1u, u"{0} minute quarters", u"{0} Minuten je Viertel"},
        {LINEUP_TEXT_MINUTES | 1u, u"{0}", u"{0}"},
        {LINEUP_TEXT_ALTERNATE_TITLE, u"Alternate rotation", u"Ersatzrotation"},
        {LINEUP_TEXT_MAIN_TITLE, u"Rotation", u"Rotation"},
        {LINEUP_TEXT_TOO_FEW, u"The {0} need at least five players.", u"Die {0} brauchen mindestens f\u00fcnf Spieler."},
        {LINEUP_TEXT_MINUTES_NOTE, u"Minutes only hold while the coach follows your rotation.", u"Minuten gelten nur, solange der Trainer deiner Rotation folgt."},
        {LINEUP_TEXT_FILL, u"Fill the rotation for me", u"Rotation automatisch f\u00fcllen"},
        {LINEUP_TEXT_GO_BACK, u"Back to the rotation", u"Zur\u00fcck zur Rotation"},
        {LINEUP_TEXT_HEAD_NUMBER, u"No.", u"Nr."},
        {LINEUP_TEXT_HEAD_NAME, u"Player", u"Spieler"},
        {LINEUP_TEXT_HEAD_PLACE, u"Role", u"Rolle"},
        {LINEUP_TEXT_HEAD_POSITION, u"Pos", u"Pos"},
        {LINEUP_TEXT_HEAD_MINUTES, u"Min", u"Min"},
        {LINEUP_TEXT_HEAD_PERIOD, u"Quarter length", u"Viertell\u00e4nge"},
        {LINEUP_TEXT_HEAD_TOTAL, u"Minutes given", u"Vergebene Minuten"},
        {LINEUP_TEXT_HEAD_LEFT, u"Minutes left", u"Freie Minuten"},
        {LINEUP_TEXT_HEAD_PLAYER, u"Player's minutes this game", u"Minuten des Spielers im Spiel"},
        {ROTATION_TEXT_CANNOT_PLAY, u"This player cannot be given minutes.", u"Dieser Spieler kann keine Minuten bekommen."},
        {ROTATION_TEXT_STARTER_MINUTE, u"A starter plays at least one minute.", u"Ein Starter spielt mindestens eine Minute."},
        {ROTATION_TEXT_ASK_TITLE, u"Rotation", u"Rotation"},
        {ROTATION_TEXT_ASK_INCOMPLETE, u"The minutes do not add up to 240.", u"Die Minuten ergeben nicht 240."},
        {ROTATION_TEXT_ASK_STARTER, u"A starter has no minutes.", u"Ein Starter hat keine Minuten."},
        {LSTEXT_COACH_ROW_FIRST + 2, u"Auto Substitutions", u"Auto-Wechsel"},
        {LSTEXT_COACH_ROW_FIRST + 4, u"Substitution Tips", u"Wechselhinweise"},
        {LSTEXT_COACH_ROW_FIRST + 6, u"Foul Trouble Subs", u"Foulprobleme"},
        {LSTEXT_COACH_ROW_FIRST + 8, u"Coaching Hints", u"Trainerhinweise"},
        {LSTEXT_COACH_ROW_FIRST + 10, u"Crash Boards", u"Zum Rebound"},
        {LSTEXT_COACH_ROW_FIRST + 12, u"Team Notices", u"Teamhinweise"},
        {LSTEXT_COACH_ROW_FIRST + 14, u"Auto Plays", u"Auto-Spielz\u00fcge"},
        {LSTEXT_COACH_ROW_FIRST + 16, u"Auto Defense Sets", u"Auto-Verteidigung"},
        {LSTEXT_COACH_ROW_FIRST + 18, u"Auto Matchups", u"Auto-Zuordnung"},
        {LSTEXT_COACH_ROW_FIRST + 20, u"Computer Offense", u"Angriff des Computers"},
        {LSTEXT_COACH_SET_A, u"Off", u"Aus"},
        {LSTEXT_COACH_SET_A + 2, u"On", u"An"},
        {LSTEXT_COACH_SET_B, u"Coach", u"Trainer"},
        {LSTEXT_COACH_SET_B + 2, u"User", u"Spieler"},
        {LSTEXT_COACH_SET_C, u"All", u"Alle"},
        {LSTEXT_COACH_SET_C + 2, u"Important", u"Wichtige"},
        {LSTEXT_COACH_SET_C + 4, u"None", u"Keine"},
        {LSTEXT_COACH_SET_D, u"No", u"Nein"},
        {LSTEXT_COACH_SET_D + 2, u"Yes", u"Ja"},
        {LSTEXT_COACH_SET_E, u"Mixed", u"Gemischt"},
        {LSTEXT_COACH_SET_E + 2, u"Set Plays", u"Spielz\u00fcge"},
        {LSTEXT_COACH_SET_E + 4, u"Motion", u"Motion"},
        {LSTEXT_COACH_SET_E + 6, u"Freelance", u"Freies Spiel"},
        {LSTEXT_CONFIG_LOCK_LABEL, u"Player Lock", u"Spielersperre"},
        {LSTEXT_CONFIG_OPTION_C_LABEL, u"Stick Reference", u"Stickbezug"},
        {LSTEXT_CONFIG_LOCK_VALUE, u"Off", u"Aus"},
        {LSTEXT_CONFIG_LOCK_VALUE + 2, u"Point Guard", u"Aufbau"},
        {LSTEXT_CONFIG_LOCK_VALUE + 4, u"Shooting Guard", u"Shooting Guard"},
        {LSTEXT_CONFIG_LOCK_VALUE + 6, u"Small Forward", u"Small Forward"},
        {LSTEXT_CONFIG_LOCK_VALUE + 8, u"Power Forward", u"Power Forward"},
        {LSTEXT_CONFIG_LOCK_VALUE + 10, u"Center", u"Center"},
        {LSTEXT_CONFIG_OPTION_C_VALUE, u"Camera", u"Kamera"},
        {LSTEXT_CONFIG_OPTION_C_VALUE + 2, u"Basket", u"Korb"},
        {LSTEXT_CONFIG_VIEW, u"Offense", u"Angriff"},
        {LSTEXT_CONFIG_VIEW + 2, u"Defense", u"Verteidigung"},
        {LSTEXT_CONFIG_VIEW + 4, u"Free Throws", u"Freiw\u00fcrfe"},
        {LSTEXT_CONFIG_VIEW + 6, u"Clipboard", u"Klemmbrett"},
        {LSTEXT_CONFIG_LAYOUT, u"Layout 1", u"Belegung 1"},
        {LSTEXT_CONFIG_LAYOUT + 2, u"Layout 2", u"Belegung 2"},
        {LSTEXT_CONFIG_LAYOUT + 4, u"Layout 3", u"Belegung 3"},
        {LSTEXT_CONFIG_LAYOUT + 6, u"Layout 4", u"Belegung 4"},
        {LSTEXT_CONFIG_PROFILE_NAME, u"{0}", u"{0}"},
        {LSTEXT_CONFIG_NO_FUNCTION, u"-", u"-"},
        {LSTEXT_PRACTICE_TITLE, u"Practice", u"Training"},
        {LSTEXT_PRACTICE_ONE_USER, u"This practice takes exactly one controller.", u"Dieses Training braucht genau einen Controller."},
        {LSTEXT_PRACTICE_NEED_USER, u"Choose a side with at least one controller.", u"W\u00e4hle mit mindestens einem Controller eine Seite."},
        {LSTEXT_PRACTICE_TOO_MANY, u"At most two controllers may join a side.", u"H\u00f6chstens zwei Controller pro Seite."},
        {LSTEXT_BOX_INTEGER, u"{0}", u"{0}"},
        {LSTEXT_BOX_MADE_ATTEMPTED, u"{0}-{1}", u"{0}-{1}"},
        {LSTEXT_BOX_DID_NOT_PLAY, u"DNP", u"NE"},
        {LSTEXT_BOX_EMPTY, u"-", u"-"},
        {LSTEXT_BOX_REASON, u"DNP - {0}", u"Nicht eingesetzt - {0}"},
        {LSTEXT_BOX_COACH_DECISION, u"Coach's Decision", u"Trainerentscheidung"},
        {LSTEXT_BOX_TOTALS, u"Totals", u"Gesamt"},
        {LSTEXT_BOX_HOME, u"Home", u"Heim"},
        {LSTEXT_BOX_AWAY, u"Away", u"Gast"},
        {LSTEXT_BOX_HOME_TITLE, u"Box Score - Home", u"Statistik - Heim"},
        {LSTEXT_BOX_AWAY_TITLE, u"Box Score - Away", u"Statistik - Gast"},
        {LSTEXT_BOX_GAME_NUMBER, u"Game {0}", u"Spiel {0}"},
        {LSTEXT_BOX_PREVIOUS, u"Previous Game", u"Voriges Spiel"},
        {LSTEXT_BOX_NEXT, u"Next Game", u"N\u00e4chstes Spiel"},
        {LSTEXT_MATCHUP_SWAP, u"< >", u"< >"},
        {LSTEXT_MATCHUP_COMPUTER, u"Coach's Choice", u"Trainerwahl"},
        {LSTEXT_MATCHUP_BREAK_DOUBLE, u"This swap breaks up a double team. Go on?", u"Dieser Tausch beendet ein Doppeln. Weiter?"},
        {LSTEXT_MATCHUP_YES, u"Yes, don't ask again", u"Ja, nicht mehr fragen"},
        {LSTEXT_MATCHUP_NO, u"No", u"Nein"},
        {LSTEXT_MATCHUP_LEVEL, u"None", u"Keine"},
        {LSTEXT_MATCHUP_LEVEL + 2, u"Low", u"Niedrig"},
        {LSTEXT_MATCHUP_LEVEL + 4, u"Medium", u"Mittel"},
        {LSTEXT_MATCHUP_LEVEL + 6, u"High", u"Hoch"},
        {LSTEXT_SUBS_TOO_FEW, u"There are no players available to substitute.", u"Es steht kein Spieler zum Einwechseln bereit."},
        {LSTEXT_SUBS_QUEUED, u"Substitutions are already waiting for the next stoppage. Cancel them?", u"Wechsel warten schon auf die n\u00e4chste Unterbrechung. Verwerfen?"},
        {LSTEXT_SUBS_KEEP, u"Keep Them", u"Behalten"},
        {LSTEXT_SUBS_DROP, u"Cancel Them", u"Verwerfen"},
        {LSTEXT_COACH_RESET_CHALLENGE, u"Reset Challenge", u"Herausforderung zur\u00fccksetzen"},
        {LSTEXT_COACH_RESET_ASK, u"Start the challenge's messages and score over?", u"Meldungen und Punkte der Herausforderung zur\u00fccksetzen?"},
        {LSTEXT_COACH_TIMEOUT, u"Call Timeout", u"Auszeit nehmen"},
    };
    // The loop does no id arithmetic, so the table spells out each member of a series, 2 apart per
    // value: LSTEXT_MATCHUP_LEVEL + 4 is the third level, Medium. The lock values begin with Off,
    // which moves the positions one step on, so Point Guard is at + 2 and Center at + 10. The
    // coach rows run from + 0 to + 20, and the first of them stands apart from the rest, ahead of
    // the line-up texts.
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
    // Column c has its abbreviation here and its full name at the same index of the two arrays
    // below, so a column must be inserted or moved in all three. The abbreviations serve German as
    // well. If an entry were dropped without lowering the 14, the code would still compile, with a
    // null pointer in the last place for the loop to push.
    static const char16_t* const kShort[14] = {u"Player", u"MIN", u"PTS", u"REB", u"AST", u"STL", u"BLK",
                                               u"TO",     u"FG",  u"3PT", u"FT",  u"OREB", u"PF", u"+/-"};
    static const char16_t* const kLongEn[14] = {u"Player", u"Minutes", u"Points", u"Rebounds", u"Assists",
                                                u"Steals", u"Blocks", u"Turnovers", u"Field Goals", u"Three Pointers",
                                                u"Free Throws", u"Offensive Rebounds", u"Personal Fouls", u"Plus/Minus"};
    // Follows the order of the English names index by index: 7 is Turnovers there and Ballverluste
    // here.
    static const char16_t* const kLongDe[14] = {u"Spieler", u"Minuten", u"Punkte", u"Rebounds", u"Assists",
                                                u"Steals", u"Blocks", u"Ballverluste", u"W\u00fcrfe", u"Dreier",
                                                u"Freiw\u00fcrfe", u"Offensivrebounds", u"Fouls", u"Plus/Minus"};
    // Each pass adds two rows, 28 in all. Column 7 puts TO at offset 14 of the short series and
    // Turnovers or Ballverluste at offset 14 of the long one. The offsets are even and no bit is
    // forced, so the ids are odd or even as their first id is. The bound has to agree with the
    // size of the three arrays, since a larger one would read past their ends.
    for (uint32_t c = 0; c < 14; ++c) {
        rows->push_back({LSTEXT_BOX_COLUMN_SHORT + 2u * c, kShort[c]});
        rows->push_back({LSTEXT_BOX_COLUMN_LONG + 2u * c, german ? kLongDe[c] : kLongEn[c]});
    }
    // The position in this list fixes the text id, so an entry put in the middle shifts the ids of
    // all that follow. The 24 entries have to match LSTEXT_CONFIG_BUTTON_FUNCTIONS: with a smaller
    // constant the array does not compile, with a larger one its tail is filled with null
    // pointers.
    static const char16_t* const kButtonsEn[LSTEXT_CONFIG_BUTTON_FUNCTIONS] = {
        u"Shoot",        u"Pass",          u"Crossover",  u"Post Up",     u"Turbo",         u"Call Play",
        u"Icon Pass",    u"Steal",         u"Block",      u"Switch",      u"Take Charge",   u"Double Team",
        u"Hand Check",   u"Pause",         u"Clipboard",  u"Page Left",   u"Page Right",    u"Cursor",
        u"Confirm",      u"Lob Pass",      u"Pump Fake",  u"Spin",        u"Box Out",       u"Intentional Foul",
    };
    static const char16_t* const kButtonsDe[LSTEXT_CONFIG_BUTTON_FUNCTIONS] = {
        u"Werfen",       u"Passen",        u"Crossover",  u"Postspiel",   u"Sprint",        u"Spielzug",
        u"Symbolpass",   u"Steal",         u"Blocken",    u"Wechseln",    u"Offensivfoul",  u"Doppeln",
        u"Handcheck",    u"Pause",         u"Klemmbrett", u"Seite links", u"Seite rechts",  u"Cursor",
        u"Best\u00e4tigen", u"Lob-Pass",   u"Wurft\u00e4uschung", u"Drehung", u"Ausblocken", u"Absichtliches Foul",
    };
    // Pause at index 13 lands on offset 26, and the last function, Intentional Foul at index 23,
    // on offset 46. The cast makes the index unsigned before it is doubled, so the whole id is
    // worked out in uint32_t like the field it goes into.
    for (int32_t i = 0; i < LSTEXT_CONFIG_BUTTON_FUNCTIONS; ++i)
        rows->push_back({LSTEXT_CONFIG_BUTTON + 2u * static_cast<uint32_t>(i), german ? kButtonsDe[i] : kButtonsEn[i]});

    // The growth trainings, their confirmation and the result screen.
    struct TRAINING {
        // Indexed by language, 0 for English and 1 for German, as is the description. The loop
        // below derives that index from the flag.
        const char16_t* name[2];
        const char16_t* description[2];
    };
    // Entry i supplies both the name and the description with number i, so the order here must be
    // the one in which the two id series count the trainings. There are 13 entries to go with
    // GROWTH_TRAINING_ROWS, and a training added to one without the other either fails to compile
    // or leaves null texts.
    static const TRAINING kTrainings[GROWTH_TRAINING_ROWS] = {
        {{u"Shooting Under Pressure", u"Werfen unter Druck"}, {u"Hit the marked spot before the defence closes in.", u"Treffen Sie vom markierten Punkt, bevor die Verteidigung kommt."}},
        {{u"Moving Targets", u"Wandernde Ziele"}, {u"Score from the three targets as they move round the arc.", u"Punkten Sie von den drei Zielen, die um die Linie wandern."}},
        {{u"Inside Finishing", u"Abschluss innen"}, {u"Finish at the rim against a defender.", u"Schlie\u00dfen Sie am Korb gegen einen Verteidiger ab."}},
        {{u"Catch and Shoot", u"Fangen und Werfen"}, {u"Take the pass and shoot in one motion.", u"Nehmen Sie den Pass und werfen Sie in einer Bewegung."}},
        {{u"Rebounding", u"Rebounds"}, {u"Box out and grab the miss.", u"Blocken Sie aus und holen Sie den Abpraller."}},
        {{u"Ball Handling", u"Ballbehandlung"}, {u"Beat the press with the dribble.", u"Schlagen Sie die Presse mit dem Dribbling."}},
        {{u"Perimeter Defence", u"Au\u00dfenverteidigung"}, {u"Stay in front of your man.", u"Bleiben Sie vor Ihrem Gegenspieler."}},
        {{u"Post Scoring", u"Punkten im Post"}, {u"Back down your man and score.", u"Dr\u00fccken Sie Ihren Gegenspieler weg und punkten Sie."}},
        {{u"Help Defence", u"Hilfsverteidigung"}, {u"Stop the drive and recover.", u"Stoppen Sie den Drive und kehren Sie zur\u00fcck."}},
        {{u"Shooting off Screens", u"Werfen nach Bl\u00f6cken"}, {u"Use the screen and hit the open shot.", u"Nutzen Sie den Block und treffen Sie den freien Wurf."}},
        {{u"Passing", u"Passen"}, {u"Find the open man.", u"Finden Sie den freien Mann."}},
        {{u"Stealing", u"Ballgewinne"}, {u"Jump the passing lanes.", u"Fangen Sie die P\u00e4sse ab."}},
        {{u"Free Throws", u"Freiw\u00fcrfe"}, {u"Make your free throws.", u"Verwandeln Sie Ihre Freiw\u00fcrfe."}},
    };
    for (int32_t i = 0; i < GROWTH_TRAINING_ROWS; ++i) {
        const int32_t l = german ? 1 : 0;
        // Rebounding at index 4 gets GROWTH_TEXT_NAME_FIRST + 8 with bit 0 set. The step of 2
        // keeps neighbours apart once that bit is forced: with a step of 1, an even id and the odd
        // one after it would both become the odd one.
        rows->push_back({(GROWTH_TEXT_NAME_FIRST + 2u * static_cast<uint32_t>(i)) | 1u, kTrainings[i].name[l]});
        // Uses the same offset from a different first id, so one training number leads to both of
        // its texts. The two series must not overlap, or a description would share its id with
        // another training's name.
        rows->push_back({(GROWTH_TEXT_DESCRIPTION_FIRST + 2u * static_cast<uint32_t>(i)) | 1u, kTrainings[i].description[l]});
    }
    // The result screen's labels and headers are arrays of ids, named here element by element:
    // labels 0 to 3 and headers 0 to 2. An id added to either array gets a text only when an entry
    // is added here too. The gain text brings its own plus, so its argument is the bare number: 2
    // appears as +2.
    static const ROW kGrowth[] = {
        {GROWTH_TEXT_GO, u"Train", u"Trainieren"},
        {GROWTH_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
        {GROWTH_RESULT_TEXT_PLAYER | 1u, u"Training: {0}", u"Training: {0}"},
        {GROWTH_RESULT_TEXT_FAILED | 1u, u"Training failed", u"Training nicht bestanden"},
        {GROWTH_RESULT_TEXT_PASSED | 1u, u"Training passed", u"Training bestanden"},
        {GROWTH_RESULT_TEXT_SCORE | 1u, u"Score: {0}", u"Punkte: {0}"},
        {GROWTH_RESULT_TEXT_NUMBER | 1u, u"{0}", u"{0}"},
        {GROWTH_RESULT_TEXT_GAIN | 1u, u"+{0}", u"+{0}"},
        {GROWTH_RESULT_TEXT_EMPTY | 1u, u"", u""},
        {GROWTH_RESULT_LABELS[0] | 1u, u"Result", u"Ergebnis"},
        {GROWTH_RESULT_LABELS[1] | 1u, u"Your score", u"Ihre Punkte"},
        {GROWTH_RESULT_LABELS[2] | 1u, u"Target", u"Ziel"},
        {GROWTH_RESULT_LABELS[3] | 1u, u"Attributes", u"Attribute"},
        {GROWTH_RESULT_HEADERS[0] | 1u, u"Attribute", u"Attribut"},
        {GROWTH_RESULT_HEADERS[1] | 1u, u"Gain", u"Zuwachs"},
        {GROWTH_RESULT_HEADERS[2] | 1u, u"New", u"Neu"},
    };
    for (const ROW& r : kGrowth) rows->push_back({r.id, german ? r.de : r.en});
    // The statistic labels run Rebounds, Assists, Steals, Points, Blocks, which is not the order
    // of the box score columns, so an index of one series does not fit the other: Points is at + 6
    // here but at + 4 among the columns. The summary text does no arithmetic and takes the
    // percentage ready made as argument 2: 4, 8, 50 and 9 give "4 of 8 (50%), 9 points".
    static const ROW kHighlights[] = {
        {DVDTEXT_ENTRY_FIRST, u"Player of the Game", u"Spieler des Spiels"},
        {DVDTEXT_ENTRY_FIRST + 2, u"Top 3 Plays", u"Top 3 Aktionen"},
        {DVDTEXT_ENTRY_FIRST + 4, u"Hot Zones", u"Hot Zones"},
        {DVDTEXT_ENTRY_FIRST + 6, u"Signature Highlights", u"Glanzlichter"},
        {DVDTEXT_WHOLE_TEAM, u"Whole Team", u"Ganzes Team"},
        {DVDTEXT_ZONE_MADE, u"{0}/{1}", u"{0}/{1}"},
        {DVDTEXT_ZONE_PERCENT, u"{0}%", u"{0}%"},
        {DVDTEXT_SUMMARY, u"{0} of {1} ({2}%), {3} points", u"{0} von {1} ({2}%), {3} Punkte"},
        {DVDTEXT_STAT_LABEL_FIRST, u"Rebounds", u"Rebounds"},
        {DVDTEXT_STAT_LABEL_FIRST + 2, u"Assists", u"Assists"},
        {DVDTEXT_STAT_LABEL_FIRST + 4, u"Steals", u"Steals"},
        {DVDTEXT_STAT_LABEL_FIRST + 6, u"Points", u"Punkte"},
        {DVDTEXT_STAT_LABEL_FIRST + 8, u"Blocks", u"Blocks"},
        {DVDTEXT_STAT_VALUE, u"{0}", u"{0}"},
        {DVDTEXT_PANEL_A, u"Starter", u"Stammspieler"},
        {DVDTEXT_PANEL_B, u"Bench", u"Bank"},
        {DVDTEXT_PANEL_PLAYER, u"{0}", u"{0}"},
        {DVDTEXT_PANEL_WATCH, u"Watch {0}", u"{0} ansehen"},
    };
    // A wording is chosen whole for the language, because word order differs: the watch text has
    // its argument last in English and first in German. The argument therefore has to go in
    // through the placeholder and cannot simply be appended to a fixed word.
    for (const ROW& r : kHighlights) rows->push_back({r.id, german ? r.de : r.en});
    // On and Off stand here under the cheat list's own ids although the coach settings use the
    // same words. A row belongs to its id, so equal wording does not make an entry redundant. The
    // two messages about an unlocked cheat take its name as argument 0, while the message for an
    // invalid code takes no argument.
    static const ROW kCheatsAndExit[] = {
        {CHEATTEXT_ENTER_ROW, u"Enter a Code", u"Code eingeben"},
        {CHEATTEXT_ENTER_HELP, u"Type a code to unlock a cheat", u"Code eingeben, um etwas freizuschalten"},
        {CHEATTEXT_CHEAT_HELP, u"Remove or switch the cheat", u"Freischaltung entfernen oder umschalten"},
        {CHEATTEXT_ENTER_DESCRIPTION, u"Codes unlock teams, uniforms and more.", u"Codes schalten Teams, Trikots und mehr frei."},
        {CHEATTEXT_DESCRIPTION, u"{0}", u"{0}"},
        {CHEATTEXT_ON, u"On", u"An"},
        {CHEATTEXT_OFF, u"Off", u"Aus"},
        {CHEATTEXT_UNLOCKED, u"Unlocked", u"Freigeschaltet"},
        {CHEATTEXT_TITLE, u"Enter Code", u"Code eingeben"},
        {CHEATTEXT_MESSAGE_UNLOCKED, u"{0} unlocked!", u"{0} freigeschaltet!"},
        {CHEATTEXT_MESSAGE_ALREADY, u"{0} is already unlocked.", u"{0} ist schon freigeschaltet."},
        {CHEATTEXT_MESSAGE_INVALID, u"That code is not valid.", u"Dieser Code ist ungueltig."},
        {CHEATTEXT_ASK_REMOVE, u"Remove this cheat?", u"Diese Freischaltung entfernen?"},
        {EXITTEXT_ASK_QUIT_FRANCHISE, u"Quit the franchise?", u"Die Karriere beenden?"},
        {EXITTEXT_VETERAN_GRADE, u"Veteran", u"Veteran"},
    };
    // The Veteran text has a single id of its own and is not part of the letter grade series
    // pushed near the end, so that series can change its length without touching it.
    for (const ROW& r : kCheatsAndExit) rows->push_back({r.id, german ? r.de : r.en});
    // The street screens: the main screen's entries, the player selection's sides and the
    // controller set-up's rows.
    static const ROW kStreetSides[] = {
        {0x3190FC2Au | 1u, u"Pick-up", u"Pick-up"},
        {0xCE3308D3u | 1u, u"Game of 21", u"21er-Spiel"},
        {0xFCEC5E14u | 1u, u"One on one", u"Eins gegen eins"},
        {0x18360A78u | 1u, u"Your player", u"Dein Spieler"},
        {0x6B422DE0u | 1u, u"Your players", u"Deine Spieler"},
        {0x803A75C8u | 1u, u"First captain", u"Erster Kapit\u00e4n"},
        {0xA3E47DF6u | 1u, u"Second captain", u"Zweiter Kapit\u00e4n"},
        {0xE6F96C61u | 1u, u"{0}", u"{0}"},
        {0x227B593Du | 1u, u"{0}. {1}", u"{0}. {1}"},
        {0xEA5D03DBu | 1u, u"{0}. open", u"{0}. frei"},
        {0xAAE03795u | 1u, u"Computer", u"Computer"},
        {0xA0107734u | 1u, u"Dunk Court", u"Dunk-Platz"},
        {0xA53075ACu | 1u, u"Pick-up Game", u"Pick-up-Spiel"},
        {0x66378133u | 1u, u"Streetball Challenge", u"Streetball-Herausforderung"},
        {0xB54E9ADEu | 1u, u"Game of 21", u"21er-Spiel"},
        {0x9E9E22FEu | 1u, u"Dunk Off", u"Dunk-Duell"},
        {0x3864C0EEu | 1u, u"Main Menu", u"Hauptmen\u00fc"},
        {0x1230B20Eu | 1u, u"One on One", u"Eins gegen eins"},
        {0xE0FF1727u | 1u, u"2 on 2", u"2 gegen 2"},
        {0xB1458BC0u | 1u, u"3 on 3", u"3 gegen 3"},
        {0xDE115B34u | 1u, u"4 on 4", u"4 gegen 4"},
        {0x8FABC7D3u | 1u, u"5 on 5", u"5 gegen 5"},
    };
    // The ids of this table are plain numbers with bit 0 set in each entry: 0x3190FC2A goes out as
    // 0x3190FC2B, while 0xCE3308D3 is odd already and stays. Game of 21 occurs under two ids,
    // 0xCE3308D3 and 0xB54E9ADF after the OR, and both rows are needed for both ids to have a
    // text. One on one is likewise held twice, with different capitals in English.
    for (const ROW& r : kStreetSides) rows->push_back({r.id, german ? r.de : r.en});
    // The street screens' banners, page texts, pool titles and options.
    static const ROW kStreetTexts[] = {
        {STREET_TEXT_STREET_PLAYERS | 1u, u"Street Players", u"Stra\u00dfenspieler"},
        {STREET_TEXT_MENU_TITLE | 1u, u"Street", u"Stra\u00dfe"},
        {STREET_TEXT_PLAYER_SELECT | 1u, u"Player Select", u"Spielerauswahl"},
        {STREET_TEXT_CONTROLLER_SETUP_TITLE | 1u, u"Controller Setup", u"Steuerung"},
        {STREET_TEXT_ALL_STARS | 1u, u"All-Stars", u"All-Stars"},
        {STREET_TEXT_TOP_PLAYERS | 1u, u"Top 50", u"Top 50"},
        {STREET_TEXT_LEGENDS | 1u, u"Legends", u"Legenden"},
        {STREET_TEXT_PICK_GAME_OF_21 | 1u, u"Pick three or more players for the game of 21", u"W\u00e4hle drei oder mehr Spieler f\u00fcr das 21er-Spiel"},
        {STREET_TEXT_PICK_TYPE_3 | 1u, u"Pick two or more players for your team", u"W\u00e4hle zwei oder mehr Spieler f\u00fcr dein Team"},
        {STREET_TEXT_PICK_TYPE_4 | 1u, u"Pick your dunkers", u"W\u00e4hle deine Dunker"},
        {STREET_TEXT_PICK_TYPE_5 | 1u, u"Pick your players", u"W\u00e4hle deine Spieler"},
        {STREET_TEXT_PICKS_COMPLETE | 1u, u"Your picks are complete", u"Deine Auswahl ist komplett"},
        {STREET_TEXT_PICKS_GO_ON | 1u, u"Start to go on", u"Start zum Weitermachen"},
        {STREET_TEXT_PAGE_HELP | 1u, u"Change the page to see more players", u"Seite wechseln f\u00fcr weitere Spieler"},
        {STREET_TEXT_UNDO_HELP | 1u, u"Back takes the last pick back", u"Zur\u00fcck nimmt die letzte Wahl zur\u00fcck"},
        {STREET_TEXT_CHOOSE_HELP | 1u, u"Choose a player", u"Spieler w\u00e4hlen"},
        {STREET_TEXT_SELECT | 1u, u"Select", u"Ausw\u00e4hlen"},
        {STREET_TEXT_SIDES_HELP | 1u, u"Move your controller to a side", u"Bewege deinen Controller auf eine Seite"},
        {STREET_TEXT_CHOOSE_SIDES | 1u, u"Choose Sides", u"Seiten w\u00e4hlen"},
        {STREET_TEXT_CONTROLLER_SETUP | 1u, u"Choose who controls each player", u"W\u00e4hle, wer welchen Spieler steuert"},
        {STREET_TEXT_SETUP_READY | 1u, u"Ready to play", u"Bereit zum Spiel"},
        {STREET_TEXT_START_GAME | 1u, u"Start Game", u"Spiel starten"},
        {STREET_TEXT_QUIT_QUESTION | 1u, u"Leave this street game?", u"Dieses Stra\u00dfenspiel verlassen?"},
        {STREET_TEXT_COURT_MODE | 1u, u"Court", u"Platz"},
        {STREET_TEXT_COURT_HALF | 1u, u"Half Court", u"Halbes Feld"},
        {STREET_TEXT_COURT_FULL | 1u, u"Full Court", u"Ganzes Feld"},
        {STREET_TEXT_GAME_POINT | 1u, u"Game Point", u"Spielpunkte"},
        {STREET_TEXT_WIN_BY | 1u, u"Win By", u"Vorsprung"},
        {STREET_TEXT_OVER_THE_POINT | 1u, u"Over the Point Rule", u"\u00dcber-den-Punkt-Regel"},
        {STREET_TEXT_WINNERS_OUT | 1u, u"Winners Out", u"Sieger gibt ab"},
        {STREET_TEXT_STARTING_POSSESSION | 1u, u"Starting Possession", u"Erster Ballbesitz"},
        {STREET_TEXT_POSSESSION_COIN_TOSS | 1u, u"Coin Toss", u"M\u00fcnzwurf"},
        {STREET_TEXT_POSSESSION_HOME | 1u, u"Home", u"Heim"},
        {STREET_TEXT_POSSESSION_AWAY | 1u, u"Away", u"Gast"},
        {STREET_TEXT_POSSESSION_LOSER | 1u, u"Loser's Ball", u"Ball f\u00fcr den Verlierer"},
    };
    // The pick texts state their minimum in words, three players for the game of 21 and two for a
    // team. These are not arguments, so the wording has to be edited in both languages if the
    // selection asks for another number.
    for (const ROW& r : kStreetTexts) rows->push_back({r.id, german ? r.de : r.en});
    // Runs from best to worst, so a smaller index is a better grade: 0 is A+, 4 is B and 12 is F.
    // Code that turns a grade into a text id has to count in the same direction. The letters are
    // the same in both languages, so one list is enough, and its 13 entries must agree with
    // POTENTIAL_GRADES.
    static const char16_t* const kGrades[POTENTIAL_GRADES] = {u"A+", u"A", u"A-", u"B+", u"B", u"B-", u"C+",
                                                              u"C",  u"C-", u"D+", u"D", u"D-", u"F"};
    // Grade B at index 4 gets EXITTEXT_GRADE_FIRST + 8, and F ends the series at + 24. No bit is
    // forced here, so the first id alone decides whether these ids are odd.
    for (int32_t g = 0; g < POTENTIAL_GRADES; ++g) rows->push_back({EXITTEXT_GRADE_FIRST + 2u * static_cast<uint32_t>(g), kGrades[g]});
    // Placeholder rating names by id.
    static std::u16string names[2][RATING_ID_COUNT];
    // These names are put together at run time, so unlike the literals above they need storage
    // that outlasts the call, which the static array gives them. It has one row per language, so a
    // German call leaves the English strings untouched and the other way round.
    for (int32_t id = 0; id < RATING_ID_COUNT; ++id) {
        const int32_t l = german ? 1 : 0;
        // An entry is filled by the first call for its language and then left alone. Assigning it
        // again could move or overwrite its characters, and with them a pointer that an earlier
        // call took from c_str(). A finished name is never empty, so emptiness is enough to mark
        // one that is not built yet.
        if (names[l][id].empty()) {
            std::u16string n = german ? u"Wert " : u"Rating ";
            // The tens digit is added only from 10 on, so 7 gives "Rating 7" without a leading
            // zero, and 12 gives the digits 1 and 2 for "Rating 12". Two digits reach up to id 99.
            // From 100 on, the tens step would yield a character past '9', so RATING_ID_COUNT must
            // not exceed 100 while names are built this way.
            if (id >= 10) n += static_cast<char16_t>(u'0' + id / 10);
            n += static_cast<char16_t>(u'0' + id % 10);
            // The overall rating gets a word in place of its number, and the numbered name just
            // made for it is dropped. Both arms have to be std::u16string for the conditional to
            // have one type, hence the explicit construction from the literal.
            names[l][id] = id == RATING_ID_OVERALL ? std::u16string(german ? u"Gesamt" : u"Overall") : n;
        }
        // Stands outside the check above because the caller's vector needs its row on each call,
        // even when the string was built earlier. Rating 12 gets RATING_TEXT_NAME_FIRST + 24 with
        // bit 0 set, and the step of 2 again keeps neighbouring ratings from sharing an id.
        rows->push_back({(RATING_TEXT_NAME_FIRST + 2u * static_cast<uint32_t>(id)) | 1u, names[l][id].c_str()});
    }
}
