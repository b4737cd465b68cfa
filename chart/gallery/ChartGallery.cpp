// chart_gallery OUTDIR: draws one picture of each kind of chart and writes it as OUTDIR/KIND.png.
// Most are drawn off-screen by the panel alone; the zoomed view is a real chart window, since
// its scroll bars belong to the window.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AutoCtrl.h"
#include "bitmap_capture.h"
#include "display_turn.h"
#include "png_file.h"

namespace {

const int kWidth = 520, kHeight = 320;
const double kPi = 3.14159265358979323846;

// Arrays the series of one picture borrow; kept in place until the picture is drawn.
struct Data {
    std::vector<std::vector<float>> arrays;
    const float* Keep(std::vector<float> values) {
        arrays.push_back(std::move(values));
        return arrays.back().data();
    }
};

CAutoSeries& AddSeries(CAutoPanel& panel, Data& data, std::vector<float> xs, std::vector<float> ys, COLORREF colour,
                       int marker, int line) {
    panel.m_Series.emplace_back();
    CAutoSeries& s = panel.m_Series.back();
    s.m_nCount = static_cast<int>(xs.size());
    s.m_pX = data.Keep(std::move(xs));
    s.m_pY = data.Keep(std::move(ys));
    s.m_crLine = colour;
    s.m_nMarker = marker;
    s.m_nLine = line;
    s.Update();
    return s;
}

void Titles(CAutoPanel& panel, const wchar_t* x, const wchar_t* y) {
    panel.SetTitleX(x);
    panel.SetTitleY(y);
    panel.m_crTitle = RGB(0, 0, 255);
}

std::vector<float> Range(int n, double first, double step) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(static_cast<float>(first + i * step));
    return v;
}

struct Picture {
    const wchar_t* name;
    std::function<void(CAutoPanel&, Data&)> setUp;
};

