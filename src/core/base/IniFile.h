#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// An INI file read and written the way people edit one by hand.
//
// A line holding a name in square brackets opens a section; lines "key=value"
// follow it. Section and key names compare without regard to case. Values are
// literal text: no quotes, no escape sequences, no lists, and ";" inside a
// value is part of it. Blanks around names and values are dropped. The first
// occurrence of a key wins. Lines starting with ";" or "#" are comments; keys
// before the first section and lines of any other form are ignored.
//
// The file is UTF-8 when its bytes are valid UTF-8, otherwise code page 1250.
//
// Nothing is cached: every read parses the file as it is on disk now, and
// every write rewrites it atomically, changing only the lines of the keys it
// sets and leaving every other byte as it was.
class IniFile
{
public:
    struct Entry
    {
        QString section;
        QString key;
        QString value;
    };

    // Every key of the file that belongs to a section, in file order;
    // duplicates are kept (value() returns the first).
    struct Contents
    {
        QList<Entry> entries;

        std::optional<QString> value(const QString &section, const QString &key) const;
    };

    // Reads file bytes without touching the disk.
    static Contents parse(const QByteArray &bytes);

    // The bytes of a file after setting each change in order: an existing
    // key's line gets the new value, a missing key is added at the end of its
    // section, a missing section is added at the end of the file. All other
    // lines stay byte for byte. The text is written in the file's own
    // encoding when the new names and values fit code page 1250 or the file
    // is UTF-8, otherwise the whole file becomes UTF-8.
    // Names must not contain "=", "]" or line breaks, values no line breaks
    // (setValues() checks values before calling this).
    static QByteArray edited(const QByteArray &bytes, const QList<Entry> &changes);

    explicit IniFile(const QString &filePath);

    QString filePath() const { return m_filePath; }

    // The value as the file holds it now; nothing when the file cannot be
    // read or lacks the section or key.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Writes the changes in one atomic rewrite, creating the file when it is
    // missing. Throws KursError when the file cannot be read or written, or a
    // value holds a line break; the file is then left as it was.
    //
    // Programs that write the same file take turns: the read, the change and
    // the replacement happen under a lock file beside it (lockFilePath()), so
    // no program's change is lost to another's. A program waits up to
    // LockWaitMs for its turn; a lock left by a program that died is taken
    // over after LockStaleMs.
    void setValues(const QList<Entry> &changes);
    void setValue(const QString &section, const QString &key, const QString &value);

    // Writes the changes as a new file, under the same lock, only when the
    // file does not exist yet; returns whether it wrote. Two programs starting
    // on a missing file make it once, and neither undoes what the other has
    // written since.
    bool createIfMissing(const QList<Entry> &changes);

    QString lockFilePath() const;

    static constexpr int LockWaitMs = 10000;
    static constexpr int LockStaleMs = 30000;

private:
    enum class WriteMode { Always, OnlyWhenMissing };
    bool writeLocked(const QList<Entry> &changes, WriteMode mode);

    QString m_filePath;
};
