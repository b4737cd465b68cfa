#include "report_charts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "ComponentChart.h"
#include "bitmap_capture.h"
#include "png_file.h"
#include "report_texts.h"
#include "text.h"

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
// The injections out of use: open circles, lighter than anything in use.
const COLORREF kUnusedGrey = RGB(0x99, 0x99, 0x99);
// The band of a single measurement about the model line: dashed, apart from the line's red.
const COLORREF kBandPurple = RGB(0x80, 0x00, 0x80);

// The largest deviation, in percent, that the residual chart's range takes in: its series
// hold floats, and a range much wider would make the chart's tick arithmetic (range times
// pixels) overflow and leave the picture blank. Deviations and limits beyond it lie outside.
const double kLargestShownDeviation = 1e30;

std::vector<std::uint8_t> Png(CAutoPanel& panel) {
    return desktop::EncodePng(desktop::RenderToBitmap(
        kChartWidth, kChartHeight, [&](HDC dc, const RECT& rect) { panel.Draw(dc, rect); }));
}

// An axis title with its unit, as lg (title) on a logarithmic axis.
std::wstring AxisTitle(Language language, const Texts& name, const std::optional<std::string>& unit, bool logarithmic) {
    std::string title = unit ? Fill(language, text::kWithUnit, {Fill(language, name), *unit}) : Fill(language, name);
    if (logarithmic) title = Fill(language, text::kLogAxis, {title});
    return Utf8ToWide(title);
}

