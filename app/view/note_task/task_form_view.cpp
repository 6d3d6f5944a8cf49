/*
 * Lays out the form for a new task over a controller that holds its state. The text fields write
 * straight into the controller's text objects, the switch and the swatches call its methods, and
 * the save button runs its saveTask(). The way back is refresh(), which sets swatches and switch
 * from the controller and the colours from the theme. The constructor calls it last, when the
 * widgets it touches exist.
 */
#include "view/note_task/task_form_view.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "control/notes_and_task/task_form_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/function/date_pick.h"
#include "model/function/time_pick.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/services.h"
#include "view/msl/msl_form_parts.h"
#include "widgets/toggle_switch.h"

namespace {

constexpr int kTaskPickerWidth = 180;
constexpr int kTaskSwatchSide = 36;

// A colour to pick: a circle in the colour, with a white check mark when chosen.
class TaskSwatchButton : public QAbstractButton {
 public:
  TaskSwatchButton(QColor color, QWidget* parent) : QAbstractButton(parent), color_(color) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kTaskSwatchSide, kTaskSwatchSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The chosen one is ringed in a darker shade: the white mark alone fades
    // on the light colours.
    painter.setPen(isChecked() ? QPen(color_.darker(160), 2) : QPen(QColor(0, 0, 0, 50), 1));
    painter.setBrush(color_);
    // The ring of a chosen swatch is 2 wide and reaches 1 beyond the ellipse, so an inset of 1
    // keeps it from being cut at the widget's edge.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    if (isChecked()) {
      QPen tick(Qt::white, 3);
      tick.setCapStyle(Qt::RoundCap);
      tick.setJoinStyle(Qt::RoundJoin);
      painter.setPen(tick);
      // The mark's points are fractions of the side and follow a change of kTaskSwatchSide. At 36
      // it runs from about (10, 19) down to (16, 24) and up to (26, 13).
      const qreal s = kTaskSwatchSide;
      painter.drawPolyline(QPolygonF{QPointF(s * 0.28, s * 0.52), QPointF(s * 0.44, s * 0.68),
                                     QPointF(s * 0.73, s * 0.36)});
    }
  }

 private:
  QColor color_;
};

CustomTextFormField* taskPickerField(TextEditingController* text,
                                     const QString& hint,
                                     FontGlyph icon,
                                     std::function<void()> onTap,
                                     const char* name,
                                     QWidget* parent) {
  // Looks like a text field but takes no typing: it is read-only, without cursor or keyboard, and
  // a tap runs onTap. What it shows comes from `text`, which the picker opened by onTap is given
  // too.
  auto* field = new CustomTextFormField({.controller = text,
                                         .hintText = hint,
                                         .prefixIcon = icon,
                                         .keyboardType = KeyboardType::none,
                                         .maxLines = 1,
                                         .readOnly = true,
                                         .showCursor = false,
                                         .onTap = std::move(onTap),
                                         .spacing = QMargins(0, 10, 0, 10)},
                                        parent);
  field->setFixedWidth(kTaskPickerWidth);
  // The name goes on the inner line edit, not on the field, so a search by object name finds the
  // editor itself.
  field->lineEdit()->setObjectName(QString::fromLatin1(name));
  field->lineEdit()->setCursor(Qt::PointingHandCursor);
  return field;
}

