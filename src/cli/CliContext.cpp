/*
 * Gives the commands of one run their shared settings and database, streams JSON arrays to the
 * output and takes options out of argument lists. CliContext opens each resource on first use,
 * settings before database, and keeps it for the calls that follow. JsonArrayStream needs open(),
 * then the elements, then close(); writeObject() keeps that order itself and hands the open array
 * to its callback. The option functions share a thread-local command row, set by CommandScope, and
 * shrink the caller's list, so what they leave is either a positional or an error.
 */
#include "CliContext.h"

#include "CliCommandTable.h"

#include "storage/DatabaseConnection.h"
#include "base/KursError.h"
#include "base/Settings.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

CliContext::CliContext(const QString &configFile, const QString &databaseOverride, QTextStream &outStream,
                       QTextStream &errStream)
    : out(outStream)
    , err(errStream)
    , m_configFile(configFile)
    , m_databaseOverride(databaseOverride)
{
}

// Defined here because destroying the unique_ptr members needs the full types, which the header
// only declares. The database goes before the settings, in reverse order of declaration.
CliContext::~CliContext() = default;

Settings &CliContext::settings()
{
    // The checks run until one call succeeds: a throw leaves m_settings null, so the next call
    // checks again.
    if (!m_settings) {
        if (!m_configFile.isEmpty()) {
            // A mistyped --config would otherwise start a new settings file
            // and an empty database; with --db the database is named anyway.
            const QFileInfo config(m_configFile);
            // A folder also answers true to exists(), so it needs its own test, and --db does not
            // excuse it.
            if (config.isDir())
                throw CliUsageError(Settings::folderMessage(m_configFile));
            if (!config.exists() && m_databaseOverride.isEmpty())
                throw CliUsageError(Settings::missingFileMessage(m_configFile));
        }
        m_settings = std::make_unique<Settings>(m_configFile);
    }
    return *m_settings;
}

QString CliContext::databaseLocation()
{
    // With --db the answer comes without opening the settings.
    return m_databaseOverride.isEmpty() ? settings().databasePath() : m_databaseOverride;
}

DatabaseConnection &CliContext::database()
{
    if (!m_database) {
        // A command on the database is a run of the program: its settings
        // file is opened (and made) even when --db names the database.
        settings();
        const QString location = databaseLocation();
        // If opening throws, m_database stays null and a later call starts over.
        m_database = std::make_unique<DatabaseConnection>(
            location,
            DatabaseConnection::openModeFor(location, settings().defaultDatabasePath(), !m_databaseOverride.isEmpty()),
            settings().transferTimeoutMs() / 1000);
    }
    return *m_database;
}

// Prepares all text that is the same for every element. At depth 1 an element is indented by 8
// spaces and its members by 12.
JsonArrayStream::JsonArrayStream(QTextStream &out, int depth, const QStringList &keys)
    : m_out(out)
    , m_depth(depth)
    , m_elementIndent(indent(depth + 1))
    , m_closeObject(QLatin1Char('\n') + indent(depth + 1) + QLatin1Char('}'))
{
    // The order QJsonObject gives its keys is the order a whole document has.
    QJsonObject order;
    // Only the keys matter here, the values are null. For keys "b", "a" the object answers "a",
    // "b", so m_members becomes index 1 with "a", then index 0 with "b".
    for (const QString &key : keys)
        order.insert(key, QJsonValue());
    const QString memberIndent = indent(depth + 2);
    QString text;
    QTextStream keyText(&text);
    for (const QString &key : order.keys()) {
        // One string serves all keys: cleared before each and flushed after, so the copy below
        // holds this key's text alone.
        text.clear();
        keyText << memberIndent;
        writeString(keyText, key);
        keyText << ": ";
        keyText.flush();
        m_members.append({int(keys.indexOf(key)), text});
    }
}

void JsonArrayStream::open()
{
    // No indent before the bracket: the array begins where the caller's text stopped, for instance
    // right after a member's name.
    m_out << "[\n";
}

void JsonArrayStream::startElement()
{
    // The comma is written before an element, not after it, because only the arrival of the next
    // one shows that the last was not final.
    if (!m_empty)
        m_out << ",\n";
    m_empty = false;
}

void JsonArrayStream::stringObject(const QStringList &values)
{
    startElement();
    m_out << m_elementIndent << "{";
    const char *separator = "\n";
    // `values` must reach every index held in m_members, as at() does no range check that a caller
    // could rely on for a fallback; values beyond the keys are ignored.
    for (const auto &member : std::as_const(m_members)) {
        m_out << separator << member.second;
        writeString(m_out, values.at(member.first));
        separator = ",\n";
    }
    m_out << m_closeObject;
}

