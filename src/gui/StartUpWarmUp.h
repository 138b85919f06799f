#pragma once

#include <memory>

class QThread;

// Work the window's start-up needs but need not wait for, done on a second
// thread while the program opens its database: fontconfig's configuration
// and the list of installed fonts, which the first text the window measures
// would otherwise read. They land in the process-wide font database, which
// is safe to use from any thread; a thread that needs it before the warm-up
// is done waits for it, so nothing is read twice. Font engines and laid-out
// text belong to the thread that makes them, so nothing else is made here.
class StartUpWarmUp
{
public:
    StartUpWarmUp();
    // Waits for the work to end.
    ~StartUpWarmUp();

    StartUpWarmUp(const StartUpWarmUp &) = delete;
    StartUpWarmUp &operator=(const StartUpWarmUp &) = delete;

private:
    std::unique_ptr<QThread> m_thread;
};
