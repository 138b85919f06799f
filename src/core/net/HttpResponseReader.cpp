/*
 * Parses one HTTP/1.x answer piece by piece: feed() adds bytes to a buffer and run() repeats the
 * step for the current phase until a step lacks bytes or the answer is complete or failed. The
 * head comes first, then startBody() picks one of three framings: a fixed length, chunks, or
 * everything until the connection closes. Unread bytes begin at m_pos, so a step can stop halfway
 * and resume on the next feed(). A step returns true only when another pass may get further.
 * closed() settles an answer still being read. There is no reset, so every answer needs a new
 * reader.
 */
#include "net/HttpResponseReader.h"

#include <algorithm>
#include <utility>

namespace {

// Longest chunk-size line read (size, extensions and line break).
constexpr qsizetype MaxChunkLine = 1024;
// Consumed bytes are dropped from the buffer once this many have gathered.
constexpr qsizetype CompactAfter = 64 * 1024;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of one hex digit of either case, so 'a' and 'A' both give 10. The -1 for anything else
// makes readChunkSize() fail the answer as malformed.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The items of a comma-separated header value, trimmed and in lower case,
// without empty ones.
QList<QByteArray> listItems(const QByteArray &value)
{
    QList<QByteArray> items;
    for (const QByteArray &item : value.split(',')) {
        const QByteArray trimmed = item.trimmed().toLower();
        if (!trimmed.isEmpty())
            items.append(trimmed);
    }
    return items;
}

} // namespace

HttpResponseReader::HttpResponseReader(qint64 maxBodyBytes, qsizetype maxHeaderBytes)
    : m_maxBodyBytes(maxBodyBytes)
    , m_maxHeaderBytes(maxHeaderBytes)
{
}

QByteArray HttpResponseReader::header(const QByteArray &name) const
{
    // Only the wanted name is lowered here, because parseHead() already stores names in lower
    // case. A missing header and one with an empty value both come back empty.
    const QByteArray wanted = name.toLower();
    for (const auto &header : m_headers) {
        if (header.first == wanted)
            return header.second;
    }
    return QByteArray();
}

bool HttpResponseReader::keepsConnection() const
{
    // Bytes left after a complete answer belong to no request, so such a connection must not carry
    // another one. When everything was consumed, feed() has reset both m_pos and the buffer to 0.
    if (m_state != State::Complete || m_closeDelimited || m_pos < m_buffer.size())
        return false;
    const QList<QByteArray> options = listItems(header("connection"));
    if (options.contains("close"))
        return false;
    return !m_http10 || options.contains("keep-alive");
}

HttpResponseReader::State HttpResponseReader::feed(const QByteArray &bytes)
{
    // Bytes that come after the end or after a failure are dropped. Empty input does not set
    // m_started, so a close after it still counts as no answer at all.
    if (m_state != State::Reading || bytes.isEmpty())
        return m_state;
    m_started = true;
    m_buffer.append(bytes);
    run();
    if (m_pos >= m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
        m_headScanned = 0;
    } else if (m_pos >= CompactAfter) {
        // Both positions are indexes into the buffer and must move with it. Once the body is being
        // read, m_headScanned lies behind m_pos, as with 300 against 70000, and is held at 0
        // instead of going negative.
        m_buffer.remove(0, m_pos);
        m_headScanned = qMax<qsizetype>(0, m_headScanned - m_pos);
        m_pos = 0;
    }
    return m_state;
}

HttpResponseReader::State HttpResponseReader::closed()
{
    if (m_state != State::Reading)
        return m_state;
    // A close is a proper end only for a body that runs until the close. Inside a head, a fixed
    // body, a chunk or the trailer it cuts the answer short, also when just an interim answer has
    // come.
    if (!m_started)
        fail(Failure::NoAnswer);
    else if (m_phase == Phase::BodyToClose)
        complete();
    else
        fail(Failure::CutShort);
    return m_state;
}

