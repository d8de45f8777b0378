#pragma once
#include <optional>

struct LockKeyState {
    bool capsLock = false;
    bool numLock = false;
    bool operator==(const LockKeyState &) const = default;
};

// The keyboard's Caps Lock and Num Lock state as the platform reports it, or
// nothing where the platform cannot tell (then the caller follows the lock
// keys as they are pressed).
std::optional<LockKeyState> QueryLockKeys();
