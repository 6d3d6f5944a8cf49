#pragma once

#include <QStringList>

class Preferences;

// Every value of the preferences store as texts, in the store's key order: a
// text holding "," gives its trimmed pieces, a text list its trimmed
// elements, anything else its trimmed text form ("true", "12", ...).
// Duplicates are kept.
QStringList collectLocalValues(const Preferences& prefs);
