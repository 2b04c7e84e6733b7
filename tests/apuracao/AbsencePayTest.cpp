#include "TreatmentFixture.h"

#include "apuracao/SalaryDays.h"
#include "apuracao/TreatedPayroll.h"

#include "timecard/DayText.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace quorrin;
using namespace quorrin::test;

// Figures worked by hand on salary 2.200,00, divisor 220: the hour 10,00, the day of the
// salary (and the DSR) 73,33, a missed jornada of 08:48 88,00.
namespace {

constexpr int kJuneDays = 30;
bool IsWeekday(int day) { return day % 7 != 6 && day % 7 != 0; } // June 2026: the 6th a Saturday, the 7th a Sunday

Justification Reason(std::string_view name, std::optional<std::int64_t> seconds = std::nullopt,
                     std::string document = {})
{
    const std::optional<AbsenceReason> reason = BuiltInReason(name);
    EXPECT_TRUE(reason) << name;
    return {std::string(name), seconds, std::move(document), reason.value_or(AbsenceReason{}).rules};
}

// A day of the card, as the close leaves it.
struct Change {
    enum class Kind { Justify, MissedAndJustified, Missed, Outside, Worked } kind;
    int first;
    int last;
    Justification justification{};
    std::array<std::string_view, 4> times{};
};

Change Away(int first, int last, Justification j) { return {Change::Kind::MissedAndJustified, first, last, std::move(j)}; }
Change Missed(int day) { return {Change::Kind::Missed, day, day}; }
Change Outside(int first, int last) { return {Change::Kind::Outside, first, last}; }
Change PartlyWorked(int day, std::array<std::string_view, 4> times, Justification j)
{
    return {Change::Kind::Worked, day, day, std::move(j), times};
}

// June 2026 worked Monday to Friday 08:00–12:00 13:00–17:48, its jornada whole, then the
// changes: a day away with its reason, a day missed, days outside the employment.
MonthCard June(const std::vector<Change>& changes, ProportionalSalary = ProportionalSalary::CommercialMonth)
{
    MonthCard card;
    card.salary = "2200,00";
    card.folha.competencia = "06/2026";
    std::string problem;
    card.folha.treatment = {"5", "10", "Sim", *ScheduleCells(kWeek, problem)};
    for (int day = 1; day <= kJuneDays; ++day)
        if (IsWeekday(day))
            WriteWorkedDay(card.days, day, "08:48:00", {"08:00:00", "12:00:00", "13:00:00", "17:48:00"});
    for (const Change& change : changes) {
        for (int day = change.first; day <= change.last; ++day) {
            switch (change.kind) {
            case Change::Kind::Outside: {
                CardDay outside;
                outside.status = DayStatus::Outside;
                card.days.replaceDay(day, std::move(outside));
                continue;
            }
            case Change::Kind::Missed: WriteAbsence(card.days, day, "08:48:00"); continue;
            case Change::Kind::MissedAndJustified:
                if (IsWeekday(day))
                    WriteAbsence(card.days, day, "08:48:00");
                break;
            case Change::Kind::Worked:
                for (const CardColumn column : kDayColumns)
                    card.days.setCell(day, column, "");
                WriteWorkedDay(card.days, day, "08:48:00", change.times);
                break;
            case Change::Kind::Justify: break;
            }
            CardDay justified = card.days.day(day);
            ApplyJustification(justified, change.justification);
            card.days.replaceDay(day, std::move(justified));
        }
    }
    RunMonthTotals(card);
    return card;
}

struct Case {
    const char* name;
    std::vector<Change> changes;
    const char* salarioBase;
    const char* faltas;
    const char* dsrFaltas;
    const char* liquido;
};

std::string Amount(const Payroll& payroll, PayrollItem item)
{
    const std::optional<Centavos>& amount = payroll.lines[static_cast<std::size_t>(item)].amount;
    return amount ? FormatMoney(*amount) : "—";
}

} // namespace

