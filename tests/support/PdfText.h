#pragma once

// What a PDF file says, read back as a reader reads it: its text through
// poppler's pdftotext (so only real text counts, never a picture of it) and
// its fonts through pdffonts.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace PdfText {

inline QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page in reading layout; empty when the file is no PDF.
inline QString text(const QString &fileName)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                             fileName, QStringLiteral("-")});
}

// pdffonts' table: one line per font with its name, type and whether it is
// embedded.
inline QString fonts(const QString &fileName)
{
    return run(QStringLiteral("pdffonts"), {fileName});
}

// Whether every font pdffonts lists is embedded (its "emb" column says yes).
inline bool allFontsEmbedded(const QString &table)
{
    const QStringList lines = table.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 3)
        return false; // a header of two lines and no font
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        // name type [type2] encoding emb sub uni object ID: "emb" is the fifth column from the end.
        if (columns.size() < 6 || columns.at(columns.size() - 5) != QLatin1String("yes"))
            return false;
    }
    return true;
}

} // namespace PdfText