// Handed to the date picker as its format. Month and day are padded, as in 2024-03-05, and an
// invalid date gives an empty text.
QString taskDateText(QDate date) {
  return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

TaskFormView::TaskFormView(QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("TaskFormView"));
  // controller_ must stay the same object for the life of the screen: the fields keep the
  // addresses of its text objects and the lambdas keep the raw `con`, so a later replacement would
  // leave them on the old one.
  controller_ = Services::instance().put(std::make_shared<TaskFormCon>());
  follow(controller_);
  TaskFormCon* con = controller_.get();
  QVBoxLayout* outer = mslScreenColumn(this, QStringLiteral("New Task"), true);
  QVBoxLayout* column = mslFormCard(this, outer);
  // The widget that carries the card's layout; it is the parent of the fields, labels and buttons
  // made below.
  QWidget* card = column->parentWidget();

  column->addWidget(new CustomTextLabel(QStringLiteral("Task Title"), card));
  // The title is the only field here with a validator. The notes join the same form without one,
  // and the two pickers are not part of the form, so a check through formKey does not look at date
  // or time.
  title_ = new CustomTextFormField({.controller = &con->titleController,
                                    .hintText = QStringLiteral("Enter Task Title"),
                                    .maxLines = 1,
                                    .validator = &TaskFormCon::titleRequired,
                                    .form = &con->formKey},
                                   card);
  title_->lineEdit()->setObjectName(QStringLiteral("taskTitle"));
  column->addWidget(title_);

  column->addWidget(new CustomTextLabel(QStringLiteral("Task Notes"), card));
  notes_ = new CustomTextFormField({.controller = &con->notesController,
                                    .hintText = QStringLiteral("Enter Notse about task"),
                                    .maxLines = 1,
                                    .form = &con->formKey},
                                   card);
  notes_->lineEdit()->setObjectName(QStringLiteral("taskNotes"));
  column->addWidget(notes_);

  column->addWidget(new CustomTextLabel(QStringLiteral("Date"), card));
  auto* pickers = new QHBoxLayout;
  pickers->setContentsMargins(20, 0, 20, 0);
  pickers->setSpacing(16);
  // The tap handlers run long after the constructor has ended, so they copy these pointers and
  // capture nothing by reference.
  TextEditingController* dateText = &con->dateController;
  TextEditingController* timeText = &con->timeController;
  date_ = taskPickerField(
      dateText, QStringLiteral("Pick Date"), AppIcons::calendar(),
      [dateText] {
        // The picker finishes later. detach() lets the tap handler return at once, and the picker
        // has dateText to put its result in. Days from 2000-01-01 to 2100-01-01 are offered.
        detach(datePickSynf(dateText, {.firstDate = QDate(2000, 1, 1),
                                       .lastDate = QDate(2100, 1, 1),
                                       .format = &taskDateText}));
      },
      "taskDate", card);
  time_ = taskPickerField(
      timeText, QStringLiteral("Pick Time"), AppIcons::clock(),
      [timeText] { detach(timePick(timeText)); }, "taskTime", card);
  pickers->addWidget(date_);
  pickers->addWidget(time_);
  pickers->addStretch(1);
  column->addLayout(pickers);

  auto* notify = new QHBoxLayout;
  notify->setContentsMargins(20, 10, 20, 10);
  auto* notifyText = new QLabel(QStringLiteral("Set Notification"), card);
  notifyText->setObjectName(QStringLiteral("taskNotifyText"));
  notify->addWidget(notifyText);
  notify->addStretch(1);
  reminder_ = new ToggleSwitch(card);
  reminder_->setObjectName(QStringLiteral("taskReminder"));
  // toggled fires for a user's tap and also when refresh() changes the switch; in that case the
  // controller is told the value it already holds. Setting the state already shown emits nothing,
  // which keeps the two from calling each other without end.
  connect(reminder_, &QAbstractButton::toggled, this,
          [con](bool on) { con->toggleNotification(on); });
  notify->addWidget(reminder_);
  column->addLayout(notify);

  column->addWidget(new CustomTextLabel(QStringLiteral("Pick Task Color"), card));
  auto* swatchRow = new QHBoxLayout;
  swatchRow->setContentsMargins(20, 6, 20, 10);
  swatchRow->setSpacing(10);
  // Swatch i stands for colors[i], and refresh() pairs them by the same index, so the controller's
  // list must keep its order and must not shrink while the screen exists.
  for (int i = 0; i < con->colors.size(); ++i) {
    auto* swatch = new TaskSwatchButton(con->colors[i], card);
    swatch->setObjectName(QStringLiteral("taskColor%1").arg(i));
    // Uses clicked and not toggled, because refresh() checks and unchecks swatches itself and that
    // must not count as a choice.
    connect(swatch, &QAbstractButton::clicked, this, [con, i] { con->selectColore(i); });
    swatchRow->addWidget(swatch);
    swatches_ << swatch;
  }
  swatchRow->addStretch(1);
  column->addLayout(swatchRow);

  // The lambda returns what saveTask() returns, so the button gets the result of the save and not
  // just the call.
  save_ = new ButtonDownload(
      QStringLiteral("Save Task"), [con] { return con->saveTask(); }, AppColor::peach, false, card);
  save_->button()->setObjectName(QStringLiteral("saveTask"));
  save_->button()->setMinimumWidth(320);
  column->addWidget(save_);
  refresh();
}

void TaskFormView::refresh() {
  const TaskFormCon& con = *controller_;
  for (int i = 0; i < swatches_.size(); ++i) {
    // A checkable button flips its own mark at a click. This sets each one by the controller's
    // colour instead, so the mark shows the stored choice; two equal colours in the list would
    // both be marked.
    swatches_[i]->setChecked(con.colors[i] == con.selectedColor);
  }
  reminder_->setChecked(con.reminderOn);
  // Built anew at each refresh because track and thumb depend on the theme: a switch that is on
  // has a white thumb on peach in the dark theme and a black one in the light.
  ToggleSwitch::Look look;
  const bool dark = Appearance::instance().isDark();
  look.onTrack = AppColor::peach;
  look.onThumb = dark ? QColor(Qt::white) : QColor(Qt::black);
  look.offTrack = dark ? QColor(0x5A, 0x5A, 0x5A) : QColor(0xD6, 0xD6, 0xD6);
  look.offThumb = dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(Qt::white);
  reminder_->setLook(look);
  // The label has no member and is found by its object name. A new name in the constructor must be
  // repeated here, or findChild returns null.
  fontStyle15().applyTo(findChild<QLabel*>(QStringLiteral("taskNotifyText")));
}
