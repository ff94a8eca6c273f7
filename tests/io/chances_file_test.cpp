// The chances file: what it accepts, what it refuses and where it says the fault is.
#include "io/chances_file.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "report/fault_text.h"
#include "support/temp_folder.h"

namespace kombinator {
namespace {

// Returns the English text of a refused read and an empty string for an accepted one. Printing it
// after a failed assertion shows the reason, and comparing it with an expected message still fails
// if the text was unexpectedly accepted.
std::string English(const ChancesReadResult& r) { return r.ok ? std::string() : FaultInEnglish(r.fault); }

const std::string Header = "kombinator-chances 1\n";
// Positions 2..6, valid, for cases that only vary Position 1.
const std::string Rest =
    "Position2 = odds 2.10 3.40 3.60\n"
    "Position3 = table 10 8 5 2 12 9 4 1 7 6 3 1 2 2 1 1\n"
    "Position4 = goals 1 1\n"
    "Position5 = goals 0.5 2\n"
    "Position6 = goals 10 0.01\n";

// Many variations must all be accepted here. The text mixes CR LF and LF ends, has comment and
// blank lines before the header, and gives the Positions out of order. It also has extra spaces
// and a tab, a comment after the numbers, a number in exponent form, and no line end on the last
// line.
TEST(ChancesFile, ReadsEveryFormInAnyOrderWithCommentsAndBlankLines) {
    const std::string text = "\xEF\xBB\xBF# prepared for Saturday\r\n\r\nkombinator-chances 1\r\n"
                             "Position6 = goals 10 0.01\r\n"
                             "  Position1=goals   1.45\t0.95   # the derby\r\n" +
                             std::string("Position2 = odds 2.10 3.40 3.60\nPosition3 = table 10 8 5 2 12 9 4 1 7 6 3 1 2 2 1 1\n") +
                             "Position5 = goals 0.5 2e0\nPosition4 = goals 1 1";
    const ChancesReadResult r = ReadChancesModel(text);
    // ASSERT rather than EXPECT, because the checks below index into the model and are meaningless
    // after a refusal.
    ASSERT_TRUE(r.ok) << English(r);
    const auto& p = r.model.positions;
    // Positions are indexed from 0, so Position1 is p[0] and Position6 is p[5].
    EXPECT_EQ(p[0].form, ChanceForm::Goals);
    EXPECT_EQ(p[0].numbers[0], 1.45);
    EXPECT_EQ(p[0].numbers[1], 0.95);
    EXPECT_EQ(p[1].form, ChanceForm::Odds);
    EXPECT_EQ(p[1].numbers[2], 3.60);
    EXPECT_EQ(p[2].form, ChanceForm::Table);
    // Table weights keep their written order: in "10 8 5 2 12 ..." the fifth number, index 4, is
    // 12.
    EXPECT_EQ(p[2].numbers[4], 12);
    // Position5 was written as "0.5 2e0", so its second number reads as 2.
    EXPECT_EQ(p[4].numbers[1], 2);
    EXPECT_EQ(p[5].numbers[0], 10);
    // What is written reads back as the same model, every line ending with CR LF.
    const std::string written = ChancesFileText(r.model);
    // The header written back is the 20 characters of "kombinator-chances 1" plus CR LF, which
    // makes 22.
    EXPECT_EQ(written.substr(0, 22), "kombinator-chances 1\r\n");
    // The writer gives the table as one line of single-space-separated numbers, the same form as
    // the input, ending with CR LF.
    EXPECT_NE(written.find("Position3 = table 10 8 5 2 12 9 4 1 7 6 3 1 2 2 1 1\r\n"), std::string::npos);
    const ChancesReadResult again = ReadChancesModel(written);
    ASSERT_TRUE(again.ok) << English(again);
    // Comparing whole models checks that writing and reading loses no form or number.
    EXPECT_EQ(again.model, r.model);
}

TEST(ChancesFile, RefusesFaultsNamingTheLineAndTheReason) {
    // name only labels a case in the failure output; error is the full English message, which
    // starts with "line N:" when the fault belongs to one line.
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"no header", "Position1 = goals 1 1\n", "line 1: missing header: the first line must read 'kombinator-chances 1', found 'Position1 = goals 1 1'"},
        {"empty file", "", "line 1: missing header: the file holds no 'kombinator-chances 1' line"},
        {"other version", "kombinator-chances 2\n", "line 1: unsupported version '2' (this program reads kombinator-chances 1)"},
        {"header twice", Header + "kombinator-chances 1\n", "line 2: the header is given twice"},
        {"no equals", Header + "Position1 goals 1 1\n", "line 2: expected 'PositionK = form numbers', found 'Position1 goals 1 1'"},
        {"unknown key", Header + "\nPosition7 = goals 1 1\n", "line 3: unknown key 'Position7' (Position1 to Position6)"},
        {"key case", Header + "position1 = goals 1 1\n", "line 2: unknown key 'position1' (Position1 to Position6)"},
        {"unknown form", Header + "Position1 = gole 1 1\n", "line 2: Position1: unknown form 'gole' (goals, odds or table)"},
        {"no form", Header + "Position1 =\n", "line 2: Position1: missing form after '=' (goals, odds or table)"},
        {"goals count", Header + "Position1 = goals 1.45\n",
         "line 2: Position1: goals takes 2 numbers (expected home and away goals), found 1"},
        {"odds count", Header + "Position1 = odds 2 3 4 5\n",
         "line 2: Position1: odds takes 3 numbers (odds of the home win, the draw and the away win), found 4"},
        {"table count", Header + "Position1 = table 1 2 3\n",
         "line 2: Position1: table takes 16 numbers (weights of 0-0, 0-1, ..., 3-3), found 3"},
        {"not a number", Header + "Position1 = goals 1.4x 1\n", "line 2: Position1: '1.4x' is not a number"},
        {"decimal comma", Header + "Position1 = goals 1,45 1\n",
         "line 2: Position1: '1,45' is not a number (write the decimals after a point: 1.45)"},
        {"nan", Header + "Position1 = goals nan 1\n", "line 2: Position1: 'nan' is not a number"},
        {"huge", Header + "Position1 = goals 1e999 1\n", "line 2: Position1: '1e999' out of range"},
        {"zero goals", Header + "Position1 = goals 0 1\n",
         "line 2: Position1: expected home goals 0 out of range (above 0, at most 10)"},
        {"many goals", Header + "Position1 = goals 1 10.5\n",
         "line 2: Position1: expected away goals 10.5 out of range (above 0, at most 10)"},
        {"odds of one", Header + "Position1 = odds 2 1 3\n",
         "line 2: Position1: odds of the draw 1 out of range (above 1, at most 1000000)"},
        {"negative weight", Header + "Position1 = table 1 1 1 1 1 1 1 1 1 -1 1 1 1 1 1 1\n",
         "line 2: Position1: weight of 2-1 -1 out of range (0 to 1000000000)"},
        {"all zero", Header + "Position1 = table 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
         "line 2: Position1: all 16 weights are zero"},
        {"twice", Header + "Position2 = goals 1 1\n# x\nPosition2 = goals 1 1\n",
         "line 4: Position2 given twice (first on line 2)"},
        {"missing", Header + "Position1 = goals 1 1\n" + Rest.substr(0, Rest.find("Position4")) + "Position5 = goals 1 1\nPosition6 = goals 1 1\n",
         "Position 4 missing"},
        {"nul", Header + "Position1 = goals 1 1\n" + std::string(1, '\0'), "line 3: the text holds a NUL byte"},
        {"bad utf-8", Header + "# \xC3\x28\n", "line 2: the text is not valid UTF-8"},
    };
    // Besides the message, a refused read must leave the model at its default value. This way a
    // caller never sees a half-filled model.
    for (const auto& c : cases) {
        const ChancesReadResult r = ReadChancesModel(c.text);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(English(r), c.error) << c.name;
        EXPECT_EQ(r.model, ChancesModel{}) << c.name;
    }
    // Position 1 valid with the rest: accepted, so the cases above fail for their own reason.
    EXPECT_TRUE(ReadChancesModel(Header + "Position1 = goals 1 1\n" + Rest).ok);
}

