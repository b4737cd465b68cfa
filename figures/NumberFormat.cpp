#include "NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "services.h"

void CNumberFormat::LoadFromHost(const host::ServiceTable* pServices) {
    if (!pServices || !pServices->callService) return;
    struct Setting {
        const wchar_t* pszKey;
        std::int32_t CNumberFormat::*pMember;
    };
    static const Setting settings[] = {
        {L"NumberFormat", &CNumberFormat::m_nNumberFormat},
        {L"DecimalPlacesC", &CNumberFormat::m_nDecimalPlacesC},
        {L"DecimalPlacesH", &CNumberFormat::m_nDecimalPlacesH},
        {L"DecimalPlacesS", &CNumberFormat::m_nDecimalPlacesS},
        {L"DecimalPlacesT", &CNumberFormat::m_nDecimalPlacesT},
    };
    for (const Setting& setting : settings)
        this->*setting.pMember =
            pServices->callService(host::kServiceGetInteger, reinterpret_cast<std::intptr_t>(setting.pszKey), 0);
}

int CNumberFormat::DecimalPlaces(int nClass) const {
    int nDecimals = 3;
    switch (nClass) {
    case NUMCLASS_C: nDecimals = m_nDecimalPlacesC; break;
    case NUMCLASS_H: nDecimals = m_nDecimalPlacesH; break;
    case NUMCLASS_S: nDecimals = m_nDecimalPlacesS; break;
    case NUMCLASS_T: nDecimals = m_nDecimalPlacesT; break;
    default: break;
    }
    return std::clamp(nDecimals, 0, kMaxDecimals);
}

CString CNumberFormat::FormatValue(double dValue, int nClass) const {
    const int n = DecimalPlaces(nClass);
    bool bExponential = false;
    switch (m_nNumberFormat) {
    case NUMFMT_AUTO: bExponential = dValue != 0.0 && std::fabs(dValue) <= 5.0 * std::pow(0.1, n); break;
    case NUMFMT_FIXED: bExponential = false; break;
    case NUMFMT_EXP: bExponential = true; break;
    default: return CString();
    }
    CString format, text;
    format.Format(bExponential ? L"%%.%de" : L"%%.%df", n);
    text.Format(format, dValue);
    return text;
}
