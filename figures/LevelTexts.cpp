#include "LevelTexts.h"

#include "AmountGroups.h"
#include "ValueTexts.h"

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
    case LEVEL_COL_TIME: return TimeText(level.time);
    case LEVEL_COL_HEIGHT: return format.FormatValue(level.height, NUMCLASS_H);
    case LEVEL_COL_AREA: return format.FormatValue(level.area, NUMCLASS_S);
    case LEVEL_COL_FACTOR: return PrintedValue(L"\t%.6g", LevelFactor(level));
    case LEVEL_COL_AMOUNT: return format.FormatValue(level.amount, NUMCLASS_C);
    default: return CString();
    }
}

CString EditedCellText(int nColumn, double dValue, const CNumberFormat& format) {
    switch (nColumn) {
    case LEVEL_COL_TIME: return TimeText(dValue);
    case LEVEL_COL_HEIGHT: return format.FormatValue(dValue, NUMCLASS_H);
    case LEVEL_COL_AREA: return format.FormatValue(dValue, NUMCLASS_S);
    case LEVEL_COL_AMOUNT: return format.FormatValue(dValue, NUMCLASS_C);
    default: return CString();
    }
}

CString StatisticsText(const host::CalibComponent& component, const CNumberFormat& format) {
    CString text(L"ОСКО по площади\r\n");
    for (const AmountGroup& group : AmountGroups(component)) {
        if (!group.rsd) continue;
        text += L"[";
        text += format.FormatValue(group.amount, NUMCLASS_C);
        text += L"] \x2014 ";
        text += format.FormatValue(*group.rsd, NUMCLASS_C);
        text += L"\r\n";
    }
    return text;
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
        text += PrintedValue(L"%.8e", coefficients[i]);
        text += i < 3 ? L"\t" : L"\r\n";
    }
    text.Replace(L'.', L',');
    return text;
}
