#include "report_charts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "AutoPanel.h"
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
const int kCurvePoints = 150;

// The limit lines of the residual chart.
const COLORREF kLimitOrange = RGB(0xE0, 0x7B, 0x00);

// The series colours and kinds of the dialog's chart.
const COLORREF kModelRed = RGB(255, 0, 0);
const COLORREF kPointBlue = RGB(0, 0, 255);
const COLORREF kHighlightGrey = RGB(0x7F, 0x7F, 0x7F);
const COLORREF kCircleGreen = RGB(0x32, 0x7F, 0x32);

CAutoSeries& Append(CAutoPanel& panel, COLORREF colour, int line, int marker) {
    panel.m_Series.emplace_back();
    CAutoSeries& series = panel.m_Series.back();
    series.m_crLine = colour;
    series.m_nLine = line;
    series.m_nMarker = marker;
    return series;
}

void SetData(CAutoSeries& series, const std::vector<float>& x, const std::vector<float>& y) {
    series.m_nCount = static_cast<int>(x.size());
    series.m_pX = x.empty() ? nullptr : x.data();
    series.m_pY = y.empty() ? nullptr : y.data();
    series.Update();
}

// The frame, titles and the four series of the dialog's chart: model line, points, the
// highlighted level (none in a report) and circles on the points. The arrays are borrowed.
void SetUpLikeTheDialog(CAutoPanel& panel, const wchar_t* titleX, const wchar_t* titleY,
                        const std::vector<float>& lineX, const std::vector<float>& lineY,
                        const std::vector<float>& pointsX, const std::vector<float>& pointsY) {
    panel.m_nAxisStyle = AXIS_BOX;
    panel.m_lfAxis.lfHeight = kFontHeight;
    panel.m_lfTitle.lfHeight = kFontHeight;
    panel.m_nBorder *= kScale;
    panel.m_nTitleGap *= kScale;
    panel.SetTitleX(titleX);
    panel.SetTitleY(titleY);
    panel.m_crTitle = kPointBlue;
    CAutoSeries& line = Append(panel, kModelRed, LINE_POLYLINE, MARKER_NONE);
    line.m_nPenWidth = kScale;
    SetData(line, lineX, lineY);
    CAutoSeries& points = Append(panel, kPointBlue, LINE_NONE, MARKER_CROSS);
    points.m_nMarkerSize *= kScale;
    points.m_nPenWidth = kScale;
    SetData(points, pointsX, pointsY);
    CAutoSeries& highlight = Append(panel, kHighlightGrey, LINE_NONE, MARKER_SQUARE);
    highlight.m_nMarkerSize = (highlight.m_nMarkerSize + 2) * kScale;
    highlight.m_nPenWidth = kScale;
    SetData(highlight, {}, {});
    CAutoSeries& circles = Append(panel, kCircleGreen, LINE_NONE, MARKER_ARROW);
    circles.m_nMarkerSize = 3 * kScale;
    circles.m_nPenWidth = kScale;
    SetData(circles, pointsX, pointsY);
    if (!pointsX.empty()) circles.m_pPair = &panel.m_Series[1];  // after the last append
}

const wchar_t* ResponseTitle(Language language) {
    return language == Language::kEnglish ? L"Detector response" : L"Отклик детектора";
}

std::vector<std::uint8_t> Png(CAutoPanel& panel) {
    return desktop::EncodePng(desktop::RenderToBitmap(
        kChartWidth, kChartHeight, [&](HDC dc, const RECT& rect) { panel.Draw(dc, rect); }));
}

// The X span of the dialog's model curve: 0.3 of the smallest to 1.1 of the largest area of
// the levels in use with non-zero area and amount (0 and 1 when there is none).
void CurveSpan(const ComponentFigures& figures, double& x0, double& step) {
    double smallest = DBL_MAX, largest = DBL_MIN;
    for (const LevelFigures& level : figures.levels) {
        if (!level.used || level.area == 0.0 || level.amount == 0.0) continue;
        smallest = std::min(smallest, level.area);
        largest = std::max(largest, level.area);
    }
    if (smallest == DBL_MAX) smallest = 0.0;
    if (largest == DBL_MIN) largest = 1.0;
    x0 = 0.3 * smallest;
    step = (1.1 * largest - x0) / kCurvePoints;
}