// The dialog's chart at the pictures' scale, with the titles given.
void SetUpChart(CAutoPanel& panel, const std::wstring& titleX, const std::wstring& titleY) {
    SetUpComponentChart(panel);
    panel.SetTitleX(titleX.c_str());
    panel.SetTitleY(titleY.c_str());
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

// Appends the series of the injections out of use (open grey circles) and returns it; its
// data is lent afterwards, once no series is appended any more.
CAutoSeries& AppendUnused(CAutoPanel& panel) {
    panel.m_Series.emplace_back();
    CAutoSeries& unused = panel.m_Series.back();
    unused.m_crLine = kUnusedGrey;
    unused.m_nLine = LINE_NONE;
    unused.m_nMarker = MARKER_CIRCLE;
    unused.m_nMarkerSize = 6 * kScale;  // a ring around a point in use at the same place
    unused.m_nPenWidth = kScale;
    return unused;
}

// Appends a line of the pictures' width over the points given.
CAutoSeries& AppendLine(CAutoPanel& panel, COLORREF colour, int line, const float* x, const float* y) {
    panel.m_Series.emplace_back();
    CAutoSeries& series = panel.m_Series.back();
    series.m_crLine = colour;
    series.m_nLine = line;
    series.m_nPenWidth = kScale;
    SetSeriesData(series, x, y, kCurvePoints);
    return series;
}

// Moves the `count` series appended right after the component chart's own to the front, so
// that they are drawn first and hide neither the model line nor a point; the circles' pair
// moves with the points.
void DrawFirst(CAutoPanel& panel, int count) {
    std::vector<CAutoSeries>& series = panel.m_Series;
    std::rotate(series.begin(), series.begin() + SERIES_COUNT, series.begin() + SERIES_COUNT + count);
    if (series[count + SERIES_CIRCLES].m_pPair) series[count + SERIES_CIRCLES].m_pPair = &series[count + SERIES_POINTS];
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

// The band of a single measurement (the two series from `first` on) widens the chart's Y range
// by at most a quarter of the range the line and the points take on either side: a wide band
// of few points would squeeze them into a strip; beyond that it runs out of the frame.
void LimitBandReach(CAutoPanel& panel, std::size_t first) {
    double bandMin = 0.0, bandMax = 0.0, min = 0.0, max = 0.0;
    panel.CalcRangeY(bandMin, bandMax);
    for (std::size_t i = first; i < first + 2; ++i) panel.m_Series[i].m_nCount = 0;
    panel.CalcRangeY(min, max);
    for (std::size_t i = first; i < first + 2; ++i) panel.m_Series[i].m_nCount = kCurvePoints;
    const double reach = 0.25 * (max - min);
    if (!(reach > 0.0) || !std::isfinite(reach) || (bandMin >= min - reach && bandMax <= max + reach)) return;
    panel.m_bAutoY = false;
    panel.m_dFixYMin = std::max(bandMin, min - reach);
    panel.m_dFixYMax = std::min(bandMax, max + reach);
}

}  // namespace

std::vector<std::uint8_t> CalibrationPicture(const ComponentFigures& figures, const ReportUnits& units,
                                             Language language, ChartRange* range) {
    const bool logarithmic = LogarithmicAxes(figures);
    CAutoPanel panel;
    SetUpChart(panel, AxisTitle(language, text::kAreaAxis, units.area, logarithmic),
               AxisTitle(language, text::kAmountAxis, units.amount, logarithmic));
    if (logarithmic) panel.m_nFlags = AUTO_LOGX | AUTO_LOGY;
    std::vector<float> unusedX, unusedY;
    for (const LevelFigures& level : figures.levels)
        if (!level.used) {
            unusedX.push_back(static_cast<float>(level.area));
            unusedY.push_back(static_cast<float>(level.amount));
        }
    // The band of a single measurement along the model line, on the line's areas.
    const float* curveX = logarithmic ? figures.logCurveX : figures.curveX;
    float bandLow[kCurvePoints], bandHigh[kCurvePoints];
    const bool band = figures.uncertainty.HasBand();
    if (band) {
        figures.uncertainty.Band(curveX, kCurvePoints, bandLow, bandHigh);
        for (const float* y : {bandHigh, bandLow}) AppendLine(panel, kBandPurple, LINE_DASHED, curveX, y);
    }
    AppendUnused(panel);
    SetSeriesData(panel.m_Series[SERIES_CURVE], curveX, logarithmic ? figures.logCurveY : figures.curveY, kCurvePoints);
    SetChartPoints(panel, figures.pointsX, figures.pointsY);
    SetSeriesData(panel.m_Series.back(), unusedX.data(), unusedY.data(), static_cast<int>(unusedX.size()));
    if (band) {
        LimitBandReach(panel, SERIES_COUNT);
        DrawFirst(panel, 2);
    }
    std::vector<std::uint8_t> png = Png(panel);
    if (range) {
        AUTOPAINTSTATE state{};
        panel.GetPaintState(state);
        *range = ChartRange{state.dXMin, state.dXMax, state.dYMin, state.dYMax, state.rcPlot};
    }
    return png;
}

bool LogarithmicAxes(const ComponentFigures& figures) {
    double smallest = DBL_MAX, largest = 0.0;
    for (const LevelFigures& level : figures.levels)
        if (level.used && level.amount > 0.0 && std::isfinite(level.amount)) {
            smallest = std::min(smallest, level.amount);
            largest = std::max(largest, level.amount);
        }
    return largest > 100.0 * smallest;
}

bool ResidualLimitShown(const ReportLimits& limits) {
    return limits.maxDeviation && std::fabs(*limits.maxDeviation) <= kLargestShownDeviation;
}

std::vector<std::uint8_t> ResidualPicture(const ComponentFigures& figures, const ReportLimits& limits,
                                          const ReportUnits& units, Language language, ResidualAxis* axis) {
    // Against the amount where the axes are logarithmic (areas and amounts then span the same
    // decades, and the amount is what a reader looks up), else against the area as the
    // calibration chart.
    const bool logarithmic = LogarithmicAxes(figures);
    const auto xOf = [&](const LevelFigures& level) { return logarithmic ? level.amount : level.area; };
    std::vector<float> pointsX, pointsY, failedX, failedY, unusedX, unusedY;
    double largest = 0.0, smallestX = DBL_MAX, largestX = 0.0;
    for (const LevelFigures& level : figures.levels) {
        const std::optional<double>& deviation = level.used ? level.deviation : level.shownDeviation;
        if (!deviation || !std::isfinite(*deviation)) continue;
        const float x = static_cast<float>(xOf(level)), y = static_cast<float>(*deviation);
        largest = std::max(largest, std::min(std::fabs(*deviation), kLargestShownDeviation));
        if (xOf(level) > 0.0 && std::isfinite(xOf(level))) {
            smallestX = std::min(smallestX, xOf(level));
            largestX = std::max(largestX, xOf(level));
        }
        if (!level.used) {
            unusedX.push_back(x);
            unusedY.push_back(y);
            continue;
        }
        pointsX.push_back(x);
        pointsY.push_back(y);
        if (level.failed) {
            failedX.push_back(x);
            failedY.push_back(y);
        }
    }
    // The zero line and the limit lines: dense, so that the chart marks none of their points;
    // on the model curve's areas, or over the amounts evenly in their logarithm.
    float lineX[kCurvePoints];
    if (logarithmic && smallestX <= largestX) {
        const double from = std::log10(smallestX / 1.5), to = std::log10(largestX * 1.5);
        for (int i = 0; i < kCurvePoints; ++i)
            lineX[i] = static_cast<float>(std::pow(10.0, from + (to - from) * i / (kCurvePoints - 1)));
    } else {
        std::copy(figures.curveX, figures.curveX + kCurvePoints, lineX);
    }
    const float zeroY[kCurvePoints] = {};
    CAutoPanel panel;
    SetUpChart(panel,
               logarithmic ? AxisTitle(language, text::kAmountAxis, units.amount, true)
                           : AxisTitle(language, text::kAreaAxis, units.area, false),
               Utf8ToWide(Fill(language, text::kDeviationAxis)));
    if (logarithmic) panel.m_nFlags = AUTO_LOGX;
    SetSeriesData(panel.m_Series[SERIES_CURVE], lineX, zeroY, kCurvePoints);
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
        for (const float* y : {upperY, lowerY}) AppendLine(panel, kLimitOrange, LINE_POLYLINE, lineX, y);
    AppendUnused(panel);
    // After the appends, which may move the series: the circles keep a pointer to the points.
    SetChartPoints(panel, pointsX, pointsY);
    SetSeriesData(panel.m_Series.back(), unusedX.data(), unusedY.data(), static_cast<int>(unusedX.size()));
    // The limit lines are drawn first, so that neither the zero line nor a point lying on them
    // is hidden (on a wide range they may fall onto the zero line). The injections out of use
    // stay last, rings over everything.
    if (ResidualLimitShown(limits)) DrawFirst(panel, 2);
    // Zero in the middle, the largest deviation and the limits well inside the frame.
    SymmetricRange(panel, std::max(1.0, std::max(largest, limit) * 1.15));
    std::vector<std::uint8_t> png = Png(panel);
    if (axis) {
        AUTOPAINTSTATE state{};
        panel.GetPaintState(state);
        *axis = ResidualAxis{state.dYMin, state.dYMax, state.dStepY, state.dXMin, state.dXMax};
    }
    return png;
}

ComponentPictures DrawPictures(const ComponentFigures& figures, const ReportLimits& limits, const ReportUnits& units,
                               Language language) {
    ComponentPictures pictures;
    if (!figures.Judged()) return pictures;  // no model line and no deviation to show
    pictures.calibration = CalibrationPicture(figures, units, language);
    pictures.residuals = ResidualPicture(figures, limits, units, language, nullptr);
    return pictures;
}

}  // namespace calibhost