// The window says the same faults in Polish, with the line and the Position, and no English left.
TEST(ChancesFile, TheWindowGetsEachFaultInPolish) {
    // Polish messages say "Pozycja N" for PositionN and print decimals with a comma. The away
    // goals 10.5 appear as "10,5".
    const struct {
        std::string text;
        std::string polish;
    } cases[] = {
        {"Position1 = goals 1 1\n",
         "Wiersz 1: brak nagłówka: pierwszy wiersz musi brzmieć 'kombinator-chances 1', a jest 'Position1 = goals 1 1'"},
        {Header + "Position1 goals 1 1\n", "Wiersz 2: oczekiwano 'PositionK = postać liczby', a jest 'Position1 goals 1 1'"},
        {Header + "Position7 = goals 1 1\n", "Wiersz 2: nieznany klucz 'Position7' (oczekiwano Position1 do Position6)."},
        {Header + "Position1 = gole 1 1\n", "Wiersz 2: Pozycja 1: nieznana postać 'gole' (goals, odds albo table)."},
        {Header + "Position1 = goals 1.45\n",
         "Wiersz 2: Pozycja 1: postać goals to 2 liczby: oczekiwane gole gospodarzy i gości, a jest ich 1."},
        {Header + "Position1 = goals 1,45 1\n",
         "Wiersz 2: Pozycja 1: „1,45” nie jest liczbą (w pliku część dziesiętna stoi po kropce: 1.45)."},
        {Header + "Position3 = goals 12 1\n",
         "Wiersz 2: Pozycja 3: oczekiwane gole muszą być większe od 0 i nie większe od 10 (wpisano 12)."},
        {Header + "Position1 = goals 1 10.5\n",
         "Wiersz 2: Pozycja 1: oczekiwane gole muszą być większe od 0 i nie większe od 10 (wpisano 10,5)."},
        {Header + "Position1 = table 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
         "Wiersz 2: Pozycja 1: co najmniej jedna z 16 wag musi być większa od 0."},
        {Header + "Position2 = goals 1 1\nPosition2 = goals 1 1\n",
         "Wiersz 3: pozycja 2 podana dwa razy (pierwszy raz w wierszu 2)."},
        {Header + "Position1 = goals 1 1\n", "Brak pozycji 2 (wiersza Position2)."},
        {Header + "# \xC3\x28\n", "Wiersz 2: tekst nie jest poprawnym UTF-8"},
    };
    for (const auto& c : cases) {
        const ChancesReadResult r = ReadChancesModel(c.text);
        ASSERT_FALSE(r.ok) << c.text;
        EXPECT_EQ(FaultInPolish(r.fault), c.polish) << c.text;
        // None of these English words may appear anywhere in the Polish text. The inputs are
        // chosen so that quoted user text does not bring one in.
        for (const char* english : {"line", "expected", "found", "missing", "given", "unknown", "number", "range"})
            EXPECT_EQ(FaultInPolish(r.fault).find(english), std::string::npos) << FaultInPolish(r.fault);
    }
}

