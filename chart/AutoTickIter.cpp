#include "AutoTickIter.h"

#include <cmath>
#include <cwchar>

#include "AutoScale.h"

namespace {
wchar_t g_szLabel[64];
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

int CAutoTickIter::MaxLabelWidth(HDC hDC) {
    int w = 0;
    while (IsLive()) {
        const wchar_t* psz = Label();
        SIZE size = {0, 0};
        ::GetTextExtentPoint32W(hDC, psz, static_cast<int>(std::wcslen(psz)), &size);
        Next();
        if (size.cx > w) w = size.cx;
    }
    return w;
}
