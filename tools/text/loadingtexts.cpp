/*
 * Turns fixed English and German word tables into text table rows for the loading and trivia
 * screens. Screen rows carry an id beside their words, while question rows get theirs by
 * arithmetic, in a list built once on first use. The row writer walks that list and the word table
 * by one index, so a question's ids and words stay paired. Rows are appended in the one language
 * the flag picks, and what the vector already holds is kept.
 */
#include "tools/text/loadingtexts.h"

namespace {

// Question texts count up from here in odd steps (static texts).
constexpr uint32_t kQuestionBase = 0x7A1C0001u;

// Slot 0 is the question, slot 1 the correct answer, slots 2 to 4 the wrong ones. Both languages
// need the same order, because an answer's id comes from its slot alone. A slot left out would be
// a null pointer.
struct QUESTION_WORDS {
    const char16_t* en[5];
    const char16_t* de[5];
};

const QUESTION_WORDS kWords[] = {
    {{u"How many players does a team have on the floor?", u"Five", u"Four", u"Six", u"Seven"},
     {u"Wie viele Spieler hat ein Team auf dem Feld?", u"F\u00fcnf", u"Vier", u"Sechs", u"Sieben"}},
    {{u"What is a shot from beyond the arc worth?", u"Three points", u"Two points", u"Four points", u"One point"},
     {u"Was z\u00e4hlt ein Wurf von jenseits der Linie?", u"Drei Punkte", u"Zwei Punkte", u"Vier Punkte", u"Einen Punkt"}},
    {{u"How many seconds does the shot clock give?", u"24", u"30", u"35", u"20"},
     {u"Wie viele Sekunden l\u00e4uft die Wurfuhr?", u"24", u"30", u"35", u"20"}},
    {{u"How many periods make a game?", u"Four", u"Two", u"Three", u"Six"},
     {u"Aus wie vielen Vierteln besteht ein Spiel?", u"Vier", u"Zwei", u"Drei", u"Sechs"}},
};
constexpr int32_t kQuestionCount = static_cast<int32_t>(sizeof(kWords) / sizeof(kWords[0]));

struct SCREEN_WORDS {
    uint32_t id;
    const char16_t* en;
    const char16_t* de;
};

const SCREEN_WORDS kScreenWords[] = {
    {0x420DB437u, u"Loading...", u"Wird geladen..."},
    {0x50DE48CBu, u"START: line-ups", u"START: Aufstellungen"},
    {0xCE2CA768u, u"Press A to start the game", u"A dr\u00fccken, um zu beginnen"},
    {0xCE2CA76Au, u"Press Return to start the game", u"Eingabetaste dr\u00fccken, um zu beginnen"},
    {0xCE2CA76Cu, u"Press A or Return to start the game", u"A oder Eingabetaste dr\u00fccken, um zu beginnen"},
    {0xCE2CA76Eu, u"Keyboard: W A S D move, arrows D-pad, Return select, Escape back, space confirm",
     u"Tastatur: W A S D laufen, Pfeile Steuerkreuz, Eingabe w\u00e4hlen, Esc zur\u00fcck, Leertaste best\u00e4tigen"},
    {0xA55F6154u, u"Time: {0}", u"Zeit: {0}"},
    {0xDC863F73u, u"The answer", u"Die Antwort"},
    {0xEA5EBD16u, u"A", u"A"},
    {0xCCCACA9Eu, u"B", u"B"},
    {0x3E659C27u, u"X", u"X"},
    {0x487134F6u, u"Y", u"Y"},
    {0xDD7817A9u, u"Correct", u"Richtig"},
    {0xB242EE57u, u"Wrong", u"Falsch"},
    {0x0F4AE4A4u, u"Player {0}", u"Spieler {0}"},
    {0x546D06D2u, u"No controller", u"Kein Controller"},
    {0xA11A7AACu, u"Editing", u"Bearbeiten"},
    {0x392669BDu, u"Ready", u"Fertig"},
    {0x65F7D1B7u, u"Starters", u"Startaufstellung"},
    // The tip-off's lines about the featured players, then about their teams.
    {0xA20E1E6Bu, u"{0:NAME}", u"{0:NAME}"},
    {0xAC0120F6u, u"#{0:NUMBER} {0:POSITION}", u"Nr. {0:NUMBER} {0:POSITION}"},
    {0x76006FE9u, u"{0:NAME}", u"{0:NAME}"},
    {0xAF63CC8Bu, u"#{0:NUMBER} {0:POSITION}", u"Nr. {0:NUMBER} {0:POSITION}"},
    {0x489AEB5Au, u"{0:CITY}", u"{0:CITY}"},
    {0x4453B10Du, u"{0:NAME}", u"{0:NAME}"},
    {0xD97DE367u, u"{0:CITY}", u"{0:CITY}"},
    {0x932A1F65u, u"{0:NAME}", u"{0:NAME}"},
    // The line-up screen's player under each list's cursor.
    {0xB669FD8Cu, u"{0:NAME}", u"{0:NAME}"},
    {0x80AA6304u, u"{0:POSITION}, {0:HEIGHT}", u"{0:POSITION}, {0:HEIGHT}"},
};

}  // namespace

const std::vector<LOADING_TRIVIA_QUESTION>& LoadingTexts_SampleQuestions()
{
    static const std::vector<LOADING_TRIVIA_QUESTION> questions = [] {
        std::vector<LOADING_TRIVIA_QUESTION> out;
        for (int32_t q = 0; q < kQuestionCount; ++q) {
            LOADING_TRIVIA_QUESTION x;
            // A question takes a block of 20 ids and uses five odd ones. For q = 2 the block
            // starts at 0x7A1C0001 + 40 = 0x7A1C0029, with answers at 0x7A1C002B, 2D, 2F and 31.
            // The odd base and even steps keep them odd.
            const uint32_t base = kQuestionBase + static_cast<uint32_t>(q) * 10u * 2u;
            x.question = base;
            for (uint32_t a = 0; a < 4; ++a) x.answers[a] = base + 2u * (a + 1u);
            out.push_back(x);
        }
        return out;
    }();
    return questions;
}

void LoadingTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // The low bit is forced on, so the table may list an even id: 0xCE2CA768 goes out as
    // 0xCE2CA769. Two entries differing in that bit alone would land on one id.
    for (const SCREEN_WORDS& s : kScreenWords) rows->push_back({s.id | 1u, german ? s.de : s.en});
    const std::vector<LOADING_TRIVIA_QUESTION>& questions = LoadingTexts_SampleQuestions();
    for (int32_t q = 0; q < kQuestionCount; ++q) {
        const QUESTION_WORDS& w = kWords[q];
        rows->push_back({questions[q].question, german ? w.de[0] : w.en[0]});
        // Word slot a + 1 pairs with answers[a], since slot 0 went to the question row.
        for (int32_t a = 0; a < 4; ++a) rows->push_back({questions[q].answers[a], german ? w.de[a + 1] : w.en[a + 1]});
    }
}

