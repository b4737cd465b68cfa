// What the calibration dialog shows of the records, as plain functions of the records: the
// cells of the level table, the statistics text and the clipboard text. The dialog puts
// these into its windows; tests check them without windows.
#pragma once
#include <vector>

#include "NumberFormat.h"
#include "afxstr.h"
#include "records.h"

// Columns of the level table.
enum LevelColumn : int {
    LEVEL_COL_INDEX = 0,   // "#": row number from 1
    LEVEL_COL_USED = 1,    // "Исп.": "Да" / "Нет"
    LEVEL_COL_TIME = 2,    // "Время, мин"
    LEVEL_COL_HEIGHT = 3,  // "Высота, мВ"
    LEVEL_COL_AREA = 4,    // "Площадь"
    LEVEL_COL_FACTOR = 5,  // "Градуир.коэфф": amount / area, after a tab
    LEVEL_COL_AMOUNT = 6,  // "Количество"
    LEVEL_COLUMN_COUNT = 7
};

// The longest text a level cell's edit box takes: far more than any number needs (the widest
// cell text, the largest double in "%.3f", has 313 characters), and short enough that typing
// it stays quick (an edit box takes longer for each key the longer its text is).
constexpr int LEVEL_CELL_MAX_TEXT = 1024;

// The texts a column shows for the use flag.
struct UseTexts {
    CString strYes;
    CString strNo;
};

// The level's calibration factor: amount / area for a used level with a non-zero area,
// else 0.
double LevelFactor(const host::CalibLevel& level);

// The text of one cell of row nRow (level nRow of the component); empty for a column
// outside the table.
CString LevelCellText(const host::CalibLevel& level, int nRow, int nColumn, const CNumberFormat& format,
                      const UseTexts& use);

// The text of a field typed into column nColumn, as the cell shows it after the edit.
CString EditedCellText(int nColumn, double dValue, const CNumberFormat& format);

// "ОСКО по площади" and one line per group of two or more used levels of one amount
// (AmountGroups, in its order): "[amount] — rsd" with the relative standard deviation of the
// mean area in percent, both in the amount class's decimals.
CString StatisticsText(const host::CalibComponent& component, const CNumberFormat& format);

// The clipboard text: each row's cells followed by a tab, each row ended by "\r\n"; an
// empty line and "k3\tk2\tk1\tk0"; the four coefficients in "%.8e" (k3 and k2 are 0); every
// period made a comma.
CString ClipboardText(const std::vector<std::vector<CString>>& rows, double dK1, double dK0);
