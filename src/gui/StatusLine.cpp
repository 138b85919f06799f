#include "StatusLine.h"

#include "SerbianText.h"
#include "UiFonts.h"

#include <QLabel>

namespace StatusLine {

QLabel *place(QWidget *parent, const char *objectName, int left, int top, int width)
{
    auto *line = new QLabel(parent);
    line->setObjectName(QString::fromLatin1(objectName));
    line->setFont(arialFont(13));
    line->setGeometry(left, top, width, line->fontMetrics().height() + 4);
    line->setTextFormat(Qt::PlainText);
    return line;
}

QString ratesFetched(int count, const QString &day)
{
    return QStringLiteral("Preuzeto %1 %2 za %3")
        .arg(count)
        .arg(SerbianText::countForm(count, QStringLiteral("kurs"), QStringLiteral("kursa"), QStringLiteral("kurseva")),
             day);
}

QString newsFetched(int count)
{
    return QStringLiteral("Novih vesti: %1").arg(count);
}

QString directorySearched(int stored, int alreadyStored)
{
    return QStringLiteral("Sačuvano novih unosa: %1, pronađeno lokalno: %2").arg(stored).arg(alreadyStored);
}

} // namespace StatusLine
