#pragma once

#include "print/PrintContent.h"

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// The history chart as one character of a text document: laid out with the
// text and drawn by HistoryChart when the document is painted, so on a PDF
// page its labels are text and its lines vectors, at any resolution.
class ChartTextObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // The object type the chart character carries in its format.
    static constexpr int Type = QTextFormat::UserObject + 1;

    // Registers a chart of `content` with the document's layout; the object
    // belongs to the document.
    static void install(QTextDocument &document, const RateHistoryContent &content);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

private:
    ChartTextObject(const RateHistoryContent &content, QObject *parent);

    RateHistoryContent m_content;
};
