#pragma once
// The message of the error an action raises, for tests that check its wording.
#include <functional>
#include <string>

namespace dw::test {

// Only an E is caught: any other exception goes on and fails the test.
template <class E>
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace dw::test
