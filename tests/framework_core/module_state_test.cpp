// Module state switching and the temporary window objects.
#include <gtest/gtest.h>

#include <stdexcept>

#include "afx.h"

TEST(ModuleState, SwitchIsUndoneOnEveryWayOut) {
    AFX_MODULE_STATE* const original = AfxGetModuleState();
    AFX_MODULE_STATE other;
    {
        AFX_MANAGE_STATE(&other);
        EXPECT_EQ(AfxGetModuleState(), &other);
        {
            AFX_MODULE_STATE inner;
            AFX_MANAGE_STATE(&inner);
            EXPECT_EQ(AfxGetModuleState(), &inner);
        }
        EXPECT_EQ(AfxGetModuleState(), &other);
    }
    EXPECT_EQ(AfxGetModuleState(), original);
    try {
        AFX_MANAGE_STATE(&other);
        throw std::invalid_argument("Invalid channel id");
    } catch (const std::invalid_argument&) {
        EXPECT_EQ(AfxGetModuleState(), original);
    }
}

TEST(ModuleState, AnApplicationObjectJoinsTheModuleThatInitialisesNext) {
    class TestApp : public CWinApp {
    public:
        BOOL InitInstance() override { return ++m_nInits > 0; }
        int m_nInits = 0;
    };
    AFX_MODULE_STATE moduleState;
    TestApp app;
    {
        AFX_MANAGE_STATE(&moduleState);
        ASSERT_TRUE(AfxWinInit(::GetModuleHandleW(nullptr), nullptr, nullptr, 0));
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleW(nullptr));
        EXPECT_TRUE(AfxGetApp()->InitInstance());
    }
    EXPECT_NE(AfxGetApp(), &app) << "the program's own state is untouched";
    EXPECT_EQ(app.m_nInits, 1);
    EXPECT_FALSE(AfxWinInit(nullptr, nullptr, nullptr, 0));
}

TEST(WindowObjects, FromHandleGivesThePermanentObjectOrOneTemporaryWrapper) {
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    CWnd* temporary = CWnd::FromHandle(window);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, window);
    EXPECT_EQ(CWnd::FromHandle(window), temporary) << "one wrapper per window";
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    CWnd::DeleteTempMap();
    {
        CWnd attached;
        ASSERT_TRUE(attached.Attach(window));
        EXPECT_EQ(CWnd::FromHandle(window), &attached);
        EXPECT_EQ(CWnd::FromHandlePermanent(window), &attached);
        EXPECT_EQ(attached.Detach(), window);
        EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    }
    ::DestroyWindow(window);
}

namespace {
// Makes the typed lookup that thin wrappers use reachable from a test.
struct TypedLookup : CWnd {
    using CWnd::FromHandleAs;
};
}  // namespace

// A wrapper of another type for the same window is one more wrapper: the ones handed out
// before stay valid until the temporary objects are deleted.
TEST(WindowObjects, TypedWrappersLeaveEarlierWrappersValid) {
    HWND window = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    CWnd* plain = CWnd::FromHandle(window);
    CEdit* edit = TypedLookup::FromHandleAs<CEdit>(window);
    CHeaderCtrl* header = TypedLookup::FromHandleAs<CHeaderCtrl>(window);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(header, nullptr);
    EXPECT_NE(static_cast<CWnd*>(edit), plain);
    EXPECT_NE(static_cast<CWnd*>(header), plain);
    EXPECT_NE(static_cast<CWnd*>(header), static_cast<CWnd*>(edit));
    EXPECT_EQ(plain->GetRuntimeClass(), RUNTIME_CLASS(CWnd));
    EXPECT_EQ(edit->GetRuntimeClass(), RUNTIME_CLASS(CEdit));
    for (CWnd* wrapper : {plain, static_cast<CWnd*>(edit), static_cast<CWnd*>(header)}) {
        EXPECT_EQ(wrapper->m_hWnd, window);
        EXPECT_EQ(wrapper->GetStyle() & WS_POPUP, DWORD(WS_POPUP));
    }
    EXPECT_EQ(CWnd::FromHandle(window), plain);
    EXPECT_EQ(TypedLookup::FromHandleAs<CEdit>(window), edit);
    EXPECT_EQ(TypedLookup::FromHandleAs<CHeaderCtrl>(window), header);
    CWnd::DeleteTempMap();
    ::DestroyWindow(window);
}
