#include "CalibDlg.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include "ComponentChart.h"
#include "DdxFormatted.h"
#include "ParseNumber.h"
#include "ValueTexts.h"
#include "engine.h"
#include "module_services.h"

namespace {

struct ColumnSpec {
    const wchar_t* pszHeading;
    int nFormat;
    int nWidth;
};
const ColumnSpec kColumns[LEVEL_COLUMN_COUNT] = {
    {L"#", LVCFMT_LEFT, 30},          {L"Исп.", LVCFMT_RIGHT, 40},   {L"Время, мин", LVCFMT_RIGHT, 80},
    {L"Высота, мВ", LVCFMT_RIGHT, 80}, {L"Площадь", LVCFMT_RIGHT, 80}, {L"Градуир.коэфф", LVCFMT_RIGHT, 100},
    {L"Количество", LVCFMT_RIGHT, 100},
};

// Where the chart goes: the free area above the table and left of the right-hand column,
// pixels (10, 50) to (534, 352) with the template font's usual metrics. It is placed in
// dialog units, so that it keeps clear of the table when the font measures otherwise.
const RECT kChartUnits = {7, 31, 356, 217};

// The coefficients and models of a channel's components, taken before a change so that a
// recalculation that runs out of memory half-way can be taken back.
class SavedCoefficients {
public:
    explicit SavedCoefficients(const host::CalibChannel& channel) {
        m_saved.reserve(channel.components.size());
        for (const host::CalibComponent& c : channel.components) m_saved.push_back({c.model, c.k0, c.k1, c.k2, c.k3, c.extra});
    }
    void Restore(host::CalibChannel& channel) const noexcept {
        if (channel.components.size() != m_saved.size()) return;  // components were erased: nothing to match
        host::CalibComponent* pComponent = channel.components.begin();
        for (const Saved& saved : m_saved) {
            pComponent->model = saved.model;
            pComponent->k0 = saved.k0;
            pComponent->k1 = saved.k1;
            pComponent->k2 = saved.k2;
            pComponent->k3 = saved.k3;
            pComponent->extra = saved.extra;
            ++pComponent;
        }
    }

private:
    struct Saved {
        std::int32_t model;
        double k0, k1, k2, k3, extra;
    };
    std::vector<Saved> m_saved;
};

host::CalibLevel NewLevel() {
    host::CalibLevel level;
    level.used = 1;
    level.hostValue = 100.0;
    return level;
}

// Holds the window lock of the chart while its series change; released on every way out,
// since only one window of the system can hold it. When another window holds it already,
// its lock is left alone, and so is everything when the window does not exist (locking no
// window would release another window's lock).
class WindowUpdateLock {
public:
    explicit WindowUpdateLock(CWnd& wnd) : m_wnd(wnd), m_bLocked(wnd.GetSafeHwnd() && wnd.LockWindowUpdate()) {}
    ~WindowUpdateLock() {
        if (m_bLocked) m_wnd.UnlockWindowUpdate();
    }
    WindowUpdateLock(const WindowUpdateLock&) = delete;
    WindowUpdateLock& operator=(const WindowUpdateLock&) = delete;

private:
    CWnd& m_wnd;
    BOOL m_bLocked;
};

// Keeps a window from drawing while its contents are rebuilt and lets it draw the result
// once: a visible list view would otherwise update its scroll bars and repaint for every
// row it gains or loses.
class RedrawPause {
public:
    explicit RedrawPause(CWnd& wnd) : m_wnd(wnd) { m_wnd.SendMessage(WM_SETREDRAW, FALSE); }
    ~RedrawPause() {
        m_wnd.SendMessage(WM_SETREDRAW, TRUE);
        m_wnd.Invalidate();
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    CWnd& m_wnd;
};

// K0 and K1 boxes: loading writes the value in the coefficient format and remembers the
// text; saving reads a double only from a text that differs from it, since the shown text is
// cut and the value behind it must stay exact.
void DDX_Coefficient(CDataExchange* pDX, int nIDC, double& dValue, CString& strShown) {
    CString text;
    if (pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->GetDlgItemText(nIDC, text);
        if (text != strShown) DDX_Text(pDX, nIDC, dValue);
        return;
    }
    DDX_TextFormatted(pDX, nIDC, dValue, CoefficientFormat(dValue));
    pDX->m_pDlgWnd->GetDlgItemText(nIDC, strShown);
}

}  // namespace

BEGIN_MESSAGE_MAP(CalibDlg, CDialog)
    ON_BN_CLICKED(IDC_ADD_LEVEL, OnAddLevel)
    ON_BN_CLICKED(IDC_REMOVE_LEVEL, OnRemoveLevel)
    ON_BN_CLICKED(IDC_CLEAR_LEVELS, OnClearLevels)
    ON_BN_CLICKED(IDC_CHROMATOGRAM, OnShowChromatogram)
    ON_BN_CLICKED(IDC_TO_CLIPBOARD, OnCopyToClipboard)
    ON_CBN_SELCHANGE(IDC_COMPONENT, OnSelChangeComponent)
    ON_CBN_SELCHANGE(IDC_MODEL, OnSelChangeModel)
    ON_NOTIFY(LVN_KEYDOWN, IDC_LEVELS, OnGridKeyDown)
    ON_NOTIFY(GCN_ENDEDIT, IDC_LEVELS, OnGridEndEdit)
    ON_NOTIFY(GCN_BEGINEDIT, IDC_LEVELS, OnGridBeginEdit)
    ON_NOTIFY(GCN_SELCHANGED, IDC_LEVELS, OnGridSelChanged)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CalibDlg::CalibDlg(host::CalibTable* pTable, std::int32_t nChannelId, CWnd* pParent)
    : CDialog(IDD_CALIBRATION, pParent), m_pTable(pTable), m_nChannelId(nChannelId) {
    m_NumberFormat.LoadFromHost(host::ModuleServices());
    m_strYes.LoadString(IDS_YES);
    m_strNo.LoadString(IDS_NO);
}

CalibDlg::~CalibDlg() = default;

// --- records ---

host::CalibChannel& CalibDlg::Channel() const {
    host::CalibChannel* pChannel = host::FindChannel(*m_pTable, m_nChannelId);
    if (!pChannel) throw std::invalid_argument("Invalid channel id");
    return *pChannel;
}

host::CalibComponent* CalibDlg::SelectedComponent() const {
    host::CalibChannel& channel = Channel();
    if (m_nComponent < 0 || static_cast<std::size_t>(m_nComponent) >= channel.components.size()) return nullptr;
    return &channel.components.begin()[m_nComponent];
}

host::CalibLevel* CalibDlg::SelectedLevel(int nRow) const {
    host::CalibComponent* pComponent = SelectedComponent();
    if (!pComponent || nRow < 0 || static_cast<std::size_t>(nRow) >= pComponent->levels.size()) return nullptr;
    return &pComponent->levels.begin()[nRow];
}

int CalibDlg::SelectedRow() const { return m_Grid.GetNextItem(-1, LVNI_SELECTED); }

void CalibDlg::LoadComponentState() {
    const host::CalibComponent* pComponent = SelectedComponent();
    m_dK0 = pComponent ? pComponent->k0 : 0.0;
    m_dK1 = pComponent ? pComponent->k1 : 0.0;
    m_nModel = pComponent ? pComponent->model : 0;
}

// --- data exchange and start-up ---

void CalibDlg::DoDataExchange(CDataExchange* pDX) {
    if (m_bSkipExchange) return;
    DDX_Control(pDX, IDC_LEVELS, m_Grid);
    DDX_CBIndex(pDX, IDC_MODEL, m_nModel);
    DDX_CBIndex(pDX, IDC_COMPONENT, m_nComponent);
    DDX_Coefficient(pDX, IDC_K0, m_dK0, m_strK0Shown);
    DDX_Coefficient(pDX, IDC_K1, m_dK1, m_strK1Shown);
}

// Out of memory before the dialog could be shown: it is not shown (DoModal gives -1).
BOOL CalibDlg::OnInitDialog() {
    try {
        return InitDialog();
    } catch (const std::bad_alloc&) {
        EndDialog(-1);
        return FALSE;
    }
}

BOOL CalibDlg::InitDialog() {
    if (!CDialog::OnInitDialog()) return FALSE;

    const HINSTANCE hResources = AfxGetResourceHandle();
    const HICON hIcon = ::LoadIconW(hResources, MAKEINTRESOURCEW(IDR_MAINFRAME));
    SetIcon(hIcon, TRUE);
    SetIcon(hIcon, FALSE);
    struct ButtonIcon {
        int nID;
        int nIcon;
        int cx;
    };
    for (const ButtonIcon& b : {ButtonIcon{IDC_ADD_LEVEL, IDI_ADD_LEVEL, 16}, ButtonIcon{IDC_REMOVE_LEVEL, IDI_REMOVE_LEVEL, 16},
                                ButtonIcon{IDC_CLEAR_LEVELS, IDI_CLEAR_LEVELS, 32}}) {
        const HANDLE hImage = ::LoadImageW(hResources, MAKEINTRESOURCEW(b.nIcon), IMAGE_ICON, b.cx, 16, LR_SHARED);
        if (CButton* pButton = FromHandleAs<CButton>(::GetDlgItem(m_hWnd, b.nID)))
            pButton->SetIcon(static_cast<HICON>(hImage));
    }

    Channel();  // an unknown channel ends here, before anything is shown
    FillComponentList();

    for (int i = 0; i < LEVEL_COLUMN_COUNT; ++i)
        m_Grid.InsertColumn(i, kColumns[i].pszHeading, kColumns[i].nFormat, kColumns[i].nWidth);
    // The amount column takes what the others and a vertical scroll bar leave, so that the
    // amounts are never cut at the right edge.
    m_Grid.m_nStretchColumn = LEVEL_COL_AMOUNT;
    m_Grid.m_nEditLimit = LEVEL_CELL_MAX_TEXT;

    CRect rcChart(kChartUnits);
    ::MapDialogRect(m_hWnd, &rcChart);
    if (!m_Chart.Create(L"", WS_CHILD | WS_VISIBLE, rcChart, this, IDC_CHART)) {
        EndDialog(-1);  // a dialog without its chart is not shown
        return FALSE;
    }
    SetUpComponentChart(m_Chart);
    m_Chart.m_bZoomEnabled = true;
    m_Chart.m_nZoomButton = 1;
    // Series 1 to 3 get their data from UpdateChart, the curve its arrays now.
    SetSeriesData(m_Chart.m_Series[SERIES_CURVE], m_fCurveX, m_fCurveY, kCurvePoints);

    if (CMFCDynamicLayout* pLayout = GetDynamicLayout())
        pLayout->AddItem(m_Chart.GetSafeHwnd(), CMFCDynamicLayout::MoveNone(),
                         CMFCDynamicLayout::SizeHorizontalAndVertical(100, 50));

    RefreshAll();
    EnableK0();
    return TRUE;
}

// --- the component list ---

CComboBox& CalibDlg::ComponentList() const { return *FromHandleAs<CComboBox>(::GetDlgItem(m_hWnd, IDC_COMPONENT)); }

void CalibDlg::FillComponentList() {
    CComboBox& list = ComponentList();
    list.ResetContent();
    for (const host::CalibComponent& component : Channel().components) list.AddString(component.name);
    m_nComponent = list.SetCurSel(m_nComponent);
}

bool CalibDlg::SyncComponentList(const CString& strSelected) {
    const host::CalibChannel& channel = Channel();
    const int nCount = static_cast<int>(channel.components.size());
    CComboBox& list = ComponentList();
    bool bSame = list.GetCount() == nCount;
    for (int i = 0; bSame && i < nCount; ++i) {
        CString text;
        list.GetLBText(i, text);
        bSame = text == channel.components.begin()[i].name.GetString();
    }
    if (bSame) return false;

    m_nComponent = 0;
    for (int i = 0; i < nCount; ++i)
        if (channel.components.begin()[i].name == strSelected.GetString()) {
            m_nComponent = i;
            break;
        }
    FillComponentList();  // selects m_nComponent, or nothing (-1) in an empty channel
    return true;
}

// --- refreshing ---

// The box shows its scroll bar only when its lines do not fit, so that a few groups keep the
// whole width for their lines.
void CalibDlg::FillStatistics() {
    const host::CalibComponent* pComponent = SelectedComponent();
    const CString strText = pComponent ? StatisticsText(*pComponent, m_NumberFormat) : CString();
    // The box lays out all its lines again for every text it gets (about half a millisecond
    // a line here), and a refresh mostly leaves the groups as they were: only a new text goes in.
    CString strShown;
    GetDlgItemText(IDC_STATS, strShown);
    if (strShown == strText) return;
    SetDlgItemText(IDC_STATS, strText.GetString());
    const HWND hStats = ::GetDlgItem(m_hWnd, IDC_STATS);
    ::ShowScrollBar(hStats, SB_VERT, FALSE);
    const HDC hDC = ::GetDC(hStats);
    const HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageW(hStats, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hStats, hDC);
    RECT rc = {};
    ::GetClientRect(hStats, &rc);
    const LRESULT nLines = ::SendMessageW(hStats, EM_GETLINECOUNT, 0, 0);
    if (nLines * tm.tmHeight > rc.bottom) ::ShowScrollBar(hStats, SB_VERT, TRUE);
}

void CalibDlg::DeleteRows() {
    const int nRows = m_Grid.GetItemCount();
    for (int i = 0; i < nRows; ++i) {
        delete reinterpret_cast<GRIDROWCOLORS*>(m_Grid.GetItemData(i));
    }
    m_Grid.DeleteAllItems();  // at once: no row is read between the deletes and this
}

void CalibDlg::FillTable() {
    {
        RedrawPause pause(m_Grid);
        DeleteRows();
        if (const host::CalibComponent* pComponent = SelectedComponent()) {
            const UseTexts use{m_strYes, m_strNo};
            int nRow = 0;
            for (const host::CalibLevel& level : pComponent->levels) {
                // The row comes with its first cell and its colour record in one message.
                const CString strFirst = LevelCellText(level, nRow, 0, m_NumberFormat, use);
                auto pColors = std::make_unique<GRIDROWCOLORS>(GRIDROWCOLORS{CLR_DEFAULT, CLR_DEFAULT, 0});
                LVITEMW item = {};
                item.mask = LVIF_TEXT | LVIF_PARAM;
                item.iItem = nRow;
                item.pszText = const_cast<LPWSTR>(strFirst.GetString());
                item.lParam = reinterpret_cast<LPARAM>(pColors.get());
                const int nItem = m_Grid.InsertItem(&item);
                if (nItem >= 0) {
                    pColors.release();  // the row owns it now
                    for (int nColumn = 1; nColumn < LEVEL_COLUMN_COUNT; ++nColumn)
                        m_Grid.SetItemText(nItem, nColumn, LevelCellText(level, nRow, nColumn, m_NumberFormat, use));
                }
                ++nRow;
            }
        }
    }
    m_Grid.FitStretchColumn();  // the row count decides whether a scroll bar takes its width
}

// "+" needs a component to add to; "-" and "--" need rows.
void CalibDlg::UpdateButtons() {
    const bool bRows = m_Grid.GetItemCount() > 0;
    GetDlgItem(IDC_ADD_LEVEL)->EnableWindow(SelectedComponent() != nullptr);
    GetDlgItem(IDC_REMOVE_LEVEL)->EnableWindow(bRows);
    GetDlgItem(IDC_CLEAR_LEVELS)->EnableWindow(bRows);
}

void CalibDlg::EnableK0() {
    GetDlgItem(IDC_K0)->EnableWindow(SelectedComponent() != nullptr && (m_nModel & 1) != 0);
}

void CalibDlg::RefreshAll() {
    FillStatistics();
    FillTable();
    UpdateButtons();
    UpdateChart(FALSE);
}

void CalibDlg::UpdateChart(BOOL bNoExchange) {
    // The component the user sees selected, by name, in case the calculation erases some.
    CString strSelected;
    CComboBox& list = ComponentList();
    if (list.GetCurSel() >= 0) list.GetLBText(list.GetCurSel(), strSelected);
    Calibrate(m_pTable, m_nChannelId);
    if (SyncComponentList(strSelected)) {
        // Components were erased under the list: show the component now selected, and put
        // its state into the controls even when the caller asked for no exchange.
        FillStatistics();
        FillTable();
        UpdateButtons();
        bNoExchange = FALSE;
    }
    if (!bNoExchange) LoadComponentState();
    FeedChart();
    m_bSkipExchange = bNoExchange;
    UpdateData(FALSE);
    m_bSkipExchange = FALSE;
    if (!bNoExchange) EnableK0();
}

void CalibDlg::FeedChart() {
    {
        WindowUpdateLock lock(m_Chart);
        m_fSelX = m_fSelY = 0.0f;
        const host::CalibComponent* pComponent = SelectedComponent();
        const host::CalibComponent none;
        const host::CalibComponent& component = pComponent ? *pComponent : none;
        const bool bSelectedFound = ChartPoints(component, SelectedRow(), m_PointsX, m_PointsY, m_fSelX, m_fSelY);
        // The arrays are complete: only now may the series point into them.
        SetChartPoints(m_Chart, m_PointsX, m_PointsY);
        const bool bShowSelected = !component.levels.empty() && bSelectedFound;
        SetSeriesData(m_Chart.m_Series[SERIES_SELECTED], &m_fSelX, &m_fSelY, bShowSelected ? 1 : 0);
        ModelCurve(component, m_fCurveX, m_fCurveY);
    }
    if (m_Chart.GetSafeHwnd()) m_Chart.InvalidateRect(nullptr, TRUE);  // no window: not every window
}

// --- running out of memory ---

// A handler that runs out of memory has taken its change back (ChangeAndRefresh); the person
// hears a beep, the dialog stays open and shows the records again.
BOOL CalibDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    try {
        return CDialog::OnWndMsg(message, wParam, lParam, pResult);
    } catch (const std::bad_alloc&) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        if (pResult) *pResult = 0;  // an edit the grid reported is refused: its old text returns
        try {
            RefreshAll();
        } catch (const std::bad_alloc&) {
            // still short of memory: the next action refreshes
        }
        return TRUE;
    }
}

