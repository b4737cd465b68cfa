// Counts the blocks the test program's operator new hands out and its operator delete takes
// back, for tests that check that memory is released (and not twice). A program that uses it
// links the library allocation_count, which replaces the global operator new and delete of
// that program (the code compiled into it: its static libraries, not other DLLs); the blocks
// still come from the C runtime's malloc, as those of the C++ runtime do.
#pragma once

namespace testsupport {

// The blocks allocated minus the blocks released since the object was made.
class LiveBlocks {
public:
    LiveBlocks();
    long Change() const;

private:
    long m_start;
};

// While the object lives, the nth allocation from its making fails with std::bad_alloc (the
// others are served), as a host short of memory answers; with `andEveryLater`, every one after
// it fails too, as a host whose memory has run out for good.
class FailingAllocation {
public:
    explicit FailingAllocation(long nth, bool andEveryLater = false);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    // Whether the allocation failed.
    bool Failed() const;
};

}  // namespace testsupport
