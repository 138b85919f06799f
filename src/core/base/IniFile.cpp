/*
 * Edits INI bytes in place instead of rebuilding the file from parsed data. linesOf() cuts the
 * bytes into lines and classify() marks the name and value in them as offsets; parse() copies
 * these spans out as text, while withChange() splices one new value or line into the raw bytes.
 * edited() picks the encoding and applies the changes one after another, and writeLocked() calls
 * it between reading and replacing the file, all under the lock. Offsets fit one exact byte array
 * only, so withChange() splits the lines anew for each change.
 */
#include "base/IniFile.h"

#include <QCoreApplication>

#include "base/Cp1250.h"
#include "base/FileProblem.h"
#include "base/KursError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>

namespace {

enum class Encoding { Utf8, Cp1250 };

// Other stands for an unclosed bracket, a line without "=" and a value without a name. parse()
// skips such lines, but withChange() still counts them as part of their section.
enum class LineKind { Blank, Comment, Section, Key, Other };

// One line of the file as byte offsets into it.
struct Line
{
    qsizetype start = 0;
    qsizetype contentEnd = 0; // where the line break starts
    qsizetype end = 0;        // after the line break
    LineKind kind = LineKind::Other;
    qsizetype nameStart = 0; // section or key name, without blanks around it
    qsizetype nameEnd = 0;
    qsizetype valueStart = 0; // key value, without blanks around it
    qsizetype valueEnd = 0;
};

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

void trim(const QByteArray &bytes, qsizetype &from, qsizetype &to)
{
    while (from < to && isBlank(bytes.at(from)))
        ++from;
    while (to > from && isBlank(bytes.at(to - 1)))
        --to;
}

// Steps over a byte order mark, which would otherwise stand in front of a "[" on the first line
// and hide the section from classify().
qsizetype bodyStart(const QByteArray &bytes)
{
    return bytes.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
}

Encoding encodingOf(const QByteArray &bytes)
{
    // Stateless: a sequence cut off at the end counts as an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decodedText = decoder.decode(bytes); // decoding is lazy until converted
    Q_UNUSED(decodedText)
    return decoder.hasError() ? Encoding::Cp1250 : Encoding::Utf8;
}

QString decoded(const QByteArray &bytes, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? QString::fromUtf8(bytes) : Cp1250::decode(bytes);
}

QByteArray encoded(const QString &text, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? text.toUtf8() : Cp1250::encode(text);
}

// A character the code page lacks comes back from the round trip as another one, so the comparison
// fails.
bool fitsCp1250(const QString &text)
{
    return Cp1250::decode(Cp1250::encode(text)) == text;
}

// Expects start and contentEnd to be set and kind to be still Other, which the early returns for
// malformed lines leave as it is.
void classify(const QByteArray &bytes, Line &line)
{
    qsizetype from = line.start;
    qsizetype to = line.contentEnd;
    trim(bytes, from, to);
    if (from == to) {
        line.kind = LineKind::Blank;
        return;
    }
    const char first = bytes.at(from);
    if (first == ';' || first == '#') {
        line.kind = LineKind::Comment;
        return;
    }
    if (first == '[') {
        // The search is not limited to this line, so a bracket found at or after `to` belongs to a
        // later one. Text behind the closing bracket is ignored.
        const qsizetype close = bytes.indexOf(']', from + 1);
        if (close < 0 || close >= to)
            return; // Other
        line.kind = LineKind::Section;
        line.nameStart = from + 1;
        line.nameEnd = close;
        trim(bytes, line.nameStart, line.nameEnd);
        return;
    }
    // The first "=" splits the line: "a=b=c" has the name a and the value b=c.
    const qsizetype equals = bytes.indexOf('=', from);
    if (equals < 0 || equals >= to)
        return; // Other
    line.nameStart = from;
    line.nameEnd = equals;
    trim(bytes, line.nameStart, line.nameEnd);
    if (line.nameStart == line.nameEnd)
        return; // Other: a value without a name
    line.kind = LineKind::Key;
    line.valueStart = equals + 1;
    line.valueEnd = to;
    // For "key=" both offsets end up equal just after the "=", so the key has an empty value and
    // withChange() can still insert one there.
    trim(bytes, line.valueStart, line.valueEnd);
}

// Splits at "\n", "\r\n" and "\r"; a last line without a break is kept.
QList<Line> linesOf(const QByteArray &bytes)
{
    QList<Line> lines;
    qsizetype at = bodyStart(bytes);
    while (at < bytes.size()) {
        Line line;
        line.start = at;
        while (at < bytes.size() && bytes.at(at) != '\n' && bytes.at(at) != '\r')
            ++at;
        line.contentEnd = at;
        if (at < bytes.size()) {
            // "\r\n" is one break; taken as two it would yield an extra blank line after every
            // line of such a file.
            if (bytes.at(at) == '\r' && at + 1 < bytes.size() && bytes.at(at + 1) == '\n')
                ++at;
            ++at;
        }
        line.end = at;
        classify(bytes, line);
        lines.append(line);
    }
    return lines;
}

QString text(const QByteArray &bytes, qsizetype from, qsizetype to, Encoding encoding)
{
    return decoded(bytes.mid(from, to - from), encoding);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The line break the file already uses, "\n" for a file without one.
QByteArray lineBreakOf(const QByteArray &bytes, const QList<Line> &lines)
{
    for (const Line &line : lines) {
        if (line.end > line.contentEnd)
            return bytes.mid(line.contentEnd, line.end - line.contentEnd);
    }
    return QByteArrayLiteral("\n");
}

// Searches all sections of the wanted name, as a name may occur more than once, and replaces the
// value of the first matching key. On the way sectionLast records the line after which a missing
// key would be added.
QByteArray withChange(const QByteArray &bytes, Encoding encoding, const IniFile::Entry &change)
{
    const QList<Line> lines = linesOf(bytes);
    const QByteArray lineBreak = lineBreakOf(bytes, lines);
    const QByteArray keyLine = encoded(change.key, encoding) + '=' + encoded(change.value, encoding);

    bool inSection = false;
    qsizetype sectionLast = -1; // last line worth keeping together with the first matching section
    bool sectionClosed = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        if (line.kind == LineKind::Section) {
            inSection = sameName(text(bytes, line.nameStart, line.nameEnd, encoding), change.section);
            // Any header after the first matching one closes that section for additions. The test
            // stands before sectionLast is set, so the opening header does not close its own
            // section.
            if (sectionLast >= 0)
                sectionClosed = true;
            if (inSection && sectionLast < 0)
                sectionLast = i;
            continue;
        }
        if (!inSection)
            continue;
        if (line.kind == LineKind::Key && sameName(text(bytes, line.nameStart, line.nameEnd, encoding), change.key)) {
            QByteArray result = bytes;
            // Only the value's own bytes are replaced, so the blanks around it stay: "a = 1" set
            // to 2 becomes "a = 2".
            result.replace(line.valueStart, line.valueEnd - line.valueStart, encoded(change.value, encoding));
            return result;
        }
        // Blank and comment lines do not move the insertion point, so a new key follows the last
        // key and not the empty lines or comments ahead of the next section.
        if (!sectionClosed && (line.kind == LineKind::Key || line.kind == LineKind::Other))
            sectionLast = i;
    }

    QByteArray result = bytes;
    if (sectionLast >= 0) {
        const Line &after = lines.at(sectionLast);
        // Only the last line of the file can lack a break. The new key then brings one in front of
        // it, and the file still ends without a break.
        if (after.end == after.contentEnd)
            result.insert(after.end, lineBreak + keyLine);
        else
            result.insert(after.end, keyLine + lineBreak);
        return result;
    }

    // Ends an unfinished last line first, then adds an empty line before the new section unless
    // the last line is blank already. An empty file starts directly with the section.
    if (!lines.isEmpty()) {
        const Line &last = lines.constLast();
        if (last.end == last.contentEnd)
            result += lineBreak;
        if (last.kind != LineKind::Blank)
            result += lineBreak;
    }
    result += '[' + encoded(change.section, encoding) + ']' + lineBreak + keyLine + lineBreak;
    return result;
}

} // namespace

