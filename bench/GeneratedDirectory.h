#pragma once

#include "storage/DatabaseConnection.h"

#include <QStringList>

// A directory of made-up but lifelike Serbian entries for the benchmarks:
// given names, surnames, streets and places with č, ć, đ, š and ž, in
// capitals as the white pages give them, some in the scraper's capitals of
// ASCII letters only ("NIš"). Entry n is always the same entry, whatever
// else was asked for, and no two entries share a phone number.
namespace GeneratedDirectory {

// Entry n (from 0): given name, surname, phone, street, house number, place,
// in the order of the directory table.
QStringList entry(qint64 n);

// Stores entries 0 .. rows-1 into the directory of an open, empty database
// and builds the search table from them with the program's own routine, as
// it is built when an older database gains it. One transaction. On
// PostgreSQL the key's sequence moves past the last entry (so the program's
// own inserts go on after it) and the tables are analysed, as autovacuum
// would do shortly after such a load. Throws KursError.
void fill(DatabaseConnection &connection, qint64 rows);

} // namespace GeneratedDirectory
