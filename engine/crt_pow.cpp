#include "crt_pow.h"

// The import address table entry of msvcrt's pow.
extern "C" double(__cdecl* _imp__pow)(double, double);

double CrtPow(double x, double y) noexcept { return _imp__pow(x, y); }
