#include "dialog_dump.h"

#include <commctrl.h>

#include <nlohmann/json.hpp>

#include "AutoPaintState.h"
#include "resource.h"
#include "text.h"

namespace calibhost {
namespace {

using OrderedJson = nlohmann::ordered_json;

std::string Line(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

std::string WindowText(HWND hWnd) {
    const int nLength = ::GetWindowTextLengthW(hWnd);
    std::wstring text(static_cast<std::size_t>(nLength) + 1, L'\0');
    const int nCopied = ::GetWindowTextW(hWnd, &text[0], nLength + 1);
    text.resize(static_cast<std::size_t>(nCopied > 0 ? nCopied : 0));
    return WideToUtf8(text);
}

OrderedJson ComboTexts(HWND hCombo) {
    OrderedJson texts = OrderedJson::array();
    const int nCount = static_cast<int>(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        const int nLength = static_cast<int>(::SendMessageW(hCombo, CB_GETLBTEXTLEN, i, 0));
        std::wstring text(static_cast<std::size_t>(nLength > 0 ? nLength : 0) + 1, L'\0');
        ::SendMessageW(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(wcslen(text.c_str()));
        texts.push_back(WideToUtf8(text));
    }
    return texts;
}

std::string CellText(HWND hList, int nItem, int nSubItem) {
    std::wstring buffer(256, L'\0');
    for (;;) {
        LVITEMW item = {};
        item.iSubItem = nSubItem;
        item.pszText = &buffer[0];
        item.cchTextMax = static_cast<int>(buffer.size());
        const int nCopied =
            static_cast<int>(::SendMessageW(hList, LVM_GETITEMTEXTW, nItem, reinterpret_cast<LPARAM>(&item)));
        if (nCopied < static_cast<int>(buffer.size()) - 1) {
            buffer.resize(static_cast<std::size_t>(nCopied));
            return WideToUtf8(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

OrderedJson Rows(HWND hList) {
    OrderedJson rows = OrderedJson::array();
    const HWND hHeader = reinterpret_cast<HWND>(::SendMessageW(hList, LVM_GETHEADER, 0, 0));
    const int nColumns = hHeader ? static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
    const int nRows = static_cast<int>(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int nRow = 0; nRow < nRows; ++nRow) {
        OrderedJson cells = OrderedJson::array();
        for (int nColumn = 0; nColumn < nColumns; ++nColumn) cells.push_back(CellText(hList, nRow, nColumn));
        rows.push_back(std::move(cells));
    }
    return rows;
}

OrderedJson Labels(const WCHAR (*labels)[AUTOPAINT_LABEL_CHARS], int nStored) {
    OrderedJson texts = OrderedJson::array();
    for (int i = 0; i < nStored && i < AUTOPAINT_MAX_LABELS; ++i) {
        std::wstring text(labels[i], AUTOPAINT_LABEL_CHARS);
        text.resize(wcsnlen(labels[i], AUTOPAINT_LABEL_CHARS));
        texts.push_back(WideToUtf8(text));
    }
    return texts;
}

OrderedJson Rect(const RECT& rc) { return OrderedJson::array({rc.left, rc.top, rc.right, rc.bottom}); }

// The chart as its last paint left it; null when the chart has not painted or cannot say.
OrderedJson Chart(HWND hChart) {
    AUTOPAINTSTATE state = {};
    if (!hChart || !::SendMessageW(hChart, ACM_GETPAINTSTATE, sizeof state, reinterpret_cast<LPARAM>(&state)) ||
        state.nPaints == 0)
        return nullptr;
    OrderedJson chart;
    chart["plot"] = Rect(state.rcPlot);
    chart["fontHeight"] = state.nFontHeight;
    chart["x"] = OrderedJson::array({state.dXMin, state.dXMax});
    chart["y"] = OrderedJson::array({state.dYMin, state.dYMax});
    chart["autoX"] = state.bAutoX != FALSE;
    chart["autoY"] = state.bAutoY != FALSE;
    chart["stepX"] = state.dStepX;
    chart["stepY"] = state.dStepY;
    chart["ticksX"] = Labels(state.szTicksX, state.nStoredX);
    chart["ticksY"] = Labels(state.szTicksY, state.nStoredY);
    chart["hScroll"] = state.bHScroll != FALSE;
    chart["vScroll"] = state.bVScroll != FALSE;
    return chart;
}

// A control's rectangle in the dialog's client pixels; null when it does not exist.
OrderedJson ControlRect(HWND hDialog, int nID) {
    const HWND hControl = ::GetDlgItem(hDialog, nID);
    if (!hControl) return nullptr;
    RECT rc = {};
    ::GetWindowRect(hControl, &rc);
    ::MapWindowPoints(HWND_DESKTOP, hDialog, reinterpret_cast<POINT*>(&rc), 2);
    return Rect(rc);
}

bool Enabled(HWND hDialog, int nID) {
    const HWND hControl = ::GetDlgItem(hDialog, nID);
    return hControl && ::IsWindowEnabled(hControl);
}

}  // namespace

std::string DumpDialogState(HWND hDialog) {
    const HWND hComponents = ::GetDlgItem(hDialog, IDC_COMPONENT);
    const HWND hList = ::GetDlgItem(hDialog, IDC_LEVELS);
    OrderedJson dump;
    dump["components"] = ComboTexts(hComponents);
    dump["component"] = static_cast<int>(::SendMessageW(hComponents, CB_GETCURSEL, 0, 0));
    dump["model"] = static_cast<int>(::SendDlgItemMessageW(hDialog, IDC_MODEL, CB_GETCURSEL, 0, 0));
    dump["k0"] = WindowText(::GetDlgItem(hDialog, IDC_K0));
    dump["k1"] = WindowText(::GetDlgItem(hDialog, IDC_K1));
    dump["k0Enabled"] = Enabled(hDialog, IDC_K0);
    dump["stats"] = WindowText(::GetDlgItem(hDialog, IDC_STATS));
    dump["rows"] = Rows(hList);
    dump["selectedRow"] = static_cast<int>(::SendMessageW(hList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    dump["addEnabled"] = Enabled(hDialog, IDC_ADD_LEVEL);
    dump["removeEnabled"] = Enabled(hDialog, IDC_REMOVE_LEVEL);
    dump["clearEnabled"] = Enabled(hDialog, IDC_CLEAR_LEVELS);
    dump["chart"] = Chart(::GetDlgItem(hDialog, IDC_CHART));
    struct Named {
        const char* name;
        int nID;
    };
    static const Named controls[] = {
        {"IDC_COMPONENT", IDC_COMPONENT}, {"IDC_MODEL", IDC_MODEL},
        {"IDC_K0", IDC_K0},               {"IDC_K1", IDC_K1},
        {"IDC_STATS", IDC_STATS},         {"IDC_LEVELS", IDC_LEVELS},
        {"IDC_ADD_LEVEL", IDC_ADD_LEVEL}, {"IDC_REMOVE_LEVEL", IDC_REMOVE_LEVEL},
        {"IDC_CLEAR_LEVELS", IDC_CLEAR_LEVELS}, {"IDC_CHROMATOGRAM", IDC_CHROMATOGRAM},
        {"IDC_TO_CLIPBOARD", IDC_TO_CLIPBOARD}, {"IDOK", IDOK},
        {"IDC_CHART", IDC_CHART},
    };
    OrderedJson rects;
    for (const Named& control : controls) rects[control.name] = ControlRect(hDialog, control.nID);
    dump["controls"] = std::move(rects);
    return Line(dump);
}

std::string DumpClipboard() {
    OrderedJson out;
    out["clipboard"] = nullptr;
    if (::OpenClipboard(nullptr)) {
        if (const HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* pText = static_cast<const wchar_t*>(::GlobalLock(hData))) {
                const SIZE_T nChars = ::GlobalSize(hData) / sizeof(wchar_t);
                out["clipboard"] = WideToUtf8(pText, wcsnlen(pText, nChars));
                ::GlobalUnlock(hData);
            }
        }
        ::CloseClipboard();
    }
    return Line(out);
}

}  // namespace calibhost