// The public's play: three forms, each turned into 16 shares of the scores; absent, the model.
TEST(ChancesFile, ReadsThePublicsPlayInEachForm) {
    // The three Public lines come after the six Position lines. Public4 to Public6 are left out so
    // the default can be checked.
    const std::string text = Header + "Position1 = goals 1 1\n" + Rest +
                             "Public1 = signs 60 30 10\n"
                             "Public2 = goals 1 2 1 0 1 1 1 1\n"
                             "Public3 = table 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 6\n";
    const ChancesReadResult r = ReadChancesModel(text);
    ASSERT_TRUE(r.ok) << English(r);
    EXPECT_EQ(r.model.publicPlay[0].form, PublicForm::Signs);
    // Index 3 is Public4, which has no line, so it is played as the model says.
    EXPECT_EQ(r.model.publicPlay[3].form, PublicForm::LikeModel);
    const PositionChances model = ModelChances(r.model);
    const PositionChances pub = PublicChances(r.model);
    // Signs: 60 % on the home wins, spread as the model spreads its own home wins.
    double modelHome = 0;
    // Sums the model's chances over every score whose sign is 1, a home win.
    for (int s = 0; s < ScoreCount; ++s)
        if (ScoreSign(s) == 1) modelHome += model[0][static_cast<std::size_t>(s)];
    // Signs 60 30 10 add up to 100, so home wins get 0.6 in all. The score 2-1 gets 0.6 times its
    // share of the model's home-win chance.
    EXPECT_NEAR(pub[0][ScoreIndex({2, 1})], 0.6 * model[0][ScoreIndex({2, 1})] / modelHome, 1e-15);
    // The four draws are 0-0 at index 0, 1-1, 2-2 and 3-3 at index 15. Together they hold the draw
    // share of 30 out of 100.
    EXPECT_NEAR(pub[0][ScoreIndex({1, 1})] + pub[0][0] + pub[0][ScoreIndex({2, 2})] + pub[0][15], 0.3, 1e-15);
    // Goals: the product of the home and away shares, normalised (the shares add up to 4 x 4).
    EXPECT_DOUBLE_EQ(pub[1][ScoreIndex({1, 0})], 2.0 / 16);
    // The share for 3 or more home goals is 0, so every score with 3 home goals gets 0.
    EXPECT_EQ(pub[1][ScoreIndex({3, 2})], 0.0);
    // Table: normalised; a Position without a public line is played as the model says.
    EXPECT_DOUBLE_EQ(pub[2][0], 0.25);
    EXPECT_DOUBLE_EQ(pub[2][15], 0.75);
    // EXPECT_EQ, not NEAR: a missing public line must give exactly the model's numbers.
    EXPECT_EQ(pub[3], model[3]);
    // Written and read back: the same model, the public's lines with it.
    const std::string written = ChancesFileText(r.model);
    // The public lines are written back too, in the form they were read and ending with CR LF.
    EXPECT_NE(written.find("Public1 = signs 60 30 10\r\n"), std::string::npos);
    const ChancesReadResult again = ReadChancesModel(written);
    ASSERT_TRUE(again.ok) << English(again);
    EXPECT_EQ(again.model, r.model);
    // A sign the model never gives: its share is spread evenly over the sign's scores.
    ScoreChances onlyDraws{};
    // All of the model's chance sits on 0-0, so it gives no home win and no away win.
    onlyDraws[0] = 1;
    const ScoreChances spread = PublicScoreChances({PublicForm::Signs, {1, 1, 1}}, onlyDraws);
    // Signs 1 1 1 give each sign a third. Home wins have six scores (1-0, 2-0, 2-1, 3-0, 3-1,
    // 3-2), so each gets 1/3/6.
    EXPECT_DOUBLE_EQ(spread[ScoreIndex({1, 0})], 1.0 / 3 / 6);
    // The draw's third goes entirely to 0-0, because that is where the model puts all of its draw
    // chance.
    EXPECT_DOUBLE_EQ(spread[0], 1.0 / 3);
}

