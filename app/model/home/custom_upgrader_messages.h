#pragma once

#include "widgets/upgrade_alert.h"

// The application's own texts of the update prompt, in English; for any other
// language the prompt's own texts stand.
class CustomUpgraderMessages : public UpgraderMessages {
 public:
  using UpgraderMessages::UpgraderMessages;

  QString text(Text which) const override;
};