void CalibDlg::ChangeAndRefresh(const std::function<void()>& change, const std::function<void()>& undo) {
    const SavedCoefficients saved(Channel());  // may run out of memory before anything changed
    change();
    try {
        RefreshAll();
    } catch (const std::bad_alloc&) {
        undo();
        saved.Restore(Channel());
        throw;
    }
}

// --- level buttons and keys ---

// Room for the new level is made in every component first, so that appending cannot fail
// half-way and leave the components with different numbers of levels.
void CalibDlg::OnAddLevel() {
    host::HostVector<host::CalibComponent>& components = Channel().components;
    for (host::CalibComponent& component : components) component.levels.reserve(component.levels.size() + 1);
    ChangeAndRefresh(
        [&components] {
            for (host::CalibComponent& component : components) component.levels.push_back(NewLevel());
        },
        [&components] {
            for (host::CalibComponent& component : components) component.levels.erase(component.levels.end() - 1);
        });
}

void CalibDlg::OnRemoveLevel() {
    const int nRow = SelectedRow();
    if (nRow < 0) return;
    for (host::CalibComponent& component : Channel().components)
        if (component.levels.size() > static_cast<std::size_t>(nRow)) component.levels.erase(component.levels.begin() + nRow);
    RefreshAll();
}

void CalibDlg::OnClearLevels() {
    for (host::CalibComponent& component : Channel().components) component.levels.clear();
    RefreshAll();
}

