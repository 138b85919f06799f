/*
 * Builds the rate list and the rate history as QTextDocuments from HTML, paints them page by page,
 * and saves the bytes. Content values come in as plain text and are escaped where the HTML is put
 * together. A document from rateList() or rateHistory() goes to print() with a device, or to
 * pdf(), which calls print() on an A4 writer in memory; writeFile() then stores the result.
 * print() changes the document it is given, because it sets the page size on it.
 */
#include "print/PrintedDocuments.h"

#include "base/KursError.h"
#include "base/NumberFormat.h"
#include "print/ChartTextObject.h"
#include "rates/MiddleRate.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QString column(const char *title)
{
    // The grid's own column titles, translated as the grid translates them.
    return QCoreApplication::translate("Column", title);
}

QString date(const QDate &day)
{
    return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy.")) : QString();
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The shared look: Arial (Liberation Sans on Linux) for every text.
std::unique_ptr<QTextDocument> newDocument(const QString &title)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    document->setMetaInformation(QTextDocument::DocumentTitle, title);
    // Qt applies the default style sheet only to HTML parsed after this call, so it is set here,
    // before a caller adds content.
    document->setDefaultStyleSheet(QStringLiteral("h1 { font-size: 16pt; }"
                                                  "th { background-color: #e8e8e8; }"
                                                  "p.note { font-size: 9pt; }"));
    return document;
}

QString cell(const QString &text, bool number)
{
    return (number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) + escaped(text)
        + QStringLiteral("</td>");
}

QString headerRow(const QStringList &titles)
{
    QString html = QStringLiteral("<thead><tr>");
    for (const QString &title : titles)
        html += QStringLiteral("<th>") + escaped(title) + QStringLiteral("</th>");
    return html + QStringLiteral("</tr></thead>");
}

const char *const TableStart = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
                               "style=\"border-collapse: collapse; border-color: #808080;\">";

QString footnote()
{
    return QStringLiteral("<p class=\"note\">")
        + escaped(QCoreApplication::translate("PrintedDocuments", "* Srednji kurs nije u kursnoj listi; %1.")
                      .arg(MiddleRate::computedHint()))
        + QStringLiteral("</p>");
}

QString printedLine(const QDateTime &at)
{
    return QStringLiteral("<p class=\"note\">")
        + escaped(QCoreApplication::translate("PrintedDocuments", "Odštampano %1 u %2.")
                      .arg(date(at.date()), at.time().toString(QStringLiteral("HH:mm"))))
        + QStringLiteral("</p>");
}

QString rateText(const std::optional<double> &value)
{
    return value ? NumberFormat::toGridText(*value) : QString();
}

QString historyRate(double value)
{
    // Four decimals in each row and a point whatever the locale, so the column lines up: 86.5
    // gives 86.5000.
    return QString::number(value, 'f', 4);
}

// Layout units are the screen's pixels, as on the window; a page is scaled
// from them to the device's resolution.
qreal layoutDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // print() divides by this value, so a missing screen gives 96 and not zero.
    return screen ? qreal(qRound(screen->logicalDotsPerInchY())) : 96.0;
}

} // namespace

