#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Reads one HTTP/1.1 answer from the bytes a server sends, as they arrive.
// It knows where the answer ends: at the length the server announced, at the
// zero-length chunk of a chunked body, or, for a body with neither, where the
// server closes the connection. A connection closed anywhere else is a cut
// answer, never a whole one. Interim answers (1xx) are skipped.
//
// The header section and the body are bounded: a server that floods either is
// refused as soon as the bound is passed, not when it stops sending.
class HttpResponseReader
{
public:
    enum class State { Reading, Complete, Failed };
    enum class Failure {
        None,
        NoAnswer,          // closed before a single byte
        CutShort,          // closed before the end of the answer
        Malformed,         // not an HTTP/1.x answer
        HeaderTooLarge,    // header section (or trailer) over the bound
        BodyTooLarge,      // body over the bound, announced or received
        UnsupportedCoding, // a transfer or content coding other than chunked
    };

    static constexpr qsizetype DefaultMaxHeaderBytes = 64 * 1024;

    explicit HttpResponseReader(qint64 maxBodyBytes, qsizetype maxHeaderBytes = DefaultMaxHeaderBytes);

    // Takes the next bytes from the connection.
    State feed(const QByteArray &bytes);
    // The server closed the connection after everything fed so far.
    State closed();

    State state() const { return m_state; }
    Failure failure() const { return m_failure; }
    // The coding named by an UnsupportedCoding failure.
    QByteArray unsupportedCoding() const { return m_unsupportedCoding; }
    // Whether any byte has arrived.
    bool started() const { return m_started; }

    // Status and headers are there once the final header section is read,
    // also when the body then fails.
    bool headersRead() const { return m_headersRead; }
    int status() const { return m_status; }
    // The first value of a header, by name without regard to case.
    QByteArray header(const QByteArray &name) const;
    const QByteArray &body() const { return m_body; }
    // Whether the connection may carry another request: the answer is whole,
    // framed by its length or its chunks, and the server did not ask to close
    // (an HTTP/1.0 answer keeps it only when it says keep-alive).
    bool keepsConnection() const;

private:
    enum class Phase { Head, FixedBody, BodyToClose, ChunkSize, ChunkData, ChunkDataEnd, Trailer, Done };

    void run();
    bool readHead();
    bool parseHead(const QByteArray &head);
    bool startBody();
    bool readChunkSize();
    bool readChunkData();
    bool readChunkDataEnd();
    bool readTrailer();
    // The next line from the buffer without its line break, or false when
    // none is complete yet; a line of maxLength bytes or more fails as tooLong.
    bool takeLine(QByteArray *line, qsizetype maxLength, Failure tooLong);
    bool appendBody(const QByteArray &bytes);
    void fail(Failure failure);
    void complete();
    qsizetype available() const { return m_buffer.size() - m_pos; }

    qint64 m_maxBodyBytes;
    qsizetype m_maxHeaderBytes;
    State m_state = State::Reading;
    Failure m_failure = Failure::None;
    Phase m_phase = Phase::Head;
    bool m_started = false;

    QByteArray m_buffer; // bytes not yet read, from m_pos on
    qsizetype m_pos = 0;
    qsizetype m_headScanned = 0; // how far the search for the head's end got
    qsizetype m_interimBytes = 0; // of the interim answers skipped

    bool m_headersRead = false;
    int m_status = 0;
    bool m_http10 = false;
    bool m_closeDelimited = false; // the body ends where the connection does
    QList<QPair<QByteArray, QByteArray>> m_headers; // names in lower case
    QByteArray m_unsupportedCoding;

    QByteArray m_body;
    qint64 m_remaining = 0; // of the announced length, or of the current chunk
    qsizetype m_trailerBytes = 0;
};