void JsonArrayStream::object(const QJsonObject &object)
{
    startElement();
    // Each line of the object's own document, moved in to its place.
    const QByteArray document = QJsonDocument(object).toJson(QJsonDocument::Indented);
    const QString prefix = indent(m_depth + 1);
    // Line breaks inside values are escaped, so splitting at '\n' meets layout lines only. The
    // document ends with a line break, which puts `start` at its size and ends the loop without an
    // empty last line.
    qsizetype start = 0;
    while (start < document.size()) {
        qsizetype end = document.indexOf('\n', start);
        if (end < 0)
            end = document.size();
        // The break goes between lines and not after the last, so a comma can follow the closing
        // brace directly.
        if (start > 0)
            m_out << "\n";
        m_out << prefix << QString::fromUtf8(document.constData() + start, end - start);
        start = end + 1;
    }
}

void JsonArrayStream::close()
{
    // An empty array already has its line break from open() and comes out as "[", a line break and
    // "]".
    if (!m_empty)
        m_out << "\n";
    m_out << indent(m_depth) << "]";
}

void JsonArrayStream::writeObject(QTextStream &out, QJsonObject members, const QString &key,
                                  const QStringList &elementKeys, const std::function<void(JsonArrayStream &)> &fill)
{
    // An empty array holds the place of the streamed one, replacing any member of the same name.
    // The finished layout is then cut around it: text up to and including the name, the streamed
    // array, and the rest.
    members.insert(key, QJsonArray());
    const QString document = QString::fromUtf8(QJsonDocument(members).toJson(QJsonDocument::Indented));
    QString name;
    QTextStream nameText(&name);
    nameText << indent(1);
    writeString(nameText, key);
    nameText << ": ";
    nameText.flush();
    // A line break inside a value is written as \n, so only the member
    // itself holds this text.
    const QString emptyArray = name + QStringLiteral("[\n") + indent(1) + QLatin1Char(']');
    // A deeper empty array under the same key does not match, since more than four spaces stand
    // before its closing bracket.
    const qsizetype at = document.indexOf(emptyArray);
    Q_ASSERT(at >= 0);
    out << QStringView(document).left(at + name.size());
    JsonArrayStream array(out, 1, elementKeys);
    array.open();
    // `fill` gets an array already open and adds elements only; opening and closing belong to this
    // method.
    fill(array);
    array.close();
    out << QStringView(document).mid(at + emptyArray.size());
}

QString JsonArrayStream::indent(int depth)
{
    return QString(4 * depth, QLatin1Char(' '));
}

void JsonArrayStream::writeString(QTextStream &out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    out << '"';
    // Plain text is copied in runs. For a"b the quote at index 1 writes out the a, then its
    // escape, and moves `plain` to 2; the b follows after the loop.
    qsizetype plain = 0; // start of the run not written yet
    const qsizetype size = text.size();
    for (qsizetype k = 0; k < size; ++k) {
        const char16_t c = text[k].unicode();
        char escape[7] = {'\\', 0, 0, 0, 0, 0, 0};
        if (c < 0x20 || c == u'"' || c == u'\\') {
            switch (c) {
            case u'"':
                escape[1] = '"';
                break;
            case u'\\':
                escape[1] = '\\';
                break;
            case u'\b':
                escape[1] = 'b';
                break;
            case u'\f':
                escape[1] = 'f';
                break;
            case u'\n':
                escape[1] = 'n';
                break;
            case u'\r':
                escape[1] = 'r';
                break;
            case u'\t':
                escape[1] = 't';
                break;
            default:
                escape[1] = 'u';
                escape[2] = '0';
                escape[3] = '0';
                escape[4] = hex[c >> 4];
                escape[5] = hex[c & 0xf];
            }
        } else if (QChar::isHighSurrogate(c) && k + 1 < size && QChar::isLowSurrogate(text[k + 1].unicode())) {
            // A whole pair stays in the plain run; skipping its second half keeps that from being
            // taken for a lone one.
            ++k;
            continue;
        } else if (QChar::isSurrogate(c)) {
            // A half pair has no UTF-8 form: written as its code.
            escape[1] = 'u';
            escape[2] = hex[(c >> 12) & 0xf];
            escape[3] = hex[(c >> 8) & 0xf];
            escape[4] = hex[(c >> 4) & 0xf];
            escape[5] = hex[c & 0xf];
        } else {
            continue;
        }
        if (k > plain)
            out << text.mid(plain, k - plain);
        out << escape;
        plain = k + 1;
    }
    // Zero means nothing was escaped. When the last character was escaped, `plain` equals the size
    // and nothing is left to write.
    if (plain == 0)
        out << text;
    else if (plain < size)
        out << text.mid(plain);
    out << '"';
}

