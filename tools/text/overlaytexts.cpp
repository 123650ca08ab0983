/*
 * Appends the wording of the in-game overlays to a text table: score bug, statistic panels, league
 * scene cells, coach clipboard and online pre-game panels. Most rows come from one list of ids
 * with English and optional German words. The rest is numbered text, where an id follows from a
 * row number or from a first id plus twice an index, and those rows read in English in both
 * tables. The helper for the statistic rows fills numbers 0 to 117 in blocks, so its offsets have
 * to fit together without gaps or overlaps.
 */
#include "tools/text/overlaytexts.h"

#include <string>

#include "hpl/code/overlay/leaguecells.h"
#include "hpl/code/overlay/onlinepregame.h"
#include "hpl/code/overlay/pregameselect.h"
#include "hpl/code/overlay/statpanel.h"
#include "hpl/code/overlay/teamcallbacks.h"
#include "basketball/code/coach.h"

namespace {

// The statistic rows' labels: the clock and the period, then the player and team lines.
void AddRowLabels(std::vector<TEXT_TABLE_ROW>* rows)
{
    // The place in this list is the row number, 0 to 13. Repeated words such as Info at 2 and 6 or
    // Minutes at 8 and 12 belong to different rows, so they can't be folded into one.
    static const char16_t* const kFirst[] = {
        u"Clock", u"Period", u"Info", u"Fouls", u"Status", u"Height/Weight", u"Info", u"Fouls", u"Minutes", u"Points",
        u"Coach", u"Team", u"Minutes", u"Supporting cast"};
    // The suffixes start with a space because they are joined straight onto the shot type. There
    // are nine, matching the 9 that the row arithmetic below multiplies by; a tenth would run into
    // the next shot type's rows.
    static const char16_t* const kSplits[] = {u"", u" 1st half", u" 2nd half", u" OT", u" Q1", u" Q2", u" Q3", u" Q4", u" this quarter"};
    static const char16_t* const kPairs[] = {u"3PT", u"FG", u"FT"};
    // Takes a plain row number and lets StatPanel_RowLabel turn it into the text id, so the code
    // below deals in row numbers only. A row number passed twice would append two rows for one id.
    auto add = [rows](int32_t row, const std::u16string& text) { rows->push_back({StatPanel_RowLabel(row), text}); };
    for (int32_t i = 0; i < 14; ++i) add(i, kFirst[i]);
    // Each pass serves rank i + 1 in seven blocks at once, so the rows are not appended in row
    // order. Four blocks hold one row per rank: 14 to 18, 19 to 23, 28 to 32 and 33 to 37.
    for (int32_t i = 0; i < 5; ++i) {
        // Makes a one-character string, '1' to '5'. The sum has type int, hence the cast back. The
        // round brackets matter: braces would give a two-character string holding the code 1 and
        // then the digit. This works for single digits only, so up to nine ranks.
        const std::u16string n(1, static_cast<char16_t>(u'1' + i));
        add(14 + i, u"Fouls #" + n);
        add(19 + i, u"Leader #" + n);
        add(28 + i, u"Scorer #" + n);
        add(33 + i, u"Points #" + n);
        // A substitution takes three neighbouring rows, so the step is 3 instead of 1. Change #3
        // (i = 2) is row 47 + 6 = 53, between Out #3 at 52 and In #3 at 54. The last pass ends at
        // row 60, just before Timeouts at 61.
        add(46 + 3 * i, u"Out #" + n);
        add(47 + 3 * i, u"Change #" + n);
        add(48 + 3 * i, u"In #" + n);
    }
    // Rows 24 to 27 fill the space between the leaders, which end at 23, and the scorers, which
    // start at 28.
    add(24, u"Top rebounder");
    add(25, u"Top rebounder");
    add(26, u"Rebounds");
    add(27, u"Leader 3PT");
    add(38, u"Team");
    // Two groups of three rows, four apart: 39 to 41 and 43 to 45. The step of 4 leaves row 42
    // free between them for the playing time.
    for (int32_t n = 0; n < 2; ++n) {
        add(39 + 4 * n, u"FG%");
        add(40 + 4 * n, u"Featured");
        add(41 + 4 * n, u"Points");
    }
    add(42, u"Playing time");
    add(61, u"Timeouts");
    // The shot types and splits form a grid of 3 by 9, written once for the player from row 62 and
    // once for the team from row 89.
    for (int32_t g = 0; g < 3; ++g) {
        for (int32_t i = 0; i < 9; ++i) {
            // For g = 1 and i = 4 the row is 62 + 9 + 4 = 75 and the text "FG Q1"; the team's twin
            // is 89 + 13 = 102, "Team FG Q1". The player's grid ends at 88 and the team's at 115,
            // so each stops right before the next block. One operand is made a string first
            // because two character pointers can't be added.
            add(62 + 9 * g + i, std::u16string(kPairs[g]) + kSplits[i]);
            add(89 + 9 * g + i, u"Team " + std::u16string(kPairs[g]) + kSplits[i]);
        }
    }
    // The two halves' points close the numbering at 116 and 117, right behind the team grid.
    add(116, u"Points 1st half");
    add(117, u"Points 2nd half");
}

}  // namespace

