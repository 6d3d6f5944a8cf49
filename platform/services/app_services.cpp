/*
 * Checks the options by form alone and, when all pass, keeps a copy for the whole process.
 * initializeApp runs validate first and stores only on an empty problem list, so a throw leaves
 * earlier options and the flag as they were. Before the first success options() gives empty
 * fields, which isInitialized() tells apart.
 */
#include "app_services.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

bool initialized = false;
AppServicesOptions currentOptions;

// Anchoring makes the pattern cover the whole text: a fitting part inside a longer text does not
// count.
bool matches(const QString& pattern, const QString& text) {
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// A host name whose first label is the project identifier.
bool isProjectHost(const QString& host, const QString& projectId) {
  // The dot after the identifier matters: for the project abc, abc.host passes and abcd.host does
  // not.
  return !projectId.isEmpty() && host.startsWith(projectId + QLatin1Char('.')) &&
         matches(QStringLiteral("[a-z0-9-]+(\\.[a-z0-9-]+)+"), host);
}

}  // namespace

QStringList AppServices::validate(const AppServicesOptions& options) {
  QStringList problems;
  if (!matches(QStringLiteral("[A-Za-z0-9_-]{39}"), options.apiKey)) {
    problems << QStringLiteral("web API key");
  }
  if (!matches(QStringLiteral("[0-9]{12}"), options.messagingSenderId)) {
    problems << QStringLiteral("messaging sender identifier");
  }
  // The sender identifier is escaped, as it may be malformed and hold pattern characters. The size
  // check matters only then: 12 digits give 2 + 12 + 5 + 22 = 41, while an empty sender fits the
  // pattern with 29.
  if (!matches(QStringLiteral("1:") + QRegularExpression::escape(options.messagingSenderId) +
                   QStringLiteral(":web:[0-9a-f]{22}"),
               options.appId) ||
      options.appId.size() != 41) {
    problems << QStringLiteral("application identifier");
  }
  if (!matches(QStringLiteral("[a-z0-9-]{14}"), options.projectId) ||
      options.projectId.count(QLatin1Char('-')) != 1) {
    problems << QStringLiteral("project identifier");
  }
  if (!isProjectHost(options.authDomain, options.projectId)) {
    problems << QStringLiteral("authentication domain");
  }
  if (!isProjectHost(options.storageBucket, options.projectId)) {
    problems << QStringLiteral("storage bucket");
  }
  if (!matches(QStringLiteral("[A-Z0-9-]{12}"), options.measurementId) ||
      options.measurementId.count(QLatin1Char('-')) != 1) {
    problems << QStringLiteral("measurement identifier");
  }
  return problems;
}

void AppServices::initializeApp(const AppServicesOptions& options) {
  const QStringList problems = validate(options);
  if (!problems.isEmpty()) {
    throw std::runtime_error("The app-services client refuses its options: malformed " +
                             problems.join(QStringLiteral(", ")).toStdString());
  }
  currentOptions = options;
  initialized = true;
}

bool AppServices::isInitialized() {
  return initialized;
}

const AppServicesOptions& AppServices::options() {
  return currentOptions;
}
