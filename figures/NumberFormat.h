// The host's number style: notation and decimals per value class, and the text of a value in
// that style.
#pragma once
#include <cstdint>

#include "afxstr.h"

namespace host {
struct ServiceTable;
}

// Notations (m_nNumberFormat).
enum : int { NUMFMT_AUTO = 0, NUMFMT_FIXED = 1, NUMFMT_EXP = 2 };
// Value classes: amounts, peak heights, peak areas, and one without a user here.
enum : int { NUMCLASS_C = 0, NUMCLASS_H = 1, NUMCLASS_S = 2, NUMCLASS_T = 3 };

// Five integers exactly as the host answers them; no defaults, no range checks.
struct CNumberFormat {
    std::int32_t m_nNumberFormat = NUMFMT_AUTO;
    std::int32_t m_nDecimalPlacesC = 0;
    std::int32_t m_nDecimalPlacesH = 0;
    std::int32_t m_nDecimalPlacesS = 0;
    std::int32_t m_nDecimalPlacesT = 0;

    // Asks the host's "Cfg/GetInteger" for "NumberFormat", "DecimalPlacesC", "DecimalPlacesH",
    // "DecimalPlacesS" and "DecimalPlacesT", in this order, and keeps each answer (nothing
    // is asked without a table).
    void LoadFromHost(const host::ServiceTable* pServices);

    // The value in the class's decimals (3 for a class outside NUMCLASS_C..NUMCLASS_T):
    // fixed, exponential, or under NUMFMT_AUTO exponential for a non-zero value that fixed
    // notation would show as 5 in the last decimal place or less. Empty for a notation
    // outside NUMFMT_AUTO..NUMFMT_EXP. A negative number of decimals counts as 0; more than
    // kMaxDecimals count as kMaxDecimals.
    CString FormatValue(double dValue, int nClass) const;

    // Beyond 1074 decimals every further digit of a double is 0 in fixed notation; the
    // limit keeps a wrong host setting from asking for gigabytes of zeros.
    static constexpr int kMaxDecimals = 4096;

    // The decimals FormatValue uses for a class, after the two limits above.
    int DecimalPlaces(int nClass) const;
};
static_assert(sizeof(CNumberFormat) == 20, "five 32-bit integers, as the dialog holds them");
