#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Serbian is written in two scripts. The program's own texts are Serbian
// Latin; the Cyrillic interface is their letter-for-letter counterpart.
namespace SerbianScript {

enum class Script { Latin, Cyrillic };

// The value of [Jezik] Pismo as the settings file writes it.
Script fromSettingValue(const QString &value, bool *known = nullptr); // "latinica", "cirilica"

// The window's script: the setting when there is one, else the locale whose
// name is given (as in LC_ALL / LC_MESSAGES / LANG): Serbian in Cyrillic
// ("sr_RS", "sr_RS.UTF-8", "sr_Cyrl_RS", "sr_RS@cyrillic") gives Cyrillic;
// "sr_RS@latin", "sr_Latn_RS", "sr_ME" and every other language give Latin.
Script choose(const QString &localeName, std::optional<Script> setting);

// The name of the locale that decides the language of messages: the first
// non-empty of LC_ALL, LC_MESSAGES and LANG; "C" when none is set.
QString systemLocaleName();

// Serbian Latin written in Cyrillic (lj → љ, nj → њ, dž → џ, č → ч, ...;
// capital digraphs Lj/LJ → Љ). Left as they are: %1-style placeholders,
// HTML tags and entities, addresses (URLs, e-mail, host and file names),
// date and time patterns ("dd.MM.yyyy."), the letter after an "&" accelerator
// is mapped while the "&" stays, and the words of keptInLatin().
// Cyrillic text comes back unchanged.
QString toCyrillic(const QString &latin);

// Names and abbreviations that Serbian Cyrillic text writes in Latin.
const QStringList &keptInLatin();

// The words of a text that are still written in Latin letters, leaving out
// what toCyrillic() leaves alone (addresses, placeholders, keptInLatin()).
QStringList latinWords(const QString &text);

} // namespace SerbianScript
