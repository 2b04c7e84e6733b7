#include "NamedCards.h"
#include "PrintReviewDay.h"
#include "TestFiles.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"

#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorrin;
using namespace quorrin::testing;
using namespace quorrin::spreadsheet;

namespace {

struct NamedCard {
    const char* name;
    MonthCard (*make)();
    // The sheet the export adds after "Folha", for a card that has one.
    const char* thirdSheet;
};

void PrintTo(const NamedCard& card, std::ostream* out) { *out << card.name; }

// The card as it reads back: a day never recorded has empty cells, which read as zero,
// and the month totals and the values sheet are worked out again from the days.
MonthCard AsReadBack(MonthCard card)
{
    for (int day = kFirstDay; day <= kLastDay; ++day) {
        bool recorded = false;
        for (int column = 1; column < kCardColumnCount; ++column)
            recorded = recorded || !card.days.cell(day, column).empty();
        if (!recorded)
            for (int column = 1; column < kCardColumnCount; ++column)
                card.days.setCell(day, column, "00:00:00");
    }
    RunMonthTotals(card);
    return card;
}

class RoundTrip : public ::testing::TestWithParam<NamedCard> {};

} // namespace

// Every kind of card the program writes comes back as it went, from the workbook in
// memory and from the file on disk alike: the days, the totals, the values, the page
// "Folha", the clock's markings and the days left for review.
TEST_P(RoundTrip, GivesBackTheCardThatWasExported)
{
    const MonthCard card = GetParam().make();
    const MonthCard expected = AsReadBack(card);

    const Workbook book = CardWorkbook(card);
    if (GetParam().thirdSheet != nullptr) {
        // The memória de cálculo after it, last.
        ASSERT_EQ(book.sheets().size(), 4u);
        EXPECT_EQ(book.sheets()[2].name(), GetParam().thirdSheet);
        EXPECT_EQ(book.sheets()[3].name(), "Memória de cálculo");
    }
    MonthCard fromBook;
    ImportResult result = ImportCard(book, fromBook);
    ASSERT_FALSE(result.refused) << result.detail;

    TempFolder folder;
    ExportCard(card, folder.path("cartao.xlsx"));
    MonthCard fromFile;
    result = ImportCard(folder.path("cartao.xlsx"), fromFile);
    ASSERT_FALSE(result.refused) << result.detail;

    for (const MonthCard* again : {&fromBook, &fromFile}) {
        ExpectSameCard(*again, expected);
        EXPECT_EQ(again->markings, card.markings);
        EXPECT_EQ(again->reviewDays, card.reviewDays);
    }
    EXPECT_EQ(fromFile, fromBook);
}

INSTANTIATE_TEST_SUITE_P(Cards, RoundTrip,
                         ::testing::Values(NamedCard{"DiasDeTodoTipo", CardOfEveryKindOfDay, nullptr},
                                           NamedCard{"MesTrabalhadoComAFolha", WorkedMonth, nullptr},
                                           NamedCard{"ComMarcacoes", CardWithMarkings, "Marcações"},
                                           NamedCard{"ComDiasARevisar", CardWithDaysToReview, "Revisar"}),
                         [](const ::testing::TestParamInfo<NamedCard>& card) { return std::string(card.param.name); });
