#include "RegistryBook.h"

#include "registry/Period.h"
#include "registry/RegistryReader.h"
#include "timecard/DayText.h"

#include <gtest/gtest.h>

using namespace quorrin;
using namespace quorrin::registry;
using namespace quorrin::testing;
using namespace std::chrono;

namespace {

// The jornada each row of the worker's card is recorded with: his contract's for the
// row's date; none for a row without a date or a day that is not his.
std::array<std::string, 32> JornadasOf(const Registry& registry, const Worker& worker, const MonthCalendar& calendar)
{
    const WeeklyContract contract = WorkerContract(registry, worker, calendar);
    std::array<std::string, 32> jornadas;
    for (const int row : calendar.rows())
        if (worker.employedOn(calendar.date(row)))
            jornadas[static_cast<std::size_t>(row)] = JornadaText(contract.on(calendar.date(row)));
    return jornadas;
}

} // namespace

// A period across the new year takes the local holidays of both its years, the dated
// ones that fall in it, and the national ones.
TEST(Period, HolidaysOfAPeriodAcrossTheNewYear)
{
    Company company;
    company.firstDay = 21;
    company.localHolidays = {December / 24, January / 20, January / 25, February / 29};
    company.otherHolidays = {2025y / December / 31, 2026y / February / 17};
    const MonthCalendar calendar = PeriodCalendar(company, 2026y / January);
    EXPECT_EQ(calendar.start(), 2025y / December / 21);
    EXPECT_EQ(calendar.end(), 2026y / January / 20);
    std::vector<int> holidays;
    for (const int row : calendar.rows())
        if (calendar.isHoliday(row))
            holidays.push_back(row);
    // 24/12 local, 25/12 national, 31/12 granted, 01/01 national, 20/01 local.
    EXPECT_EQ(holidays, (std::vector<int>{24, 25, 31, 1, 20}));

    // 29/02 is a holiday only where the year has it.
    company.firstDay = 1;
    EXPECT_TRUE(PeriodCalendar(company, 2028y / February).isHoliday(29));
    EXPECT_FALSE(PeriodCalendar(company, 2026y / February).hasDate(29));
}

// Each row owes the schedule's jornada for its weekday, a holiday owes the 100 % marker,
// and the days before the admission and after the dismissal are not the worker's.
TEST(Period, EachRowOwesTheWorkersJornadaWhileHeIsEmployed)
{
    RegistryBook typed;
    typed.company.push_back({"Feriados locais", "24/12"});
    typed.company.erase(typed.company.begin() + 4); // the other local holidays
    const RegistryResult result = ReadRegistry(typed.book());
    ASSERT_FALSE(result.refused()) << result.message();
    Registry registry = *result.registry;
    Worker& maria = registry.workers[0];
    maria.admission = 2025y / December / 23;
    maria.dismissal = 2026y / January / 15;

    const MonthCalendar calendar = PeriodCalendar(registry.company, 2026y / January);
    const std::array<std::string, 32> jornadas = JornadasOf(registry, maria, calendar);
    struct Case {
        int row;
        const char* jornada;
        const char* why;
    };
    const Case cases[] = {
        {22, "", "before the admission"},
        {23, "08:48:00", "Tuesday, the admission day"},
        {24, "00:00:01", "Wednesday, a local holiday"},
        {25, "00:00:01", "Christmas"},
        {27, "00:00:05", "Saturday, Folga"},
        {28, "00:00:01", "Sunday, DSR"},
        {15, "08:48:00", "Thursday, the dismissal day"},
        {16, "", "after the dismissal"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jornadas[static_cast<std::size_t>(c.row)], c.jornada) << c.row << ": " << c.why;

    // The night watchman in February: seven night hours owe eight, and the rows that
    // have no date owe nothing.
    registry.company.firstDay = 1;
    registry.workers[1].admission.reset();
    const MonthCalendar february = PeriodCalendar(registry.company, 2026y / February);
    const std::array<std::string, 32> night = JornadasOf(registry, registry.workers[1], february);
    EXPECT_EQ(night[2], "08:00:00"); // Monday
    EXPECT_EQ(night[7], "00:00:01"); // Saturday, DSR
    EXPECT_EQ(night[8], "00:00:05"); // Sunday, Folga
    EXPECT_EQ(night[17], "00:00:01"); // Carnival, an other holiday of the registry
    EXPECT_EQ(night[29], "");
}
