// kurs-tsfill: fills Qt translation files (.ts) with the Serbian Cyrillic
// form of their texts, made by the program's fixed letter map.
//
//   kurs-tsfill fill FILE.ts
//       Every message without a finished, non-empty translation gets the
//       Cyrillic form of its source text.
//   kurs-tsfill derive LATIN.ts CYRILLIC.ts
//       Writes CYRILLIC.ts from LATIN.ts with every translation in Cyrillic.
//
// A translation the tool made carries the translator comment
// "preslovljeno <checksum of the translation>", and is made again at every
// run (so a better letter map reaches it). A translation a person corrected
// no longer matches its checksum, and stays as it is from then on; so does
// any other finished translation without the mark.
// Everything else in the file (order, comments, locations) is copied as read.

#include "base/SerbianScript.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

struct Translation
{
    QStringList forms; // one text, or the numerus forms
    bool finished = false;
    QString comment; // the translator comment
};

// The translator comment of a translation this tool made.
QString generatedMark(const QStringList &forms)
{
    const QByteArray sum = QCryptographicHash::hash(forms.join(QChar(0x1F)).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("preslovljeno ") + QString::fromLatin1(sum.toHex().left(8));
}

// A finished translation that a person made or corrected.
bool isByHand(const Translation &translation);

Translation generated(const QStringList &forms, bool finished)
{
    Translation result;
    result.forms = forms;
    result.finished = finished;
    result.comment = generatedMark(forms);
    return result;
}

QString messageKey(const QString &context, const QString &source, const QString &comment)
{
    return context + QChar(0) + source + QChar(0) + comment;
}

void fail(const QString &message)
{
    std::fprintf(stderr, "kurs-tsfill: %s\n", qUtf8Printable(message));
    std::exit(1);
}

// Text of the element the reader stands on, up to its end. lupdate writes a
// control character (the \r of a two-line message) as <byte value="xd"/>.
QString readText(QXmlStreamReader &reader)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isStartElement()) {
            ++depth;
            if (reader.name() == QStringLiteral("byte")) {
                bool ok = false;
                const uint code = reader.attributes().value(QStringLiteral("value")).mid(1).toUInt(&ok, 16);
                if (ok)
                    text += QChar(char16_t(code));
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    return text;
}

// Writes text as lupdate does: control characters other than tab and line
// break as <byte value="x.."/>.
void writeText(QXmlStreamWriter &writer, const QString &text)
{
    QString run;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t')) {
            writer.writeCharacters(run);
            run.clear();
            writer.writeEmptyElement(QStringLiteral("byte"));
            writer.writeAttribute(QStringLiteral("value"), QStringLiteral("x") + QString::number(c.unicode(), 16));
        } else {
            run += c;
        }
    }
    writer.writeCharacters(run);
}

// Reads the <translation> element the reader stands on, up to its end.
Translation readTranslation(QXmlStreamReader &reader)
{
    Translation result;
    const QString type = reader.attributes().value(QStringLiteral("type")).toString();
    result.finished = type.isEmpty();
    QString text;
    bool numerus = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QStringLiteral("numerusform")) {
            numerus = true;
            result.forms << readText(reader);
        } else if (reader.isStartElement() && reader.name() == QStringLiteral("byte")) {
            bool ok = false;
            const uint code = reader.attributes().value(QStringLiteral("value")).mid(1).toUInt(&ok, 16);
            if (ok)
                text += QChar(char16_t(code));
        } else if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isEndElement() && reader.name() == QStringLiteral("translation")) {
            break;
        }
    }
    if (!numerus)
        result.forms = {text};
    return result;
}

bool hasText(const Translation &translation)
{
    for (const QString &form : translation.forms) {
        if (form.isEmpty())
            return false;
    }
    return !translation.forms.isEmpty();
}

// A translator comment on a line of its own before the translation.
void writeComment(QXmlStreamWriter &writer, const QString &comment)
{
    if (comment.isEmpty())
        return;
    writer.writeTextElement(QStringLiteral("translatorcomment"), comment);
    writer.writeCharacters(QStringLiteral("\n        "));
}

bool isByHand(const Translation &translation)
{
    return translation.finished && hasText(translation) && translation.comment != generatedMark(translation.forms);
}

void writeNumerusForm(QXmlStreamWriter &writer, const QString &form)
{
    writer.writeStartElement(QStringLiteral("numerusform"));
    writeText(writer, form);
    writer.writeEndElement();
}

void writeTranslation(QXmlStreamWriter &writer, const Translation &translation, bool numerus)
{
    writeComment(writer, translation.comment);
    writer.writeStartElement(QStringLiteral("translation"));
    if (!translation.finished)
        writer.writeAttribute(QStringLiteral("type"), QStringLiteral("unfinished"));
    if (numerus) {
        for (const QString &form : translation.forms)
            writeNumerusForm(writer, form);
    } else {
        writeText(writer, translation.forms.value(0));
    }
    writer.writeEndElement();
}

