/*
 * Lists font families on a thread that the destructor joins before deleting it.
 */
#include "StartUpWarmUp.h"

#include <QFontDatabase>
#include <QThread>

StartUpWarmUp::StartUpWarmUp()
{
    m_thread.reset(QThread::create([] { QFontDatabase::families(); }));
    m_thread->start();
}

StartUpWarmUp::~StartUpWarmUp()
{
    m_thread->wait();
}