void CalibDlg::OnGridKeyDown(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pKey = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
    *pResult = 0;
    if ((::GetKeyState(VK_SHIFT) & 0x8000) == 0) return;
    if (pKey->wVKey == VK_INSERT)
        OnAddLevel();
    else if (pKey->wVKey == VK_DELETE)
        OnRemoveLevel();
}

// --- editing cells ---

void CalibDlg::OnGridBeginEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pCell = reinterpret_cast<const NMGRIDCELL*>(pNMHDR);
    *pResult = 0;
    switch (pCell->iSubItem) {
    case LEVEL_COL_USED: {
        host::CalibLevel* pLevel = SelectedLevel(pCell->iItem);
        if (!pLevel) return;
        const auto toggle = [pLevel] { pLevel->used = pLevel->used ? 0 : 1; };
        ChangeAndRefresh(
            [&] {
                toggle();
                m_Grid.SetItemText(pCell->iItem, LEVEL_COL_USED, pLevel->used ? m_strYes : m_strNo);
            },
            toggle);
        return;  // the use flag is switched, never typed
    }
    case LEVEL_COL_TIME:
    case LEVEL_COL_HEIGHT:
    case LEVEL_COL_AREA:
    case LEVEL_COL_AMOUNT: *pResult = SelectedLevel(pCell->iItem) ? 1 : 0; return;
    default: return;  // the row number and the factor are computed
    }
}

