// A short-lived iterator over the ticks of an axis that also writes their labels.
#pragma once
#include <windows.h>

class CAutoTickIter {
public:
    double m_dFirst = 0;        // first tick value
    double m_dLast = 0;         // last tick value
    double m_dStep = 0;         // step, pointing from m_dFirst towards m_dLast
    double m_dValue = 0;        // current tick value
    int m_nIndex = 0;           // ticks already passed
    int m_nPrecision = 0;       // decimals of the label, 0 to 15
    bool m_bScientific = false; // labels in scientific notation

    // More ticks than any axis of a screen can show; iteration ends there whatever the values.
    static const int kMaxTicks = 10000;

    void Init(double dFirst, double dLast, double dStep);
    // Whether m_dValue is still a tick (the last one is admitted within 1e-9 of a step).
    bool IsLive() const;
    // The next tick, computed from the index (never accumulated).
    void Next();
    // The label of the current tick, in a buffer shared by all iterators that stays valid
    // until the next Label call anywhere.
    const wchar_t* Label() const;
    // Pixel width of the widest label in the device context's font; uses the iterator up.
    int MaxLabelWidth(HDC hDC);
};
