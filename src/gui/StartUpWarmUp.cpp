#include "StartUpWarmUp.h"

#include "UiFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QThread>

StartUpWarmUp::StartUpWarmUp()
{
    m_thread = QThread::create([] {
        QFontDatabase::families();
        // The stand-ins are found once per script and kept for every thread.
        QFontMetrics(arialFont(13)).horizontalAdvance(QStringLiteral("Kurs Курс"));
    });
    m_thread->start();
}

StartUpWarmUp::~StartUpWarmUp()
{
    m_thread->wait();
    delete m_thread;
}
