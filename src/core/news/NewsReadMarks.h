#pragma once

#include <QSet>
#include <QSqlDatabase>

// Which b92Vesti items the user has been shown (KursVestiProcitane). Kept in
// the database, so a shared database shares them.
namespace NewsReadMarks {

void markRead(const QSqlDatabase &db, qint64 id);
// Every stored item.
void markAllRead(const QSqlDatabase &db);
QSet<qint64> readIds(const QSqlDatabase &db);
// Stored items not shown yet.
int unreadCount(const QSqlDatabase &db);

} // namespace NewsReadMarks
