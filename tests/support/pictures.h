// The product's pictures of windows and PNG files, under the test support's names.
#pragma once
#include <algorithm>

#include "bitmap_capture.h"
#include "png_file.h"

namespace testsupport {
using desktop::Bitmap;
using desktop::CaptureFromScreen;
using desktop::CaptureScreenRect;
using desktop::LoadPng;
using desktop::PrintToBitmap;
using desktop::RenderToBitmap;
using desktop::SavePng;
using desktop::SaveScreenshot;

// The most pixels of one colour along one pixel row: a horizontal line's length.
inline int LongestRow(const Bitmap& picture, COLORREF colour) {
    int longest = 0;
    for (int y = 0; y < picture.Height(); ++y)
        longest = std::max(longest, picture.Count(colour, RECT{0, y, picture.Width(), y + 1}));
    return longest;
}
}  // namespace testsupport
