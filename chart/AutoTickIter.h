// A short-lived iterator over the ticks of an axis that also writes their labels.
#pragma once
#include <windows.h>

#include <vector>

// The widths of label texts in one font, each text measured once: a paint measures the same
// labels again and again while it fits the ticks to the plot area, and a measurement costs
// more than all the lookups.
class CLabelWidths {
public:
    static const int kChars = 64;  // a label's characters, its terminating zero included

    void Clear() { m_entries.clear(); }
    // The width of psz in the font selected in hDC (the one of every earlier call since Clear).
    int Width(HDC hDC, const wchar_t* psz);

private:
    struct Entry {
        int nLength;
        int nWidth;
        wchar_t szText[kChars];
    };
    std::vector<Entry> m_entries;
};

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
    // With pWidths, a text already measured there is not measured again.
    int MaxLabelWidth(HDC hDC, CLabelWidths* pWidths = nullptr);
};
