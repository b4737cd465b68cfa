// Pictures: a window that paints in WM_PAINT, read back from the screen, written as PNG and
// read again; a control drawn through WM_PRINT.
#include <gtest/gtest.h>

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
}

}  // namespace
