// Pictures: a window that paints in WM_PAINT, read back from the screen, written as PNG and
// read again; a control drawn through WM_PRINT.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "test_support.h"

using namespace testsupport;

namespace {

const COLORREF kRed = RGB(220, 20, 30);

// Paints a red square at (20,20)-(60,60) on a white client area.
bool PaintSquare(HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT square{20, 20, 60, 60};
    FillRect(dc, &square, red);
    DeleteObject(red);
    EndPaint(hwnd, &ps);
    *result = 0;
    return true;
}

TEST(Pictures, ScreenCaptureOfAWindowThatPaintsInWmPaint) {
    TestWindow window(200, 100);
    window.SetHandler(PaintSquare);
    const Bitmap picture = CaptureFromScreen(window.Hwnd());
    ASSERT_EQ(picture.Width(), 200);
    ASSERT_EQ(picture.Height(), 100);
    EXPECT_EQ(picture.At(20, 20), kRed);
    EXPECT_EQ(picture.At(59, 59), kRed);
    EXPECT_EQ(picture.At(60, 60), RGB(255, 255, 255));
    EXPECT_EQ(picture.Count(kRed), 40 * 40);
    EXPECT_EQ(picture.At(200, 0), CLR_INVALID);
}

// Every pixel of a 37 x 23 picture has a colour of its own: counted over an area, a pixel's
// colour is found once when the pixel lies inside the area (right and bottom excluded, the
// area clipped to the picture) and never when it lies outside.
TEST(Pictures, ACountOverAnAreaCountsThePixelsInsideItAndNoneOutside) {
    constexpr int kWidth = 37, kHeight = 23;
    Bitmap picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture.Data()[y * kWidth + x] = 0x400000u | static_cast<unsigned>(x) << 8 | static_cast<unsigned>(y);
    const RECT areas[] = {
        {0, 0, kWidth, kHeight},            // the whole picture
        {5, 3, 6, 4},                       // one pixel
        {10, 4, 20, 9},                     // inside, wider than high
        {-5, -7, 4, 3},                     // over the top left corner
        {30, 18, kWidth + 13, kHeight + 17},  // over the bottom right corner
        {0, 0, 0, 0},                       // empty
        {12, 9, 12, 15},                    // no width
        {20, 10, 10, 5},                    // right of its own right edge, below its bottom
        {kWidth, 0, kWidth + 5, kHeight},   // just right of the picture
        {0, kHeight, kWidth, kHeight + 3},  // just below it
        {-3, 0, 0, kHeight},                // just left of it
    };
    for (const RECT& a : areas) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool in = x >= a.left && x < a.right && y >= a.top && y < a.bottom;
                ASSERT_EQ(picture.Count(picture.At(x, y), a), in ? 1 : 0)
                    << "pixel (" << x << ", " << y << ") in area (" << a.left << ", " << a.top << ", " << a.right
                    << ", " << a.bottom << ")";
            }
        EXPECT_EQ(picture.Count(CLR_INVALID, a), 0) << "area (" << a.left << ", " << a.top << ")";
    }
}

TEST(Pictures, PngRoundTrip) {
    TestWindow window(200, 100);
    window.SetHandler(PaintSquare);
    const wchar_t path[] = L"support_selftest_square.png";
    ASSERT_TRUE(SaveScreenshot(window.Hwnd(), path, true));
    const Bitmap loaded = LoadPng(path);
    ASSERT_EQ(loaded.Width(), 200);
    ASSERT_EQ(loaded.Height(), 100);
    EXPECT_EQ(loaded.At(30, 30), kRed);
    EXPECT_EQ(loaded.At(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(loaded.Count(kRed), 40 * 40);
}

TEST(Pictures, PrintToBitmapDrawsAControl) {
    TestWindow window(200, 100);
    const HWND box = window.CreateChild(L"Static", 5, {10, 10, 110, 60}, SS_BLACKRECT);
    const Bitmap printed = PrintToBitmap(box);
    const Bitmap onScreen = CaptureFromScreen(box);
    ASSERT_EQ(printed.Width(), 100);
    ASSERT_EQ(printed.Height(), 50);
    EXPECT_EQ(printed.At(50, 25), onScreen.At(50, 25));
    EXPECT_NE(printed.At(50, 25), RGB(255, 255, 255));
}

TEST(Pictures, SavingAnEmptyPictureFails) {
    EXPECT_FALSE(SavePng(Bitmap(), L"support_selftest_empty.png"));
    EXPECT_TRUE(desktop::EncodePng(Bitmap()).empty());
}

// The PNG made in memory is the file's PNG byte for byte, and it reads back to the pixels.
TEST(Pictures, PngInMemoryIsTheFilesPng) {
    Bitmap picture(37, 11);  // an odd width: rows of the PNG are not a multiple of four bytes
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Data()[y * picture.Width() + x] = std::uint32_t(x * 7) << 16 | std::uint32_t(y * 23) << 8 | 0x5A;
    const std::vector<std::uint8_t> bytes = desktop::EncodePng(picture);
    const wchar_t path[] = L"support_selftest_memory.png";
    ASSERT_TRUE(SavePng(picture, path));
    std::vector<std::uint8_t> file;
    if (FILE* f = _wfopen(path, L"rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) file.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes, file);
    const Bitmap loaded = LoadPng(path);
    ASSERT_EQ(loaded.Width(), 37);
    ASSERT_EQ(loaded.Height(), 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 37; ++x) ASSERT_EQ(loaded.At(x, y), RGB(x * 7, y * 23, 0x5A)) << x << "," << y;
}

}  // namespace

// A picture whose memory canvas cannot be made (the process has used up its GDI objects) is
// no picture at all, not an all-black one that a report would embed.
TEST(Pictures, APictureWhoseCanvasCannotBeMadeIsEmpty) {
    TestWindow window(200, 100);
    const HWND box = window.CreateChild(L"Static", 5, {10, 10, 110, 60}, SS_BLACKRECT);
    std::vector<HGDIOBJ> held;
    for (int i = 0; i < 100000; ++i) {
        const HGDIOBJ pen = CreatePen(PS_SOLID, 1, RGB(i & 255, 0, 0));
        if (!pen) break;
        held.push_back(pen);
    }
    const bool exhausted = held.size() < 100000;
    bool painted = false;
    const Bitmap drawn = RenderToBitmap(40, 30, [&](HDC, const RECT&) { painted = true; });
    const Bitmap copied = desktop::CaptureScreenRect(RECT{0, 0, 40, 30});
    const Bitmap printed = PrintToBitmap(box);
    for (HGDIOBJ pen : held) DeleteObject(pen);
    ASSERT_TRUE(exhausted) << held.size() << " pens made";
    EXPECT_TRUE(drawn.Empty()) << drawn.Width() << " x " << drawn.Height();
    EXPECT_FALSE(painted) << "nothing to paint into";
    EXPECT_TRUE(copied.Empty());
    EXPECT_TRUE(printed.Empty());
    EXPECT_FALSE(RenderToBitmap(40, 30, [](HDC, const RECT&) {}).Empty()) << "with the objects released, again";
}
