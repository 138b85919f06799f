#pragma once

#include <QFont>

// Arial at a pixel size; Liberation Sans stands in where Arial is missing.
inline QFont arialFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
