#pragma once

#include <QString>

// The overall state of a leave request, from its two decision texts.
enum class DecisionStatus { refused, pending, waitingForFinal, approved };

// What one level's decision text holds: "Pending" (blanks and letter case
// aside), a refusal or an approval (by its first word, "Refused"/"Approved",
// in any letter case), or another text. The status mark and the colour of a
// decision cell both read a decision by this rule.
enum class DecisionLevel { pending, approved, refused, other };
DecisionLevel decisionLevelOf(const QString& decision);

// The first rule that holds decides: a refusal at the first, then at the
// second level; both levels "Pending"; an approval at the first level with the
// second "Pending" waits for the final decision; anything else is approved.
DecisionStatus decisionStatusOf(const QString& first, const QString& second);

// "Refused", "Pending", "Waiting for final decision" or "Approved".
QString decisionStatusText(DecisionStatus status);

// A decision text as "Approved By - <name>" or "Refused By - <name>".
QString approvedBy(const QString& name);
QString refusedBy(const QString& name);

// The first word of a decision text in lower case ("approved", "refused").
QString decisionVerb(const QString& decision);