QStringList mapped(const QStringList &texts)
{
    QStringList result;
    for (const QString &text : texts)
        result << SerbianScript::toCyrillic(text);
    return result;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// Walks a .ts file; `decide` gets each message's key, source and
// translation and returns the translation to write, or nothing to copy it.
using Decide = std::function<std::optional<Translation>(const QString &key, const QString &source,
                                                        const Translation &found, bool numerus)>;

QByteArray rewrite(const QString &path, const QByteArray &input, const Decide &decide,
                   const QString &language = QString())
{
    QXmlStreamReader reader(input);
    QByteArray output;
    QXmlStreamWriter writer(&output);
    QString context;
    QString source;
    QString comment;
    QString translatorComment;
    bool numerus = false;
    bool skipSpace = false; // the line break after a translator comment read ahead
    QStringList open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        if (skipSpace && reader.isWhitespace()) {
            skipSpace = false;
            continue;
        }
        skipSpace = false;
        if (reader.isComment() && !language.isEmpty()) {
            // The file's own note says what the derived file is.
            writer.writeComment(
                reader.text().toString().replace(QStringLiteral("in Serbian Latin."),
                                                 QStringLiteral("in Serbian Cyrillic, made from "
                                                                "qt_sr_Latn.ts by scripts/update-translations.")));
            continue;
        }
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            const QString parent = open.isEmpty() ? QString() : open.constLast();
            if (name == QStringLiteral("TS") && !language.isEmpty()) {
                writer.writeStartElement(name);
                for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                    writer.writeAttribute(
                        attribute.name().toString(),
                        attribute.name() == QStringLiteral("language") ? language : attribute.value().toString());
                }
                open << name;
                continue;
            }
            if (name == QStringLiteral("message")) {
                source.clear();
                comment.clear();
                translatorComment.clear();
                numerus = reader.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes");
            }
            if ((name == QStringLiteral("name") && parent == QStringLiteral("context"))
                || (parent == QStringLiteral("message")
                    && (name == QStringLiteral("source") || name == QStringLiteral("comment")))) {
                const QXmlStreamAttributes attributes = reader.attributes();
                const QString text = readText(reader);
                (name == QStringLiteral("name") ? context : name == QStringLiteral("source") ? source : comment) = text;
                writer.writeStartElement(name);
                writer.writeAttributes(attributes);
                writeText(writer, text);
                writer.writeEndElement();
                continue;
            }
            // Written with the translation it belongs to (it comes first).
            if (name == QStringLiteral("translatorcomment") && parent == QStringLiteral("message")) {
                translatorComment = reader.readElementText();
                skipSpace = true;
                continue;
            }
            if (name == QStringLiteral("translation") && parent == QStringLiteral("message")) {
                const QXmlStreamAttributes attributes = reader.attributes();
                Translation found = readTranslation(reader);
                found.comment = translatorComment;
                const std::optional<Translation> chosen
                    = decide(messageKey(context, source, comment), source, found, numerus);
                if (chosen) {
                    writeTranslation(writer, *chosen, numerus);
                } else {
                    writeComment(writer, found.comment);
                    writer.writeStartElement(name);
                    writer.writeAttributes(attributes);
                    if (numerus) {
                        for (const QString &form : found.forms)
                            writeNumerusForm(writer, form);
                    } else {
                        writeText(writer, found.forms.value(0));
                    }
                    writer.writeEndElement();
                }
                continue;
            }
            open << name;
        } else if (reader.isEndElement()) {
            if (!open.isEmpty())
                open.removeLast();
        }
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError())
        fail(QStringLiteral("%1, line %2: %3").arg(path).arg(reader.lineNumber()).arg(reader.errorString()));
    output.append('\n');
    return output;
}

// The translations of a file that a person made or corrected, by message.
QHash<QString, Translation> translationsByHand(const QString &path)
{
    QHash<QString, Translation> found;
    if (!QFile::exists(path))
        return found;
    rewrite(path, readFile(path), [&found](const QString &key, const QString &, const Translation &translation, bool) {
        if (isByHand(translation))
            found.insert(key, translation);
        return std::optional<Translation>();
    });
    return found;
}

void save(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.at(0) == QStringLiteral("fill")) {
        const QString path = args.at(1);
        save(path,
             rewrite(path, readFile(path),
                     [](const QString &, const QString &source, const Translation &found, bool numerus) {
                         if (isByHand(found))
                             return std::optional<Translation>();
                         QStringList forms;
                         const int count = numerus ? std::max<int>(3, found.forms.size()) : 1;
                         for (int i = 0; i < count; ++i)
                             forms << SerbianScript::toCyrillic(source);
                         return std::optional<Translation>(generated(forms, true));
                     }));
        return 0;
    }
    if (args.size() == 3 && args.at(0) == QStringLiteral("derive")) {
        const QString latinPath = args.at(1);
        const QString cyrillicPath = args.at(2);
        const QHash<QString, Translation> kept = translationsByHand(cyrillicPath);
        save(cyrillicPath,
             rewrite(
                 latinPath, readFile(latinPath),
                 [&kept](const QString &key, const QString &, const Translation &found, bool) {
                     if (kept.contains(key))
                         return std::optional<Translation>(kept.value(key));
                     return std::optional<Translation>(generated(mapped(found.forms), found.finished));
                 },
                 QStringLiteral("sr_Cyrl_RS")));
        return 0;
    }
    std::fprintf(stderr,
                 "usage: kurs-tsfill fill FILE.ts\n"
                 "       kurs-tsfill derive LATIN.ts CYRILLIC.ts\n");
    return 2;
}
