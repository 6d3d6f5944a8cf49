#pragma once

#include <QVariantMap>

#include "state/screen.h"

class AnnRow;

// One announcement in full ("/AnnouncementDetailsPage", the row as its
// argument), titled with its title: Description, Deadline, Directed For,
// For and By. No controller and no request; its arrow goes back.
class AnnouncementDetailsPage : public Screen {
  Q_OBJECT

 public:
  explicit AnnouncementDetailsPage(QWidget* parent = nullptr);

  void refresh() override;

  const QVariantMap& announcement() const { return announcement_; }
  // The value of the row labelled `label`.
  QString value(const QString& label) const;

 private:
  QVariantMap announcement_;
  QList<AnnRow*> rows_;
};
