/*
 * Turns the two free-text decisions of a leave request into one status, and writes such texts
 * itself. decisionStatusOf reads each text through decisionLevelOf, which goes by the first word
 * that decisionVerb cuts off, so what approvedBy and refusedBy write is read back as an approval
 * or a refusal.
 */
#include "model/vacation/decision_status.h"

namespace {

const QString kDecisionPending = QStringLiteral("Pending");
const QString kDecisionApproved = QStringLiteral("Approved By -");
const QString kDecisionRefused = QStringLiteral("Refused By -");

}  // namespace

DecisionLevel decisionLevelOf(const QString& decision) {
  // Trimmed first because decisionVerb takes what stands before the first blank: an untrimmed "
  // Refused By - Ali" would give an empty verb and end as other.
  const QString text = decision.trimmed();
  // The whole text must match, so "Pending review" is not pending; its verb fits neither prefix
  // and it ends as other.
  if (text.compare(kDecisionPending, Qt::CaseInsensitive) == 0) {
    return DecisionLevel::pending;
  }
  // By the verb alone: a decider's name may hold either word, and the letter
  // case of "By" is the writer's ("Refused by - Ali" is a refusal).
  const QString verb = decisionVerb(text);
  if (verb.startsWith(QLatin1String("refuse"))) {
    return DecisionLevel::refused;
  }
  if (verb.startsWith(QLatin1String("approve"))) {
    return DecisionLevel::approved;
  }
  return DecisionLevel::other;
}

DecisionStatus decisionStatusOf(const QString& first, const QString& second) {
  const DecisionLevel one = decisionLevelOf(first);
  const DecisionLevel two = decisionLevelOf(second);
  if (one == DecisionLevel::refused || two == DecisionLevel::refused) {
    return DecisionStatus::refused;
  }
  if (one == DecisionLevel::pending && two == DecisionLevel::pending) {
    return DecisionStatus::pending;
  }
  if (one == DecisionLevel::approved && two == DecisionLevel::pending) {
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
