// CalibDlg: the modal dialog in which the user edits the calibration of one channel of a
// host calibration table. Every change goes straight into the host records, after which
// RefreshAll recalculates the channel and rebuilds the statistics text, the level table,
// the coefficient boxes and the chart. There is no working copy: OK and Esc differ only in
// the result code.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "AutoCtrl.h"
#include "GridCtrl.h"
#include "LevelTexts.h"
#include "ModelCurve.h"
#include "NumberFormat.h"
#include "afx.h"
#include "records.h"
#include "resource.h"

class CalibDlg : public CDialog {
public:
    enum { IDD = IDD_CALIBRATION };

    // Reads the host's number settings ("Cfg/GetInteger") and the use texts; the channel is
    // looked up only once the window exists.
    CalibDlg(host::CalibTable* pTable, std::int32_t nChannelId, CWnd* pParent = nullptr);
    ~CalibDlg() override;

    // Rebuilds the statistics text, the level table and the button states from the records,
    // then UpdateChart(FALSE). The table loses its selection.
    void RefreshAll();
    // Recalculates the channel (Calibrate), takes over the component's model and
    // coefficients unless bNoExchange, feeds the chart and, unless bNoExchange, puts the
    // members into the controls.
    void UpdateChart(BOOL bNoExchange);
    // m_nModel, m_dK0 and m_dK1 from the selected component.
    void LoadComponentState();

    CGridCtrl m_Grid;
    CAutoCtrl m_Chart;
    int m_nComponent = 0;            // selected component; -1 only when the channel has none
    host::CalibTable* m_pTable;
    std::int32_t m_nChannelId;
    int m_nModel = 0;
    double m_dK0 = 0.0;
    double m_dK1 = 0.0;
    float m_fCurveX[kCurvePoints] = {};
    float m_fCurveY[kCurvePoints] = {};
    float m_fSelX = 0.0f;
    float m_fSelY = 0.0f;
    std::vector<float> m_PointsX;    // areas of the used levels (chart series 1 and 3)
    std::vector<float> m_PointsY;    // their amounts
    BOOL m_bSkipExchange = FALSE;
    CNumberFormat m_NumberFormat;
    CString m_strYes;
    CString m_strNo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The memory block handed to the clipboard: the text with its terminating zero, or null
    // when it cannot be had (the clipboard is then left alone).
    virtual HGLOBAL AllocClipboardText(const CString& text);

    afx_msg void OnAddLevel();
    afx_msg void OnRemoveLevel();
    afx_msg void OnClearLevels();
    afx_msg void OnShowChromatogram();
    afx_msg void OnCopyToClipboard();
    afx_msg void OnSelChangeComponent();
    afx_msg void OnSelChangeModel();
    afx_msg void OnGridKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridBeginEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL InitDialog();
    // Makes a change to the records, then RefreshAll. When the refresh runs out of memory the
    // change is taken back with undo, the coefficients are put back as they were, and the
    // exception goes on. change must not fail.
    void ChangeAndRefresh(const std::function<void()>& change, const std::function<void()>& undo);

    // The edited channel; throws std::invalid_argument("Invalid channel id") when no
    // channel has the id.
    host::CalibChannel& Channel() const;
    // The selected component, or null when the channel has none.
    host::CalibComponent* SelectedComponent() const;
    // Level nRow of the selected component, or null when there is no such level.
    host::CalibLevel* SelectedLevel(int nRow) const;
    // The first selected row of the table, or -1.
    int SelectedRow() const;

    CComboBox& ComponentList() const;
    void FillComponentList();
    // After Calibrate: when the channel's components no longer match the component list
    // (methane pooling erases components), fills the list again and selects the component
    // named strSelected, else the first. True when the list changed.
    bool SyncComponentList(const CString& strSelected);
    void FillStatistics();
    void FillTable();
    void DeleteRows();
    void UpdateButtons();
    void EnableK0();
    void FeedChart();

    // The texts last put into the K0 and K1 boxes.
    CString m_strK0Shown;
    CString m_strK1Shown;
};