void throwIfReadFailed(const QSqlQuery &query, const QString &what)
{
    const QSqlError error = query.lastError();
    if (!error.isValid())
        return;
    // The database's own words come first; the general error text stands in when there are none.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    throw KursError(QStringLiteral("Greška baze podataka pri čitanju %1: %2").arg(what, text));
}

namespace CliArgs {

namespace {

// Null means no check. The pointer is not owned, so the row must outlive the scope that set it.
thread_local const CliCommand *currentCommand = nullptr;

// An option the running command's row lacks is a fault of the program, not
// of the call: the row must be added with the option.
void requireDeclared(const QString &name)
{
    if (currentCommand && !currentCommand->option(name))
        throw KursError(QStringLiteral("Greška u programu: opcija %1 nije opisana za naredbu \"%2\".")
                            .arg(name, currentCommand->name));
}

} // namespace

Check checkOptions(const CliCommand &command, const QStringList &args)
{
    // A request for help does not end the walk, so an unknown option after it is still an error.
    Check result = Check::Run;
    for (qsizetype k = 0; k < args.size(); ++k) {
        const QString &arg = args.at(k);
        if (arg == QLatin1String("-h")) {
            result = Check::HelpAsked;
            continue;
        }
        if (!arg.startsWith(QLatin1String("--")))
            continue;
        // Cut at the first "=", so a value may hold more of them: --x=a=b has the name --x.
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? arg : arg.left(equals);
        const CliOption *option = command.option(name);
        if (!option)
            throw CliUsageError(QStringLiteral("Nepoznata opcija %1.").arg(arg));
        if (name == QLatin1String("--help"))
            result = Check::HelpAsked;
        // In "--ime --json" the second word is thus a name to search for. An option standing last
        // without its value passes here and is refused by takeOption.
        if (option->takesValue()) {
            // The next word is the value, whatever it looks like.
            if (equals < 0)
                ++k;
        } else if (equals >= 0) {
            throw CliUsageError(QStringLiteral("Opcija %1 ne prima vrednost.").arg(name));
        }
    }
    return result;
}

CommandScope::CommandScope(const CliCommand *command)
    : m_previous(currentCommand)
{
    // The earlier row is kept and put back by the destructor, so scopes may be nested.
    currentCommand = command;
}

CommandScope::~CommandScope()
{
    currentCommand = m_previous;
}

bool takeOption(QStringList &args, const QString &name, QString *value)
{
    // When the option is absent `value` is left untouched, so a caller can put its default there
    // first. Only the first occurrence is taken; a second stays in the list for
    // rejectUnknownOptions to refuse.
    requireDeclared(name);
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == name) {
            if (i + 1 >= args.size())
                throw CliUsageError(QStringLiteral("Opciji %1 nedostaje vrednost.").arg(name));
            *value = args.at(i + 1);
            args.remove(i, 2);
            return true;
        }
        // The "=" is part of the comparison, so a longer name with the same beginning does not
        // match. For --ime=Ana the value starts at index 6; --ime= gives an empty one.
        if (arg.startsWith(name + QLatin1Char('='))) {
            *value = arg.mid(name.size() + 1);
            args.removeAt(i);
            return true;
        }
    }
    return false;
}

bool takeFlag(QStringList &args, const QString &name)
{
    requireDeclared(name);
    // Repeating a flag is harmless, as all its occurrences go at once.
    return args.removeAll(name) > 0;
}

void rejectUnknownOptions(const QStringList &args)
{
    // Call this after the last takeOption and takeFlag, or options not yet taken are refused.
    // Words with a single dash pass as positionals.
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1String("--")))
            throw CliUsageError(QStringLiteral("Nepoznata opcija %1.").arg(arg));
    }
}

int toInt(const QString &name, const QString &value)
{
    bool ok = false;
    // `ok` is false for an empty value, for 12.5 and for a number outside the range of int.
    const int number = value.toInt(&ok);
    if (!ok)
        throw CliUsageError(QStringLiteral("Vrednost opcije %1 mora biti ceo broj, a ne \"%2\".").arg(name, value));
    return number;
}

} // namespace CliArgs
