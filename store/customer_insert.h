#pragma once
#include <QLatin1Char>
#include <QString>
#include <QStringList>

// The one statement that adds a trading partner (a CUSTOMER row), for the
// partner register's dialog and the document editor's registration alike:
// the columns named, each bound as the parameter of its name
// ("insert into Customer (Hcd,Gubn) Values (:Hcd,:Gubn)", a line each part).
inline QString CustomerInsertSql(const QStringList& columns) {
  QStringList parameters;
  for (const QString& column : columns) parameters << QLatin1Char(':') + column;
  return QStringList{QStringLiteral("insert into Customer"),
                     QLatin1Char('(') + columns.join(QLatin1Char(',')) + QStringLiteral(") Values"),
                     QLatin1Char('(') + parameters.join(QLatin1Char(',')) + QLatin1Char(')')}
      .join(QLatin1Char('\n'));
}
