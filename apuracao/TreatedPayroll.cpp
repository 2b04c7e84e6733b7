/*
 * Prices a month's card into payroll lines. PriceCard treats the card with TreatMonth and passes
 * the result to ComputePayroll. ComputePayroll needs both the pay parameters and the treatment,
 * and then sets the salary base (whole or proportional), each hours line through HourlyAmount with
 * a factor given as a fraction, the band lines when the context has bands, the DSR spread over the
 * variable lines, and the lost DSR. It then has RecordDerivations write each line's memória from
 * the same inputs, and finally adds reasons and totals. A line gets hours and an amount only when
 * Available shows every input NeedsOf asks for is readable; an unknown amount leaves its side's
 * total unknown. OrderedLines fixes the display order that the DSR memória, the totals and
 * PayrollTextsOf all use.
 */
#include "TreatedPayroll.h"

#include "SalaryDays.h"

#include "timecalc/HoursText.h"

#include <algorithm>
#include <atomic>
#include <map>

namespace quorrin {

namespace {

using Wide = __int128; // products of hours, salary and parameters stay below 2^112

constexpr std::int64_t kSecondsPerHour = 3600;

// numerator ÷ denominator rounded half away from zero; denominator > 0.
std::int64_t RoundedQuotient(Wide numerator, Wide denominator)
{
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    const Wide quotient = (2 * magnitude + denominator) / (2 * denominator);
    return static_cast<std::int64_t>(negative ? -quotient : quotient);
}

// hours × (salary ÷ divisor) × factor, the factor being numerator ÷ denominator.
Centavos HourlyAmount(ExactDuration hours, const PayParameters& pay, std::int64_t factorNumerator,
                      std::int64_t factorDenominator)
{
    // The divisor is units ÷ 10^scale, so salary ÷ divisor is salary × 10^scale ÷ units, and the
    // sevenths cancel against kSeventhsPerSecond. For example, 2 h at a salary of 220000 centavos
    // with divisor 220 and factor 3/2 gives 2 × 1000 × 1.5 = 3000 centavos.
    const Wide numerator = Wide{hours.sevenths()} * pay.salary * PowerOfTen(pay.divisor.scale) * factorNumerator;
    const Wide denominator =
        Wide{ExactDuration::kSeventhsPerSecond} * kSecondsPerHour * pay.divisor.units * factorDenominator;
    return RoundedQuotient(numerator, denominator);
}

// What a line's amount is worked out from, besides the salary and the parameters.
enum Need : unsigned {
    kTolerance = 1u << 0,
    kNightExtension = 1u << 1,
    kSchedule = 1u << 2,
    kCalendar = 1u << 3,
    kBreakTolerance = 1u << 4,
};
// The three settings the treatment of worked hours rests on.
constexpr unsigned kTreatedHours = kTolerance | kNightExtension | kSchedule;

// Gives the inputs a line's amount needs beyond the salary and the pay parameters. The DSR returns
// 0 because its amount is known only when every line it spreads is known.
unsigned NeedsOf(PayrollItem item, const TreatmentSettings& settings)
{
    switch (item) {
    case PayrollItem::SalarioBase: return 0;
    case PayrollItem::HorasExtras50:
    case PayrollItem::HorasExtrasFaixa:
    case PayrollItem::AdicionalNoturnoHorasExtras:
    case PayrollItem::Faltas: return kTreatedHours;
    case PayrollItem::HorasExtras100:
    case PayrollItem::AdicionalNoturno: return kNightExtension;
    case PayrollItem::Interjornada:
    case PayrollItem::DsrFaltas: return kCalendar;
    case PayrollItem::IntervaloIntrajornada: {
        // A pre-assigned break is known to be given only on the weekdays it is contracted.
        const bool preassigned = std::any_of(settings.schedule.days.begin(), settings.schedule.days.end(),
                                             [](const auto& day) { return day && day->breakPreassigned; });
        // The break line needs the schedule and the break tolerance, and also the calendar when
        // any scheduled day has a pre-assigned break.
        return kSchedule | kBreakTolerance | (preassigned ? kCalendar : 0u);
    }
    case PayrollItem::Dsr: break;
    }
    return 0; // the DSR follows the lines it is worked out from
}

// numerator ÷ denominator as the memória writes a factor: "1,5", "0,2", or the fraction.
std::string FactorText(std::int64_t numerator, std::int64_t denominator)
{
    // Tries scales 0 to 8 until the quotient is exact: 3/2 gives Decimal{15, 1} at scale 1. A
    // quotient that never comes out exact, such as 1/3, is written as the fraction "1/3".
    std::int64_t scaled = numerator;
    for (int scale = 0; scale <= 8; ++scale, scaled *= 10)
        if (scaled % denominator == 0)
            return FormatDecimal(Decimal{scaled / denominator, scale});
    return std::to_string(numerator) + "/" + std::to_string(denominator);
}

std::string Percent(std::int64_t rate) { return RateText(rate) + " %"; }

// Counts calls to PriceCard from any thread; relaxed ordering is enough because only the count is
// read.
std::atomic<std::uint64_t> pricedCards = 0;

unsigned Available(const CardContext& context)
{
    const TreatmentSettingsReading& settings = context.settings;
    unsigned available = 0;
    // Tolerance counts as available only when both the per-marking and the daily setting could be
    // read.
    if (settings.readable(TreatmentSetting::TolerancePerMarking) && settings.readable(TreatmentSetting::ToleranceDaily))
        available |= kTolerance;
    if (settings.readable(TreatmentSetting::NightExtension))
        available |= kNightExtension;
    if (settings.readable(TreatmentSetting::Schedule))
        available |= kSchedule;
    if (context.calendar())
        available |= kCalendar;
    if (settings.readable(TreatmentSetting::BreakTolerance))
        available |= kBreakTolerance;
    return available;
}

std::string AmountText(const std::optional<Centavos>& amount)
{
    return amount ? FormatMoney(*amount) : std::string(kNotAvailable);
}

// Skips a reason already listed and keeps the order in which reasons were first added.
void AddReason(std::vector<std::string>& reasons, const std::string& reason)
{
    if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
        reasons.push_back(reason);
}

// Each line's memória, from the same days, hours and factors the line was priced from.
void RecordDerivations(Payroll& payroll, const MonthTreatment& month, const CardContext& context)
{
    const PayParameters& pay = *context.pay.parameters;
    const std::string salary = FormatMoney(pay.salary);
    const std::string divisor = FormatDecimal(pay.divisor);
    const std::vector<std::string> inputs = {"salário " + salary, "divisor " + divisor};
    const auto at = [&](PayrollItem item) -> PayrollLine& { return payroll.lines[static_cast<std::size_t>(item)]; };
    // Lists one DerivedDay for each treated day whose hours for the line are not zero, with the
    // note that noteOf returns for it.
    const auto days = [&](auto hoursOf, auto noteOf) {
        std::vector<DerivedDay> found;
        for (const DayTreatment& day : month.days)
            if (const ExactDuration hours = hoursOf(day); !hours.isZero())
                found.push_back({day.row, hours, noteOf(day)});
        return found;
    };
    const auto none = [](const DayTreatment&) { return std::string(); };
    const auto formula = [&](PayrollLine& line, const std::string& hours, std::int64_t numerator,
                             std::int64_t denominator) {
        // A line with an unknown amount keeps its rule, inputs and days but gets no formula.
        if (line.amount)
            line.derivation.formula = hours + " × " + salary + " ÷ " + divisor + " × " +
                FactorText(numerator, denominator) + " = " + FormatMoney(*line.amount) + " (arredondado ao centavo)";
    };
    const auto hoursLine = [&](PayrollLine& line, std::string rule, std::vector<DerivedDay> lineDays,
                               std::int64_t numerator, std::int64_t denominator) {
        // The hours in the formula are the sum of the days listed for the line.
        ExactDuration sum;
        for (const DerivedDay& day : lineDays)
            sum += day.hours;
        line.derivation.rule = std::move(rule);
        line.derivation.inputs = inputs;
        line.derivation.days = std::move(lineDays);
        formula(line, HoursExact(sum), numerator, denominator);
    };

    PayrollLine& base = at(PayrollItem::SalarioBase);
    base.derivation.rule = "salário mensal contratual, pelas horas do divisor";
    base.derivation.inputs = inputs;
    base.derivation.formula = "salário mensal = " + salary;

    const std::string overtimeRule = " (CF art. 7º, XVI; CLT art. 59, §1º)";
    const std::int64_t hundred = 100 * kPercentHundredths;
    if (context.bands.empty()) {
        hoursLine(at(PayrollItem::HorasExtras50), "horas extras a 50 %" + overtimeRule,
                  days([](const DayTreatment& d) { return d.overtime50; },
                       [](const DayTreatment& d) {
                           return d.kind == DayKind::Overtime50 ? std::string("folga trabalhada, todo o dia a 50 %")
                                                                : std::string();
                       }),
                  3, 2);
        hoursLine(at(PayrollItem::HorasExtras100),
                  "horas extras a 100 %, domingos e feriados trabalhados (Lei 605/49, art. 9º; TST Súmula 146)",
                  days([](const DayTreatment& d) { return d.overtime100; }, none), 2, 1);
    } else {
        // Takes the shares at exactly this rate. A share with no band carries the card's rate, so
        // it joins the 50 % or 100 % line's days.
        const auto bandDays = [&](std::int64_t rate) {
            std::vector<DerivedDay> found;
            for (const BandShare& share : payroll.bandShares)
                if (share.rate == rate)
                    found.push_back({share.row, share.hours,
                                     share.band ? "faixa " + BandText(context.bands[*share.band])
                                                : std::string("sem faixa para o dia: a taxa do cartão")});
            return found;
        };
        const auto bandRule = [&](std::int64_t rate) {
            return "horas extras a " + Percent(rate) + ", pelas faixas da convenção coletiva em ordem de tempo" +
                overtimeRule;
        };
        hoursLine(at(PayrollItem::HorasExtras50), bandRule(kMinimumOvertimeRate), bandDays(kMinimumOvertimeRate), 3,
                  2);
        hoursLine(at(PayrollItem::HorasExtras100), bandRule(hundred), bandDays(hundred), 2, 1);
        for (PayrollLine& band : payroll.bandLines)
            hoursLine(band, bandRule(band.rate), bandDays(band.rate), hundred + band.rate, hundred);
    }

    // With a premium of 20 at scale 0, the factor is 20/100.
    const std::int64_t percent = 100 * PowerOfTen(pay.nightPremium.scale);
    const std::string premium = FormatDecimal(pay.nightPremium) + " %";
    hoursLine(at(PayrollItem::AdicionalNoturno),
              "adicional noturno de " + premium + " sobre as horas noturnas, já reduzidas (CLT art. 73)",
              days([](const DayTreatment& d) { return d.night; },
                   [](const DayTreatment& d) {
                       return d.nightExtension > 0 ? "prorrogação de " +
                               DurationText(ExactDuration::FromSeconds(d.nightExtension)) +
                               " após as 05:00 (TST Súmula 60, II)"
                                                   : std::string();
                   }),
              pay.nightPremium.units, percent);

    // The night in the overtime, each part at the rate of the overtime it is part of.
    PayrollLine& nightOvertime = at(PayrollItem::AdicionalNoturnoHorasExtras);
    nightOvertime.derivation.rule = "adicional noturno de " + premium +
        " sobre a hora extra noturna, pago de novo na taxa da hora extra (TST OJ 97 SDI-1)";
    nightOvertime.derivation.inputs = inputs;
    // Kept ordered by rate, so the weighted sum lists the lowest rate first.
    std::map<std::int64_t, ExactDuration> nightByRate;
    if (context.bands.empty()) {
        for (const DayTreatment& day : month.days) {
            if (!day.nightOvertime50.isZero())
                nightOvertime.derivation.days.push_back({day.row, day.nightOvertime50, "a 50 %"});
            if (!day.nightOvertime100.isZero())
                nightOvertime.derivation.days.push_back({day.row, day.nightOvertime100, "a 100 %"});
            nightByRate[kMinimumOvertimeRate] += day.nightOvertime50;
            nightByRate[hundred] += day.nightOvertime100;
        }
    } else {
        for (const BandShare& share : payroll.bandShares) {
            if (share.night.isZero())
                continue;
            nightOvertime.derivation.days.push_back(
                {share.row, share.night,
                 (share.band ? "faixa " + BandText(context.bands[*share.band]) + ", " : std::string()) + "a " +
                     Percent(share.rate)});
            nightByRate[share.rate] += share.night;
        }
    }
    std::string weighted;
    // Each rate contributes its night hours times rate ÷ 100 %, and rates with no night hours are
    // left out.
    for (const auto& [rate, night] : nightByRate) {
        if (night.isZero())
            continue;
        weighted += (weighted.empty() ? "" : " + ") + HoursExact(night) + " × " + FactorText(rate, hundred);
    }
    formula(nightOvertime, "(" + (weighted.empty() ? HoursExact({}) : weighted) + ")", pay.nightPremium.units,
            percent);

    std::vector<DerivedDay> rests;
    // A rest that overlaps the previous shift gives missing() of 0 and is not listed.
    for (const ShortRest& rest : month.shortRests)
        if (rest.missing() > 0)
            rests.push_back({rest.row, ExactDuration::FromSeconds(rest.missing()),
                             "descanso de " + DurationText(ExactDuration::FromSeconds(rest.rest)) + " desde a jornada anterior"});
    hoursLine(at(PayrollItem::Interjornada),
              "o que faltou às 11 horas de descanso entre jornadas, pago como hora extra a 50 % (CLT art. 66; TST OJ "
              "355 SDI-1)",
              std::move(rests), 3, 2);

    const std::string tolerance = std::to_string(context.settings.settings.breakTolerance) + " min";
    std::vector<DerivedDay> breaks;
    for (const DayTreatment& day : month.days) {
        const std::string given = "intervalo de " + DurationText(ExactDuration::FromSeconds(day.breakGiven));
        if (day.breakSuppressed > 0)
            breaks.push_back({day.row, ExactDuration::FromSeconds(day.breakSuppressed),
                              (day.breakGiven > 0 ? given : std::string("sem intervalo")) + " de " +
                                  DurationText(ExactDuration::FromSeconds(day.breakRequired)) + " devidos"});
        // The tolerated shortness is listed with zero hours, so it appears in the memória without
        // adding to the paid sum.
        if (day.breakShortTolerated > 0)
            breaks.push_back({day.row, {},
                              given + ": faltam " +
                                  DurationText(ExactDuration::FromSeconds(day.breakShortTolerated)) +
                                  ", redução eventual dentro da tolerância de " + tolerance +
                                  " (TST IRR Tema 14): não pago"});
    }
    hoursLine(at(PayrollItem::IntervaloIntrajornada),
              "intervalo suprimido, indenizado a 50 % (CLT art. 71, §4º); a redução eventual de até " + tolerance +
                  " no total, de pequenas variações das marcações, não é paga (TST IRR Tema 14)",
              std::move(breaks), 3, 2);

    hoursLine(at(PayrollItem::Faltas), "faltas e atrasos, descontados pela hora normal",
              days([](const DayTreatment& d) { return d.absence; }, none), 1, 1);

    PayrollLine& dsr = at(PayrollItem::Dsr);
    dsr.derivation.rule =
        "DSR sobre as horas extras e o adicional noturno (TST Súmula 172; Lei 605/49, art. 7º), pelos dias de "
        "descanso do mês sobre os dias úteis";
    std::string variable;
    Centavos variableSum = 0;
    // The DSR's inputs are the spread lines with known amounts, in display order; the suppressed
    // break and the absences are not among them.
    for (const PayrollLine* line : OrderedLines(payroll)) {
        const bool spread = line->item == PayrollItem::HorasExtras50 || line->item == PayrollItem::HorasExtras100 ||
            line->item == PayrollItem::HorasExtrasFaixa || line->item == PayrollItem::AdicionalNoturno ||
            line->item == PayrollItem::AdicionalNoturnoHorasExtras || line->item == PayrollItem::Interjornada;
        if (!spread || !line->amount)
            continue;
        dsr.derivation.inputs.push_back(PayrollDescription(*line) + " " + FormatMoney(*line->amount));
        variable += (variable.empty() ? "" : " + ") + FormatMoney(*line->amount);
        variableSum += *line->amount;
    }
    // The referência is set only with a calendar, so without one the DSR has no formula.
    if (dsr.amount && !dsr.referencia.empty())
        dsr.derivation.formula = "(" + variable + ") = " + FormatMoney(variableSum) + "; " + FormatMoney(variableSum) +
            " × " + dsr.referencia + " = " + FormatMoney(*dsr.amount) + " (arredondado ao centavo)";

    PayrollLine& lost = at(PayrollItem::DsrFaltas);
    lost.derivation.rule = "DSR da semana perdido por falta injustificada (Lei 605/49, art. 6º), um dia do salário";
    lost.derivation.inputs = {"salário " + salary};
    for (const LostRestDay& rest : month.lostRestDays)
        lost.derivation.days.push_back({rest.row, {}, "DSR perdido"});
    if (lost.amount)
        lost.derivation.formula = std::to_string(month.lostRestDays.size()) + " × " + salary + " ÷ 30 = " +
            FormatMoney(*lost.amount) + " (arredondado ao centavo)";
}

// Missing pay parameters or a failed treatment returns only the reason. The parameters' reason is
// checked first.
PayrollResult ComputePayroll(const MonthCard& card, const CardContext& context, const TreatmentResult& treatment)
{
    PayrollResult result;
    const PayParametersResult& read = context.pay;
    if (!read.parameters) {
        result.reason = read.reason;
        return result;
    }
    if (!treatment.treatment) {
        result.reason = treatment.reason;
        return result;
    }
    const PayParameters& pay = *read.parameters;
    const MonthTreatment& month = *treatment.treatment;
    const TreatedTotals& hours = month.totals;
    const std::optional<MonthCalendar>& calendar = context.calendar();
    const unsigned available = Available(context);

    Payroll payroll;
    // Whether the line can be known; a salary of zero pays zero on any hours.
    const auto known = [&](PayrollItem item) { return (NeedsOf(item, context.settings.settings) & ~available) == 0; };
    const auto line = [&](PayrollItem item) -> PayrollLine& {
        PayrollLine& l = payroll.lines[static_cast<std::size_t>(item)];
        l.item = item;
        l.desconto = item == PayrollItem::Faltas || item == PayrollItem::DsrFaltas;
        return l;
    };
    const auto hoursLine = [&](PayrollItem item, ExactDuration paidHours, ExactDuration amountHours,
                               std::int64_t numerator, std::int64_t denominator) {
        PayrollLine& l = line(item);
        const bool reckoned = known(item);
        if (reckoned) {
            l.seconds = paidHours.roundedSeconds();
            l.referencia = HoursText(*l.seconds);
        }
        if (reckoned || pay.salary == 0)
            l.amount = HourlyAmount(amountHours, pay, numerator, denominator);
    };

    // Salário base: the salary, against the hours of the divisor; in a month not wholly
    // paid as salary, the days that are, and the hours they stand for.
    PayrollLine& base = line(PayrollItem::SalarioBase);
    const SalaryFraction paid = PaidFraction(CountSalaryDays(card.days, calendar), pay.proportional);
    // The base's hours are the divisor's hours times the paid fraction: a divisor of 220 with
    // 15/30 days paid gives 110 h, or 396000 s.
    base.seconds = RoundedQuotient(Wide{pay.divisor.units} * kSecondsPerHour * paid.days,
                                   Wide{PowerOfTen(pay.divisor.scale)} * paid.of);
    if (paid.of == 1) {
        base.referencia = HoursText(*base.seconds);
        base.amount = pay.salary;
    } else {
        base.referencia = std::to_string(paid.days) + "/" + std::to_string(paid.of) + " dias";
        // For example, a salary of 300000 centavos with 21/30 days paid gives 210000.
        base.amount = RoundedQuotient(Wide{pay.salary} * paid.days, paid.of);
    }

    const std::int64_t percent = 100 * PowerOfTen(pay.nightPremium.scale);
    if (context.bands.empty()) {
        hoursLine(PayrollItem::HorasExtras50, hours.overtime50, hours.overtime50, 3, 2);
        hoursLine(PayrollItem::HorasExtras100, hours.overtime100, hours.overtime100, 2, 1);
    }
    // The night hours are already reduced hours: only the premium is paid on them.
    hoursLine(PayrollItem::AdicionalNoturno, hours.night, hours.night, pay.nightPremium.units, percent);
    if (context.bands.empty()) {
        // The premium is part of the overtime's base (TST OJ 97 SDI-1): on night overtime it
        // is paid again at the overtime's rate beyond the hour already paid above, half of it
        // at 50 %, all of it at 100 %.
        hoursLine(PayrollItem::AdicionalNoturnoHorasExtras, hours.nightOvertime50 + hours.nightOvertime100,
                  hours.nightOvertime50 + hours.nightOvertime100 + hours.nightOvertime100, pay.nightPremium.units,
                  2 * percent);
    } else {
        // Each day's overtime at its band's rate, one line a rate; the night premium on it
        // again at the rate of the band its night hours fell in.
        payroll.bandShares = AssignBands(month, calendar, context.bands);
        // Seeding both rates makes the 50 % and 100 % lines always get set, even with zero hours.
        std::map<std::int64_t, ExactDuration> byRate = {{kMinimumOvertimeRate, {}}, {100 * kPercentHundredths, {}}};
        ExactDuration night;
        std::int64_t nightAtRates = 0; // sevenths × hundredths of a per cent
        for (const BandShare& share : payroll.bandShares) {
            byRate[share.rate] += share.hours;
            night += share.night;
            nightAtRates += share.night.sevenths() * share.rate;
        }
        // The map runs by rate, so band lines are created in ascending order of rate.
        for (const auto& [rate, rateHours] : byRate) {
            if (rate == kMinimumOvertimeRate) {
                hoursLine(PayrollItem::HorasExtras50, rateHours, rateHours, 3, 2);
            } else if (rate == 100 * kPercentHundredths) {
                hoursLine(PayrollItem::HorasExtras100, rateHours, rateHours, 2, 1);
            } else {
                PayrollLine& l = payroll.bandLines.emplace_back();
                l.item = PayrollItem::HorasExtrasFaixa;
                l.rate = rate;
                const bool reckoned = known(PayrollItem::HorasExtrasFaixa);
                if (reckoned) {
                    l.seconds = rateHours.roundedSeconds();
                    l.referencia = HoursText(*l.seconds);
                }
                if (reckoned || pay.salary == 0)
                    l.amount = HourlyAmount(rateHours, pay, 100 * kPercentHundredths + rate, 100 * kPercentHundredths);
            }
        }
        hoursLine(PayrollItem::AdicionalNoturnoHorasExtras, night, ExactDuration::FromSevenths(nightAtRates),
                  pay.nightPremium.units, percent * 100 * kPercentHundredths);
    }
    // The rest missing between shifts is paid as overtime (TST OJ 355 SDI-1).
    hoursLine(PayrollItem::Interjornada, hours.missingRest, hours.missingRest, 3, 2);
    // The suppressed break is an indemnity (CLT art. 71 §4), outside the DSR's base.
    hoursLine(PayrollItem::IntervaloIntrajornada, hours.suppressedBreaks, hours.suppressedBreaks, 3, 2);
    hoursLine(PayrollItem::Faltas, hours.absence, hours.absence, 1, 1);

    // DSR on the variable pay (TST Súmula 172): what the working days earned, spread
    // over the paid rest days of the month, as the worker's contract has them.
    PayrollLine& dsr = line(PayrollItem::Dsr);
    // Counts the period's rest days and working days under the worker's contract.
    const PeriodDays days = calendar ? CountDays(*calendar, *context.contract) : PeriodDays{};
    // Said as the worker reads it, the rest days over the working days they are spread from.
    if (calendar)
        dsr.referencia = std::to_string(days.rest) + " dom./fer. ÷ " + std::to_string(days.working) + " dias úteis";
    std::optional<Centavos> variable = 0;
    for (const PayrollItem item :
         {PayrollItem::HorasExtras50, PayrollItem::HorasExtras100, PayrollItem::AdicionalNoturno,
          PayrollItem::AdicionalNoturnoHorasExtras, PayrollItem::Interjornada}) {
        const std::optional<Centavos>& amount = payroll.lines[static_cast<std::size_t>(item)].amount;
        // A single unknown spread line makes the whole variable pay unknown.
        variable = variable && amount ? std::optional(*variable + *amount) : std::nullopt;
    }
    // Each band's value is part of the variable pay the rest days follow.
    for (const PayrollLine& band : payroll.bandLines)
        variable = variable && band.amount ? std::optional(*variable + *band.amount) : std::nullopt;
    if (variable && *variable == 0) {
        dsr.amount = 0; // nothing to spread, whatever the calendar
    } else if (!variable || !calendar) {
        // The lines it spreads, or the calendar, say why.
    } else if (days.working == 0) {
        AddReason(payroll.missing, "O mês não tem dias úteis: o DSR não pode ser calculado.");
    } else {
        // For example, variable pay of 100000 with 5 rest days and 25 working days gives a DSR of
        // 20000.
        dsr.amount = RoundedQuotient(Wide{*variable} * days.rest, days.working);
    }

    // A week with a day missed loses its paid rest: a day of the monthly salary.
    PayrollLine& lost = line(PayrollItem::DsrFaltas);
    if (known(PayrollItem::DsrFaltas)) {
        lost.referencia = std::to_string(month.lostRestDays.size());
        // Each lost rest day costs a thirtieth of the salary: 2 days on a salary of 300000 cost
        // 20000.
        lost.amount = RoundedQuotient(Wide{static_cast<std::int64_t>(month.lostRestDays.size())} * pay.salary, 30);
    } else if (pay.salary == 0) {
        lost.amount = 0;
    }

    // Runs after every amount is set. The proportional base's rule and formula below then replace
    // the whole-salary wording it wrote.
    RecordDerivations(payroll, month, context);
    // A month not wholly paid as salary pays the days that are.
    if (paid.of != 1 && base.amount) {
        base.derivation.rule = "salário proporcional aos dias pagos como salário no mês";
        base.derivation.formula = FormatMoney(pay.salary) + " × " + std::to_string(paid.days) + " ÷ " +
            std::to_string(paid.of) + " = " + FormatMoney(*base.amount) + " (arredondado ao centavo)";
    }

    if (!calendar && pay.salary != 0) {
        AddReason(payroll.missing, context.period.reason);
        AddReason(payroll.missing,
                  "Sem a competência os dias não têm data: a interjornada e os domingos perdidos por faltas não são "
                  "apurados, e as marcações não são conferidas com o horário contratual.");
    }
    for (const auto& [setting, problem] : context.settings.problems)
        AddReason(payroll.missing, problem);

    Centavos proventos = 0;
    Centavos descontos = 0;
    bool proventosKnown = true;
    bool descontosKnown = true;
    // Each side's total is known only when every one of its lines has an amount; the net needs
    // both sides.
    for (const PayrollLine* shown : OrderedLines(payroll)) {
        const PayrollLine& l = *shown;
        bool& knownTotal = l.desconto ? descontosKnown : proventosKnown;
        if (!l.amount)
            knownTotal = false;
        else
            (l.desconto ? descontos : proventos) += *l.amount;
    }
    if (proventosKnown)
        payroll.totalProventos = proventos;
    if (descontosKnown)
        payroll.totalDescontos = descontos;
    if (proventosKnown && descontosKnown)
        payroll.liquido = proventos - descontos;
    result.payroll = std::move(payroll);
    return result;
}

} // namespace

// A band line is described by its rate; any other line takes its description from the table,
// indexed by its item.
std::string PayrollDescription(const PayrollLine& line)
{
    if (line.item == PayrollItem::HorasExtrasFaixa)
        return "Horas extras " + RateText(line.rate) + " %";
    return std::string(kPayrollDescriptions[static_cast<std::size_t>(line.item)]);
}

// A band below 100 % goes just before the 100 % overtime line, and the others just before
// AdicionalNoturno. The pointers borrow from the payroll and stay valid only while it is neither
// moved nor changed.
std::vector<const PayrollLine*> OrderedLines(const Payroll& payroll)
{
    // The band lines are kept by rate: those below 100 % go before its line, the rest after.
    std::vector<const PayrollLine*> ordered;
    const auto bands = [&](bool below100) {
        for (const PayrollLine& band : payroll.bandLines)
            if ((band.rate < 100 * kPercentHundredths) == below100)
                ordered.push_back(&band);
    };
    for (const PayrollLine& line : payroll.lines) {
        if (line.item == PayrollItem::HorasExtras100)
            bands(true);
        if (line.item == PayrollItem::AdicionalNoturno)
            bands(false);
        ordered.push_back(&line);
    }
    return ordered;
}

CardResult PriceCard(const MonthCard& card, CardContext context)
{
    pricedCards.fetch_add(1, std::memory_order_relaxed);
    CardResult result;
    // The context is moved in first, so the treatment and the payroll read the copy held in the
    // result.
    result.context = std::move(context);
    result.treatment = TreatMonth(card.days, result.context.calendar(), result.context.settings.settings,
                                  *result.context.contract);
    result.payroll = ComputePayroll(card, result.context, result.treatment);
    return result;
}

// Prices the card with the context that ContextOfPage builds from the card.
CardResult PriceCard(const MonthCard& card) { return PriceCard(card, ContextOfPage(card)); }

std::uint64_t PricedCardCount() { return pricedCards.load(std::memory_order_relaxed); }

PayrollTexts PayrollTextsOf(const PayrollResult& result)
{
    PayrollTexts texts;
    if (!result.payroll) {
        texts.reason = result.reason;
        return texts;
    }
    const Payroll& payroll = *result.payroll;
    for (const PayrollLine* line : OrderedLines(payroll)) {
        const PayrollLine& l = *line;
        PayrollTextLine& shown = texts.lines.emplace_back();
        shown.descricao = PayrollDescription(l);
        shown.referencia = l.referencia;
        (l.desconto ? shown.descontos : shown.proventos) = AmountText(l.amount);
    }
    texts.totalProventos = AmountText(payroll.totalProventos);
    texts.totalDescontos = AmountText(payroll.totalDescontos);
    texts.liquido = AmountText(payroll.liquido);
    // Joins the missing-data reasons one per line, in the order they were added.
    for (const std::string& reason : payroll.missing)
        texts.reason += (texts.reason.empty() ? "" : "\n") + reason;
    return texts;
}

} // namespace quorrin