void CalibDlg::OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pCell = reinterpret_cast<const NMGRIDCELL*>(pNMHDR);
    const int nItem = pCell->iItem;
    const int nColumn = pCell->iSubItem;
    const CString text = m_Grid.GetItemText(nItem, nColumn);
    double dTyped = 0.0;
    host::CalibLevel* pLevel = SelectedLevel(nItem);
    if (!pLevel || !ParseNumber(text, dTyped)) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        *pResult = 0;
        return;
    }
    const double dValue = std::fabs(dTyped);
    double* pField = nullptr;
    switch (nColumn) {
    case LEVEL_COL_TIME: pField = &pLevel->time; break;
    case LEVEL_COL_HEIGHT: pField = &pLevel->height; break;
    case LEVEL_COL_AREA: pField = &pLevel->area; break;
    case LEVEL_COL_AMOUNT: pField = &pLevel->amount; break;
    default: break;
    }
    const double dOld = pField ? *pField : 0.0;
    ChangeAndRefresh(
        [&] {
            if (!pField) return;
            *pField = dValue;
            m_Grid.SetItemText(nItem, nColumn, EditedCellText(nColumn, dValue, m_NumberFormat));
        },
        [&] {
            if (pField) *pField = dOld;
        });

    for (int nRow = m_Grid.GetNextItem(-1, LVNI_SELECTED); nRow >= 0; nRow = m_Grid.GetNextItem(nRow, LVNI_SELECTED))
        m_Grid.SetItemState(nRow, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (nItem < m_Grid.GetItemCount()) {
        m_Grid.SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_Grid.EnsureVisible(nItem, TRUE);
    }
    *pResult = 1;
}

