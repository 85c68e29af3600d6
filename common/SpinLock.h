// A lock that does nothing: everything runs on the main thread, so there is nothing to guard.
#pragma once

class SpinLock {
public:
    /// Does nothing; lockTaken is left as it is.
    void Enter(bool lockTaken) { (void)lockTaken; }
    /// Does nothing.
    void Exit() {}
};
