#pragma once

#include <QCollator>
#include <QString>
#include <QStringList>

// How the program compares, sorts and shows Serbian text: both scripts, every
// letter of both alphabets, the same rule whatever the database.
namespace SerbianText {

// Whether č, ć, š, ž and đ count as letters of their own.
enum class Diacritics {
    Keep,   // "petrović" matches "PETROVIĆ", not "PETROVIC"
    Ignore, // "bez kvačica": č and ć match c, š s, ž z, đ dj
};

// Serbian Cyrillic written in Latin script (Љ → Lj, Њ → Nj, Џ → Dž; a
// capital digraph is all capitals inside a word written in capitals).
// Every other character stays as it is.
QString toLatin(const QString &text);

// The form in which two texts are compared: Latin script, lower case, and
// without the diacritics when asked. `%` and `_` stay as they are, so a LIKE
// pattern folds like the text it is matched against.
QString folded(const QString &text, Diacritics diacritics = Diacritics::Keep);

// True when the two texts are the same under folded().
bool equalFolded(const QString &a, const QString &b);

// Every letter in capitals ("NIš" → "NIŠ"), for showing stored values.
QString upper(const QString &text);

// A collator for Serbian Latin alphabetical order (č and ć after c, dž and đ
// after d, lj after l, nj after n, š after s, ž after z), ignoring case.
QCollator collator();

// The texts in Serbian alphabetical order.
void sort(QStringList &texts);

// The noun form that goes with a count in Serbian: `one` after 1, 21, 31,
// ... (not 11), `few` after 2 to 4, 22 to 24, ... (not 12 to 14), `many`
// otherwise ("1 kurs", "3 kursa", "12 kurseva").
QString countForm(int count, const QString &one, const QString &few, const QString &many);

} // namespace SerbianText
