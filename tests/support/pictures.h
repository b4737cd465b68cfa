// The product's pictures of windows and PNG files, under the test support's names.
#pragma once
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
}  // namespace testsupport
