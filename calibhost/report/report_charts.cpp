#include "report_charts.h"

#include <algorithm>
#include <cmath>

#include "ComponentChart.h"
#include "bitmap_capture.h"
#include "png_file.h"

namespace calibhost {
namespace {

// The pictures are drawn at twice the size of the dialog's chart when the dialog opens and
// shown at half their size on screen, so that printed pages keep them sharp; their text is
// 15 pixels high at the size shown (12 in the dialog), so that it stays at 7 pt or more on
// paper where two charts share the width of a page.
const int kScale = 2;
const int kChartWidth = 524 * kScale;
const int kChartHeight = 302 * kScale;
const int kFontHeight = 15 * kScale;

// The limit lines of the residual chart.
const COLORREF kLimitOrange = RGB(0xE0, 0x7B, 0x00);

// The largest deviation, in percent, that the residual chart's range takes in: its series
// hold floats, and a range much wider would make the chart's tick arithmetic (range times
// pixels) overflow and leave the picture blank. Deviations and limits beyond it lie outside.
const double kLargestShownDeviation = 1e30;

std::vector<std::uint8_t> Png(CAutoPanel& panel) {
    return desktop::EncodePng(desktop::RenderToBitmap(
        kChartWidth, kChartHeight, [&](HDC dc, const RECT& rect) { panel.Draw(dc, rect); }));
}

// The dialog's chart at the pictures' scale, with the titles in the report's language.
void SetUpChart(CAutoPanel& panel, Language language, const wchar_t* russianY, const wchar_t* englishY) {
    SetUpComponentChart(panel, russianY);
    if (language == Language::kEnglish) {
        panel.SetTitleX(L"Detector response");
        panel.SetTitleY(englishY);
    }
    panel.m_lfAxis.lfHeight = kFontHeight;
    panel.m_lfTitle.lfHeight = kFontHeight;
    panel.m_nBorder *= kScale;
    panel.m_nTitleGap *= kScale;
    for (CAutoSeries& series : panel.m_Series) {
        series.m_nMarkerSize *= kScale;
        series.m_nPenWidth = kScale;
    }
    panel.m_Series[SERIES_SELECTED].m_nMarkerSize += 2 * kScale;  // around the cross, not on it
}

std::vector<std::uint8_t> CalibrationPicture(const ComponentFigures& figures, Language language) {
    CAutoPanel panel;
    SetUpChart(panel, language, kAmountTitle, L"Amount");
    SetSeriesData(panel.m_Series[SERIES_CURVE], figures.curveX, figures.curveY, kCurvePoints);
    SetChartPoints(panel, figures.pointsX, figures.pointsY);
    return Png(panel);
}

// A fixed range symmetric about zero, at least +-half, whose tick step the chart chooses as
// 1, 2 or 5 times a power of ten. The chart takes the step of its 1-2-2.5-3-5-10 family just
// above span * spacing / length, where spacing is twice the font height and length the plot
// height (which the Y range does not change): a span that puts this quotient exactly on a
// 1-2-5 step gets that step.
void SymmetricRange(CAutoPanel& panel, double half) {
    panel.m_bAutoY = false;
    panel.m_dFixYMin = -half;
    panel.m_dFixYMax = half;
    AUTOPAINTSTATE state{};
    Png(panel);  // lays the chart out once to learn the plot height and the font height
    panel.GetPaintState(state);
    const int length = state.rcPlot.bottom - state.rcPlot.top;
    if (length <= 0 || !std::isfinite(half)) return;
    const double spacing = 2.0 * state.nFontHeight;
    const double needed = 2.0 * half * spacing / length;
    double step = std::pow(10.0, std::floor(std::log10(needed)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * step >= needed) {
            step *= factor;
            break;
        }
    const double span = step * length / spacing;
    panel.m_dFixYMin = -span / 2;
    panel.m_dFixYMax = span / 2;
}

}  // namespace

bool ResidualLimitShown(const ReportLimits& limits) {
    return limits.maxDeviation && std::fabs(*limits.maxDeviation) <= kLargestShownDeviation;
}

std::vector<std::uint8_t> ResidualPicture(const ComponentFigures& figures, const ReportLimits& limits,
                                          Language language, ResidualAxis* axis) {
    // The zero line on the model curve's points: dense, so the chart marks none of them.
    const float zeroY[kCurvePoints] = {};
    std::vector<float> pointsX, pointsY, failedX, failedY;
    double largest = 0.0;
    for (const LevelFigures& level : figures.levels) {
        if (!level.used || !level.deviation || !std::isfinite(*level.deviation)) continue;
        pointsX.push_back(static_cast<float>(level.area));
        pointsY.push_back(static_cast<float>(*level.deviation));
        largest = std::max(largest, std::min(std::fabs(*level.deviation), kLargestShownDeviation));
        if (level.failed) {
            failedX.push_back(pointsX.back());
            failedY.push_back(pointsY.back());
        }
    }
    CAutoPanel panel;
    SetUpChart(panel, language, L"Отклонение, %", L"Deviation, %");
    SetSeriesData(panel.m_Series[SERIES_CURVE], figures.curveX, zeroY, kCurvePoints);
    // The levels beyond the limit are framed by the square the dialog uses for its highlight.
    CAutoSeries& highlighted = panel.m_Series[SERIES_SELECTED];
    highlighted.m_crLine = RGB(255, 0, 0);
    SetSeriesData(highlighted, failedX.data(), failedY.data(), static_cast<int>(failedX.size()));
    // The limit lines over the zero line's span, as wide as the model line (a wide pen draws
    // no dashes).
    const double limit = ResidualLimitShown(limits) ? std::fabs(*limits.maxDeviation) : 0.0;
    float upperY[kCurvePoints], lowerY[kCurvePoints];
    std::fill(upperY, upperY + kCurvePoints, static_cast<float>(limit));
    std::fill(lowerY, lowerY + kCurvePoints, static_cast<float>(-limit));
    if (ResidualLimitShown(limits))
        for (const float* y : {upperY, lowerY}) {
            panel.m_Series.emplace_back();
            CAutoSeries& line = panel.m_Series.back();
            line.m_crLine = kLimitOrange;
            line.m_nPenWidth = kScale;
            SetSeriesData(line, figures.curveX, y, kCurvePoints);
        }
    // After the appends, which may move the series: the circles keep a pointer to the points.
    SetChartPoints(panel, pointsX, pointsY);
    if (ResidualLimitShown(limits)) {
        // The limit lines are drawn first, so that neither the zero line nor a point lying on
        // them is hidden (on a wide range they may fall onto the zero line); the circles' pair
        // moves with the points.
        std::vector<CAutoSeries>& series = panel.m_Series;
        std::rotate(series.begin(), series.end() - 2, series.end());
        if (series[2 + SERIES_CIRCLES].m_pPair) series[2 + SERIES_CIRCLES].m_pPair = &series[2 + SERIES_POINTS];
    }
    // Zero in the middle, the largest deviation and the limits well inside the frame.
    SymmetricRange(panel, std::max(1.0, std::max(largest, limit) * 1.15));
    std::vector<std::uint8_t> png = Png(panel);
    if (axis) {
        AUTOPAINTSTATE state{};
        panel.GetPaintState(state);
        *axis = ResidualAxis{state.dYMin, state.dYMax, state.dStepY};
    }
    return png;
}

ComponentPictures DrawPictures(const ComponentFigures& figures, const ReportLimits& limits, Language language) {
    ComponentPictures pictures;
    pictures.calibration = CalibrationPicture(figures, language);
    pictures.residuals = ResidualPicture(figures, limits, language, nullptr);
    return pictures;
}

}  // namespace calibhost