// Each case of the month as it happens, against the figures worked by hand.
TEST(AbsencePay, PaysTheMonthAsTheLawTreatsEachAbsence)
{
    const std::vector<Case> cases = {
        {"the whole month worked", {}, "2.200,00", "0,00", "0,00", "2.200,00"},
        // Lei 605/49 art. 6 §1: paid, and the week keeps its DSR.
        {"a 3-day atestado", {Away(8, 10, Reason(kAtestadoReason, {}, "CID J11"))}, "2.200,00", "0,00", "0,00",
         "2.200,00"},
        // Two hours of abono fill the gap a day worked 6:48 left.
        {"a 2-hour abono",
         {PartlyWorked(17, {"10:00:00", "12:00:00", "13:00:00", "17:48:00"}, Reason("Abono do empregador", 7200))},
         "2.200,00", "0,00", "0,00", "2.200,00"},
        // The abono fills the gap and nothing more: an hour still missing is discounted.
        {"a 2-hour abono on a day 3 hours short",
         {PartlyWorked(17, {"11:00:00", "12:00:00", "13:00:00", "17:48:00"}, Reason("Abono do empregador", 7200))},
         "2.200,00", "10,00", "0,00", "2.190,00"},
        // Paid by their own receipt: 20 of 30 days, no absence, no DSR lost.
        {"ten days of férias", {Away(15, 24, Reason(kFeriasReason))}, "1.466,67", "0,00", "0,00", "1.466,67"},
        // 02–16 paid by the employer with the 1st worked; the INSS from the 17th.
        {"an atestado of 29 days",
         {Away(2, 16, Reason(kAtestadoReason, {}, "CID M54")), Away(17, 30, Reason(kInssReason, {}, "CID M54"))},
         "1.173,33", "0,00", "0,00", "1.173,33"},
        {"admitted on the 10th", {Outside(1, 9)}, "1.540,00", "0,00", "0,00", "1.540,00"},
        {"dismissed on the 19th", {Outside(20, 30)}, "1.393,33", "0,00", "0,00", "1.393,33"},
        // CLT art. 474: the day unpaid, and the week's DSR lost as offices treat it.
        {"a day of suspension", {Away(17, 17, Reason(kSuspensionReason))}, "2.126,67", "0,00", "73,33", "2.053,34"},
        {"an unjustified absence", {Missed(17)}, "2.200,00", "88,00", "73,33", "2.038,67"},
        // "Falta injustificada" from the registry is the same absence, its reason told.
        {"an absence the registry calls unjustified", {Away(17, 17, Reason(kUnjustifiedReason))}, "2.200,00", "88,00",
         "73,33", "2.038,67"},
        // Dismissed on Thursday the 18th: the Sunday the absence would cost is not his.
        {"an absence in the week of the dismissal", {Missed(17), Outside(19, 30)}, "1.320,00", "88,00", "0,00",
         "1.232,00"},
        // Admitted on Wednesday the 17th: the Sunday is his, and a day missed in its week costs it.
        {"an absence in the week of the admission", {Outside(1, 16), Missed(17)}, "1.026,67", "88,00", "73,33",
         "865,34"},
        {"a day off from the hour bank", {Away(17, 17, Reason(kBankCompensationReason))}, "2.200,00", "0,00", "0,00",
         "2.200,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthCard card = June(c.changes);
        const CardResult priced = PriceCard(card);
        ASSERT_TRUE(priced.payroll.payroll) << priced.payroll.reason;
        const Payroll& payroll = *priced.payroll.payroll;
        EXPECT_EQ(Amount(payroll, PayrollItem::SalarioBase), c.salarioBase);
        EXPECT_EQ(Amount(payroll, PayrollItem::Faltas), c.faltas);
        EXPECT_EQ(Amount(payroll, PayrollItem::DsrFaltas), c.dsrFaltas);
        EXPECT_EQ(payroll.liquido ? FormatMoney(*payroll.liquido) : "—", c.liquido);
        EXPECT_EQ(Amount(payroll, PayrollItem::HorasExtras50), "0,00");
    }
}

// A suspension that the company's registry says keeps the DSR costs only its day.
TEST(AbsencePay, ASuspensionKeepsTheDsrWhenTheCompanySaysSo)
{
    Justification suspension = Reason(kSuspensionReason);
    suspension.rules.keepsDsr = true;
    const CardResult priced = PriceCard(June({Away(17, 17, suspension)}));
    ASSERT_TRUE(priced.payroll.payroll);
    EXPECT_EQ(Amount(*priced.payroll.payroll, PayrollItem::DsrFaltas), "0,00");
    EXPECT_EQ(FormatMoney(*priced.payroll.payroll->liquido), "2.126,67");
}

// Justified hours never become overtime: a day worked whole with an abono besides.
TEST(AbsencePay, JustifiedHoursAddNoOvertime)
{
    const MonthCard card = June(
        {PartlyWorked(17, {"07:00:00", "12:00:00", "13:00:00", "17:48:00"}, Reason("Abono do empregador", 7200))});
    const CardResult priced = PriceCard(card);
    ASSERT_TRUE(priced.treatment.treatment);
    EXPECT_EQ(priced.treatment.treatment->totals.overtime50, Exact("01:00:00"));
    EXPECT_EQ(priced.treatment.treatment->totals.justified, Exact("00:00:00"));
    // The hour at 50 % (15,00) and its DSR over 4 Sundays and 26 working days (2,31).
    EXPECT_EQ(FormatMoney(*priced.payroll.payroll->liquido), "2.217,31");
}

// The three ways offices pay a month that is not all salary, on the law notes' figures.
TEST(AbsencePay, PaysAPartialMonthByTheCompanysMethod)
{
    struct Method {
        const char* name;
        SalaryDays days;
        ProportionalSalary method;
        std::int64_t paid;
        std::int64_t of;
    };
    // Admitted 10/03/2026 (22 of 31 days), dismissed 20/02/2026 (20 of 28), a whole
    // month of 31 days, and 31 days with 10 of férias.
    const SalaryDays admitted{31, 22, 0, 10, 31};
    const SalaryDays dismissed{28, 20, 0, 1, 20};
    const SalaryDays whole{31, 31, 0, 1, 31};
    const SalaryDays ferias{31, 31, 10, 1, 31};
    const std::vector<Method> methods = {
        {"A, admitted", admitted, ProportionalSalary::DayNumber, 21, 30},
        {"B, admitted", admitted, ProportionalSalary::CommercialMonth, 22, 30},
        {"C, admitted", admitted, ProportionalSalary::CalendarDays, 22, 31},
        {"A, dismissed", dismissed, ProportionalSalary::DayNumber, 20, 30},
        {"B, dismissed", dismissed, ProportionalSalary::CommercialMonth, 20, 30},
        {"C, dismissed", dismissed, ProportionalSalary::CalendarDays, 20, 28},
        {"A, whole", whole, ProportionalSalary::DayNumber, 1, 1},
        {"B, whole", whole, ProportionalSalary::CommercialMonth, 1, 1},
        {"C, whole", whole, ProportionalSalary::CalendarDays, 1, 1},
        {"B, férias in a month of 31", ferias, ProportionalSalary::CommercialMonth, 21, 30},
        {"C, férias in a month of 31", ferias, ProportionalSalary::CalendarDays, 21, 31},
    };
    for (const Method& m : methods) {
        SCOPED_TRACE(m.name);
        const SalaryFraction fraction = PaidFraction(m.days, m.method);
        EXPECT_EQ(fraction.days, m.paid);
        EXPECT_EQ(fraction.of, m.of);
    }
}

// The days of the period as the card marks them.
TEST(AbsencePay, CountsTheDaysTheSalaryPays)
{
    const MonthCard card = June({Outside(1, 9), Away(15, 24, Reason(kFeriasReason)), Outside(29, 30)});
    const SalaryDays days = CountSalaryDays(card.days, MonthCalendar(std::chrono::year{2026} / 6));
    EXPECT_EQ(days.period, 30);
    EXPECT_EQ(days.employed, 19);
    EXPECT_EQ(days.notPaid, 10);
    EXPECT_EQ(days.firstEmployed, 10);
    EXPECT_EQ(days.lastEmployed, 28);
    EXPECT_FALSE(days.whole());
}

// What the resumo counts for the payroll program, by reason.
TEST(AbsencePay, CountsTheDaysByWhatTheMonthMadeOfThem)
{
    const MonthCard card = June({Away(1, 3, Reason(kAtestadoReason, {}, "CID J11")),
                                 Away(8, 12, Reason(kInssReason)), Away(15, 24, Reason(kFeriasReason)),
                                 Away(25, 25, Reason("Casamento")), Missed(26),
                                 PartlyWorked(29, {"10:00:00", "12:00:00", "13:00:00", "17:48:00"},
                                              Reason("Exame médico", 7200))});
    const DayCounts counts = CountDays(card.days, MonthCalendar(std::chrono::year{2026} / 6),
                                       ProportionalSalary::CommercialMonth);
    // 30 less 5 days of INSS and 10 of férias; hours justified are no day.
    EXPECT_EQ(counts, (DayCounts{15, 10, 3, 5, 1, 1, 0}));
}
