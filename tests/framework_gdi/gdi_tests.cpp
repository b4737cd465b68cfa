// Device contexts and GDI objects of the framework: every selection is undone at the end of
// its scope, objects are deleted with their owners, memory pictures copy out in one block;
// rectangles from two points, normalised and intersected; the lock guard.
#include <gtest/gtest.h>

#include <thread>

#include "afx.h"

namespace {

TEST(GdiSelection, IsUndoneWhenTheSelectingObjectGoes) {
    CMemoryDC dc(nullptr, 8, 8);
    ASSERT_TRUE(dc.IsValid());
    const HGDIOBJ originalPen = ::GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ originalBrush = ::GetCurrentObject(dc, OBJ_BRUSH);
    HGDIOBJ pen1 = nullptr;
    {
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        CSelectObject useRed(dc, red);
        pen1 = red.GetSafeHandle();
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen1);
        {
            CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
            CSelectObject useBlue(dc, blue);
            CSelectObject nullBrush = CSelectObject::Stock(dc, NULL_BRUSH);
            EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), ::GetStockObject(NULL_BRUSH));
            EXPECT_EQ(useBlue.Previous(), pen1);
        }
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen1);  // the inner scope's pen is gone
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), originalBrush);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), originalPen);
    EXPECT_EQ(::GetObjectType(pen1), 0u);  // deleted with its owner
}

TEST(GdiSelection, ANullObjectSelectsNothing) {
    CMemoryDC dc(nullptr, 4, 4);
    const HGDIOBJ before = ::GetCurrentObject(dc, OBJ_FONT);
    {
        CFont font;  // never created
        CSelectObject useFont(dc, font);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), before);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), before);
}

TEST(MemoryDC, DrawsOffScreenAndCopiesInOneBlock) {
    CMemoryDC target(nullptr, 20, 10);
    target.FillSolidRect(CRect(0, 0, 20, 10), RGB(255, 255, 255));
    {
        CMemoryDC picture(target, 6, 4);
        ASSERT_TRUE(picture.IsValid());
        picture.FillSolidRect(CRect(0, 0, 6, 4), RGB(0, 128, 0));
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        CSelectObject usePen(picture, pen);
        picture.MoveTo(0, 1);
        picture.LineTo(6, 1);
        EXPECT_EQ(target.GetPixel(5, 5), RGB(255, 255, 255));  // nothing yet on the target
        picture.CopyTo(target, 3, 5);
    }
    EXPECT_EQ(target.GetPixel(3, 5), RGB(0, 128, 0));
    EXPECT_EQ(target.GetPixel(4, 6), RGB(255, 0, 0));
    EXPECT_EQ(target.GetPixel(8, 8), RGB(0, 128, 0));
    EXPECT_EQ(target.GetPixel(9, 8), RGB(255, 255, 255));
    EXPECT_EQ(target.GetPixel(2, 5), RGB(255, 255, 255));
}

TEST(Rect, FromTwoPointsNormalisedAndIntersected) {
    CRect rc(CPoint(30, 40), CPoint(10, 5));
    EXPECT_EQ(rc, CRect(30, 40, 10, 5));
    rc.NormalizeRect();
    EXPECT_EQ(rc, CRect(10, 5, 30, 40));
    CRect common;
    EXPECT_TRUE(common.IntersectRect(rc, CRect(20, 0, 50, 10)));
    EXPECT_EQ(common, CRect(20, 5, 30, 10));
    EXPECT_FALSE(common.IntersectRect(rc, CRect(31, 0, 50, 10)));
    EXPECT_EQ(common, CRect(0, 0, 0, 0));
}

TEST(CriticalSection, TheGuardHoldsTheLockForItsScope) {
    CCriticalSection section;
    EXPECT_EQ(section.m_sect.SpinCount & 0xFFFFFF, 0u);
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            CSingleLock lock(&section);
            ++counter;
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(counter, 40000);
    CSingleLock lock(&section, FALSE);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.Unlock());  // a second unlock does nothing
}

// Whether a thread other than this one finds the section taken.
bool TakenForOthers(CCriticalSection& section) {
    bool bTaken = false;
    std::thread other([&] {
        bTaken = !::TryEnterCriticalSection(section);
        if (!bTaken) ::LeaveCriticalSection(section);
    });
    other.join();
    return bTaken;
}

// A guard enters the section at most once, however often it is locked: one unlock leaves
// the section free for others, and so does the guard's end.
TEST(CriticalSection, LockingAHeldGuardAgainDoesNotEnterTwice) {
    struct Case {
        BOOL bInitialLock;
        const char* pszSteps;  // L: Lock, which must succeed; U: Unlock
        bool bHeldAfter;
    } cases[] = {
        {TRUE, "L", true},    {TRUE, "LU", false},  {FALSE, "LL", true},  {FALSE, "LLU", false},
        {TRUE, "LLLU", false}, {TRUE, "ULU", false}, {TRUE, "ULL", true},  {FALSE, "", false},
    };
    for (const Case& c : cases) {
        CCriticalSection section;
        {
            CSingleLock lock(&section, c.bInitialLock);
            for (const char* p = c.pszSteps; *p; ++p)
                if (*p == 'L') {
                    EXPECT_TRUE(lock.Lock()) << c.pszSteps;
                } else {
                    lock.Unlock();
                }
            EXPECT_EQ(lock.IsLocked() != FALSE, c.bHeldAfter) << c.pszSteps;
            EXPECT_EQ(TakenForOthers(section), c.bHeldAfter) << c.bInitialLock << " then " << c.pszSteps;
        }
        EXPECT_FALSE(TakenForOthers(section)) << c.bInitialLock << " then " << c.pszSteps << ", guard gone";
    }
}

}  // namespace
