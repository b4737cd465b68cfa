// Replaces, while it lives, the address that a module's import table holds for one function
// of a DLL: a test then sees the calls that code linked into the test program makes to the
// system (a beep, say), which leave no other trace it could check.
#pragma once
#include <windows.h>

namespace testsupport {

class ImportHook {
public:
    // The import of `function` from `dll` (names compared without regard to case for the DLL)
    // by `module` (the test program without one) now calls `replacement`.
    ImportHook(const char* dll, const char* function, const void* replacement, HMODULE module = nullptr);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    // Whether the module imports the function and the replacement is in place.
    bool Installed() const { return m_slot != nullptr; }

private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

}  // namespace testsupport
