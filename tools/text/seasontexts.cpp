/*
 * Appends the season's, the injury popup's and the fantasy draft's wordings to the caller's table.
 * One constant table pairs named ids with an English and a German string, and a single loop pushes
 * the string the german flag selects. The ids come from the game's own season text header, so the
 * table follows when a value changes there.
 */
#include "tools/text/seasontexts.h"

#include "hpl/code/gamemodes/seasontexts.h"

// rows must not be null. Existing rows are kept, and a second call on the same vector would add
// the same ids again.
void SeasonTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // Declared inside the function, so the name ROW cannot clash with the like-named types in the
    // other text sources.
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    // Argument numbers belong to the id and not to the sentence. In "{1} at {0}" the first
    // argument is the host: Harbor and Lakes give "Lakes at Harbor". The draft's named forms put
    // one more argument in front, so in DRAFT_TEXT_CONFIRM the team is {0} and the player {1},
    // while in DRAFT_TEXT_CONFIRM_NAMED they are {1} and {2}; swapping the ids means shifting the
    // arguments too. Both injury questions share one order and keep {4} for a line of its own
    // after the break.
    static const ROW kRows[] = {
        {SEASON_TEXT_SIMULATING, u"Simulating...", u"Wird simuliert..."},
        {SEASON_TEXT_GAME_SETTLED, u"Game final", u"Spiel beendet"},
        {SEASON_TEXT_ASK_FORMAT, u"{1} at {0}\nHow do you want to decide this game?", u"{1} bei {0}\nWie soll dieses Spiel entschieden werden?"},
        {SEASON_TEXT_HOME_SIDE, u"{0} ({1})", u"{0} ({1})"},
        {SEASON_TEXT_AWAY_SIDE, u"{0} ({1})", u"{0} ({1})"},
        {SEASON_TEXT_PLAY, u"Play", u"Spielen"},
        {SEASON_TEXT_SIMULATE, u"Simulate", u"Simulieren"},
        {SEASON_TEXT_WATCH, u"Watch", u"Verfolgen"},
        {SEASON_TEXT_SIMULATE_ALL, u"Simulate All", u"Alle simulieren"},
        {SEASON_TEXT_ADVANCE_TO_ROUND, u"Advance to Round", u"Bis zur Runde"},
        {SEASON_TEXT_ADVANCE_THROUGH_ROUND, u"Advance through Round", u"Durch die Runde"},
        {SEASON_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
        {SEASON_TEXT_NO_TEAM, u"No Team", u"Kein Team"},
        {INJURY_TEXT_ASK, u"{0} of the {1} is injured: {2}, {3} days.\n{4}", u"{0} ({1}) ist verletzt: {2}, {3} Tage.\n{4}"},
        {INJURY_TEXT_ASK_IN_GAME, u"Injury: {0} ({1}), {2}, {3} days.\n{4}", u"Verletzung: {0} ({1}), {2}, {3} Tage.\n{4}"},
        {INJURY_TEXT_PLAYS_THROUGH, u"He can play through it. Change the line-up?", u"Er kann trotzdem spielen. Aufstellung \u00e4ndern?"},
        {INJURY_TEXT_OUT, u"He is out and has left the line-up.", u"Er f\u00e4llt aus und ist nicht mehr in der Aufstellung."},
        {INJURY_TEXT_KEEP, u"Keep Line-up", u"Aufstellung behalten"},
        {INJURY_TEXT_AUTO, u"Auto Line-up", u"Automatisch aufstellen"},
        {INJURY_TEXT_ROTATION, u"Edit Rotation", u"Rotation bearbeiten"},
        {INJURY_TEXT_NEVER_ASK, u"Never Ask", u"Nicht mehr fragen"},
        {INJURY_TEXT_LATER, u"Later", u"Sp\u00e4ter"},
        {DRAFT_TEXT_TITLE, u"Fantasy Draft", u"Fantasy-Draft"},
        {DRAFT_TEXT_ROUND, u"Fantasy Draft: Round {0}", u"Fantasy-Draft: Runde {0}"},
        {DRAFT_TEXT_ANNOUNCE, u"Round {0}: the {1} select {2}", u"Runde {0}: {1} w\u00e4hlen {2}"},
        {DRAFT_TEXT_CONFIRM, u"Draft {1} for the {0}?", u"{1} f\u00fcr {0} w\u00e4hlen?"},
        {DRAFT_TEXT_CONFIRM_NAMED, u"{0}, draft {2} for the {1}?", u"{0}, {2} f\u00fcr {1} w\u00e4hlen?"},
        {DRAFT_TEXT_VIEW_POOL, u"Players are drafted from the player pool.", u"Spieler werden aus dem Spielerpool gew\u00e4hlt."},
        {DRAFT_TEXT_ASK_AUTO, u"Let the computer draft for every team?", u"Den Computer f\u00fcr alle Teams w\u00e4hlen lassen?"},
        {DRAFT_TEXT_ASK_QUIT, u"Leave the fantasy draft?", u"Den Fantasy-Draft verlassen?"},
        {DRAFT_TEXT_POOL, u"Player Pool", u"Spielerpool"},
        {DRAFT_TEXT_LABEL, u"{0} on the clock", u"{0} ist am Zug"},
        {DRAFT_TEXT_LABEL_NAMED, u"{0} ({1}) on the clock", u"{0} ({1}) ist am Zug"},
        {SEASON_TEXT_ASK_SIMULATE_DAY, u"No game of yours today. Simulate the day's games?", u"Heute kein eigenes Spiel. Die Spiele des Tages simulieren?"},
    };
    // The flag is tested for each row, so one pass adds one language only.
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
}