namespace PrintedDocuments {

std::unique_ptr<QTextDocument> rateList(const RateListContent &content)
{
    const QString title
        = QCoreApplication::translate("PrintedDocuments", "Kursna lista NBS za %1").arg(date(content.day));
    auto document = newDocument(title);
    QString html = QStringLiteral("<h1>") + escaped(title) + QStringLiteral("</h1>");
    if (!content.incompleteNote.isEmpty())
        html += QStringLiteral("<p><b>") + escaped(content.incompleteNote) + QStringLiteral("</b></p>");
    html += QLatin1String(TableStart);
    html += headerRow({column("Valuta"), column("Naziv zemlje"), column("Oznaka"), column("Važi za"), column("Kupovni"),
        column("Srednji"), column("Prodajni")});
    bool anyComputed = false;
    for (const RateRow &row : content.rows) {
        const std::optional<MiddleRate::Shown> middle = RateLookup::shownMiddle(row);
        const bool computed = middle && middle->computed;
        anyComputed = anyComputed || computed;
        // A computed middle rate carries the asterisk; otherwise the row's own value is shown, and
        // a row with none gets an empty cell.
        const QString middleText
            = computed ? NumberFormat::toGridText(middle->value) + QStringLiteral(" *") : rateText(row.srednji);
        html += QStringLiteral("<tr>") + cell(RateLookup::wholeText(row.valuta), true) + cell(row.country, false)
            + cell(row.code, false) + cell(row.unit ? NumberFormat::toGridText(double(*row.unit)) : QString(), true)
            + cell(rateText(row.kupovni), true) + cell(middleText, true) + cell(rateText(row.prodajni), true)
            + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (anyComputed)
        html += footnote();
    html += printedLine(content.printedAt);
    document->setHtml(html);
    return document;
}

std::unique_ptr<QTextDocument> rateHistory(const RateHistoryContent &content)
{
    const QString title = QCoreApplication::translate("PrintedDocuments", "Istorija kursa: %1").arg(content.currency);
    auto document = newDocument(title);
    ChartTextObject::install(*document, content);

    // A bound that is not set is taken from the points: the first day for the start, the last for
    // the end, which needs them in order of date. Without points the invalid bound stays and
    // prints as nothing.
    const QDate from
        = content.from.isValid() || content.points.isEmpty() ? content.from : content.points.constFirst().datum;
    const QDate to = content.to.isValid() || content.points.isEmpty() ? content.to : content.points.constLast().datum;
    QTextCursor cursor(document.get());
    cursor.insertHtml(QStringLiteral("<h1>") + escaped(title) + QStringLiteral("</h1><p>")
        + escaped(QCoreApplication::translate("PrintedDocuments", "Period od %1 do %2").arg(date(from), date(to)))
        + QStringLiteral("</p>"));
    cursor.insertBlock();
    // Qt lays out a custom object in place of the character U+FFFC when its format carries the
    // object's type. The blocks inserted before and after keep the chart in a paragraph of its
    // own, apart from the period and the table.
    QTextCharFormat chart;
    chart.setObjectType(ChartTextObject::Type);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), chart);
    cursor.insertBlock();

    QString html = QLatin1String(TableStart);
    html += headerRow({QCoreApplication::translate("PrintedDocuments", "Datum"),
        QCoreApplication::translate("PrintedDocuments", "Kupovni"),
        QCoreApplication::translate("PrintedDocuments", "Srednji"),
        QCoreApplication::translate("PrintedDocuments", "Prodajni")});
    bool anyComputed = false;
    for (const RateHistoryPoint &point : content.points) {
        anyComputed = anyComputed || point.srednji.computed;
        html += QStringLiteral("<tr>") + cell(date(point.datum), false) + cell(historyRate(point.kupovni), true)
            + cell(historyRate(point.srednji.value) + (point.srednji.computed ? QStringLiteral(" *") : QString()), true)
            + cell(historyRate(point.prodajni), true) + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (anyComputed)
        html += footnote();
    html += printedLine(content.printedAt);
    // Inserted at the cursor and not with setHtml(), which would replace the title and the chart
    // already there.
    cursor.insertHtml(html);
    return document;
}

void print(QTextDocument &document, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw KursError(QCoreApplication::translate("PrintedDocuments", "Štampač ili datoteka ne prima dokument."));
    // The document is laid out in screen units and scaled up to the device. For the A4 page of
    // pdf(), 180 mm between the margins at 300 dpi is about 2126 pixels; with a 96 dpi layout the
    // scale is 3.125 and the page about 680 units wide.
    const QRect pageRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const qreal scale = qreal(device.logicalDpiY()) / layoutDpi();
    const QSizeF page(pageRect.width() / scale, pageRect.height() / scale);
    document.setPageSize(page);
    const int pages = document.pageCount();
    for (int index = 0; index < pages; ++index) {
        // The device is on its first page once the painter has begun, so newPage() is asked for
        // only from the second on.
        if (index > 0 && !device.newPage())
            throw KursError(QCoreApplication::translate("PrintedDocuments", "Štampač ili datoteka ne prima dokument."));
        painter.save();
        painter.scale(scale, scale);
        // The document is one tall strip of pages. With a page 1009 units high, index 1 shows the
        // strip from 1009 to 2018, and moving the painter up by 1009 brings it to the top of the
        // sheet.
        const QRectF shown(0, index * page.height(), page.width(), page.height());
        painter.translate(0, -shown.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        // The context starts with the application's palette, whose text may be light on a dark
        // theme; paper needs black.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
}

QByteArray pdf(QTextDocument &document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    writer.setCreator(QStringLiteral("Kurs"));
    writer.setResolution(300);
    // print() ends its painter before it returns, which completes the PDF, so the buffer holds the
    // entire file by the next line.
    print(document, writer);
    return bytes;
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    // A short write counts as a failure. Without commit() the QSaveFile drops its temporary file
    // and leaves the target alone. Both arguments go to one arg() call, so a %2 in the file name
    // is not taken for a place to fill.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw KursError(QCoreApplication::translate("PrintedDocuments", "Ne mogu da upišem datoteku %1: %2")
                            .arg(fileName, file.errorString()));
}

} // namespace PrintedDocuments
