// pow as the C runtime DLL (msvcrt) computes it. The mingw-w64 static library carries its
// own pow, which would otherwise win at link time and may round differently; calling
// through the DLL's import also keeps the compiler from folding pow(x, 2.0) into x * x.
#pragma once

double CrtPow(double x, double y) noexcept;
