/*
 * Gives a text document's layout the room for the chart and paints it there. The handler keeps its
 * own copy of the content, so the caller's may go before the document is painted.
 */
#include "print/ChartTextObject.h"

#include "print/HistoryChart.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

ChartTextObject::ChartTextObject(const RateHistoryContent &content, QObject *parent)
    : QObject(parent)
    , m_content(content)
{
}

void ChartTextObject::install(QTextDocument &document, const RateHistoryContent &content)
{
    document.documentLayout()->registerHandler(Type, new ChartTextObject(content, &document));
}

QSizeF ChartTextObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &)
{
    // The width of the page's text, at most; a chart a little wider than high.
    qreal width = 640;
    // A page 500 wide with a margin of 4 gives 488, and so a height of 292.8.
    if (document->pageSize().width() > 0)
        width = document->pageSize().width() - 2 * document->documentMargin() - 4;
    return QSizeF(width, width * 0.6);
}

void ChartTextObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &)
{
    painter->save();
    HistoryChart::draw(*painter, rect, m_content);
    painter->restore();
}
