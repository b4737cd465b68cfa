// The number texts of the report: the host's number style, as the calibration dialog shows
// values in its table, its statistics text and its coefficient boxes.
#pragma once
#include <cstdint>
#include <string>

#include "services.h"

namespace calibhost {

// Value classes of the host's number style: amounts, peak heights, peak areas, times.
enum ValueClass : int { kClassAmount = 0, kClassHeight = 1, kClassArea = 2, kClassTime = 3 };

// The five settings the dialog asks the host for, and the text of a value in that style.
struct NumberStyle {
    std::int32_t notation = 0;  // 0 automatic, 1 fixed, 2 exponential
    std::int32_t decimals[4] = {3, 3, 3, 3};  // per value class

    // Asks "Cfg/GetInteger" for "NumberFormat", "DecimalPlacesC", "DecimalPlacesH",
    // "DecimalPlacesS" and "DecimalPlacesT", as the dialog does.
    static NumberStyle FromHost(const host::ServiceTable& services);

    // The class's decimals (3 for a class outside 0..3) in fixed or exponential notation;
    // automatic notation is exponential for a non-zero value whose magnitude is at most 5 in
    // the last decimal place. Empty for an unknown notation. Decimals are taken between 0 and
    // 4096.
    std::string Value(double value, int valueClass) const;
};

// The text of a coefficient box: "%.5g" below 0.0001 in magnitude, else "%.7f"; a zero never
// shows a minus sign.
std::string CoefficientText(double value);
// The retention time as the table shows it: "%.3g".
std::string TimeText(double value);
// A value in a printf format with one double conversion: the period as the decimal
// separator, exponents of at least two digits.
std::string PrintfText(const char* format, double value);

}  // namespace calibhost
