#include "model/vacation/decision_status.h"

namespace {

const QString kDecisionPending = QStringLiteral("Pending");
const QString kDecisionApproved = QStringLiteral("Approved By -");
const QString kDecisionRefused = QStringLiteral("Refused By -");

}  // namespace

DecisionStatus decisionStatusOf(const QString& first, const QString& second) {
  if (first.contains(kDecisionRefused) || second.contains(kDecisionRefused)) {
    return DecisionStatus::refused;
  }
  if (first == kDecisionPending && second == kDecisionPending) {
    return DecisionStatus::pending;
  }
  if (first.contains(kDecisionApproved) && second == kDecisionPending) {
    return DecisionStatus::waitingForFinal;
  }
  return DecisionStatus::approved;
}

QString decisionStatusText(DecisionStatus status) {
  switch (status) {
    case DecisionStatus::refused:
      return QStringLiteral("Refused");
    case DecisionStatus::pending:
      return QStringLiteral("Pending");
    case DecisionStatus::waitingForFinal:
      return QStringLiteral("Waiting for final decision");
    case DecisionStatus::approved:
      break;
  }
  return QStringLiteral("Approved");
}

QString approvedBy(const QString& name) {
  return kDecisionApproved + QLatin1Char(' ') + name;
}

QString refusedBy(const QString& name) {
  return kDecisionRefused + QLatin1Char(' ') + name;
}

QString decisionVerb(const QString& decision) {
  return decision.section(QLatin1Char(' '), 0, 0).toLower();
}
