#include "GridSort.h"

#include <windows.h>
#include <oleauto.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "GridNotify.h"

namespace grid {

namespace {

int Compare(double d1, double d2) { return d1 < d2 ? -1 : (d1 > d2 ? 1 : 0); }

}  // namespace

double ContinuousDate(double dDate) {
    const double kMinusHalfSecond = -1.0 / 172800.0;
    return dDate <= kMinusHalfSecond ? 2.0 * std::ceil(dDate) - dDate : dDate;
}

int CompareCellTexts(const wchar_t* pszFirst, const wchar_t* pszSecond, int nSortType) {
    switch (nSortType) {
    case GRID_SORT_NUMBER:
        return Compare(_wtof(pszFirst), _wtof(pszSecond));
    case GRID_SORT_DATE: {
        DATE d1 = 0, d2 = 0;
        const LCID lcid = MAKELCID(LANG_USER_DEFAULT, SORT_DEFAULT);
        if (FAILED(::VarDateFromStr(const_cast<OLECHAR*>(pszFirst), lcid, LOCALE_NOUSEROVERRIDE, &d1))) return 0;
        if (FAILED(::VarDateFromStr(const_cast<OLECHAR*>(pszSecond), lcid, LOCALE_NOUSEROVERRIDE, &d2))) return 0;
        return Compare(ContinuousDate(d1), ContinuousDate(d2));
    }
    default:
        return _wcsicmp(pszFirst, pszSecond);
    }
}

}  // namespace grid