void HttpResponseReader::run()
{
    bool progress = true;
    while (progress && m_state == State::Reading) {
        switch (m_phase) {
        case Phase::Head:
            progress = readHead();
            break;
        // One step serves both phases, since m_remaining holds either the rest of the announced
        // length or the rest of the chunk.
        case Phase::FixedBody:
        case Phase::ChunkData:
            progress = readChunkData();
            break;
        // The whole rest of the buffer is body here. The next pass finds nothing available and
        // ends the loop.
        case Phase::BodyToClose:
            progress = available() > 0 && appendBody(m_buffer.mid(m_pos));
            m_pos = m_buffer.size();
            break;
        case Phase::ChunkSize:
            progress = readChunkSize();
            break;
        case Phase::ChunkDataEnd:
            progress = readChunkDataEnd();
            break;
        case Phase::Trailer:
            progress = readTrailer();
            break;
        case Phase::Done:
            progress = false;
            break;
        }
    }
}

// Looks for the blank line that ends the head, as "\n\n" or "\n\r\n", and consumes nothing until
// it is found. The search resumes at m_headScanned, so a head that arrives in many small pieces is
// not scanned from its start each time.
bool HttpResponseReader::readHead()
{
    const qsizetype size = m_buffer.size();
    qsizetype i = qMax(m_pos, m_headScanned);
    qsizetype end = -1;
    for (; i < size; ++i) {
        if (m_buffer.at(i) != '\n')
            continue;
        // The search stops on this line break without passing it, because what follows decides
        // whether the head ends here. After "\r\n\r" the index stays on the '\n', and the next
        // byte can still complete the blank line.
        if (i + 1 >= size)
            break;
        if (m_buffer.at(i + 1) == '\n') {
            end = i + 2;
            break;
        }
        if (m_buffer.at(i + 1) == '\r') {
            if (i + 2 >= size)
                break;
            if (m_buffer.at(i + 2) == '\n') {
                end = i + 3;
                break;
            }
        }
    }
    // Interim answers count toward the bound as well.
    const qsizetype headBytes = m_interimBytes + (end < 0 ? size : end) - m_pos;
    // Without an end in sight the whole unread buffer counts as head. With the default bound of
    // 65536, 25 interim bytes and 65520 waiting ones make 65545 and fail.
    if (headBytes > m_maxHeaderBytes) {
        fail(Failure::HeaderTooLarge);
        return false;
    }
    if (end < 0) {
        m_headScanned = i;
        return false;
    }
    const QByteArray head = m_buffer.mid(m_pos, end - m_pos);
    m_pos = end;
    m_headScanned = end;
    if (!parseHead(head))
        return false;
    if (m_status < 200) {
        // An interim answer: the real one follows.
        m_interimBytes += head.size();
        // Nothing of the interim answer may show through status() or header(). The phase is still
        // Head, so run() reads the next head straight away.
        m_headers.clear();
        m_status = 0;
        return true;
    }
    // Set before startBody(), which can already complete or fail the answer.
    m_headersRead = true;
    return startBody();
}

// Splits the head into a status line and headers. The blank line at the end leaves empty items in
// the list, which the loop skips.
bool HttpResponseReader::parseHead(const QByteArray &head)
{
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // "HTTP/1.x NNN reason"
    const QByteArray &statusLine = lines.constFirst();
    // "HTTP/1.1 200" is exactly 12 characters: the minor version at 7, a space at 8, the status at
    // 9 to 11. The reason may be missing, but whatever follows the status must start with a space,
    // so "HTTP/1.1 2000" is refused.
    if (statusLine.size() < 12 || !statusLine.startsWith("HTTP/1.") || !isDigit(statusLine.at(7))
        || statusLine.at(8) != ' ' || !isDigit(statusLine.at(9)) || !isDigit(statusLine.at(10))
        || !isDigit(statusLine.at(11)) || (statusLine.size() > 12 && statusLine.at(12) != ' ')) {
        fail(Failure::Malformed);
        return false;
    }
    m_status = statusLine.mid(9, 3).toInt();
    m_http10 = statusLine.at(7) == '0';
    if (m_status < 100 || m_status == 101) {
        // Nothing asked to switch protocols.
        fail(Failure::Malformed);
        return false;
    }
    m_headers.clear();
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QByteArray &line = lines.at(k);
        if (line.isEmpty())
            continue;
        if (line.startsWith(' ') || line.startsWith('\t')) {
            // A folded line continues the header before it.
            if (m_headers.isEmpty()) {
                fail(Failure::Malformed);
                return false;
            }
            m_headers.last().second += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // A line without a colon, or with nothing before it, is ignored and does not fail the
        // answer.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon);
        // Otherwise "Content-Length : 5" would be stored with the blank in its name, and
        // startBody() would not recognise it as a length.
        if (name.contains(' ') || name.contains('\t')) {
            fail(Failure::Malformed);
            return false;
        }
        m_headers.append({name.toLower(), line.mid(colon + 1).trimmed()});
    }
    return true;
}

