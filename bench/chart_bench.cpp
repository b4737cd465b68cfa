// chart-paint: one paint of a chart with a 150-point polyline and 1,000 cross markers into a
// memory device context, against a reference that draws the same primitives (the same
// MoveTo/LineTo pairs with the same pens) into the same context without the chart.
#include <windows.h>

#include <cmath>
#include <vector>

#include "AutoPanel.h"
#include "afxgdi.h"
#include "bench_support.h"

namespace bench {
namespace {

constexpr int kWidth = 600, kHeight = 400, kRounds = 41;

struct Segment {
    POINT from, to;
};

void ChartPaint() {
    std::vector<float> lineX, lineY, markX, markY;
    for (int i = 0; i < 150; ++i) {
        lineX.push_back(static_cast<float>(i));
        lineY.push_back(static_cast<float>(50 + 40 * std::sin(i / 12.0)));
    }
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % 10000) / 10000.0f;
    };
    for (int i = 0; i < 1000; ++i) {
        markX.push_back(1 + 147 * next());
        markY.push_back(12 + 76 * next());
    }

    CAutoPanel panel;
    panel.m_Series.resize(2);
    CAutoSeries& line = panel.m_Series[0];
    line.m_nCount = 150;
    line.m_pX = lineX.data();
    line.m_pY = lineY.data();
    line.m_crLine = RGB(255, 0, 0);
    CAutoSeries& marks = panel.m_Series[1];
    marks.m_nCount = 1000;
    marks.m_pX = markX.data();
    marks.m_pY = markY.data();
    marks.m_crLine = RGB(0, 0, 255);
    marks.m_nMarker = MARKER_CROSS;
    marks.m_nLine = LINE_NONE;
    for (CAutoSeries& s : panel.m_Series) s.Update();

    CMemoryDC canvas(nullptr, kWidth, kHeight);  // a 32-bit picture, as the report draws into
    const RECT rc = {0, 0, kWidth, kHeight};
    panel.Draw(canvas.GetSafeHdc(), rc);

    // The pairs the chart drew, mapped with the panel's view of that paint.
    CAutoSeries& l = panel.m_Series[0];
    std::vector<Segment> lineSegments, crossSegments;
    POINT pen = {l.MapX(l.GetX(0), l.GetY(0)), l.MapY(l.GetX(0), l.GetY(0))};
    for (int i = 1; i < l.m_nCount; ++i) {
        const POINT pt = {l.MapX(l.GetX(i), l.GetY(i)), l.MapY(l.GetX(i), l.GetY(i))};
        lineSegments.push_back({pen, pt});
        pen = pt;
    }
    CAutoSeries& m = panel.m_Series[1];
    const int s = m.m_nMarkerSize;
    for (int i = 0; i < m.m_nCount; ++i) {
        const int X = m.MapX(m.GetX(i), m.GetY(i)), Y = m.MapY(m.GetX(i), m.GetY(i));
        crossSegments.push_back({{X - s, Y - s}, {X + s + 1, Y + s + 1}});
        crossSegments.push_back({{X + s, Y - s}, {X - s - 1, Y + s + 1}});
    }
    auto reference = [&] {
        const HDC dc = canvas.GetSafeHdc();
        for (const auto* segments : {&lineSegments, &crossSegments}) {
            const HPEN hPen = CreatePen(PS_SOLID, 0, segments == &lineSegments ? RGB(255, 0, 0) : RGB(0, 0, 255));
            const HGDIOBJ old = SelectObject(dc, hPen);
            for (const Segment& seg : *segments) {
                MoveToEx(dc, seg.from.x, seg.from.y, nullptr);
                LineTo(dc, seg.to.x, seg.to.y);
            }
            SelectObject(dc, old);
            DeleteObject(hPen);
        }
    };
    auto chart = [&] { panel.Draw(canvas.GetSafeHdc(), rc); };
    const std::vector<double> medians = InterleavedMedians({chart, reference}, kRounds);
    const double segments = static_cast<double>(lineSegments.size() + crossSegments.size());
    PrintMedian("chart paint", medians[0], segments, "segment");
    PrintMedian("same segments drawn directly", medians[1], segments, "segment");
    PrintRatio("chart-paint", medians[0] / medians[1], 1.5);
}

const Registration registration{"chart-paint", ChartPaint};

}  // namespace
}  // namespace bench