std::optional<QString> IniFile::Contents::value(const QString &section, const QString &key) const
{
    for (const Entry &entry : entries) {
        if (sameName(entry.section, section) && sameName(entry.key, key))
            return entry.value;
    }
    return std::nullopt;
}

IniFile::Contents IniFile::parse(const QByteArray &bytes)
{
    const Encoding encoding = encodingOf(bytes);
    Contents contents;
    // Unset until the first header, which is how keys in front of it are dropped. A header "[]"
    // does set it, to an empty name.
    std::optional<QString> section;
    for (const Line &line : linesOf(bytes)) {
        if (line.kind == LineKind::Section)
            section = text(bytes, line.nameStart, line.nameEnd, encoding);
        else if (line.kind == LineKind::Key && section)
            contents.entries.append({*section, text(bytes, line.nameStart, line.nameEnd, encoding),
                                     text(bytes, line.valueStart, line.valueEnd, encoding)});
    }
    return contents;
}

QByteArray IniFile::edited(const QByteArray &bytes, const QList<Entry> &changes)
{
    // Each change works on the result of the one before: a section added by the first is found by
    // the second, and of two changes to the same key the later one stays.
    const auto applied = [&changes](QByteArray result, Encoding encoding) {
        for (const Entry &change : changes)
            result = withChange(result, encoding, change);
        return result;
    };
    // The byte order mark is copied as it is, because decoding it as code page 1250 would turn it
    // into three visible characters.
    const auto asUtf8 = [&bytes] {
        const qsizetype body = bodyStart(bytes);
        return bytes.left(body) + Cp1250::decode(bytes.mid(body)).toUtf8();
    };
    // An empty or plain ASCII file counts as UTF-8 too, so the first letters beyond ASCII written
    // to it are UTF-8.
    if (encodingOf(bytes) == Encoding::Utf8)
        return applied(bytes, Encoding::Utf8);

    // Section and key are checked along with the value, since either may have to be written as new
    // text.
    const bool fits = std::all_of(changes.cbegin(), changes.cend(), [](const Entry &change) {
        return fitsCp1250(change.section) && fitsCp1250(change.key) && fitsCp1250(change.value);
    });
    if (fits) {
        // Kept in code page 1250 only while it still reads as such: a change
        // that removes the last byte invalid in UTF-8 would otherwise make the
        // next read take the other letters of the file as UTF-8.
        QByteArray result = applied(bytes, Encoding::Cp1250);
        // Plain ASCII bytes are the same in both encodings, so they can be returned although
        // encodingOf() calls them UTF-8.
        const bool ascii = std::all_of(result.cbegin(), result.cend(), [](char c) { return uchar(c) < 0x80; });
        if (ascii || encodingOf(result) == Encoding::Cp1250)
            return result;
    }
    return applied(asUtf8(), Encoding::Utf8);
}

