// The prize file: what it accepts, what it refuses and where it says the fault is, in both languages.
#include "io/prize_file.h"

#include <gtest/gtest.h>

#include "report/fault_text.h"

namespace kombinator {
namespace {

const std::string Header = "kombinator-prizes 1\n";
const std::string Valid = Header + "Price = 2\nLinesSold = 1000\nShare6 = 40\n";

TEST(PrizeFile, ReadsEveryKeyAndWritesItBack) {
    // The header is recognised after a UTF-8 byte-order mark and a comment line. CR LF and LF line
    // ends mix freely, '=' needs no blanks around it, and a trailing "#" comment is ignored.
    const Result<PrizeRules> r = ReadPrizeRules("\xEF\xBB\xBF# our pool\r\nkombinator-prizes 1\r\n"
                                             "Price = 2.5\r\nLinesSold=4000000  # a normal round\r\n"
                                             "Share6 = 10\nShare5 = 9\nShare4 = 8\nShare3 = 7\n"
                                             "Jackpot = 125000.5\nUnclaimed = down\nMerge = on\n");
    ASSERT_TRUE(r.ok()) << FaultInEnglish(r.fault());
    EXPECT_EQ(r->price, 2.5);
    EXPECT_EQ(r->linesSold, 4000000);
    EXPECT_EQ(r->share[6], 10);
    EXPECT_EQ(r->share[3], 7);
    // A class is paid only when its Share key is named; Share2 is absent here.
    EXPECT_TRUE(r->paid[3]);
    EXPECT_FALSE(r->paid[2]);  // not named: pays nothing
    EXPECT_EQ(r->jackpot, 125000.5);
    EXPECT_EQ(r->unclaimed, Unclaimed::Down);
    EXPECT_TRUE(r->merge);
    // The written text uses "Key = value" with CR LF, and reading it back gives equal rules.
    const std::string written = PrizeFileText(*r);
    EXPECT_NE(written.find("LinesSold = 4000000\r\n"), std::string::npos);
    const Result<PrizeRules> again = ReadPrizeRules(written);
    ASSERT_TRUE(again.ok()) << FaultInEnglish(again.fault());
    EXPECT_EQ(*again, *r);
    // The defaults: no jackpot, an unclaimed class carried to the next round, no merging.
    const Result<PrizeRules> least = ReadPrizeRules(Valid);
    ASSERT_TRUE(least.ok());
    EXPECT_EQ(least->jackpot, 0);
    EXPECT_EQ(least->unclaimed, Unclaimed::NextRound);
    EXPECT_FALSE(least->merge);
}

TEST(PrizeFile, TheShippedExampleReads) {
    // KOMBINATOR_EXAMPLES must be defined as the examples folder's path when this test is built.
    const Result<PrizeRules> r = ReadPrizeFile(std::string(KOMBINATOR_EXAMPLES) + "/exact-score-pool.knw");
    ASSERT_TRUE(r.ok()) << FaultInEnglish(r.fault());
    double sum = 0;
    for (double s : r->share) sum += s;
    // The example's shares add up to 54 per cent, under the 100 limit.
    EXPECT_DOUBLE_EQ(sum, 54);
    EXPECT_EQ(r->unclaimed, Unclaimed::Down);
}

TEST(PrizeFile, RefusesFaultsNamingTheLineInEnglishAndPolish) {
    const struct {
        std::string text;
        std::string english;
        std::string polish;
    } cases[] = {
        {"Price = 2\n", "line 1: missing header: the first line must read 'kombinator-prizes 1', found 'Price = 2'",
         "Wiersz 1: brak nagłówka: pierwszy wiersz musi brzmieć 'kombinator-prizes 1', a jest 'Price = 2'"},
        {Header + "Price 2\n", "line 2: expected 'Key = value', found 'Price 2'",
         "Wiersz 2: oczekiwano 'Klucz = wartość', a jest 'Price 2'"},
        {Valid + "price = 3\n", "line 5: unknown key 'price' (keys are case-sensitive: Price)",
         "Wiersz 5: nieznany klucz 'price' (wielkość liter ma znaczenie: Price)"},
        {Valid + "Share1 = 3\n", "line 5: unknown key 'Share1'", "Wiersz 5: nieznany klucz 'Share1'"},
        {Valid + "Price = 3\n", "line 5: key Price given twice (first on line 2)",
         "Wiersz 5: klucz Price podany dwa razy (pierwszy raz w wierszu 2)"},
        {Header + "Price = -2\nLinesSold = 1\nShare6 = 1\n",
         "line 2: Price: bad value '-2' (expected a number above 0, at most 1e15)",
         "Wiersz 2: Price: zła wartość '-2' (oczekiwano liczby większej od 0, najwyżej 1e15)"},
        {Header + "Price = 0\n", "line 2: Price: bad value '0' (expected a number above 0, at most 1e15)",
         "Wiersz 2: Price: zła wartość '0' (oczekiwano liczby większej od 0, najwyżej 1e15)"},
        {Header + "Price =\n", "line 2: Price: missing value (expected a number above 0, at most 1e15)",
         "Wiersz 2: Price: brak wartości (oczekiwano liczby większej od 0, najwyżej 1e15)"},
        {Header + "LinesSold = 10.5\n",
         "line 2: LinesSold: bad value '10.5' (expected a whole number from 0 to 1000000000000)",
         "Wiersz 2: LinesSold: zła wartość '10.5' (oczekiwano liczby całkowitej od 0 do 1000000000000)"},
        {Header + "Share6 = 1,5\n", "line 2: Share6: bad value '1,5' (expected a per cent from 0 to 100)",
         "Wiersz 2: Share6: zła wartość '1,5' (oczekiwano procentu od 0 do 100)"},
        {Header + "Share6 = 60\nShare5 = 30.5\n# x\nShare4 = 10\n",
         "line 5: Share4: the shares add up to 100.5 per cent, above 100",
         "Wiersz 5: Share4: udziały klas sumują się do 100,5%, więcej niż 100%"},
        {Header + "Jackpot = nan\n", "line 2: Jackpot: bad value 'nan' (expected an amount from 0 to 1e15)",
         "Wiersz 2: Jackpot: zła wartość 'nan' (oczekiwano kwoty od 0 do 1e15)"},
        {Header + "Unclaimed = up\n", "line 2: Unclaimed: bad value 'up' (expected next-round or down)",
         "Wiersz 2: Unclaimed: zła wartość 'up' (oczekiwano next-round albo down)"},
        {Header + "Merge = yes\n", "line 2: Merge: bad value 'yes' (expected on or off)",
         "Wiersz 2: Merge: zła wartość 'yes' (oczekiwano on albo off)"},
        {Header + "Price = 2\nShare6 = 10\n", "LinesSold missing", "brak klucza LinesSold"},
        {Header + "Price = 2\nLinesSold = 5\n", "no class is paid: give one of Share6 to Share2 at least",
         "żadna klasa nie jest wypłacana: podaj co najmniej jeden z kluczy Share6 do Share2"},
    };
    for (const auto& c : cases) {
        const Result<PrizeRules> r = ReadPrizeRules(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(FaultInEnglish(r.fault()), c.english);
        EXPECT_EQ(FaultInPolish(r.fault()), c.polish);
    }
    // Valid itself reads, so each case above fails only for what it adds or changes.
    EXPECT_TRUE(ReadPrizeRules(Valid).ok());
}

}  // namespace
}  // namespace kombinator