// --- selections ---

void CalibDlg::OnSelChangeComponent() {
    const int nOld = m_nComponent;
    const BOOL bRead = UpdateData(TRUE);
    host::CalibChannel& channel = Channel();
    if (nOld >= 0 && static_cast<std::size_t>(nOld) < channel.components.size()) {
        host::CalibComponent& old = channel.components.begin()[nOld];
        if (bRead) {  // boxes that could not be read leave the coefficients alone
            old.k0 = m_dK0;
            old.k1 = m_dK1;
        }
        old.k2 = old.k3 = old.extra = 0.0;
        old.model = m_nModel;
    }
    if (m_nComponent == nOld) return;
    if (!SelectedComponent()) m_nComponent = channel.components.empty() ? -1 : 0;
    LoadComponentState();
    EnableK0();
    RefreshAll();
    UpdateData(FALSE);
    if (m_Grid.GetItemCount() > 0) m_Grid.EnsureVisible(0, FALSE);  // another component's rows start at the top
}

void CalibDlg::OnSelChangeModel() {
    UpdateData(TRUE);
    host::CalibComponent* pComponent = SelectedComponent();
    if (!pComponent) return;
    const std::int32_t nOld = pComponent->model;
    ChangeAndRefresh([&] { pComponent->model = m_nModel; }, [&] { pComponent->model = nOld; });
    EnableK0();
}

