// The grid's row order, apart from any window: how two cell texts compare under a sort type.
#pragma once

namespace grid {

// Negative, 0 or positive as the first text sorts before, with or after the second, in
// ascending order under a GRID_SORT_* type (GRID_SORT_NONE compares as text; the grid does
// not sort then).
//   number: each text read as with _wtof (a text that is no number counts as 0);
//   date:   each text read with VarDateFromStr; a text that is no date equals every text;
//   text:   case-insensitive, in the current C locale.
int CompareCellTexts(const wchar_t* pszFirst, const wchar_t* pszSecond, int nSortType);

// A date value (days since 30 December 1899, the fraction the time of day) turned into a
// continuous scale: before the epoch the fraction counts forwards from the start of the
// negative day, so -1.25 (29 Dec, 06:00) is mapped to -0.75. Values above minus half a
// second are left as they are.
double ContinuousDate(double dDate);

}  // namespace grid
