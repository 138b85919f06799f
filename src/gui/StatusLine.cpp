/*
 * Makes one-line status labels and builds the translated sentences shown in them. The text
 * functions return strings and touch no label; a caller such as RatesPage places its label once
 * and sets the text itself.
 */
#include "StatusLine.h"

#include "base/SerbianText.h"
#include "UiFonts.h"

#include <QCoreApplication>
#include <QLabel>

namespace StatusLine {

QLabel *place(QWidget *parent, const char *objectName, int left, int top, int width)
{
    auto *line = new QLabel(parent);
    line->setObjectName(QString::fromLatin1(objectName));
    line->setFont(arialFont(13));
    // One text line plus 4 pixels, measured after setFont; RatesPage::showDatabaseOpen goes back
    // to this same height.
    line->setGeometry(left, top, width, line->fontMetrics().height() + 4);
    // Markup characters in a cause are shown as typed, not as formatting.
    line->setTextFormat(Qt::PlainText);
    return line;
}

QString ratesFetched(int count, const QString &day)
{
    // The noun's three forms are words of their own: the sentence has one
    // place for whichever the count takes.
    return QCoreApplication::translate("StatusLine", "Preuzeto %1 %2 za %3")
        .arg(count)
        .arg(SerbianText::countForm(count, QCoreApplication::translate("StatusLine", "kurs"),
                                    QCoreApplication::translate("StatusLine", "kursa"),
                                    QCoreApplication::translate("StatusLine", "kurseva")),
             day);
}

QString newsFetched(int count)
{
    return QCoreApplication::translate("StatusLine", "Novih vesti: %1").arg(count);
}

QString directorySearched(int stored, int alreadyStored)
{
    // Each arg() fills the lowest marker left, so stored must come first: 3 and 5 give "Sačuvano
    // novih unosa: 3, već sačuvanih: 5."
    return QCoreApplication::translate("StatusLine", "Sačuvano novih unosa: %1, već sačuvanih: %2.")
        .arg(stored)
        .arg(alreadyStored);
}

QString directoryShown(qint64 rows)
{
    return QCoreApplication::translate("StatusLine", "U tabeli: %1.").arg(rows);
}

QString databaseClosed(const QString &cause)
{
    return QCoreApplication::translate("StatusLine", "Baza nije otvorena: %1").arg(cause);
}

} // namespace StatusLine