TEST(ChancesFile, RefusesAFaultyPublicLineInEnglishAndPolish) {
    const std::string valid = Header + "Position1 = goals 1 1\n" + Rest;
    const struct {
        std::string line;
        std::string english;
        std::string polish;
    } cases[] = {
        {"Public2 =", "line 8: Public2: missing form after '=' (table, signs or goals)",
         "Wiersz 8: Gra publiczności, pozycja 2: brak postaci po '=' (table, signs albo goals)."},
        {"Public2 = odds 2 3 4", "line 8: Public2: unknown form 'odds' (table, signs or goals)",
         "Wiersz 8: Gra publiczności, pozycja 2: nieznana postać 'odds' (table, signs albo goals)."},
        {"Public6 = signs 1 2", "line 8: Public6: signs takes 3 shares (of 1, X and 2), found 2",
         "Wiersz 8: Gra publiczności, pozycja 6: postać signs to 3 udziały: 1, X i 2, a jest ich 2."},
        {"Public1 = goals 1 1 1 1 1 1 1",
         "line 8: Public1: goals takes 8 shares (of 0, 1, 2 and 3 or more home goals, then the same away), found 7",
         "Wiersz 8: Gra publiczności, pozycja 1: postać goals to 8 udziałów: 0, 1, 2 i 3 lub więcej goli gospodarzy, "
         "potem tak samo gości, a jest ich 7."},
        {"Public1 = signs 1 0,5 1", "line 8: Public1: '0,5' is not a number (write the decimals after a point: 1.45)",
         "Wiersz 8: Gra publiczności, pozycja 1: „0,5” nie jest liczbą (w pliku część dziesiętna stoi po kropce: 1.45)."},
        {"Public1 = signs 1 1e999 1", "line 8: Public1: '1e999' is not a number",
         "Wiersz 8: Gra publiczności, pozycja 1: „1e999” nie jest liczbą."},
        {"Public1 = signs 1 -2 1", "line 8: Public1: share -2 out of range (0 to 1000000000)",
         "Wiersz 8: Gra publiczności, pozycja 1: udział musi leżeć między 0 a 1 000 000 000 (wpisano -2)."},
        {"Public1 = signs 0 0 0", "line 8: Public1: all shares are zero",
         "Wiersz 8: Gra publiczności, pozycja 1: co najmniej jeden udział musi być większy od 0."},
        {"Public1 = goals 1 1 1 1 0 0 0 0", "line 8: Public1: all away goal shares are zero",
         "Wiersz 8: Gra publiczności, pozycja 1: co najmniej jeden udział goli gości musi być większy od 0."},
        {"Public3 = signs 1 1 1\nPublic3 = signs 1 1 1", "line 9: Public3 given twice (first on line 8)",
         "Wiersz 9: gra publiczności na pozycji 3 podana dwa razy (pierwszy raz w wierszu 8)."},
    };
    for (const auto& c : cases) {
        // The added line follows a complete valid file, so the refusal can come only from the
        // public line.
        const ChancesReadResult r = ReadChancesModel(valid + c.line + "\n");
        ASSERT_FALSE(r.ok) << c.line;
        EXPECT_EQ(English(r), c.english);
        EXPECT_EQ(FaultInPolish(r.fault), c.polish);
        // A refused public line empties the model just as a refused Position line does.
        EXPECT_EQ(r.model, ChancesModel{}) << c.line;
    }
}

// Saves and reads back through real files in a temporary folder. A missing file and a folder path
// both come back as "Cannot open file" with the path.
TEST(ChancesFile, SavesAtomicallyAndReportsUnreadableFiles) {
    const test::TempFolder folder("ksz");
    const std::filesystem::path& dir = folder.Path();
    const std::string path = (dir / "a.ksz").string();
    ChancesModel model;
    model.positions[3].form = ChanceForm::Table;
    // A table of equal weights differs from the default model, so the round trip shows that
    // Position4 was written and read.
    model.positions[3].numbers.fill(0.25);
    ASSERT_TRUE(SaveChancesFile(path, model).ok());
    const ChancesReadResult r = ReadChancesFile(path);
    ASSERT_TRUE(r.ok) << English(r);
    EXPECT_EQ(r.model.positions[3].numbers, model.positions[3].numbers);
    EXPECT_EQ(English(ReadChancesFile((dir / "none.ksz").string())), "Cannot open file " + (dir / "none.ksz").string());
    EXPECT_EQ(English(ReadChancesFile(dir.string())), "Cannot open file " + dir.string());
}

}  // namespace
}  // namespace kombinator
