#include "LevelTexts.h"

#include <cfloat>
#include <cmath>
#include <map>


namespace {

// One double in a printf format (CString::Format writes the period whatever the locale).
CString Printed(const wchar_t* pszFormat, double dValue) {
    CString text;
    text.Format(pszFormat, dValue);
    return text;
}

}  // namespace

double LevelFactor(const host::CalibLevel& level) {
    return level.used && level.area != 0.0 ? level.amount / level.area : 0.0;
}

CString LevelCellText(const host::CalibLevel& level, int nRow, int nColumn, const CNumberFormat& format,
                      const UseTexts& use) {
    switch (nColumn) {
    case LEVEL_COL_INDEX: {
        CString text;
        text.Format(L"%d", nRow + 1);
        return text;
    }
    case LEVEL_COL_USED: return level.used ? use.strYes : use.strNo;
    case LEVEL_COL_TIME: return Printed(L"%.3g", level.time);
    case LEVEL_COL_HEIGHT: return format.FormatValue(level.height, NUMCLASS_H);
    case LEVEL_COL_AREA: return format.FormatValue(level.area, NUMCLASS_S);
    case LEVEL_COL_FACTOR: return Printed(L"\t%.6g", LevelFactor(level));
    case LEVEL_COL_AMOUNT: return format.FormatValue(level.amount, NUMCLASS_C);
    default: return CString();
    }
}

CString EditedCellText(int nColumn, double dValue, const CNumberFormat& format) {
    switch (nColumn) {
    case LEVEL_COL_TIME: return Printed(L"%.3g", dValue);
    case LEVEL_COL_HEIGHT: return format.FormatValue(dValue, NUMCLASS_H);
    case LEVEL_COL_AREA: return format.FormatValue(dValue, NUMCLASS_S);
    case LEVEL_COL_AMOUNT: return format.FormatValue(dValue, NUMCLASS_C);
    default: return CString();
    }
}

CString StatisticsText(const host::CalibComponent& component, const CNumberFormat& format) {
    // Areas of the used levels by amount; a level joins the first group whose amount is
    // within DBL_EPSILON of its own, so sums such as 0.1 + 0.2 meet 0.3.
    std::map<double, std::vector<double>> groups;
    for (const host::CalibLevel& level : component.levels) {
        if (!level.used) continue;
        auto group = groups.begin();
        while (group != groups.end() && !(std::fabs(group->first - level.amount) < DBL_EPSILON)) ++group;
        if (group == groups.end()) group = groups.emplace(level.amount, std::vector<double>()).first;
        group->second.push_back(level.area);
    }

    CString text(L"ОСКО по площади\r\n");
    for (const auto& [dAmount, areas] : groups) {
        const std::size_t n = areas.size();
        if (n < 2) continue;
        double dSum = 0.0;
        for (double dArea : areas) dSum += dArea;
        const double dMean = dSum * (1.0 / static_cast<double>(n));
        double dSquares = 0.0;
        for (double dArea : areas) dSquares += (dArea - dMean) * (dArea - dMean);
        const double dDeviation = std::sqrt(dSquares / (static_cast<double>(n) * static_cast<double>(n - 1)));
        const double dRsd = dDeviation * (100.0 / dMean);
        text += L"[";
        text += format.FormatValue(dAmount, NUMCLASS_C);
        text += L"] \x2014 ";
        text += format.FormatValue(dRsd, NUMCLASS_C);
        text += L"\r\n";
    }
    return text;
}

void ModelCurve(const host::CalibComponent& component, float (&fCurveX)[kCurvePoints],
                float (&fCurveY)[kCurvePoints]) {
    double dMin = DBL_MAX;
    double dMax = DBL_MIN;
    for (const host::CalibLevel& level : component.levels) {
        if (!level.used || level.area == 0.0 || level.amount == 0.0) continue;
        if (level.area < dMin) dMin = level.area;
        if (level.area > dMax) dMax = level.area;
    }
    if (dMin == DBL_MAX) dMin = 0.0;
    if (dMax == DBL_MIN) dMax = 1.0;
    const double dX0 = 0.3 * dMin;
    const double dX1 = 1.1 * dMax;
    const double dStep = (dX1 - dX0) / kCurvePoints;
    for (int i = 0; i < kCurvePoints; ++i) {
        fCurveX[i] = static_cast<float>(dX0 + i * dStep);
        const double dX = fCurveX[i];
        fCurveY[i] = static_cast<float>(component.k1 * dX + component.k0);
    }
}

CString ClipboardText(const std::vector<std::vector<CString>>& rows, double dK1, double dK0) {
    CString text;
    for (const std::vector<CString>& cells : rows) {
        for (const CString& cell : cells) {
            text += cell;
            text += L'\t';
        }
        text += L"\r\n";
    }
    text += L"\r\nk3\tk2\tk1\tk0\r\n";
    const double coefficients[] = {0.0, 0.0, dK1, dK0};
    for (int i = 0; i < 4; ++i) {
        text += Printed(L"%.8e", coefficients[i]);
        text += i < 3 ? L"\t" : L"\r\n";
    }
    text.Replace(L'.', L',');
    return text;
}
