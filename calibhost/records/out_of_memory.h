// Memory running out in the host's own code: std::bad_alloc, or std::length_error from a
// container or string asked to grow past what it can hold.
#pragma once
#include <new>
#include <stdexcept>

namespace calibhost {

// Memory ran out in the host's own code: exit status 2, the message saying what the host was doing.
class OutOfMemoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns what `work` returns; when memory runs out in it, throws what `error` returns (the
// caller's exception, whose message says what ran out of memory), once the exception of the
// allocation is gone and its memory with it.
template <class Work, class Error>
auto CatchOutOfMemory(Work&& work, Error&& error) -> decltype(work()) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw error();
}

}  // namespace calibhost
