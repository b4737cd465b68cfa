// The axis titles of the report's pictures are in the report's language: the ink of each title
// is that of its text drawn by the test in the title font, on both charts of both languages.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AutoPanel.h"
#include "bitmap_capture.h"
#include "host_process.h"
#include "png_file.h"
#include "report_charts.h"

namespace {

// Pixels of the titles' blue, also where the text's edges blend with the white around it.
bool Blue(COLORREF c) { return GetBValue(c) > 150 && GetBValue(c) - std::max(GetRValue(c), GetGValue(c)) > 90; }

// The blue pixels of a part of a picture, cut to their bounding box.
struct Ink {
    int width = 0, height = 0;
    std::vector<bool> set;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && set[y * width + x]; }
};

Ink InkOf(const desktop::Bitmap& picture, const RECT& part) {
    RECT box{part.right, part.bottom, part.left - 1, part.top - 1};
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            if (Blue(picture.At(x, y))) {
                box.left = std::min(box.left, static_cast<LONG>(x));
                box.top = std::min(box.top, static_cast<LONG>(y));
                box.right = std::max(box.right, static_cast<LONG>(x));
                box.bottom = std::max(box.bottom, static_cast<LONG>(y));
            }
    Ink ink;
    if (box.right < box.left) return ink;
    ink.width = box.right - box.left + 1;
    ink.height = box.bottom - box.top + 1;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) ink.set.push_back(Blue(picture.At(x, y)));
    return ink;
}

// The text in the chart's title font at the pictures' 30 pixels, blue on white, across or
// (upwards) as the Y title is drawn.
Ink TextInk(const std::wstring& text, bool upwards) {
    LOGFONTW font = CAutoPanel().m_lfTitle;
    font.lfHeight = 30;
    font.lfEscapement = font.lfOrientation = upwards ? 900 : 0;
    const desktop::Bitmap picture = desktop::RenderToBitmap(600, 600, [&](HDC dc, const RECT& rect) {
        ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        HFONT hFont = ::CreateFontIndirectW(&font);
        HGDIOBJ old = ::SelectObject(dc, hFont);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, RGB(0, 0, 255));
        ::TextOutW(dc, upwards ? 100 : 20, upwards ? 560 : 100, text.c_str(), static_cast<int>(text.size()));
        ::SelectObject(dc, old);
        ::DeleteObject(hFont);
    });
    return InkOf(picture, RECT{0, 0, 600, 600});
}

// The share of the pixels set in either that both set, the two laid on each other at their
// boxes' top left corners.
double Overlap(const Ink& a, const Ink& b) {
    int both = 0, either = 0;
    for (int y = 0; y < std::max(a.height, b.height); ++y)
        for (int x = 0; x < std::max(a.width, b.width); ++x) {
            both += a.At(x, y) && b.At(x, y);
            either += a.At(x, y) || b.At(x, y);
        }
    return either ? static_cast<double>(both) / either : 0.0;
}

desktop::Bitmap Decode(const std::vector<std::uint8_t>& png) {
    hosttest::TempFolder folder;
    folder.Write("chart.png", std::string(png.begin(), png.end()));
    const std::string path = folder.Path("chart.png");  // plain ASCII
    return desktop::LoadPng(std::wstring(path.begin(), path.end()));
}

TEST(ReportChartTitles, InTheLanguageOfTheReport) {
    const wchar_t* const titles[][3] = {{L"Площадь пика", L"Количество", L"Отклонение, %"},
                                        {L"Peak area", L"Amount", L"Deviation, %"}};
    calibhost::ComponentFigures figures;  // no levels: the only blue is the titles'
    for (int english = 0; english < 2; ++english) {
        const calibhost::ComponentPictures pictures =
            calibhost::DrawPictures(figures, calibhost::ReportLimits(), calibhost::ReportUnits(),
                                    english ? calibhost::Language::kEnglish : calibhost::Language::kRussian);
        for (int residual = 0; residual < 2; ++residual) {
            const desktop::Bitmap picture = Decode(residual ? pictures.residuals : pictures.calibration);
            ASSERT_FALSE(picture.Empty());
            const int w = picture.Width(), h = picture.Height();
            const Ink x = InkOf(picture, RECT{0, h * 7 / 8, w, h}), y = InkOf(picture, RECT{0, 0, w / 8, h * 7 / 8});
            for (int other = 0; other < 2; ++other) {
                SCOPED_TRACE(testing::Message() << (english ? "English" : "Russian") << (residual ? " residual" : " calibration")
                                                << " chart, against the " << (other ? "English" : "Russian") << " titles");
                const double overX = Overlap(x, TextInk(titles[other][0], false));
                const double overY = Overlap(y, TextInk(titles[other][residual ? 2 : 1], true));
                if (other == english) {
                    EXPECT_GT(overX, 0.95);
                    EXPECT_GT(overY, 0.95);
                } else {
                    EXPECT_LT(overX, 0.5);
                    EXPECT_LT(overY, 0.5);
                }
            }
        }
    }
}

}  // namespace