std::vector<Picture> Pictures() {
    std::vector<Picture> pictures;
    pictures.push_back({L"polyline", [](CAutoPanel& p, Data& d) {
        std::vector<float> xs = Range(40, 0, 0.25), ys, above, below;
        for (float x : xs) ys.push_back(static_cast<float>(std::sin(x) * 3 + x));
        for (float y : ys) {
            above.push_back(y + 1.5f);
            below.push_back(y - 1.5f);
        }
        AddSeries(p, d, xs, ys, RGB(200, 0, 0), MARKER_NONE, LINE_POLYLINE);
        // A band about it as two dashed lines, their pattern running on across the points.
        AddSeries(p, d, xs, above, RGB(128, 0, 128), MARKER_NONE, LINE_DASHED).m_nPenWidth = 2;
        AddSeries(p, d, xs, below, RGB(128, 0, 128), MARKER_NONE, LINE_DASHED);
        Titles(p, L"Time, min", L"Signal");
    }});
    pictures.push_back({L"spline-function", [](CAutoPanel& p, Data& d) {
        std::vector<float> xs = {0, 1, 2.5f, 4, 5, 7, 8}, ys = {1, 4, 2, 6, 5, 8, 3};
        AddSeries(p, d, xs, ys, RGB(0, 0, 200), MARKER_CIRCLE, LINE_SPLINE);
        AddSeries(p, d, xs, ys, RGB(160, 160, 160), MARKER_NONE, LINE_POLYLINE).m_nPenStyle = PS_DOT;
        Titles(p, L"X strictly increasing: function mode", L"Y");
    }});
    pictures.push_back({L"spline-parametric", [](CAutoPanel& p, Data& d) {
        std::vector<float> xs = {0, 4, 6, 4, 1, 2, 5}, ys = {0, 1, 4, 7, 5, 2, 3};
        AddSeries(p, d, xs, ys, RGB(0, 128, 0), MARKER_SQUARE, LINE_SPLINE).m_nMarkerSize = 3;
        Titles(p, L"X turns back: parametric mode", L"Y");
    }});
    const struct {
        const wchar_t* name;
        int marker;
    } markers[] = {{L"marker-circle", MARKER_CIRCLE}, {L"marker-cross", MARKER_CROSS}, {L"marker-plus", MARKER_PLUS},
                   {L"marker-square", MARKER_SQUARE}};
    for (const auto& m : markers) {
        const int marker = m.marker;
        pictures.push_back({m.name, [marker](CAutoPanel& p, Data& d) {
            AddSeries(p, d, {1, 2, 3, 4, 5, 6}, {2, 5, 3, 7, 4, 6}, RGB(0, 0, 200), marker, LINE_NONE);
            AddSeries(p, d, {1, 2, 3, 4, 5, 6}, {1, 3, 2, 5, 3, 4}, RGB(200, 0, 0), marker, LINE_NONE).m_nMarkerSize = 2;
            Titles(p, L"Area", L"Amount");
        }});
    }
    pictures.push_back({L"marker-arrow", [](CAutoPanel& p, Data& d) {
        // Points and circles with arrows to them from a model line, as the calibration shows.
        std::vector<float> xs = {1, 2, 3, 4, 5}, ys = {1.2f, 1.7f, 3.4f, 3.9f, 5.3f}, line = {1, 2, 3, 4, 5};
        AddSeries(p, d, {0, 6}, {0, 6}, RGB(255, 0, 0), MARKER_NONE, LINE_POLYLINE);
        AddSeries(p, d, xs, line, RGB(0, 0, 255), MARKER_CROSS, LINE_NONE);
        AddSeries(p, d, xs, ys, RGB(50, 127, 50), MARKER_ARROW, LINE_NONE).m_nMarkerSize = 3;
        p.m_Series[2].m_pPair = &p.m_Series[1];  // after the last append
        p.m_nAxisStyle = AXIS_BOX;
        Titles(p, L"Отклик детектора", L"Количество");
    }});
    pictures.push_back({L"bands", [](CAutoPanel& p, Data& d) {
        static const int classes[] = {0, 0, 1, 2, 3};
        AddSeries(p, d, {1, 4, 9, 12.5f, 16}, {5, 7, 11, 15, 18}, RGB(0, 0, 0), MARKER_BANDS, LINE_NONE).m_pClass =
            classes;
        std::vector<float> xs = Range(60, 0, 0.33), ys;
        for (float x : xs) ys.push_back(static_cast<float>(std::exp(-(x - 10) * (x - 10) / 8) * 10 + 1));
        AddSeries(p, d, xs, ys, RGB(200, 0, 0), MARKER_NONE, LINE_POLYLINE);
        Titles(p, L"Bands [1,5] and [4,7] overlap; classes 1, 2, 3", L"Signal");
    }});
    pictures.push_back({L"log-x", [](CAutoPanel& p, Data& d) {
        p.m_nFlags = AUTO_LOGX;
        AddSeries(p, d, {1, 10, 100, 1000, 10000}, {1, 2.1f, 2.9f, 4.2f, 5}, RGB(0, 0, 200), MARKER_CIRCLE,
                  LINE_POLYLINE);
        Titles(p, L"log10 of the concentration", L"Response");
    }});
    pictures.push_back({L"log-y", [](CAutoPanel& p, Data& d) {
        p.m_nFlags = AUTO_LOGY;
        AddSeries(p, d, {1, 2, 3, 4, 5, 6}, {0.01f, 0.1f, 1, 10, 100, 1000}, RGB(0, 0, 200), MARKER_PLUS, LINE_SPLINE);
        Titles(p, L"Step", L"log10 of the value");
    }});
    pictures.push_back({L"polar", [](CAutoPanel& p, Data& d) {
        p.m_nFlags = AUTO_POLAR;
        std::vector<float> angles = Range(73, 0, 2 * kPi / 72), radii;
        for (float a : angles) radii.push_back(static_cast<float>(1 + 0.5 * std::cos(3 * a)));
        AddSeries(p, d, angles, radii, RGB(128, 0, 128), MARKER_NONE, LINE_POLYLINE);
        Titles(p, L"r cos a", L"r sin a");
    }});
    pictures.push_back({L"empty", [](CAutoPanel& p, Data&) { Titles(p, L"No series", L"Nothing"); }});
    pictures.push_back({L"zero-width-range", [](CAutoPanel& p, Data& d) {
        p.m_bAutoX = false;  // equal fixed X limits: no X ticks; Y is widened as usual
        p.m_dFixXMin = p.m_dFixXMax = 3;
        AddSeries(p, d, {3, 3, 3}, {5, 5, 5}, RGB(0, 0, 200), MARKER_SQUARE, LINE_NONE);
        Titles(p, L"Fixed X range [3, 3]", L"All values 5");
    }});
    pictures.push_back({L"long-cyrillic-titles", [](CAutoPanel& p, Data& d) {
        AddSeries(p, d, {0, 1, 2, 3}, {0, 2, 1, 3}, RGB(200, 0, 0), MARKER_CROSS, LINE_POLYLINE);
        std::wstring x, y;
        for (int i = 0; i < 12; ++i) x += L"Отклик детектора по площади пика ";
        for (int i = 0; i < 12; ++i) y += L"Количество вещества ";
        Titles(p, x.c_str(), y.c_str());  // cut to 255 characters, drawn as far as they fit
    }});
    pictures.push_back({L"scientific-labels", [](CAutoPanel& p, Data& d) {
        AddSeries(p, d, {1e-5f, 3e-5f, 6e-5f, 9e-5f}, {2e7f, 5e7f, 4e7f, 9e7f}, RGB(0, 0, 200), MARKER_CIRCLE,
                  LINE_POLYLINE);
        Titles(p, L"Steps below 0.001", L"Steps of a million and more");
    }});
    return pictures;
}

