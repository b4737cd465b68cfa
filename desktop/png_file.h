// PNG files through the Windows Imaging Component, and screenshots of windows.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bitmap_capture.h"

namespace desktop {

// Writes the picture as a 24-bit PNG; false (with nothing left half-written) on failure.
bool SavePng(const Bitmap& bitmap, const std::wstring& path);
// The same PNG as bytes in memory (for embedding); empty on failure.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);
// Reads a PNG back as 32-bit pixels; an empty picture on failure.
Bitmap LoadPng(const std::wstring& path);
// Copies the window's rectangle (client area or whole window) from the screen device
// context and writes it as a PNG; a relative path is taken from the working folder.
bool SaveScreenshot(HWND hwnd, const std::wstring& path, bool clientOnly = false);

}  // namespace desktop
