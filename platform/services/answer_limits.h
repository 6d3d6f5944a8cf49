#pragma once

#include <QtGlobal>

// How much of an answer the program reads before it gives up on it: an
// answer past its limit is not read further and counts as unreadable. Tests
// lower them through current(); nothing else changes them. UI thread only.
struct AnswerLimits {
  qint64 formPostBytes = 64LL * 1024 * 1024;     // the answer of a request to the backend
  qint64 pictureBytes = 20LL * 1024 * 1024;      // a picture fetched for display
  qint64 storedFileBytes = 256LL * 1024 * 1024;  // a stored file downloaded to be opened

  static AnswerLimits& current();
};