IniFile::IniFile(const QString &filePath)
    : m_filePath(filePath)
{
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll()).value(section, key);
}

QString IniFile::lockFilePath() const
{
    return m_filePath + QStringLiteral(".lock");
}

void IniFile::setValues(const QList<Entry> &changes)
{
    writeLocked(changes, WriteMode::Always);
}

bool IniFile::createIfMissing(const QList<Entry> &changes)
{
    return writeLocked(changes, WriteMode::OnlyWhenMissing);
}

bool IniFile::writeLocked(const QList<Entry> &changes, WriteMode mode)
{
    // Builds the error and leaves the throwing to the caller. The message names the settings file
    // even when `file` is the lock file; only the reason comes from `file`.
    const auto cannotWrite = [this](const QFileDevice &file) {
        return KursError(QCoreApplication::translate("IniFile", "Ne mogu da upišem podešavanja u datoteku %1: %2.")
                             .arg(m_filePath, FileProblem::reason(file, FileProblem::Access::Write)));
    };
    // Checked before the lock is taken. A break inside a value would end its line early, and the
    // rest would be read back as a line of its own.
    for (const Entry &change : changes) {
        if (change.value.contains(QLatin1Char('\n')) || change.value.contains(QLatin1Char('\r')))
            throw KursError(
                QCoreApplication::translate("IniFile",
                                            "Ne mogu da upišem podešavanja u datoteku %1: vrednost ključa %2 "
                                            "sadrži prelom reda.")
                    .arg(m_filePath, change.key));
    }

    // Reading, changing and replacing the file is one step for every program
    // on it: without the lock two writers both read the old file and the
    // second replacement drops the first one's change.
    // A turn lasts milliseconds, so the wait polls briefly (QLockFile's own
    // wait sleeps 100 ms and longer between tries).
    QLockFile lock(lockFilePath());
    lock.setStaleLockTime(LockStaleMs);
    QElapsedTimer waited;
    waited.start();
    while (!lock.tryLock(0)) {
        // LockFailedError means that somebody else holds the lock, the one case worth waiting for.
        // Any other error, such as a folder that cannot be written to, ends the wait at once.
        if (lock.error() != QLockFile::LockFailedError)
            throw cannotWrite(QFile(lockFilePath()));
        if (waited.hasExpired(LockWaitMs)) {
            throw KursError(QCoreApplication::translate("IniFile",
                                                        "Ne mogu da upišem podešavanja u datoteku %1: datoteku "
                                                        "zaključava drugi program (%2).")
                                .arg(m_filePath, QFileInfo(lockFilePath()).fileName()));
        }
        QThread::msleep(2);
    }

    QByteArray before;
    QFile current(m_filePath);
    // Asked under the lock, so of two programs creating the file the second one sees the first
    // one's. `lock` is released by its destructor, on every return and throw below.
    const bool existed = current.exists();
    if (existed && mode == WriteMode::OnlyWhenMissing)
        return false;
    if (existed) {
        if (!current.open(QIODevice::ReadOnly))
            throw cannotWrite(current);
        before = current.readAll();
        // readAll() returns what it got even when reading failed. Going on with a partial text
        // would replace the file and lose the rest of its settings.
        if (current.error() != QFileDevice::NoError)
            throw cannotWrite(current);
        // Closed before the replacement, since Windows can refuse to replace a file that is still
        // open.
        current.close();
    }

    const QByteArray after = edited(before, changes);
    // The values are already in place, so the file is not touched and the call still succeeds. A
    // missing file goes on to be written, even with no changes, and is then empty.
    if (existed && after == before)
        return true;

    // The bytes go to a temporary file that commit() renames over the target, so a failure before
    // that leaves the old file whole.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite(file);
    if (file.write(after) != after.size()) {
        // Built while the device still holds the cause of the failure, which cancelWriting() can
        // overwrite.
        const KursError failed = cannotWrite(file);
        file.cancelWriting();
        throw failed;
    }
    if (!file.commit())
        throw cannotWrite(file);
    return true;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    setValues({{section, key, value}});
}
