// Export macro of the framework DLL, and the Windows headers every framework user needs.
#pragma once
#include <windows.h>
#include <tchar.h>

#ifdef FRAMEWORK_BUILD
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif
