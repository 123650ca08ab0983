/*
 * Produces the franchise mode's sample wordings in English and German, and the keyed tables that
 * lead from two hashed keys to a wording's id. Built makes the tables and the list of wordings
 * once and numbers them in one pass. FranchiseTexts_AddSample walks the same list later and counts
 * out the same numbers to write the texts of one language, so both walks must keep one order and
 * one step. The tables go into an archive with the franchise pictures, the texts into the caller's
 * text table. FranchiseTexts_HeadlineId searches the finished headline table.
 */
#include "tools/text/franchisetexts.h"

#include "core/hash.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/scoutreport.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "hpl/code/menus/cardwidgets.h"
#include "tools/archive/archive.h"
#include "tools/text/franchisepictures.h"

namespace {

// Wordings are numbered from here in odd steps, in the order the tables list them.
constexpr uint32_t kWordingBase = 0x5F100001u;

// One numbered wording: the keys of its table row and its text in both languages. It holds no id,
// because its place in BUILT::words gives it: entry i has kWordingBase + 2 * i, so entry 111, the
// first headline, has 0x5F100001 + 222 = 0x5F1000DF.
struct WORDING {
    // Where an entry behind the emails has no stored text, this key also decides who makes it: the
    // key of news type 20 leads to RoundWords, any other to MoraleWords.
    uint32_t key0;
    // For a text made on demand this is the hash of a round's result or of a mood. A hash cannot
    // be turned back into its name, so RoundWords and MoraleWords hash the names they know and
    // compare.
    uint32_t key1;
    // Not owned: it points to a literal or into the strings ScoutPhrases keeps. Null marks a text
    // that is put together while the rows are written. Only this pointer is tested for that, so de
    // must be null or set along with it.
    const char16_t* en;
    const char16_t* de;
};

// A message type's key and its sentence, stored without an opening. The opening is put in front
// when the rows are written, which lets one sentence serve three wordings.
struct EMAIL_WORDS {
    // Hashed by Built into the second key of the type's three rows, so changing a letter here
    // changes the key that a lookup has to use.
    const char* key;
    const char16_t* en;
    const char16_t* de;
};

// One sentence per message type; its three wordings open it differently.
const EMAIL_WORDS kEmail[] = {
    {"PRE_DRAFT_WORKOUTS", u"Pre-draft workouts are open: book your prospects now.", u"Die Probetrainings vor dem Draft sind offen."},
    {"INJURED_PLAYER_TEAMCANPLAY", u"{0} {1} has a {2} but can play on ({3} days).", u"{0} {1} hat {2}, kann aber spielen ({3} Tage)."},
    {"INJURED_PLAYER", u"{0} {1} of {2} is out with a {3} for {4} days.", u"{0} {1} ({2}) f\u00e4llt mit {3} {4} Tage aus."},
    {"INJURED_PLAYER_TEAMSHORT", u"{0} {1} is out with a {2} for {3} days.", u"{0} {1} f\u00e4llt mit {2} {3} Tage aus."},
    {"INJURED_PLAYER_TEAMLONG", u"{0} {1} is lost for a long time: {2}, {3} days.", u"{0} {1} f\u00e4llt lange aus: {2}, {3} Tage."},
    {"WAIVED", u"{0} {1} has been waived.", u"{0} {1} wurde entlassen."},
    {"TYRANT_OWNER_WARN", u"Win now, or you are gone.", u"Gewinnen Sie, oder Sie gehen."},
    {"HOBBYIST_OWNER_WARN", u"I expected a little more from this team.", u"Ich habe mehr von diesem Team erwartet."},
    {"FAN_OWNER_WARN", u"The fans deserve better than this.", u"Die Fans verdienen Besseres."},
    {"ENTREPRENEUR_OWNER_WARN", u"The numbers are not adding up.", u"Die Zahlen stimmen nicht."},
    {"TYRANT_OWNER_WELCOME", u"Welcome. I expect a title, and soon.", u"Willkommen. Ich erwarte einen Titel, und zwar bald."},
    {"HOBBYIST_OWNER_WELCOME", u"Welcome aboard. Enjoy the ride.", u"Willkommen an Bord. Viel Spa\u00df."},
    {"FAN_OWNER_WELCOME", u"Welcome! Give the fans a team to love.", u"Willkommen! Geben Sie den Fans ein Team zum Lieben."},
    {"ENTREPRENEUR_OWNER_WELCOME", u"Welcome. Keep the books balanced and win.", u"Willkommen. Halten Sie die Bilanz im Lot und gewinnen Sie."},
    {"UPCOMING_FREE_AGENTS", u"Free agency opens soon: review your expiring contracts.", u"Die freie Agentur beginnt bald."},
    {"OWNER_FIRE", u"You are relieved of your duties.", u"Sie sind entlassen."},
    {"COACH_SIGNING", u"{0} {1} has signed as coach.", u"{0} {1} unterschreibt als Trainer."},
    {"SIGNING", u"{0} {1} has signed.", u"{0} {1} hat unterschrieben."},
    {"RELEASED", u"{0} {1} has been released.", u"{0} {1} wurde freigestellt."},
    {"TRADE", u"The trade for {0} {1} is complete.", u"Der Tausch f\u00fcr {0} {1} ist abgeschlossen."},
    {"BLOCK_OFFER", u"A team has made an offer for {0}.", u"Ein Team bietet f\u00fcr {0}."},
    {"BLOCK_PROPOSE", u"{0} propose a trade.", u"{0} schlagen einen Tausch vor."},
    {"SCOUT_RETURN_TRIP1_POSITIVE", u"The {0} {1} looks promising.", u"{0} {1} wirkt vielversprechend."},
    {"SCOUT_RETURN_TRIP1_NEUTRAL", u"The {0} {1} is about as expected.", u"{0} {1} ist wie erwartet."},
    {"SCOUT_RETURN_TRIP1_NEGATIVE", u"The {0} {1} disappointed.", u"{0} {1} hat entt\u00e4uscht."},
    {"SCOUT_RETURN_TRIP2_VERY_POSITIVE", u"The {0} {1} is a star in the making.", u"{0} {1} wird ein Star."},
    {"SCOUT_RETURN_TRIP2_POSITIVE", u"The {0} {1} impressed.", u"{0} {1} hat beeindruckt."},
    {"SCOUT_RETURN_TRIP2_NEUTRAL", u"The {0} {1} showed nothing new.", u"{0} {1} zeigte nichts Neues."},
    {"SCOUT_RETURN_TRIP2_NEGATIVE", u"The {0} {1} struggled.", u"{0} {1} hatte M\u00fche."},
    {"SCOUT_RETURN_TRIP3_POSITIVE", u"The {0} {1} is better than the reference.", u"{0} {1} ist besser als der Vergleich."},
    {"SCOUT_RETURN_TRIP3_NEUTRAL", u"The {0} {1} matches the reference.", u"{0} {1} entspricht dem Vergleich."},
    {"SCOUT_RETURN_TRIP3_NEGATIVE", u"The {0} {1} falls short of the reference.", u"{0} {1} bleibt unter dem Vergleich."},
    {"SCOUT_RETURN_TRIP4_VERY_POSITIVE", u"The {0} {1} is far ahead.", u"{0} {1} liegt weit vorn."},
    {"SCOUT_RETURN_TRIP4_POSITIVE", u"The {0} {1} is ahead.", u"{0} {1} liegt vorn."},
    {"SCOUT_RETURN_TRIP4_NEUTRAL", u"The {0} {1} is level.", u"{0} {1} liegt gleichauf."},
    {"SCOUT_RETURN_TRIP4_NEGATIVE", u"The {0} {1} is behind.", u"{0} {1} liegt zur\u00fcck."},
    {"SCOUT_RETURN_TRIP4_VERY_NEGATIVE", u"The {0} {1} is far behind.", u"{0} {1} liegt weit zur\u00fcck."},
};
// A message type added to the enumeration without a sentence here, or the other way round, stops
// the build. Only the number is compared: a misspelt key or a doubled one still passes.
static_assert(sizeof(kEmail) / sizeof(kEmail[0]) == INBOX_TYPE_COUNT);

// Indexed by the wording number v of the email loop, 0 to 2. The openings end in a space because
// Join puts nothing between them and the sentence: number 1 gives "Update: Win now, or you are
// gone."
const char16_t* const kEmailOpenEn[3] = {u"", u"Update: ", u"For your desk: "};
// Must stay as long as the English list, since the same loop index reads whichever of the two the
// language selects.
const char16_t* const kEmailOpenDe[3] = {u"", u"Neuigkeit: ", u"Zur Kenntnis: "};

// Two wordings per language for one pair of type and subject. Both become rows with equal keys and
// ids two apart, so the keys alone find two candidates and a variant number chooses between them.
struct HEADLINE_WORDS {
    // An index into NEWS_TYPE_KEYS, which Built uses without a range check, so it must be a valid
    // place in that array. The table row stores the key found there, not this number.
    int32_t type;
    // Stored unchanged as the row's second key. It narrows a type to one case: type 21, for
    // instance, has separate subjects for a close win and for a close win in overtime.
    uint32_t subject;
    // Placeholders are numbered per kind of story, and a wording may leave some of them out. In
    // the game results {0} is the winner, {1} the loser, {2} and {3} the score, {4} a player and
    // {5} his figure; in the signings {2} is a number of years instead.
    const char16_t* en[2];
    // Uses the numbering of the English pair, so a German sentence may put {1} before {0} without
    // any change to the arguments. Entry v need not translate English entry v word for word, but
    // both are stored under the same id.
    const char16_t* de[2];
};

// The order of the rows sets the ids, so a row put in the middle moves the id of each later
// wording by four. Offsets added to a box score subject count in pairs, one pair per statistic.
// For the records the even offset is a win and the odd one a loss: RECORD_POINTS + 5 is 2 * 2 + 1,
// assists in a loss. For milestones, career highs and season highs the odd offset means overtime,
// so MILESTONE_POINTS + 3 is rebounds in overtime.
const HEADLINE_WORDS kHeadlines[] = {
    {1, NEWS_SUBJECT_PLAIN, {u"{1} unhappy in {0}", u"{1} wants out of {0}"}, {u"{1} unzufrieden bei {0}", u"{1} will weg von {0}"}},
    {1, NEWS_SUBJECT_DEADLINE_PASSED, {u"{1} stuck in {0} after the deadline", u"{1} sulks in {0}"}, {u"{1} sitzt bei {0} fest", u"{1} schmollt bei {0}"}},
    {2, NEWS_SUBJECT_PLAIN, {u"{1} frustrated in {0}", u"{1} questions his role in {0}"}, {u"{1} frustriert bei {0}", u"{1} zweifelt an seiner Rolle bei {0}"}},
    {3, NEWS_SUBJECT_PLAIN, {u"{0} lose {1}: {2}, {3}", u"{1} of {0} out with {2} ({3})"}, {u"{0} ohne {1}: {2}, {3}", u"{1} ({0}) f\u00e4llt aus: {2} ({3})"}},
    {4, NEWS_SUBJECT_INJURY_REPORT, {u"Injury report: {1} ({0}) out {3}", u"{0} still without {1}"}, {u"Verletzungen: {1} ({0}) f\u00e4llt {3} aus", u"{0} weiter ohne {1}"}},
    {5, NEWS_SUBJECT_PLAIN, {u"{1} of {0} hurt: {2}, {3}", u"Setback for {0}: {1} out {3}"}, {u"{1} ({0}) verletzt: {2}, {3}", u"R\u00fcckschlag f\u00fcr {0}: {1} f\u00e4llt {3} aus"}},
    {3, NEWS_SUBJECT_SEASON_ENDING, {u"Season over for {1} of {0}", u"{0} without {1} for the rest of the season"}, {u"Saison vorbei f\u00fcr {1} ({0})", u"{0} f\u00fcr den Rest der Saison ohne {1}"}},
    {6, NEWS_SUBJECT_RETURN_MATTERS_VS, {u"{1} back for {0} against {3}", u"{0} welcome {1} back for {3}"}, {u"{1} zur\u00fcck bei {0} gegen {3}", u"{0} wieder mit {1} gegen {3}"}},
    {6, NEWS_SUBJECT_RETURN_MATTERS, {u"{1} back for {0}", u"{0} get {1} back"}, {u"{1} zur\u00fcck bei {0}", u"{0} wieder mit {1}"}},
    {6, NEWS_SUBJECT_RETURN, {u"{1} of {0} healthy again", u"{1} fit again"}, {u"{1} ({0}) wieder gesund", u"{1} wieder fit"}},
    {6, NEWS_SUBJECT_PLAIN, {u"{1} of {0} hurt against {3}", u"{0} lose {1} in the game against {3}"}, {u"{1} ({0}) verletzt gegen {3}", u"{0} verlieren {1} gegen {3}"}},
    {7, NEWS_SUBJECT_PLAIN, {u"{0} let {1} go", u"{1} released by {0}"}, {u"{0} trennen sich von {1}", u"{1} von {0} freigestellt"}},
    {8, NEWS_SUBJECT_PLAIN, {u"{1} blossoms in {0}", u"{1} takes a step forward"}, {u"{1} bl\u00fcht bei {0} auf", u"{1} macht einen Schritt nach vorn"}},
    {9, NEWS_SUBJECT_PLAIN, {u"{1} will not re-sign with {0}", u"{1} to test the market"}, {u"{1} verl\u00e4ngert nicht bei {0}", u"{1} testet den Markt"}},
    {10, NEWS_SUBJECT_PLAIN, {u"{1} retires at {2} after {3} seasons", u"{1} calls it a career"}, {u"{1} tritt mit {2} nach {3} Saisons ab", u"{1} beendet seine Karriere"}},
    {11, NEWS_SUBJECT_PLAIN, {u"{0} hire {1}", u"{1} joins the {0} staff"}, {u"{0} holen {1}", u"{1} verst\u00e4rkt den Stab von {0}"}},
    {12, NEWS_SUBJECT_PLAIN, {u"{0} name {1} head coach", u"New era in {0}: {1} takes over"}, {u"{0} machen {1} zum Cheftrainer", u"Neue \u00c4ra bei {0}: {1} \u00fcbernimmt"}},
    {13, NEWS_SUBJECT_PLAIN, {u"{0} and {1} swap {2} for {3}", u"Blockbuster: {2} traded"}, {u"{0} und {1} tauschen {2} gegen {3}", u"Mega-Tausch: {2} wechselt"}},
    {13, NEWS_SUBJECT_TRADE_PLAYERS, {u"{0} send {2} to {1} for {3}", u"{2} and {3} change places"}, {u"{0} geben {2} f\u00fcr {3} an {1} ab", u"{2} und {3} tauschen die Teams"}},
    {13, NEWS_SUBJECT_TRADE_FOR_PICKS, {u"{0} deal {2} to {1} for draft picks", u"{1} buy {2} with picks"}, {u"{0} geben {2} f\u00fcr Draftrechte an {1} ab", u"{1} holen {2} gegen Picks"}},
    {13, NEWS_SUBJECT_TRADE_PICKS, {u"{0} and {1} swap draft picks", u"Pick trade between {0} and {1}"}, {u"{0} und {1} tauschen Draftrechte", u"Picktausch zwischen {0} und {1}"}},
    {13, NEWS_SUBJECT_TRADE_THREE_TEAMS, {u"{2} moves in a three-team trade", u"Three teams, one star: {2}"}, {u"{2} wechselt in einem Dreiertausch", u"Drei Teams, ein Star: {2}"}},
    {13, NEWS_SUBJECT_TRADE_THREE_TEAMS_PICKS, {u"Three teams trade draft picks", u"A three-way pick swap"}, {u"Drei Teams tauschen Draftrechte", u"Picktausch zu dritt"}},
    {13, NEWS_SUBJECT_TRADE_BIG, {u"Blockbuster: {0} and {1} remake their rosters", u"{2} leads a huge trade"}, {u"Mega-Tausch zwischen {0} und {1}", u"{2} f\u00fchrt einen Riesentausch an"}},
    {37, NEWS_SUBJECT_DEADLINE_QUIET, {u"A quiet run to the trade deadline", u"Few deals before the deadline"}, {u"Ruhige Tage vor der Wechselfrist", u"Wenig Bewegung vor der Frist"}},
    {41, NEWS_SUBJECT_TRADE_REFUSED, {u"{2} blocks a trade to {1}", u"{2} says no to {1}"}, {u"{2} verhindert Wechsel zu {1}", u"{2} sagt nein zu {1}"}},
    {14, NEWS_SUBJECT_PLAIN, {u"{1} signs with {0}", u"{0} add {1}"}, {u"{1} unterschreibt bei {0}", u"{0} holen {1}"}},
    {15, NEWS_SUBJECT_PLAIN, {u"{0} take over the top spot from {1}", u"{0} climb to number one"}, {u"{0} l\u00f6sen {1} an der Spitze ab", u"{0} sind die neue Nummer eins"}},
    {15, NEWS_SUBJECT_RANKING_FIRST, {u"First power ranking: {0} on top", u"{0} open the season at number one"}, {u"Erste Rangliste: {0} vorn", u"{0} starten als Nummer eins"}},
    {15, NEWS_SUBJECT_RANKING_STAYS, {u"{0} stay on top for week {2}", u"{0} still number one"}, {u"{0} bleiben in Woche {2} vorn", u"{0} weiter die Nummer eins"}},
    {16, NEWS_SUBJECT_PLAIN, {u"{0} and {1} talk about {2}", u"Trade talk: {2} and {3}"}, {u"{0} und {1} reden \u00fcber {2}", u"Tauschger\u00fcchte: {2} und {3}"}},
    {17, NEWS_SUBJECT_PLAIN, {u"{2} on the trading block", u"{0} shop {2}"}, {u"{2} steht zum Tausch", u"{0} bieten {2} an"}},
    {18, NEWS_SUBJECT_PLAIN, {u"Deal near for {2}", u"{1} eye {2}"}, {u"Einigung f\u00fcr {2} nah", u"{1} haben {2} im Blick"}},
    {19, NEWS_SUBJECT_PLAIN, {u"Rivalry night: {0} host {1}", u"{2} and {3} meet again"}, {u"Derby: {0} empfangen {1}", u"{2} und {3} treffen sich wieder"}},
    {20, NEWS_SUBJECT_SERIES_TIED_3, {u"{0} force a deciding game", u"{0} level the series at 3-3"}, {u"{0} erzwingen ein Entscheidungsspiel", u"{0} gleichen zum 3:3 aus"}},
    {20, NEWS_SUBJECT_SERIES_TIED, {u"{0} even the series with {1}", u"Series level: {0} beat {1} {2}-{3}"}, {u"{0} gleichen gegen {1} aus", u"Ausgleich: {0} schlagen {1} {2}:{3}"}},
    {20, NEWS_SUBJECT_SERIES_LEADS, {u"{0} lead {1} {6}-{7}", u"{0} take the lead: {2}-{3}"}, {u"{0} f\u00fchren gegen {1} {6}:{7}", u"{0} gehen in F\u00fchrung: {2}:{3}"}},
    {20, NEWS_SUBJECT_SERIES_TRAILS, {u"{0} cut into the lead of {1}", u"{0} still trail {1} {6}-{7}"}, {u"{0} verk\u00fcrzen gegen {1}", u"{0} liegen gegen {1} {6}:{7} zur\u00fcck"}},
    {21, NEWS_SUBJECT_PLAIN, {u"{0} beat {1} {2}-{3}", u"{4} leads {0} past {1} with {5}"}, {u"{0} schlagen {1} {2}:{3}", u"{4} f\u00fchrt {0} mit {5} zum Sieg \u00fcber {1}"}},
    {21, NEWS_SUBJECT_PLAIN_OT, {u"{0} beat {1} in overtime", u"{0} edge {1} {2}-{3} after overtime"}, {u"{0} schlagen {1} nach Verl\u00e4ngerung", u"{0} gewinnen {2}:{3} nach Verl\u00e4ngerung"}},
    {21, NEWS_SUBJECT_BLOWOUT, {u"{0} crush {1} {2}-{3}", u"{0} rout {1}"}, {u"{0} deklassieren {1} {2}:{3}", u"{0} \u00fcberrollen {1}"}},
    {21, NEWS_SUBJECT_BLOWOUT_OT, {u"{0} run away from {1} in overtime", u"{0} pull clear of {1} late"}, {u"{0} ziehen in der Verl\u00e4ngerung davon", u"{0} setzen sich sp\u00e4t ab"}},
    {21, NEWS_SUBJECT_CLOSE, {u"{0} edge {1} {2}-{3}", u"Thriller: {0} hold off {1}"}, {u"{0} knapp vor {1}: {2}:{3}", u"Krimi: {0} halten {1} stand"}},
    {21, NEWS_SUBJECT_CLOSE_OT, {u"{0} survive {1} in overtime", u"Overtime thriller goes to {0}"}, {u"{0} \u00fcberstehen {1} in der Verl\u00e4ngerung", u"Verl\u00e4ngerungskrimi f\u00fcr {0}"}},
    {21, NEWS_SUBJECT_COMEBACK, {u"{0} come back to beat {1}", u"{0} rally past {1} {2}-{3}"}, {u"{0} drehen das Spiel gegen {1}", u"{0} holen {2}:{3} gegen {1} auf"}},
    {21, NEWS_SUBJECT_COMEBACK_OT, {u"{0} rally and win in overtime", u"{0} force overtime and beat {1}"}, {u"{0} kommen zur\u00fcck und siegen", u"{0} erzwingen die Verl\u00e4ngerung"}},
    {22, NEWS_SUBJECT_PLAIN, {u"{4} sets a league record with {5}", u"Record night for {4}"}, {u"{4} stellt mit {5} einen Ligarekord auf", u"Rekordabend f\u00fcr {4}"}},
    {23, NEWS_SUBJECT_PLAIN, {u"{4} sets a club record with {5}", u"Club record for {4}"}, {u"{4} stellt mit {5} einen Vereinsrekord auf", u"Vereinsrekord f\u00fcr {4}"}},
    {22, BOX_SCORE_SUBJECT_RECORD_POINTS + 0u, {u"{4} sets a league record with {5} points as {0} win", u"{5} points: league record for {4}"}, {u"{4} stellt beim Sieg von {0} mit {5} Punkten einen Ligarekord auf", u"{5} Punkte: Ligarekord f\u00fcr {4}"}},
    {22, BOX_SCORE_SUBJECT_RECORD_POINTS + 1u, {u"{4} sets a league record with {5} points in a loss", u"League record for {4} as {1} fall"}, {u"{4} stellt trotz Niederlage mit {5} Punkten einen Ligarekord auf", u"Ligarekord f\u00fcr {4} bei der Niederlage von {1}"}},
    {22, BOX_SCORE_SUBJECT_RECORD_POINTS + 2u, {u"{4} sets a league record with {5} rebounds as {0} win", u"{5} rebounds: league record for {4}"}, {u"{4} stellt beim Sieg von {0} mit {5} Rebounds einen Ligarekord auf", u"{5} Rebounds: Ligarekord f\u00fcr {4}"}},
    {22, BOX_SCORE_SUBJECT_RECORD_POINTS + 3u, {u"{4} sets a league record with {5} rebounds in a loss", u"League record for {4} as {1} fall"}, {u"{4} stellt trotz Niederlage mit {5} Rebounds einen Ligarekord auf", u"Ligarekord f\u00fcr {4} bei der Niederlage von {1}"}},
    {22, BOX_SCORE_SUBJECT_RECORD_POINTS + 4u, {u"{4} sets a league record with {5} assists as {0} win", u"{5} assists: league record for {4}"}, {u"{4} stellt beim Sieg von {0} mit {5} Assists einen Ligarekord auf", u"{5} Assists: Ligarekord f\u00fcr {4}"}},
    {22, BOX_SCORE_SUBJECT_RECORD_POINTS + 5u, {u"{4} sets a league record with {5} assists in a loss", u"League record for {4} as {1} fall"}, {u"{4} stellt trotz Niederlage mit {5} Assists einen Ligarekord auf", u"Ligarekord f\u00fcr {4} bei der Niederlage von {1}"}},
    {22, BOX_SCORE_SUBJECT_RECORD_POINTS + 6u, {u"{4} sets a league record with {5} steals as {0} win", u"{5} steals: league record for {4}"}, {u"{4} stellt beim Sieg von {0} mit {5} Steals einen Ligarekord auf", u"{5} Steals: Ligarekord f\u00fcr {4}"}},
    {22, BOX_SCORE_SUBJECT_RECORD_POINTS + 7u, {u"{4} sets a league record with {5} steals in a loss", u"League record for {4} as {1} fall"}, {u"{4} stellt trotz Niederlage mit {5} Steals einen Ligarekord auf", u"Ligarekord f\u00fcr {4} bei der Niederlage von {1}"}},
    {22, BOX_SCORE_SUBJECT_RECORD_POINTS + 8u, {u"{4} sets a league record with {5} blocks as {0} win", u"{5} blocks: league record for {4}"}, {u"{4} stellt beim Sieg von {0} mit {5} Blocks einen Ligarekord auf", u"{5} Blocks: Ligarekord f\u00fcr {4}"}},
    {22, BOX_SCORE_SUBJECT_RECORD_POINTS + 9u, {u"{4} sets a league record with {5} blocks in a loss", u"League record for {4} as {1} fall"}, {u"{4} stellt trotz Niederlage mit {5} Blocks einen Ligarekord auf", u"Ligarekord f\u00fcr {4} bei der Niederlage von {1}"}},
    {23, BOX_SCORE_SUBJECT_RECORD_POINTS + 0u, {u"{4} sets a club record with {5} points as {0} win", u"{5} points: club record for {4}"}, {u"{4} stellt beim Sieg von {0} mit {5} Punkten einen Vereinsrekord auf", u"{5} Punkte: Vereinsrekord f\u00fcr {4}"}},
    {23, BOX_SCORE_SUBJECT_RECORD_POINTS + 1u, {u"{4} sets a club record with {5} points in a loss", u"Club record for {4} as {1} fall"}, {u"{4} stellt trotz Niederlage mit {5} Punkten einen Vereinsrekord auf", u"Vereinsrekord f\u00fcr {4} bei der Niederlage von {1}"}},
    {23, BOX_SCORE_SUBJECT_RECORD_POINTS + 2u, {u"{4} sets a club record with {5} rebounds as {0} win", u"{5} rebounds: club record for {4}"}, {u"{4} stellt beim Sieg von {0} mit {5} Rebounds einen Vereinsrekord auf", u"{5} Rebounds: Vereinsrekord f\u00fcr {4}"}},
    {23, BOX_SCORE_SUBJECT_RECORD_POINTS + 3u, {u"{4} sets a club record with {5} rebounds in a loss", u"Club record for {4} as {1} fall"}, {u"{4} stellt trotz Niederlage mit {5} Rebounds einen Vereinsrekord auf", u"Vereinsrekord f\u00fcr {4} bei der Niederlage von {1}"}},
    {23, BOX_SCORE_SUBJECT_RECORD_POINTS + 4u, {u"{4} sets a club record with {5} assists as {0} win", u"{5} assists: club record for {4}"}, {u"{4} stellt beim Sieg von {0} mit {5} Assists einen Vereinsrekord auf", u"{5} Assists: Vereinsrekord f\u00fcr {4}"}},
    {23, BOX_SCORE_SUBJECT_RECORD_POINTS + 5u, {u"{4} sets a club record with {5} assists in a loss", u"Club record for {4} as {1} fall"}, {u"{4} stellt trotz Niederlage mit {5} Assists einen Vereinsrekord auf", u"Vereinsrekord f\u00fcr {4} bei der Niederlage von {1}"}},
    {23, BOX_SCORE_SUBJECT_RECORD_POINTS + 6u, {u"{4} sets a club record with {5} steals as {0} win", u"{5} steals: club record for {4}"}, {u"{4} stellt beim Sieg von {0} mit {5} Steals einen Vereinsrekord auf", u"{5} Steals: Vereinsrekord f\u00fcr {4}"}},
    {23, BOX_SCORE_SUBJECT_RECORD_POINTS + 7u, {u"{4} sets a club record with {5} steals in a loss", u"Club record for {4} as {1} fall"}, {u"{4} stellt trotz Niederlage mit {5} Steals einen Vereinsrekord auf", u"Vereinsrekord f\u00fcr {4} bei der Niederlage von {1}"}},
    {23, BOX_SCORE_SUBJECT_RECORD_POINTS + 8u, {u"{4} sets a club record with {5} blocks as {0} win", u"{5} blocks: club record for {4}"}, {u"{4} stellt beim Sieg von {0} mit {5} Blocks einen Vereinsrekord auf", u"{5} Blocks: Vereinsrekord f\u00fcr {4}"}},
    {23, BOX_SCORE_SUBJECT_RECORD_POINTS + 9u, {u"{4} sets a club record with {5} blocks in a loss", u"Club record for {4} as {1} fall"}, {u"{4} stellt trotz Niederlage mit {5} Blocks einen Vereinsrekord auf", u"Vereinsrekord f\u00fcr {4} bei der Niederlage von {1}"}},
    {21, BOX_SCORE_SUBJECT_MILESTONE_POINTS + 0u, {u"{4} reaches {5} career points as {0} beat {1}", u"Milestone: {5} points for {4}"}, {u"{4} erreicht {5} Punkte in seiner Karriere", u"Meilenstein: {5} Punkte f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_MILESTONE_POINTS + 1u, {u"{4} reaches {5} career points in overtime", u"Milestone in overtime: {5} points for {4}"}, {u"{4} erreicht {5} Punkte nach Verl\u00e4ngerung", u"Meilenstein nach Verl\u00e4ngerung: {5} Punkte f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_MILESTONE_POINTS + 2u, {u"{4} reaches {5} career rebounds as {0} beat {1}", u"Milestone: {5} rebounds for {4}"}, {u"{4} erreicht {5} Rebounds in seiner Karriere", u"Meilenstein: {5} Rebounds f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_MILESTONE_POINTS + 3u, {u"{4} reaches {5} career rebounds in overtime", u"Milestone in overtime: {5} rebounds for {4}"}, {u"{4} erreicht {5} Rebounds nach Verl\u00e4ngerung", u"Meilenstein nach Verl\u00e4ngerung: {5} Rebounds f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_MILESTONE_POINTS + 4u, {u"{4} reaches {5} career assists as {0} beat {1}", u"Milestone: {5} assists for {4}"}, {u"{4} erreicht {5} Assists in seiner Karriere", u"Meilenstein: {5} Assists f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_MILESTONE_POINTS + 5u, {u"{4} reaches {5} career assists in overtime", u"Milestone in overtime: {5} assists for {4}"}, {u"{4} erreicht {5} Assists nach Verl\u00e4ngerung", u"Meilenstein nach Verl\u00e4ngerung: {5} Assists f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_TRIPLE_DOUBLE, {u"{4} posts a triple-double as {0} beat {1} {2}-{3}", u"triple-double for {4} in win over {1}"}, {u"Triple-Double von {4}: {0} schlagen {1} {2}:{3}", u"Triple-Double f\u00fcr {4} gegen {1}"}},
    {21, BOX_SCORE_SUBJECT_TRIPLE_DOUBLE + 1u, {u"{4} posts a triple-double as {0} win in overtime", u"Overtime triple-double for {4}"}, {u"Triple-Double von {4} nach Verl\u00e4ngerung", u"Triple-Double f\u00fcr {4} nach Verl\u00e4ngerung"}},
    {21, BOX_SCORE_SUBJECT_QUADRUPLE_DOUBLE, {u"{4} posts a quadruple-double as {0} beat {1} {2}-{3}", u"quadruple-double for {4} in win over {1}"}, {u"Quadruple-Double von {4}: {0} schlagen {1} {2}:{3}", u"Quadruple-Double f\u00fcr {4} gegen {1}"}},
    {21, BOX_SCORE_SUBJECT_QUADRUPLE_DOUBLE + 1u, {u"{4} posts a quadruple-double as {0} win in overtime", u"Overtime quadruple-double for {4}"}, {u"Quadruple-Double von {4} nach Verl\u00e4ngerung", u"Quadruple-Double f\u00fcr {4} nach Verl\u00e4ngerung"}},
    {21, BOX_SCORE_SUBJECT_CAREER_HIGH_POINTS + 0u, {u"{4} sets a career high in points as {0} beat {1}", u"Career high in points for {4}"}, {u"{4} mit Karrierebestwert bei den Punkten beim Sieg von {0}", u"Karrierebestwert bei den Punkten f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_CAREER_HIGH_POINTS + 1u, {u"{4} sets a career high in points in an overtime win", u"Career high in points for {4}"}, {u"{4} mit Karrierebestwert bei den Punkten nach Verl\u00e4ngerung", u"Karrierebestwert bei den Punkten f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_CAREER_HIGH_POINTS + 2u, {u"{4} sets a career high in rebounds as {0} beat {1}", u"Career high in rebounds for {4}"}, {u"{4} mit Karrierebestwert bei Rebounds beim Sieg von {0}", u"Karrierebestwert bei Rebounds f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_CAREER_HIGH_POINTS + 3u, {u"{4} sets a career high in rebounds in an overtime win", u"Career high in rebounds for {4}"}, {u"{4} mit Karrierebestwert bei Rebounds nach Verl\u00e4ngerung", u"Karrierebestwert bei Rebounds f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_CAREER_HIGH_POINTS + 4u, {u"{4} sets a career high in assists as {0} beat {1}", u"Career high in assists for {4}"}, {u"{4} mit Karrierebestwert bei Assists beim Sieg von {0}", u"Karrierebestwert bei Assists f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_CAREER_HIGH_POINTS + 5u, {u"{4} sets a career high in assists in an overtime win", u"Career high in assists for {4}"}, {u"{4} mit Karrierebestwert bei Assists nach Verl\u00e4ngerung", u"Karrierebestwert bei Assists f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_SEASON_HIGH_POINTS + 0u, {u"{4} reaches his season high in points as {0} beat {1}", u"Season high in points for {4}"}, {u"{4} mit Saisonbestwert bei den Punkten beim Sieg von {0}", u"Saisonbestwert bei den Punkten f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_SEASON_HIGH_POINTS + 1u, {u"{4} reaches his season high in points in an overtime win", u"Season high in points for {4}"}, {u"{4} mit Saisonbestwert bei den Punkten nach Verl\u00e4ngerung", u"Saisonbestwert bei den Punkten f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_SEASON_HIGH_POINTS + 2u, {u"{4} reaches his season high in rebounds as {0} beat {1}", u"Season high in rebounds for {4}"}, {u"{4} mit Saisonbestwert bei Rebounds beim Sieg von {0}", u"Saisonbestwert bei Rebounds f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_SEASON_HIGH_POINTS + 3u, {u"{4} reaches his season high in rebounds in an overtime win", u"Season high in rebounds for {4}"}, {u"{4} mit Saisonbestwert bei Rebounds nach Verl\u00e4ngerung", u"Saisonbestwert bei Rebounds f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_SEASON_HIGH_POINTS + 4u, {u"{4} reaches his season high in assists as {0} beat {1}", u"Season high in assists for {4}"}, {u"{4} mit Saisonbestwert bei Assists beim Sieg von {0}", u"Saisonbestwert bei Assists f\u00fcr {4}"}},
    {21, BOX_SCORE_SUBJECT_SEASON_HIGH_POINTS + 5u, {u"{4} reaches his season high in assists in an overtime win", u"Season high in assists for {4}"}, {u"{4} mit Saisonbestwert bei Assists nach Verl\u00e4ngerung", u"Saisonbestwert bei Assists f\u00fcr {4}"}},
    {24, NEWS_SUBJECT_WIN_STREAK, {u"{0} win {6} straight", u"{0} roll on: {6} in a row"}, {u"{0} gewinnen {6} in Folge", u"{0} weiter: {6} Siege in Folge"}},
    {24, NEWS_SUBJECT_WIN_STREAK_OT, {u"{0} win {6} straight in overtime", u"{0} stretch the run to {6}"}, {u"{0}: {6} in Folge nach Verl\u00e4ngerung", u"{0} bauen die Serie auf {6} aus"}},
    {24, NEWS_SUBJECT_WIN_STREAK_SNAP, {u"{0} end their slide of {6}", u"{0} win at last after {6}"}, {u"{0} beenden die Serie von {6}", u"{0} gewinnen nach {6} endlich"}},
    {24, NEWS_SUBJECT_WIN_STREAK_SNAP_OT, {u"{0} end their slide in overtime", u"{0} finally win, in overtime"}, {u"{0} beenden die Serie in der Verl\u00e4ngerung", u"{0} siegen endlich nach Verl\u00e4ngerung"}},
    {25, NEWS_SUBJECT_LOSS_STREAK, {u"{1} lose {6} straight", u"{1} slump continues: {6} losses"}, {u"{1} verlieren {6} in Folge", u"{1} weiter im Tief: {6} Niederlagen"}},
    {25, NEWS_SUBJECT_LOSS_STREAK_OT, {u"{1} lose {6} straight in overtime", u"{1} fall again, in overtime"}, {u"{1}: {6} Niederlagen nach Verl\u00e4ngerung", u"{1} verlieren erneut"}},
    {25, NEWS_SUBJECT_LOSS_STREAK_SNAP, {u"{0} snap the run of {1}", u"{1} streak over: {6} ends"}, {u"{0} beenden die Serie von {1}", u"Serie von {1} vorbei"}},
    {25, NEWS_SUBJECT_LOSS_STREAK_SNAP_OT, {u"{0} snap the run of {1} in overtime", u"{1} streak ends in overtime"}, {u"{0} stoppen {1} nach Verl\u00e4ngerung", u"Serie von {1} endet nach Verl\u00e4ngerung"}},
    {26, NEWS_SUBJECT_PLAIN, {u"{0} clinch a playoff place", u"{0} are in the playoffs"}, {u"{0} sichern sich die Playoffs", u"{0} sind in den Playoffs"}},
    {27, NEWS_SUBJECT_PLAIN, {u"{0} out of the playoff race", u"Season over for {0}"}, {u"{0} raus aus dem Playoff-Rennen", u"Saison vorbei f\u00fcr {0}"}},
    {28, NEWS_SUBJECT_PLAIN, {u"{0} and {1} lead the all-stars", u"All-star weekend: {0} and {1}"}, {u"{0} und {1} f\u00fchren die Allstars an", u"Allstar-Wochenende: {0} und {1}"}},
    {28, NEWS_SUBJECT_ALL_STAR_RESERVES, {u"{0} and {1} lead the all-star benches", u"Off the bench: {0} and {1}"}, {u"{0} und {1} f\u00fchren die Allstar-Bank an", u"Von der Bank: {0} und {1}"}},
    {28, NEWS_SUBJECT_ALL_STAR_SNUBS, {u"Left out: {0} and {1}", u"No all-star nod for {0} and {1}"}, {u"Nicht dabei: {0} und {1}", u"Keine Allstar-Ehre f\u00fcr {0} und {1}"}},
    {29, NEWS_SUBJECT_AWARD_19, {u"{1} of {0} is rookie of the year", u"Top rookie: {1}"}, {u"{1} ({0}) ist Rookie des Jahres", u"Bester Rookie: {1}"}},
    {29, NEWS_SUBJECT_AWARD_20, {u"{1} of {0} is most improved", u"{1} makes the biggest leap"}, {u"{1} ({0}) mit dem gr\u00f6\u00dften Sprung", u"{1} hat sich am meisten verbessert"}},
    {29, NEWS_SUBJECT_AWARD_FIRST, {u"{1} of {0} wins his first award", u"First award for {1}"}, {u"{1} ({0}) gewinnt seinen ersten Preis", u"Erster Preis f\u00fcr {1}"}},
    {29, NEWS_SUBJECT_AWARD_AGAIN, {u"{1} wins the award for the {2} time", u"{1} does it again"}, {u"{1} gewinnt den Preis zum {2}. Mal", u"{1} schafft es wieder"}},
    {30, NEWS_SUBJECT_PLAIN, {u"Award race: {1}, {3} and {5}", u"{1} leads the award race"}, {u"Preisrennen: {1}, {3} und {5}", u"{1} f\u00fchrt im Preisrennen"}},
    {31, NEWS_SUBJECT_PLAIN, {u"{0} advance past {1}", u"{0} move on"}, {u"{0} setzen sich gegen {1} durch", u"{0} ziehen weiter"}},
    {31, NEWS_SUBJECT_PLAYOFF_CLINCH, {u"{0} close out {1}", u"{0} finish off {1}"}, {u"{0} machen gegen {1} alles klar", u"{0} erledigen {1}"}},
    {32, NEWS_SUBJECT_CHAMPION, {u"{0} defend their title", u"Champions {0} ready for the new season"}, {u"{0} verteidigen ihren Titel", u"Meister {0} bereit f\u00fcr die neue Saison"}},
    {32, NEWS_SUBJECT_PLAIN, {u"{0} are the champions", u"{0} win it all"}, {u"{0} sind Meister", u"{0} holen den Titel"}},
    {33, NEWS_SUBJECT_LEADER_DAY1, {u"{1} of {0} leads the league in scoring", u"Scoring leader: {1}"}, {u"{1} ({0}) f\u00fchrt die Korbj\u00e4ger an", u"Topscorer: {1}"}},
    {33, NEWS_SUBJECT_LEADER_DAY14, {u"{1} of {0} rules the boards", u"Rebound leader: {1}"}, {u"{1} ({0}) beherrscht die Bretter", u"Reboundk\u00f6nig: {1}"}},
    {33, NEWS_SUBJECT_LEADER_DAY22, {u"{1} of {0} leads in assists", u"Assist leader: {1}"}, {u"{1} ({0}) f\u00fchrt bei den Vorlagen", u"Vorlagenk\u00f6nig: {1}"}},
    {34, NEWS_SUBJECT_PLAIN, {u"{0} win the lottery", u"Top pick goes to {0}"}, {u"{0} gewinnen die Lotterie", u"Erster Pick f\u00fcr {0}"}},
    {35, NEWS_SUBJECT_PLAIN, {u"{0} draft {1}", u"{1} goes to {0}"}, {u"{0} draften {1}", u"{1} geht zu {0}"}},
    {36, NEWS_SUBJECT_PLAIN, {u"{0} start the off-season", u"Changes ahead for {0}"}, {u"{0} starten in die Pause", u"Ver\u00e4nderungen bei {0}"}},
    {37, NEWS_SUBJECT_PLAIN, {u"{1} asks {0} for a trade", u"{1} wants a new team"}, {u"{1} will von {0} weg", u"{1} will ein neues Team"}},
    {38, NEWS_SUBJECT_PLAIN, {u"{0} sign {1} for {2} years", u"{1} signs a {3} deal"}, {u"{0} binden {1} f\u00fcr {2} Jahre", u"{1} unterschreibt f\u00fcr {3}"}},
    {39, NEWS_SUBJECT_PLAIN, {u"{0} keep {1} for {2} years", u"{1} stays: {3}"}, {u"{0} halten {1} f\u00fcr {2} Jahre", u"{1} bleibt: {3}"}},
    {40, NEWS_SUBJECT_PLAIN, {u"{1} to leave {0} in {2}", u"{1} eyes a move in {2}"}, {u"{1} verl\u00e4sst {0} {2}", u"{1} plant einen Wechsel {2}"}},
    {41, NEWS_SUBJECT_PLAIN, {u"{0} and {1} discuss {2}", u"{2} could be on the move"}, {u"{0} und {1} verhandeln \u00fcber {2}", u"{2} k\u00f6nnte wechseln"}},
};

// The opening storylines, by storyline index (the item's variant selects among them).
const char16_t* const kStorylinesEn[15] = {
    u"A new season, new hopes", u"Young guns ready to take over", u"Veterans chase one more ring",
    u"Questions in the front office", u"Contenders load up", u"Rebuilding year ahead for some",
    u"Coaches under pressure from day one", u"Rookies eager to prove themselves", u"A rivalry renewed",
    u"The champions face a target on their backs", u"A star looks for a fresh start", u"Defence wins titles, they say",
    u"New faces, new systems", u"The race for the top pick", u"Fans expect a winner",
};
// Place s translates place s of kStorylinesEn. The number 15 is repeated in Built, in the loop
// that numbers the storylines and in the limit of the storylines table, so a further storyline
// means changing all of these together. Raising the length without adding a text would leave a
// null pointer at the end.
const char16_t* const kStorylinesDe[15] = {
    u"Neue Saison, neue Hoffnung", u"Junge Wilde wollen \u00fcbernehmen", u"Veteranen jagen einen letzten Ring",
    u"Fragen in der Chefetage", u"Die Favoriten r\u00fcsten auf", u"Umbaujahr f\u00fcr einige",
    u"Trainer ab dem ersten Tag unter Druck", u"Rookies wollen sich beweisen", u"Eine Rivalit\u00e4t lebt auf",
    u"Der Meister ist der Gejagte", u"Ein Star sucht einen Neuanfang", u"Verteidigung gewinnt Titel",
    u"Neue Gesichter, neue Systeme", u"Das Rennen um den ersten Pick", u"Die Fans erwarten Siege",
};

// The keys of the eight morale ranges, lowest first. The position matters as well as the name:
// MoraleWords finds a key's place here and uses it as the index of its English and German phrases.
// Reordering this list alone would give a range the phrase of another.
const char* const kMoraleBands[8] = {"morale0-19",  "morale20-39", "morale40-54", "morale55-69",
                                     "morale70-79", "morale80-89", "morale90-99", "morale100"};

// Contract status texts: {0} seniority, {1} the player, {2} his team.
struct STATUS_WORDS {
    // Combined in Built with the second keys "default" and "final_year", so each key here gives
    // two table rows.
    const char* key;
    // The same sentence serves both second keys. To word a player's final year differently, the
    // struct would need another pair of texts and the loop in Built a choice between them.
    const char16_t* en;
    const char16_t* de;
};
// Only status_fixed uses {0}; the other sentences leave that argument unused. With 3 for {0} it
// ends in "(3 seasons)". Nine keys with two second keys each make eighteen wordings, the last ones
// of the numbered run.
const STATUS_WORDS kStatusWords[] = {
    {"status1", u"{1} wants to stay with the {2}.", u"{1} will bei den {2} bleiben."},
    {"status1_pending", u"{1} hopes to stay with the {2} after the draft.", u"{1} hofft, nach dem Draft bei den {2} zu bleiben."},
    {"status2", u"{1} has agreed terms with the {2}.", u"{1} hat sich mit den {2} geeinigt."},
    {"status3", u"{1} is looking beyond the {2}.", u"{1} schaut sich nach anderen Teams als den {2} um."},
    {"status4", u"{1} will not talk to the {2}.", u"{1} redet nicht mit den {2}."},
    {"status_fixed", u"{1} is signed with the {2} ({0} seasons).", u"{1} ist bei den {2} unter Vertrag ({0} Saisons)."},
    {"status_ambitious", u"{1} wants a bigger stage than the {2}.", u"{1} will eine gr\u00f6\u00dfere B\u00fchne als die {2}."},
    {"status_content", u"{1} is settled with the {2}.", u"{1} f\u00fchlt sich bei den {2} wohl."},
    {"status_low", u"{1} is fighting for a place with the {2}.", u"{1} k\u00e4mpft bei den {2} um seinen Platz."},
};

// A text whose id is a constant from a header. It takes no number from the run that starts at
// kWordingBase and has no entry in BUILT::words, so rows can be added or moved here without
// shifting the ids of other texts.
struct FIXED_TEXT {
    // Given as the header has it; FranchiseTexts_AddSample sets the low bit when it writes the
    // row.
    uint32_t id;
    const char16_t* en;
    const char16_t* de;
};

// Families of texts are written as a base plus an even offset, twice the member's number:
// CONTRACT_SCREEN_TEXT_STATUS + 8u is status 4, "Refused". The step must stay at two, because the
// low bit is set on writing and offsets 8 and 9 from an even base would end as one id. Sender and
// subject texts of the inbox start at offset 2. Where a sentence has several arguments, their
// order may differ by language, as in the salary cap line, but {0}, {1} and {2} keep their
// meaning.
const FIXED_TEXT kFixed[] = {
    {FRANCHISE_TEXT_NUMBER, u"{0}", u"{0}"},
    {FRANCHISE_TEXT_MONEY, u"${0}", u"{0} $"},
    {FRANCHISE_TEXT_INFO_TITLE, u"Franchise", u"Franchise"},
    {FRANCHISE_TEXT_RECORD, u"{0}-{1}", u"{0}:{1}"},
    {FRANCHISE_TEXT_RANK_LINE, u"{0}. ({1}) {2}", u"{0}. ({1}) {2}"},
    {FRANCHISE_TEXT_RANK_LINE_NEW, u"{0}. {1}", u"{0}. {1}"},
    {FRANCHISE_TEXT_NEEDS_PLAYERS, u"{0} have only {1} players and need more.", u"{0} haben nur {1} Spieler und brauchen mehr."},
    {FRANCHISE_TEXT_LEFT_JOB, u"You have left your job.", u"Sie haben Ihren Posten verlassen."},
    {FRANCHISE_TEXT_LEAVE_JOB_ASK, u"Leave your job?", u"Posten verlassen?"},
    {FRANCHISE_TEXT_LINEUP_ASK, u"The roster has changed. What about the line-up?", u"Der Kader hat sich ge\u00e4ndert. Und die Aufstellung?"},
    {FRANCHISE_TEXT_LINEUP_EDIT, u"Edit it now", u"Jetzt bearbeiten"},
    {FRANCHISE_TEXT_LINEUP_KEEP, u"Keep it", u"Beibehalten"},
    {FRANCHISE_TEXT_LINEUP_AUTO, u"Let the computer decide", u"Automatisch"},
    {FRANCHISE_TEXT_LINEUP_SLOT, u"Put the new player in", u"Neuen Spieler einsetzen"},
    {FRANCHISE_TEXT_PLAYERS_RETIRED, u"Players of your team have retired.", u"Spieler Ihres Teams haben ihre Karriere beendet."},
    {FRANCHISE_TEXT_LAST_SEASON, u"No further season can be played in this franchise.", u"In dieser Franchise kann keine weitere Saison gespielt werden."},
    {FRANCHISE_TEXT_STEP_BY_HAND, u"Do it yourself", u"Selbst erledigen"},
    {FRANCHISE_TEXT_STEP_COMPUTER, u"Let the computer do it", u"Den Computer machen lassen"},
    {FRANCHISE_TEXT_STEP_BACK, u"Back", u"Zur\u00fcck"},
    {FRANCHISE_TEXT_STEP_ASK_COMPUTER, u"The computer will decide for you. Continue?", u"Der Computer entscheidet f\u00fcr Sie. Weiter?"},
    {FRANCHISE_TEXT_RETIRED_HONOUR, u"the sixth man", u"der sechste Mann"},
    {SCOUT_TEXT_EMPTY, u"", u""},
    {SCOUT_TEXT_NO_STRENGTH, u"No real strength stands out yet.", u"Noch keine echte St\u00e4rke erkennbar."},
    {SCOUT_TEXT_NO_MORE_STRENGTHS, u"Nothing else stands out.", u"Sonst f\u00e4llt nichts auf."},
    {SCOUT_TEXT_NO_MORE_WEAKNESSES, u"No further concerns.", u"Keine weiteren Bedenken."},
    {SCOUT_TEXT_NO_WEAKNESS, u"No obvious weakness.", u"Keine offensichtliche Schw\u00e4che."},
    {SCOUT_TEXT_COMPARISON, u"Reminds our scouts of {1} {0}.", u"Erinnert unsere Scouts an {1} {0}."},
    {SCOUT_TEXT_NO_COMPARISON, u"Our scouts cannot compare him with anyone.", u"Unsere Scouts finden keinen Vergleich."},
    {FRANCHISE_TEXT_LIST_NEXT, u"{0}, {1}", u"{0}, {1}"},
    {FRANCHISE_TEXT_LIST_LAST, u"{0} and {1}", u"{0} und {1}"},
    {FRANCHISE_TEXT_STAFF_MISSING, u"{0} need a member of staff for every role.", u"{0} brauchen f\u00fcr jede Rolle einen Mitarbeiter."},
    {FRANCHISE_TEXT_SLOT_NOTICE, u"{0}: over to you.", u"{0}: Sie sind an der Reihe."},
    {FRANCHISE_TEXT_MADE_PLAYOFFS, u"{0} have made the playoffs!", u"{0} haben die Playoffs erreicht!"},
    {FRANCHISE_TEXT_MISSED_PLAYOFFS, u"{0} have missed the playoffs.", u"{0} haben die Playoffs verpasst."},
    {FRANCHISE_TEXT_SEASON_LABEL, u"{0:d2}-{1:d2}", u"{0:d2}/{1:d2}"},
    {FRANCHISE_TEXT_CHAMPION_USER, u"Congratulations! {0} are the champions!", u"Gl\u00fcckwunsch! {0} sind Meister!"},
    {FRANCHISE_TEXT_CHAMPION, u"{0} are the champions.", u"{0} sind Meister."},
    {FRANCHISE_TEXT_WEEK_PROGRESS, u"Week {0:d}: the league moves on...", u"Woche {0:d}: die Liga geht weiter..."},
    {FRANCHISE_TEXT_STEP_NAMES + 0u, u"Staff", u"Personal"},
    {FRANCHISE_TEXT_STEP_NAMES + 2u, u"Team options", u"Teamoptionen"},
    {FRANCHISE_TEXT_STEP_NAMES + 4u, u"Start of free agency", u"Beginn der Free Agency"},
    {FRANCHISE_TEXT_STEP_NAMES + 6u, u"Draft lottery", u"Draft-Lotterie"},
    {FRANCHISE_TEXT_STEP_NAMES + 8u, u"Pre-draft workouts", u"Probetrainings"},
    {FRANCHISE_TEXT_STEP_NAMES + 10u, u"Draft", u"Draft"},
    {FRANCHISE_TEXT_STEP_NAMES + 12u, u"Rookie contracts", u"Rookie-Vertr\u00e4ge"},
    {FRANCHISE_TEXT_STEP_NAMES + 14u, u"Free agency", u"Free Agency"},
    {FRANCHISE_TEXT_STEP_NAMES + 16u, u"Training camp", u"Trainingslager"},
    {FRANCHISE_TEXT_STEP_DESCRIPTIONS + 0u, u"Re-sign or replace coaches, trainers and scouts.", u"Trainer, Betreuer und Scouts halten oder ersetzen."},
    {FRANCHISE_TEXT_STEP_DESCRIPTIONS + 2u, u"Decide the team and player options.", u"\u00dcber Team- und Spieleroptionen entscheiden."},
    {FRANCHISE_TEXT_STEP_DESCRIPTIONS + 4u, u"Unsigned players become free agents.", u"Spieler ohne Vertrag werden frei."},
    {FRANCHISE_TEXT_STEP_DESCRIPTIONS + 6u, u"The lottery orders the first round.", u"Die Lotterie ordnet die erste Runde."},
    {FRANCHISE_TEXT_STEP_DESCRIPTIONS + 8u, u"Watch prospects work out.", u"Talente im Probetraining sehen."},
    {FRANCHISE_TEXT_STEP_DESCRIPTIONS + 10u, u"Two rounds, sixty picks.", u"Zwei Runden, sechzig Picks."},
    {FRANCHISE_TEXT_STEP_DESCRIPTIONS + 12u, u"Sign the drafted rookies.", u"Die gedrafteten Rookies verpflichten."},
    {FRANCHISE_TEXT_STEP_DESCRIPTIONS + 14u, u"Sign free agents.", u"Freie Spieler verpflichten."},
    {FRANCHISE_TEXT_STEP_DESCRIPTIONS + 16u, u"Get the team ready for the season.", u"Das Team auf die Saison vorbereiten."},
    {NEWS_TEXT_FALLBACK, u"League news", u"Liganachrichten"},
    {NEWS_TEXT_SHORT_ABSENCE, u"day to day", u"von Tag zu Tag"},
    {MORALE_TEXT_ROLE_REFUSED, u"That role is only for young, developing players.", u"Diese Rolle ist nur f\u00fcr junge Spieler."},
    {MORALE_TEXT_NO_CHANGES_LEFT, u"No role changes are left this season.", u"Keine Rollenwechsel mehr in dieser Saison."},
    {TRADE_TEXT_INCOMPLETE, u"Every item of the trade needs a team that gives it and one that gets it.", u"Jedes Tauschobjekt braucht einen Geber und einen Empf\u00e4nger."},
    {TRADE_TEXT_INJURED, u"{0} is injured and cannot be traded.", u"{0} ist verletzt und kann nicht getauscht werden."},
    {TRADE_TEXT_GIVE_AND_GET, u"Each team must give and get something.", u"Jedes Team muss etwas geben und bekommen."},
    {TRADE_TEXT_TOO_MANY, u"{0} would have more than 15 players.", u"{0} h\u00e4tten mehr als 15 Spieler."},
    {TRADE_TEXT_TOO_FEW, u"{0} would have too few players.", u"{0} h\u00e4tten zu wenige Spieler."},
    {TRADE_TEXT_CAP, u"Over the ${0} cap, {2} may take on ${1} less in salary.", u"\u00dcber der Grenze von {0} $ m\u00fcssen {2} {1} $ weniger Gehalt aufnehmen."},
    {TRADE_TEXT_TAX_LINE, u"{2} would pass the ${0} tax line by taking on ${1}.", u"{2} w\u00fcrden mit {1} $ die Steuergrenze von {0} $ \u00fcberschreiten."},
    {TRADE_TEXT_MUST_INCLUDE, u"Your team must be part of the trade.", u"Ihr Team muss am Tausch beteiligt sein."},
    {TRADE_TEXT_REFUSES, u"{0} turn the trade down.", u"{0} lehnen den Tausch ab."},
    {TRADE_TEXT_COUNTER_OFFER, u"{0} propose a counter-offer.", u"{0} machen ein Gegenangebot."},
    {TRADE_TEXT_PLAYER_REFUSES, u"{0} refuses the trade.", u"{0} lehnt den Tausch ab."},
    {TRADE_TEXT_POSITION_SHORT, u"{0} would have nobody left at {1}.", u"{0} h\u00e4tten niemanden mehr auf {1}."},
    {TRADE_TEXT_COMPLETED, u"The trade is done.", u"Der Tausch ist perfekt."},
    {TRADE_TEXT_CONFIRM, u"Propose this trade?", u"Diesen Tausch vorschlagen?"},
    {TRADE_TEXT_CONFIRM_OFFER, u"Accept the offer of {0}?", u"Das Angebot von {0} annehmen?"},
    {TRADE_TEXT_CONFIRM_SECOND, u"Does the manager of {0} agree?", u"Stimmt der Manager von {0} zu?"},
    {TRADE_TEXT_FORCE_POSITION, u"{0} would have nobody left at {1}. Go on anyway?", u"{0} h\u00e4tten niemanden mehr auf {1}. Trotzdem?"},
    {TRADE_TEXT_FORCE_VALUE, u"{0} turn the trade down. Force it?", u"{0} lehnen ab. Erzwingen?"},
    {TRADE_TEXT_FORCE_NO_TRADE, u"{0} will not agree to the trade. Go on anyway?", u"{0} stimmt nicht zu. Trotzdem?"},
    {TRADE_TEXT_FREE_AGENT, u"{0} has no contract left to trade.", u"{0} hat keinen Vertrag mehr."},
    {TRADE_TEXT_NOT_ON_ROSTER, u"{0} is not on your roster.", u"{0} ist nicht in Ihrem Kader."},
    {TRADE_TEXT_FULL, u"The trade holds as many items as it can.", u"Der Tausch ist voll."},
    {TRADE_TEXT_OFFER, u"{0} offer you a trade.", u"{0} bieten Ihnen einen Tausch an."},
    {TRADE_TEXT_OFFER_DECLINE, u"Decline", u"Ablehnen"},
    {TRADE_TEXT_OFFER_ACCEPT, u"Look at the offer", u"Angebot ansehen"},
    {TRADE_TEXT_OFFER_NO_MORE, u"No more offers", u"Keine Angebote mehr"},
    {TRADE_TEXT_DEADLINE_SOON, u"The trade deadline is two weeks away.", u"In zwei Wochen endet die Wechselfrist."},
    {TRADE_TEXT_DEADLINE_NOW, u"The trade deadline has come. Close trading now?", u"Die Wechselfrist endet. Jetzt schlie\u00dfen?"},
    {TRADE_BLOCK_TEXT_ENTRY, u"What would you like to do with this listing?", u"Was m\u00f6chten Sie mit diesem Angebot tun?"},
    {TRADE_BLOCK_TEXT_VIEW_OFFER, u"View the offer", u"Angebot ansehen"},
    {TRADE_BLOCK_TEXT_REMOVE, u"Take it off the block", u"Von der Liste nehmen"},
    {TRADE_BLOCK_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
    {TRADE_BLOCK_TEXT_ASK_WANT, u"What do you want in return?", u"Was m\u00f6chten Sie daf\u00fcr?"},
    {TRADE_BLOCK_TEXT_NOTHING_MORE, u"Nothing more", u"Nichts weiter"},
    {TRADE_BLOCK_TEXT_A_PLAYER, u"A player", u"Einen Spieler"},
    {TRADE_BLOCK_TEXT_A_PICK, u"A draft pick", u"Einen Draft-Pick"},
    {TRADE_BLOCK_TEXT_ASK_POSITION, u"Which position?", u"Welche Position?"},
    {TRADE_BLOCK_TEXT_ASK_RATING, u"Rated at least?", u"Mindestbewertung?"},
    {TRADE_BLOCK_TEXT_RATING, u"{0} or better", u"{0} oder besser"},
    {TRADE_BLOCK_TEXT_ANY_RATING, u"Any rating", u"Beliebig"},
    {TRADE_BLOCK_TEXT_ASK_ROUND, u"Which round?", u"Welche Runde?"},
    {TRADE_BLOCK_TEXT_ROUND_1, u"First-round pick", u"Erstrunden-Pick"},
    {TRADE_BLOCK_TEXT_ROUND_2, u"Second-round pick", u"Zweitrunden-Pick"},
    {TRADE_BLOCK_TEXT_FULL, u"The trade block is full: take a listing off it first.", u"Die Liste ist voll: Nehmen Sie zuerst ein Angebot herunter."},
    {TRADE_BLOCK_TEXT_WANT_RATED, u"{0}, {1} or better", u"{0}, {1} oder besser"},
    {CONTRACT_TEXT_REFUSES_TO_TALK, u"{0} will not talk to you any more.", u"{0} verhandelt nicht mehr mit Ihnen."},
    {CONTRACT_TEXT_NO_TRADE_SERVICE, u"{0} has too few years in the league for a no-trade clause.", u"{0} ist f\u00fcr eine No-Trade-Klausel zu kurz in der Liga."},
    {CONTRACT_TEXT_TAX_LINE, u"That salary would take you over the tax line.", u"Dieses Gehalt w\u00fcrde die Steuergrenze \u00fcberschreiten."},
    {CONTRACT_TEXT_RELEASED_TERMS, u"{0} was waived: the terms of his released contract apply.", u"{0} wurde entlassen: es gelten die Bedingungen seines alten Vertrags."},
    {CONTRACT_TEXT_CAP_ROOM, u"You do not hold the rights of {0} and lack the cap room for this offer.", u"Ohne die Rechte an {0} fehlt der Platz unter der Grenze."},
    {CONTRACT_TEXT_USE_EXCEPTION, u"Use this season's exception for this offer?", u"Die Ausnahme dieser Saison f\u00fcr dieses Angebot nutzen?"},
    {CONTRACT_TEXT_NO_CAP_ROOM, u"You lack the cap room for this offer.", u"Daf\u00fcr fehlt der Platz unter der Grenze."},
    {CONTRACT_TEXT_ROSTER_FULL, u"Your roster is full.", u"Ihr Kader ist voll."},
    {CONTRACT_TEXT_WILL_NOT_RESIGN, u"{0} will not re-sign with you.", u"{0} wird nicht verl\u00e4ngern."},
    {CONTRACT_TEXT_ACCEPTS, u"{0} accepts your offer.", u"{0} nimmt Ihr Angebot an."},
    {CONTRACT_TEXT_WALKS_AWAY, u"{0} is insulted and walks away.", u"{0} ist beleidigt und bricht ab."},
    {CONTRACT_TEXT_COUNTER, u"{0} wants a better offer.", u"{0} will ein besseres Angebot."},
    {CONTRACT_TEXT_ALREADY_SUBMITTED, u"This offer has been made already.", u"Dieses Angebot wurde schon gemacht."},
    {CONTRACT_TEXT_ALREADY_SUBMITTED_FA, u"This offer is with the player and cannot be changed.", u"Dieses Angebot liegt beim Spieler und kann nicht ge\u00e4ndert werden."},
    {CONTRACT_TEXT_TRADE_CANCELLED, u"A trade that held {0} was called off.", u"Ein Tausch mit {0} wurde abgesagt."},
    {CONTRACT_TEXT_LOST_PLAYER, u"{0} signed elsewhere.", u"{0} hat woanders unterschrieben."},
    {CONTRACT_TEXT_ASK_SIGN, u"{0} accepts. Sign him?", u"{0} sagt zu. Verpflichten?"},
    {TRADE_SCREEN_TEXT_PLAYERS, u"{0} players", u"{0} Spieler"},
    {TRADE_SCREEN_TEXT_CAP_ROOM, u"Cap room {0}", u"Spielraum {0}"},
    {FREE_AGENCY_TEXT_REFUSED, u"{0} turned your offer down.", u"{0} hat Ihr Angebot abgelehnt."},
    {TRADE_BLOCK_TEXT_SALARY, u"Salary {0}", u"Gehalt {0}"},
    {TRADE_BLOCK_TEXT_CAP_AFTER, u"Cap room {0}, after the trade {1}", u"Spielraum {0}, nach dem Tausch {1}"},
    {TRADE_SCREEN_TEXT_ITEM_PLAYER, u"{0}, {1}", u"{0}, {1}"},
    {TRADE_SCREEN_TEXT_ITEM_SALARY, u"{0}: {1}", u"{0}: {1}"},
    {TRADE_SCREEN_TEXT_ITEM_RATING, u"Overall {0}", u"Gesamt {0}"},
    {TRADE_SCREEN_TEXT_PICK_ROUND, u"{0} round {1} pick", u"{0}: Pick der Runde {1}"},
    {TRADE_SCREEN_TEXT_PICK_NUMBER, u"Pick {0}", u"Pick {0}"},
    {TRADE_SCREEN_TEXT_PICK_UNKNOWN, u"Pick to be decided", u"Pick noch offen"},
    {TRADE_SCREEN_TEXT_THIS_YEAR, u"This year's", u"Dieses Jahr"},
    {TRADE_SCREEN_TEXT_NEXT_YEAR, u"Next year's", u"N\u00e4chstes Jahr"},
    {TRADE_SCREEN_TEXT_CELL_GIVES, u"Gives", u"Gibt ab"},
    {TRADE_SCREEN_TEXT_CELL_EMPTY, u"Add a player or pick", u"Spieler oder Pick hinzuf\u00fcgen"},
    {TRADE_SCREEN_TEXT_CELL_PREVIOUS, u"Previous team", u"Vorheriges Team"},
    {TRADE_SCREEN_TEXT_CELL_NEXT, u"Next team", u"N\u00e4chstes Team"},
    {TRADE_SCREEN_TEXT_CELL_TO, u"To", u"An"},
    {FREE_AGENCY_TEXT_ASK_FILL, u"The {0} are short of players. Let the computer fill the roster?", u"Den {0} fehlen Spieler. Den Kader vom Computer auff\u00fcllen lassen?"},
    {MONEY_TEXT_PLAIN, u"${0}", u"{0} $"},
    {MONEY_TEXT_THOUSANDS, u"${0}K", u"{0} Tsd. $"},
    {MONEY_TEXT_MILLIONS, u"${0}M", u"{0} Mio. $"},
    {MONEY_TEXT_BILLIONS, u"${0}B", u"{0} Mrd. $"},
    {MONEY_TEXT_NEG_THOUSANDS, u"-${0}K", u"-{0} Tsd. $"},
    {MONEY_TEXT_NEG_MILLIONS, u"-${0}M", u"-{0} Mio. $"},
    {MONEY_TEXT_NEG_BILLIONS, u"-${0}B", u"-{0} Mrd. $"},
    {CONTRACT_SCREEN_TEXT_EMPTY_CELL, u"-", u"-"},
    {CONTRACT_SCREEN_TEXT_SEASON, u"'{0}-'{1}", u"'{0}/'{1}"},
    {CONTRACT_SCREEN_TEXT_SEASON_SPAN, u"{0}-{1}", u"{0}/{1}"},
    {CONTRACT_SCREEN_TEXT_STAFF_EMPTY, u"Vacant", u"Unbesetzt"},
    {CONTRACT_SCREEN_TEXT_LIST_HELP, u"Choose a player to make him an offer; the shoulder buttons switch the lists.",
     u"W\u00e4hlen Sie einen Spieler f\u00fcr ein Angebot; die Schultertasten wechseln die Listen."},
    {CONTRACT_SCREEN_TEXT_HISTORY_SUBTITLE, u"The history of the {0}", u"Die Geschichte der {0}"},
    {CONTRACT_SCREEN_TEXT_COLUMN_HEADERS + 0u, u"Salary", u"Gehalt"},
    {CONTRACT_SCREEN_TEXT_COLUMN_HEADERS + 2u, u"Team payroll", u"Gehaltsliste"},
    {CONTRACT_SCREEN_TEXT_COLUMN_HEADERS + 4u, u"Cap room", u"Spielraum"},
    {CONTRACT_SCREEN_TEXT_ROW_LABELS + 0u, u"Salary", u"Gehalt"},
    {CONTRACT_SCREEN_TEXT_ROW_LABELS + 2u, u"Raises", u"Steigerung"},
    {CONTRACT_SCREEN_TEXT_ROW_LABELS + 4u, u"Years", u"Jahre"},
    {CONTRACT_SCREEN_TEXT_ROW_LABELS + 6u, u"Option", u"Option"},
    {CONTRACT_SCREEN_TEXT_ROW_LABELS + 8u, u"No-trade clause", u"No-Trade-Klausel"},
    {CONTRACT_SCREEN_TEXT_ROW_LABELS + 10u, u"Role", u"Rolle"},
    {CONTRACT_SCREEN_TEXT_ROW_LABELS + 12u, u"Role detail", u"Rollendetail"},
    {CONTRACT_SCREEN_TEXT_STRUCTURES + 0u, u"10% a year", u"10 % pro Jahr"},
    {CONTRACT_SCREEN_TEXT_STRUCTURES + 2u, u"5% a year", u"5 % pro Jahr"},
    {CONTRACT_SCREEN_TEXT_STRUCTURES + 4u, u"Flat", u"Gleichbleibend"},
    {CONTRACT_SCREEN_TEXT_STRUCTURES + 6u, u"Down 5% a year", u"-5 % pro Jahr"},
    {CONTRACT_SCREEN_TEXT_STRUCTURES + 8u, u"-", u"-"},
    {CONTRACT_SCREEN_TEXT_OPTIONS + 0u, u"None", u"Keine"},
    {CONTRACT_SCREEN_TEXT_OPTIONS + 2u, u"Team option", u"Teamoption"},
    {CONTRACT_SCREEN_TEXT_OPTIONS + 4u, u"Player option", u"Spieleroption"},
    {CONTRACT_SCREEN_TEXT_OPTIONS + 6u, u"-", u"-"},
    {CONTRACT_SCREEN_TEXT_YES, u"Yes", u"Ja"},
    {CONTRACT_SCREEN_TEXT_NO, u"No", u"Nein"},
    {CONTRACT_SCREEN_TEXT_NOT_AVAILABLE, u"Not available", u"Nicht m\u00f6glich"},
    {CONTRACT_SCREEN_TEXT_YEARS, u"{0} years", u"{0} Jahre"},
    {CONTRACT_SCREEN_TEXT_FIXED, u"{0} takes the veteran's deal as it stands.", u"{0} nimmt das Veteranenangebot so, wie es ist."},
    {CONTRACT_SCREEN_TEXT_TITLE, u"Contract offer to {0}", u"Vertragsangebot an {0}"},
    {CONTRACT_SCREEN_TEXT_INTEREST, u"Interest {0}", u"Interesse {0}"},
    {CONTRACT_SCREEN_TEXT_RESIGN_TITLE, u"Re-signing: {0} days left", u"Vertragsverl\u00e4ngerung: noch {0} Tage"},
    {CONTRACT_SCREEN_TEXT_FREE_AGENCY_TITLE, u"Free agency: {0} days left", u"Free Agency: noch {0} Tage"},
    {CONTRACT_SCREEN_TEXT_CAP_LINE, u"Cap room {0}, tax room {1}", u"Platz unter der Grenze {0}, unter der Steuer {1}"},
    {CONTRACT_SCREEN_TEXT_ADVANCE, u"Go on to the next day?", u"Zum n\u00e4chsten Tag?"},
    {CONTRACT_SCREEN_TEXT_ADVANCE_WAITING, u"Your offers are waiting. Go on to the next day?", u"Ihre Angebote warten. Zum n\u00e4chsten Tag?"},
    {CONTRACT_SCREEN_TEXT_OFFER_MENU, u"{0}", u"{0}"},
    {CONTRACT_SCREEN_TEXT_PLAYER_CARD, u"Player card", u"Spielerkarte"},
    {CONTRACT_SCREEN_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
    {CONTRACT_SCREEN_TEXT_NEGOTIATE, u"Negotiate", u"Verhandeln"},
    {CONTRACT_SCREEN_TEXT_VIEW_OFFERS, u"View offers", u"Angebote ansehen"},
    {CONTRACT_SCREEN_TEXT_OPTION_ASK, u"The option of {0}", u"Die Option von {0}"},
    {CONTRACT_SCREEN_TEXT_EXERCISE, u"Exercise", u"Aus\u00fcben"},
    {CONTRACT_SCREEN_TEXT_DECLINE, u"Decline", u"Ablehnen"},
    {CONTRACT_SCREEN_TEXT_UNDECIDED, u"Undecided", u"Offen"},
    {CONTRACT_SCREEN_TEXT_OPTION_SUMMARY, u"These are the league's option decisions.", u"Das sind die Optionsentscheidungen der Liga."},
    {CONTRACT_SCREEN_TEXT_BUDGET_LEFT, u"Staff budget left: {0}", u"Restbudget f\u00fcr Personal: {0}"},
    {CONTRACT_SCREEN_TEXT_STATUS + 0u, u"-", u"-"},
    {CONTRACT_SCREEN_TEXT_STATUS + 2u, u"-", u"-"},
    {CONTRACT_SCREEN_TEXT_STATUS + 4u, u"In talks", u"In Verhandlung"},
    {CONTRACT_SCREEN_TEXT_STATUS + 6u, u"Made", u"Abgegeben"},
    {CONTRACT_SCREEN_TEXT_STATUS + 8u, u"Refused", u"Abgelehnt"},
    {CONTRACT_SCREEN_TEXT_STATUS + 10u, u"Refused", u"Abgelehnt"},
    {CONTRACT_SCREEN_TEXT_STATUS + 12u, u"Closed", u"Beendet"},
    {CONTRACT_SCREEN_TEXT_STATUS + 14u, u"Closed", u"Beendet"},
    {CONTRACT_SCREEN_TEXT_STATUS + 16u, u"Accepted: sign?", u"Angenommen: verpflichten?"},
    {CONTRACT_SCREEN_TEXT_STATUS + 18u, u"Accepted: sign?", u"Angenommen: verpflichten?"},
    {CONTRACT_SCREEN_TEXT_STATUS + 20u, u"Accepted: will sign", u"Angenommen: wird verpflichtet"},
    {CONTRACT_SCREEN_TEXT_STATUS + 22u, u"Accepted: will sign", u"Angenommen: wird verpflichtet"},
    {CONTRACT_SCREEN_TEXT_STATUS + 24u, u"Signed", u"Unterschrieben"},
    {CONTRACT_SCREEN_TEXT_STATUS + 26u, u"Signed", u"Unterschrieben"},
    {CONTRACT_SCREEN_TEXT_STATUS + 28u, u"Waiting", u"Wartet"},
    {CONTRACT_SCREEN_TEXT_STATUS + 30u, u"Waiting for his answer", u"Wartet auf Antwort"},
    {CONTRACT_SCREEN_TEXT_SIGNED_WITH, u"Signed with {0}", u"Bei {0} unterschrieben"},
    {CONTRACT_SCREEN_TEXT_CONTRACT, u"{0} over {1} years", u"{0} f\u00fcr {1} Jahre"},
    {CONTRACT_SCREEN_TEXT_CONTRACT_ONE, u"{0} for 1 year", u"{0} f\u00fcr 1 Jahr"},
    {CONTRACT_SCREEN_TEXT_KINDS + 0u, u"Re-signing", u"Verl\u00e4ngerung"},
    {CONTRACT_SCREEN_TEXT_KINDS + 2u, u"Re-signing for next season", u"Verl\u00e4ngerung ab n\u00e4chster Saison"},
    {CONTRACT_SCREEN_TEXT_KINDS + 4u, u"Free agent", u"Freier Spieler"},
    {CONTRACT_SCREEN_TEXT_KINDS + 6u, u"Rookie", u"Rookie"},
    {CONTRACT_SCREEN_TEXT_BUDGET_TITLE, u"Budget of {0}", u"Budget von {0}"},
    {CONTRACT_SCREEN_TEXT_BUDGET_LABELS + 0u, u"Players", u"Spieler"},
    {CONTRACT_SCREEN_TEXT_BUDGET_LABELS + 2u, u"Staff", u"Personal"},
    {CONTRACT_SCREEN_TEXT_BUDGET_SWITCH + 0u, u"Next team", u"N\u00e4chstes Team"},
    {CONTRACT_SCREEN_TEXT_BUDGET_SWITCH + 2u, u"Previous team", u"Voriges Team"},
    {CONTRACT_SCREEN_TEXT_BUDGET_TEAM, u"{0}", u"{0}"},
    {CONTRACT_SCREEN_TEXT_BUDGET_HELP, u"The bar sets your salaries against the cap and the tax line.", u"Der Balken zeigt Ihre Geh\u00e4lter gegen Grenze und Steuer."},
    {CONTRACT_SCREEN_TEXT_NO_TITLES, u"{0} have won no championship yet.", u"{0} haben noch keinen Titel gewonnen."},
    {CONTRACT_SCREEN_TEXT_STAFF_YEARS_ASK, u"How many years?", u"Wie viele Jahre?"},
    {CONTRACT_SCREEN_TEXT_STAFF_POST_ASK, u"What about this post?", u"Was tun mit diesem Posten?"},
    {CONTRACT_SCREEN_TEXT_STAFF_HIRE, u"Hire", u"Einstellen"},
    {CONTRACT_SCREEN_TEXT_STAFF_EXTEND, u"Extend", u"Verl\u00e4ngern"},
    {CONTRACT_SCREEN_TEXT_STAFF_REPLACE, u"Replace", u"Ersetzen"},
    {CONTRACT_SCREEN_TEXT_STAFF_NONE, u"Nobody of that kind is free.", u"Niemand dieser Art ist frei."},
    {CONTRACT_SCREEN_TEXT_STAFF_OVER_BUDGET, u"The budget is spent: only a {1} for {0} can be hired.", u"Das Budget ist verbraucht: nur ein {1} f\u00fcr {0} ist m\u00f6glich."},
    {CONTRACT_SCREEN_TEXT_STAFF_HINT, u"Set up your staff before the season starts.", u"Stellen Sie Ihr Personal vor der Saison zusammen."},
    {CONTRACT_SCREEN_TEXT_STAFF_ATTRIBUTES + 0u, u"Grade", u"Note"},
    {CONTRACT_SCREEN_TEXT_STAFF_ATTRIBUTES + 2u, u"Offence", u"Angriff"},
    {CONTRACT_SCREEN_TEXT_STAFF_ATTRIBUTES + 4u, u"Defence", u"Verteidigung"},
    {CONTRACT_SCREEN_TEXT_STAFF_ATTRIBUTES + 6u, u"Security", u"Sicherheit"},
    {CONTRACT_SCREEN_TEXT_STAFF_ATTRIBUTES + 8u, u"Stage", u"Phase"},
    {CONTRACT_SCREEN_TEXT_STAFF_ATTRIBUTES + 10u, u"Seasons", u"Saisons"},
    {CONTRACT_SCREEN_TEXT_STAFF_COLUMNS + 0u, u"Name", u"Name"},
    {CONTRACT_SCREEN_TEXT_STAFF_COLUMNS + 2u, u"Asking", u"Forderung"},
    {CONTRACT_SCREEN_TEXT_STAFF_COLUMNS + 4u, u"Role", u"Rolle"},
    {CONTRACT_SCREEN_TEXT_STAFF_NUMBER, u"{0}", u"{0}"},
    {CONTRACT_SCREEN_TEXT_TITLES, u"Titles won by the {0}: {1}", u"Titel der {0}: {1}"},
    {CONTRACT_SCREEN_TEXT_OFFER_HEADERS + 0u, u"Player", u"Spieler"},
    {CONTRACT_SCREEN_TEXT_OFFER_HEADERS + 2u, u"Team", u"Team"},
    {CONTRACT_SCREEN_TEXT_OFFER_HEADERS + 4u, u"Contract", u"Vertrag"},
    {CONTRACT_SCREEN_TEXT_OFFER_HEADERS + 6u, u"Kind", u"Art"},
    {CONTRACT_SCREEN_TEXT_OFFER_HEADERS + 8u, u"No trade", u"Kein Tausch"},
    {CONTRACT_SCREEN_TEXT_OFFER_HEADERS + 10u, u"Role", u"Rolle"},
    {CONTRACT_SCREEN_TEXT_OFFER_HEADERS + 12u, u"Status", u"Status"},
    {CONTRACT_SCREEN_TEXT_OFFER_HEADERS + 14u, u"Interest", u"Interesse"},
    {CONTRACT_SCREEN_TEXT_STAFF_GRADE_ROLES + 0u, u"Area scout", u"Gebietsscout"},
    {CONTRACT_SCREEN_TEXT_STAFF_GRADE_ROLES + 2u, u"Scout", u"Scout"},
    {CONTRACT_SCREEN_TEXT_STAFF_GRADE_ROLES + 4u, u"Chief scout", u"Chefscout"},
    {CONTRACT_SCREEN_TEXT_STAFF_GRADE_ROLES + 6u, u"Assistant trainer", u"Hilfstrainer"},
    {CONTRACT_SCREEN_TEXT_STAFF_GRADE_ROLES + 8u, u"Trainer", u"Trainer"},
    {CONTRACT_SCREEN_TEXT_STAFF_GRADE_ROLES + 10u, u"Head trainer", u"Cheftrainer"},
    {CONTRACT_SCREEN_TEXT_STAFF_GRADE_ROLES + 12u, u"Talent spotter", u"Talentsucher"},
    {CONTRACT_SCREEN_TEXT_STAFF_GRADE_ROLES + 14u, u"Talent scout", u"Talentscout"},
    {CONTRACT_SCREEN_TEXT_STAFF_GRADE_ROLES + 16u, u"Head of talent", u"Talentchef"},
    {CONTRACT_SCREEN_TEXT_STAFF_YEARS + 0u, u"1 year", u"1 Jahr"},
    {CONTRACT_SCREEN_TEXT_STAFF_YEARS + 2u, u"2 years", u"2 Jahre"},
    {CONTRACT_SCREEN_TEXT_STAFF_YEARS + 4u, u"3 years", u"3 Jahre"},
    {CONTRACT_SCREEN_TEXT_STAFF_YEARS + 6u, u"4 years", u"4 Jahre"},
    {CONTRACT_SCREEN_TEXT_STAFF_YEARS + 8u, u"5 years", u"5 Jahre"},
    {CONTRACT_SCREEN_TEXT_STAFF_YEARS + 10u, u"6 years", u"6 Jahre"},
    {CONTRACT_SCREEN_TEXT_HISTORY_LABELS + 0u, u"Founded", u"Gegr\u00fcndet"},
    {CONTRACT_SCREEN_TEXT_HISTORY_LABELS + 2u, u"Arena", u"Halle"},
    {CONTRACT_SCREEN_TEXT_HISTORY_LABELS + 4u, u"Coach", u"Trainer"},
    {CONTRACT_SCREEN_TEXT_HISTORY_LABELS + 6u, u"Best season", u"Beste Saison"},
    {CONTRACT_SCREEN_TEXT_HISTORY_LABELS + 8u, u"Worst season", u"Schlechteste Saison"},
    {CONTRACT_SCREEN_TEXT_HISTORY_LABELS + 10u, u"Playoff seasons", u"Playoff-Saisons"},
    {CONTRACT_SCREEN_TEXT_HISTORY_LABELS + 12u, u"Wins", u"Siege"},
    {CONTRACT_SCREEN_TEXT_HISTORY_LABELS + 14u, u"Losses", u"Niederlagen"},
    {CONTRACT_SCREEN_TEXT_HISTORY_LABELS + 16u, u"Retired numbers", u"Gesperrte Nummern"},
    {CONTRACT_SCREEN_TEXT_HISTORY_LABELS + 18u, u"Championships", u"Titel"},
    {FRANCHISE_TEXT_HISTORY_YEAR, u"{0}", u"{0}"},
    {FRANCHISE_TEXT_HISTORY_YEAR_LIST, u"{0}, {1}", u"{0}, {1}"},
    {CONTRACT_SCREEN_TEXT_HISTORY_SEASON, u"{0}-{1} in {2:d2}-{3:d2}", u"{0}-{1} in {2:d2}/{3:d2}"},
    {CONTRACT_SCREEN_TEXT_HISTORY_RETIRED, u"{0}", u"{0}"},
    {CONTRACT_SCREEN_TEXT_HISTORY_NONE_RETIRED, u"None", u"Keine"},
    {CONTRACT_SCREEN_TEXT_TITLE_YEARS, u"Titles won by the {0}: {1} ({2})", u"Titel der {0}: {1} ({2})"},
    {INBOX_TEXT_SENDER_DEFAULT, u"League office", u"Ligab\u00fcro"},
    {INBOX_TEXT_SUBJECT_DEFAULT, u"Notice", u"Mitteilung"},
    {INBOX_TEXT_SENDER_BASE + 2u, u"League office", u"Ligab\u00fcro"},
    {INBOX_TEXT_SENDER_BASE + 4u, u"Owner", u"Besitzer"},
    {INBOX_TEXT_SENDER_BASE + 6u, u"Team doctor", u"Mannschaftsarzt"},
    {INBOX_TEXT_SENDER_BASE + 8u, u"Head scout", u"Chefscout"},
    {INBOX_TEXT_SENDER_BASE + 10u, u"Assistant", u"Assistent"},
    {INBOX_TEXT_SUBJECT_BASE + 2u, u"Welcome", u"Willkommen"},
    {INBOX_TEXT_SUBJECT_BASE + 4u, u"Coach signing", u"Trainerverpflichtung"},
    {INBOX_TEXT_SUBJECT_BASE + 6u, u"Free agents", u"Freie Spieler"},
    {INBOX_TEXT_SUBJECT_BASE + 8u, u"Signing", u"Verpflichtung"},
    {INBOX_TEXT_SUBJECT_BASE + 10u, u"Release", u"Freistellung"},
    {INBOX_TEXT_SUBJECT_BASE + 12u, u"Injury report", u"Verletzungsbericht"},
    {INBOX_TEXT_SUBJECT_BASE + 14u, u"{0} injured", u"{0} verletzt"},
    {INBOX_TEXT_SUBJECT_BASE + 16u, u"Trade", u"Tausch"},
    {INBOX_TEXT_SUBJECT_BASE + 18u, u"Trade block offer", u"Tauschangebot"},
    {INBOX_TEXT_SUBJECT_BASE + 20u, u"Proposal from {0}", u"Vorschlag von {0}"},
    {INBOX_TEXT_SUBJECT_BASE + 22u, u"Pre-draft workouts", u"Probetrainings"},
    {INBOX_TEXT_SUBJECT_BASE + 24u, u"Scouting report", u"Scoutbericht"},
};

// The scouting report's phrases: for each category and grade word two wordings.
struct CATEGORY_WORDS {
    // Hashed into the first key of the eight phrases this category gets, four grades with two
    // wordings each.
    const char* category;
    // Placed directly behind a grade's words, so it has to read on as the end of a phrase, which
    // is why the English texts start with a small letter.
    const char16_t* en;
    const char16_t* de;
};
// The size comes from SCOUT_CATEGORIES. A surplus row does not compile, but a missing one does,
// and would leave null pointers for Built to hash and for ScoutPhrases to append. The row order
// also fixes the phrase order, and through it the ids.
const CATEGORY_WORDS kCategoryWords[SCOUT_CATEGORIES] = {
    {"overall", u"overall game", u"Gesamtspiel"},
    {"potential", u"potential", u"Potenzial"},
    {"athleticism", u"athleticism", u"Athletik"},
    {"insidegame", u"inside game", u"Spiel unter dem Korb"},
    {"outsidegame", u"outside shooting", u"Distanzwurf"},
    {"playmaker", u"playmaking", u"Spielaufbau"},
    {"insidedefense", u"inside defence", u"Verteidigung am Korb"},
    {"mandefense", u"man defence", u"Mann-Verteidigung"},
    {"rebound", u"rebounding", u"Rebound"},
    {"intangibles", u"intangibles", u"Spielintelligenz"},
};
// The front half of a scouting phrase. The back half comes from CATEGORY_WORDS, so four grades and
// ten categories with two wordings each give 80 phrases without writing any of them out.
struct GRADE_WORD {
    // Hashed into the second key of the phrase's row, beside the category's key.
    const char* key;
    // Each text ends in a space, since the category's words are appended with nothing between
    // them: "Good " and "rebounding" become "Good rebounding".
    const char16_t* en[2];
    // Most of these end in a colon, so the category's noun can follow as it stands, without an
    // article or a case ending.
    const char16_t* de[2];
};
// Runs from the worst grade to the best. ScoutPhrases and Built both go through it in this order,
// and Built pairs their results by position alone, so it must remain the one list both of them
// use.
const GRADE_WORD kGradeWords[4] = {
    {"vbad", {u"Serious doubts about his ", u"A real liability: "}, {u"Gro\u00dfe Zweifel: ", u"Eine echte Schw\u00e4che: "}},
    {"bad", {u"Needs work on his ", u"Below par: "}, {u"Muss arbeiten an: ", u"Unterdurchschnittlich: "}},
    {"good", {u"Good ", u"A strength: "}, {u"Gut: ", u"Eine St\u00e4rke: "}},
    {"vgood", {u"Outstanding ", u"Elite "}, {u"Herausragend: ", u"Spitzenklasse: "}},
};

// Built once and never changed, so the wordings may point into them.
const std::vector<std::u16string>& ScoutPhrases(bool german)
{
    // Makes the whole list for one language. It captures nothing and takes the language as its
    // parameter, so the same code fills both lists and they cannot differ in order or length.
    static const auto build = [](bool de) {
        std::vector<std::u16string> out;
        // The nesting gives category c, grade g and wording v the index (c * 4 + g) * 2 + v. For
        // "rebound" (8), "good" (2) and wording 1 that is (32 + 2) * 2 + 1 = 69, "A strength:
        // rebounding". Built counts its phrases with the same three loops, so a change to the
        // nesting has to be made in both places.
        for (const CATEGORY_WORDS& c : kCategoryWords)
            for (const GRADE_WORD& g : kGradeWords)
                for (int32_t v = 0; v < 2; ++v) out.push_back(std::u16string(de ? g.de[v] : g.en[v]) + (de ? c.de : c.en));
        return out;
    };
    // Both languages are made at the first call, whichever is asked for, because Built needs the
    // two pointers of a phrase together. Adding to these vectors later could move the strings and
    // leave the pointers held in WORDING dangling; being const rules that out.
    static const std::vector<std::u16string> en = build(false), de = build(true);
    // Returns a reference to the lasting list and not a copy. Pointers taken from a temporary copy
    // would be invalid as soon as the statement using it had ended.
    return german ? de : en;
}

// The tables a draft prospect's traits are drawn from: {kind, index, value}. Styles 14-17 and
// special skills 5-14 belong to particular players and are never drawn (a rating of 100); skill 0
// is "none" and skill 31 is kept back (class 7, no position).
KEYED_STRING_TABLE DraftTraitTable()
{
    // The table starts with its hashed name and no rows. Its values are numbers for the draft and
    // not text ids, so nothing here draws on the wording counter.
    KEYED_STRING_TABLE t{Hash_Wide(FRANCHISE_TABLE_DRAFT_TRAITS), {}};
    // Outside the reserved styles the threshold lies between 50 and 89, since the remainder of 40
    // is at most 39. Style 5 gets 50 + 45 % 40 = 55, while style 15 is reserved and gets 100.
    for (uint32_t i = 0; i < DRAFT_STYLES; ++i)
        t.rows.push_back({DRAFT_TRAIT_STYLE_THRESHOLD, i, i >= 14 && i <= 17 ? 100u : 50u + (i * 9u) % 40u});
    // Each skill gets two rows, told apart by their kind: a rating and a class. They share the
    // index i, so both must be written for the same range of skills.
    for (uint32_t i = 0; i < DRAFT_SKILLS; ++i) {
        // As 7 divides 35, only five ratings occur outside the reserved range: 55, 62, 69, 76 and
        // 83. Skill 16 gets 55 + 112 % 35 = 62. Skills 0 and 31 get a rating like the others; it
        // is their class that sets them apart.
        t.rows.push_back({DRAFT_TRAIT_SKILL_RATING, i, i >= 5 && i <= 14 ? 100u : 55u + (i * 7u) % 35u});
        // The other skills go round the classes 0 to 6 by their index, so skill 8 has class 1. The
        // reserved skills 5 to 14 get a class in the same way; only their rating keeps them out.
        t.rows.push_back({DRAFT_TRAIT_SKILL_CLASS, i, i == 0 || i == 31 ? uint32_t{DRAFT_CLASS_NONE} : i % 7u});
    }
    // Multiplying by 3 before taking the remainder of 8 visits all eight values before one
    // repeats: 0, 3, 6, 1, 4, 7, 2, 5. Unlike the post moves below, this can give 7, as it does
    // for signature 5.
    for (uint32_t i = 0; i < DRAFT_SIGNATURES; ++i) t.rows.push_back({DRAFT_TRAIT_SIGNATURE_CLASS, i, (i * 3u) % 8u});
    // The remainder of 7 keeps these classes within 0 to 6, so neighbouring moves differ and the
    // eighth move starts again at class 0.
    for (uint32_t i = 0; i < DRAFT_POST_MOVES; ++i) t.rows.push_back({DRAFT_TRAIT_POST_CLASS, i, i % 7u});
    return t;
}

// The rumor mill's wordings: headlines by rumor type, detail lines by row key (an interest or a deal).
struct RUMOR_WORDS {
    // Says which line of a rumor the wording is for: the headline, the first detail or the second.
    // Its hash is the row's first key.
    const char* key0;
    const char* key1;  // null: the subject key below
    // Read only where key1 is null; the headline rows set it to 0 and that value is ignored. It
    // goes into the table as it is, whereas key1 is hashed first.
    uint32_t subject;
    // Two wordings under the same pair of keys, with consecutive numbers in the run. In the
    // headlines {0} is the team and {1} the player, but in the details {1} is the interested team.
    const char16_t* en[2];
    const char16_t* de[2];
};
// A headline is found by a name such as "type0", a detail by the constant of the interest or the
// deal. Both kinds of detail line have their own rows for each case, though the trade offer is
// worded alike in the two. Nine rows with two wordings each add eighteen numbers to the run.
const RUMOR_WORDS kRumorWords[] = {
    {"rumor_headline", "type0", 0, {u"{1} wants out of {0}", u"{1} is done with {0}"}, {u"{1} will weg aus {0}", u"{1} hat genug von {0}"}},
    {"rumor_headline", "type1", 0, {u"{1} unsettled in {0}", u"{1} wonders about {0}"}, {u"{1} unzufrieden in {0}", u"{1} zweifelt an {0}"}},
    {"rumor_headline", "other", 0, {u"{0} shop {1}", u"{0} listen to offers for {1}"}, {u"{0} bieten {1} an", u"{0} h\u00f6ren Angebote f\u00fcr {1}"}},
    {"rumor_detail0", nullptr, TRADE_RUMOUR_INTEREST_FAR, {u"{1} have asked about him", u"{1} keep an eye on him"}, {u"{1} haben nachgefragt", u"{1} beobachten ihn"}},
    {"rumor_detail0", nullptr, TRADE_RUMOUR_INTEREST_CLOSE, {u"{1} are close to a deal", u"{1} are keen"}, {u"{1} stehen kurz vor einem Deal", u"{1} sind interessiert"}},
    {"rumor_detail1", nullptr, TRADE_RUMOUR_INTEREST_FAR, {u"{1} might make a call", u"{1} have been linked"}, {u"{1} k\u00f6nnten anrufen", u"{1} werden genannt"}},
    {"rumor_detail1", nullptr, TRADE_RUMOUR_INTEREST_CLOSE, {u"{1} talk with {0}", u"{1} want him now"}, {u"{1} sprechen mit {0}", u"{1} wollen ihn sofort"}},
    {"rumor_detail0", nullptr, NEWS_SUBJECT_TRADE_PLAYERS, {u"{1} offer {4}", u"{1} would send {4}"}, {u"{1} bieten {4}", u"{1} w\u00fcrden {4} abgeben"}},
    {"rumor_detail1", nullptr, NEWS_SUBJECT_TRADE_PLAYERS, {u"{1} offer {4}", u"{1} would send {4}"}, {u"{1} bieten {4}", u"{1} w\u00fcrden {4} abgeben"}},
};

// What Built works out once: the wordings in the order of their numbers and the finished tables.
// The link between the two is the id in a table row's value, so neither part may be changed
// without the other.
struct BUILT {
    // The entries for the emails are kept although they carry no text, since dropping them would
    // shift the place, and with it the id, of each wording behind them.
    std::vector<WORDING> words;                  // with their ids in order
    // The position has a meaning too: FranchiseTexts_HeadlineId takes the headlines from place 1.
    std::vector<KEYED_STRING_TABLE> tables;
};

// Two literals cannot be joined with a plus sign, so the first is made into a string before the
// second is appended. Neither pointer may be null.
std::u16string Join(const char16_t* a, const char16_t* b) { return std::u16string(a) + b; }

// Gives the same object at each call, so its references and the text pointers inside stay valid
// while the program runs. The result does not depend on a language, which is why the ids are equal
// in the English and the German text table.
const BUILT& Built()
{
    // The language runs this initialiser once, at the first call, and makes other threads wait
    // until it is done. It calls ScoutPhrases on the way, so nothing called from here may call
    // Built again: entering an initialiser that is still running is undefined.
    static const BUILT built = [] {
        BUILT b;
        // The one counter for all groups below. Each wording takes the current number and moves it
        // on by two, and each such step goes with one entry in words. From the odd base the
        // numbers stay odd, like the fixed ids with their low bit set. With the present lists the
        // groups start at entries 0 (emails), 111 (headlines), 357 (round deciders), 369
        // (storylines), 384 (morale), 416 (scouting), 496 (rumors) and 514 (contract status).
        uint32_t next = kWordingBase;
        KEYED_STRING_TABLE email{Hash_Wide(FRANCHISE_TABLE_EMAIL), {}};
        KEYED_STRING_TABLE headlines{Hash_Wide(FRANCHISE_TABLE_HEADLINES), {}};
        KEYED_STRING_TABLE strings{Hash_Wide(FRANCHISE_TABLE_STRINGS), {}};
        KEYED_STRING_TABLE morale{Hash_Wide(FRANCHISE_TABLE_MORALE), {}};
        // All email rows share this first key, and the message type is the second. It is hashed
        // once, outside the loops, because it does not change with the type.
        const uint32_t emailKey = Hash_Narrow("email");
        // Each type takes three numbers in a row. The second one in the list,
        // INJURED_PLAYER_TEAMCANPLAY, therefore starts at kWordingBase + 6 = 0x5F100007.
        for (const EMAIL_WORDS& e : kEmail)
            for (int32_t v = 0; v < 3; ++v) {
                // The three rows of a type have equal keys and differ only in their value, so a
                // reader of the table has three candidates for one message.
                email.rows.push_back({emailKey, Hash_Narrow(e.key), next});
                // The null texts only hold the place. FranchiseTexts_AddSample makes the emails
                // from kEmail itself and starts reading words behind them, so the two pointers are
                // not looked at there.
                b.words.push_back({emailKey, Hash_Narrow(e.key), nullptr, nullptr});
                next += 2;
            }
        // The two wordings of a headline stay next to each other and in their array order, which
        // is what makes variant 0 the first and variant 1 the second in FranchiseTexts_HeadlineId.
        for (const HEADLINE_WORDS& h : kHeadlines)
            for (int32_t v = 0; v < 2; ++v) {
                // The value is the number the text will have in the text table; the row holds no
                // text itself. It must be pushed before next is moved on, with the same number the
                // entry in words stands for.
                headlines.rows.push_back({NEWS_TYPE_KEYS[h.type], h.subject, next});
                // Both languages are stored, since these entries are made once and the language is
                // chosen only when text rows are written.
                b.words.push_back({NEWS_TYPE_KEYS[h.type], h.subject, h.en[v], h.de[v]});
                next += 2;
            }
        // Series deciders of rounds 1 to 3: won and swept, with and without overtime.
        for (int32_t round = 1; round <= 3; ++round)
            for (const char* kind : {"win", "sweep"})
                for (const char* ot : {"", "_ot"}) {
                    // Builds names such as "win_round_2" and "sweep_round_3_ot". RoundWords spells
                    // out the same names to recognise the hash, so a change to the pattern here
                    // must be made there as well.
                    const std::string key = std::string(kind) + "_round_" + std::to_string(round) + ot;
                    // These rows belong to news type 20, as the series headlines in kHeadlines do,
                    // but have one wording each. A lookup with any variant from 0 up therefore
                    // finds the same row, because a remainder of 1 is 0.
                    headlines.rows.push_back({NEWS_TYPE_KEYS[20], Hash_Narrow(key.c_str()), next});
                    // Left without text because the sentence follows from the round, the result
                    // and overtime. The first key then leads FranchiseTexts_AddSample to
                    // RoundWords.
                    b.words.push_back({NEWS_TYPE_KEYS[20], Hash_Narrow(key.c_str()), nullptr, nullptr});
                    next += 2;
                }
        // Fifteen rows with the same two keys, in storyline order. The order has to match the
        // storylines table below, whose first column counts the same storylines from 0.
        for (int32_t s = 0; s < 15; ++s) {
            // Here a variant means a certain story and not merely another wording of one, so the
            // rows must not be sorted or thinned out.
            headlines.rows.push_back({NEWS_TYPE_KEYS[42], NEWS_SUBJECT_PLAIN, next});
            b.words.push_back({NEWS_TYPE_KEYS[42], NEWS_SUBJECT_PLAIN, kStorylinesEn[s], kStorylinesDe[s]});
            next += 2;
        }
        // Eight ranges, two moods and two wordings give 32 entries, ordered by range, then mood,
        // then wording. The wording varies fastest, so the two of a pair always lie side by side
        // in the run.
        for (const char* band : kMoraleBands)
            for (const char* mood : {"happy", "unhappy"})
                for (int32_t v = 0; v < 2; ++v) {
                    // The range is the first key and the mood the second; the wording number v is
                    // not stored. FranchiseTexts_AddSample later gets it back from whether the
                    // entry's place in the run is even or odd.
                    morale.rows.push_back({Hash_Narrow(band), Hash_Narrow(mood), next});
                    // MoraleWords makes the sentence from these two hashes, so a mood added to the
                    // loop also needs a case there; as it stands, anything but "unhappy" is worded
                    // as happy.
                    b.words.push_back({Hash_Narrow(band), Hash_Narrow(mood), nullptr, nullptr});
                    next += 2;
                }
        // This row points to a constant id whose text is in kFixed. It takes no number from the
        // run, so next stays where it is and words gets no entry.
        strings.rows.push_back({Hash_Narrow("strings"), Hash_Narrow("info_title"), FRANCHISE_TEXT_INFO_TITLE});
        // Counts through ScoutPhrases in step with the three loops. It must go up with each
        // wording and must not be reset for a new category or grade, or later rows would get the
        // phrases of the first ones.
        size_t phrase = 0;
        // The same lists in the same nesting as in ScoutPhrases, here for the keys and there for
        // the texts. With ten categories both reach 80, so phrase never passes the end of the
        // list.
        for (const CATEGORY_WORDS& c : kCategoryWords)
            for (const GRADE_WORD& g : kGradeWords)
                for (int32_t v = 0; v < 2; ++v, ++phrase) {
                    // These rows follow the title's row in one table. They cannot be confused with
                    // it as long as no category is called "strings".
                    strings.rows.push_back({Hash_Narrow(c.category), Hash_Narrow(g.key), next});
                    // Stores pointers into the lists ScoutPhrases keeps for good. A phrase joined
                    // on the spot would be gone at the end of this statement and leave the entry
                    // with a dangling pointer.
                    b.words.push_back({Hash_Narrow(c.category), Hash_Narrow(g.key), ScoutPhrases(false)[phrase].c_str(),
                                       ScoutPhrases(true)[phrase].c_str()});
                    next += 2;
                }
        // The opening storylines: the sample league's two teams, then thirteen of its players.
        KEYED_STRING_TABLE storylines{Hash_Wide(u"storylines"), {}};
        // Each row holds the storyline's index, a kind and a subject. The kind is 0 for a team and
        // 1 for a player, so this one says that storyline 0 is about team 5.
        storylines.rows.push_back({0, 0, 5});
        storylines.rows.push_back({1, 0, 15});
        // Gives storylines 2 to 14 a player each, with the values 1000 to 1012. These values are
        // not text ids; the wordings of the storylines are in the headline table.
        for (uint32_t i = 2; i < 15; ++i) storylines.rows.push_back({i, 1, 1000 + (i - 2)});
        // The league's retired jersey numbers: {list, place, number}; 100 is an honour that is
        // not a number. Every fourth club has retired none.
        KEYED_STRING_TABLE retired{Hash_Wide(FRANCHISE_TABLE_RETIRED), {}};
        // The remainder of 4 is the number of entries: lists 0, 4, 8 and so on have none and the
        // rest one to three. That makes 43 rows for the 30 lists.
        for (uint32_t list = 0; list < 30; ++list)
            for (uint32_t place = 0; place < list % 4; ++place)
                retired.rows.push_back({list, place, list == 1 && place == 0 ? 100u : (list * 7u + place * 23u + 3u) % 56u});
        KEYED_STRING_TABLE rumors{Hash_Wide(u"rumorstrings"), {}};
        // The rumors come after the scouting phrases in the run although their table is a separate
        // one, because all tables share the one sequence of ids.
        for (const RUMOR_WORDS& r : kRumorWords)
            for (int32_t v = 0; v < 2; ++v) {
                // A null key1 must be sorted out before hashing, as there is no name to hash; the
                // subject then goes in as it is. The rows for the two wordings have equal keys.
                rumors.rows.push_back({Hash_Narrow(r.key0), r.key1 != nullptr ? Hash_Narrow(r.key1) : r.subject, next});
                // The keys are worked out in the same way as in the row above. Texts are present
                // here, so they are copied out later without a look at the keys, but the two lines
                // should still agree.
                b.words.push_back({Hash_Narrow(r.key0), r.key1 != nullptr ? Hash_Narrow(r.key1) : r.subject, r.en[v], r.de[v]});
                next += 2;
            }
        KEYED_STRING_TABLE status{Hash_Wide(u"status_strings"), {}};
        // The last group of the run. A new group of wordings added behind it leaves the existing
        // ids alone; added anywhere before, it would move them.
        for (const STATUS_WORDS& w : kStatusWords)
            for (const char* variant : {"default", "final_year"}) {
                // The two second keys get different ids although the text is the same for now, so
                // a reader can look up either one and find a row.
                status.rows.push_back({Hash_Narrow(w.key), Hash_Narrow(variant), next});
                b.words.push_back({Hash_Narrow(w.key), Hash_Narrow(variant), w.en, w.de});
                next += 2;
            }
        // The order is relied on: the headlines must stay second for FranchiseTexts_HeadlineId, so
        // add a new table at the end. The list copies the local tables, and rows pushed to email,
        // headlines or the others after this line would not reach the result.
        b.tables = {email, headlines, strings, morale, storylines, retired, DraftTraitTable(), rumors, status};
        return b;
    }();
    return built;
}

// Finds the round and result whose name has the hash key1 and words the sentence for it. A hash
// cannot be reversed, so the twelve possible names are built and compared in turn.
// "win_round_2_ot" becomes "{0} take round 2 in overtime"; {0} and {1} remain in the text to be
// filled in later.
std::u16string RoundWords(uint32_t key1, bool german)
{
    // The rounds must be the same 1 to 3 that Built goes through. A round 4 added only there would
    // get through this loop without a match.
    for (int32_t round = 1; round <= 3; ++round)
        for (const char* ot : {"", "_ot"}) {
            const std::string r = std::to_string(round);
            // The digits are plain ASCII, so copying them one character at a time into the wider
            // string gives the same digits. This would not do for other text.
            const std::u16string rw(r.begin(), r.end());
            // The words for overtime are chosen by the suffix of the name being tried, so they are
            // right once that name matches; there is no need to look at the hash for them.
            const std::u16string extra = *ot != 0 ? (german ? u" nach Verl\u00e4ngerung" : u" in overtime") : u"";
            // A series won without a sweep names the winner alone. The name must be spelt exactly
            // as Built does, including the order of round number and overtime suffix.
            if (key1 == Hash_Narrow(("win_round_" + r + ot).c_str()))
                return (german ? u"{0} gewinnen Runde " : u"{0} take round ") + rw + extra;
            // A sweep also names the beaten team, so this sentence needs {1} as well: "{0} sweep
            // {1} in round 3".
            if (key1 == Hash_Narrow(("sweep_round_" + r + ot).c_str()))
                return (german ? u"{0} fegen {1} in Runde " : u"{0} sweep {1} in round ") + rw + extra;
        }
    // Reached when key1 is none of the twelve names. No error is raised, so a name changed on one
    // side only shows up as a headline without words.
    return u"";
}

// Puts a morale sentence together from the range, the mood and the wording number. For
// "morale40-54", "unhappy" and variant 1 the English result is "{0} {1} is restless and wants a
// bigger role.", with the two placeholders left for the player's names.
std::u16string MoraleWords(uint32_t key0, uint32_t key1, bool german, int32_t variant)
{
    // Only the unhappy mood is tested for; any other second key is treated as happy and gets no
    // addition.
    const bool unhappy = key1 == Hash_Narrow("unhappy");
    // An unknown first key keeps this 0 and is worded like the lowest range.
    int32_t band = 0;
    // Turns the hash back into a position by hashing the eight names of kMoraleBands. That
    // position is all the phrase lists below need.
    for (int32_t i = 0; i < 8; ++i)
        if (key0 == Hash_Narrow(kMoraleBands[i])) band = i;
    // One phrase per range, in the order of kMoraleBands, so index 3 belongs to "morale55-69".
    // Each must read on after the player's name and leave room for the addition about his role.
    static const char16_t* const kEn[8] = {u"is miserable", u"is unhappy", u"is restless", u"is getting by",
                                           u"is content", u"is in good spirits", u"is thriving", u"could not be happier"};
    // Needs the same order and length as the English list, because one index serves both.
    static const char16_t* const kDe[8] = {u"ist todungl\u00fccklich", u"ist ungl\u00fccklich", u"ist unruhig", u"kommt zurecht",
                                           u"ist zufrieden", u"ist gut gelaunt", u"bl\u00fcht auf", u"k\u00f6nnte nicht gl\u00fccklicher sein"};
    std::u16string s = std::u16string(u"{0} {1} ") + (german ? kDe[band] : kEn[band]);
    // Comes before the full stop, so the stop ends the whole sentence and not the phrase in the
    // middle.
    if (unhappy) s += german ? u" und will eine gr\u00f6\u00dfere Rolle" : u" and wants a bigger role";
    // The full stop is the only difference between the two wordings of a pair. Without it both
    // would read the same, though they still have separate ids.
    if (variant == 1) s += u".";
    return s;
}

}  // namespace

// Appends all sample texts in one language: first the fixed ones, then the card figures and the
// column labels, then the numbered wordings. Existing rows are kept and repeated ids are not
// looked for, so a second call on the same vector doubles the rows. The numbered ids must come out
// as Built gave them to the tables, whichever language is written.
void FranchiseTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // Makes each stored id odd, whatever the low bit of its constant: both 0x40 and 0x41 would
    // become 0x41. This is why members of a family in kFixed are two apart and not one.
    for (const FIXED_TEXT& f : kFixed) rows->push_back({f.id | 1u, german ? f.de : f.en});
    // The portrait slots' column labels: the team figures first, then the player columns.
    static const char16_t* const kLabels[PORTRAIT_TEXT_LABELS][2] = {
        {u"Cap room", u"Spielraum"},     {u"Tax room", u"Steuerraum"},   {u"Players", u"Spieler"},
        {u"Payroll", u"Gehaltssumme"},   {u"Gives", u"Gibt ab"},         {u"Receives", u"Erh\u00e4lt"},
        {u"Name", u"Name"},              {u"Position", u"Position"},     {u"Age", u"Alter"},
        {u"Overall", u"Gesamt"},         {u"Salary", u"Gehalt"},         {u"Years", u"Jahre"},
        {u"Team", u"Team"},              {u"Round", u"Runde"},           {u"Pick", u"Pick"},
        {u"Year", u"Jahr"},              {u"Record", u"Bilanz"},         {u"Conference", u"Conference"},
        {u"Division", u"Division"},      {u"Points", u"Punkte"},         {u"Rebounds", u"Rebounds"},
        {u"Assists", u"Assists"},        {u"Height", u"Gr\u00f6\u00dfe"}, {u"Weight", u"Gewicht"},
        {u"Experience", u"Erfahrung"},   {u"Status", u"Status"},
    };
    // The cards' money and rank figures stand alone.
    rows->push_back({CARD_TEXT_MONEY_FORMAT | 1u, u"{0}"});
    // Has an id of its own although its text equals that of the money figure, so the two can be
    // worded differently without touching the cards.
    rows->push_back({CARD_TEXT_RANK_FORMAT | 1u, u"{0}"});
    // The label number is doubled to leave a step of two, so "Name", number 6, has the first id
    // plus 12. The low bit is not set here; the ids are odd or even as PORTRAIT_TEXT_LABEL_FIRST
    // is. The list above must have a pair of texts for each number, as a missing one would be a
    // null pointer here.
    for (uint32_t k = 0; k < PORTRAIT_TEXT_LABELS; ++k) rows->push_back({PORTRAIT_TEXT_LABEL_FIRST + 2u * k, kLabels[k][german ? 1 : 0]});
    // The first use builds the lists, and later calls, for the other language for instance, read
    // the same ones. The reference is to a lasting object, so the pointers read from it below stay
    // valid.
    const BUILT& b = Built();
    // Starts at the same number as next in Built and must move on by two for each entry of words,
    // including those whose text is made here.
    uint32_t id = kWordingBase;
    // The email wordings come first, three to a message type. Each opening is picked by its own
    // loop index: the 32-bit sanitizer build chose every one from a stale stack slot when the
    // opening came from a count kept across the mixed loop below.
    const char16_t* const* open = german ? kEmailOpenDe : kEmailOpenEn;
    // The same list and the same three rounds as the email loop in Built, so the ids agree. After
    // 37 types the id has moved on by 37 * 3 * 2 = 222 and stands at 0x5F1000DF, the first
    // headline.
    for (const EMAIL_WORDS& e : kEmail)
        for (int32_t v = 0; v < 3; ++v) {
            // Example: TYRANT_OWNER_WARN is type 6 counted from 0, so its wording 1 is entry 6 * 3
            // + 1 = 19 with the id 0x5F100001 + 38 = 0x5F100027. In English it reads "Update: Win
            // now, or you are gone."
            rows->push_back({id, Join(open[v], german ? e.de : e.en)});
            id += 2;
        }
    // The number of entries written by the loop above, 3 * 37 = 111 at present. It is taken from
    // the size of kEmail and so follows a new message type, but the 3 must be changed along with
    // the number of wordings.
    constexpr size_t kEmailWordings = 3 * (sizeof(kEmail) / sizeof(kEmail[0]));
    // Goes on where the emails ended, with i and id moving together: id is always kWordingBase + 2
    // * i. Leaving out an entry here without moving id on would give each later text the id of the
    // one before it.
    for (size_t i = kEmailWordings; i < b.words.size(); ++i) {
        const WORDING& w = b.words[i];
        std::u16string text;
        // Stored text comes first, and the keys count only when there is none. The order matters,
        // because type 20 has ready-made series headlines in kHeadlines as well as the round
        // deciders made by RoundWords, and both have the same first key.
        if (w.en != nullptr) {
            // Copies the characters into the row's own text, so the table does not depend on the
            // lifetime of the list it came from.
            text = german ? w.de : w.en;
        } else if (w.key0 == NEWS_TYPE_KEYS[20]) {
            // Takes the entries Built made from names such as "win_round_1". Their second key is
            // all that is needed, as it covers the round, the result and overtime.
            text = RoundWords(w.key1, german);
        } else {
            // The remaining entries without text are the morale ones; another group of that kind
            // would need a branch before this. The wording number comes from the place in the run:
            // the first pair has places 384 and 385, which give 0 and 1. An odd number of entries
            // added in front, such as three for a new email type, would swap them and move the
            // full stop to the first of each pair.
            text = MoraleWords(w.key0, w.key1, german, static_cast<int32_t>((id - kWordingBase) / 2u) % 2);
        }
        // This id is the value stored in the table row for the same entry, which is how a reader
        // gets from two keys to the text.
        rows->push_back({id, text});
        id += 2;
    }
}

// Returns a copy, so a caller may sort or change the tables without harm to the shared ones that
// FranchiseTexts_HeadlineId reads. The copy holds ids and no texts, which makes it the same for
// both languages.
std::vector<KEYED_STRING_TABLE> FranchiseTexts_SampleTables() { return Built().tables; }

// Packs the keyed tables and the franchise pictures into one archive and returns its bytes. No
// wording goes in: the texts have to come from a text table filled by FranchiseTexts_AddSample
// with the same lists, otherwise the ids in the tables lead to other texts or to none.
std::vector<uint8_t> FranchiseTexts_WriteArchive()
{
    ARCHIVE_WRITER w;
    // Both blocks are made before anything is put in, because the calls below name their block by
    // the number returned here.
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    // Needed for the pictures alone: their texels go here, while their records join the tables in
    // the other block.
    const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    // The tables go in before the pictures, and this order settles how the contents of the first
    // block follow each other. Swapping the two calls would change the file's bytes.
    KeyedStrings_AddTables(&w, dram, FranchiseTexts_SampleTables());
    FranchisePictures_Add(&w, dram, vram);
    // Must come last, as it turns what has been added so far into the bytes that are returned.
    return w.WriteStatic();
}

// Makes the archive and writes it into the folder, with the outcome of the saving as the result.
// This function neither checks the folder nor creates it.
bool FranchiseTexts_WriteSample(const std::string& folder)
{
    // The slash is put in here, so the folder is expected without one at its end. The file name
    // stands directly behind a literal, which works only as long as FRANCHISE_TEXT_FILE_NAME is a
    // macro for a literal itself.
    return Archive_SaveFile(folder + "/" FRANCHISE_TEXT_FILE_NAME, FranchiseTexts_WriteArchive());
}

// Looks up the id of a headline by news type, subject and variant, or gives 0 when there is none.
// No wording has that number, since the run starts at kWordingBase, so 0 is free to mean "not
// found". A variant beyond the last one starts again from the first.
uint32_t FranchiseTexts_HeadlineId(int32_t type, uint32_t subject, int32_t variant)
{
    // Guards the index into NEWS_TYPE_KEYS below, so a type outside the range gives 0 and does not
    // read past the array.
    if (type < 0 || type >= NEWS_TYPE_COUNT) return 0;
    int32_t seen = 0, count = 0;
    // Place 1 is the headline table by the order in which Built lists its tables. The first call
    // builds all of them; after that only this table's rows are gone through.
    const std::vector<KEYED_STRING_ROW>& rows = Built().tables[1].rows;
    // The first pass only counts the matching rows, because the number of variants differs: two
    // for most headlines, one for a round decider and fifteen for the storylines.
    for (const KEYED_STRING_ROW& r : rows) count += r.key0 == NEWS_TYPE_KEYS[type] && r.key1 == subject ? 1 : 0;
    // Must come before the remainder is taken in the next loop, which would otherwise divide by
    // zero if it were ever reached with no match.
    if (count == 0) return 0;
    // seen goes up only for rows where both keys match, since the conditions before it are tested
    // first; it must stay at the end. For the fifteen storylines variant 17 gives 17 % 15 = 2, so
    // the third matching row is returned.
    for (const KEYED_STRING_ROW& r : rows)
        if (r.key0 == NEWS_TYPE_KEYS[type] && r.key1 == subject && seen++ == variant % count) return r.value;
    // Reached with a negative variant that count does not divide: -1 % 2 is -1 in C++, and seen,
    // which starts at 0, never equals it.
    return 0;
}
