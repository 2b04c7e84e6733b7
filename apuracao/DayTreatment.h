#pragma once

#include "DayReading.h"
#include "ExactDuration.h"
#include "TreatmentSettings.h"

#include <optional>

// The legal treatment of one day of the card: what the law lets the employer pay and
// discount for it, worked out from the card's own figures and markings.
namespace quorrin {

enum class DayKind {
    Normal, // a jornada owed: the difference is overtime at 50 % or absence
    Overtime50, // the whole day is overtime at 50 % (a day off worked)
    Overtime100, // the whole day is overtime at 100 % (a Sunday or holiday worked)
};

enum class ToleranceTest {
    None, // a day of overtime only: no tolerance
    PerMarking, // each marking against the contractual time, then their sum
    Daily, // the day's difference against the daily tolerance
};

struct DayTreatment {
    int row = 0;
    DayKind kind = DayKind::Normal;

    ExactDuration night; // reduced, with the prolonged night
    ExactDuration total;
    ExactDuration overtime50;
    ExactDuration overtime100;
    ExactDuration absence;

    // Clock time after 05:00 counted as night (CLT art. 73 §5); zero when the night was
    // not prolonged.
    std::int64_t nightExtension = 0;

    ToleranceTest toleranceTest = ToleranceTest::None;
    // The overtime or absence the tolerance left out (CLT art. 58 §1).
    ExactDuration toleranceRemoved;

    // The night part of the day's overtime, in reduced hours, by the overtime's rate.
    ExactDuration nightOvertime50;
    ExactDuration nightOvertime100;

    // The break within the day (CLT art. 71), in clock seconds.
    std::int64_t breakRequired = 0;
    std::int64_t breakGiven = 0;
    std::int64_t breakSuppressed = 0; // paid (CLT art. 71 §4)
    // A shortfall within the break's tolerance, not paid; zero otherwise.
    std::int64_t breakShortTolerated = 0;

    // The justified time credited to the jornada: at most what the work left short of
    // it (credited = min(worked + justified, jornada)), never overtime.
    ExactDuration justified;

    // No work, no markings and an absence: a day missed, which costs the week's DSR.
    bool wholeDayAbsence = false;
    // A day missed whole under a reason that costs the week's DSR all the same (a
    // suspension, as offices usually treat it): not an absence, but the rest is lost.
    bool justifiedCostsRest = false;
    // A day off or rest day recorded without work: its absence is only the seconds of
    // the marker jornada it was recorded with, no lateness to speak of.
    bool markerAbsence = false;

    // The shift's first entry and last exit, for the rest between shifts; empty when the
    // day has no markings.
    std::optional<WorkPeriod> span;
};

// Treats a day of the card by its status: a day off or a rest day worked is all
// overtime; any other is measured against the jornada its figures were recorded with.
// `contract` is the contractual schedule of the day, when both are known.
DayTreatment TreatDay(const DayReading& day, const std::optional<DaySchedule>& contract,
                      const TreatmentSettings& settings);

} // namespace quorrin
