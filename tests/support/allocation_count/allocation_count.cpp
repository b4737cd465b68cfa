#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_live{0};
std::atomic<long> g_untilFailure{0};  // the allocation that fails, counted down; 0 none
std::atomic<bool> g_failed{false};
std::atomic<bool> g_failingForGood{false};  // every allocation after the nth fails too

void* Allocate(std::size_t size) {
    if (g_failed && g_failingForGood) throw std::bad_alloc();
    if (g_untilFailure > 0 && --g_untilFailure == 0) {
        g_failed = true;
        throw std::bad_alloc();
    }
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    ++g_live;
    return p;
}

void Release(void* p) noexcept {
    if (!p) return;
    --g_live;
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace testsupport {

LiveBlocks::LiveBlocks() : m_start(g_live.load()) {}

FailingAllocation::FailingAllocation(long nth, bool andEveryLater) {
    g_failed = false;
    g_failingForGood = andEveryLater;
    g_untilFailure = nth;
}
FailingAllocation::~FailingAllocation() {
    g_untilFailure = 0;
    g_failingForGood = false;
}
bool FailingAllocation::Failed() const { return g_failed; }
long LiveBlocks::Change() const { return g_live.load() - m_start; }

}  // namespace testsupport