std::vector<std::uint8_t> CalibrationPicture(const ComponentFigures& figures, Language language) {
    std::vector<float> curveX, curveY;
    ModelCurve(figures, curveX, curveY);
    std::vector<float> pointsX, pointsY;
    for (const LevelFigures& level : figures.levels) {
        if (!level.used) continue;
        pointsX.push_back(static_cast<float>(level.area));
        pointsY.push_back(static_cast<float>(level.amount));
    }
    CAutoPanel panel;
    SetUpLikeTheDialog(panel, ResponseTitle(language), language == Language::kEnglish ? L"Amount" : L"Количество",
                       curveX, curveY, pointsX, pointsY);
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

std::vector<std::uint8_t> ResidualPicture(const ComponentFigures& figures, const ReportLimits& limits,
                                          Language language, ResidualAxis* axis) {
    double x0 = 0.0, step = 0.0;
    CurveSpan(figures, x0, step);
    // The zero line on the model curve's points: dense, so the chart marks none of them.
    std::vector<float> zeroX(kCurvePoints), zeroY(kCurvePoints, 0.0f);
    for (int i = 0; i < kCurvePoints; ++i) zeroX[i] = static_cast<float>(x0 + i * step);
    std::vector<float> pointsX, pointsY, failedX, failedY;
    double largest = 0.0;
    for (const LevelFigures& level : figures.levels) {
        if (!level.used || !level.deviation || !std::isfinite(*level.deviation)) continue;
        pointsX.push_back(static_cast<float>(level.area));
        pointsY.push_back(static_cast<float>(*level.deviation));
        largest = std::max(largest, std::fabs(*level.deviation));
        if (level.failed) {
            failedX.push_back(pointsX.back());
            failedY.push_back(pointsY.back());
        }
    }
    CAutoPanel panel;
    SetUpLikeTheDialog(panel, ResponseTitle(language), language == Language::kEnglish ? L"Deviation, %" : L"Отклонение, %",
                       zeroX, zeroY, pointsX, pointsY);
    // The levels beyond the limit are framed by the square the dialog uses for its highlight.
    CAutoSeries& highlighted = panel.m_Series[2];
    highlighted.m_crLine = kModelRed;
    SetData(highlighted, failedX, failedY);
    // The limit lines, dashed, over the zero line's span.
    const double limit = limits.maxDeviation.value_or(0.0);
    std::vector<float> upperY(kCurvePoints, static_cast<float>(limit)), lowerY(kCurvePoints, static_cast<float>(-limit));
    if (limits.maxDeviation)
        for (const std::vector<float>* y : {&upperY, &lowerY}) {
            CAutoSeries& line = Append(panel, kLimitOrange, LINE_POLYLINE, MARKER_NONE);
            line.m_nPenStyle = PS_DASH;
            SetData(line, zeroX, *y);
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

void ModelCurve(const ComponentFigures& figures, std::vector<float>& x, std::vector<float>& y) {
    double x0 = 0.0, step = 0.0;
    CurveSpan(figures, x0, step);
    x.resize(kCurvePoints);
    y.resize(kCurvePoints);
    for (int i = 0; i < kCurvePoints; ++i) {
        x[i] = static_cast<float>(x0 + i * step);
        y[i] = static_cast<float>(figures.k1 * static_cast<double>(x[i]) + figures.k0);
    }
}

ComponentPictures DrawPictures(const ComponentFigures& figures, const ReportLimits& limits, Language language) {
    ComponentPictures pictures;
    pictures.calibration = CalibrationPicture(figures, language);
    pictures.residuals = ResidualPicture(figures, limits, language);
    return pictures;
}

}  // namespace calibhost
