#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class AnnouncementCarousel;
class CustomTextFormField;
class HomePageCon;
class QLabel;
class QStackedWidget;
class QToolButton;
class WaitingIndicator;

// The Home tab: the quick doctor search, the carousel of the announcements
// meant for the user, "Manage" for their authors, and the feature tiles of
// "Services" and "Dashboard" for the user's rule, position and company, read
// when the tab is built. Uses the registered HomePageCon (registering one
// when there is none).
class HomePages : public Screen {
  Q_OBJECT

 public:
  explicit HomePages(QWidget* parent = nullptr);
  // The search field goes first: it leaves the controller's text on destruction.
  ~HomePages() override;

  void refresh() override;

  AnnouncementCarousel* carousel() const;

 private:
  // Fills `page`, already in its scroll area.
  void buildContent(QWidget* page);
  QWidget* tileSection(const QString& heading, int section, QWidget* parent);

  std::shared_ptr<HomePageCon> controller_;
  QPointer<CustomTextFormField> search_;
  QPointer<QToolButton> send_;
  QPointer<QStackedWidget> announcements_;
  QPointer<AnnouncementCarousel> carousel_;
  QList<QPointer<QLabel>> headings_;
};