bool HttpResponseReader::startBody()
{
    // These statuses have no body whatever their headers say, so the answer ends with its head.
    if (m_status == 204 || m_status == 304) {
        complete();
        return false;
    }
    QList<QByteArray> transferCodings;
    QList<QByteArray> lengths;
    for (const auto &header : std::as_const(m_headers)) {
        if (header.first == "content-encoding") {
            for (const QByteArray &coding : listItems(header.second)) {
                if (coding != "identity") {
                    m_unsupportedCoding = header.second;
                    fail(Failure::UnsupportedCoding);
                    return false;
                }
            }
        } else if (header.first == "transfer-encoding") {
            for (const QByteArray &coding : listItems(header.second)) {
                if (coding != "identity")
                    transferCodings.append(coding);
            }
        } else if (header.first == "content-length") {
            // Empty items are kept here, unlike in listItems(), so that "5," fails the digit check
            // below.
            const QList<QByteArray> values = header.second.split(',');
            for (const QByteArray &value : values)
                lengths.append(value.trimmed());
        }
    }

    // Only a single "chunked" is read. "gzip, chunked" makes two items and is refused, as this
    // class decodes nothing else.
    if (!transferCodings.isEmpty()) {
        // A transfer coding decides the framing, whatever length is announced.
        if (transferCodings != QList<QByteArray>{QByteArrayLiteral("chunked")}) {
            m_unsupportedCoding = transferCodings.join(", ");
            fail(Failure::UnsupportedCoding);
            return false;
        }
        m_phase = Phase::ChunkSize;
        return true;
    }
    if (lengths.isEmpty()) {
        m_phase = Phase::BodyToClose;
        m_closeDelimited = true;
        return true;
    }
    // Repeated lengths must agree: "5, 5" passes, "5, 6" is malformed. At most 18 digits are
    // taken, which always fit a qint64, and the digit check rules out signs.
    for (const QByteArray &length : std::as_const(lengths)) {
        const bool digits =
            !length.isEmpty() && length.size() <= 18 && std::all_of(length.cbegin(), length.cend(), isDigit);
        if (!digits || length.toLongLong() != lengths.constFirst().toLongLong()) {
            fail(Failure::Malformed);
            return false;
        }
    }
    m_remaining = lengths.constFirst().toLongLong();
    if (m_remaining > m_maxBodyBytes) {
        fail(Failure::BodyTooLarge);
        return false;
    }
    // Must complete here: readChunkData() would find nothing to take and leave the answer in
    // Reading.
    if (m_remaining == 0) {
        complete();
        return false;
    }
    m_phase = Phase::FixedBody;
    return true;
}

