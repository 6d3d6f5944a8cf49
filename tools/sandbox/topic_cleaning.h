#pragma once

#include <QString>

// A sent topic in the form the application subscribes to it: a topic that
// begins with the company names it without blanks, followed by a role as it
// is, or by a zone or position that loses its blanks, with every character
// but ASCII letters, digits and "_" made "_". Topics of one user ("user<id>")
// and every other topic stay as sent.
QString cleanedTopic(const QString& company, const QString& topic);
