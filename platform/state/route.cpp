/*
 * Takes route names apart, into a path with decoded query parameters or into the list of leading
 * paths.
 */
#include "route.h"

#include <QStringList>
#include <QUrl>

RouteName splitRouteName(const QString& name) {
  RouteName result;
  const qsizetype mark = name.indexOf(QLatin1Char('?'));
  result.path = mark < 0 ? name : name.left(mark);
  if (mark < 0) {
    return result;
  }
  const QStringList pairs = name.mid(mark + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
  for (const QString& pair : pairs) {
    const qsizetype eq = pair.indexOf(QLatin1Char('='));
    const QString key = eq < 0 ? pair : pair.left(eq);
    const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
    auto decode = [](QString text) {
      // Plus signs are replaced before percent-decoding, so "a+b%2Bc" becomes "a b+c"; the other
      // order would lose the literal plus.
      return QUrl::fromPercentEncoding(text.replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8());
    };
    // A repeated key keeps its last value.
    result.parameters.insert(decode(key), decode(value));
  }
  return result;
}

QStringList routePrefixes(const QString& path) {
  QStringList prefixes{QStringLiteral("/")};
  QString prefix;
  // Empty pieces are skipped, so "/a//b/" yields "/", "/a" and "/a/b".
  for (const QString& piece : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    prefix += QLatin1Char('/') + piece;
    prefixes << prefix;
  }
  return prefixes;
}
