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