bool HttpResponseReader::readChunkSize()
{
    QByteArray line;
    if (!takeLine(&line, MaxChunkLine, Failure::Malformed))
        return false;
    const qsizetype semicolon = line.indexOf(';');
    if (semicolon >= 0)
        line.truncate(semicolon);
    line = line.trimmed();
    // Leading zeros do not count toward the limit, but the last digit stays, so "000" becomes "0".
    // Fifteen hex digits are 60 bits and cannot overflow a qint64; "1A;x=y" gives 1 * 16 + 10 =
    // 26.
    qsizetype first = 0;
    while (first < line.size() - 1 && line.at(first) == '0')
        ++first;
    if (line.isEmpty() || line.size() - first > 15) {
        fail(line.isEmpty() ? Failure::Malformed : Failure::BodyTooLarge);
        return false;
    }
    qint64 size = 0;
    for (qsizetype k = first; k < line.size(); ++k) {
        const int digit = hexValue(line.at(k));
        if (digit < 0) {
            fail(Failure::Malformed);
            return false;
        }
        size = size * 16 + digit;
    }
    if (size == 0) {
        m_phase = Phase::Trailer;
        return true;
    }
    // Checked against the room left before any of the chunk is read: with a bound of 100 and 80
    // bytes held, a chunk of 21 fails.
    if (size > m_maxBodyBytes - m_body.size()) {
        fail(Failure::BodyTooLarge);
        return false;
    }
    m_remaining = size;
    m_phase = Phase::ChunkData;
    return true;
}

bool HttpResponseReader::readChunkData()
{
    // Takes no more than belongs to this body or chunk. With 500 bytes waiting and 300 remaining,
    // 200 stay in the buffer for the next phase.
    const qsizetype take = qsizetype(qMin<qint64>(available(), m_remaining));
    if (take == 0)
        return false;
    if (!appendBody(m_buffer.mid(m_pos, take)))
        return false;
    m_pos += take;
    m_remaining -= take;
    if (m_remaining > 0)
        return false;
    if (m_phase == Phase::FixedBody) {
        complete();
        return false;
    }
    m_phase = Phase::ChunkDataEnd;
    return true;
}

bool HttpResponseReader::readChunkDataEnd()
{
    if (available() == 0)
        return false;
    if (m_buffer.at(m_pos) == '\n') {
        ++m_pos;
    } else if (m_buffer.at(m_pos) == '\r') {
        // A lone '\r' is left unread until the byte after it arrives.
        if (available() < 2)
            return false;
        if (m_buffer.at(m_pos + 1) != '\n') {
            fail(Failure::Malformed);
            return false;
        }
        m_pos += 2;
    } else {
        fail(Failure::Malformed);
        return false;
    }
    m_phase = Phase::ChunkSize;
    return true;
}

bool HttpResponseReader::readTrailer()
{
    QByteArray line;
    // Trailer lines are read and dropped. All of them share one bound, so each line leaves less
    // room for the next: from 100, a line of 29 characters leaves 70.
    if (!takeLine(&line, m_maxHeaderBytes - m_trailerBytes, Failure::HeaderTooLarge))
        return false;
    if (line.isEmpty()) {
        complete();
        return false;
    }
    m_trailerBytes += line.size() + 1;
    return true;
}

bool HttpResponseReader::takeLine(QByteArray *line, qsizetype maxLength, Failure tooLong)
{
    const qsizetype newline = m_buffer.indexOf('\n', m_pos);
    // The bound also holds while no line break has come, otherwise an endless line would gather in
    // the buffer. With a limit of 1024, a '\n' at offset 1023 is accepted and one at 1024 fails.
    if (newline < 0 || newline - m_pos >= maxLength) {
        if (available() >= maxLength)
            fail(tooLong);
        return false;
    }
    *line = m_buffer.mid(m_pos, newline - m_pos);
    if (line->endsWith('\r'))
        line->chop(1);
    m_pos = newline + 1;
    return true;
}

bool HttpResponseReader::appendBody(const QByteArray &bytes)
{
    // The only size check for a body that runs until the close; lengths and chunk sizes are
    // checked when they are announced.
    if (bytes.size() > m_maxBodyBytes - m_body.size()) {
        fail(Failure::BodyTooLarge);
        return false;
    }
    m_body.append(bytes);
    return true;
}

void HttpResponseReader::fail(Failure failure)
{
    // Leaving Reading is what stops run() and later feeds. Status, headers and the body read so
    // far stay available.
    m_state = State::Failed;
    m_failure = failure;
}

void HttpResponseReader::complete()
{
    m_phase = Phase::Done;
    m_state = State::Complete;
}
