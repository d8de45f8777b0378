#pragma once
#include <utility>

// A function or an object pointer with a production default that tests may
// replace: the way dialogs, messages, the clock and processes are answered
// without a window or a side effect.
template <typename Fn> class Seam {
public:
    explicit Seam(Fn real) : real_(std::move(real)), current_(real_) {}

    // Installs `fn` (an empty one restores the default); returns the previous one.
    Fn Replace(Fn fn)
    {
        Fn old = current_;
        current_ = fn ? std::move(fn) : real_;
        return old;
    }
    const Fn &operator*() const { return current_; }

private:
    Fn real_;
    Fn current_;
};
