/*
 * Appends the sample wording of the franchise screens, in English or in German, to a caller's list
 * of text rows, each row an id and its string. The one function walks a series of static tables,
 * and the german flag picks the string wherever the two languages have their own wording. The ids
 * come about in three ways: written out in a row and made odd on the way into the list, asked of
 * ProspectCard_LabelText, or counted from a first id in steps of two. The flag has no part in any
 * id, so a screen can ask for the same text id in either language.
 */
#include "tools/text/draftscreentexts.h"

#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/prospectcard.h"

// The list must not be null; what it already holds stays in front of the new rows. Nothing here
// looks for an id that is already present, so each language needs a list of its own: one call with
// german false and another with true on the same list would leave two rows for each id. The number
// and order of the added rows do not depend on the flag, which lets an English and a German list
// that both started empty be compared index by index.
void DraftScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // Holds one text in both languages, so that a row cannot be moved or removed for one language
    // alone. The strings are literals and live as long as the program, so plain pointers are
    // enough.
    struct ROW {
        uint32_t id;
        const char16_t* en;
        // A row that leaves out this last string still compiles, with a null pointer here, so
        // write it even when it equals the English, as for "{0}:{1}". The translation keeps the
        // placeholder numbers of the English, because one id stands for both and is filled with
        // the same arguments. The words around them may change: CAMP_TEXT_COMPUTER_PLAYER has "{1}
        // of the {2}" in one language and "{1} ({2})" in the other.
        const char16_t* de;
    };
    // Names that are followed by + 2u, + 4u and so on are families: the offset is twice the
    // position of the entry. TRAINING_TEXT_TYPE_FIRST has nine entries at offsets 0 to 16, so its
    // sixth, "Conditioning", is at 10. An entry put into the middle of a family shifts the meaning
    // of the ids after it, and a longer family needs free ids behind it. ROLES_TEXT_COUNT_FIRST
    // and DEVELOPMENT_TEXT_RATINGS are families of three as well, though their first rows show no
    // offset. Figures inside the wording, such as thirty seconds or two rotation players, are
    // plain text and do not follow a rule changed elsewhere.
    static const ROW kRows[] = {
        {DRAFT_TEXT_CLOCK, u"{0}:{1}", u"{0}:{1}"},
        {DRAFT_TEXT_ON_CLOCK, u"{0} are on the clock.", u"{0} sind am Zug."},
        {DRAFT_TEXT_CLOCK_WARNING, u"Only thirty seconds left to make your pick!", u"Nur noch drei\u00dfig Sekunden f\u00fcr Ihre Wahl!"},
        {DRAFT_TEXT_TIME_UP, u"Time is up: the computer makes your pick.", u"Die Zeit ist um: der Computer w\u00e4hlt f\u00fcr Sie."},
        {DRAFT_TEXT_COMPUTER_PICKING, u"The computer is picking...", u"Der Computer w\u00e4hlt..."},
        {DRAFT_TEXT_COMPLETE, u"The draft is complete.", u"Der Draft ist beendet."},
        {DRAFT_TEXT_ASK_COMPUTER_FINISH, u"Let the computer finish the draft?", u"Den Draft vom Computer beenden lassen?"},
        {DRAFT_TEXT_ASK_PICK, u"Draft {0} for the {1}?", u"{0} f\u00fcr {1} w\u00e4hlen?"},
        {DRAFT_TEXT_PICK, u"Round {0}, pick {1} by the {2}", u"Runde {0}, Pick {1} von {2}"},
        {DRAFT_TEXT_UNDRAFTED, u"Undrafted", u"Nicht gedraftet"},
        {LOTTERY_TEXT_ODDS_ROW, u"{0}. {1} ({2}%)", u"{0}. {1} ({2}%)"},
        {LOTTERY_TEXT_COUNTDOWN_ROW, u"{0}. {1}", u"{0}. {1}"},
        {LOTTERY_TEXT_RESULT_ROW, u"Pick {0}: {1}", u"Pick {0}: {1}"},
        {CAMP_TEXT_VALUE_LABEL, u"Value", u"Wert"},
        {CAMP_TEXT_NOT_ENOUGH_POINTS, u"You do not have enough camp points for this camp.", u"Sie haben nicht genug Camp-Punkte f\u00fcr dieses Camp."},
        {CAMP_TEXT_ALREADY_ATTENDED, u"{0} has already attended a camp this season.", u"{0} war diese Saison schon in einem Camp."},
        {CAMP_TEXT_ASK_PLAYER, u"Send {0} to the {1}?", u"{0} ins {1} schicken?"},
        {CAMP_TEXT_ASK_TEAM, u"Hold the {0} for the whole team?", u"Das {0} f\u00fcr das ganze Team abhalten?"},
        {CAMP_TEXT_COMPUTER_TEAM, u"The {0} is held for the {1}.", u"Das {0} wird f\u00fcr {1} abgehalten."},
        {CAMP_TEXT_COMPUTER_PLAYER, u"The {0}: {1} of the {2}.", u"Das {0}: {1} ({2})."},
        {CAMP_TEXT_COMPUTER_DONE, u"The training camps are done.", u"Die Trainingscamps sind beendet."},
        {GOAL_TEXT_PROGRESS, u"{0} of {1}", u"{0} von {1}"},
        {GOAL_TEXT_STATE_FIRST + 0u, u"Achieved", u"Erreicht"},
        {GOAL_TEXT_STATE_FIRST + 2u, u"Open", u"Offen"},
        {GOAL_TEXT_STATE_FIRST + 4u, u"On track", u"Auf Kurs"},
        {GOAL_TEXT_STATE_FIRST + 6u, u"Failed", u"Verfehlt"},
        {GOAL_TEXT_STATE_FIRST + 8u, u"Out of reach", u"Au\u00dfer Reichweite"},
        {GOAL_TEXT_STATE_UNKNOWN, u"-", u"-"},
        {GOAL_TEXT_CAMP_HINT, u"Spend your points at the training camps.", u"Geben Sie Ihre Punkte in den Trainingscamps aus."},
        {GOAL_TEXT_INFO, u"Reach your goals to earn points for the training camps.", u"Erreichen Sie Ihre Ziele, um Punkte f\u00fcr die Trainingscamps zu verdienen."},
        {RETIRE_TEXT_PLAYERS, u"These players retire at the end of the season.", u"Diese Spieler beenden zum Saisonende ihre Karriere."},
        {RETIRE_TEXT_COACHES, u"These coaches leave the league at the end of the season.", u"Diese Trainer verlassen zum Saisonende die Liga."},
        {RETIRE_TEXT_NO_TEAM, u"No team", u"Kein Team"},
        {RETIRE_TEXT_NUMBER, u"{0}", u"{0}"},
        {WORKOUT_TEXT_CHOOSE_TYPE, u"Choose a type of workout first.", u"W\u00e4hlen Sie zuerst die Art des Trainings."},
        {WORKOUT_TEXT_NO_MORE_OF_TYPE, u"You have held every workout of this type this season.", u"Sie haben diese Saison alle Trainings dieser Art abgehalten."},
        {WORKOUT_TEXT_ASK_CANCEL, u"Cancel the workout planned for this day?", u"Das f\u00fcr diesen Tag geplante Training absagen?"},
        {WORKOUT_TEXT_HELD, u"This workout has been held.", u"Dieses Training wurde abgehalten."},
        {WORKOUT_TEXT_ASK_ADVANCE, u"Advance to the end of this day?", u"Bis zum Ende dieses Tages vorspulen?"},
        {WORKOUT_TEXT_TWO_WORKOUTS, u"{0} has already had two workouts with your team.", u"{0} hatte schon zwei Trainings mit Ihrem Team."},
        {WORKOUT_TEXT_DONE, u"The workout is over: your scouts know the prospects better.", u"Das Training ist vorbei: Ihre Scouts kennen die Talente besser."},
        {WORKOUT_TEXT_CONFIRM_HINT, u"Every player is chosen: confirm the workout.", u"Alle Spieler sind gew\u00e4hlt: best\u00e4tigen Sie das Training."},
        {WORKOUT_TEXT_TYPE_FIRST + 0u, u"No workout", u"Kein Training"},
        {WORKOUT_TEXT_TYPE_FIRST + 2u, u"Drill (1 player)", u"Drill (1 Spieler)"},
        {WORKOUT_TEXT_TYPE_FIRST + 4u, u"One on one (2 players)", u"Eins gegen eins (2 Spieler)"},
        {WORKOUT_TEXT_TYPE_FIRST + 6u, u"Two on two (4 players)", u"Zwei gegen zwei (4 Spieler)"},
        {WORKOUT_TEXT_TYPE_FIRST + 8u, u"Five on five (10 players)", u"F\u00fcnf gegen f\u00fcnf (10 Spieler)"},
        {WORKOUT_TEXT_SOURCE_FIRST + 0u, u"Prospects", u"Talente"},
        {WORKOUT_TEXT_SOURCE_FIRST + 2u, u"Your team", u"Ihr Team"},
        {WORKOUT_TEXT_SOURCE_FIRST + 4u, u"Free agents", u"Freie Spieler"},
        {WORKOUT_TEXT_ALL_POSITIONS, u"All positions", u"Alle Positionen"},
        {WORKOUT_TEXT_DAY_NUMBER, u"{0}", u"{0}"},
        {OFFSEASON_TEXT_TITLE, u"Off-season", u"Nebensaison"},
        {OFFSEASON_TEXT_DAYS_TITLE, u"{0} days left", u"noch {0} Tage"},
        {OFFSEASON_TEXT_TEAM_HINT, u"Switch teams with the shoulder buttons", u"Teams mit den Schultertasten wechseln"},
        {OFFSEASON_TEXT_ASK_RUN_BEFORE, u"Let the computer run every task before {0}?", u"Alle Aufgaben vor {0} vom Computer erledigen lassen?"},
        {OFFSEASON_TEXT_DUTY, u"Computer", u"Computer"},
        {OFFSEASON_TEXT_NO_HEAD_COACH, u"No head coach: hire one", u"Kein Cheftrainer: stellen Sie einen ein"},
        {OFFSEASON_TEXT_NONE, u"-", u"-"},
        {OFFSEASON_TEXT_LOTTERY_PLACE, u"{0}. pick of the {1}", u"{0}. Pick von {1}"},
        {OFFSEASON_TEXT_PERCENT, u"{0}%", u"{0} %"},
        {OFFSEASON_TEXT_NOT_IN_LOTTERY, u"Not in the lottery", u"Nicht in der Lotterie"},
        {OFFSEASON_TEXT_PICK, u"Round {0}, pick {1}", u"Runde {0}, Pick {1}"},
        {OFFSEASON_TEXT_SALARY_CAP, u"Salary cap", u"Gehaltsobergrenze"},
        {OFFSEASON_TEXT_CAP_ROOM, u"Cap room", u"Spielraum unter der Obergrenze"},
        {OFFSEASON_TEXT_TAX_ROOM, u"Room under the tax", u"Spielraum bis zur Steuer"},
        {OFFSEASON_TEXT_FREE_AGENCY_OPEN, u"Free agents are signing", u"Freie Spieler unterschreiben"},
        {OFFSEASON_TEXT_FREE_AGENCY_OVER, u"Free agency is over", u"Die freie Spielerwahl ist vorbei"},
        {OFFSEASON_TEXT_CAMP_POINTS, u"Camp points", u"Camp-Punkte"},
        {OFFSEASON_TEXT_NUMBER, u"{0}", u"{0}"},
        {OFFSEASON_TEXT_CAMP_ATTENDED, u"Attended a camp", u"War im Camp"},
        {ROLES_TEXT_INCOMPLETE, u"The {0} need five starters, a sixth man and two rotation players.", u"{0} brauchen f\u00fcnf Starter, einen sechsten Mann und zwei Rotationsspieler."},
        {ROLES_TEXT_ASK_DONE, u"Are you done assigning roles?", u"Sind die Rollen vergeben?"},
        {ROLES_TEXT_ASK_DONE_TEAMS, u"Are you done assigning roles for every team?", u"Sind die Rollen aller Teams vergeben?"},
        {ROLES_TEXT_ASK_LINEUP, u"Rebuild the line-up from the new roles?", u"Die Aufstellung nach den neuen Rollen neu bilden?"},
        {ROLES_TEXT_ASK_LINEUP_TEAM, u"Rebuild the line-up of the {0} from the new roles?", u"Die Aufstellung von {0} nach den neuen Rollen neu bilden?"},
        {ROLES_TEXT_CHANGES_LEFT, u"Role changes left: {0}", u"Verbleibende Rollenwechsel: {0}"},
        {ROLES_TEXT_FIRST_VISIT, u"Give every player a role before the season starts.", u"Geben Sie jedem Spieler vor der Saison eine Rolle."},
        {ROLES_TEXT_HELP, u"A player's role sets what he expects: a change of role moves his morale.", u"Die Rolle bestimmt, was ein Spieler erwartet: ein Rollenwechsel bewegt seine Moral."},
        {ROLES_TEXT_TITLE, u"Role of {0}", u"Rolle von {0}"},
        {ROLES_TEXT_HAPPIER, u"{0} will be happier in this role.", u"{0} wird mit dieser Rolle zufriedener sein."},
        {ROLES_TEXT_LESS_HAPPY, u"{0} will be less happy in this role.", u"{0} wird mit dieser Rolle unzufriedener sein."},
        {ROLES_TEXT_UNCHANGED, u"{0} does not mind this role.", u"{0} ist diese Rolle gleich."},
        {ROLES_TEXT_CONFIRM_PROMPT, u"Make the change?", u"Die Rolle wechseln?"},
        {ROLES_TEXT_HINT_PREVIEW, u"Confirm to see how he takes it", u"Best\u00e4tigen, um seine Reaktion zu sehen"},
        {ROLES_TEXT_HINT_APPLY, u"Confirm again to change his role", u"Erneut best\u00e4tigen, um die Rolle zu wechseln"},
        {ROLES_TEXT_COUNT_FIRST, u"Starters: {0} (at least {1})", u"Stammspieler: {0} (mindestens {1})"},
        {ROLES_TEXT_COUNT_FIRST + 2u, u"Sixth man: {0} (at least {1})", u"Sechster Mann: {0} (mindestens {1})"},
        {ROLES_TEXT_COUNT_FIRST + 4u, u"Rotation: {0} (at least {1})", u"Rotation: {0} (mindestens {1})"},
        {ROLES_TEXT_SELECTED_NAME, u"Selected: {0}", u"Ausgew\u00e4hlt: {0}"},
        {TEAM_NEEDS_TEXT_LINE, u"{0} of {1}", u"{0} von {1}"},
        {TRAINING_TEXT_TYPE_FIRST + 0u, u"No practice", u"Kein Training"},
        {TRAINING_TEXT_TYPE_FIRST + 2u, u"Shooting", u"Wurf"},
        {TRAINING_TEXT_TYPE_FIRST + 4u, u"Inside game", u"Spiel unter dem Korb"},
        {TRAINING_TEXT_TYPE_FIRST + 6u, u"Ball handling", u"Ballbehandlung"},
        {TRAINING_TEXT_TYPE_FIRST + 8u, u"Defence", u"Verteidigung"},
        {TRAINING_TEXT_TYPE_FIRST + 10u, u"Conditioning", u"Kondition"},
        {TRAINING_TEXT_TYPE_FIRST + 12u, u"Scrimmage", u"Trainingsspiel"},
        {TRAINING_TEXT_TYPE_FIRST + 14u, u"Free throws", u"Freiw\u00fcrfe"},
        {TRAINING_TEXT_TYPE_FIRST + 16u, u"Fundamentals", u"Grundlagen"},
        {TRAINING_TEXT_INTENSITY_FIRST + 0u, u"None", u"Keine"},
        {TRAINING_TEXT_INTENSITY_FIRST + 2u, u"Light", u"Leicht"},
        {TRAINING_TEXT_INTENSITY_FIRST + 4u, u"Normal", u"Normal"},
        {TRAINING_TEXT_INTENSITY_FIRST + 6u, u"Hard", u"Hart"},
        {TRAINING_TEXT_WHOLE_TEAM, u"Whole team", u"Ganzes Team"},
        {TRAINING_TEXT_EFFECT, u"{0} +{1}", u"{0} +{1}"},
        {TRAINING_TEXT_EFFECTS_HEADER, u"Trains", u"Trainiert"},
        {TRAINING_TEXT_DAY, u"{0}", u"{0}"},
        {TRAINING_TEXT_CHOOSE_TYPE, u"Choose a practice first.", u"W\u00e4hlen Sie zuerst ein Training."},
        {TRAINING_TEXT_NO_TRAINING, u"No practice can be planned on this day.", u"An diesem Tag kann kein Training geplant werden."},
        {TRAINING_TEXT_ELIMINATED, u"Your team is out of the playoffs by then.", u"Ihr Team ist dann nicht mehr in den Playoffs."},
        {TRAINING_TEXT_ASK_DELETE, u"Delete the practice planned for this day?", u"Das geplante Training dieses Tages l\u00f6schen?"},
        {TRAINING_TEXT_HELP, u"Plan a practice on a day without a game: its type, its intensity and its focus.", u"Planen Sie ein Training an einem spielfreien Tag: Art, Intensit\u00e4t und Fokus."},
        {SCOUTING_TEXT_ALREADY_SCOUTED, u"{0} has already been scouted.", u"{0} wurde schon gescoutet."},
        {SCOUTING_TEXT_ASK_SCOUT, u"Scout {0} for one point?", u"{0} f\u00fcr einen Punkt scouten?"},
        {SCOUTING_TEXT_NO_POINTS, u"You have no scouting points left.", u"Sie haben keine Scouting-Punkte mehr."},
        {SCOUTING_TEXT_POINTS, u"Scouting points: {0}", u"Scouting-Punkte: {0}"},
        {SCOUTING_TEXT_HELP, u"Scouting a player shows you his ratings.", u"Ein gescouteter Spieler zeigt Ihnen seine Werte."},
        {SCOUTING_TEXT_POINTS_LABEL, u"Scouting points", u"Scouting-Punkte"},
        {SCOUTING_TEXT_POINTS_NUMBER, u"{0}", u"{0}"},
        {SCOUT_TEXT_LABEL_SKILL, u"Skill", u"F\u00e4higkeit"},
        {SCOUT_TEXT_LABEL_STATUS, u"Status", u"Status"},
        {SCOUT_TEXT_LABEL_RETURN, u"Back in", u"Zur\u00fcck in"},
        {SCOUT_TEXT_SKILL_FIRST, u"Novice", u"Anf\u00e4nger"},
        {SCOUT_TEXT_SKILL_FIRST + 2u, u"Fair", u"Ordentlich"},
        {SCOUT_TEXT_SKILL_FIRST + 4u, u"Good", u"Gut"},
        {SCOUT_TEXT_SKILL_FIRST + 6u, u"Very good", u"Sehr gut"},
        {SCOUT_TEXT_SKILL_FIRST + 8u, u"Expert", u"Experte"},
        {SCOUT_TEXT_AVAILABLE, u"Available", u"Verf\u00fcgbar"},
        {SCOUT_TEXT_ON_ASSIGNMENT, u"On assignment", u"Unterwegs"},
        {SCOUT_TEXT_DAYS_LEFT, u"{0} days", u"{0} Tage"},
        {SCOUT_TEXT_NO_SCOUT, u"No scout", u"Kein Scout"},
        {PROSPECT_TEXT_UNKNOWN, u"?", u"?"},
        {PROSPECT_TEXT_NOT_SCOUTED, u"Not scouted yet", u"Noch nicht gescoutet"},
        {PROSPECT_TEXT_EDIT, u"Edit player", u"Spieler bearbeiten"},
        {PROSPECT_TEXT_CARD, u"Prospect card", u"Talentkarte"},
        {PROSPECT_TEXT_SEND_SCOUT, u"Send a scout", u"Einen Scout schicken"},
        {PROSPECT_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
        {PROSPECT_TEXT_MENU_TITLE, u"{0}", u"{0}"},
        {PROSPECT_TEXT_ASK_EDIT, u"Edit {0}?", u"{0} bearbeiten?"},
        {PROSPECT_TEXT_TITLE_CLASS_EDIT, u"Draft Class", u"Draftjahrgang"},
        {PROSPECT_TEXT_TITLE_PROSPECTS, u"Draft Prospects", u"Draft-Talente"},
        {PROSPECT_TEXT_TITLE_BOARD, u"Prospect Board", u"Talenttafel"},
        {PROSPECT_CARD_TEXT_PAGE_TITLE_0, u"Scouting report", u"Scoutingbericht"},
        {PROSPECT_CARD_TEXT_PAGE_TITLE_1, u"Strengths", u"St\u00e4rken"},
        {PROSPECT_CARD_TEXT_PAGE_TITLE_2, u"Weaknesses", u"Schw\u00e4chen"},
        {PROSPECT_CARD_TEXT_HEADER_1, u"Category", u"Kategorie"},
        {PROSPECT_CARD_TEXT_HEADER_2, u"Grade", u"Note"},
        {PROSPECT_CARD_TEXT_CLASS, u"Projection: {0}", u"Prognose: {0}"},
        {PROSPECT_CARD_TEXT_COMPARISON, u"Compares to: {0}", u"Vergleichbar mit: {0}"},
        {PROSPECT_CARD_TEXT_LEVEL, u"Scouting reports: {0}", u"Scoutingberichte: {0}"},
        {DEVELOPMENT_TEXT_UNAVAILABLE, u"{0} is injured and cannot practise.", u"{0} ist verletzt und kann nicht trainieren."},
        {DEVELOPMENT_TEXT_NOT_ENOUGH_POINTS, u"You do not have enough development points.", u"Sie haben nicht genug Entwicklungspunkte."},
        {DEVELOPMENT_TEXT_ALREADY_SCHEDULED, u"{0} already has a practice scheduled.", u"F\u00fcr {0} ist schon ein Training geplant."},
        {DEVELOPMENT_TEXT_BOOK_FULL, u"No more practices can be scheduled.", u"Es k\u00f6nnen keine weiteren Trainings geplant werden."},
        {DEVELOPMENT_TEXT_NOT_ON_TEAM, u"{0} is not on your team.", u"{0} ist nicht in Ihrem Team."},
        {DEVELOPMENT_TEXT_PRACTISE, u"Practise now", u"Jetzt trainieren"},
        {DEVELOPMENT_TEXT_VIEW, u"View player", u"Spieler ansehen"},
        {DEVELOPMENT_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
        {DEVELOPMENT_TEXT_ASK_NOW, u"The practice for {0} is scheduled.", u"Das Training f\u00fcr {0} ist geplant."},
        {DEVELOPMENT_TEXT_POINTS, u"Development points: {0}", u"Entwicklungspunkte: {0}"},
        {DEVELOPMENT_TEXT_TITLE, u"Player Development", u"Spielerentwicklung"},
        {DEVELOPMENT_TEXT_COST, u"Cost: {0} points", u"Kosten: {0} Punkte"},
        {DEVELOPMENT_TEXT_RATINGS, u"Offense: {0}%", u"Angriff: {0}%"},
        {DEVELOPMENT_TEXT_RATINGS + 2u, u"Defense: {0}%", u"Verteidigung: {0}%"},
        {DEVELOPMENT_TEXT_RATINGS + 4u, u"Overall: {0}%", u"Gesamt: {0}%"},
    };
    // Setting the lowest bit makes each stored id odd, whatever the constant was. For offsets 0, 2
    // and 4 an even base b gives b + 1, b + 3 and b + 5, while an odd base gives b, b + 2 and b +
    // 4. This is why the offsets go up in twos: with an even base, b and b + 1 would both be
    // stored as b + 1, and two texts would share one id.
    for (const ROW& r : kRows) rows->push_back({r.id | 1u, german ? r.de : r.en});
    // The player and team card texts the franchise pages bind by kind (the card widgets' ids):
    // the role list's player card and selected row, the goals page's team lines.
    static const ROW kCards[] = {
        {0xFD58E532u, u"{0:NAME}", u"{0:NAME}"},                 // player kind 0
        {0x7C7F5AFFu, u"#{0:NUMBER}", u"#{0:NUMBER}"},           // 1
        {0xD6CEB4B3u, u"{0:POSITION}", u"{0:POSITION}"},         // 4
        {0xCB7614A6u, u"{0:TEAM:NAME}", u"{0:TEAM:NAME}"},                 // 7
        {0xEFD9D489u, u"{0:HEIGHT}", u"{0:HEIGHT}"},             // 10
        {0xDF4117AEu, u"{0:FIRST}", u"{0:FIRST}"},               // 15
        {0x112022BEu, u"{0:LAST}", u"{0:LAST}"},                 // 19
        {0xB2DC0A6Du, u"{0:LAST}, {0:FIRST}", u"{0:LAST}, {0:FIRST}"},  // 20
        {0xF1E4B9EFu, u"Role of {0:NAME}", u"Rolle von {0:NAME}"},      // 27
        {0x006E7C00u, u"{0:CITY} {0:NAME}", u"{0:CITY} {0:NAME}"},      // team kind 2
        {0x01894BBDu, u"{0:CITY}", u"{0:CITY}"},                 // 4
        {0xA812E28Au, u"{0:NAME}", u"{0:NAME}"},                 // 5
        {0x1D1CB94Au, u"{0:SHORT}", u"{0:SHORT}"},               // 6
        {0x96EF9E3Du, u"Wins: {0:WINS}", u"Siege: {0:WINS}"},    // 7
        {0x1EB7133Bu, u"Losses: {0:LOSSES}", u"Niederlagen: {0:LOSSES}"},  // 8
        {0x778EC6C2u, u"Record: {0:RECORD}", u"Bilanz: {0:RECORD}"},       // 9
    };
    // The card ids get the same treatment, and here it matters for some rows and not for others:
    // 0xFD58E532 is stored as 0xFD58E533, while 0x7C7F5AFF is odd already and stays as it is. To
    // find one of these rows in a finished table, search for the odd form. A new row must differ
    // from the others in more than its lowest bit.
    for (const ROW& r : kCards) rows->push_back({r.id | 1u, german ? r.de : r.en});
    // The position of a label is its row on the card, counted from 0. PROSPECT_CARD_ROWS fixes the
    // size of the array: a label too many does not compile, but if the constant grows past these
    // ten strings, the places at the end are filled with null pointers without a warning from the
    // language. Extend both label lists together with the constant.
    static const char16_t* const kCardLabels[PROSPECT_CARD_ROWS] = {
        u"Overall", u"Potential", u"Inside scoring", u"Outside shooting", u"Ball handling",
        u"Passing", u"Rebounding", u"Defence", u"Athleticism", u"Intangibles"};
    static const char16_t* const kCardLabelsDe[PROSPECT_CARD_ROWS] = {
        u"Gesamt", u"Potenzial", u"Innenspiel", u"Wurf von au\u00dfen", u"Ballbehandlung",
        u"Passspiel", u"Rebound", u"Verteidigung", u"Athletik", u"Mentalit\u00e4t"};
    // The ids of the labels are not counted here but asked of ProspectCard_LabelText for each row,
    // and they are stored just as it returns them. The card's code thus stays the one place that
    // decides which id belongs to which row.
    for (int32_t k = 0; k < PROSPECT_CARD_ROWS; ++k)
        rows->push_back({ProspectCard_LabelText(k), german ? kCardLabelsDe[k] : kCardLabels[k]});
    // Fifteen steps from worst to best. The last three, 12 to 14, share "A+", so a step at the top
    // of the scale may change without a change in the letter shown. The repeats have to stay,
    // since each step has its own id and dropping one would leave that id without a text.
    static const char16_t* const kGrades[15] = {u"F", u"D-", u"D", u"D+", u"C-", u"C", u"C+", u"B-",
                                                u"B", u"B+", u"A-", u"A", u"A+", u"A+", u"A+"};
    // Letter grades read the same in both languages, so the flag is not asked. From here on the
    // ids are stored as computed, without the lowest bit being set; the step of two means that
    // they are all odd or all even, as the first id is. Step 7, "B-", lands at offset 14 and the
    // last step at 28.
    for (uint32_t k = 0; k < 15; ++k) rows->push_back({PROSPECT_TEXT_GRADE_FIRST + 2u * k, kGrades[k]});
    // From the best projection to the worst. "Undrafted" is a text of its own here, apart from
    // DRAFT_TEXT_UNDRAFTED, and the German wording of the two differs, so a change to one does not
    // reach the other.
    static const char16_t* const kTiers[5] = {u"Top five", u"Lottery", u"First round", u"Second round", u"Undrafted"};
    static const char16_t* const kTiersDe[5] = {u"Top f\u00fcnf", u"Lotterie", u"Erste Runde", u"Zweite Runde", u"Ungedraftet"};
    // Tier 3, for example, goes to offset 6 as "Second round" or "Zweite Runde". The bound 5 is
    // the size of both arrays and has to change with them.
    for (uint32_t k = 0; k < 5; ++k) rows->push_back({PROSPECT_TEXT_TIER_FIRST + 2u * k, german ? kTiersDe[k] : kTiers[k]});
    // The list is written without a size so that its length comes from its entries and can be
    // checked below. With a written size of 13, a forgotten title would turn into a null pointer
    // at the end instead of stopping the build.
    static const char16_t* const kCampTitles[] = {
        u"Inside Game", u"Outside Shooting", u"Ball Handling", u"Rebounding", u"Defence", u"Passing", u"Post Moves",
        u"Athletics", u"Free Throws", u"Hustle", u"Potential", u"Team Conditioning", u"Star Treatment",
    };
    // Each title sits at the index of its English partner, because the loop reads either list with
    // the same k. A camp added or moved above needs the same change here.
    static const char16_t* const kCampTitlesDe[] = {
        u"Innenspiel", u"Wurf von au\u00dfen", u"Ballbehandlung", u"Rebound", u"Verteidigung", u"Passspiel", u"Postmoves",
        u"Athletik", u"Freiw\u00fcrfe", u"Einsatz", u"Potenzial", u"Teamkondition", u"Starbehandlung",
    };
    // Ties the English list to the bound of the loop below, which reads indices 0 to 12 of
    // whichever list the flag picks. When the number of camps changes, this figure, the loop bound
    // and the German list change together.
    static_assert(sizeof(kCampTitles) / sizeof(kCampTitles[0]) == 13);
    for (uint32_t k = 0; k < 13; ++k) {
        // A string object rather than a pointer, because the suffix is added to it below and two
        // character pointers cannot be joined with a plus sign.
        const std::u16string title = german ? kCampTitlesDe[k] : kCampTitles[k];
        // The title is copied into the row, not moved, since the next line still needs it whole.
        rows->push_back({CAMP_TEXT_TITLE_FIRST + 2u * k, title});
        // Each camp has a bare title and a full name under two separate families of ids. For k = 3
        // both use offset 6: the title is "Rebounding" and the name "Rebounding Camp", or
        // "Rebound" and "Rebound-Camp" in German, where a hyphen replaces the space. Both families
        // reach offset 24, so the two first ids must lie far enough apart not to overlap.
        rows->push_back({CAMP_TEXT_NAME_FIRST + 2u * k, title + (german ? u"-Camp" : u" Camp")});
    }
    // The off-season hub's current task: what is due now, and two lines on how to go about it.
    static const char16_t* const kTaskNow[9][3] = {
        {u"Set up your coaching staff", u"Keep, extend or replace your coaches.", u"A team without a head coach cannot go on."},
        {u"Decide on your team options", u"Pick up or decline the option years.", u"Declined players become free agents."},
        {u"Re-sign your players", u"Make offers to the players whose contracts end.", u"The period lasts eight days."},
        {u"Watch the draft lottery", u"The fourteen worst teams draw for the first picks.", u"The odds follow the standings."},
        {u"Work out the prospects", u"Plan workouts to learn more about the prospects.", u"Each kind of workout has its limit."},
        {u"Draft your new players", u"Two rounds of thirty picks.", u"Picks may be traded before the draft."},
        {u"Sign your rookies", u"Drafted players sign by the rookie scale.", u"Unsigned rookies become free agents."},
        {u"Sign free agents", u"Fill your roster under the cap.", u"The period lasts twenty-three days."},
        {u"Run the training camp", u"Spend the points your goals earned on camps.", u"Each player attends one camp at most."},
    };
    static const char16_t* const kTaskNowDe[9][3] = {
        {u"Trainerstab einrichten", u"Trainer halten, verl\u00e4ngern oder ersetzen.", u"Ohne Cheftrainer geht es nicht weiter."},
        {u"\u00dcber Teamoptionen entscheiden", u"Optionsjahre ziehen oder ablehnen.", u"Abgelehnte Spieler werden frei."},
        {u"Spieler neu verpflichten", u"Angebote an Spieler mit auslaufenden Vertr\u00e4gen.", u"Die Frist dauert acht Tage."},
        {u"Die Draft-Lotterie verfolgen", u"Die vierzehn schw\u00e4chsten Teams losen die ersten Picks aus.", u"Die Chancen folgen der Tabelle."},
        {u"Talente testen", u"Trainings planen, um mehr \u00fcber die Talente zu erfahren.", u"Jede Art hat ihre Grenze."},
        {u"Neue Spieler draften", u"Zwei Runden mit je drei\u00dfig Picks.", u"Picks k\u00f6nnen vorher getauscht werden."},
        {u"Rookies verpflichten", u"Gedraftete Spieler unterschreiben nach der Rookie-Skala.", u"Nicht verpflichtete Rookies werden frei."},
        {u"Freie Spieler verpflichten", u"Den Kader unter der Obergrenze auff\u00fcllen.", u"Die Frist dauert dreiundzwanzig Tage."},
        {u"Trainingscamp abhalten", u"Die Punkte der Saisonziele f\u00fcr Camps ausgeben.", u"Jeder Spieler besucht h\u00f6chstens ein Camp."},
    };
    for (uint32_t k = 0; k < 9; ++k) {
        // Points at the three strings of one task. The tables are static, so the pointer stays
        // good, and choosing the language once here keeps the heading and its two lines from being
        // mixed.
        const char16_t* const* t = german ? kTaskNowDe[k] : kTaskNow[k];
        // The heading has one id for each task, at offset 2k: the draft lottery, task 3, is at 6
        // and the training camp, task 8, at 16.
        rows->push_back({OFFSEASON_TEXT_CURRENT_FIRST + 2u * k, t[0]});
        // The lines are numbered through, two for each task, and then doubled for the step of two.
        // Task 3 has line numbers 6 and 7 and so offsets 12 and 14; "The odds follow the
        // standings." is at 14. The last line of task 8 is number 17, at offset 34. The 1 added to
        // the index skips the heading in t[0].
        for (uint32_t line = 0; line < 2; ++line) rows->push_back({OFFSEASON_TEXT_LINE_FIRST + 2u * (2u * k + line), t[1 + line]});
    }
}