// Appends the listed rows first, then the statistic rows, the director labels, the sheet lines and
// the position names. The flag affects the first group only. The vector must exist; it is neither
// checked for null nor cleared, so a second call on it adds all the rows again.
void OverlayTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // Unlike the numbered labels, an entry here names its id, so entries can be moved or added
    // without changing any other text. The id may be given with its low bit clear, as the loop
    // behind the table sets it.
    struct ROW {
        uint32_t id;
        const char16_t* en;
        // Leaving a German wording null suits pure formats such as "{0}-{1}" and words used as
        // they are, and spares a second copy to keep in step.
        const char16_t* de;  // null: as in English
    };
    // Ids written as a first id plus 2, 4, 6 and so on belong to runs, so the order within a run
    // matters: the ordinals go st, nd, rd, th, and the levels rise from Poor at + 0 to Elite at +
    // 8. The steps must stay even, or two neighbours could become one id once the low bit is set.
    // Equal wording under different ids is kept separate, so one place can be reworded alone. A
    // German text must use the same argument numbers as the English one, though it may change what
    // stands around them, as in "{0}.{1}" and "{0},{1}".
    static const ROW kRows[] = {
        // Score bug.
        {0x8400D1DFu, u" ", nullptr},
        {0xF117E46Au, u"{0}", nullptr},
        {0x8FD6C4AFu, u"{0}:{1:D2}", nullptr},
        {0xEB67F9F0u, u"{0}.{1}", u"{0},{1}"},
        {0xFAB6208Fu, u"{0}", nullptr},
        {0x22DBEF5Bu, u"{0}", nullptr},
        {0x4A6C0841u, u"{0}%", nullptr},
        {0xB6B2E5ECu, u"1st", u"1. V"},
        {0x258E0972u, u"2nd", u"2. V"},
        {0x740DD400u, u"3rd", u"3. V"},
        {0x345B7F94u, u"4th", u"4. V"},
        {0x3AEED102u, u"OT", u"VL"},
        {0x6F5CD48Du, u"{0}OT", u"{0}. VL"},
        {0x249E8F50u, u"Final/OT", u"Ende/VL"},
        {0x3856AE44u, u"End of 1st", u"Ende 1. V"},
        {0xF11F6FADu, u"Halftime", u"Halbzeit"},
        {0x052D2EEDu, u"End of 3rd", u"Ende 3. V"},
        {0xB557AEF7u, u"End of 4th", u"Ende 4. V"},
        {0xCBF67C29u, u"End of {0}OT", u"Ende {0}. VL"},
        {0xE2F0029Eu, u"Final", u"Ende"},
        {0x675FCBF3u, u"Penalty", u"Bonus"},
        {0xFE708F0Fu, u"{0} P", nullptr},
        {SCOREBUG_TEXT_FOULS_LABEL, u"Fouls", u"Fouls"},
        {0xF5579208u, u"{0} to give", u"{0} frei"},
        {0x9FC7E98Bu, u"{0:NAME}", nullptr},
        // Teams.
        {0x9B4ADC74u, u"{0:NAME}", nullptr},
        {0x3B10CCC9u, u"{0:SHORT}", nullptr},
        {0x43EA16CCu, u"{0:CITY}", nullptr},
        {0xC3A6323Bu, u"{0:NAME} ({1}-{2})", nullptr},
        {0x004415C6u, u"{0}-{1}", nullptr},
        {0x2BD6FFD6u, u"{0}/{1}", nullptr},
        // Players.
        {0x80D35B36u, u"{0:NUMBER}", nullptr},
        {0x6A106DE9u, u"#{0:NUMBER}", u"Nr. {0:NUMBER}"},
        {0xCDFCB9C9u, u"{0:POSITION:SHORT}", nullptr},
        {0xCE1987A1u, u"{0:POSITION}", nullptr},
        {0x71FD1FF6u, u"{0:SHORT}", nullptr},
        {0x580EDEFBu, u"{0:NAME:FIRST}", nullptr},
        {0x1C03CB9Au, u"{0:NAME:LAST}", nullptr},
        {0xFCB136E9u, u"{0:NAME}", nullptr},
        {0x8D757F25u, u"{0:NAME:INITIAL}", nullptr},
        {0x7176E992u, u"{0:HEIGHT}", nullptr},
        {0x692849F4u, u"{0:HEIGHT}", nullptr},
        {0xE0D41CEBu, u"{0:TEAM:NAME}", nullptr},
        {0x7A41924Eu, u"{0:TEAM:SHORT}", nullptr},
        {0x756A46AAu, u"{0:NAME} {1:POSITION:SHORT}", nullptr},
        // The director's caption texts.
        {0xC1CA5BFCu, u"Tonight's matchup", u"Das Spiel heute"},
        {0xE3717658u, u"Player of the game", u"Spieler des Spiels"},
        {0x13539744u, u"Starting lineup", u"Startaufstellung"},
        {0x84BFF282u, u"Season leader", u"Saisonbester"},
        {0x8732FCE1u, u"On a run", u"Lauf"},
        {0xA23A5830u, u"Career high", u"Karrierebestwert"},
        {0x4A2AE7A4u, u"Hot hand", u"Heisse Hand"},
        {0xADA4BD25u, u"Cold streak", u"Kalte Phase"},
        {0xB9FF02CCu, u"Injury update", u"Verletzung"},
        {0xBD6B28EEu, u"Back in the game", u"Wieder im Spiel"},
        {0x1D311307u, u"Substitution", u"Wechsel"},
        {0x9BE4C3B2u, u"Timeout", u"Auszeit"},
        {0xABAAD362u, u"Milestone", u"Meilenstein"},
        {0xF798B2D3u, u"Key matchup", u"Duell des Abends"},
        {0x933E2E70u, u"Bench points", u"Bankpunkte"},
        {0xC5C1E900u, u"Points in the paint", u"Punkte in der Zone"},
        {0x1EB528CBu, u"Fast break points", u"Punkte nach Schnellangriff"},
        {0xEC74C602u, u"Second chance points", u"Punkte nach Offensivrebound"},
        {0x8004810Du, u"Points off turnovers", u"Punkte nach Ballverlust"},
        {0x20FEA9B2u, u"Free throws", u"Freiwuerfe"},
        {0x1AF74852u, u"Three pointers", u"Dreier"},
        {0xF91DD015u, u"Rebounds", nullptr},
        // The coach-mode label of a side.
        {COACH_MODE_LABEL_TEXT, u"Coach Mode", u"Trainermodus"},
        // Scripted statistic lines 1 to 6.
        {0x64E2190Cu, u"{0:PLAYER:NAME}: {0:A} points", u"{0:PLAYER:NAME}: {0:A} Punkte"},
        {0x56020888u, u"{0:PLAYER:NAME}: {0:A} rebounds", nullptr},
        {0x4F06724Eu, u"{0:PLAYER:NAME}: {0:A} assists", nullptr},
        {0xD8752441u, u"{0:PLAYER:NAME}: {0:A} of {0:B}", u"{0:PLAYER:NAME}: {0:A} von {0:B}"},
        {0x938A0E04u, u"{0:TEAM:NAME}: {0:A}-{0:B} run", nullptr},
        {0x4B8BAE27u, u"{0:TEAM:NAME}: {0:A} points", u"{0:TEAM:NAME}: {0:A} Punkte"},
        // Statistic panels.
        {STATPANEL_TEXT_INTEGER, u"{0}", nullptr},
        {STATPANEL_TEXT_TWO, u"{0}-{1}", nullptr},
        {STATPANEL_TEXT_FLOAT, u"{0}", nullptr},
        {STATPANEL_TEXT_PERCENT, u"{0}%", nullptr},
        {STATPANEL_TEXT_NONE, u"-", nullptr},
        {STATPANEL_TEXT_ORDINAL_FIRST, u"{0}st", u"{0}."},
        {STATPANEL_TEXT_ORDINAL_FIRST + 2u, u"{0}nd", u"{0}."},
        {STATPANEL_TEXT_ORDINAL_FIRST + 4u, u"{0}rd", u"{0}."},
        {STATPANEL_TEXT_ORDINAL_FIRST + 6u, u"{0}th", u"{0}."},
        {STATPANEL_TEXT_OVERTIME, u"OT", u"VL"},
        {STATPANEL_TEXT_OVERTIME_N, u"{0}OT", u"{0}. VL"},
        {STATPANEL_TEXT_OVERTIME_TENS, u"{0}{1}OT", u"{0}{1}. VL"},
        {STATPANEL_TEXT_FINAL, u"Final", u"Ende"},
        {STATPANEL_TEXT_CLOCK, u"{0}:{1:D2}", nullptr},
        {STATPANEL_TEXT_ONE_OR_LESS, u"1 or less", u"1 oder weniger"},
        {STATPANEL_TEXT_TWO_ALT, u"{0}' {1}\"", nullptr},
        {STATPANEL_TEXT_LEVEL_FIRST, u"Poor", u"Schwach"},
        {STATPANEL_TEXT_LEVEL_FIRST + 2u, u"Fair", u"Mittel"},
        {STATPANEL_TEXT_LEVEL_FIRST + 4u, u"Good", u"Gut"},
        {STATPANEL_TEXT_LEVEL_FIRST + 6u, u"Great", u"Sehr gut"},
        {STATPANEL_TEXT_LEVEL_FIRST + 8u, u"Elite", u"Spitze"},
        {STATPANEL_TEXT_NOT_TIMED, u"--", nullptr},
        {STATPANEL_TEXT_FOUL_BONUS, u"{0} (bonus)", u"{0} (Bonus)"},
        {STATPANEL_TEXT_FOUL_TEAM, u"{0} ({1} team)", u"{0} ({1} Team)"},
        {STATPANEL_TEXT_HEIGHT_WEIGHT, u"{0}, {1} lbs", nullptr},
        {STATPANEL_TEXT_NAMES, u"{0} {1}", nullptr},
        {STATPANEL_TEXT_NAMES_VALUE, u"{0} {1}: {2}", nullptr},
        {STATPANEL_TEXT_NAME_VALUE, u"{0}: {1}", nullptr},
        {STATPANEL_TEXT_SUBSTITUTION, u"{0} for {1}", u"{0} f\u00fcr {1}"},
        {STATPANEL_TEXT_INFO_YEARS, u"{0}, {1} years", u"{0}, {1} Jahre"},
        {STATPANEL_TEXT_PLAYING_TIMES, u"{0}:{1:D2} played, {2}:{3:D2} to go", u"{0}:{1:D2} gespielt, {2}:{3:D2} offen"},
        // The scene-styled tables' cell formats.
        {0x4EC006F9u, u"{0}", nullptr},
        {0xF2B5AF3Bu, u"({0})", nullptr},
        // League scene cells.
        {LEAGUE_CELL_TEXT_BLANK, u" ", nullptr},
        {LEAGUE_CELL_TEXT_INTEGER, u"{0}", nullptr},
        {LEAGUE_CELL_TEXT_NUMBER_00, u"00", nullptr},
        {LEAGUE_CELL_TEXT_NUMBER_00_ALT, u"#00", nullptr},
        {LEAGUE_CELL_TEXT_NUMBER_ALT, u"#{0}", nullptr},
        {LEAGUE_CELL_TEXT_CLOCK_MINUTES, u"{0}:{1:D2}", nullptr},
        {LEAGUE_CELL_TEXT_CLOCK_SECONDS, u"{0}", nullptr},
        {LEAGUE_CELL_TEXT_SHOT_CLOCK, u"{0}", nullptr},
        {LEAGUE_CELL_TEXT_SHOT_CLOCK_OFF, u" ", nullptr},
        {LEAGUE_CELL_TEXT_PERIOD_FIRST, u"1st", u"1. V"},
        {LEAGUE_CELL_TEXT_PERIOD_FIRST + 2u, u"2nd", u"2. V"},
        {LEAGUE_CELL_TEXT_PERIOD_FIRST + 4u, u"3rd", u"3. V"},
        {LEAGUE_CELL_TEXT_PERIOD_FIRST + 6u, u"4th", u"4. V"},
        {LEAGUE_CELL_TEXT_OVERTIME, u"OT", u"VL"},
        {LEAGUE_CELL_TEXT_OVERTIME_N, u"{0}OT", u"{0}. VL"},
        {LEAGUE_CELL_TEXT_FINAL, u"Final", u"Ende"},
        {LEAGUE_CELL_TEXT_CATEGORY_FIRST, u"Rebounds", nullptr},
        {LEAGUE_CELL_TEXT_CATEGORY_FIRST + 2u, u"Assists", nullptr},
        {LEAGUE_CELL_TEXT_CATEGORY_FIRST + 4u, u"Steals", nullptr},
        {LEAGUE_CELL_TEXT_CATEGORY_FIRST + 6u, u"Blocks", nullptr},
        {LEAGUE_CELL_TEXT_HEIGHT_INCHES, u"{0}\"", nullptr},
        {LEAGUE_CELL_TEXT_HEIGHT_METRES, u"{0} m", nullptr},
        {LEAGUE_CELL_TEXT_HEIGHT_CENTIMETRES, u"{0} cm", nullptr},
        {LEAGUE_CELL_TEXT_HEIGHT_FEET_INCHES, u"{0}' {1}\"", nullptr},
        {LEAGUE_CELL_TEXT_HEIGHT_FEET, u"{0}'", nullptr},
        {LEAGUE_CELL_TEXT_PERCENT, u"{0}%", nullptr},
        {LEAGUE_CELL_TEXT_NAME_RECORD, u"{0} ({1}-{2})", nullptr},
        {LEAGUE_CELL_TEXT_RECORD, u"{0}-{1}", nullptr},
        {LEAGUE_CELL_TEXT_HOME, u"Home", u"Heim"},
        {LEAGUE_CELL_TEXT_AWAY, u"Away", u"Gast"},
        {LEAGUE_CELL_TEXT_NAME_VALUE, u"{0}: {1}", nullptr},
        {LEAGUE_CELL_TEXT_ARENA, u"{0} ({1})", nullptr},
        {LEAGUE_CELL_TEXT_NO_ATTEMPTS, u"-", nullptr},
        {LEAGUE_CELL_TEXT_FULL_NAME, u"{0} {1}", nullptr},
        {LEAGUE_CELL_TEXT_STAT_LABEL_DEFAULT, u"Statistic", u"Statistik"},
        {LEAGUE_CELL_TEXT_NO_PERFORMER, u"-", nullptr},
        {LEAGUE_CELL_TEXT_PERFORMER, u"{0}: {1} pts, {2}/{3} 3PT", nullptr},
        {LEAGUE_CELL_TEXT_PLAY, u"{0} {1}", nullptr},
        {LEAGUE_CELL_TEXT_CONTEST_ON, u"Live", nullptr},
        {LEAGUE_CELL_TEXT_SEASON_FIRST, u"Preseason", u"Vorbereitung"},
        {LEAGUE_CELL_TEXT_SEASON_FIRST + 2u, u"Regular season", u"Hauptrunde"},
        {LEAGUE_CELL_TEXT_SEASON_FIRST + 4u, u"Playoffs", u"Playoffs"},
        {LEAGUE_CELL_TEXT_SEASON_FIRST + 6u, u"Conference finals", u"Conference-Finale"},
        {LEAGUE_CELL_TEXT_SEASON_FIRST + 8u, u"Finals", u"Finale"},
        {LEAGUE_CELL_TEXT_SEASON_FIRST + 10u, u"All-star game", u"All-Star-Spiel"},
        {LEAGUE_CELL_TEXT_NO_SUBSTITUTION, u"No changes", u"Keine Wechsel"},
        {LEAGUE_CELL_TEXT_NO_SUBSTITUTE, u"-", nullptr},
        {LEAGUE_CELL_TEXT_YEARS, u"{0} yrs", u"{0} J."},
        {LEAGUE_CELL_TEXT_ROUND_FIRST, u"Round 1", u"Runde 1"},
        {LEAGUE_CELL_TEXT_ROUND_FIRST + 2u, u"Round 2", u"Runde 2"},
        {LEAGUE_CELL_TEXT_ROUND_FIRST + 4u, u"Final round", u"Finale"},
        {LEAGUE_CELL_TEXT_ROUND_FIRST + 6u, u"Challenge", u"Herausforderung"},
        // The coach clipboard.
        {0x236675FCu, u"Offense", u"Angriff"},
        {0xDD1E2A3Cu, u"Defense", u"Verteidigung"},
        {0xC8D1C49Du, u"Substitutions", u"Wechsel"},
        {0x36A99B5Du, u"Timeouts", u"Auszeiten"},
        {0x87D39BDFu, u"PG", nullptr},
        {0xA3BB33E0u, u"SG", nullptr},
        {0xE84244B1u, u"SF", nullptr},
        {0xCC2AEC8Eu, u"PF", nullptr},
        {0xB039B60Au, u"C", nullptr},
        {0xA2D70B75u, u"Normal", nullptr},
        {0x41BB2D29u, u"Deny", u"Abschirmen"},
        {0xFD74AD39u, u"Press", u"Pressen"},
        {0x16EF2A49u, u"Trap", u"Falle"},
        {0x16D8B175u, u"No double team", u"Kein Doppeln"},
        {0xAC39129Bu, u"Double the post", u"Doppeln am Brett"},
        {0x48B8F123u, u"Double the ball", u"Ball doppeln"},
        {0x9639014Fu, u"Double the scorer", u"Werfer doppeln"},
        {0xDE3A3E6Eu, u"Starters", u"Starter"},
        {0x86A757BCu, u"Bench", u"Bank"},
        {0x58947FCAu, u"Big lineup", u"Grosse Aufstellung"},
        {0x4D8A57D9u, u"Small lineup", u"Kleine Aufstellung"},
        {0xD5098D49u, u"Scoring", u"Offensiv"},
        {0x78848D6Au, u"Defensive", u"Defensiv"},
        {0xA48CACDDu, u"Shooters", u"Schuetzen"},
        {0xC97C75CCu, u"Free throws", u"Freiwuerfe"},
        {0x68DB6A73u, u"Full timeout", u"Volle Auszeit"},
        {0x64DDE2FCu, u"Short timeout", u"Kurze Auszeit"},
        {0x36C194E7u, u"Coach only", u"Nur Trainer"},
        {0x4D947CA4u, u"Cancel", u"Abbrechen"},
        {0x2228FAFEu, u"-", nullptr},
        {0xAA3DFEBDu, u"Full", u"Voll"},
        {0x0DECE0DEu, u"Short", u"Kurz"},
        {0xF8B8306Cu, u">", nullptr},
        {0x6570659Bu, u"{0:NAME:LAST} {0:POSITION:SHORT}", nullptr},
        {0x0E98C82Au, u"{0}/{1}", nullptr},
        {0x613013F9u, u"{0:NAME:LAST}*", nullptr},
        {0xCA5CCD71u, u"{0:NAME:LAST}", nullptr},
        {0x0C83B5B4u, u"Out", u"Raus"},
        {0xF771ED65u, u"Inj", u"Verl"},
        {0xE72385C2u, u"Bench", u"Bank"},
        {0x5ABE9295u, u"Auto", nullptr},
        {0xE02E9807u, u"Manual", u"Manuell"},
        {0x1E1AA6C5u, u"Recommended substitutions", u"Empfohlene Wechsel"},
        {0x1F38214Cu, u"Auto substitutions on", u"Auto-Wechsel an"},
        {0xEF1712C6u, u"Press to turn them off", u"Zum Abschalten druecken"},
        {0x84FF4607u, u"{0}:{1:D2}", nullptr},
        {0xF9F004E5u, u"{0}.{1}", u"{0},{1}"},
        {0x145F3A97u, u"{0} {1}", nullptr},
        // The team comparison panel: a label, and a value as a count, made-attempted or a share.
        {0xE987E439u, u"{0}", nullptr},
        {0xAD6D6493u, u"{0}", nullptr},
        {0x6BF9D66Cu, u"{0}-{1}", nullptr},
        {0xAC69D97Du, u"{0}%", nullptr},
        {0xC79C38FCu, u"Free throws made", u"Freiwuerfe getroffen"},
        {0x2571FECFu, u"Three pointers", u"Dreier"},
        {0x5BE18DC4u, u"Offensive rebounds", u"Offensivrebounds"},
        {0x8A7D2B7Eu, u"Defensive rebounds", u"Defensivrebounds"},
        {0x533E0568u, u"Steals", u"Ballgewinne"},
        {0xC62ECDABu, u"Blocks", u"Blocks"},
        {0x402381F2u, u"Fouls", u"Fouls"},
        {0x405CBD27u, u"Assists", u"Assists"},
        {0xC6E5579Du, u"Turnovers", u"Ballverluste"},
        {0xCBBEECDDu, u"Points in the paint", u"Punkte in der Zone"},
        {0x65420D0Cu, u"Fast break points", u"Punkte nach Schnellangriff"},
        {0x27F5F7E3u, u"Free throws", u"Freiwuerfe"},
        {0xEA091D28u, u"Field goal percentage", u"Trefferquote"},
        {0x1EB32F22u, u"Rebounds", nullptr},
        {0x68038177u, u"Second chance points", u"Punkte nach Offensivrebound"},
        {0xCAE15CC3u, u"Bench points", u"Bankpunkte"},
        // The online pre-game overlays: the user list, the joiners' panel and the slot select.
        {PREGAMESELECT_TEXT_NAMED, u"{0}", nullptr},
        {PREGAMESELECT_TEXT_UNNAMED, u"Player", u"Spieler"},
        {PREGAMESELECT_TEXT_SELECTION, u"Press to choose your slot", u"Druecken, um den Platz zu waehlen"},
        {PREGAMESELECT_TEXT_TITLE, u"Players in this game", u"Spieler in diesem Spiel"},
        {PREGAMESELECT_TEXT_HOST, u"You are the host", u"Du bist der Gastgeber"},
        {PREGAMESELECT_TEXT_COLUMN, u"Name", nullptr},
        {PREGAMEINFO_TEXT_NAME, u"{0}", nullptr},
        {PREGAMEINFO_TEXT_LABEL, u"Rating", u"Wertung"},
        {PREGAMEINFO_TEXT_CONSOLES, u"{0} consoles", u"{0} Konsolen"},
        {PREGAMEINFO_TEXT_SESSION, u"Waiting for players", u"Warten auf Spieler"},
        {SLOTSELECT_TEXT_NUMBER, u"Player {0}", u"Spieler {0}"},
        {SLOTSELECT_TEXT_POSITIONS[0], u"PG", nullptr},
        {SLOTSELECT_TEXT_POSITIONS[1], u"SG", nullptr},
        {SLOTSELECT_TEXT_POSITIONS[2], u"SF", nullptr},
        {SLOTSELECT_TEXT_POSITIONS[3], u"PF", nullptr},
        {SLOTSELECT_TEXT_POSITIONS[4], u"C", nullptr},
        // The tutorial overlay's title.
        {0x7B1C0A41u, u"Tutorial", nullptr},
    };
    // The condition groups as (german and a German text exists), otherwise English. In the German
    // table, 0xEB67F9F0 goes out as id 0xEB67F9F1 with "{0},{1}", while 0x4A6C0841, which has a
    // null German text, keeps its id and gets "{0}%". Testing the flag alone would put a null
    // pointer into the table.
    for (const ROW& r : kRows) rows->push_back({r.id | 1u, german && r.de != nullptr ? r.de : r.en});
    // The language flag is not passed on, and the loops after this call don't look at it either.
    AddRowLabels(rows);
    // The director statistics' labels and the free-throw sheet's fixed lines.
    static const char16_t* const kStatLabels[] = {
        u"Field goals", u"Three pointers", u"3PT attempts", u"Free throw trips", u"And ones", u"Free throws",
        u"FT attempts", u"Offensive rebounds", u"Defensive rebounds", u"Rebounds", u"Assists", u"Steals",
        u"Blocks", u"Turnovers", u"Fouls", u"Dunks", u"Alley-oops", u"Fast breaks", u"FG%", u"3PT%", u"Ratio",
        u"FT%", u"Points", u"Rebounds", u"Bench points", u"Paint points", u"Second chance points"};
    // The bound follows the array, so a label added at the end is picked up without further
    // change. The index gives the id: FG% is entry 18 and goes to the first id + 36. Rebounds
    // occurs at 9 and 23, giving + 18 and + 46, so both entries are needed. The low bit is not
    // forced here, so the ids are as odd or even as the first id.
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof kStatLabels / sizeof kStatLabels[0]); ++i)
        rows->push_back({LEAGUE_CELL_TEXT_STAT_LABEL_FIRST + 2u * static_cast<uint32_t>(i), kStatLabels[i]});
    // The sheet's fixed lines are scattered, so each entry names its line number instead of
    // relying on its place. Lines not listed, such as 1 to 5, get no row here.
    static const struct {
        uint32_t line;
        const char16_t* text;
    } kSheet[] = {{0, u"Free throw practice"}, {6, u"Perfect"}, {9, u"Early"}, {12, u"Late"}, {13, u"Very late"},
                  {15, u"Release"}, {16, u"Results"}};
    for (const auto& line : kSheet) rows->push_back({LEAGUE_CELL_TEXT_SHEET_FIRST + 2u * line.line, line.text});
    // Three wordings of the same five positions: abbreviations, full names and single letters. All
    // keep the order from point guard to center, because the column decides the id. The repeated G
    // and F are deliberate entries, as guards and forwards share a letter but not an id.
    static const char16_t* const kPositions[3][5] = {{u"PG", u"SG", u"SF", u"PF", u"C"},
                                                     {u"Point guard", u"Shooting guard", u"Small forward", u"Power forward", u"Center"},
                                                     {u"G", u"G", u"F", u"F", u"C"}};
    // The sets are laid end to end, five ids each and two apart. Power forward is set 1, p = 3, so
    // it goes to the first id + 2 * (5 + 3) = + 16; the last entry, set 2 and p = 4, goes to + 28.
    // Changing the number of positions means changing the 5 in the product too, or the sets would
    // overlap.
    for (uint32_t set = 0; set < 3; ++set)
        for (uint32_t p = 0; p < 5; ++p) rows->push_back({LEAGUE_CELL_TEXT_POSITION_FIRST + 2u * (set * 5u + p), kPositions[set][p]});
}
