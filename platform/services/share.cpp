/*
 * Turns a text into a mailto: address and passes it to the replaceable opener or, when none is
 * set, to the desktop; if that answers false, the clipboard is used.
 */
#include "share.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace Share {

namespace {

Opener& opener() {
  static Opener current;
  return current;
}

}  // namespace

void setOpener(Opener replacement) {
  opener() = std::move(replacement);
}

QString mailUrl(const QString& text) {
  // Mail programs expect CR LF between the lines of a body.
  QString body = text;
  // Line ends are reduced to LF first, since an existing CR LF would otherwise become CR CR LF.
  // "a\nb" ends up as "a%0D%0Ab".
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return QStringLiteral("mailto:?body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

Outcome shareText(const QString& text) {
  const QUrl url = QUrl::fromEncoded(mailUrl(text).toLatin1(), QUrl::StrictMode);
  const bool opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
  if (opened) {
    return Outcome::mail;
  }
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    clipboard->setText(text);
  }
  return Outcome::clipboard;
}

}  // namespace Share