bool Save(const desktop::Bitmap& picture, const std::wstring& path) {
    if (desktop::SavePng(picture, path)) {
        std::wprintf(L"%ls\n", path.c_str());
        return true;
    }
    std::fwprintf(stderr, L"chart_gallery: cannot write %ls\n", path.c_str());
    return false;
}

// A chart window zoomed into the middle of its data, with both scroll bars, as on the screen.
desktop::Bitmap ZoomedWindow() {
    CWnd frame;
    if (!frame.CreateEx(0, nullptr, L"chart", WS_POPUP | WS_VISIBLE, 20, 20, kWidth, kHeight, nullptr, nullptr))
        return {};
    desktop::Bitmap picture;
    {
        CAutoCtrl chart;
        chart.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &frame, 1);
        Data data;
        std::vector<float> xs = Range(101, 0, 1), ys;
        for (float x : xs) ys.push_back(static_cast<float>(50 + 40 * std::sin(x / 8)));
        AddSeries(chart, data, xs, ys, RGB(200, 0, 0), MARKER_NONE, LINE_POLYLINE);
        Titles(chart, L"Zoomed into 30..60 × 40..70", L"Signal");
        chart.UpdateWindow();
        chart.ZoomTo(30, 40, 60, 70);
        chart.UpdateWindow();
        chart.Invalidate(FALSE);  // the second paint sets the bars with this view's steps
        picture = desktop::CaptureFromScreen(chart.m_hWnd, false);
    }
    frame.DestroyWindow();
    return picture;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: chart_gallery OUTDIR\n");
        return 2;
    }
    std::wstring dir = argv[1];
    if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/') dir += L'\\';
    ::CreateDirectoryW(dir.c_str(), nullptr);
    // The zoomed view is a real window: it waits for its turn on the Wine session's display.
    const desktop::DisplayTurnOnFirstWindow displayTurn("chart_gallery");
    int failures = 0;
    for (const Picture& p : Pictures()) {
        CAutoPanel panel;
        Data data;
        p.setUp(panel, data);
        const desktop::Bitmap picture = desktop::RenderToBitmap(
            kWidth, kHeight, [&panel](HDC dc, const RECT& rc) { panel.Draw(dc, rc); });
        if (!Save(picture, dir + p.name + L".png")) ++failures;
    }
    const desktop::Bitmap zoomed = ZoomedWindow();
    if (zoomed.Empty() || !Save(zoomed, dir + L"zoomed-with-scroll-bars.png")) ++failures;
    return failures ? 1 : 0;
}
