#include "AutoTickIter.h"

#include <cmath>
#include <cwchar>

#include "AutoScale.h"

namespace {
wchar_t g_szLabel[CLabelWidths::kChars];

int MeasuredWidth(HDC hDC, const wchar_t* psz, int nLength) {
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(hDC, psz, nLength, &size);
    return size.cx;
}

}  // namespace

int CLabelWidths::Width(HDC hDC, const wchar_t* psz) {
    const size_t n = std::wcslen(psz);
    const int nLength = static_cast<int>(n);
    for (const Entry& e : m_entries)
        if (e.nLength == nLength && std::wmemcmp(e.szText, psz, n) == 0) return e.nWidth;
    const int nWidth = MeasuredWidth(hDC, psz, nLength);
    if (n < kChars) {
        m_entries.emplace_back();
        Entry& e = m_entries.back();
        e.nLength = nLength;
        e.nWidth = nWidth;
        std::wmemcpy(e.szText, psz, n + 1);
    }
    return nWidth;
}

void CAutoTickIter::Init(double dFirst, double dLast, double dStep) {
    m_dFirst = dFirst;
    m_dLast = dLast;
    m_dValue = dFirst;
    m_dStep = dStep;
    m_nIndex = 0;
    if ((dLast - dFirst) * dStep < 0) m_dStep = -dStep;
    TickLabelFormat(dFirst, dLast, m_dStep, m_bScientific, m_nPrecision);
}

bool CAutoTickIter::IsLive() const {
    if (m_nIndex >= kMaxTicks) return false;
    const double tol = std::fabs(m_dStep) * 1e-9;
    return m_dStep > 0 ? m_dValue <= m_dLast + tol : m_dValue >= m_dLast - tol;
}

void CAutoTickIter::Next() {
    ++m_nIndex;
    m_dValue = m_dFirst + m_nIndex * m_dStep;
}

const wchar_t* CAutoTickIter::Label() const {
    FormatTickLabel(m_dValue, m_nPrecision, m_bScientific, g_szLabel, sizeof g_szLabel / sizeof g_szLabel[0]);
    return g_szLabel;
}

int CAutoTickIter::MaxLabelWidth(HDC hDC, CLabelWidths* pWidths) {
    int w = 0;
    while (IsLive()) {
        const wchar_t* psz = Label();
        const int cx = pWidths ? pWidths->Width(hDC, psz) : MeasuredWidth(hDC, psz, static_cast<int>(std::wcslen(psz)));
        Next();
        if (cx > w) w = cx;
    }
    return w;
}
