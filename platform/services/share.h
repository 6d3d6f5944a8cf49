#pragma once

#include <QString>
#include <functional>

class QUrl;

// Hands a text on to the user's other programs, standing in for a share sheet,
// which the desktop lacks: the mail program opens with the text as a new
// message's body; where no mail program takes it, the text goes to the
// clipboard. Returns at once. UI thread only.
namespace Share {

enum class Outcome { mail, clipboard };

Outcome shareText(const QString& text);

// The mailto: address that carries `text` as the body.
QString mailUrl(const QString& text);

// What opens an address: QDesktopServices::openUrl unless replaced (tests
// record instead); null puts it back. Answers whether a program took it.
using Opener = std::function<bool(const QUrl&)>;
void setOpener(Opener opener);

}  // namespace Share
