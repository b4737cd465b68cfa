#include "report_charts.h"

#include <algorithm>
#include <cmath>

#include "ComponentChart.h"
#include "bitmap_capture.h"
#include "png_file.h"

namespace calibhost {
namespace {

// The size of the dialog's chart when the dialog opens.
const int kChartWidth = 524;
const int kChartHeight = 302;

std::vector<std::uint8_t> Png(CAutoPanel& panel) {
    return desktop::EncodePng(desktop::RenderToBitmap(
        kChartWidth, kChartHeight, [&](HDC dc, const RECT& rect) { panel.Draw(dc, rect); }));
}

std::vector<std::uint8_t> CalibrationPicture(const ComponentFigures& figures) {
    CAutoPanel panel;
    SetUpComponentChart(panel);
    SetSeriesData(panel.m_Series[SERIES_CURVE], figures.curveX, figures.curveY, kCurvePoints);
    SetChartPoints(panel, figures.pointsX, figures.pointsY);
    return Png(panel);
}

std::vector<std::uint8_t> ResidualPicture(const ComponentFigures& figures) {
    // The zero line on the model curve's points: dense, so the chart marks none of them.
    const float zeroY[kCurvePoints] = {};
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
    SetUpComponentChart(panel, L"Отклонение, %");
    SetSeriesData(panel.m_Series[SERIES_CURVE], figures.curveX, zeroY, kCurvePoints);
    SetChartPoints(panel, pointsX, pointsY);
    // The levels beyond the limit are framed by the square the dialog uses for its highlight.
    CAutoSeries& highlighted = panel.m_Series[SERIES_SELECTED];
    highlighted.m_crLine = RGB(255, 0, 0);
    SetSeriesData(highlighted, failedX.data(), failedY.data(), static_cast<int>(failedX.size()));
    // Zero in the middle, the largest deviation well inside the frame.
    const double half = std::max(1.0, largest * 1.15);
    panel.m_bAutoY = false;
    panel.m_dFixYMin = -half;
    panel.m_dFixYMax = half;
    return Png(panel);
}

}  // namespace

ComponentPictures DrawPictures(const ComponentFigures& figures) {
    ComponentPictures pictures;
    pictures.calibration = CalibrationPicture(figures);
    pictures.residuals = ResidualPicture(figures);
    return pictures;
}

}  // namespace calibhost
