#pragma once

#include <functional>

#include "model/design/card_frame.h"
#include "widgets/calendar_appointment.h"

class ElidedLabel;
class QToolButton;

// The card of an own plan in the agenda and the schedule: an edit button in
// front, the note as the title (bold, right to left, cut with an ellipsis)
// and the plan's date "yyyy-MM-dd" as the subtitle. Refilled for another plan
// as the calendar scrolls. Follows the theme.
class PlanCard : public CardFrame {
  Q_OBJECT

 public:
  // Given the plan the card shows as its edit button is clicked.
  using Edit = std::function<void(const CalendarAppointment& plan)>;

  PlanCard(const CalendarAppointment& plan, Edit onEdit, QWidget* parent = nullptr);

  void setPlan(const CalendarAppointment& plan);
  const CalendarAppointment& plan() const { return plan_; }

  QToolButton* editButton() const { return edit_; }
  ElidedLabel* titleLabel() const { return title_; }
  ElidedLabel* subtitleLabel() const { return subtitle_; }

 private:
  void restyle();

  CalendarAppointment plan_{};
  QToolButton* edit_{};
  ElidedLabel* title_{};
  ElidedLabel* subtitle_{};
};

// The card of a team plan: the planner's zone in front (cut with an
// ellipsis), the planner's name as the title (bold, right to left) and the
// note as the subtitle (right to left, cut with an ellipsis). Refilled for
// another plan as the calendar scrolls. Follows the theme.
class TeamPlanCard : public CardFrame {
  Q_OBJECT

 public:
  explicit TeamPlanCard(const CalendarAppointment& plan, QWidget* parent = nullptr);

  void setPlan(const CalendarAppointment& plan);

  ElidedLabel* zoneLabel() const { return zone_; }
  ElidedLabel* titleLabel() const { return title_; }
  ElidedLabel* subtitleLabel() const { return subtitle_; }

 private:
  void restyle();

  ElidedLabel* zone_{};
  ElidedLabel* title_{};
  ElidedLabel* subtitle_{};
};