void CalibDlg::OnGridSelChanged(NMHDR*, LRESULT* pResult) {
    UpdateChart(TRUE);
    *pResult = 1;
}

// A double-click on the chart (which passes its own on) or on the dialog shows the whole
// data range again.
void CalibDlg::OnLButtonDblClk(UINT, CPoint) { m_Chart.ZoomOut(); }

// --- clipboard and chromatogram ---

HGLOBAL CalibDlg::AllocClipboardText(const CString& text) {
    const SIZE_T nBytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(wchar_t);
    HGLOBAL hMemory = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    if (!hMemory) return nullptr;
    void* pData = ::GlobalLock(hMemory);
    if (!pData) {
        ::GlobalFree(hMemory);
        return nullptr;
    }
    std::memcpy(pData, text.GetString(), nBytes);
    ::GlobalUnlock(hMemory);
    return hMemory;
}

// The block is ready before the clipboard is emptied, so that a failure leaves the user's
// clipboard as it was.
void CalibDlg::OnCopyToClipboard() {
    std::vector<std::vector<CString>> rows(static_cast<std::size_t>(m_Grid.GetItemCount()));
    const CHeaderCtrl* pHeader = m_Grid.GetHeaderCtrl();
    const int nColumns = pHeader && pHeader->GetSafeHwnd() ? pHeader->GetItemCount() : 0;
    for (std::size_t nRow = 0; nRow < rows.size(); ++nRow)
        for (int nColumn = 0; nColumn < nColumns; ++nColumn)
            rows[nRow].push_back(m_Grid.GetItemText(static_cast<int>(nRow), nColumn));

    HGLOBAL hMemory = AllocClipboardText(ClipboardText(rows, m_dK1, m_dK0));
    if (!hMemory) return;
    if (!::OpenClipboard(m_hWnd)) {
        ::GlobalFree(hMemory);
        return;
    }
    ::EmptyClipboard();
    if (!::SetClipboardData(CF_UNICODETEXT, hMemory)) ::GlobalFree(hMemory);
    ::CloseClipboard();
}

void CalibDlg::OnShowChromatogram() {
    const host::ServiceTable* pServices = host::ModuleServices();
    if (!pServices || !pServices->hasService || !pServices->hasService(host::kServiceOpenAssayFile)) return;
    const int nRow = SelectedRow();
    if (nRow < 0) return;
    const host::CalibLevel* pLevel = SelectedLevel(nRow);
    if (!pLevel || pLevel->assayPath.IsEmpty()) return;
    pServices->callService(host::kServiceOpenAssayFile, 0, reinterpret_cast<std::intptr_t>(pLevel->assayPath.GetString()));
}
