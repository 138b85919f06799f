// kurs-tsfill: fills Qt translation files (.ts) with the Serbian Cyrillic
// form of their texts, made by the program's fixed letter map.
//
//   kurs-tsfill fill FILE.ts
//       Every message without a finished, non-empty translation gets the
//       Cyrillic form of its source text; finished translations (a person's
//       corrections among them) stay as they are.
//   kurs-tsfill derive LATIN.ts CYRILLIC.ts
//       Writes CYRILLIC.ts from LATIN.ts with every translation in Cyrillic.
//       A message that CYRILLIC.ts already holds as finished keeps that text.
//
// Everything else in the file (order, comments, locations) is copied as read.

#include "SerbianScript.h"

#include <QCoreApplication>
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
};

QString messageKey(const QString &context, const QString &source, const QString &comment)
{
    return context + QChar(0) + source + QChar(0) + comment;
}

void fail(const QString &message)
{
    std::fprintf(stderr, "kurs-tsfill: %s\n", qUtf8Printable(message));
    std::exit(1);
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
            result.forms << reader.readElementText(QXmlStreamReader::IncludeChildElements);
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

void writeTranslation(QXmlStreamWriter &writer, const Translation &translation, bool numerus)
{
    writer.writeStartElement(QStringLiteral("translation"));
    if (!translation.finished)
        writer.writeAttribute(QStringLiteral("type"), QStringLiteral("unfinished"));
    if (numerus) {
        for (const QString &form : translation.forms)
            writer.writeTextElement(QStringLiteral("numerusform"), form);
    } else {
        writer.writeCharacters(translation.forms.value(0));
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
    bool numerus = false;
    QStringList open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            const QString parent = open.isEmpty() ? QString() : open.constLast();
            if (name == QStringLiteral("TS") && !language.isEmpty()) {
                writer.writeStartElement(name);
                for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                    writer.writeAttribute(attribute.name().toString(), attribute.name() == QStringLiteral("language")
                                                                           ? language
                                                                           : attribute.value().toString());
                }
                open << name;
                continue;
            }
            if (name == QStringLiteral("message")) {
                source.clear();
                comment.clear();
                numerus = reader.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes");
            }
            if ((name == QStringLiteral("name") && parent == QStringLiteral("context"))
                || (parent == QStringLiteral("message")
                    && (name == QStringLiteral("source") || name == QStringLiteral("comment")))) {
                const QXmlStreamAttributes attributes = reader.attributes();
                const QString text = reader.readElementText();
                (name == QStringLiteral("name") ? context : name == QStringLiteral("source") ? source : comment) = text;
                writer.writeStartElement(name);
                writer.writeAttributes(attributes);
                writer.writeCharacters(text);
                writer.writeEndElement();
                continue;
            }
            if (name == QStringLiteral("translation") && parent == QStringLiteral("message")) {
                const QXmlStreamAttributes attributes = reader.attributes();
                const Translation found = readTranslation(reader);
                const std::optional<Translation> chosen =
                    decide(messageKey(context, source, comment), source, found, numerus);
                if (chosen) {
                    writeTranslation(writer, *chosen, numerus);
                } else {
                    writer.writeStartElement(name);
                    writer.writeAttributes(attributes);
                    if (numerus) {
                        for (const QString &form : found.forms)
                            writer.writeTextElement(QStringLiteral("numerusform"), form);
                    } else {
                        writer.writeCharacters(found.forms.value(0));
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

// The finished translations of a file, by message.
QHash<QString, Translation> finishedTranslations(const QString &path)
{
    QHash<QString, Translation> found;
    if (!QFile::exists(path))
        return found;
    rewrite(path, readFile(path), [&found](const QString &key, const QString &, const Translation &translation, bool) {
        if (translation.finished && hasText(translation))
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
        save(path, rewrite(path, readFile(path),
                           [](const QString &, const QString &source, const Translation &found, bool numerus) {
                               if (found.finished && hasText(found))
                                   return std::optional<Translation>();
                               Translation filled;
                               filled.finished = true;
                               const int forms = numerus ? std::max<int>(3, found.forms.size()) : 1;
                               for (int i = 0; i < forms; ++i)
                                   filled.forms << SerbianScript::toCyrillic(source);
                               return std::optional<Translation>(filled);
                           }));
        return 0;
    }
    if (args.size() == 3 && args.at(0) == QStringLiteral("derive")) {
        const QString latinPath = args.at(1);
        const QString cyrillicPath = args.at(2);
        const QHash<QString, Translation> kept = finishedTranslations(cyrillicPath);
        save(cyrillicPath,
             rewrite(
                 latinPath, readFile(latinPath),
                 [&kept](const QString &key, const QString &, const Translation &found, bool) {
                     Translation result = kept.value(key);
                     if (!hasText(result)) {
                         result.forms = mapped(found.forms);
                         result.finished = found.finished;
                     }
                     return std::optional<Translation>(result);
                 },
                 QStringLiteral("sr_Cyrl_RS")));
        return 0;
    }
    std::fprintf(stderr, "usage: kurs-tsfill fill FILE.ts\n"
                         "       kurs-tsfill derive LATIN.ts CYRILLIC.ts\n");
    return 2;
}
