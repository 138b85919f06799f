// The white-pages search form: the input, read as UTF-8, holds the seven
// field texts one per line (telefon, ulica, MG, ime, broj, mesto, prezime;
// missing lines are empty fields).

#include "FuzzSupport.h"

#include "base/KursError.h"
#include "base/SerbianText.h"
#include "directory/WhitePagesForm.h"

#include <QList>
#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

namespace {
bool escapedByteLeft(const QByteArray &escaped)
{
    for (const char c : escaped) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 128 || byte == ' ' || byte == '#' || byte == '*' || byte == '+' || byte == '<' || byte == '>')
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);

    // The escape on raw bytes: nothing it must escape is left, and undoing
    // the percent escapes gives the bytes back.
    const QByteArray escaped = WhitePagesForm::escape(input);
    if (escapedByteLeft(escaped))
        FuzzSupport::fail("escape left a byte it must escape");
    if (QByteArray::fromPercentEncoding(escaped) != input)
        FuzzSupport::fail("escape does not undo to its input");

    const QStringList fields = QString::fromUtf8(input).split(u'\n');
    const auto field = [&fields](qsizetype i) { return i < fields.size() ? fields.at(i) : QString(); };
    WhitePagesQuery query;
    query.telefon = field(0);
    query.ulica = field(1);
    query.mg = field(2);
    query.ime = field(3);
    query.broj = field(4);
    query.mesto = field(5);
    query.prezime = field(6);

    // A value with a character that code page 1250 lacks is refused.
    QByteArray body;
    try {
        body = WhitePagesForm::body(query);
    } catch (const KursError &) {
        return 0;
    }
    if (!body.startsWith("Telefon=") || !body.endsWith("&submit.x=34&submit.y=12&"))
        FuzzSupport::fail("the body does not start and end as the form does");
    if (escapedByteLeft(body))
        FuzzSupport::fail("the body holds a byte it must escape");

    // One code-page byte per character of the nine pieces, values in Latin script.
    const auto latin = [](const QString &value) { return SerbianText::toLatin(value); };
    const QString text = QStringLiteral("Telefon=") + latin(query.telefon) + QStringLiteral("&Ulica=")
        + latin(query.ulica) + QStringLiteral("&MG=") + latin(query.mg) + QStringLiteral("&Ime=") + latin(query.ime)
        + QStringLiteral("&Broj=") + latin(query.broj) + QStringLiteral("&Mesto=") + latin(query.mesto)
        + QStringLiteral("&Prezime=") + latin(query.prezime) + QStringLiteral("&submit.x=34&submit.y=12&");
    if (QByteArray::fromPercentEncoding(body).size() != text.toUcs4().size())
        FuzzSupport::fail("the body does not hold one byte per character");
    return 0;
}
