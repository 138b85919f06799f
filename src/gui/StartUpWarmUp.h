#pragma once

class QThread;

// Work the window's start-up needs but need not wait for, done on a second
// thread while the program opens its database: fontconfig's configuration
// and the list of installed fonts, which the first text the window measures
// would otherwise read, and the stand-ins for the window's font where Arial
// is missing. Both land in process-wide caches that the window's thread then
// finds filled. The font database is safe to use from any thread; a thread
// that needs it before the warm-up is done waits for it, so nothing is read
// twice.
class StartUpWarmUp
{
public:
    StartUpWarmUp();
    // Waits for the work to end.
    ~StartUpWarmUp();

    StartUpWarmUp(const StartUpWarmUp &) = delete;
    StartUpWarmUp &operator=(const StartUpWarmUp &) = delete;

private:
    QThread *m_thread = nullptr;
};
